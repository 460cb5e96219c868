/*
 * Draws the factory skin's pictures with Core Graphics and writes each one as a PNG file. The Add
 * helpers build closed polygons from Polar points, using 96 segments per full circle. Each Add
 * helper begins a new path and Fill consumes it, so every shape is one Add call followed by one
 * fill, and later fills cover earlier ones. Each Draw method paints one frame from back to front.
 * WriteAll wraps a drawing in WritePicture, which supplies a transparent y-down bitmap, and strip
 * stacks frames vertically into a single picture.
 */
#include "Tools/SkinArt/CSkinArt.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

namespace Tavro::Tools {
namespace {

constexpr double kPi = 3.14159265358979323846;
// The knob turns over 270 degrees, from 7:30 to 4:30 (angles clockwise from 12 o'clock).
constexpr double kKnobStart = -0.75 * kPi;
constexpr double kKnobSweep = 1.5 * kPi;
// Segments of a full circle: fine enough that no facet shows at these sizes.
constexpr int kCircleSegments = 96;

// Channels run from 0 to 1, as passed to CGContextSetRGBFillColor.
struct SColour
{
    double r, g, b;
};

// One accent on graphite greys.
constexpr SColour kAccent{0.98, 0.56, 0.16};
constexpr SColour kAccentDim{0.36, 0.22, 0.10};
constexpr SColour kPanelTop{0.20, 0.21, 0.23};
constexpr SColour kPanelBottom{0.13, 0.14, 0.15};
constexpr SColour kHeader{0.09, 0.10, 0.11};
constexpr SColour kBodyLight{0.33, 0.34, 0.37};
constexpr SColour kBodyDark{0.19, 0.20, 0.22};
constexpr SColour kTrack{0.10, 0.10, 0.11};
constexpr SColour kEdge{0.42, 0.43, 0.46};

SColour Mix(const SColour& a, const SColour& b, double t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

void Fill(CGContextRef c, const SColour& colour, double alpha = 1.0)
{
    CGContextSetRGBFillColor(c, colour.r, colour.g, colour.b, alpha);
    CGContextFillPath(c);
}

// A point at angle (clockwise from 12 o'clock) and radius around (cx, cy), y pointing down.
CGPoint Polar(double cx, double cy, double radius, double angle)
{
    // Angle 0 gives (cx, cy - radius), the top, and pi/2 gives (cx + radius, cy). This relies on
    // the y-down space that WritePicture sets up.
    return CGPointMake(cx + radius * std::sin(angle), cy - radius * std::cos(angle));
}

void AddCircle(CGContextRef c, double cx, double cy, double radius)
{
    CGContextBeginPath(c);
    for (int i = 0; i < kCircleSegments; ++i)
    {
        // The 96 points are 3.75 degrees apart, and ClosePath adds the segment from the last point
        // back to the first.
        const CGPoint p = Polar(cx, cy, radius, 2.0 * kPi * i / kCircleSegments);
        if (i == 0)
            CGContextMoveToPoint(c, p.x, p.y);
        else
            CGContextAddLineToPoint(c, p.x, p.y);
    }
    CGContextClosePath(c);
}

// A ring segment between two radii from angle a0 to a1, with round ends.
void AddArcBand(CGContextRef c, double cx, double cy, double outer, double inner, double a0, double a1)
{
    CGContextBeginPath(c);
    // The full knob sweep of 1.5 pi gives 0.75 * 96 = 72 steps. One knob frame's sweep, 1.5 pi /
    // 63, gives ceil(1.14) = 2, and the floor of 2 also holds for any shorter arc.
    const int steps = std::max(2, static_cast<int>(std::ceil((a1 - a0) / (2.0 * kPi) * kCircleSegments)));
    const double mid = (outer + inner) / 2.0;
    const double cap = (outer - inner) / 2.0;
    for (int i = 0; i <= steps; ++i)
    {
        const CGPoint p = Polar(cx, cy, outer, a0 + (a1 - a0) * i / steps);
        if (i == 0)
            CGContextMoveToPoint(c, p.x, p.y);
        else
            CGContextAddLineToPoint(c, p.x, p.y);
    }
    // Each end adds 11 points on a circle whose radius is half the band's width, centred on the
    // mid-radius point at that end's angle.
    const CGPoint end = Polar(cx, cy, mid, a1);
    for (int i = 1; i < 12; ++i)
    {
        const CGPoint p = Polar(end.x, end.y, cap, a1 + kPi / 2.0 + kPi * i / 12.0);
        CGContextAddLineToPoint(c, p.x, p.y);
    }
    // The inner edge runs from a1 back to a0, so the outline returns towards its start before the
    // second end.
    for (int i = steps; i >= 0; --i)
    {
        const CGPoint p = Polar(cx, cy, inner, a0 + (a1 - a0) * i / steps);
        CGContextAddLineToPoint(c, p.x, p.y);
    }
    const CGPoint start = Polar(cx, cy, mid, a0);
    for (int i = 1; i < 12; ++i)
    {
        const CGPoint p = Polar(start.x, start.y, cap, a0 - kPi / 2.0 + kPi * i / 12.0);
        CGContextAddLineToPoint(c, p.x, p.y);
    }
    CGContextClosePath(c);
}

void AddRoundedRect(CGContextRef c, double x, double y, double w, double h, double radius)
{
    CGContextBeginPath(c);
    // The corner centres go top-right, bottom-right, bottom-left, top-left, with y down. Corner k
    // sweeps angles k*pi/2 to (k+1)*pi/2, so corner 0 runs from its circle's top to its right. The
    // straight sides are the lines from one corner's last point to the next corner's first.
    const double centres[4][2] = {{x + w - radius, y + radius},
                                  {x + w - radius, y + h - radius},
                                  {x + radius, y + h - radius},
                                  {x + radius, y + radius}};
    // Each corner has 24 segments (25 points), 100 points in all.
    const int quarter = kCircleSegments / 4;
    for (int corner = 0; corner < 4; ++corner)
    {
        for (int i = 0; i <= quarter; ++i)
        {
            const CGPoint p =
                Polar(centres[corner][0], centres[corner][1], radius, kPi / 2.0 * corner + kPi / 2.0 * i / quarter);
            if (corner == 0 && i == 0)
                CGContextMoveToPoint(c, p.x, p.y);
            else
                CGContextAddLineToPoint(c, p.x, p.y);
        }
    }
    CGContextClosePath(c);
}

// A vertical gradient over a rectangle, one line of pixels per step.
void FillGradient(CGContextRef c, double x, double y, double w, double h, const SColour& top, const SColour& bottom)
{
    // For h = 40 there are 40 one-pixel rows with t = i/39, so the first row is exactly top and
    // the last exactly bottom. A single row uses top.
    const int rows = static_cast<int>(std::ceil(h));
    for (int i = 0; i < rows; ++i)
    {
        const SColour colour = Mix(top, bottom, rows > 1 ? double(i) / (rows - 1) : 0.0);
        CGContextSetRGBFillColor(c, colour.r, colour.g, colour.b, 1.0);
        CGContextFillRect(c, CGRectMake(x, y + i, w, 1.0));
    }
}

// Draws into a transparent width x height picture with y pointing down and writes it.
bool WritePicture(const std::string& path, int width, int height, const std::function<void(CGContextRef)>& draw)
{
    // Zero bytes are fully transparent, so any pixel not drawn stays transparent. The vector owns
    // the pixel memory and outlives the context, which is released below.
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4, 0);
    CGColorSpaceRef space = CGColorSpaceCreateDeviceRGB();
    // Each pixel has 4 bytes at 8 bits a channel, with premultiplied alpha first, in 32-bit
    // little-endian order.
    CGContextRef c = CGBitmapContextCreate(pixels.data(), width, height, 8, static_cast<size_t>(width) * 4, space,
                                           kCGImageAlphaPremultipliedFirst | kCGBitmapByteOrder32Little);
    CGColorSpaceRelease(space);
    if (c == nullptr)
        return false;
    // This flip makes y = 0 the top row and y grow downwards, which every Draw method and Polar
    // assume.
    CGContextTranslateCTM(c, 0.0, height);
    CGContextScaleCTM(c, 1.0, -1.0);
    CGContextSetShouldAntialias(c, true);
    draw(c);
    // The image is taken before the context is released. The result is false if either step fails,
    // and the image is released either way.
    CGImageRef image = CGBitmapContextCreateImage(c);
    CGContextRelease(c);
    const bool written = image != nullptr && CGImageWritePNGFile(image, path.c_str());
    if (image != nullptr)
        CGImageRelease(image);
    return written;
}

} // namespace

// Draws one 48 x 48 frame with its top-left corner at (x, y). The ring's radii of 20 to 23 stay
// inside the half size of 24.
void CSkinArt::DrawKnob(CGContextRef c, double x, double y, double value)
{
    const double cx = x + kKnobSize / 2.0;
    const double cy = y + kKnobSize / 2.0;
    // The value ring: a dark track with the accent up to the value.
    AddArcBand(c, cx, cy, 23.0, 20.0, kKnobStart, kKnobStart + kKnobSweep);
    Fill(c, kTrack);
    // At value 0 only the dark track is drawn.
    if (value > 0.0)
    {
        AddArcBand(c, cx, cy, 23.0, 20.0, kKnobStart, kKnobStart + kKnobSweep * value);
        Fill(c, kAccent);
    }
    // Shadow, rim and body, lit from above.
    AddCircle(c, cx, cy + 1.0, 17.0);
    Fill(c, {0.0, 0.0, 0.0}, 0.45);
    AddCircle(c, cx, cy, 16.5);
    Fill(c, kEdge);
    const int rings = 8;
    // Eight discs shrink by 1.2 each, from radius 16 to 7.6. They rise by 0.25 each, up to 1.75
    // px, and go from dark to light, so the brightest part sits above the centre.
    for (int i = 0; i < rings; ++i)
    {
        const double t = double(i) / (rings - 1);
        AddCircle(c, cx, cy - 0.25 * i, 16.0 - 1.2 * i);
        Fill(c, Mix(kBodyDark, kBodyLight, t));
    }
    // The pointer: a short accent bar from the rim inwards.
    const double angle = kKnobStart + kKnobSweep * value;
    const CGPoint outer = Polar(cx, cy, 13.5, angle);
    const CGPoint inner = Polar(cx, cy, 6.0, angle);
    CGContextSetRGBStrokeColor(c, kAccent.r, kAccent.g, kAccent.b, 1.0);
    CGContextSetLineWidth(c, 2.5);
    CGContextBeginPath(c);
    CGContextMoveToPoint(c, inner.x, inner.y);
    CGContextAddLineToPoint(c, outer.x, outer.y);
    CGContextStrokePath(c);
}

// Draws one 40 x 24 frame at (x, y). The shadow is the rim's shape moved 1 px down, so a dark line
// shows under the button.
void CSkinArt::DrawBypassSwitch(CGContextRef c, double x, double y, bool on)
{
    // A push button with an LED: the LED lit is the effect running.
    AddRoundedRect(c, x + 1.0, y + 2.0, kSwitchWidth - 2.0, kSwitchHeight - 3.0, 5.0);
    Fill(c, {0.0, 0.0, 0.0}, 0.45);
    AddRoundedRect(c, x + 1.0, y + 1.0, kSwitchWidth - 2.0, kSwitchHeight - 3.0, 5.0);
    Fill(c, kEdge);
    AddRoundedRect(c, x + 2.0, y + 2.0, kSwitchWidth - 4.0, kSwitchHeight - 5.0, 4.0);
    Fill(c, kBodyLight);
    // The lower half of the face starts at y + 13.5 and is 7.5 high, darkened at half opacity.
    AddRoundedRect(c, x + 2.0, y + 4.0 + (kSwitchHeight - 5.0) / 2.0, kSwitchWidth - 4.0,
                   (kSwitchHeight - 5.0) / 2.0 - 2.0, 3.0);
    Fill(c, kBodyDark, 0.5);
    // The LED sits at (x + 20, y + 11.5), the middle of the face, which runs from y + 2 to y + 21.
    const double lx = x + kSwitchWidth / 2.0;
    const double ly = y + (kSwitchHeight - 1.0) / 2.0;
    // The soft halo is drawn only when the switch is on.
    if (on)
    {
        AddCircle(c, lx, ly, 6.5);
        Fill(c, kAccent, 0.25);
    }
    AddCircle(c, lx, ly, 4.5);
    Fill(c, kTrack);
    AddCircle(c, lx, ly, 3.5);
    Fill(c, on ? kAccent : kAccentDim);
    // A small highlight sits up and to the left of the LED's centre, brighter when on.
    AddCircle(c, lx - 1.0, ly - 1.2, 1.2);
    Fill(c, {1.0, 1.0, 1.0}, on ? 0.7 : 0.2);
}

// The track is 32 x 14 and centred vertically, so ty = y + 5. When off, the inner fill inset by
// 0.5 leaves a thin dark rim; when on, both layers are the accent.
void CSkinArt::DrawReadoutsSwitch(CGContextRef c, double x, double y, bool on)
{
    // A slide toggle: the track fills with the accent and the thumb moves right when on.
    const double trackHeight = 14.0;
    const double ty = y + (kSwitchHeight - trackHeight) / 2.0;
    AddRoundedRect(c, x + 4.0, ty, kSwitchWidth - 8.0, trackHeight, trackHeight / 2.0);
    Fill(c, on ? kAccent : kTrack);
    AddRoundedRect(c, x + 4.5, ty + 0.5, kSwitchWidth - 9.0, trackHeight - 1.0, (trackHeight - 1.0) / 2.0);
    Fill(c, on ? kAccent : kBodyDark);
    // The thumb's centre is at x + 29 when on and x + 11 when off, 7 px in from each end of the
    // track, over that end's rounding.
    const double tx = on ? x + kSwitchWidth - 4.0 - trackHeight / 2.0 : x + 4.0 + trackHeight / 2.0;
    const double cy = y + kSwitchHeight / 2.0;
    AddCircle(c, tx, cy + 1.0, 8.0);
    Fill(c, {0.0, 0.0, 0.0}, 0.4);
    AddCircle(c, tx, cy, 7.5);
    Fill(c, kEdge);
    AddCircle(c, tx, cy, 6.5);
    Fill(c, Mix(kBodyLight, {0.85, 0.85, 0.86}, 0.6));
}

// Draws at the origin and fills the whole 32 x 24 picture. Pushed drops the rim and face by 1 px
// and skips the shadow. Hover gives an accent rim and lightens the face 12 percent towards white.
void CSkinArt::DrawMenuButton(CGContextRef c, EMenuState state)
{
    const double inset = state == EMenuState::ePushed ? 1.0 : 0.0;
    if (state != EMenuState::ePushed)
    {
        AddRoundedRect(c, 1.0, 2.0, kMenuWidth - 2.0, kMenuHeight - 3.0, 5.0);
        Fill(c, {0.0, 0.0, 0.0}, 0.45);
    }
    AddRoundedRect(c, 1.0, 1.0 + inset, kMenuWidth - 2.0, kMenuHeight - 3.0, 5.0);
    Fill(c, state == EMenuState::eHover ? kAccent : kEdge);
    const SColour face = state == EMenuState::eNormal  ? kBodyLight
                         : state == EMenuState::eHover ? Mix(kBodyLight, {1.0, 1.0, 1.0}, 0.12)
                                                       : kBodyDark;
    AddRoundedRect(c, 2.0, 2.0 + inset, kMenuWidth - 4.0, kMenuHeight - 5.0, 4.0);
    Fill(c, face);
    // Three bars: the menu's sign.
    const SColour bars = state == EMenuState::eNormal ? SColour{0.82, 0.83, 0.85} : kAccent;
    for (int i = 0; i < 3; ++i)
    {
        // The bars span x 10 to 22, centred in 32. Their tops at 6.5, 10.5 and 14.5 cover 6.5 to
        // 16.5, centred on 11.5, which is the face's middle.
        AddRoundedRect(c, 10.0, 6.5 + inset + 4.0 * i, 12.0, 2.0, 1.0);
        Fill(c, bars);
    }
}

// WriteAll passes size 24. A faint edge is drawn first, then a dark fill, then a slightly lighter
// fill moved 1 px down, which leaves a dark line along the top as the recess.
void CSkinArt::DrawGroupBox(CGContextRef c, double size)
{
    // A recessed frame with rounded corners, cut into nine pieces afterwards.
    AddRoundedRect(c, 0.5, 0.5, size - 1.0, size - 1.0, 6.0);
    Fill(c, kEdge, 0.55);
    AddRoundedRect(c, 1.5, 1.5, size - 3.0, size - 3.0, 5.0);
    Fill(c, {0.11, 0.12, 0.13});
    AddRoundedRect(c, 1.5, 2.5, size - 3.0, size - 4.0, 5.0);
    Fill(c, {0.15, 0.16, 0.17});
}

void CSkinArt::DrawBackground(CGContextRef c)
{
    // The gradient covers the whole panel, then the header gradient paints over rows 0 to 39.
    FillGradient(c, 0.0, 0.0, kPanelWidth, kPanelHeight, kPanelTop, kPanelBottom);
    // The header band with an accent hairline under it.
    FillGradient(c, 0.0, 0.0, kPanelWidth, 40.0, kHeader, Mix(kHeader, kPanelTop, 0.3));
    // The accent hairline is row 40, and a half-black row 41 under it acts as its shadow.
    CGContextSetRGBFillColor(c, kAccent.r, kAccent.g, kAccent.b, 1.0);
    CGContextFillRect(c, CGRectMake(0.0, 40.0, kPanelWidth, 1.0));
    CGContextSetRGBFillColor(c, 0.0, 0.0, 0.0, 0.5);
    CGContextFillRect(c, CGRectMake(0.0, 41.0, kPanelWidth, 1.0));
    // A light top edge and a dark bottom edge give the panel its thickness.
    CGContextSetRGBFillColor(c, 1.0, 1.0, 1.0, 0.08);
    // Drawn after the header, so the faint light row lies over it.
    CGContextFillRect(c, CGRectMake(0.0, 0.0, kPanelWidth, 1.0));
    CGContextSetRGBFillColor(c, 0.0, 0.0, 0.0, 0.6);
    CGContextFillRect(c, CGRectMake(0.0, kPanelHeight - 1.0, kPanelWidth, 1.0));
}

bool CSkinArt::WriteAll(const std::string& folder, std::string& error) const
{
    // Each picture goes into folder under its name. On failure, error names the full path and the
    // chain below stops.
    const auto write = [&](const char* name, int width, int height, const std::function<void(CGContextRef)>& draw) {
        const std::string path = folder + "/" + name;
        if (WritePicture(path, width, height, draw))
            return true;
        error = path + ": the picture could not be written.";
        return false;
    };
    // Turns a per-frame drawing into one drawing for the whole strip, with frame i drawn at y = i
    // * frameHeight. For example, knob frame 10 is drawn at y = 480 with value 10/63.
    const auto strip = [](int frames, int frameHeight, const std::function<void(CGContextRef, double, int)>& draw) {
        return [=](CGContextRef c) {
            for (int i = 0; i < frames; ++i)
                draw(c, double(i) * frameHeight, i);
        };
    };
    // The || chain stops at the first failure, and pictures already written stay on disk. The knob
    // strip is 48 x 3072. In the switch strips, frame 0 is off and frame 1 is on.
    if (!write("knob.png", kKnobSize, kKnobSize * kKnobFrames,
               strip(kKnobFrames, kKnobSize,
                     [](CGContextRef c, double y, int i) { DrawKnob(c, 0.0, y, double(i) / (kKnobFrames - 1)); })) ||
        !write("bypass_switch.png", kSwitchWidth, kSwitchHeight * 2,
               strip(2, kSwitchHeight, [](CGContextRef c, double y, int i) { DrawBypassSwitch(c, 0.0, y, i == 1); })) ||
        !write(
            "readouts_switch.png", kSwitchWidth, kSwitchHeight * 2,
            strip(2, kSwitchHeight, [](CGContextRef c, double y, int i) { DrawReadoutsSwitch(c, 0.0, y, i == 1); })) ||
        !write("menu_normal.png", kMenuWidth, kMenuHeight,
               [](CGContextRef c) { DrawMenuButton(c, EMenuState::eNormal); }) ||
        !write("menu_hover.png", kMenuWidth, kMenuHeight,
               [](CGContextRef c) { DrawMenuButton(c, EMenuState::eHover); }) ||
        !write("menu_pushed.png", kMenuWidth, kMenuHeight,
               [](CGContextRef c) { DrawMenuButton(c, EMenuState::ePushed); }) ||
        !write("background.png", kPanelWidth, kPanelHeight, DrawBackground))
        return false;

    // The group box: drawn whole at three pieces a side, then each piece drawn alone through
    // a clip and a shift, so the pieces join without a seam.
    static const char* const kPieces[3][3] = {{"group_tl.png", "group_t.png", "group_tr.png"},
                                              {"group_l.png", "group_c.png", "group_r.png"},
                                              {"group_bl.png", "group_b.png", "group_br.png"}};
    // The shift is applied after WritePicture's flip, in y-down space. For example, group_br (row
    // 2, column 2) shifts by (-16, -16), so its 8 x 8 picture shows the box's pixels 16 to 24 on
    // both axes.
    for (int row = 0; row < 3; ++row)
    {
        for (int column = 0; column < 3; ++column)
        {
            if (!write(kPieces[row][column], kGroupPiece, kGroupPiece, [=](CGContextRef c) {
                    CGContextTranslateCTM(c, -kGroupPiece * column, -kGroupPiece * row);
                    DrawGroupBox(c, 3.0 * kGroupPiece);
                }))
                return false;
        }
    }
    // Reached only after all 16 pictures are written: 7 above and 9 group pieces.
    return true;
}

} // namespace Tavro::Tools
