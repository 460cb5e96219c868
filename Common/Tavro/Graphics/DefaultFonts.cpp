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

CSharedFont& DefaultFont()
{
    static CSharedFont* const font = [] {
        CFont system(GetDefaultUIFont());
        auto* shared = new CSharedFont(GetSharedFontManager(), system);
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

bool LoadFontFile(const char*)
{
    return false;
}

void UnloadFontFile(const char*)
{
}

} // namespace Tavro::Graphics
