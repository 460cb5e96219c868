// What the tests of the linear drawer, the meters and the slider share: flat pictures of a bar
// in two colours (normal and selected) and the reading of a rendered bar as a string of the
// pictures along it. Main thread.
#pragma once

#include "GUIWidgets/GraphTestSupport.h"
#include "Support/GUI/FlatPicture.h"
#include "Tavro/DataModel/GUIWidgets/CMultiBitmapLinearDrawer.h"
#include "Tavro/Graphics/CRGBColor.h"

#include <memory>
#include <string>
#include <vector>

namespace LinearWidgetsTest {

// The normal (empty) bar is blue, the selected (full) bar red, the thumb green.
const Tavro::Graphics::CRGBColor kNormalColor(0, 0, 200);
const Tavro::Graphics::CRGBColor kSelectedColor(200, 0, 0);
const Tavro::Graphics::CRGBColor kThumbColor(0, 160, 0);
constexpr unsigned kNormalPixel = 0x0000C8;
constexpr unsigned kSelectedPixel = 0xC80000;
constexpr unsigned kThumbPixel = 0x00A000;

// One normal and one selected picture of a bar's size.
class CBarPictures
{
public:
    explicit CBarPictures(Tavro::Core::C2DSize size)
        : normal(Tavro::Test::FlatPicture(size, kNormalColor)),
          selected(Tavro::Test::FlatPicture(size, kSelectedColor))
    {
    }
    // Two elements in each catalogue; element `index` gets the pictures.
    void Fill(Tavro::DataModel::GUIWidgets::CMultiBitmapLinearDrawer& bar, int index)
    {
        bar.GetNormalImages().SetCount(2);
        bar.GetSelectedImages().SetCount(2);
        bar.GetNormalImages().SetNormalImage(index, *normal, nullptr);
        bar.GetSelectedImages().SetNormalImage(index, *selected, nullptr);
    }

    std::unique_ptr<Tavro::Graphics::ISharedImage> normal;
    std::unique_ptr<Tavro::Graphics::ISharedImage> selected;
};

// A pixel as 'S' (selected colour), 'N' (normal colour), 'T' (thumb colour), '.' (white) or
// '?' (anything else).
inline char Letter(unsigned pixel)
{
    switch (pixel)
    {
    case kSelectedPixel:
        return 'S';
    case kNormalPixel:
        return 'N';
    case kThumbPixel:
        return 'T';
    case 0xFFFFFF:
        return '.';
    default:
        return '?';
    }
}

// The letters of a horizontal bar's row `across` from the left, or of a vertical bar's column
// `across` from the bottom: both start at the value-0 end.
inline std::string AlongBar(const Tavro::Tests::CCanvas& canvas, bool horizontal, int across)
{
    std::string letters;
    if (horizontal)
        for (int x = 0; x < canvas.Width(); ++x)
            letters += Letter(canvas.Pixel(x, across));
    else
        for (int y = canvas.Height() - 1; y >= 0; --y)
            letters += Letter(canvas.Pixel(across, y));
    return letters;
}

// The colour of frame f of strip s in the meters' film strips: red counts the frames, green the
// strips.
inline Tavro::Graphics::CRGBColor StripFrameColor(int frame, int strip)
{
    return Tavro::Graphics::CRGBColor(static_cast<unsigned char>(10 + 20 * frame),
                                      static_cast<unsigned char>(100 * strip), static_cast<unsigned char>(60));
}
inline unsigned StripFramePixel(int frame, int strip)
{
    const Tavro::Graphics::CRGBColor color = StripFrameColor(frame, strip);
    return unsigned(color.R) << 16 | unsigned(color.G) << 8 | color.B;
}

// A film strip of `frames` flat frames of `frame` pixels, side by side or stacked vertically.
inline std::unique_ptr<Tavro::Graphics::ISharedImage> FilmStrip(int frames, int strip, Tavro::Core::C2DSize frame,
                                                                bool vertical = true)
{
    using Tavro::Core::C2DRectangle;
    const Tavro::Core::C2DSize size = vertical ? Tavro::Core::C2DSize(frame.cx, frame.cy * frames)
                                               : Tavro::Core::C2DSize(frame.cx * frames, frame.cy);
    Tavro::Graphics::CDIBBitmap bitmap(size, 32);
    {
        std::unique_ptr<Tavro::Graphics::IAdaptedDrawSurface> surface(bitmap.NewDrawSurface());
        for (int f = 0; f < frames; ++f)
        {
            surface->SetBrushColor(StripFrameColor(f, strip));
            surface->FillRectangle(vertical ? C2DRectangle(0, frame.cy * f, frame.cx, frame.cy)
                                            : C2DRectangle(frame.cx * f, 0, frame.cx, frame.cy));
        }
    }
    std::unique_ptr<Tavro::Graphics::IImage> image(bitmap.CreateImage());
    return std::unique_ptr<Tavro::Graphics::ISharedImage>(
        dynamic_cast<Tavro::Graphics::ISharedImage*>(image.release()));
}

} // namespace LinearWidgetsTest
