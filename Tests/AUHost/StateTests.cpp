// state save / state load and --state: the class-info state travels through a file into
// a new instance; the file format reads back what it writes.
#include "HostTestSupport.h"

#include "Tools/AUHost/CCFObject.h"
#include "Tools/AUHost/CStateFile.h"

#include "Platform/CoreFoundation/CFArray.h"
#include "Platform/CoreFoundation/CFData.h"
#include "Platform/CoreFoundation/CFDictionary.h"
#include "Platform/CoreFoundation/CFNumber.h"
#include "Platform/CoreFoundation/CFPropertyList.h"
#include "Platform/CoreFoundation/CFString.h"

#include <cstring>

namespace AUHostTests {
namespace {

using AUHost::CCFObject;
using AUHost::CStateFile;
using StateTest = HostTest;

// The state file written here is read back three ways: by state load, by a plain process run, and
// by a process run whose later --param must override it.
TEST_F(StateTest, SavedStateRestoresIntoANewInstance)
{
    // The state is taken after the Half preset and Invert=1 are applied, so both must show up when
    // it is loaded again.
    const SRunResult save =
        RunHost({"state", "save", gain, Path("state.txt"), "--preset", "Half", "--param", "Invert=1"});
    ASSERT_EQ(0, save.exitCode) << save.err;
    EXPECT_EQ("Saved the state of GainEffect to " + Path("state.txt") + "\n", save.out);
    const std::string text = ReadText("state.txt");
    // find returning 0 means the file starts with the version header followed by the root dict
    // line, not just that the header appears somewhere.
    EXPECT_EQ(0u, text.find("auhost-state 1\ndict\n"));
    EXPECT_NE(std::string::npos, text.find("  \"name\" string \"Half\"\n"));

    const SRunResult load = RunHost({"state", "load", gain, Path("state.txt")});
    ASSERT_EQ(0, load.exitCode) << load.err;
    // The loaded instance reports the preset name stored in the state itself, which shows the name
    // travelled through the file.
    EXPECT_NE(std::string::npos, load.out.find("Present preset: \"Half\" (the name in the state)\n"));
    EXPECT_NE(std::string::npos, load.out.find("  0 \"Gain\" = 0.5\n  1 \"Invert\" = 1\n"));

    // The same state drives a render; later settings override it.
    const SAudio input = MakeInput(1, 400);
    const std::string in = WriteInput("in.wav", input);
    // Both renders use the same saved state; the second adds Gain=2 after --state, which must win
    // over the saved gain.
    ASSERT_EQ(0, RunHost({"process", gain, "-i", in, "-o", Path("a.wav"), "--state", Path("state.txt")}).exitCode);
    ASSERT_EQ(
        0, RunHost({"process", gain, "-i", in, "-o", Path("b.wav"), "--state", Path("state.txt"), "--param", "Gain=2"})
               .exitCode);
    SAudio a, b;
    ASSERT_TRUE(ReadAudio(Path("a.wav"), a));
    ASSERT_TRUE(ReadAudio(Path("b.wav"), b));
    for (int i = 0; i < input.Frames(); ++i)
    {
        // Saved gain 0.5 with Invert=1 gives -0.5 times the input; with Gain=2 layered on top, the
        // result is -2 times the input with Invert still taken from the state.
        ASSERT_EQ(-0.5f * input.channels[0][i], a.channels[0][i]);
        ASSERT_EQ(-2.0f * input.channels[0][i], b.channels[0][i]);
    }
}

TEST_F(StateTest, AStateIsBoundToTheComponentDescription)
{
    // Saving and loading with the same --description must succeed, because the description is
    // stored in the state and checked on load.
    ASSERT_EQ(0, RunHost({"state", "save", gain, Path("state.txt"), "--description", "aufx:Gn01:Test"}).exitCode);
    EXPECT_EQ(0, RunHost({"state", "load", gain, Path("state.txt"), "--description", "aufx:Gn01:Test"}).exitCode);
    // Without --description the effect uses its own description, aumf:Gain:Tavr, which differs
    // from the saved one, so the load fails with exit code 1.
    const SRunResult other = RunHost({"state", "load", gain, Path("state.txt")});
    EXPECT_EQ(1, other.exitCode);
    EXPECT_NE(std::string::npos,
              other.err.find("this state belongs to the component aufx:Gn01:Test, not to GainEffect (aumf:Gain:Tavr)"))
        << other.err;
}

// A property list with every kind of value the format holds.
CCFObject MakeRichState()
{
    // Each kind the text format writes appears here: a 32-bit and a 64-bit integer, a finite and
    // an infinite real, data with and without bytes, a string that needs escapes, an array, a
    // nested dict and an empty string.
    CFMutableDictionaryRef root =
        CFDictionaryCreateMutable(nullptr, 0, &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks);
    CCFObject owner(root);
    const SInt32 small = -7;
    // 1 << 40 lies outside 32 bits, so this value checks that 64-bit integers are written without
    // truncation.
    const SInt64 large = 1LL << 40;
    const double real = 0.1;
    const double infinite = -HUGE_VAL;
    const UInt8 bytes[] = {0x00, 0xFF, 0x10, 0x00};
    CCFObject smallNumber(CFNumberCreate(nullptr, kCFNumberSInt32Type, &small));
    CCFObject largeNumber(CFNumberCreate(nullptr, kCFNumberSInt64Type, &large));
    CCFObject realNumber(CFNumberCreate(nullptr, kCFNumberFloat64Type, &real));
    CCFObject infiniteNumber(CFNumberCreate(nullptr, kCFNumberFloat64Type, &infinite));
    CCFObject data(CFDataCreate(nullptr, bytes, sizeof bytes));
    CCFObject emptyData(CFDataCreate(nullptr, nullptr, 0));
    CCFObject text(CFStringCreateWithCString(nullptr, "tab\there \"quoted\" back\\slash\nline \xC3\xA9\x01",
                                             kCFStringEncodingUTF8));
    CFMutableArrayRef array = CFArrayCreateMutable(nullptr, 0, &kCFTypeArrayCallBacks);
    CCFObject arrayOwner(array);
    CFArrayAppendValue(array, realNumber.Get());
    CFArrayAppendValue(array, kCFBooleanTrue);
    CFArrayAppendValue(array, kCFBooleanFalse);
    CFMutableDictionaryRef inner =
        CFDictionaryCreateMutable(nullptr, 0, &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks);
    CCFObject innerOwner(inner);
    // The array keeps a reference to the same mutable dict rather than a snapshot, so the value
    // set on the next line is visible inside the array.
    CFArrayAppendValue(array, inner);
    CFDictionarySetValue(inner, CFSTR("empty data"), emptyData.Get());
    CFDictionarySetValue(root, CFSTR("small"), smallNumber.Get());
    CFDictionarySetValue(root, CFSTR("large"), largeNumber.Get());
    CFDictionarySetValue(root, CFSTR("infinite"), infiniteNumber.Get());
    CFDictionarySetValue(root, CFSTR("data"), data.Get());
    // A key with quotes in it checks that keys are escaped the same way as string values.
    CFDictionarySetValue(root, CFSTR("text \"key\""), text.Get());
    CFDictionarySetValue(root, CFSTR("list"), array);
    CFDictionarySetValue(root, CFSTR("empty"), CFSTR(""));
    return owner;
}

TEST_F(StateTest, AupresetFilesRoundTripExactlyAndTheirEditsTakeEffect)
{
    // A value with every bit of its float in use.
    const std::vector<std::string> settings = {"--param", "Gain=0.123456791", "--param", "Invert=1"};
    std::vector<std::string> save = {"state", "save", gain, Path("gain.aupreset")};
    save.insert(save.end(), settings.begin(), settings.end());
    ASSERT_EQ(0, RunHost(save).exitCode);
    const std::string xml = ReadText("gain.aupreset");
    EXPECT_EQ(0u, xml.find("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE plist")) << xml;
    EXPECT_NE(std::string::npos, xml.find("<key>subtype</key>")) << xml;

    // The preset file renders with the very values the settings give.
    std::vector<std::string> direct = {"process", gain, "-o", Path("a.wav"), "--rate", "8000"};
    direct.insert(direct.end(), settings.begin(), settings.end());
    const SRunResult expected = RunHost(direct);
    const SRunResult restored =
        RunHost({"process", gain, "-o", Path("b.wav"), "--rate", "8000", "--state", Path("gain.aupreset")});
    ASSERT_EQ(0, restored.exitCode) << restored.err;
    const auto settingsLine = [](const std::string& out) { return out.substr(out.find("Settings: ")); };
    EXPECT_EQ(settingsLine(expected.out), settingsLine(restored.out));
    SAudio a;
    SAudio b;
    ASSERT_TRUE(ReadAudio(Path("a.wav"), a));
    ASSERT_TRUE(ReadAudio(Path("b.wav"), b));
    EXPECT_EQ(a.channels, b.channels);

    // An edit of the XML takes effect.
    std::string edited = xml;
    const std::string name = "<key>name</key>\n\t<string>Untitled</string>";
    ASSERT_NE(std::string::npos, edited.find(name)) << xml;
    edited.replace(edited.find(name), name.size(), "<key>name</key>\n\t<string>Edited</string>");
    WriteText("edited.aupreset", edited);
    const SRunResult load = RunHost({"state", "load", gain, Path("edited.aupreset")});
    ASSERT_EQ(0, load.exitCode) << load.err;
    EXPECT_NE(std::string::npos, load.out.find("Present preset: \"Edited\" (the name in the state)\n")) << load.out;
    EXPECT_NE(std::string::npos, load.out.find("  0 \"Gain\" = 0.123456791\n  1 \"Invert\" = 1\n")) << load.out;

    // state save replaces a preset file without --force.
    EXPECT_EQ(0, RunHost({"state", "save", gain, Path("edited.aupreset")}).exitCode);
}

TEST(StateFileTest, EveryValueKindReadsBackEqual)
{
    const CCFObject state = MakeRichState();
    std::string text;
    std::string error;
    ASSERT_TRUE(CStateFile::ToText(state.Get(), text, error)) << error;
    // Members are written in sorted key order, not insertion order. The real 0.1 is written with
    // 17 significant digits so it reads back as the same double. Empty data is written as the bare
    // word data, and every byte is written as two lowercase hex digits.
    EXPECT_EQ("auhost-state 1\n"
              "dict\n"
              "  \"data\" data 00ff1000\n"
              "  \"empty\" string \"\"\n"
              "  \"infinite\" real -inf\n"
              "  \"large\" integer 1099511627776\n"
              "  \"list\" array\n"
              "    real 0.10000000000000001\n"
              "    boolean true\n"
              "    boolean false\n"
              "    dict\n"
              "      \"empty data\" data\n"
              "    end\n"
              "  end\n"
              "  \"small\" integer -7\n"
              "  \"text \\\"key\\\"\" string \"tab\\there \\\"quoted\\\" back\\\\slash\\nline \xC3\xA9\\x01\"\n"
              "end\n",
              text);
    CFPropertyListRef read = nullptr;
    ASSERT_TRUE(CStateFile::FromText(text, read, error)) << error;
    CCFObject readOwner(read);
    // CFEqual compares the whole tree, so every nested value and kind must survive the trip
    // through text.
    EXPECT_TRUE(CFEqual(state.Get(), read));
    // Comments, blank lines, indentation and CR LF line ends are accepted.
    std::string loose = "# saved by hand\r\n\r\nauhost-state 1\r\n";
    // Everything after the original header line is kept, and a comment, a blank line and a CR LF
    // header are put in front of it.
    loose += text.substr(text.find('\n') + 1);
    CFPropertyListRef reread = nullptr;
    ASSERT_TRUE(CStateFile::FromText(loose, reread, error)) << error;
    CCFObject rereadOwner(reread);
    EXPECT_TRUE(CFEqual(state.Get(), reread));
}

TEST(StateFileTest, PropertyListsReadBackEqualInBothFormats)
{
    const CCFObject state = MakeRichState();
    // The same tree must round-trip through both XML and binary property lists, and the reader
    // must report which of the two formats it found.
    for (CFPropertyListFormat format : {kCFPropertyListXMLFormat_v1_0, kCFPropertyListBinaryFormat_v1_0})
    {
        SCOPED_TRACE(format);
        CCFObject bytes(CFPropertyListCreateData(nullptr, state.Get(), format, 0, nullptr));
        ASSERT_TRUE(bytes);
        CFPropertyListFormat read = 0;
        CCFObject copy(
            CFPropertyListCreateWithData(nullptr, bytes.As<CFDataRef>(), kCFPropertyListImmutable, &read, nullptr));
        ASSERT_TRUE(copy);
        EXPECT_EQ(format, read);
        EXPECT_TRUE(CFEqual(state.Get(), copy.Get()));
    }
    // Bytes that are no property list, and a format this stand-in does not write.
    for (const char* bytes : {"", "not a list", "<?xml version=\"1.0\"?><plist><dict><key>a</key>", "bplist00"})
    {
        // Each input is empty, not a property list, XML cut off inside a dict, or only a binary
        // header; reading any of them must produce no object.
        CCFObject data(
            CFDataCreate(nullptr, reinterpret_cast<const UInt8*>(bytes), static_cast<CFIndex>(std::strlen(bytes))));
        EXPECT_FALSE(CCFObject(CFPropertyListCreateWithData(nullptr, data.As<CFDataRef>(), 0, nullptr, nullptr)))
            << bytes;
    }
    // Writing the OpenStep format is expected to fail and return no data.
    EXPECT_FALSE(CCFObject(CFPropertyListCreateData(nullptr, state.Get(), kCFPropertyListOpenStepFormat, 0, nullptr)));
}

TEST(StateFileTest, MalformedTextIsRefusedWithItsLine)
{
    struct Case
    {
        const char* text;
        const char* message;
    };
    // Messages are matched as substrings, so cases that include "line N:" also check that the
    // error names the line where the fault was found.
    const Case cases[] = {
        {"", "the file is empty"},
        {"# only a comment\n", "the file is empty"},
        {"auhost-state 2\ndict\nend\n", "line 1: unsupported state file version 2"},
        {"plist 1\n", "line 1: not a state file"},
        {"auhost-state 1\n", "the file holds no value"},
        {"auhost-state 1\ndict\n  \"a\" integer 1\n", "line 3: a dict lacks its \"end\""},
        {"auhost-state 1\narray\n  integer 1\n", "an array lacks its \"end\""},
        {"auhost-state 1\ndict\n  a integer 1\nend\n", "line 3: a dict member must start with its quoted key"},
        {"auhost-state 1\ndict\n  \"a\" integer 1\n  \"a\" integer 2\nend\n", "line 4: the key \"a\" appears twice"},
        {"auhost-state 1\ninteger 12x\n", "line 2: bad integer 12x"},
        {"auhost-state 1\ninteger 99999999999999999999\n", "bad integer"},
        {"auhost-state 1\nreal 1.5.2\n", "bad real 1.5.2"},
        {"auhost-state 1\nboolean yes\n", "a boolean is true or false"},
        {"auhost-state 1\ndata abc\n", "two hexadecimal digits a byte"},
        {"auhost-state 1\ndata zz\n", "not a hexadecimal digit"},
        {"auhost-state 1\nstring plain\n", "a string must be quoted"},
        {"auhost-state 1\nstring \"open\n", "line 2: unterminated text"},
        {"auhost-state 1\nstring \"bad \\q escape\"\n", "unknown escape \\q"},
        {"auhost-state 1\nstring \"\\xC3\"\n", "text that is not valid UTF-8"},
        {"auhost-state 1\nstring \"a\"b\n", "text after a closing quote"},
        {"auhost-state 1\nset\n", "unknown value kind \"set\""},
        {"auhost-state 1\nstring \"a\" \"b\"\n", "\"string\" takes exactly one operand"},
        {"auhost-state 1\ndict extra\nend\n", "unexpected text after \"dict\""},
        {"auhost-state 1\ninteger 1\ninteger 2\n", "line 3: unexpected text after the value"},
    };
    for (const Case& c : cases)
    {
        CFPropertyListRef state = nullptr;
        std::string error;
        EXPECT_FALSE(CStateFile::FromText(c.text, state, error)) << c.text;
        // A failed read must leave the output pointer null, so the caller never receives a partial
        // tree.
        EXPECT_EQ(nullptr, state);
        EXPECT_NE(std::string::npos, error.find(c.message)) << c.text << " -> " << error;
    }
}

TEST(StateFileTest, NestingDeeperThanTheLimitIsRefused)
{
    // Both sides of the limit are tried: exactly kMaxDepth nested arrays must load, and one more
    // must be refused.
    for (int depth : {CStateFile::kMaxDepth, CStateFile::kMaxDepth + 1})
    {
        std::string text = "auhost-state 1\n";
        for (int i = 0; i < depth; ++i)
            text += "array\n";
        for (int i = 0; i < depth; ++i)
            text += "end\n";
        CFPropertyListRef state = nullptr;
        std::string error;
        const bool read = CStateFile::FromText(text, state, error);
        CCFObject owner(state);
        EXPECT_EQ(depth <= CStateFile::kMaxDepth, read) << depth;
        if (!read)
        {
            EXPECT_NE(std::string::npos, error.find("nested too deeply")) << error;
            continue;
        }
        // What is read can be written again (indented two blanks a level).
        std::string written;
        EXPECT_TRUE(CStateFile::ToText(state, written, error)) << error;
        // A level-k line is indented 2k blanks, and each level has one array line and one end
        // line. For depth 3 the extra blanks are 2*(0+2+4) = 12, which equals 2*3*2.
        EXPECT_EQ(text.size() + 2 * static_cast<size_t>(depth) * static_cast<size_t>(depth - 1), written.size());
    }
}

TEST(StateFileTest, DictionaryKeysMustBeStrings)
{
    const SInt32 number = 1;
    // The same number serves as both key and value; only the key matters, since the text format
    // quotes every dict key as a string.
    CCFObject key(CFNumberCreate(nullptr, kCFNumberSInt32Type, &number));
    const void* keys[] = {key.Get()};
    const void* items[] = {key.Get()};
    CCFObject dictionary(
        CFDictionaryCreate(nullptr, keys, items, 1, &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks));
    std::string text;
    std::string error;
    // Writing must fail instead of converting the number key to text, and the error must say why.
    EXPECT_FALSE(CStateFile::ToText(dictionary.Get(), text, error));
    EXPECT_NE(std::string::npos, error.find("key that is not a string")) << error;
}

} // namespace
} // namespace AUHostTests
