// Core Text stand-in: single lines of left-to-right text.
//
// A line places the glyphs of its string side by side with their unhinted advances plus the
// face's kerning; measuring and drawing use the same positions. No shaping, no fallback
// faces: a character the face lacks shows its missing-glyph box.
#pragma once

#include "Platform/CoreFoundation/CFAttributedString.h"
#include "Platform/CoreGraphics/CGBase.h"

CG_EXTERN_C_BEGIN

typedef const struct OpaqueCTLine* CTLineRef;

CG_EXPORT CFTypeID CTLineGetTypeID(void);
// Null for null or a non-attributed string.
CG_EXPORT CTLineRef CTLineCreateWithAttributedString(CFAttributedStringRef string);
// The width; ascent, descent and leading (each may be null) of the font. An empty line or null
// measures 0 in everything.
CG_EXPORT double CTLineGetTypographicBounds(CTLineRef line, CGFloat* ascent, CGFloat* descent, CGFloat* leading);
// The box of the ink in text space (y up from the baseline), moved by the context's text
// position when a context is given; CGRectZero when the line has no ink.
CG_EXPORT CGRect CTLineGetImageBounds(CTLineRef line, CGContextRef context);
// Draws the line with its baseline origin at the text position, through the text matrix and
// the CTM, in the line's colour, honouring the clip, alpha and anti-alias flag.
CG_EXPORT void CTLineDraw(CTLineRef line, CGContextRef context);

CG_EXTERN_C_END
