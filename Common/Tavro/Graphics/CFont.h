#pragma once

#include "Tavro/Core/TCommand.h"
#include "Tavro/Graphics/CFontDescription.h"
#include "Tavro/Graphics/IFont.h"

namespace Tavro::Graphics {

// A font that builds and owns its platform font, anew after every change of its description
// (lazily, on the next GetPlatformFont). GUI thread only.
class CFont : public CFontDescription, public virtual IFont
{
public:
    // Takes over font's reference (null allowed); the description is read from it (defaults
    // without one). Clean: GetPlatformFont gives font until the description changes.
    explicit CFont(CTFontRef font);
    // Description from source; the platform font is built on first use.
    explicit CFont(const IFontDescription& source);
    CFont(const CFont& other);
    ~CFont() override;

    virtual CFont& operator=(const IFont& other);
    virtual CFont& operator=(const CFont& other);
    IFont* Clone() const override;
    CTFontRef GetPlatformFont() override;
    CTFontRef GetPlatformFont() const override;
    // Releases the held font and takes over font's reference; the description is read from it
    // (or Assign of the defaults without one). Clean afterwards.
    virtual void SetPlatformFont(CTFontRef font);
    // The platform font as GetPlatformFont gives it, now owned by the caller; the font forgets it.
    virtual CTFontRef DetachPlatformFont();

private:
    void MarkDirty() { m_dirty = true; }

    mutable CTFontRef m_platformFont = nullptr;
    mutable bool m_dirty = true;
    Core::TCommand<CFont> m_dirtyCommand{this, &CFont::MarkDirty};
};

} // namespace Tavro::Graphics
