/*
 * Holds the new size of a view's frame for ISizeEvent receivers and answers GetNativeEvent with an
 * embedded CDummyEvent rather than a native message. Instances cannot be copied.
 */
#pragma once

#include "Tavro/GUI/ISizeEvent.h"
#include "Tavro/GUI/OSX/CDummyEvent.h"

namespace Tavro::GUI::Private {

// A view's frame changed size. GUI thread.
class COSXSizeEvent : public virtual ISizeEvent
{
public:
    explicit COSXSizeEvent(const Core::C2DSize& size) : m_size(size) {}
    COSXSizeEvent(const COSXSizeEvent&) = delete;
    COSXSizeEvent& operator=(const COSXSizeEvent&) = delete;

    const INativeEvent& GetNativeEvent() const override { return m_dummy; }
    Core::C2DSize GetSize() const override { return m_size; }

private:
    CDummyEvent m_dummy;
    Core::C2DSize m_size;
};

} // namespace Tavro::GUI::Private
