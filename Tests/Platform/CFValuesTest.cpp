// Strings, numbers, booleans, data and URLs of the Core Foundation stand-in.
#include "Platform/CoreFoundation/CoreFoundation.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

namespace {

// Releases a CF object at the end of a scope.
struct Owned
{
    // Takes over a reference the caller already owns and does not retain it.
    explicit Owned(CFTypeRef object) : object(object) {}
    // A failed create leaves null here, and NullIsIgnored shows that CFRelease ignores null.
    ~Owned() { CFRelease(object); }
    // Copying is deleted so one reference is never released twice.
    Owned(const Owned&) = delete;
    Owned& operator=(const Owned&) = delete;
    CFTypeRef object;
};

// Returns an owned reference, or null for bytes that are not valid UTF-8, as InvalidUTF8GivesNull
// checks.
CFStringRef MakeString(const char* text)
{
    return CFStringCreateWithCString(nullptr, text, kCFStringEncodingUTF8);
}

} // namespace

TEST(CFString, UTF8TextRoundTripsWithItsUTF16Length)
{
    struct Case
    {
        const char* text;
        // Counted in UTF-16 code units, not in bytes or code points: the two-byte case is 7 bytes,
        // which is G, r, two characters of two bytes each and e, and 5 units.
        CFIndex utf16Length;
    };
    // Code points above U+FFFF take two units, so the U+1F3B8 case gives 1 + 2 + 1 = 4.
    const Case cases[] = {
        {"", 0},
        {"Bypass", 6},
        {"Gr\xC3\xBC\xC3\x9F"
         "e",
         5},                             // two-byte characters
        {"\xE6\x97\xA5\xE6\x9C\xAC", 2}, // three-byte characters
        {"a\xF0\x9F\x8E\xB8"
         "b",
         4},                     // U+1F3B8 takes two UTF-16 units
        {"\xF4\x8F\xBF\xBF", 2}, // U+10FFFF, the last code point
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        CFStringRef string = MakeString(c.text);
        // Ownership is taken before the ASSERT, so the string is still released when the assertion
        // ends the test early.
        Owned owned(string);
        ASSERT_NE(string, nullptr);
        EXPECT_EQ(CFGetTypeID(string), CFStringGetTypeID());
        EXPECT_EQ(CFStringGetLength(string), c.utf16Length);
        // EXPECT_STREQ fails on a null pointer, so this also requires a direct UTF-8 pointer for
        // every case, the empty text included.
        EXPECT_STREQ(CFStringGetCStringPtr(string, kCFStringEncodingUTF8), c.text);

        // The size counts the terminator; for the two-byte case that is 7 + 1 = 8.
        const size_t size = std::strlen(c.text) + 1;
        // The buffer is filled with 'x' beforehand, so a missing terminator or a skipped write
        // shows in the comparison.
        std::string buffer(size, 'x');
        EXPECT_TRUE(CFStringGetCString(string, &buffer[0], static_cast<CFIndex>(size), kCFStringEncodingUTF8));
        EXPECT_STREQ(buffer.c_str(), c.text);
        // One byte short: refused, and the buffer holds an empty text rather than a cut one.
        if (size > 1)
        {
            // A buffer one byte short has no room for the terminator; the call fails and writes
            // '\0' at the start. The empty text is skipped because its short buffer would have
            // size 0.
            EXPECT_FALSE(CFStringGetCString(string, &buffer[0], static_cast<CFIndex>(size - 1), kCFStringEncodingUTF8));
            EXPECT_EQ(buffer[0], '\0');
        }
        // The worst-case size worked out from the UTF-16 length, plus one byte for the terminator,
        // must cover the real UTF-8 size; for U+10FFFF that is 2 units against 4 bytes + 1.
        EXPECT_GE(CFStringGetMaximumSizeForEncoding(c.utf16Length, kCFStringEncodingUTF8) + 1,
                  static_cast<CFIndex>(size));

        // Builds from an explicit byte count with no terminator; passing false means no byte-order
        // mark is looked for.
        CFStringRef again = CFStringCreateWithBytes(nullptr, reinterpret_cast<const UInt8*>(c.text),
                                                    static_cast<CFIndex>(size - 1), kCFStringEncodingUTF8, false);
        Owned ownedAgain(again);
        // Strings built by the two routes compare equal and hash alike.
        EXPECT_TRUE(CFEqual(string, again));
        EXPECT_EQ(CFHash(string), CFHash(again));
    }
}

TEST(CFString, InvalidUTF8GivesNull)
{
    const char* invalid[] = {
        "\x80",             // continuation byte without a lead
        "abc\xC3",          // cut two-byte sequence
        "\xE6\x97",         // cut three-byte sequence
        "\xC0\xAF",         // overlong "/"
        "\xE0\x80\xAF",     // overlong three-byte form
        "\xED\xA0\x80",     // UTF-16 surrogate U+D800
        "\xF4\x90\x80\x80", // above U+10FFFF
        "\xFF",             // never valid
        "ok\xC3(",          // lead followed by a non-continuation byte
    };
    for (const char* text : invalid)
    {
        // PrintToString escapes the raw bytes so the trace stays readable.
        SCOPED_TRACE(testing::PrintToString(std::string(text)));
        EXPECT_EQ(MakeString(text), nullptr);
        // The counted-bytes route must refuse the same input, without relying on a terminator.
        EXPECT_EQ(CFStringCreateWithBytes(nullptr, reinterpret_cast<const UInt8*>(text),
                                          static_cast<CFIndex>(std::strlen(text)), kCFStringEncodingUTF8, false),
                  nullptr);
        // Constant strings are checked as well, so they never hold invalid text.
        EXPECT_EQ(CFStringMakeConstantString(text), nullptr);
        // File-system URLs check their bytes the same way, so invalid bytes never become a path.
        EXPECT_EQ(CFURLCreateFromFileSystemRepresentation(nullptr, reinterpret_cast<const UInt8*>(text),
                                                          static_cast<CFIndex>(std::strlen(text)), false),
                  nullptr);
    }
}

TEST(CFString, OtherEncodingsConvertOrRefuse)
{
    // Latin-1 "Grüße" in, UTF-8 out, and back.
    const char latin1[] = "Gr\xFC\xDF"
                          "e";
    // In Latin-1 each byte is one character, so \xFC and \xDF are single characters here.
    CFStringRef string = CFStringCreateWithCString(nullptr, latin1, kCFStringEncodingISOLatin1);
    Owned owned(string);
    ASSERT_NE(string, nullptr);
    // Read back as UTF-8, each of those two characters becomes two bytes.
    EXPECT_STREQ(CFStringGetCStringPtr(string, kCFStringEncodingUTF8), "Gr\xC3\xBC\xC3\x9F"
                                                                       "e");
    char buffer[16];
    // Converting back to Latin-1 returns the original five bytes.
    EXPECT_TRUE(CFStringGetCString(string, buffer, sizeof buffer, kCFStringEncodingISOLatin1));
    EXPECT_STREQ(buffer, latin1);
    // ü and ß have no ASCII form, so both the copy and the direct pointer refuse instead of giving
    // lossy text.
    EXPECT_FALSE(CFStringGetCString(string, buffer, sizeof buffer, kCFStringEncodingASCII));
    EXPECT_EQ(CFStringGetCStringPtr(string, kCFStringEncodingASCII), nullptr);

    // Bytes above 0x7F are refused on the way in as well.
    EXPECT_EQ(CFStringCreateWithCString(nullptr, latin1, kCFStringEncodingASCII), nullptr);
    // MacRoman is refused even for plain ASCII text, so the refusal depends on the encoding and
    // not on the bytes.
    EXPECT_EQ(CFStringCreateWithCString(nullptr, "x", kCFStringEncodingMacRoman), nullptr);

    CFStringRef japanese = MakeString("\xE6\x97\xA5");
    Owned ownedJapanese(japanese);
    // A character outside the Latin-1 range cannot be converted, so the copy fails.
    EXPECT_FALSE(CFStringGetCString(japanese, buffer, sizeof buffer, kCFStringEncodingISOLatin1));

    // A byte-order mark is dropped only from an external representation.
    const UInt8 withMark[] = {0xEF, 0xBB, 0xBF, 'h', 'i'};
    // true treats the bytes as an external representation and drops the mark, giving "hi" with
    // length 2.
    CFStringRef external = CFStringCreateWithBytes(nullptr, withMark, 5, kCFStringEncodingUTF8, true);
    // false keeps the mark as a character of one UTF-16 unit: 2 + 1 = 3.
    CFStringRef internal = CFStringCreateWithBytes(nullptr, withMark, 5, kCFStringEncodingUTF8, false);
    Owned ownedExternal(external);
    Owned ownedInternal(internal);
    EXPECT_EQ(CFStringGetLength(external), 2);
    EXPECT_EQ(CFStringGetLength(internal), 3);
}

TEST(CFString, CompareAndNullArguments)
{
    CFStringRef a = MakeString("Apple");
    CFStringRef b = MakeString("apple");
    Owned ownedA(a);
    Owned ownedB(b);
    // Comparison without options is case-sensitive, and 'A' (0x41) sorts before 'a' (0x61).
    EXPECT_EQ(CFStringCompare(a, b, 0), kCFCompareLessThan);
    EXPECT_EQ(CFStringCompare(b, a, 0), kCFCompareGreaterThan);
    EXPECT_EQ(CFStringCompare(a, b, kCFCompareCaseInsensitive), kCFCompareEqualTo);
    // A null string sorts before any string.
    EXPECT_EQ(CFStringCompare(nullptr, a, 0), kCFCompareLessThan);
    // CFEqual does not ignore case.
    EXPECT_FALSE(CFEqual(a, b));

    // The buffer starts non-empty, so the '\0' written by the failed call below can be seen.
    char buffer[4] = "abc";
    // A null source, null bytes with a non-zero length, and a negative length are all refused.
    EXPECT_EQ(CFStringCreateWithCString(nullptr, nullptr, kCFStringEncodingUTF8), nullptr);
    EXPECT_EQ(CFStringCreateWithBytes(nullptr, nullptr, 3, kCFStringEncodingUTF8, false), nullptr);
    EXPECT_EQ(CFStringCreateWithBytes(nullptr, reinterpret_cast<const UInt8*>("a"), -1, kCFStringEncodingUTF8, false),
              nullptr);
    EXPECT_EQ(CFStringGetLength(nullptr), 0);
    EXPECT_EQ(CFStringGetCStringPtr(nullptr, kCFStringEncodingUTF8), nullptr);
    // Even with a null string, the failed call clears the buffer to an empty text.
    EXPECT_FALSE(CFStringGetCString(nullptr, buffer, sizeof buffer, kCFStringEncodingUTF8));
    EXPECT_EQ(buffer[0], '\0');
    EXPECT_FALSE(CFStringGetCString(a, nullptr, 10, kCFStringEncodingUTF8));
    EXPECT_EQ(CFStringCreateCopy(nullptr, nullptr), nullptr);
    // An object of another type is refused, not misread.
    EXPECT_EQ(CFStringGetLength(reinterpret_cast<CFStringRef>(kCFBooleanTrue)), 0);
}

TEST(CFNumber, ValuesConvertAndReportLoss)
{
    const SInt32 i32 = -7;
    const double half = 2.5;
    const float third = 1.0f / 3.0f;
    // 2^53 + 1 = 9007199254740993 needs 54 significant bits, but a double has 53, so it cannot be
    // stored exactly.
    const SInt64 big = (SInt64(1) << 53) + 1; // not exact as a double
    CFNumberRef fromInt = CFNumberCreate(nullptr, kCFNumberSInt32Type, &i32);
    CFNumberRef fromDouble = CFNumberCreate(nullptr, kCFNumberFloat64Type, &half);
    CFNumberRef fromFloat = CFNumberCreate(nullptr, kCFNumberFloat32Type, &third);
    CFNumberRef fromBig = CFNumberCreate(nullptr, kCFNumberSInt64Type, &big);
    // Each number is released when the test ends, in the reverse order of these declarations.
    Owned o1(fromInt), o2(fromDouble), o3(fromFloat), o4(fromBig);

    // The type reported is the type the number was created with.
    EXPECT_EQ(CFNumberGetType(fromInt), kCFNumberSInt32Type);
    EXPECT_FALSE(CFNumberIsFloatType(fromInt));
    EXPECT_TRUE(CFNumberIsFloatType(fromDouble));

    SInt8 s8 = 0;
    // -7 fits SInt8's range of -128..127, so the conversion reports no loss.
    EXPECT_TRUE(CFNumberGetValue(fromInt, kCFNumberSInt8Type, &s8));
    EXPECT_EQ(s8, -7);
    double d = 0;
    EXPECT_TRUE(CFNumberGetValue(fromInt, kCFNumberFloat64Type, &d));
    EXPECT_EQ(d, -7.0);

    SInt32 truncated = 0;
    // The result is still written, cut to 2, even though false reports the lost fraction.
    EXPECT_FALSE(CFNumberGetValue(fromDouble, kCFNumberSInt32Type, &truncated)); // fraction lost
    EXPECT_EQ(truncated, 2);
    float f = 0;
    // 2.5 is exact in a float, so the narrowing reports no loss.
    EXPECT_TRUE(CFNumberGetValue(fromDouble, kCFNumberFloat32Type, &f));
    EXPECT_EQ(f, 2.5f);
    EXPECT_TRUE(CFNumberGetValue(fromFloat, kCFNumberFloat32Type, &f));
    EXPECT_EQ(f, third);

    SInt16 s16 = 0;
    const SInt32 large = 70000;
    CFNumberRef fromLarge = CFNumberCreate(nullptr, kCFNumberIntType, &large);
    Owned o5(fromLarge);
    // 70000 is above SInt16's maximum of 32767; the call reports the loss and writes the clamped
    // value.
    EXPECT_FALSE(CFNumberGetValue(fromLarge, kCFNumberSInt16Type, &s16)); // range lost, clamped
    EXPECT_EQ(s16, 32767);
    EXPECT_FALSE(CFNumberGetValue(fromBig, kCFNumberFloat64Type, &d)); // precision lost

    // Equal values are equal and hash alike whatever their types.
    const double seven = -7.0;
    // -7.0 stored as a double equals -7 stored as SInt32, and both hash alike.
    CFNumberRef sevenDouble = CFNumberCreate(nullptr, kCFNumberDoubleType, &seven);
    Owned o6(sevenDouble);
    EXPECT_TRUE(CFEqual(fromInt, sevenDouble));
    EXPECT_EQ(CFHash(fromInt), CFHash(sevenDouble));
    EXPECT_FALSE(CFEqual(fromInt, fromDouble));

    // Type 0, a null value pointer, a null number and the unknown type 99 are all refused.
    EXPECT_EQ(CFNumberCreate(nullptr, 0, &i32), nullptr);
    EXPECT_EQ(CFNumberCreate(nullptr, kCFNumberSInt32Type, nullptr), nullptr);
    EXPECT_FALSE(CFNumberGetValue(nullptr, kCFNumberSInt32Type, &truncated));
    EXPECT_FALSE(CFNumberGetValue(fromInt, 99, &truncated));
}

TEST(CFBoolean, ConstantsAndNull)
{
    EXPECT_TRUE(CFBooleanGetValue(kCFBooleanTrue));
    EXPECT_FALSE(CFBooleanGetValue(kCFBooleanFalse));
    // A null boolean reads as false.
    EXPECT_FALSE(CFBooleanGetValue(nullptr));
    EXPECT_EQ(CFGetTypeID(kCFBooleanTrue), CFBooleanGetTypeID());
    EXPECT_FALSE(CFEqual(kCFBooleanTrue, kCFBooleanFalse));
}

TEST(CFData, CopiesBytesAndGrowsWithinItsCapacity)
{
    // The six bytes include the terminator, so the byte pointer can be read as a C string.
    UInt8 source[] = {'s', 't', 'a', 't', 'e', 0};
    CFDataRef data = CFDataCreate(nullptr, source, sizeof source);
    Owned owned(data);
    // This changes the source after creation; the check below still reads "state".
    source[0] = 'X'; // the data holds its own copy
    ASSERT_EQ(CFDataGetLength(data), 6);
    EXPECT_STREQ(reinterpret_cast<const char*>(CFDataGetBytePtr(data)), "state");
    UInt8 part[2] = {};
    // The range starts at index 1 and has length 2, so it copies bytes 1 and 2: 't' and 'a'.
    CFDataGetBytes(data, CFRangeMake(1, 2), part);
    EXPECT_EQ(part[0], 't');
    EXPECT_EQ(part[1], 'a');
    part[0] = 0;
    // Index 5 + length 2 = 7 passes the length of 6, so not even the byte at index 5 is written.
    CFDataGetBytes(data, CFRangeMake(5, 2), part); // beyond the end: nothing copied
    EXPECT_EQ(part[0], 0);
    // Data made by CFDataCreate gives no mutable pointer, even after the cast.
    EXPECT_EQ(CFDataGetMutableBytePtr(const_cast<CFMutableDataRef>(data)), nullptr);

    CFDataRef empty = CFDataCreate(nullptr, nullptr, 0);
    Owned ownedEmpty(empty);
    EXPECT_EQ(CFDataGetLength(empty), 0);
    // Empty data still gives a non-null pointer, so callers need not check for null before reading
    // zero bytes.
    EXPECT_NE(CFDataGetBytePtr(empty), nullptr);
    // A null pointer with a non-zero length, or a negative length, is refused.
    EXPECT_EQ(CFDataCreate(nullptr, nullptr, 4), nullptr);
    EXPECT_EQ(CFDataCreate(nullptr, source, -1), nullptr);

    // The capacity is fixed at 4 bytes.
    CFMutableDataRef growing = CFDataCreateMutable(nullptr, 4);
    Owned ownedGrowing(growing);
    // Copies 'X', 't', 'a', because source[0] was overwritten above.
    CFDataAppendBytes(growing, source, 3);
    // 3 + 3 = 6 would pass the capacity of 4, so the whole append is refused, not cut to fit, and
    // the length stays 3.
    CFDataAppendBytes(growing, source, 3); // would pass the capacity of 4
    EXPECT_EQ(CFDataGetLength(growing), 3);
    // Growing the length fills the new byte with zero.
    CFDataSetLength(growing, 4);
    EXPECT_EQ(CFDataGetBytePtr(growing)[3], 0);
    // Mutable data gives a writable pointer; the contents are now 's', 't', 'a', 0.
    CFDataGetMutableBytePtr(growing)[0] = 's';

    CFDataRef copy = CFDataCreateCopy(nullptr, growing);
    Owned ownedCopy(copy);
    EXPECT_TRUE(CFEqual(copy, growing));
    EXPECT_EQ(CFHash(copy), CFHash(growing));
    // The copy holds 4 bytes and data holds 6, so they are not equal.
    EXPECT_FALSE(CFEqual(copy, data));
}

TEST(CFURL, FileSystemPathsRoundTrip)
{
    struct Case
    {
        const char* path;
        bool isDirectory;
        // The POSIX path read back: repeated slashes are collapsed and a trailing slash is
        // dropped, except for the root.
        const char* expectedPath;
        // The URL text: a directory ends in a slash, and a space, a percent sign and each
        // non-ASCII byte are percent-encoded.
        const char* expectedText;
    };
    const Case cases[] = {
        {"/a/b/View.bundle", false, "/a/b/View.bundle", "file:///a/b/View.bundle"},
        {"/a//b/", true, "/a/b", "file:///a/b/"},
        {"/", true, "/", "file:///"},
        {"/with space/%", false, "/with space/%", "file:///with%20space/%25"},
        {"/Gr\xC3\xBC\xC3\x9F"
         "e",
         false,
         "/Gr\xC3\xBC\xC3\x9F"
         "e",
         "file:///Gr%C3%BC%C3%9Fe"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.path);
        CFStringRef path = MakeString(c.path);
        CFURLRef url = CFURLCreateWithFileSystemPath(nullptr, path, kCFURLPOSIXPathStyle, c.isDirectory);
        // The path string is released before any check, so everything below reads only from the
        // URL.
        CFRelease(path);
        Owned owned(url);
        ASSERT_NE(url, nullptr);
        EXPECT_EQ(CFURLHasDirectoryPath(url), c.isDirectory);
        // A Copy call returns a new reference, so it is released through Owned.
        CFStringRef back = CFURLCopyFileSystemPath(url, kCFURLPOSIXPathStyle);
        Owned ownedBack(back);
        EXPECT_STREQ(CFStringGetCStringPtr(back, kCFStringEncodingUTF8), c.expectedPath);
        // CFURLGetString's result is not released here; the URL keeps ownership of it.
        EXPECT_STREQ(CFStringGetCStringPtr(CFURLGetString(url), kCFStringEncodingUTF8), c.expectedText);

        UInt8 buffer[64];
        // Passing true resolves against the base, so the buffer gets an absolute path.
        EXPECT_TRUE(CFURLGetFileSystemRepresentation(url, true, buffer, sizeof buffer));
        EXPECT_STREQ(reinterpret_cast<const char*>(buffer), c.expectedPath);
        // A buffer of exactly strlen bytes leaves no room for the terminator, so the call fails;
        // for "/" that is a buffer of 1 byte where 2 are needed.
        EXPECT_FALSE(
            CFURLGetFileSystemRepresentation(url, true, buffer, static_cast<CFIndex>(std::strlen(c.expectedPath))));
    }
}

TEST(CFURL, RelativePathsReachabilityAndBadInput)
{
    char cwd[4096];
    // The relative case below is expected to resolve against this directory.
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    CFStringRef relative = MakeString("Resources");
    // A relative path is resolved against the current directory; the result is cwd + "/Resources",
    // with no trailing slash even though isDirectory is true.
    CFURLRef url = CFURLCreateWithFileSystemPath(nullptr, relative, kCFURLPOSIXPathStyle, true);
    Owned ownedUrl(url);
    // Larger than the 4096 bytes of cwd plus "/Resources" and the terminator.
    UInt8 buffer[4200];
    ASSERT_TRUE(CFURLGetFileSystemRepresentation(url, true, buffer, sizeof buffer));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(buffer)), std::string(cwd) + "/Resources");

    CFStringRef existing = MakeString(cwd);
    CFURLRef there = CFURLCreateWithFileSystemPath(nullptr, existing, kCFURLPOSIXPathStyle, true);
    Owned ownedThere(there);
    // The error is set to a non-null value that points at itself, so the check below shows that a
    // success writes null into it.
    CFErrorRef error = reinterpret_cast<CFErrorRef>(&error);
    EXPECT_TRUE(CFURLResourceIsReachable(there, &error));
    EXPECT_EQ(error, nullptr);
    CFStringRef missing = MakeString("/nonexistent-folder-for-the-url-test/View.bundle");
    // A URL is still made for a path that does not exist; only the reachability check fails.
    CFURLRef notThere = CFURLCreateWithFileSystemPath(nullptr, missing, kCFURLPOSIXPathStyle, false);
    Owned ownedNotThere(notThere);
    // A null error pointer is allowed.
    EXPECT_FALSE(CFURLResourceIsReachable(notThere, nullptr));
    EXPECT_FALSE(CFEqual(there, notThere));

    CFStringRef empty = MakeString("");
    // An empty path, path style 2, and a null path give no URL.
    EXPECT_EQ(CFURLCreateWithFileSystemPath(nullptr, empty, kCFURLPOSIXPathStyle, false), nullptr);
    EXPECT_EQ(CFURLCreateWithFileSystemPath(nullptr, existing, 2, false), nullptr); // a Windows-style path
    EXPECT_EQ(CFURLCreateWithFileSystemPath(nullptr, nullptr, kCFURLPOSIXPathStyle, false), nullptr);
    EXPECT_FALSE(CFURLResourceIsReachable(nullptr, nullptr));
    EXPECT_EQ(CFURLGetString(nullptr), nullptr);
    // These strings are released by hand because they were not given to Owned.
    CFRelease(relative);
    CFRelease(existing);
    CFRelease(missing);
    CFRelease(empty);
}
