// Reference counts of the Core Foundation stand-in: creation, retain and release, and the
// references containers take and give back. Run under AddressSanitizer, a missing release
// shows up as a leak and an extra one as a use after free.
#include "Platform/CoreFoundation/CoreFoundation.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

// Pairs a trace label with a factory, so one loop can run the same count checks over every object
// type.
struct CreateCase
{
    // Passed to SCOPED_TRACE, so a failed expectation names the type it was checking.
    const char* name;
    // Each call makes a new object and hands the caller its one reference, which the loop body
    // must release.
    std::function<CFTypeRef()> create;
};

// Bytes for the data case, whose length of 3 is passed separately.
const UInt8 kBytes[] = {1, 2, 3};
// CFNumberCreate reads the value through a pointer, so it needs an object with an address that
// outlives the call.
const SInt32 kInt = 42;

std::vector<CreateCase> CreateCases()
{
    return {
        {"string", [] { return CFTypeRef(CFStringCreateWithCString(nullptr, "text", kCFStringEncodingUTF8)); }},
        {"data", [] { return CFTypeRef(CFDataCreate(nullptr, kBytes, 3)); }},
        {"mutable data", [] { return CFTypeRef(CFDataCreateMutable(nullptr, 0)); }},
        {"number", [] { return CFTypeRef(CFNumberCreate(nullptr, kCFNumberSInt32Type, &kInt)); }},
        {"array", [] { return CFTypeRef(CFArrayCreate(nullptr, nullptr, 0, &kCFTypeArrayCallBacks)); }},
        {"mutable array", [] { return CFTypeRef(CFArrayCreateMutable(nullptr, 0, &kCFTypeArrayCallBacks)); }},
        {"dictionary",
         [] {
             // Null key and value arrays are passed together with a count of 0, giving an empty
             // dictionary.
             return CFTypeRef(CFDictionaryCreate(nullptr, nullptr, nullptr, 0, &kCFTypeDictionaryKeyCallBacks,
                                                 &kCFTypeDictionaryValueCallBacks));
         }},
        {"mutable dictionary",
         [] {
             return CFTypeRef(CFDictionaryCreateMutable(nullptr, 0, &kCFTypeDictionaryKeyCallBacks,
                                                        &kCFTypeDictionaryValueCallBacks));
         }},
        {"url",
         [] {
             // The URL case builds a path string first and owns one reference to it.
             CFStringRef path = CFStringCreateWithCString(nullptr, "/tmp/x", kCFStringEncodingUTF8);
             CFTypeRef url = CFURLCreateWithFileSystemPath(nullptr, path, kCFURLPOSIXPathStyle, false);
             // The path is released as soon as the URL exists, so the URL is the only object this
             // case leaves the caller to release.
             CFRelease(path);
             return url;
         }},
    };
}

} // namespace

// Each pass takes one object from count 1 through retains by containers and back to 0, so
// AddressSanitizer reports any reference that is taken twice or given back twice.
TEST(CFReferenceCount, EveryTypeCountsThroughRetainReleaseAndContainers)
{
    for (const CreateCase& c : CreateCases())
    {
        SCOPED_TRACE(c.name);
        // Counts start at 1: this reference belongs to the test and is given back at the end of
        // the pass.
        CFTypeRef object = c.create();
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(CFGetRetainCount(object), 1);
        // CFRetain returns its argument, so a retain can be written inline; the count goes from 1
        // to 2 and the release below brings it back to 1.
        EXPECT_EQ(CFRetain(object), object);
        EXPECT_EQ(CFGetRetainCount(object), 2);
        CFRelease(object);
        EXPECT_EQ(CFGetRetainCount(object), 1);

        // Containers with the CF callbacks take a reference per place they hold it.
        CFMutableArrayRef retaining = CFArrayCreateMutable(nullptr, 0, &kCFTypeArrayCallBacks);
        // The same object is appended twice and counted once per slot, not once per container: 1 +
        // 2 = 3.
        CFArrayAppendValue(retaining, object);
        CFArrayAppendValue(retaining, object);
        EXPECT_EQ(CFGetRetainCount(object), 3);
        // Removing one slot gives back only that slot's reference: 3 → 2.
        CFArrayRemoveValueAtIndex(retaining, 0);
        EXPECT_EQ(CFGetRetainCount(object), 2);

        // Without callbacks nothing is taken.
        CFMutableArrayRef plain = CFArrayCreateMutable(nullptr, 0, nullptr);
        // With null callbacks the array holds the bare pointer, so appending leaves the count at
        // 2.
        CFArrayAppendValue(plain, object);
        EXPECT_EQ(CFGetRetainCount(object), 2);
        // Releasing that array takes nothing back either, and the count is still 2.
        CFRelease(plain);
        EXPECT_EQ(CFGetRetainCount(object), 2);

        // The key and value callbacks make the dictionary retain both the keys and the values it
        // holds.
        CFMutableDictionaryRef dictionary =
            CFDictionaryCreateMutable(nullptr, 0, &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks);
        // The object is stored once as a value and once as a key, which adds one reference for
        // each: 2 + 2 = 4.
        CFDictionarySetValue(dictionary, CFSTR("value"), object);
        CFDictionarySetValue(dictionary, object, kCFBooleanTrue);
        EXPECT_EQ(CFGetRetainCount(object), 4);
        // Removing the "value" entry gives back only that value's reference: 4 → 3; the reference
        // held as a key stays.
        CFDictionaryRemoveValue(dictionary, CFSTR("value"));
        EXPECT_EQ(CFGetRetainCount(object), 3);

        // Destroying a container releases what it still holds.
        CFRelease(dictionary);
        // The dictionary gave back the key reference and the array its last slot: 3 → 1.
        CFRelease(retaining);
        EXPECT_EQ(CFGetRetainCount(object), 1);
        // This gives back the reference from the factory, so the object is freed before the next
        // pass.
        CFRelease(object);
    }
}

TEST(CFReferenceCount, ReplacingAndClearingReleaseTheOldValues)
{
    // a and b each start at count 1, owned by the test.
    CFStringRef a = CFStringCreateWithCString(nullptr, "a", kCFStringEncodingUTF8);
    CFStringRef b = CFStringCreateWithCString(nullptr, "b", kCFStringEncodingUTF8);

    CFMutableArrayRef array = CFArrayCreateMutable(nullptr, 0, &kCFTypeArrayCallBacks);
    CFArrayAppendValue(array, a);
    // Setting index 0 gives back a's reference and takes one on b: a 2 → 1, b 1 → 2.
    CFArraySetValueAtIndex(array, 0, b);
    EXPECT_EQ(CFGetRetainCount(a), 1);
    EXPECT_EQ(CFGetRetainCount(b), 2);
    CFArraySetValueAtIndex(array, 0, b); // the same value again keeps one reference
    EXPECT_EQ(CFGetRetainCount(b), 2);
    // The insert raises a to 2, and RemoveAllValues then gives back both slots, which leaves both
    // strings at 1.
    CFArrayInsertValueAtIndex(array, 0, a);
    CFArrayRemoveAllValues(array);
    EXPECT_EQ(CFArrayGetCount(array), 0);
    EXPECT_EQ(CFGetRetainCount(a), 1);
    EXPECT_EQ(CFGetRetainCount(b), 1);

    CFMutableDictionaryRef dictionary =
        CFDictionaryCreateMutable(nullptr, 0, &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks);
    CFDictionarySetValue(dictionary, CFSTR("k"), a);
    // Setting an existing key again replaces the value: a's reference is given back and b gains
    // one.
    CFDictionarySetValue(dictionary, CFSTR("k"), b);
    EXPECT_EQ(CFGetRetainCount(a), 1);
    EXPECT_EQ(CFGetRetainCount(b), 2);
    CFDictionaryAddValue(dictionary, CFSTR("k"), a); // add never replaces
    EXPECT_EQ(CFDictionaryGetValue(dictionary, CFSTR("k")), b);
    // The refused add took no reference on a.
    EXPECT_EQ(CFGetRetainCount(a), 1);
    CFDictionaryReplaceValue(dictionary, CFSTR("missing"), a); // replace never adds
    EXPECT_EQ(CFDictionaryGetCount(dictionary), 1);
    // a is stored as both key and value, so the dictionary holds two references to it: 1 + 2 = 3.
    CFDictionarySetValue(dictionary, a, a);
    EXPECT_EQ(CFGetRetainCount(a), 3);
    // Clearing gives back every key and value; the CFSTR key "k" is a constant, so only a and b
    // are counted here.
    CFDictionaryRemoveAllValues(dictionary);
    EXPECT_EQ(CFGetRetainCount(a), 1);
    EXPECT_EQ(CFGetRetainCount(b), 1);

    // Copies take their own references.
    CFArrayAppendValue(array, a);
    // a is in the array and in its copy, and the test still owns one: 3.
    CFArrayRef copy = CFArrayCreateCopy(nullptr, array);
    EXPECT_EQ(CFGetRetainCount(a), 3);
    // The original array is released before the copy is read, so the copy cannot depend on it.
    CFRelease(array);
    EXPECT_EQ(CFArrayGetValueAtIndex(copy, 0), a);
    CFRelease(copy);
    EXPECT_EQ(CFGetRetainCount(a), 1);

    // The dictionary is already empty, so this release does not change a or b.
    CFRelease(dictionary);
    CFRelease(a);
    CFRelease(b);
}

// Constant objects ignore retain and release, so an extra release never frees them and no
// balancing release is needed.
TEST(CFReferenceCount, ConstantsAreNeverDestroyed)
{
    // Covers a CFSTR literal and the two boolean constants.
    CFTypeRef constants[] = {CFSTR("constant"), kCFBooleanTrue, kCFBooleanFalse};
    for (CFTypeRef constant : constants)
    {
        // The count is read first rather than compared with a fixed number, because the value a
        // constant reports is not checked here.
        const CFIndex before = CFGetRetainCount(constant);
        // Two releases with no matching retain would free an ordinary object at count 1; here the
        // count must stay the same.
        CFRelease(constant);
        CFRelease(constant);
        EXPECT_EQ(CFGetRetainCount(constant), before);
        CFRetain(constant);
        EXPECT_EQ(CFGetRetainCount(constant), before);
    }
    // One literal gives one object wherever it is written.
    EXPECT_EQ(CFSTR("constant"), CFStringMakeConstantString("constant"));
    // The constant's UTF-8 pointer gives back the literal's text unchanged.
    EXPECT_STREQ(CFStringGetCStringPtr(CFSTR("constant"), kCFStringEncodingUTF8), "constant");
}

TEST(CFReferenceCount, NullIsIgnored)
{
    // Releasing null must return without crashing.
    CFRelease(nullptr);
    EXPECT_EQ(CFRetain(nullptr), nullptr);
    // Every query on null returns 0, and CFEqual treats two nulls as equal but null as unequal to
    // any object.
    EXPECT_EQ(CFGetRetainCount(nullptr), 0);
    EXPECT_EQ(CFGetTypeID(nullptr), 0u);
    EXPECT_EQ(CFHash(nullptr), 0u);
    EXPECT_TRUE(CFEqual(nullptr, nullptr));
    EXPECT_FALSE(CFEqual(nullptr, kCFBooleanTrue));
}

TEST(CFReferenceCount, RetainAndReleaseFromTwoThreadsKeepTheCount)
{
    // The test owns the single reference, so the count is 1 both before and after the threads run.
    CFStringRef shared = CFStringCreateWithCString(nullptr, "shared", kCFStringEncodingUTF8);
    CFMutableArrayRef holder = CFArrayCreateMutable(nullptr, 0, &kCFTypeArrayCallBacks);
    // Each iteration retains before it releases, so the count never drops below 1 and the object
    // stays alive through the loop.
    auto work = [shared] {
        for (int i = 0; i < 100000; ++i)
        {
            CFRetain(shared);
            CFRelease(shared);
        }
    };
    // The two threads run the loop at the same time; retains and releases that lose updates to
    // each other would leave the count other than 1.
    std::thread first(work);
    std::thread second(work);
    first.join();
    second.join();
    EXPECT_EQ(CFGetRetainCount(shared), 1);

    // The last release on another thread frees the object (a leak or double free shows
    // under AddressSanitizer).
    CFArrayAppendValue(holder, shared);
    // The array now holds the only reference to shared.
    CFRelease(shared);
    // The holder is captured by value; releasing it on another thread is the last release of both
    // the array and the string it holds.
    std::thread releaser([holder] { CFRelease(holder); });
    // The thread has to be joined before it goes out of scope, because destroying a joinable
    // std::thread calls std::terminate.
    releaser.join();
}
