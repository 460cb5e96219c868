// Attributed strings: one set of attributes over the whole text, kept as copies.
#include "Platform/CoreFoundation/CoreFoundation.h"

#include <gtest/gtest.h>

namespace {

TEST(CFAttributedString, HoldsCopiesOfItsTextAndAttributesOverTheWholeString)
{
    CFMutableDictionaryRef attributes =
        CFDictionaryCreateMutable(nullptr, 0, &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks);
    CFDictionarySetValue(attributes, CFSTR("key"), CFSTR("value"));
    CFStringRef text = CFStringCreateWithCString(nullptr, "abc", kCFStringEncodingUTF8);
    CFAttributedStringRef string = CFAttributedStringCreate(nullptr, text, attributes);
    ASSERT_NE(nullptr, string);
    CFDictionarySetValue(attributes, CFSTR("later"), CFSTR("change")); // not seen by the copy

    EXPECT_EQ(CFAttributedStringGetTypeID(), CFGetTypeID(string));
    EXPECT_TRUE(CFEqual(text, CFAttributedStringGetString(string)));
    EXPECT_EQ(3, CFAttributedStringGetLength(string));
    // Seeded with -1 so the test can tell that the call wrote the effective range.
    CFRange range{-1, -1};
    CFDictionaryRef held = CFAttributedStringGetAttributes(string, 2, &range);
    ASSERT_NE(nullptr, held);
    // Only the key set before creation is present, so the later change to attributes did not reach
    // the string's dictionary.
    EXPECT_EQ(1, CFDictionaryGetCount(held));
    // One attribute run covers the whole text, so any valid index reports location 0 and length 3.
    EXPECT_EQ(0, range.location);
    EXPECT_EQ(3, range.length);
    // Index 3 equals the length and -1 is negative, so both are out of range and give null.
    EXPECT_EQ(nullptr, CFAttributedStringGetAttributes(string, 3, nullptr));
    EXPECT_EQ(nullptr, CFAttributedStringGetAttributes(string, -1, nullptr));

    CFRelease(string);
    CFRelease(text);
    CFRelease(attributes);
}

TEST(CFAttributedString, BadInputGivesNothing)
{
    EXPECT_EQ(nullptr, CFAttributedStringCreate(nullptr, nullptr, nullptr));
    CFDataRef data = CFDataCreate(nullptr, nullptr, 0);
    // A non-string object passed as the text is refused, as a null text is.
    EXPECT_EQ(nullptr, CFAttributedStringCreate(nullptr, reinterpret_cast<CFStringRef>(data), nullptr));
    CFRelease(data);
    CFAttributedStringRef bare = CFAttributedStringCreate(nullptr, CFSTR("x"), nullptr);
    ASSERT_NE(nullptr, bare);
    // With no attributes given, the string still holds an empty dictionary rather than null.
    EXPECT_EQ(0, CFDictionaryGetCount(CFAttributedStringGetAttributes(bare, 0, nullptr)));
    CFRelease(bare);
    // Queries on a null string give null and zero instead of failing.
    EXPECT_EQ(nullptr, CFAttributedStringGetString(nullptr));
    EXPECT_EQ(0, CFAttributedStringGetLength(nullptr));
}

} // namespace
