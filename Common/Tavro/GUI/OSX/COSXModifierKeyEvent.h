#pragma once

#include "Tavro/GUI/IKeyEvent.h"
#include "Tavro/GUI/OSX/CDummyEvent.h"
#include "Tavro/GUI/OSX/COSXNativeNSEvent.h"

namespace Tavro::GUI::Private {

// A Shift or Option change delivered as a key (code 5 or 6). It keeps its source only for the
// modifier test: its native event is an empty one, so CallDefault on it does nothing. The
// source must outlive the event. GUI thread.
class COSXModifierKeyEvent : public virtual IKeyEvent
{
public:
    COSXModifierKeyEvent(const COSXNativeNSEvent& source, int key) : m_source(&source), m_key(key) {}
    COSXModifierKeyEvent(const COSXModifierKeyEvent&) = delete;
    COSXModifierKeyEvent& operator=(const COSXModifierKeyEvent&) = delete;

    const INativeEvent& GetNativeEvent() const override { return m_dummy; }
    int GetKey() const override { return m_key; }
    int GetCharacter() const override { return -1; }
    bool IsModifierKeyDown(int modifier) const override;
    int GetCount() const override { return 1; }

private:
    const COSXNativeNSEvent* m_source;
    CDummyEvent m_dummy;
    int m_key;
};

} // namespace Tavro::GUI::Private
