// The README's picture of the plug-in window (Docs/factory-skin.png) is what `auhost gui`
// draws today: a fresh render of the built StereoFlanger's factory window, fonts pinned, is
// compared with it as a screenshot, so that the picture cannot go stale. TAVRO_UPDATE_GOLDEN=1
// rewrites it (the skin changed on purpose).
#include "GUIEndToEndFixture.h"

#include "Support/GoldenImage.h"

namespace {

using namespace GUIEndToEnd;

class DocsScreenshot : public GUIEndToEndTest
{
};

TEST_F(DocsScreenshot, MatchesAFreshRenderOfTheFactoryWindow)
{
    const SRun run = Gui(STEREO_FLANGER_BUNDLE, "", {"--shot", Path("window.png").string()});
    ASSERT_EQ(0, run.code) << Describe(run);
    // The factory skin loads without a box.
    EXPECT_EQ(std::string::npos, run.out.find("box ")) << Describe(run);
    CGImageRef image = CGImageCreateWithPNGFile(Path("window.png").c_str());
    ASSERT_NE(nullptr, image) << Describe(run);
    EXPECT_TRUE(Tavro::Test::CompareWithGoldenFile(image, DOCS_SCREENSHOT, Tavro::Test::kScreenshotGolden,
                                                   TAVRO_GOLDEN_OUTPUT_FOLDER, "factory-skin"));
    CGImageRelease(image);
}

} // namespace
