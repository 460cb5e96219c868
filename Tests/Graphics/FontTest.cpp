// Fonts and the font cache: platform fonts built from descriptions and read back, owned fonts
// rebuilt after a change, shared fonts counted per key and given back under the key they were
// acquired with, and the process's default font.
#include "Support/PinnedFonts.h"
#include "Tavro/Graphics/CFont.h"
#include "Tavro/Graphics/CFontManager.h"
#include "Tavro/Graphics/CSharedFont.h"
#include "Tavro/Graphics/DefaultFonts.h"
#include "Tavro/Graphics/PlatformFont.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Tavro::Graphics;

namespace {

// Builds a description from the four values the tests vary and leaves the rest at the defaults.
CFontDescription Description(const char* face, int height, int weight = 400, bool italic = false)
{
    CFontDescription d;
    d.SetFaceName(face);
    d.SetHeight(height);
    d.SetWeight(weight);
    d.SetItalic(italic);
    return d;
}

TEST(PlatformFont, WeightAndStyleChooseTheFaceAndBadInputGivesNone)
{
    // Every test that builds DejaVu Sans fonts requires PinFonts to succeed before going on.
    ASSERT_TRUE(Tavro::Test::PinFonts());
    // Only weight 700 sets the bold trait, not 600 or 800; italic adds the italic trait; height 0
    // takes the default font height, while -3 and 10001 yield no font.
    struct Case
    {
        const char* face;
        int height, weight;
        bool italic, made;
        CTFontSymbolicTraits traits;
    } cases[] = {
        {"DejaVu Sans", 16, 400, false, true, 0},
        {"DejaVu Sans", 16, 600, false, true, 0},
        {"DejaVu Sans", 16, 700, false, true, kCTFontBoldTrait},
        {"DejaVu Sans", 16, 800, false, true, 0},
        {"DejaVu Sans", 16, 700, true, true, kCTFontBoldTrait | kCTFontItalicTrait},
        {"DejaVu Sans", 0, 400, false, true, 0}, // the default font's height
        {"DejaVu Sans", -3, 400, false, false, 0},
        {"DejaVu Sans", 10001, 400, false, false, 0},
        {"\xC3\x28", 16, 400, false, false, 0}, // invalid UTF-8
    };
    for (const Case& c : cases)
    {
        CTFontRef font = CreatePlatformFont(Description(c.face, c.height, c.weight, c.italic));
        EXPECT_EQ(c.made, font != nullptr) << c.height << " " << c.weight;
        if (!font)
            continue;
        EXPECT_EQ(c.traits, CTFontGetSymbolicTraits(font)) << "weight " << c.weight << " italic " << c.italic;
        // The platform size is the height times 0.75, e.g. 16 gives 12.0; a height of 0 is
        // replaced by GetDefaultFontHeight first.
        EXPECT_DOUBLE_EQ((c.height == 0 ? GetDefaultFontHeight() : c.height) * 0.75, CTFontGetSize(font));
        // The font came from a Create function, so under the Core Foundation ownership rule the
        // caller releases it.
        CFRelease(font);
    }
}

TEST(PlatformFont, TheSystemFontReadsAsHeight17AndQuality2)
{
    ASSERT_TRUE(Tavro::Test::PinFonts());
    // Read back as a description, the default UI font has height 17 and quality 2, not a fresh
    // description's 0 and 1.
    CFont system(GetDefaultUIFont());
    EXPECT_STREQ("DejaVu Sans", system.GetFaceName());
    EXPECT_EQ(17, system.GetHeight());
    EXPECT_EQ(2, system.GetQuality());
    EXPECT_EQ(400, system.GetWeight());
    EXPECT_FALSE(system.IsItalic());
    EXPECT_NE(nullptr, system.GetPlatformFont()) << "reading its own description leaves it clean";
}

TEST(OwnedFont, BuildsAnewOnlyAfterAChange)
{
    ASSERT_TRUE(Tavro::Test::PinFonts());
    // A font built from null has height 0 and yields no platform font until a face and a height
    // are set.
    CFont none(nullptr);
    EXPECT_EQ(0, none.GetHeight());
    EXPECT_EQ(nullptr, none.GetPlatformFont());
    none.SetFaceName("DejaVu Sans");
    none.SetHeight(20);
    CTFontRef built = none.GetPlatformFont();
    ASSERT_NE(nullptr, built);
    // The height 20 times 0.75 gives the 15.0 point size.
    EXPECT_DOUBLE_EQ(15.0, CTFontGetSize(built));
    // With no change in between, the font built before is returned rather than a new one.
    EXPECT_EQ(built, none.GetPlatformFont()) << "no change, same font";

    std::unique_ptr<IFont> clone(none.Clone());
    EXPECT_EQ(20, clone->GetHeight());
    // Detach hands the platform font to the caller and leaves the CFont without one;
    // SetPlatformFont takes it back, and the height then reads 20 again.
    CTFontRef detached = none.DetachPlatformFont();
    EXPECT_EQ(built, detached);
    EXPECT_EQ(nullptr, none.GetPlatformFont()) << "forgotten and clean";
    none.SetPlatformFont(detached);
    EXPECT_EQ(20, none.GetHeight());
    EXPECT_EQ(detached, none.GetPlatformFont());
    none.SetPlatformFont(nullptr);
    EXPECT_EQ(nullptr, none.GetPlatformFont());
}

TEST(FontCache, SharedFontsOfOneKeyShareOnePlatformFont)
{
    ASSERT_TRUE(Tavro::Test::PinFonts());
    CFontManager manager;
    const CFontDescription key = Description("DejaVu Sans", 16);
    {
        // The underlined copy differs from key only outside the font key, so both shared fonts
        // count under one entry and get the same platform font.
        CFontDescription underlined(key);
        underlined.SetUnderline(true);
        CSharedFont plain(manager, key);
        CSharedFont other(manager, underlined);
        CTFontRef a = plain.GetPlatformFont();
        ASSERT_NE(nullptr, a);
        EXPECT_EQ(a, other.GetPlatformFont());
        EXPECT_EQ(2, manager.GetCount(key));
    }
    // Leaving the scope destroyed both shared fonts, each of which had held one count, so the
    // entry drops to 0.
    EXPECT_EQ(0, manager.GetCount(key)) << "released with the last font";
    manager.Release(key); // not cached: nothing happens
}

TEST(FontCache, AChangedFontGivesItsOldFontBackUnderTheOldKey)
{
    ASSERT_TRUE(Tavro::Test::PinFonts());
    CFontManager manager;
    const CFontDescription small = Description("DejaVu Sans", 12);
    const CFontDescription large = Description("DejaVu Sans", 24);
    CSharedFont keeper(manager, small);
    CSharedFont changing(manager, small);
    CTFontRef old = keeper.GetPlatformFont();
    EXPECT_EQ(old, changing.GetPlatformFont());
    EXPECT_EQ(2, manager.GetCount(small));

    // By the time the new platform font is fetched, this font has released under the 12 key (2
    // becomes 1) and acquired under the 24 key.
    changing.SetHeight(24);
    CTFontRef fresh = changing.GetPlatformFont();
    EXPECT_NE(old, fresh);
    EXPECT_EQ(1, manager.GetCount(small));
    EXPECT_EQ(1, manager.GetCount(large));
    EXPECT_EQ(old, keeper.GetPlatformFont()) << "the other user keeps the old font";
}

TEST(FontCache, FaceNamesWithoutAFontAreCachedAsNull)
{
    // This test builds no font to pin, yet each Acquire of the face still adds a count while
    // returning null, and two Releases bring it back to 0.
    CFontManager manager;
    const CFontDescription bad = Description("\xC3\x28", 12);
    EXPECT_EQ(nullptr, manager.Acquire(bad));
    EXPECT_EQ(nullptr, manager.Acquire(bad));
    EXPECT_EQ(2, manager.GetCount(bad));
    manager.Release(bad);
    manager.Release(bad);
    EXPECT_EQ(0, manager.GetCount(bad));
}

TEST(FontCache, TheDefaultFontStaysCachedWhateverItsClonesDo)
{
    ASSERT_TRUE(Tavro::Test::PinFonts());
    const IFontDescription& defaults = GetDefaultFontDescription();
    // The default description and the default font are one object, reached through two functions.
    EXPECT_EQ(&defaults, static_cast<const IFontDescription*>(&GetDefaultFont()));
    EXPECT_EQ(17, defaults.GetHeight());
    const int before = GetSharedFontManager().GetCount(defaults);
    // The default font itself holds at least one count, so its entry stays cached.
    EXPECT_GE(before, 1);
    {
        std::unique_ptr<IFont> clone(GetDefaultFont().Clone());
        EXPECT_EQ(GetDefaultFont().GetPlatformFont(), clone->GetPlatformFont());
        EXPECT_EQ(before + 1, GetSharedFontManager().GetCount(defaults));
        // The clone starts on the default's platform font with one more count; after its height
        // changes and it fetches again it no longer counts under the default key, so after its
        // destruction the count is back where it started.
        clone->SetHeight(30);
        clone->GetPlatformFont();
    }
    EXPECT_EQ(before, GetSharedFontManager().GetCount(defaults));
    EXPECT_NE(nullptr, GetDefaultFont().GetPlatformFont());
    // The test expects LoadFontFile to report false for this file.
    EXPECT_FALSE(LoadFontFile("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));
    UnloadFontFile("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
}

TEST(FontCache, FontsAndClonesDieInAnyOrder)
{
    ASSERT_TRUE(Tavro::Test::PinFonts());
    CFontManager manager;
    const CFontDescription key = Description("DejaVu Sans", 14);
    // Order 0 destroys the originals first, order 1 the clones; either way the surviving shared
    // font or shared clone holds the one count, and the owned CFont and its clone add none
    // although they use the same key.
    for (int order = 0; order < 2; ++order)
    {
        auto original = std::make_unique<CSharedFont>(manager, key);
        original->GetPlatformFont();
        std::unique_ptr<IFont> clone(original->Clone());
        clone->GetPlatformFont();
        auto owned = std::make_unique<CFont>(key);
        std::unique_ptr<IFont> ownedClone(owned->Clone());
        owned->GetPlatformFont();
        if (order == 0)
        {
            original.reset();
            owned.reset();
        }
        else
        {
            clone.reset();
            ownedClone.reset();
        }
        EXPECT_EQ(1, manager.GetCount(key));
    }
    // Each iteration's remaining fonts died at the end of its body, so no count is left under the
    // key.
    EXPECT_EQ(0, manager.GetCount(key));
}

} // namespace
