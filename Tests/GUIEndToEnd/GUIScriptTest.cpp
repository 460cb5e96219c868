// `auhost gui` over a bundle of the tests' own, whose factory skin is text controls only
// (Tests/Data/GUIEndToEnd/text.xml): the window opened headless, driven by scripts, its
// picture, the parameters its controls move, the audio rendered after them, the menu, the
// skin fallbacks, the state with the window's UI state, and what the command refuses.
#include "GUIEndToEndFixture.h"

#include "Support/GoldenImage.h"

#include "Tools/AUHost/CStateFile.h"

#include "Platform/CoreFoundation/CFData.h"
#include "Platform/CoreFoundation/CFDictionary.h"
#include "Platform/CoreFoundation/CFString.h"
#include "Platform/CoreGraphics/CoreGraphics.h"

#include <cstdio>
#include <cstring>

namespace GUIEndToEnd {
namespace {

// Where the text skin's controls are, in picture pixels (a window of 116 x 108).
const char* const kMenuLabel = "50 15";
const char* const kGain = "50 40";
const char* const kBypass = "50 63";
const char* const kShape = "50 88";
const char* const kBackground = "112 50";

// The plug-in menu as it is printed: the ten built-in presets, the skin items with the check
// mark on "Use Global Skin", the history, the state's and the settings' items, the manual.
std::string MenuLine(const std::string& undo)
{
    return "menu: Factory Presets > (Chorus, Deep Flange, Fast Treble Flange, Helicopter, Slow Bass Flange, "
           "Classic Flange, Wow, Vibrato, Metal, Random) | Set Preset Skin..., Use Global Skin [checked] [disabled] "
           "| " +
           undo +
           ", Redo [disabled] | Load Preset..., Save Preset..., Preset Settings..., Global Settings... | User Manual, "
           "Check for Updates, Get More Skins, About";
}

// The "GUI" object of a state file's plug-in state, as XML text ("" when there is none).
std::string GUIStateXml(const fs::path& path)
{
    CFPropertyListRef state = nullptr;
    std::string error;
    if (!AUHost::CStateFile::Load(path.string(), state, error))
    {
        ADD_FAILURE() << error;
        return "";
    }
    std::string xml;
    const CFTypeRef data =
        CFDictionaryGetValue(static_cast<CFDictionaryRef>(state), CFStringMakeConstantString("FRW_PluginState"));
    if (data && CFGetTypeID(data) == CFDataGetTypeID())
        xml.assign(reinterpret_cast<const char*>(CFDataGetBytePtr(static_cast<CFDataRef>(data))),
                   static_cast<size_t>(CFDataGetLength(static_cast<CFDataRef>(data))));
    CFRelease(state);
    const size_t begin = xml.find("<GUI>");
    const size_t end = xml.find("</GUI>");
    return begin == std::string::npos || end == std::string::npos ? "" : xml.substr(begin, end + 6 - begin);
}

// True when the two PNG files hold the same pixels.
bool SamePicture(const fs::path& a, const fs::path& b)
{
    CGImageRef first = CGImageCreateWithPNGFile(a.c_str());
    CGImageRef second = CGImageCreateWithPNGFile(b.c_str());
    bool same = first && second && CGImageGetWidth(first) == CGImageGetWidth(second) &&
                CGImageGetHeight(first) == CGImageGetHeight(second);
    size_t rowA = 0, rowB = 0;
    const uint8_t* pixelsA = same ? CGImageGetPremultipliedBGRA(first, &rowA) : nullptr;
    const uint8_t* pixelsB = same ? CGImageGetPremultipliedBGRA(second, &rowB) : nullptr;
    for (size_t y = 0; same && y < CGImageGetHeight(first); ++y)
        same = std::memcmp(pixelsA + y * rowA, pixelsB + y * rowB, 4 * CGImageGetWidth(first)) == 0;
    if (first)
        CGImageRelease(first);
    if (second)
        CGImageRelease(second);
    return same;
}

// The rows of the picture (top first) in which the two pictures differ.
std::vector<size_t> DifferingRows(const fs::path& a, const fs::path& b)
{
    std::vector<size_t> rows;
    CGImageRef first = CGImageCreateWithPNGFile(a.c_str());
    CGImageRef second = CGImageCreateWithPNGFile(b.c_str());
    if (first && second && CGImageGetWidth(first) == CGImageGetWidth(second) &&
        CGImageGetHeight(first) == CGImageGetHeight(second))
    {
        size_t rowA = 0, rowB = 0;
        const uint8_t* pixelsA = CGImageGetPremultipliedBGRA(first, &rowA);
        const uint8_t* pixelsB = CGImageGetPremultipliedBGRA(second, &rowB);
        for (size_t y = 0; y < CGImageGetHeight(first); ++y)
        {
            if (std::memcmp(pixelsA + y * rowA, pixelsB + y * rowB, 4 * CGImageGetWidth(first)) != 0)
                rows.push_back(y);
        }
    }
    else
        ADD_FAILURE() << "cannot compare " << a << " with " << b;
    if (first)
        CGImageRelease(first);
    if (second)
        CGImageRelease(second);
    return rows;
}

// ---------------------------------------------------------------------------------------
// The window and its picture

TEST_F(GUIEndToEndTest, OpensTheFactorySkinAndWritesItsPicture)
{
    const fs::path bundle = MakeBundle();
    const SRun run = Gui(bundle, "");
    ASSERT_EQ(run.code, 0) << Describe(run);
    EXPECT_NE(run.out.find("Opened the window of StereoFlanger (116 x 108 pixels)"), std::string::npos) << run.out;
    // No box on a clean home, and the default picture name in the working folder.
    EXPECT_TRUE(LinesStartingWith(run.out, "box ").empty()) << run.out;
    CGImageRef picture = CGImageCreateWithPNGFile(Path("StereoFlanger-window.png").c_str());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(CGImageGetWidth(picture), 116u);
    EXPECT_EQ(CGImageGetHeight(picture), 108u);
    CGImageRelease(picture);
    EXPECT_EQ(SavedGlobalSkin(), "Skins/default.xml");
}

TEST_F(GUIEndToEndTest, SizeGoesThroughSetBounds)
{
    const fs::path bundle = MakeBundle();
    const SRun run = Gui(bundle, "click 199 149\n", {"--size", "200x150", "--shot", Path("big.png").string()});
    ASSERT_EQ(run.code, 0) << Describe(run);
    EXPECT_NE(run.out.find("(200 x 150 pixels)"), std::string::npos) << run.out;
    CGImageRef picture = CGImageCreateWithPNGFile(Path("big.png").c_str());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(CGImageGetWidth(picture), 200u);
    EXPECT_EQ(CGImageGetHeight(picture), 150u);
    CGImageRelease(picture);
}

// ---------------------------------------------------------------------------------------
// Controls, parameters and audio

// One drag is one gesture: a begin, the values, an end; "Undo" from the menu brings the value
// back.
TEST_F(GUIEndToEndTest, ADragIsOneGestureThatUndoTakesBack)
{
    const fs::path bundle = MakeBundle();
    const std::string script = std::string("drag ") + kGain + " 50 0\n" +
                               "expect param Gain 20\n"
                               "click " +
                               kBackground + " right\nmenu Undo\nexpect param Gain 0\n";
    const SRun run = Gui(bundle, script, {"--shot", Path("w.png").string(), "--log-events", Path("log.txt").string()});
    ASSERT_EQ(run.code, 0) << Describe(run);
    const std::string log = ReadText(Path("log.txt"));
    EXPECT_EQ(LinesStartingWith(log, "begin ").size(), 1u) << log;
    EXPECT_EQ(LinesStartingWith(log, "end ").size(), 1u) << log;
    EXPECT_EQ(LinesStartingWith(log, "begin 1 0 0").size(), 1u) << log;
    const size_t begin = log.find("begin 1 0 0");
    const size_t end = log.find("end 1 0 0");
    ASSERT_LT(begin, end) << log;
    // The values in between climb to the maximum.
    const std::string during = log.substr(begin, end - begin);
    EXPECT_GE(LinesStartingWith(during, "value 1 0 0 ").size(), 2u) << log;
    EXPECT_EQ(LastLoggedValue(during, 1), "20") << log;
    // After the gesture the history offers "Undo".
    const std::vector<std::string> menus = LinesStartingWith(run.out, "menu: ");
    ASSERT_EQ(menus.size(), 1u) << run.out;
    EXPECT_EQ(menus[0], MenuLine("Undo"));
    EXPECT_NE(run.out.find("menu -> Undo"), std::string::npos) << run.out;
}

// The audio follows the control: a render after a drag differs from the one before, and is
// the render `process` makes with the value the drag left.
TEST_F(GUIEndToEndTest, ARenderAfterADragIsProcessWithItsValue)
{
    ExpectRenderAfterDragIsProcess(MakeBundle(), std::string("drag ") + kGain + " 50 32 8");
}

// A click on a switch flips its parameter and its read-out; a second click flips it back.
TEST_F(GUIEndToEndTest, SwitchesFlipTheirParameterAndReadOut)
{
    const fs::path bundle = MakeBundle();
    const std::string script = "shot " + Path("off.png").string() + "\nclick " + kBypass +
                               "\nexpect param Bypass 1\nclick " + kShape + "\nexpect param Shape 1\nshot " +
                               Path("on.png").string() + "\nclick " + kShape + "\nexpect param Shape 0\nclick " +
                               kBypass + "\nexpect param Bypass 0\nshot " + Path("back.png").string() + "\n";
    const SRun run = Gui(bundle, script, {"--shot", Path("w.png").string()});
    ASSERT_EQ(run.code, 0) << Describe(run);
    // Only the two read-outs changed ("Off" to "On", "Sine" to "Triangle"), and back.
    for (size_t row : DifferingRows(Path("off.png"), Path("on.png")))
        EXPECT_TRUE((row >= 56 && row < 76) || (row >= 80 && row < 100)) << row;
    EXPECT_TRUE(SamePicture(Path("off.png"), Path("back.png")));
    CGImageRef on = CGImageCreateWithPNGFile(Path("on.png").c_str());
    EXPECT_TRUE(Tavro::Test::MatchesGolden(on, "GUIEndToEndTextSkinSwitched", Tavro::Test::kScreenshotGolden));
    CGImageRelease(on);
}

// ---------------------------------------------------------------------------------------
// The menu

// A right click on the background, a Control-click and the skin's menu action all open the
// same plug-in menu.
TEST_F(GUIEndToEndTest, TheMenuOpensTheSameEverywhere)
{
    const fs::path bundle = MakeBundle();
    const std::string script =
        std::string("click ") + kBackground + " right\nclick " + kBackground + " ctrl\nclick " + kMenuLabel + "\n";
    const SRun run = Gui(bundle, script, {"--shot", Path("w.png").string()});
    ASSERT_EQ(run.code, 0) << Describe(run);
    const std::vector<std::string> menus = LinesStartingWith(run.out, "menu: ");
    ASSERT_EQ(menus.size(), 3u) << run.out;
    for (const std::string& menu : menus)
        EXPECT_EQ(menu, MenuLine("Undo [disabled]"));
    EXPECT_EQ(LinesStartingWith(run.out, "menu -> dismissed").size(), 3u) << run.out;
}

// A factory preset chosen in the menu sets its values; a second one replaces them.
TEST_F(GUIEndToEndTest, FactoryPresetsFromTheMenuSetTheirValues)
{
    const fs::path bundle = MakeBundle();
    const std::string script = "shot " + Path("default.png").string() + "\nclick " + kBackground +
                               " right\nmenu Factory Presets/Chorus\n"
                               "expect param Gain -3\nexpect param Delay 10\nexpect param Rate 0.9\nshot " +
                               Path("chorus.png").string() + "\nclick " + kBackground +
                               " right\nmenu Factory Presets/Metal\nexpect param Gain -15\nexpect param Feedback "
                               "99\nexpect param Depth 1\nshot " +
                               Path("metal.png").string() + "\n";
    const SRun run = Gui(bundle, script, {"--shot", Path("w.png").string()});
    ASSERT_EQ(run.code, 0) << Describe(run);
    // Only the Gain read-out changes (the text skin shows no other value that the presets set).
    for (const char* picture : {"chorus.png", "metal.png"})
    {
        const std::vector<size_t> rows = DifferingRows(Path("default.png"), Path(picture));
        EXPECT_FALSE(rows.empty()) << picture;
        for (size_t row : rows)
            EXPECT_TRUE(row >= 32 && row < 52) << picture << " row " << row;
    }
}

// The settings dialogs: answered as the script says, else cancelled.
TEST_F(GUIEndToEndTest, DialogsAreAnsweredOkOrCancel)
{
    const fs::path bundle = MakeBundle();
    const std::string script = std::string("click ") + kBackground + " right\nmenu Global Settings...\ndialog ok\n" +
                               "click " + kBackground + " right\nmenu Preset Settings...\n";
    const SRun run = Gui(bundle, script, {"--shot", Path("w.png").string()});
    ASSERT_EQ(run.code, 0) << Describe(run);
    EXPECT_EQ(
        LinesStartingWith(run.out, "dialog "),
        (std::vector<std::string>{"dialog \"Global Settings\" -> ok", "dialog \"Current Preset Settings\" -> cancel"}))
        << run.out;
}

// Answers before the first input answer what opening the window shows: here the chooser that
// follows a broken global skin, which takes the second skin.
TEST_F(GUIEndToEndTest, AnswersAtTheStartAnswerWhatOpeningShows)
{
    const fs::path bundle =
        MakeBundle({{"default.xml", "text.xml"}, {"alt.xml", "alt.xml"}, {"broken.xml", "broken.xml"}});
    WriteGlobalPref("Skins/broken.xml");
    const SRun run = Gui(bundle,
                         "# choose the second skin\npanel " + (DataFolder() / "Skins" / "alt.xml").string() +
                             "\nexpect box Could not load skin\n",
                         {"--shot", Path("w.png").string()});
    ASSERT_EQ(run.code, 0) << Describe(run);
    EXPECT_NE(run.out.find("(140 x 64 pixels)"), std::string::npos) << run.out;
    EXPECT_EQ(SavedGlobalSkin(), "Skins/alt.xml");
}

// "--script -" reads the script from standard input.
TEST_F(GUIEndToEndTest, TheScriptComesFromStandardInput)
{
    const fs::path bundle = MakeBundle();
    WriteText(Path("stdin.txt"), std::string("click ") + kBypass + "\nexpect param Bypass 1\n");
    const SRun run = Auhost({"gui", bundle.string(), "--home", m_home.string(), "--script", "-", "--shot",
                             Path("w.png").string(), "--save-state", Path("state.txt").string()},
                            Path("stdin.txt").string());
    ASSERT_EQ(run.code, 0) << Describe(run);
    // The state written when the window closed holds the value the click set.
    const SRun load = Auhost({"state", "load", bundle.string(), Path("state.txt").string(), "--home", m_home.string()});
    ASSERT_EQ(load.code, 0) << Describe(load);
    EXPECT_NE(load.out.find("0 \"Bypass\" = 1"), std::string::npos) << load.out;
}

// The instance is set up as `process` sets it up: --preset and --param before the window opens.
TEST_F(GUIEndToEndTest, PresetAndParametersComeBeforeTheWindow)
{
    const fs::path bundle = MakeBundle();
    const SRun run = Gui(bundle, "expect param Gain -15\nexpect param Shape 1\nexpect param Feedback 99\n",
                         {"--shot", Path("w.png").string(), "--preset", "Metal", "--param", "Shape=1"});
    ASSERT_EQ(run.code, 0) << Describe(run);
    const SRun refused = Gui(bundle, "", {"--shot", Path("w.png").string(), "--param", "Gain=30"});
    EXPECT_EQ(refused.code, 1) << Describe(refused);
    EXPECT_NE(refused.err.find("outside its range"), std::string::npos) << refused.err;
}

// ---------------------------------------------------------------------------------------
// Skins and their fallbacks

// A global skin that does not parse: its report (with its file and line), the error box, the
// chooser cancelled, then the factory skin, which becomes the global skin.
TEST_F(GUIEndToEndTest, ABrokenGlobalSkinFallsBackToTheFactorySkin)
{
    const fs::path bundle = MakeBundle({{"default.xml", "text.xml"}, {"broken.xml", "broken.xml"}});
    WriteGlobalPref("Skins/broken.xml");
    const SRun run = Gui(bundle, "", {"--shot", Path("w.png").string()});
    ASSERT_EQ(run.code, 0) << Describe(run);
    const std::vector<std::string> boxes = LinesStartingWith(run.out, "box ");
    ASSERT_EQ(boxes.size(), 2u) << run.out;
    EXPECT_EQ(boxes[0].rfind("box Skin Parsing Error: ", 0), 0u) << boxes[0];
    const size_t report = run.out.find("Skin Parsing Error");
    const std::string reportText = run.out.substr(report, run.out.find("box Error") - report);
    EXPECT_NE(reportText.find("broken.xml"), std::string::npos) << reportText;
    EXPECT_NE(reportText.find("4"), std::string::npos) << reportText;
    EXPECT_EQ(boxes[1], "box Error: Could not load skin. Please choose a valid skin file.");
    EXPECT_NE(run.out.find("panel \"Choose global skin\" -> cancelled"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("(116 x 108 pixels)"), std::string::npos) << run.out;
    EXPECT_EQ(SavedGlobalSkin(), "Skins/default.xml");
}

// Whatever "global.pref" holds, the factory skin opens.
TEST_F(GUIEndToEndTest, AHostileGlobalPrefOpensTheFactorySkin)
{
    const std::string deep = std::string(5000, '<');
    const std::vector<std::string> contents = {
        "",
        "not xml at all",
        std::string("\0\1\2\3\xff\xfe", 6),
        "<GlobalSettings><skinFile>/nonexistent/skin.xml</skinFile></GlobalSettings>",
        "<GlobalSettings><skinFile>" + std::string(100000, 'a') + "</skinFile></GlobalSettings>",
        "<GlobalSettings><version>99999999999999999999</version><skinFile></skinFile></GlobalSettings>",
        "<GlobalSettings>" + deep,
    };
    const fs::path bundle = MakeBundle();
    for (const std::string& content : contents)
    {
        WriteText(GlobalPref(), content);
        const SRun run = Gui(bundle, "", {"--shot", Path("w.png").string()});
        EXPECT_EQ(run.code, 0) << Describe(run);
        EXPECT_NE(run.out.find("(116 x 108 pixels)"), std::string::npos) << content.substr(0, 80) << "\n" << run.out;
    }
}

// Without "Skins/default.xml" every fallback fails: the reinstall box, an empty window, and
// the tool says so.
TEST_F(GUIEndToEndTest, WithoutAFactorySkinTheWindowIsEmpty)
{
    const fs::path bundle = MakeBundle({});
    const SRun run = Gui(bundle, "", {"--shot", Path("w.png").string()});
    ASSERT_EQ(run.code, 0) << Describe(run);
    EXPECT_NE(run.out.find("box Error: Could not load factory default skin. Please reinstall the software."),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.err.find("is empty: no skin could be loaded"), std::string::npos) << run.err;
    EXPECT_TRUE(fs::is_regular_file(Path("w.png")));
}

// ---------------------------------------------------------------------------------------
// State

// A preset skin chosen from the menu and a drag, saved with the state: a new process restores
// the same picture, and the state's "GUI" object holds the window's UI state.
TEST_F(GUIEndToEndTest, TheStateCarriesTheWindowsUIState)
{
    const fs::path bundle = MakeBundle();
    const std::string script = std::string("click ") + kBackground + " right\nmenu Set Preset Skin...\npanel " +
                               (DataFolder() / "Skins" / "alt.xml").string() + "\ndrag 60 40 60 20 10\n";
    const SRun first =
        Gui(bundle, script, {"--shot", Path("first.png").string(), "--save-state", Path("state.aupreset").string()});
    ASSERT_EQ(first.code, 0) << Describe(first);
    EXPECT_NE(first.out.find("panel \"Choose skin for current preset\" -> "), std::string::npos) << first.out;
    const std::string gui = GUIStateXml(Path("state.aupreset"));
    EXPECT_NE(gui.find("<useDefault>0</useDefault>"), std::string::npos) << gui;
    EXPECT_NE(gui.find("<skinFile>Skins/alt.xml</skinFile>"), std::string::npos) << gui;
    EXPECT_NE(gui.find("<version>2</version><state><version>2</version>"), std::string::npos) << gui;

    const SRun second =
        Gui(bundle, "", {"--shot", Path("second.png").string(), "--state", Path("state.aupreset").string()});
    ASSERT_EQ(second.code, 0) << Describe(second);
    EXPECT_TRUE(SamePicture(Path("first.png"), Path("second.png")));
    // The picture is the preset skin's (the window followed its size), not the factory skin's.
    CGImageRef picture = CGImageCreateWithPNGFile(Path("second.png").c_str());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(CGImageGetWidth(picture), 140u);
    EXPECT_EQ(CGImageGetHeight(picture), 64u);
    CGImageRelease(picture);
}

// ---------------------------------------------------------------------------------------
// What is refused

struct SScriptError
{
    const char* name;
    std::string script;
    std::string message; // on standard error
};

void PrintTo(const SScriptError& error, std::ostream* out)
{
    *out << error.name;
}

class ScriptErrorTest : public GUIEndToEndTest, public ::testing::WithParamInterface<SScriptError>
{
};

// A failing line ends the run with exit code 1 and a message that names the line.
TEST_P(ScriptErrorTest, NamesTheLine)
{
    const fs::path bundle = MakeBundle();
    std::string script = GetParam().script;
    for (size_t at = script.find("DIR"); at != std::string::npos; at = script.find("DIR"))
        script.replace(at, 3, m_root.string());
    const SRun run = Gui(bundle, script, {"--shot", Path("w.png").string()});
    EXPECT_EQ(run.code, 1) << Describe(run);
    EXPECT_NE(run.err.find(GetParam().message), std::string::npos) << Describe(run);
}

INSTANTIATE_TEST_SUITE_P(
    GUIScript, ScriptErrorTest,
    ::testing::Values(
        SScriptError{"UnknownCommand", "# a comment\n\njump 1 2\n", "script.txt: line 3: unknown command \"jump\""},
        SScriptError{"MalformedDrag", "drag 1 2 3\n", "line 1: expected drag X1 Y1 X2 Y2 [STEPS]"},
        SScriptError{"PointOutside", "move 1 1\nclick 116 5\n",
                     "line 2: the point (116, 5) is outside the window (116 x 108 pixels)"},
        SScriptError{"NegativePoint", "drag 5 5 5 -1\n", "line 1: the point (5, -1) is outside the window"},
        SScriptError{"MissingMenuPath", "click 112 50 right\nmenu Factory Presets/Nope\n",
                     "line 2: menu \"Factory Presets/Nope\": the menu has no item \"Nope\""},
        SScriptError{"MenuWithoutAMenu", "move 5 5\nmenu About\n", "line 2: menu \"About\": no menu appeared"},
        SScriptError{"UnwritableShot", "shot DIR/missing/w.png\n", "line 1: cannot write the picture"},
        SScriptError{"ShotThatIsNoPNG", "shot w.jpg\n", "line 1: \"w.jpg\": the picture is a PNG file"},
        SScriptError{"FailedParameterExpectation", "expect param Gain 7\n",
                     "line 1: parameter 1 \"Gain\" is 0, not 7 (within 0.001)"},
        SScriptError{"UnknownParameter", "expect param Loudness 1\n", "line 1: unknown parameter \"Loudness\""},
        SScriptError{"FailedBoxExpectation", "expect box Skin Parsing\n",
                     "line 1: no message box holds \"Skin Parsing\" (0 shown)"},
        SScriptError{"UnwritableRender", "render DIR/missing/a.wav\n", "line 1: cannot write "},
        SScriptError{"DialogThatIsNone", "dialog maybe\n", "line 1: expected dialog ok|cancel"},
        SScriptError{"DialogWithoutADialog", "move 5 5\ndialog ok\n", "line 2: dialog \"ok\": no dialog appeared"},
        SScriptError{"PanelWithoutAPanel", "panel cancel\n", "line 1: panel \"cancel\": no panel appeared"},
        SScriptError{"KeyWithoutText", "key\n", "line 1: expected key NAME|TEXT"},
        SScriptError{"WaitTooLong", "wait 600001\n", "line 1: expected wait MS (0 to 600000)"},
        SScriptError{"ExpectWhat", "expect nothing\n", "line 1: unknown command \"expect nothing\""}),
    [](const ::testing::TestParamInfo<SScriptError>& info) { return std::string(info.param.name); });

struct SCommandLineError
{
    const char* name;
    std::vector<std::string> args; // after "gui COMPONENT"
    int code;
    std::string message;
};

void PrintTo(const SCommandLineError& error, std::ostream* out)
{
    *out << error.name;
}

class CommandLineErrorTest : public GUIEndToEndTest, public ::testing::WithParamInterface<SCommandLineError>
{
};

TEST_P(CommandLineErrorTest, IsRefusedBeforeTheWindowOpens)
{
    const fs::path bundle = MakeBundle();
    const SRun run = Gui(bundle, "", GetParam().args);
    EXPECT_EQ(run.code, GetParam().code) << Describe(run);
    EXPECT_NE(run.err.find(GetParam().message), std::string::npos) << Describe(run);
    EXPECT_FALSE(fs::exists(Path("StereoFlanger-window.png")));
}

INSTANTIATE_TEST_SUITE_P(
    GUICommand, CommandLineErrorTest,
    ::testing::Values(
        SCommandLineError{"SizeOfNothing", {"--size", "0x10"}, 2, "--size: expected WIDTHxHEIGHT"},
        SCommandLineError{"SizeOfText", {"--size", "big"}, 2, "--size: expected WIDTHxHEIGHT"},
        SCommandLineError{
            "SizeTooLarge", {"--size", "8193x10"}, 2, "--size: expected WIDTHxHEIGHT in whole pixels from 1 to 8192"},
        SCommandLineError{"ShotThatIsNoPNG", {"--shot", "w.gif"}, 2, "the picture is a PNG file"},
        SCommandLineError{"DisplayWithoutLive", {"--display", ":9"}, 2, "--display requires --live"},
        SCommandLineError{
            "MissingScript", {"--script", "/nonexistent/script"}, 1, "cannot read the script /nonexistent/script"},
        SCommandLineError{"ProcessOption", {"-o", "x.wav"}, 2, "does not apply to gui"}),
    [](const ::testing::TestParamInfo<SCommandLineError>& info) { return std::string(info.param.name); });

// A component without a plug-in window: a clear message, exit 1.
TEST_F(GUIEndToEndTest, AComponentWithoutAWindowIsRefused)
{
    const SRun run = Gui(AUHOST_GAIN_EFFECT, "", {"--shot", Path("w.png").string()});
    EXPECT_EQ(run.code, 1) << Describe(run);
    EXPECT_NE(run.err.find("GainEffect has no plug-in window"), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(Path("w.png")));
}

} // namespace
} // namespace GUIEndToEnd
