#pragma once

#include "Tavro/GUI/IKeyEvent.h"
#include "Tavro/GUI/OSX/COSXNativeNSEvent.h"

namespace Tavro::GUI::Private {

// keyDown:, keyUp: or flagsChanged: seen as an IKeyEvent. The source must outlive the event.
// GUI thread.
class COSXKeyEvent : public virtual IKeyEvent
{
public:
    explicit COSXKeyEvent(const COSXNativeNSEvent& source) : m_source(&source) {}
    COSXKeyEvent(const COSXKeyEvent&) = delete;
    COSXKeyEvent& operator=(const COSXKeyEvent&) = delete;

    const INativeEvent& GetNativeEvent() const override { return *m_source; }
    // The translated key (TranslateKeyCode), from charactersIgnoringModifiers.
    int GetKey() const override;
    // The only UTF-16 unit of characters (modifiers applied), else -1.
    int GetCharacter() const override;
    bool IsModifierKeyDown(int modifier) const override;
    int GetCount() const override { return 1; }

private:
    const COSXNativeNSEvent* m_source;
};

} // namespace Tavro::GUI::Private
