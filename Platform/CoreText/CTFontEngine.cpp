/*
 * One process-wide engine holds the FreeType library, an optional fontconfig configuration and a
 * mutex that guards both. MatchFace builds a fontconfig pattern, matches it and opens the face at
 * the size under that mutex; CreateMatchedFont then hands the Font to a CF object whose finalizer
 * deletes it. ~Font takes the same mutex to close its face, so a font with a face must never be
 * freed while the lock is held. Glyph metrics are cached per font, and
 * CTFontManagerUseOnlyFontsInFolder swaps in a new configuration under the lock.
 */
#include "Platform/CoreText/CTFontEngine.h"

#include "Platform/CoreFoundation/CFExtension.h"
#include "Platform/CoreText/CTExtension.h"

#include <fontconfig/fontconfig.h>
#include FT_OUTLINE_H

#include <dirent.h>

#include <cmath>
#include <memory>
#include <vector>

namespace CTPrivate {
namespace {

// The process's FreeType library and fontconfig configuration; fontconfig's caches are
// released at exit so that leak checkers see none of them.
struct Engine
{
    // std::mutex is not recursive: code holding it must not release a font that has a face.
    std::mutex lock;
    FT_Library library = nullptr;
    FcConfig* config = nullptr; // null: fontconfig's own configuration

    Engine() { FT_Init_FreeType(&library); }
    ~Engine()
    {
        // Faces of fonts still alive at exit stay usable: the library is not torn down.
        if (config)
            FcConfigDestroy(config);
        FcFini();
    }
};

Engine& TheEngine()
{
    // Built on first use, with thread-safe initialisation.
    static Engine engine;
    return engine;
}

CFTypeID FontType()
{
    // Deleting the Font takes the engine lock, so the last release of a font must happen outside
    // that lock.
    static const CFExtensionTypeInfo info = {"CTFont", [](void* payload) { delete static_cast<Font*>(payload); },
                                             nullptr, nullptr};
    static const CFTypeID type = CFExtensionRegisterType(&info);
    return type;
}

std::string GetString(FcPattern* pattern, const char* object)
{
    FcChar8* value = nullptr;
    // value points into the pattern; it is copied into the string before the pattern is destroyed.
    // A missing entry gives an empty string, which makes MatchFace fail on FC_FILE.
    return FcPatternGetString(pattern, object, 0, &value) == FcResultMatch ? reinterpret_cast<char*>(value) : "";
}

int GetInteger(FcPattern* pattern, const char* object, int fallback)
{
    int value = fallback;
    return FcPatternGetInteger(pattern, object, 0, &value) == FcResultMatch ? value : fallback;
}

} // namespace

std::mutex& EngineLock()
{
    return TheEngine().lock;
}

Font::~Font()
{
    // A font without a face (one that failed to open) is deleted with the lock held.
    if (!face)
        return;
    std::lock_guard<std::mutex> guard(EngineLock());
    FT_Done_Face(face);
}

Font* FontOf(CTFontRef font)
{
    return static_cast<Font*>(CFExtensionGetPayload(font, FontType()));
}

bool TextOf(CFStringRef string, std::string& text)
{
    // Anything other than a string fails.
    if (CFGetTypeID(string) != CFStringGetTypeID())
        return false;
    const CFIndex length = CFStringGetLength(string);
    // The worst-case UTF-8 size plus one byte for the terminator.
    std::vector<char> buffer(size_t(CFStringGetMaximumSizeForEncoding(length, kCFStringEncodingUTF8)) + 1);
    if (!CFStringGetCString(string, buffer.data(), CFIndex(buffer.size()), kCFStringEncodingUTF8))
        return false;
    // The text ends at the first NUL.
    text = buffer.data();
    return true;
}

bool LoadOutline(Font& font, FT_UInt glyph)
{
    // The face has a size set, so the outline comes back scaled to pixels in 26.6 units, unhinted.
    return FT_Load_Glyph(font.face, glyph, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) == 0 &&
           font.face->glyph->format == FT_GLYPH_FORMAT_OUTLINE;
}

const GlyphMetrics& Font::Glyph(FT_UInt glyph)
{
    // Each glyph is loaded once; one that fails to load is cached with default metrics and not
    // retried.
    auto found = glyphs.find(glyph);
    if (found != glyphs.end())
        return found->second;
    GlyphMetrics metrics;
    if (LoadOutline(*this, glyph))
    {
        // 16.16 fixed point: 0x70000 gives 7 pixels.
        metrics.advance = double(face->glyph->linearHoriAdvance) / 65536.0;
        if (face->glyph->outline.n_points > 0)
        {
            FT_BBox box;
            FT_Outline_Get_CBox(&face->glyph->outline, &box);
            // 26.6 fixed point, y up: 448 gives 7 pixels. This is the control box, which can
            // exceed the drawn ink.
            metrics.ink = CGRectMake(box.xMin / 64.0, box.yMin / 64.0, (box.xMax - box.xMin) / 64.0,
                                     (box.yMax - box.yMin) / 64.0);
        }
    }
    return glyphs.emplace(glyph, metrics).first->second;
}

double Font::Kerning(FT_UInt left, FT_UInt right) const
{
    FT_Vector delta{0, 0};
    // A left glyph of 0 (none before) gives no kerning.
    if (!left || !FT_HAS_KERNING(face) || FT_Get_Kerning(face, left, right, FT_KERNING_UNSCALED, &delta) != 0)
        return 0;
    // Unscaled design units times pixelsPerUnit: -150 units at 12 points in a 2048-unit em is
    // about -0.88.
    return double(delta.x) * pixelsPerUnit;
}

namespace {

// The face fontconfig picks for the pattern, opened at size; null when there is none.
std::unique_ptr<Font> MatchFace(const std::string& family, int weight, int slant, double size)
{
    Engine& engine = TheEngine();
    // Held through the match and the face opening, since the library and configuration are shared.
    std::lock_guard<std::mutex> guard(engine.lock);
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    // A negative weight or slant is left out, so fontconfig's defaults decide it.
    if (weight >= 0)
        FcPatternAddInteger(pattern, FC_WEIGHT, weight);
    if (slant >= 0)
        FcPatternAddInteger(pattern, FC_SLANT, slant);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    // A null config means fontconfig's current one; both substitutions must come before
    // FcFontMatch.
    FcConfigSubstitute(engine.config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(engine.config, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match)
        return nullptr;

    auto font = std::make_unique<Font>();
    font->file = GetString(match, FC_FILE);
    font->index = GetInteger(match, FC_INDEX, 0);
    font->family = GetString(match, FC_FAMILY);
    // Only a weight of at least FC_WEIGHT_BOLD counts as bold, so a demibold face does not.
    if (GetInteger(match, FC_WEIGHT, FC_WEIGHT_REGULAR) >= FC_WEIGHT_BOLD)
        font->traits |= kCTFontBoldTrait;
    // Any slant other than roman, oblique included, counts as italic.
    if (GetInteger(match, FC_SLANT, FC_SLANT_ROMAN) != FC_SLANT_ROMAN)
        font->traits |= kCTFontItalicTrait;
    FcPatternDestroy(match);

    font->size = size;
    // On failure the face is closed by ~Font, which takes the lock: close it here instead.
    if (font->file.empty() || FT_New_Face(engine.library, font->file.c_str(), font->index, &font->face) != 0)
    {
        font->face = nullptr;
        return nullptr;
    }
    // Size in 26.6 at 72 dpi, so points equal pixels: 12.3 gives 787.
    if (!FT_IS_SCALABLE(font->face) || FT_Set_Char_Size(font->face, 0, FT_F26Dot6(std::lround(size * 64)), 72, 72) != 0)
    {
        FT_Done_Face(font->face);
        font->face = nullptr;
        return nullptr;
    }
    // Example: 12 points over a 2048-unit em is 12/2048 pixel per unit.
    font->pixelsPerUnit = size / double(font->face->units_per_EM);
    return font;
}

} // namespace

CTFontRef CreateMatchedFont(const std::string& family, int weight, int slant, double size)
{
    // Outside the lock: a font's destructor takes it.
    std::unique_ptr<Font> font = MatchFace(family, weight, slant, size);
    if (!font)
        return nullptr;
    CFTypeRef object = CFExtensionCreateObject(FontType(), font.get());
    // Here the unique_ptr deletes the font, taking the lock, which is not held at this point.
    if (!object)
        return nullptr;
    // The CF object owns the font from here on.
    font.release();
    return static_cast<CTFontRef>(object);
}

} // namespace CTPrivate

extern "C" {

CFTypeID CTFontGetTypeID(void)
{
    return CTPrivate::FontType();
}

bool CTFontManagerUseOnlyFontsInFolder(const char* folder)
{
    // Builds a new configuration and installs it only if it loaded at least one face; otherwise
    // the current one stays.
    if (!folder)
        return false;
    // The rules only: the faces are added one file at a time as application fonts, which
    // fontconfig scans without looking for (or writing) a cache of the folder.
    static const char rules[] =
        "<fontconfig>"
        "<alias><family>sans-serif</family><prefer><family>DejaVu Sans</family></prefer></alias>"
        "<match target=\"pattern\"><edit name=\"family\" mode=\"append_last\">"
        "<string>DejaVu Sans</string></edit></match>"
        "</fontconfig>";
    CTPrivate::Engine& engine = CTPrivate::TheEngine();
    std::lock_guard<std::mutex> guard(engine.lock);
    FcConfig* config = FcConfigCreate();
    if (!config || !FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(rules), FcTrue))
    {
        FcConfigDestroy(config);
        return false;
    }
    // A folder that cannot be opened adds nothing and fails at the font count below.
    if (DIR* dir = ::opendir(folder))
    {
        while (const dirent* entry = ::readdir(dir))
        {
            const std::string name = entry->d_name;
            // Only a name longer than 4 characters ending exactly in lower-case ".ttf" or ".otf";
            // subfolders are not searched.
            if (name.size() > 4 &&
                (name.compare(name.size() - 4, 4, ".ttf") == 0 || name.compare(name.size() - 4, 4, ".otf") == 0))
                FcConfigAppFontAddFile(config,
                                       reinterpret_cast<const FcChar8*>((std::string(folder) + "/" + name).c_str()));
        }
        ::closedir(dir);
    }
    FcFontSet* fonts = FcConfigGetFonts(config, FcSetApplication);
    if (!fonts || fonts->nfont == 0)
    {
        FcConfigDestroy(config);
        return false;
    }
    // Swapped under the lock, so no match can be using the old configuration as it is destroyed.
    if (engine.config)
        FcConfigDestroy(engine.config);
    engine.config = config;
    return true;
}

} // extern "C"
