#include "Tavro/Graphics/PlatformFont.h"

#include "Tavro/Graphics/DefaultFonts.h"
#include "Tavro/Graphics/IFontDescription.h"

#include <cstring>
#include <vector>

namespace Tavro::Graphics {

namespace {

constexpr int kLargestHeight = 10000;

} // namespace

CTFontRef CreatePlatformFont(const IFontDescription& description)
{
    // Height 0 asks for the default size, that of the default font's description; the
    // description itself keeps its 0. Should that be 0 as well (the default font being made
    // without a system font), the platform chooses its own default size.
    const int height = description.GetHeight() == 0 ? GetDefaultFontHeight() : description.GetHeight();
    if (height < 0 || height > kLargestHeight)
        return nullptr;
    CFStringRef name = CFStringCreateWithCString(nullptr, description.GetFaceName(), kCFStringEncodingUTF8);
    if (!name)
        return nullptr;
    const CGFloat size = CGFloat(height) * 0.75;
    CTFontRef font = CTFontCreateWithName(name, size, nullptr);
    CFRelease(name);
    const bool bold = description.GetWeight() == 700;
    if (font && (description.IsItalic() || description.IsUnderline() || bold))
    {
        const CTFontSymbolicTraits traits = (bold ? CTFontSymbolicTraits(kCTFontBoldTrait) : 0u) |
                                            (description.IsItalic() ? CTFontSymbolicTraits(kCTFontItalicTrait) : 0u);
        CTFontRef styled = CTFontCreateCopyWithSymbolicTraits(font, size, nullptr, traits, traits);
        if (styled)
        {
            CFRelease(font);
            font = styled;
        }
    }
    return font;
}

void ReadPlatformFont(CTFontRef font, IFontDescription& description)
{
    if (!font)
        return;
    description.SetUnderline(false);
    description.SetStrikeOut(false);
    description.SetQuality(2);
    description.SetEscapement(0.0f);
    description.SetWidth(0);
    // The face is set once, so a family equal to the current face fires nothing.
    std::vector<char> face(1, '\0');
    if (CFStringRef family = CTFontCopyFamilyName(font))
    {
        if (const char* ascii = CFStringGetCStringPtr(family, kCFStringEncodingASCII))
        {
            face.assign(ascii, ascii + std::strlen(ascii) + 1);
        }
        else
        {
            face.assign(size_t(CFStringGetLength(family)) + 1, '\0');
            if (!CFStringGetCString(family, face.data(), CFIndex(face.size()), kCFStringEncodingUTF8))
                face.assign(1, '\0');
        }
        CFRelease(family);
    }
    description.SetFaceName(face.data());
    description.SetHeight(int(CTFontGetSize(font) * 1.3333333333333333));
    const CTFontSymbolicTraits traits = CTFontGetSymbolicTraits(font);
    description.SetItalic((traits & kCTFontItalicTrait) != 0);
    description.SetWeight((traits & kCTFontBoldTrait) != 0 ? 700 : 400);
}

} // namespace Tavro::Graphics
