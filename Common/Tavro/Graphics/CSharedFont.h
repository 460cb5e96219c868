#pragma once

#include "Tavro/Core/TCommand.h"
#include "Tavro/Graphics/CFontDescription.h"
#include "Tavro/Graphics/IFont.h"

#include <memory>

namespace Tavro::Graphics {

class CFontManager;

// A font whose platform font is borrowed from a font cache, so that fonts of one key share one
// platform font. The platform font is acquired lazily after each change of the description and
// given back under the key it was acquired with. The manager must outlive the font. GUI
// thread only.
class CSharedFont : public CFontDescription, public virtual IFont
{
public:
    CSharedFont(CFontManager& manager, const IFontDescription& source);
    explicit CSharedFont(CFontManager& manager);
    CSharedFont(const CSharedFont& other);
    ~CSharedFont() override;

    void Assign(const IFontDescription& source) override;
    using CFontDescription::Assign;
    virtual CSharedFont& operator=(const CSharedFont& other);
    IFont* Clone() const override;
    CTFontRef GetPlatformFont() override;
    CTFontRef GetPlatformFont() const override;

private:
    void MarkDirty() { m_dirty = true; }
    void GiveBack() const;

    CFontManager& m_manager;
    mutable CTFontRef m_platformFont = nullptr;
    // The key the platform font was acquired with; null while none is held.
    mutable std::unique_ptr<CFontDescription> m_acquiredKey;
    mutable bool m_dirty = true;
    Core::TCommand<CSharedFont> m_dirtyCommand{this, &CSharedFont::MarkDirty};
};

} // namespace Tavro::Graphics
