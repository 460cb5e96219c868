#include "Tavro/Graphics/DefaultFonts.h"

#include "Tavro/Graphics/CFont.h"
#include "Tavro/Graphics/CFontManager.h"
#include "Tavro/Graphics/CSharedFont.h"

namespace Tavro::Graphics {

namespace {

CTFontRef UIFont()
{
    static const CTFontRef font = CTFontCreateUIFontForLanguage(kCTFontUIFontSystem, 0, nullptr);
    return font;
}

// The default font's description, made once; its platform font is not asked for here.
CSharedFont& DefaultDescription()
{
    static CSharedFont* const font = new CSharedFont(GetSharedFontManager(), CFont(GetDefaultUIFont()));
    return *font;
}

// The default font, its platform font acquired once and kept. Acquiring makes a platform font,
// which may ask for the default height (a description of height 0 takes it): the description
// therefore exists before, and apart from, this step.
CSharedFont& DefaultFont()
{
    static CSharedFont* const font = [] {
        CSharedFont* shared = &DefaultDescription();
        shared->GetPlatformFont();
        return shared;
    }();
    return *font;
}

} // namespace

CTFontRef GetDefaultUIFont()
{
    CTFontRef font = UIFont();
    if (font)
        CFRetain(font);
    return font;
}

IFont& GetDefaultFont()
{
    return DefaultFont();
}

const IFontDescription& GetDefaultFontDescription()
{
    return DefaultFont();
}

int GetDefaultFontHeight()
{
    return DefaultDescription().GetHeight();
}

bool LoadFontFile(const char*)
{
    return false;
}

void UnloadFontFile(const char*)
{
}

} // namespace Tavro::Graphics
