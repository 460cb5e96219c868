// Core Text stand-in, private: the FreeType face behind a font, and the lock that every use
// of FreeType and fontconfig takes (neither library may be used from two threads at once).
#pragma once

#include "Platform/CoreText/CTFont.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <mutex>
#include <string>
#include <unordered_map>

namespace CTPrivate {

std::mutex& EngineLock();

// What a line needs of one glyph, in pixels at the font's size, unhinted.
struct GlyphMetrics
{
    double advance = 0;
    CGRect ink = CGRectZero; // y up from the baseline; empty for a blank glyph
};

struct Font
{
    FT_Face face = nullptr;
    std::string family;
    std::string file;
    int index = 0;
    double size = 12;
    CTFontSymbolicTraits traits = 0;
    double pixelsPerUnit = 0; // size / units per em
    std::unordered_map<FT_UInt, GlyphMetrics> glyphs;

    ~Font();
    // Call with the engine lock held.
    const GlyphMetrics& Glyph(FT_UInt glyph);
    // Unscaled kerning between two glyphs, in pixels. Call with the engine lock held.
    double Kerning(FT_UInt left, FT_UInt right) const;
};

Font* FontOf(CTFontRef font);

// A font of the face that fontconfig picks for family with the weight and slant (fontconfig
// values; -1 leaves either open), at size; null when none opens. Takes the engine lock.
CTFontRef CreateMatchedFont(const std::string& family, int weight, int slant, double size);

// The UTF-8 text of a CF string; false for null or another type.
bool TextOf(CFStringRef string, std::string& text);

// Loads glyph's unhinted outline at the font's size into the face's slot; false when the
// glyph has no outline. Call with the engine lock held.
bool LoadOutline(Font& font, FT_UInt glyph);

} // namespace CTPrivate
