// `auhost gui` over the built StereoFlanger bundle and its factory skin: the picture it writes,
// the Gain knob turned by a drag (its parameter, its gesture, the audio rendered after it),
// the switches, the menu from everywhere it opens, factory presets, and a broken global skin.
#include "GUIEndToEndFixture.h"

#include "Support/GoldenImage.h"

#include "Platform/CoreGraphics/CoreGraphics.h"

#include <cstring>

namespace GUIEndToEnd {
namespace {

// The factory panel (640 x 304) in picture pixels: the Gain knob's centre, the header's
// switches and menu button, an empty part of the header, and the columns of the controls.
const char* const kGainKnob = "48 170";
const char* const kBypass = "547 20";
const char* const kShape = "527 172";
const char* const kMenuButton = "607 20";
const char* const kHeaderBackground = "250 20";
// The knob's pixel range: a vertical drag this long covers its whole range.
const int kPixelRange = 160;

// The left edge of parameter i's column (1 to 9; 64 pixels wide), and the rows of the knobs
// and read-outs.
int ColumnLeft(int parameter)
{
    return parameter <= 4 ? 16 + 64 * (parameter - 1) : 304 + 64 * (parameter - 5);
}
const size_t kControlsTop = 140;
const size_t kControlsBottom = 224;

// True when the two pictures differ inside the rectangle (left, top, width, height).
bool DifferIn(CGImageRef a, CGImageRef b, size_t left, size_t top, size_t width, size_t height)
{
    size_t rowA = 0, rowB = 0;
    const uint8_t* pixelsA = CGImageGetPremultipliedBGRA(a, &rowA);
    const uint8_t* pixelsB = CGImageGetPremultipliedBGRA(b, &rowB);
    for (size_t y = top; y < top + height; ++y)
    {
        if (std::memcmp(pixelsA + y * rowA + 4 * left, pixelsB + y * rowB + 4 * left, 4 * width) != 0)
            return true;
    }
    return false;
}

class FactoryWindowTest : public GUIEndToEndTest
{
protected:
    fs::path Bundle() const { return STEREO_FLANGER_BUNDLE; }
};

// The picture of a fresh window is the reviewed picture of the factory skin.
TEST_F(FactoryWindowTest, ThePictureIsTheFactorySkins)
{
    const SRun run = Gui(Bundle(), "", {"--shot", Path("w.png").string()});
    ASSERT_EQ(run.code, 0) << Describe(run);
    EXPECT_NE(run.out.find("Opened the window of StereoFlanger (640 x 304 pixels)"), std::string::npos) << run.out;
    EXPECT_TRUE(LinesStartingWith(run.out, "box ").empty()) << run.out;
    CGImageRef picture = CGImageCreateWithPNGFile(Path("w.png").c_str());
    EXPECT_TRUE(Tavro::Test::MatchesGolden(picture, "FactorySkinStereoFlanger", Tavro::Test::kScreenshotGolden));
    CGImageRelease(picture);
}

struct SKnobDrag
{
    const char* name;
    int pixels; // upwards; negative downwards
    float expected;
    float tolerance; // a knob of 64 positions moves in steps of 40/63 dB
};

void PrintTo(const SKnobDrag& drag, std::ostream* out)
{
    *out << drag.name;
}

class KnobDragTest : public FactoryWindowTest, public ::testing::WithParamInterface<SKnobDrag>
{
};

// A drag on the Gain knob is one gesture that moves parameter 1 by the share of the pixel range
// it covers (from 0 dB, the middle of -20 .. 20 dB), and "Undo" from the menu button takes it
// back.
TEST_P(KnobDragTest, MovesGainByItsShareOfThePixelRange)
{
    const SKnobDrag& drag = GetParam();
    const std::string script = std::string("drag ") + kGainKnob + " 48 " + std::to_string(170 - drag.pixels) +
                               " 16\nexpect param Gain " + std::to_string(drag.expected) + " " +
                               std::to_string(drag.tolerance) + "\nclick " + kMenuButton +
                               "\nmenu Undo\nexpect param Gain 0\n";
    const SRun run =
        Gui(Bundle(), script, {"--shot", Path("w.png").string(), "--log-events", Path("log.txt").string()});
    ASSERT_EQ(run.code, 0) << Describe(run);
    const std::string log = ReadText(Path("log.txt"));
    ASSERT_EQ(LinesStartingWith(log, "begin ").size(), 1u) << log;
    ASSERT_EQ(LinesStartingWith(log, "end ").size(), 1u) << log;
    const size_t begin = log.find("begin 1 0 0\n");
    const size_t end = log.find("end 1 0 0\n");
    ASSERT_LT(begin, end) << log;
    EXPECT_FALSE(LinesStartingWith(log.substr(begin, end - begin), "value 1 0 0 ").empty()) << log;
}

INSTANTIATE_TEST_SUITE_P(FactoryWindow, KnobDragTest,
                         ::testing::Values(SKnobDrag{"HalfTheRangeUp", kPixelRange / 2, 20.0f, 0.0f},
                                           SKnobDrag{"TheWholeRangeUp", kPixelRange - 10, 20.0f, 0.0f},
                                           SKnobDrag{"AQuarterUp", kPixelRange / 4, 10.0f, 0.64f},
                                           SKnobDrag{"AnEighthDown", -kPixelRange / 8, -5.0f, 0.64f},
                                           SKnobDrag{"FarDown", -133, -20.0f, 0.0f}),
                         [](const ::testing::TestParamInfo<SKnobDrag>& info) { return std::string(info.param.name); });

// The audio follows the knob: a render after the drag is the render `process` makes with the
// value the drag left.
TEST_F(FactoryWindowTest, ARenderAfterTurningTheKnobIsProcessWithItsValue)
{
    ExpectRenderAfterDragIsProcess(Bundle(), std::string("drag ") + kGainKnob + " 48 150 8");
}

// A knob clicked takes the keyboard: each arrow key and each wheel step moves it one of its 64
// positions (40/63 dB for Gain).
TEST_F(FactoryWindowTest, KeysAndTheWheelTurnAClickedKnob)
{
    const std::string script = std::string("click ") + kGainKnob +
                               "\nkey Up\nkey Up\nexpect param Gain 1.5873 0.001\nwheel " + kGainKnob +
                               " -4\nexpect param Gain -0.9524 0.001\nkey Down\nexpect param Gain -1.5873 0.001\n";
    const SRun run = Gui(Bundle(), script, {"--shot", Path("w.png").string()});
    EXPECT_EQ(run.code, 0) << Describe(run);
}

// Bypass and Shape switch their parameters; Shape's read-out says "Triangle", then "Sine" again.
TEST_F(FactoryWindowTest, SwitchesFlipTheirParameters)
{
    const std::string script = std::string("click ") + kBypass + "\nexpect param Bypass 1\nclick " + kShape +
                               "\nexpect param Shape 1\nshot " + Path("on.png").string() + "\nclick " + kBypass +
                               "\nexpect param Bypass 0\nclick " + kShape + "\nexpect param Shape 0\n";
    const SRun run = Gui(Bundle(), script, {"--shot", Path("back.png").string()});
    ASSERT_EQ(run.code, 0) << Describe(run);
    CGImageRef on = CGImageCreateWithPNGFile(Path("on.png").c_str());
    CGImageRef back = CGImageCreateWithPNGFile(Path("back.png").c_str());
    ASSERT_TRUE(on && back);
    EXPECT_TRUE(Tavro::Test::MatchesGolden(on, "GUIEndToEndFactoryBypassTriangle", Tavro::Test::kScreenshotGolden));
    EXPECT_TRUE(Tavro::Test::MatchesGolden(back, "FactorySkinStereoFlanger", Tavro::Test::kScreenshotGolden));
    CGImageRelease(on);
    CGImageRelease(back);
}

// A right click on the header, a Control-click there and the menu button open the same menu:
// the ten factory presets, the skin, history, preset and settings items, the manual.
TEST_F(FactoryWindowTest, TheMenuOpensTheSameEverywhere)
{
    const std::string script = std::string("click ") + kHeaderBackground + " right\nclick " + kHeaderBackground +
                               " ctrl\nclick " + kMenuButton + "\n";
    const SRun run = Gui(Bundle(), script, {"--shot", Path("w.png").string()});
    ASSERT_EQ(run.code, 0) << Describe(run);
    const std::vector<std::string> menus = LinesStartingWith(run.out, "menu: ");
    ASSERT_EQ(menus.size(), 3u) << run.out;
    for (const std::string& menu : menus)
        EXPECT_EQ(menu,
                  "menu: Factory Presets > (Chorus, Deep Flange, Fast Treble Flange, Helicopter, Slow Bass "
                  "Flange, Classic Flange, Wow, Vibrato, Metal, Random) | Set Preset Skin..., Use Global Skin "
                  "[checked] [disabled] | Undo [disabled], Redo [disabled] | Load Preset..., Save Preset..., "
                  "Preset Settings..., Global Settings... | User Manual, Check for Updates, Get More Skins, About");
}

// "Factory Presets/Chorus", then "Metal": every parameter takes the preset's value, and the
// window shows them: each control whose value changed looks different, the others do not.
TEST_F(FactoryWindowTest, FactoryPresetsMoveTheControls)
{
    const std::string script = "shot " + Path("default.png").string() + "\nclick " + kHeaderBackground +
                               " right\nmenu Factory Presets/Chorus\n"
                               "expect param Gain -3\nexpect param Dry 100\nexpect param Feedfwd 100\n"
                               "expect param Feedback 0\nexpect param Delay 10\nexpect param Depth 60\n"
                               "expect param Rate 0.9\nexpect param Shape 0\nexpect param Phase 0\nwait 100\nshot " +
                               Path("chorus.png").string() + "\nclick " + kHeaderBackground +
                               " right\nmenu Factory Presets/Metal\n"
                               "expect param Gain -15\nexpect param Dry 100\nexpect param Feedfwd 100\n"
                               "expect param Feedback 99\nexpect param Delay 7\nexpect param Depth 1\n"
                               "expect param Rate 0.2\nexpect param Shape 0\nexpect param Phase 0\n";
    const SRun run = Gui(Bundle(), script, {"--shot", Path("metal.png").string()});
    ASSERT_EQ(run.code, 0) << Describe(run);

    CGImageRef defaults = CGImageCreateWithPNGFile(Path("default.png").c_str());
    CGImageRef chorus = CGImageCreateWithPNGFile(Path("chorus.png").c_str());
    CGImageRef metal = CGImageCreateWithPNGFile(Path("metal.png").c_str());
    ASSERT_TRUE(defaults && chorus && metal);
    // Chorus changes Gain, Feedfwd, Delay, Depth and Rate from the defaults.
    const bool changed[10] = {false, true, false, true, false, true, true, true, false, false};
    for (int parameter = 1; parameter <= 9; ++parameter)
        EXPECT_EQ(DifferIn(defaults, chorus, ColumnLeft(parameter), kControlsTop, 64, kControlsBottom - kControlsTop),
                  changed[parameter])
            << "parameter " << parameter;
    EXPECT_TRUE(Tavro::Test::MatchesGolden(metal, "GUIEndToEndFactoryMetal", Tavro::Test::kScreenshotGolden));
    CGImageRelease(defaults);
    CGImageRelease(chorus);
    CGImageRelease(metal);
}

// "global.pref" naming a malformed skin: its parse report with its file and line, the error
// box, the chooser (cancelled), then the factory skin, which "global.pref" then names.
TEST_F(FactoryWindowTest, ABrokenGlobalSkinFallsBackToTheFactorySkin)
{
    fs::copy_file(fs::path(GUI_E2E_DATA) / "broken.xml", Path("broken.xml"));
    WriteGlobalPref(Path("broken.xml").string());
    const SRun run = Gui(Bundle(), "expect box Skin Parsing Error\nexpect box Could not load skin.\n",
                         {"--shot", Path("w.png").string()});
    ASSERT_EQ(run.code, 0) << Describe(run);
    const std::vector<std::string> boxes = LinesStartingWith(run.out, "box ");
    ASSERT_EQ(boxes.size(), 2u) << run.out;
    EXPECT_EQ(boxes[0].rfind("box Skin Parsing Error: ", 0), 0u) << run.out;
    const std::string report = run.out.substr(run.out.find("box Skin Parsing Error"));
    EXPECT_NE(report.find("(broken.xml)"), std::string::npos) << run.out;
    EXPECT_NE(report.find("line 4"), std::string::npos) << run.out;
    EXPECT_EQ(boxes[1], "box Error: Could not load skin. Please choose a valid skin file.");
    EXPECT_NE(run.out.find("panel \"Choose global skin\" -> cancelled"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("(640 x 304 pixels)"), std::string::npos) << run.out;
    EXPECT_EQ(SavedGlobalSkin(), "Skins/default.xml");
    CGImageRef picture = CGImageCreateWithPNGFile(Path("w.png").c_str());
    EXPECT_TRUE(Tavro::Test::MatchesGolden(picture, "FactorySkinStereoFlanger", Tavro::Test::kScreenshotGolden));
    CGImageRelease(picture);
}

} // namespace
} // namespace GUIEndToEnd
