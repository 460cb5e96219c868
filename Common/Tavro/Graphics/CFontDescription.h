#pragma once

#include "Tavro/Core/CCharString.h"
#include "Tavro/Core/CEventProvider.h"
#include "Tavro/Graphics/IFontDescription.h"

namespace Tavro::Graphics {

// A plain font description with a change event. Each setter fires the event once when the
// value really changes (a null face name is the empty text; a NaN escapement is never a
// change). The event is for the owner (a font learns from it that its platform font is out
// of date); listeners are not owned. GUI thread only.
class CFontDescription : public virtual IFontDescription
{
public:
    // Face "", width 0, height 0, quality 1, weight 400, no style, escapement 0.
    CFontDescription() = default;
    // All nine values; the copy has its own, empty change event.
    CFontDescription(const CFontDescription& other);
    // The defaults, then Assign(source): a source with the defaults' key leaves the defaults,
    // its width, quality, underline and strike-out included.
    explicit CFontDescription(const IFontDescription& source);
    CFontDescription& operator=(const CFontDescription&) = delete;
    ~CFontDescription() override = default;

    void SetFaceName(const char* faceName) override;
    const char* GetFaceName() const override;
    void SetWidth(int width) override;
    int GetWidth() const override;
    void SetHeight(int height) override;
    int GetHeight() const override;
    void SetQuality(int quality) override;
    int GetQuality() const override;
    void SetWeight(int weight) override;
    int GetWeight() const override;
    void SetItalic(bool italic) override;
    bool IsItalic() const override;
    void SetUnderline(bool underline) override;
    bool IsUnderline() const override;
    void SetStrikeOut(bool strikeOut) override;
    bool IsStrikeOut() const override;
    void SetEscapement(float degrees) override;
    float GetEscapement() const override;

    // Nothing when source has the same font key; otherwise all nine values are copied and the
    // change event fires once.
    virtual void Assign(const IFontDescription& source);
    virtual void Assign(const CFontDescription& source);

    Core::IEventProvider& GetChangedEvent() { return m_changed; }

protected:
    void NotifyChanged() { m_changed.Notify(); }

private:
    void CopyValues(const IFontDescription& source);

    Core::CCharString m_faceName;
    int m_width = 0;
    int m_height = 0;
    int m_quality = 1;
    int m_weight = 400;
    bool m_italic = false;
    bool m_underline = false;
    bool m_strikeOut = false;
    float m_escapement = 0.0f;
    Core::CEventProvider m_changed;
};

} // namespace Tavro::Graphics
