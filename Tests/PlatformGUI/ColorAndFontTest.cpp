// Colours and fonts of the headless application framework: the fixed system colours, colours
// made from calibrated components, conversion between colour spaces, and Core Text fonts
// answering as NSFont objects.
#include "Platform/AppKit/NSColor.h"
#include "Platform/AppKit/NSFont.h"
#include "Platform/CoreText/CTFont.h"
#include "Platform/Foundation/AutoreleasePool.h"
#include "Tests/Support/PinnedFonts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

using Platform::Foundation::Sel;

// Wraps a C string in an NSString via the class's stringWithUTF8String:.
id Str(const char* text)
{
    return Send<id, const char*>(objc_getClass("NSString"), Sel("stringWithUTF8String:"), text);
}

// Gives "<nil>" where UTF8String yields a null pointer, so a missing name shows in the failure
// output instead of building a std::string from null.
std::string Text(id string)
{
    const char* text = Send<const char*>(string, Sel("UTF8String"));
    return text ? text : "<nil>";
}

struct Components
{
    double red, green, blue, alpha;
};

// Reads the four RGB components; the tests call it only on colours already converted to an RGB
// space.
Components Of(id color)
{
    return {Send<CGFloat>(color, Sel("redComponent")), Send<CGFloat>(color, Sel("greenComponent")),
            Send<CGFloat>(color, Sel("blueComponent")), Send<CGFloat>(color, Sel("alphaComponent"))};
}

id Calibrated(double r, double g, double b, double a)
{
    return Send<id, CGFloat, CGFloat, CGFloat, CGFloat>(objc_getClass("NSColor"),
                                                        Sel("colorWithCalibratedRed:green:blue:alpha:"), r, g, b, a);
}

// Each test runs inside an autorelease pool pushed in SetUp and popped in TearDown, so
// autoreleased colours and strings last until the test ends.
class Colors : public ::testing::Test
{
protected:
    void SetUp() override { m_pool = Platform::Foundation::AutoreleasePoolPush(); }
    void TearDown() override { Platform::Foundation::AutoreleasePoolPop(m_pool); }

private:
    void* m_pool = nullptr;
};

TEST_F(Colors, ComponentsInEverySpaceTheToolkitAsksFor)
{
    const Class cls = objc_getClass("NSColor");
    ASSERT_NE(nullptr, cls);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The named colours are expected as black and white in RGB, and the calibrated ones to keep
    // their components after conversion.
    const struct
    {
        const char* name;
        id color;
        const char* space;
        Components expected;
    } cases[] = {
        {"textColor is black", Send<id>(cls, Sel("textColor")), "NSNamedColorSpace", {0, 0, 0, 1}},
        {"textBackgroundColor is white", Send<id>(cls, Sel("textBackgroundColor")), "NSNamedColorSpace", {1, 1, 1, 1}},
        {"calibrated (1, 0.5, 0)", Calibrated(1, 0.5, 0, 1), "NSCalibratedRGBColorSpace", {1, 0.5, 0, 1}},
        {"components clamped, NaN to 0", Calibrated(-0.5, 2, nan, 0.25), "NSCalibratedRGBColorSpace", {0, 1, 0, 0.25}},
    };
    for (const auto& c : cases)
    {
        ASSERT_NE(nullptr, c.color) << c.name;
        // Named colours are NSColor objects as well.
        EXPECT_EQ(YES, (Send<BOOL, Class>(c.color, Sel("isKindOfClass:"), cls))) << c.name;
        EXPECT_EQ(c.space, Text(Send<id>(c.color, Sel("colorSpaceName")))) << c.name;
        // The conversions the toolkit makes keep the components, in both RGB spaces.
        for (const char* space : {"NSCalibratedRGBColorSpace", "NSDeviceRGBColorSpace"})
        {
            // Each colour is converted into both RGB spaces, and the converted colour must name
            // the space it was asked for.
            id converted = Send<id, id>(c.color, Sel("colorUsingColorSpaceName:"), Str(space));
            ASSERT_NE(nullptr, converted) << c.name << " in " << space;
            EXPECT_EQ(space, Text(Send<id>(converted, Sel("colorSpaceName")))) << c.name;
            const Components k = Of(converted);
            EXPECT_DOUBLE_EQ(c.expected.red, k.red) << c.name << " in " << space;
            EXPECT_DOUBLE_EQ(c.expected.green, k.green) << c.name << " in " << space;
            EXPECT_DOUBLE_EQ(c.expected.blue, k.blue) << c.name << " in " << space;
            EXPECT_DOUBLE_EQ(c.expected.alpha, k.alpha) << c.name << " in " << space;
        }
    }
    // The fixed colours are the same objects every time.
    EXPECT_EQ(Send<id>(cls, Sel("textColor")), Send<id>(cls, Sel("textColor")));
}

TEST_F(Colors, ConversionAnswersItselfInItsOwnSpaceAndNilForOtherSpaces)
{
    id color = Calibrated(0.2, 0.4, 0.6, 1);
    // Asking for its own space returns the very same object.
    EXPECT_EQ(color, (Send<id, id>(color, Sel("colorUsingColorSpaceName:"), Str("NSCalibratedRGBColorSpace"))));
    // The white space, an empty name and nil all give nil.
    for (id name : {Str("NSCalibratedWhiteColorSpace"), Str(""), static_cast<id>(nullptr)})
        EXPECT_EQ(nullptr, (Send<id, id>(color, Sel("colorUsingColorSpaceName:"), name)));
    // A colour kept by the caller outlives the pool it was made in.
    void* pool = Platform::Foundation::AutoreleasePoolPush();
    // Retained before the inner pool is popped, then read after the pop.
    id kept = Send<id>(Calibrated(1, 0, 0, 1), Sel("retain"));
    Platform::Foundation::AutoreleasePoolPop(pool);
    EXPECT_DOUBLE_EQ(1.0, Of(kept).red);
    // Balances the retain.
    Send<void>(kept, Sel("release"));
}

TEST(Fonts, ACoreTextFontIsAnNSFont)
{
    // The fonts are pinned first, so a font named DejaVu Sans can be made.
    ASSERT_TRUE(Tavro::Test::PinFonts());
    void* pool = Platform::Foundation::AutoreleasePoolPush();
    CFStringRef name = CFStringCreateWithCString(nullptr, "DejaVu Sans", kCFStringEncodingUTF8);
    CTFontRef font = CTFontCreateWithName(name, 14, nullptr);
    CFRelease(name);
    ASSERT_NE(nullptr, font);
    // The Core Text font is used directly as an object, with no wrapper made.
    id object = reinterpret_cast<id>(const_cast<OpaqueCTFont*>(font));
    const Class fontClass = objc_getClass("NSFont");
    ASSERT_NE(nullptr, fontClass);
    // Its class is exactly NSFont, not only a kind of it.
    EXPECT_EQ(fontClass, object_getClass(object));
    EXPECT_EQ(YES, (Send<BOOL, Class>(object, Sel("isKindOfClass:"), fontClass)));
    EXPECT_EQ(YES, (Send<BOOL, Class>(object, Sel("isKindOfClass:"), objc_getClass("NSObject"))));
    EXPECT_EQ(NO, (Send<BOOL, Class>(object, Sel("isKindOfClass:"), objc_getClass("NSColor"))));
    EXPECT_DOUBLE_EQ(14.0, Send<CGFloat>(object, Sel("pointSize")));
    EXPECT_EQ("DejaVu Sans", Text(Send<id>(object, Sel("familyName"))));
    // Whoever keeps the font (setFont:) retains the object: that is the Core Text count.
    EXPECT_EQ(1, CFGetRetainCount(font));
    Send<id>(object, Sel("retain"));
    // The Objective-C retain shows up in the Core Text retain count, 1 to 2, and the release
    // brings it back to 1.
    EXPECT_EQ(2, CFGetRetainCount(font));
    Send<void>(object, Sel("release"));
    EXPECT_EQ(1, CFGetRetainCount(font));
    // Other objects are not fonts, and fonts are never made with alloc.
    EXPECT_EQ(NO, (Send<BOOL, Class>(Str("DejaVu Sans"), Sel("isKindOfClass:"), fontClass)));
    // Allocating from the font class gives nil.
    EXPECT_EQ(nullptr, Send<id>(fontClass, Sel("alloc")));
    // Balances CTFontCreateWithName; the pool is popped after the font is released.
    CFRelease(font);
    Platform::Foundation::AutoreleasePoolPop(pool);
}

} // namespace
