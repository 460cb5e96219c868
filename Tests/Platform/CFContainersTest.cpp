// Arrays and dictionaries of the Core Foundation stand-in: lookups, bounds and equality.
#include "Platform/CoreFoundation/CoreFoundation.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Returns a newly created string that the caller must release.
CFStringRef MakeString(const char* text)
{
    return CFStringCreateWithCString(nullptr, text, kCFStringEncodingUTF8);
}

// Uses the CF type callbacks, so keys compare by content and keys and values are retained.
CFMutableDictionaryRef MakeTypeDictionary()
{
    return CFDictionaryCreateMutable(nullptr, 0, &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks);
}

} // namespace

TEST(CFDictionary, StringKeysAreFoundByContent)
{
    // The state is stored under one string object and looked up with others of the same text.
    CFStringRef storedKey = MakeString("FRW_PluginState");
    // The trailing zero is part of the data, since sizeof counts all four bytes.
    const UInt8 bytes[] = {'<', '/', '>', 0};
    CFDataRef state = CFDataCreate(nullptr, bytes, sizeof bytes);
    CFMutableDictionaryRef dictionary = MakeTypeDictionary();
    CFDictionarySetValue(dictionary, storedKey, state);
    // Releasing the key here leaves the dictionary's own retain as its only owner, so the later
    // lookups show that the entry outlives the caller's reference.
    CFRelease(storedKey);

    // There is no terminating zero because the length is passed explicitly. This gives another
    // string object with the same text.
    const UInt8 keyBytes[] = {'F', 'R', 'W', '_', 'P', 'l', 'u', 'g', 'i', 'n', 'S', 't', 'a', 't', 'e'};
    CFStringRef fromBytes = CFStringCreateWithBytes(nullptr, keyBytes, sizeof keyBytes, kCFStringEncodingUTF8, false);
    // A constant string and a string built from bytes, each a different object from storedKey.
    CFStringRef lookups[] = {CFSTR("FRW_PluginState"), fromBytes};
    for (CFStringRef key : lookups)
    {
        EXPECT_EQ(CFDictionaryGetValue(dictionary, key), state);
        const void* value = nullptr;
        EXPECT_TRUE(CFDictionaryGetValueIfPresent(dictionary, key, &value));
        EXPECT_EQ(value, state);
        EXPECT_TRUE(CFDictionaryContainsKey(dictionary, key));
    }
    // A prefix and a case-changed key both miss, so matching is exact on the full text.
    EXPECT_EQ(CFDictionaryGetValue(dictionary, CFSTR("FRW_PluginStat")), nullptr);
    EXPECT_EQ(CFDictionaryGetValue(dictionary, CFSTR("frw_pluginstate")), nullptr);
    // Preset so the test can check that a miss leaves the out value unchanged.
    const void* untouched = state;
    EXPECT_FALSE(CFDictionaryGetValueIfPresent(dictionary, CFSTR("missing"), &untouched));
    EXPECT_EQ(untouched, state);

    // Setting under an equal key replaces the one entry.
    CFDictionarySetValue(dictionary, fromBytes, kCFBooleanTrue);
    EXPECT_EQ(CFDictionaryGetCount(dictionary), 1);
    EXPECT_EQ(CFDictionaryGetValue(dictionary, CFSTR("FRW_PluginState")), kCFBooleanTrue);
    // Replacing the value dropped the dictionary's retain on state, leaving only the test's own
    // reference.
    EXPECT_EQ(CFGetRetainCount(state), 1);

    CFRelease(fromBytes);
    CFRelease(state);
    CFRelease(dictionary);
}

TEST(CFDictionary, WithoutKeyCallBacksKeysAreAddresses)
{
    CFStringRef a = MakeString("key");
    CFStringRef b = MakeString("key");
    // With null callbacks, keys compare by address and nothing is retained, as the count of 1 for
    // a shows.
    CFMutableDictionaryRef dictionary = CFDictionaryCreateMutable(nullptr, 0, nullptr, nullptr);
    CFDictionarySetValue(dictionary, a, kCFBooleanTrue);
    EXPECT_EQ(CFDictionaryGetValue(dictionary, a), kCFBooleanTrue);
    // b has the same text as a but a different address, so it misses.
    EXPECT_EQ(CFDictionaryGetValue(dictionary, b), nullptr);
    EXPECT_EQ(CFGetRetainCount(a), 1);
    CFRelease(dictionary);
    CFRelease(a);
    CFRelease(b);
}

TEST(CFDictionary, CreateCopyEnumerateAndCompare)
{
    SInt32 version = 0;
    CFNumberRef number = CFNumberCreate(nullptr, kCFNumberSInt32Type, &version);
    const void* keys[] = {CFSTR("version"), CFSTR("name"), CFSTR("version")};
    const void* values[] = {kCFBooleanFalse, CFSTR("Chorus"), number}; // a repeated key keeps its last value
    CFDictionaryRef dictionary =
        CFDictionaryCreate(nullptr, keys, values, 3, &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks);
    // Three pairs with version given twice make two entries, and the later value, number, wins
    // over kCFBooleanFalse.
    ASSERT_EQ(CFDictionaryGetCount(dictionary), 2);
    EXPECT_EQ(CFDictionaryGetValue(dictionary, CFSTR("version")), number);
    // One reference is held by the test and one by the dictionary.
    EXPECT_EQ(CFGetRetainCount(number), 2);

    const void* gotKeys[2] = {};
    const void* gotValues[2] = {};
    CFDictionaryGetKeysAndValues(dictionary, gotKeys, gotValues);
    // The enumeration order is not fixed, so the test finds where name landed and checks the other
    // slot against number.
    const int nameAt = CFEqual(gotKeys[0], CFSTR("name")) ? 0 : 1;
    EXPECT_TRUE(CFEqual(gotValues[nameAt], CFSTR("Chorus")));
    EXPECT_EQ(gotValues[1 - nameAt], number);

    // Capacity 0 places no limit, as in the other dictionaries here, and the copy starts equal to
    // its source.
    CFMutableDictionaryRef copy = CFDictionaryCreateMutableCopy(nullptr, 0, dictionary);
    EXPECT_TRUE(CFEqual(copy, dictionary));
    CFDictionarySetValue(copy, CFSTR("name"), CFSTR("Flange"));
    EXPECT_FALSE(CFEqual(copy, dictionary));
    CFDictionaryRemoveValue(copy, CFSTR("name"));
    // Removing name leaves only version.
    EXPECT_EQ(CFDictionaryGetCount(copy), 1);

    // An immutable dictionary refuses changes.
    CFDictionarySetValue(const_cast<CFMutableDictionaryRef>(dictionary), CFSTR("x"), kCFBooleanTrue);
    EXPECT_EQ(CFDictionaryGetCount(dictionary), 2);

    // Null keys with a nonzero count give no dictionary.
    EXPECT_EQ(CFDictionaryCreate(nullptr, nullptr, values, 1, nullptr, nullptr), nullptr);
    EXPECT_EQ(CFDictionaryGetValue(nullptr, CFSTR("x")), nullptr);
    EXPECT_EQ(CFDictionaryGetCount(nullptr), 0);
    // Called only to show that removal accepts a null dictionary.
    CFDictionaryRemoveValue(nullptr, CFSTR("x"));

    CFRelease(copy);
    CFRelease(dictionary);
    // Both dictionaries are gone, so their retains on number have been dropped.
    EXPECT_EQ(CFGetRetainCount(number), 1);
    CFRelease(number);
}

TEST(CFDictionary, CapacityLimitsTheCount)
{
    CFMutableDictionaryRef dictionary =
        CFDictionaryCreateMutable(nullptr, 1, &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks);
    CFDictionarySetValue(dictionary, CFSTR("a"), kCFBooleanTrue);
    // With capacity 1, b is refused once a is stored. Replacing a's value still works because it
    // adds no entry.
    CFDictionarySetValue(dictionary, CFSTR("b"), kCFBooleanTrue);
    CFDictionarySetValue(dictionary, CFSTR("a"), kCFBooleanFalse);
    EXPECT_EQ(CFDictionaryGetCount(dictionary), 1);
    EXPECT_EQ(CFDictionaryGetValue(dictionary, CFSTR("a")), kCFBooleanFalse);
    CFRelease(dictionary);
}

TEST(CFArray, PresetRecordsWithoutCallBacksAndBounds)
{
    // An array of plain record addresses, as the factory presets are handed to a host.
    struct Record
    {
        int number;
    } records[3] = {{0}, {1}, {2}};
    // Null callbacks store the record addresses as they are, with no retain or release. The
    // capacity of 3 caps the count.
    CFMutableArrayRef array = CFArrayCreateMutable(nullptr, 3, nullptr);
    for (Record& record : records)
        CFArrayAppendValue(array, &record);
    CFArrayAppendValue(array, &records[0]); // full
    ASSERT_EQ(CFArrayGetCount(array), 3);
    EXPECT_EQ(static_cast<const Record*>(CFArrayGetValueAtIndex(array, 2))->number, 2);
    // Index 3 equals the count and -1 is negative, so both give null.
    EXPECT_EQ(CFArrayGetValueAtIndex(array, 3), nullptr);
    EXPECT_EQ(CFArrayGetValueAtIndex(array, -1), nullptr);

    const void* values[2] = {};
    CFArrayGetValues(array, CFRangeMake(1, 2), values);
    EXPECT_EQ(values[0], &records[1]);
    EXPECT_EQ(values[1], &records[2]);
    // Cleared so the test can see whether the out-of-range copy wrote anything, since the range
    // 2..3 runs past a count of 3.
    values[0] = nullptr;
    CFArrayGetValues(array, CFRangeMake(2, 2), values); // past the end: nothing copied
    EXPECT_EQ(values[0], nullptr);

    CFArrayRemoveValueAtIndex(array, 0);
    // After removing index 0 the count is 2. Removing at 7 and inserting at 5 are out of range and
    // change nothing.
    CFArrayRemoveValueAtIndex(array, 7);
    CFArrayInsertValueAtIndex(array, 5, &records[0]);
    EXPECT_EQ(CFArrayGetCount(array), 2);
    // Index 0 is a valid insert point and puts the record first.
    CFArrayInsertValueAtIndex(array, 0, &records[0]);
    EXPECT_EQ(CFArrayGetValueAtIndex(array, 0), &records[0]);
    CFRelease(array);
}

TEST(CFArray, CFTypeArraysCompareByContent)
{
    CFStringRef name = MakeString("MIDI Out");
    const void* values[] = {name};
    // The CF type callbacks retain each element and compare elements with CFEqual, so a created
    // string and a constant with the same text make equal arrays.
    CFArrayRef a = CFArrayCreate(nullptr, values, 1, &kCFTypeArrayCallBacks);
    const void* constants[] = {CFSTR("MIDI Out")};
    CFArrayRef b = CFArrayCreate(nullptr, constants, 1, &kCFTypeArrayCallBacks);
    EXPECT_TRUE(CFEqual(a, b));
    EXPECT_EQ(CFGetTypeID(a), CFArrayGetTypeID());

    CFMutableArrayRef c = CFArrayCreateMutableCopy(nullptr, 0, a);
    CFArrayAppendValue(c, kCFBooleanTrue);
    EXPECT_FALSE(CFEqual(a, c));
    EXPECT_EQ(CFArrayCreateMutableCopy(nullptr, 1, c), nullptr); // capacity below the count

    // An immutable array refuses changes.
    CFArrayAppendValue(const_cast<CFMutableArrayRef>(a), kCFBooleanTrue);
    EXPECT_EQ(CFArrayGetCount(a), 1);

    // Null values with a count of 2 give no array.
    EXPECT_EQ(CFArrayCreate(nullptr, nullptr, 2, &kCFTypeArrayCallBacks), nullptr);
    EXPECT_EQ(CFArrayGetCount(nullptr), 0);
    EXPECT_EQ(CFArrayGetValueAtIndex(nullptr, 0), nullptr);
    CFArrayAppendValue(nullptr, name);

    CFRelease(a);
    CFRelease(b);
    CFRelease(c);
    // a and c each retained name, so once all arrays are released only the test's reference
    // remains.
    EXPECT_EQ(CFGetRetainCount(name), 1);
    CFRelease(name);
}
