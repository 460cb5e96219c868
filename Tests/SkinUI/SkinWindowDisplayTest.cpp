// What the skin window paints: two fixture skins loaded end to end into one headless window
// (a native root tiling a four-colour picture, a light root with a flat colour) against a
// golden picture, and an idle skin that paints nothing while nothing changes.
#include "SkinWindowFixture.h"

#include "Support/GUI/PaintCounter.h"
#include "Support/GoldenImage.h"

#include "Platform/CoreGraphics/CoreGraphics.h"
#include "Platform/Headless/HeadlessDriver.h"
#include "Platform/Headless/WindowServer.h"
#include "Tavro/Core/ICommand.h"
#include "Tavro/Graphics/CDIBBitmap.h"
#include "Tavro/Graphics/IAdaptedDrawSurface.h"
#include "Tavro/Graphics/IImage.h"
#include "Tavro/System/ITimerProvider.h"

#include <memory>
#include <string>
#include <vector>

namespace SkinWindowTest {
namespace {

// A size x size picture in four flat quadrants: red, green / blue, yellow.
void WriteQuadrants(const std::string& path, int size)
{
    // The picture must have an even size for the four half-size fills to cover it: 16 gives half 8
    // and quadrants at (0,0), (8,0), (0,8) and (8,8), while 15 would give half 7 and leave the
    // last row and column unpainted.
    Tavro::Graphics::CDIBBitmap bitmap(Tavro::Core::C2DSize(size, size), 32);
    {
        // The block ends the draw surface before the bitmap is turned into an image.
        std::unique_ptr<Tavro::Graphics::IAdaptedDrawSurface> surface(bitmap.NewDrawSurface());
        const int half = size / 2;
        const struct
        {
            int x, y;
            Tavro::Graphics::CRGBColor color;
        } quadrants[] = {
            {0, 0, {220, 40, 40}}, {half, 0, {40, 180, 60}}, {0, half, {40, 70, 220}}, {half, half, {240, 210, 40}}};
        for (const auto& quadrant : quadrants)
        {
            surface->SetBrushColor(quadrant.color);
            surface->FillRectangle(Tavro::Core::C2DRectangle(quadrant.x, quadrant.y, half, half));
        }
    }
    std::unique_ptr<Tavro::Graphics::IImage> image(bitmap.CreateImage());
    // ASSERT_TRUE only returns from this helper, so the calling test goes on and fails later at
    // the golden comparison.
    ASSERT_TRUE(CGImageWritePNGFile(image->GetPlatformImage(), path.c_str()));
}

class SkinWindowDisplay : public SkinWindow
{
protected:
    // A 120 x 56 content area holds both 48 x 40 frames at x 8 and 64 with 8 pixels of margin on
    // every side (8 + 48 + 8 + 48 + 8 = 120, 8 + 40 + 8 = 56).
    SkinWindowDisplay() : SkinWindow({{100, 100}, {120, 56}}) {}
};

// A plain view at a place of the parent: the skin's root places its window at its parent's
// origin.
std::unique_ptr<Tavro::GUI::CCustomWidget> MakeFrame(Tavro::GUI::IWidget& parent, Tavro::Core::C2DPoint position,
                                                     Tavro::Core::C2DSize size)
{
    auto frame = std::make_unique<Tavro::GUI::CCustomWidget>();
    frame->SetPosition(position);
    frame->SetSize(size);
    // EXPECT rather than ASSERT, since an ASSERT cannot sit in a function that returns a value.
    EXPECT_TRUE(frame->CreateInWidget(parent));
    return frame;
}

TEST_F(SkinWindowDisplay, FixtureSkinsMatchTheGolden)
{
    WriteQuadrants(m_folder.PathOf("tile.png"), 16);
    auto tiledFrame = MakeFrame(*m_parent, Tavro::Core::C2DPoint(8, 8), Tavro::Core::C2DSize(48, 40));
    auto lightFrame = MakeFrame(*m_parent, Tavro::Core::C2DPoint(64, 8), Tavro::Core::C2DSize(48, 40));
    // A 40 x 40 root repeating the 16-pixel tile shows it two and a half times across and down.
    ASSERT_TRUE(m_skinWindow->Load(*tiledFrame,
                                   Write("<SKIN light_mode=\"false\" background_image=\"tile.png\" repeat=\"true\" "
                                         "width=\"40\" height=\"40\"/>",
                                         "tiled.xml")
                                       .c_str(),
                                   true));
    // A second skin window of its own, so two roots of different kinds share one snapshot.
    auto light = std::make_unique<Tavro::SkinEngine::CGUISkinWindow>();
    ASSERT_TRUE(light->Load(
        *lightFrame, Write("<SKIN background_color=\"#3060C0\" width=\"40\" height=\"24\"/>", "light.xml").c_str(),
        true));
    EXPECT_TRUE(Platform::Headless::ShownAlerts().empty());

    // Pending work is run first so the snapshot shows both skins fully laid out.
    Platform::Headless::RunUntilIdle();
    Platform::Headless::DisplayWindowsNeedingDisplay();
    CGImageRef image = Platform::Headless::SnapshotWindow(m_window);
    EXPECT_TRUE(Tavro::Test::MatchesGolden(image, "SkinWindowFixtureSkins", Tavro::Test::kExactGolden));
    CGImageRelease(image);
    // Both skin windows go before the frames that host them, which are released only when the test
    // ends.
    light.reset();
    m_skinWindow.reset();
}

class CTickCounter : public Tavro::Core::ICommand
{
public:
    void Execute() override { ++ticks; }
    int ticks = 0;
};

TEST_F(SkinWindowDisplay, IdleSkinPaintsNothing)
{
    ASSERT_TRUE(LoadText("<SKIN light_mode=\"false\" background_color=\"#203040\" width=\"60\" height=\"40\">"
                         "<PARAM id=\"p\" persistent=\"true\" max=\"1\"/>"
                         "<ROW spacing=\"2\"><COLUMN width=\"10\" height=\"10\"/><COLUMN width=\"10\" "
                         "height=\"10\"/></ROW></SKIN>"));
    Platform::Headless::RunUntilIdle();
    Platform::Headless::DisplayWindowsNeedingDisplay();

    // Counting starts after the first display pass, so the skin's initial painting is not counted.
    GUITest::CPaintCounter counter(m_window);
    CTickCounter ticks;
    Tavro::System::ITimerProvider& timers = *Model().GetTimerProvider();
    // A 50 ms timer over ten 50 ms runs must tick ten times, proving that time passed while
    // nothing was painted.
    timers.AddTimer(50, &ticks);
    for (int i = 0; i < 10; ++i)
    {
        Platform::Headless::RunFor(50);
        Platform::Headless::DisplayWindowsNeedingDisplay();
    }
    EXPECT_EQ(10, ticks.ticks);
    EXPECT_EQ(0u, counter.Painted());

    // The counter sees a real change.
    m_skinWindow->Invalidate();
    Platform::Headless::DisplayWindowsNeedingDisplay();
    EXPECT_LT(0u, counter.Painted());

    // The timer is removed before the counter leaves scope, so the provider keeps no pointer to
    // it.
    Tavro::Core::ICommand* registered = &ticks;
    timers.RemoveTimer(registered, false);
}

} // namespace
} // namespace SkinWindowTest
