// Font descriptions: defaults, setters that fire only on a real change, Assign by font key.
#include "Support/RecordingListener.h"
#include "Tavro/Graphics/CFontDescription.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

using namespace Tavro::Graphics;
using Tavro::Tests::CRecordingListener;

namespace {

// The nine values as one comparable text.
std::string Values(const IFontDescription& d)
{
    // Joins the nine getters with "|" so that one string comparison checks them all; italic,
    // underline and strike-out are written side by side, so the defaults give "000", and to_string
    // prints the escapement with six decimals.
    return std::string(d.GetFaceName()) + "|" + std::to_string(d.GetWidth()) + "|" + std::to_string(d.GetHeight()) +
           "|" + std::to_string(d.GetQuality()) + "|" + std::to_string(d.GetWeight()) + "|" +
           std::to_string(d.IsItalic()) + std::to_string(d.IsUnderline()) + std::to_string(d.IsStrikeOut()) + "|" +
           std::to_string(d.GetEscapement());
}

// The destructor body runs before either member is destroyed, so the detach sees both the
// description and the listener alive; each case gets a fresh pair with the count at zero.
struct Observed
{
    Observed() { description.GetChangedEvent().AddListener(&changed); }
    ~Observed() { description.GetChangedEvent().DetachListener(&changed); }
    CFontDescription description;
    CRecordingListener changed;
};

TEST(FontDescription, StartsAtTheDefaults)
{
    CFontDescription d;
    // In Values order the defaults are an empty face, width 0, height 0, quality 1, weight 400, no
    // flags and escapement 0.
    EXPECT_EQ("|0|0|1|400|000|0.000000", Values(d));
}

TEST(FontDescription, SettersFireOnceOnlyOnARealChange)
{
    struct Case
    {
        const char* name;
        std::function<void(CFontDescription&)> set;
        int fired;
    } cases[] = {
        {"height twice",
         [](CFontDescription& d) {
             d.SetHeight(12);
             d.SetHeight(12);
         },
         1},
        {"null face on empty", [](CFontDescription& d) { d.SetFaceName(nullptr); }, 0},
        {"empty face on empty", [](CFontDescription& d) { d.SetFaceName(""); }, 0},
        {"face then null",
         [](CFontDescription& d) {
             d.SetFaceName("Sans");
             // This fires a second time because null stores the empty face, which differs from
             // Sans.
             d.SetFaceName(nullptr);
         },
         2},
        {"default weight", [](CFontDescription& d) { d.SetWeight(400); }, 0},
        {"italic twice",
         [](CFontDescription& d) {
             d.SetItalic(true);
             d.SetItalic(true);
         },
         1},
        {"quality 1", [](CFontDescription& d) { d.SetQuality(1); }, 0},
        {"width, underline, strike-out",
         [](CFontDescription& d) {
             d.SetWidth(3);
             d.SetUnderline(true);
             d.SetStrikeOut(true);
         },
         3},
        {"NaN escapement", [](CFontDescription& d) { d.SetEscapement(std::nanf("")); }, 0},
        {"escapement twice",
         [](CFontDescription& d) {
             d.SetEscapement(90);
             d.SetEscapement(90);
         },
         1},
    };
    for (const Case& c : cases)
    {
        Observed o;
        c.set(o.description);
        EXPECT_EQ(c.fired, o.changed.GetCount()) << c.name;
    }
    // After a NaN the escapement still reads 0.0; a null face reads back as an empty string, which
    // EXPECT_STREQ tells apart from a null pointer.
    Observed o;
    o.description.SetEscapement(std::nanf(""));
    EXPECT_EQ(0.0f, o.description.GetEscapement()) << "a NaN is never stored";
    o.description.SetFaceName("Sans");
    o.description.SetFaceName(nullptr);
    EXPECT_STREQ("", o.description.GetFaceName());
}

TEST(FontDescription, AssignCopiesEverythingOnlyWhenTheKeyDiffers)
{
    // The rows show which values belong to the key: underline, width, quality and strike-out do
    // not, while height, face (letter case counts, so "sans" differs from "Sans"), weight, italic
    // and escapement do.
    struct Case
    {
        const char* name;
        std::function<void(CFontDescription&)> change; // applied to the source
        bool copied;
    } cases[] = {
        {"underline only", [](CFontDescription& d) { d.SetUnderline(true); }, false},
        {"width, quality, strike-out",
         [](CFontDescription& d) {
             d.SetWidth(5);
             d.SetQuality(3);
             d.SetStrikeOut(true);
         },
         false},
        {"height",
         [](CFontDescription& d) {
             d.SetHeight(14);
             d.SetUnderline(true);
             d.SetQuality(3);
         },
         true},
        {"face letter case", [](CFontDescription& d) { d.SetFaceName("sans"); }, true},
        {"weight", [](CFontDescription& d) { d.SetWeight(700); }, true},
        {"italic", [](CFontDescription& d) { d.SetItalic(true); }, true},
        {"escapement", [](CFontDescription& d) { d.SetEscapement(45); }, true},
    };
    for (const Case& c : cases)
    {
        Observed target;
        target.description.SetFaceName("Sans");
        // Setting the face already fired once, so the count is reset to measure only Assign.
        target.changed.ResetCount();
        CFontDescription source;
        source.SetFaceName("Sans");
        c.change(source);
        const std::string before = Values(target.description);
        target.description.Assign(static_cast<const IFontDescription&>(source));
        // When the key differs every value is copied, including those outside the key: the
        // "height" row also brings underline and quality 3; exactly one changed event fires.
        EXPECT_EQ(c.copied ? Values(source) : before, Values(target.description)) << c.name;
        EXPECT_EQ(c.copied ? 1 : 0, target.changed.GetCount()) << c.name;
    }
}

TEST(FontDescription, ConstructionFromADescriptionFollowsAssign)
{
    CFontDescription defaultKey;
    defaultKey.SetQuality(3);
    defaultKey.SetUnderline(true);
    const IFontDescription& asInterface = defaultKey;
    // defaultKey differs from a fresh description only outside the key, so building through the
    // interface, which follows Assign, keeps the defaults and drops quality 3 and underline.
    EXPECT_EQ("|0|0|1|400|000|0.000000", Values(CFontDescription(asInterface)))
        << "a source with the defaults' key leaves the defaults";

    CFontDescription other;
    other.SetHeight(20);
    other.SetQuality(3);
    const IFontDescription& otherInterface = other;
    EXPECT_EQ(Values(other), Values(CFontDescription(otherInterface)));
    // Passing the concrete type picks the copy constructor, which copies all nine values whatever
    // the key.
    EXPECT_EQ(Values(defaultKey), Values(CFontDescription(defaultKey))) << "the copy constructor copies all";
}

} // namespace
