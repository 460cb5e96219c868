/*
 * Converts a plugin state property list to and from a line-based "auhost-state" text, and saves
 * and loads it. ToText writes a header line and then walks the value recursively: each line holds
 * a kind word and its operand, while dict and array open a block of indented lines closed by
 * "end", with dict keys sorted so that equal states give equal text. FromText splits the text into
 * lines, tokenizes each one (quoted tokens with escapes, skipping blank lines and '#' comment
 * lines) and rebuilds mutable Core Foundation containers recursively, bounded by
 * CStateFile::kMaxDepth. Save writes .aupreset paths as XML property lists and every other path as
 * text, through a CReplacementFile. Load reads at most kMaxFileBytes and parses text when the
 * header starts the file; otherwise it expects a property list holding a dictionary.
 */
#include "Tools/AUHost/CStateFile.h"

#include "Tools/AUHost/CCFObject.h"
#include "Tools/AUHost/CReplacementFile.h"

#include "Platform/CoreFoundation/CFArray.h"
#include "Platform/CoreFoundation/CFData.h"
#include "Platform/CoreFoundation/CFDictionary.h"
#include "Platform/CoreFoundation/CFNumber.h"
#include "Platform/CoreFoundation/CFPropertyList.h"
#include "Platform/CoreFoundation/CFString.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>
#include <sstream>
#include <utility>
#include <vector>

namespace AUHost {

namespace {

// The first token of the text form; Load and IsStateFile look for it only at offset 0.
const char kHeader[] = "auhost-state";

// The start of a property list: binary, or XML with a plist element.
bool LooksLikePropertyList(const std::string& text)
{
    // Three tests: "bplist" at the start, an XML declaration anywhere together with a plist
    // element, or a plist element at the start; IsStateFile applies them only to the first 512
    // bytes.
    return text.rfind("bplist", 0) == 0 ||
           (text.find("<?xml") != std::string::npos && text.find("<plist") != std::string::npos) ||
           text.rfind("<plist", 0) == 0;
}
// Written right after the header; Parse accepts only its decimal text as the second token.
const int kVersion = 1;

// ---- Writing

bool StringText(CFStringRef string, std::string& text)
{
    // CFStringGetCStringPtr may return null when no direct UTF-8 pointer is available; the copy
    // below then uses the maximum UTF-8 size plus one byte for the terminator.
    if (const char* direct = CFStringGetCStringPtr(string, kCFStringEncodingUTF8))
    {
        text = direct;
        return true;
    }
    const CFIndex size = CFStringGetMaximumSizeForEncoding(CFStringGetLength(string), kCFStringEncodingUTF8) + 1;
    // CFStringGetMaximumSizeForEncoding returns kCFNotFound (-1) on overflow, and the added byte
    // turns that into 0.
    if (size <= 0)
        return false;
    std::vector<char> buffer(static_cast<size_t>(size));
    if (!CFStringGetCString(string, buffer.data(), size, kCFStringEncodingUTF8))
        return false;
    text = buffer.data();
    return true;
}

// Quotes text so that Split can reverse it: a tab becomes \t, byte 0x01 becomes \x01, and bytes
// from 0x80 upward pass through raw, which keeps UTF-8 intact.
void AppendQuoted(const std::string& text, std::string& out)
{
    out += '"';
    for (unsigned char c : text)
    {
        switch (c)
        {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (c < 0x20 || c == 0x7F)
            {
                char escaped[8];
                // Two lowercase hex digits are written, and Split accepts either case.
                std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
                out += escaped;
            }
            else
            {
                out += static_cast<char>(c);
            }
            break;
        }
    }
    out += '"';
}

bool AppendValue(CFTypeRef value, int depth, std::string& out, std::string& error);

void AppendIndent(int depth, std::string& out)
{
    // Two spaces per level; the indentation is only for readers, since Split skips leading
    // whitespace.
    out.append(static_cast<size_t>(depth) * 2, ' ');
}

// Produces, for example, the line "dict", then the member lines '  "gain" real 0.5' and '  "name"
// string "x"', then "end". Keys are sorted by their UTF-8 bytes, so the output does not depend on
// the dictionary's internal order.
bool AppendDictionary(CFDictionaryRef dictionary, int depth, std::string& out, std::string& error)
{
    const CFIndex count = CFDictionaryGetCount(dictionary);
    std::vector<const void*> keys(static_cast<size_t>(count));
    std::vector<const void*> values(static_cast<size_t>(count));
    // An empty dictionary skips the call, since the data() of an empty vector may be null.
    if (count > 0)
        CFDictionaryGetKeysAndValues(dictionary, keys.data(), values.data());
    std::vector<std::pair<std::string, CFTypeRef>> members;
    members.reserve(keys.size());
    for (size_t i = 0; i < keys.size(); ++i)
    {
        std::string key;
        if (!keys[i] || CFGetTypeID(keys[i]) != CFStringGetTypeID() ||
            !StringText(static_cast<CFStringRef>(keys[i]), key))
        {
            error = "the state holds a dictionary key that is not a string";
            return false;
        }
        members.emplace_back(std::move(key), values[i]);
    }
    std::sort(members.begin(), members.end(),
              [](const std::pair<std::string, CFTypeRef>& a, const std::pair<std::string, CFTypeRef>& b) {
                  return a.first < b.first;
              });
    out += "dict\n";
    for (const auto& member : members)
    {
        AppendIndent(depth + 1, out);
        AppendQuoted(member.first, out);
        out += ' ';
        // The value continues on the key's line, and AppendValue ends it with the newline; a
        // nested dict therefore puts "dict" after the key and its own "end" one level in.
        if (!AppendValue(member.second, depth + 1, out, error))
            return false;
    }
    AppendIndent(depth, out);
    out += "end\n";
    return true;
}

// Each item is written on its own line, indented one level deeper than the "array" line, followed
// by "end" at the array's own level.
bool AppendArray(CFArrayRef array, int depth, std::string& out, std::string& error)
{
    out += "array\n";
    const CFIndex count = CFArrayGetCount(array);
    for (CFIndex i = 0; i < count; ++i)
    {
        AppendIndent(depth + 1, out);
        if (!AppendValue(CFArrayGetValueAtIndex(array, i), depth + 1, out, error))
            return false;
    }
    AppendIndent(depth, out);
    out += "end\n";
    return true;
}

bool AppendValue(CFTypeRef value, int depth, std::string& out, std::string& error)
{
    // The top value has depth 0 and each container adds one for its members, so this check bounds
    // the nesting before any further recursion.
    if (depth >= CStateFile::kMaxDepth)
    {
        error = "the state is nested too deeply";
        return false;
    }
    // A null value gets type 0, which matches no case below and ends in the "not a property-list
    // type" error.
    const CFTypeID type = value ? CFGetTypeID(value) : 0;
    if (type == CFDictionaryGetTypeID())
        return AppendDictionary(static_cast<CFDictionaryRef>(value), depth, out, error);
    if (type == CFArrayGetTypeID())
        return AppendArray(static_cast<CFArrayRef>(value), depth, out, error);
    if (type == CFStringGetTypeID())
    {
        std::string text;
        if (!StringText(static_cast<CFStringRef>(value), text))
        {
            error = "the state holds a string that cannot be written as UTF-8";
            return false;
        }
        out += "string ";
        AppendQuoted(text, out);
        out += '\n';
        return true;
    }
    if (type == CFBooleanGetTypeID())
    {
        out += CFBooleanGetValue(static_cast<CFBooleanRef>(value)) ? "boolean true\n" : "boolean false\n";
        return true;
    }
    if (type == CFNumberGetTypeID())
    {
        CFNumberRef number = static_cast<CFNumberRef>(value);
        char text[64];
        // %.17g gives enough digits for strtod to read the same double back; nan, inf and -inf are
        // spelled out, and strtod also accepts those forms.
        if (CFNumberIsFloatType(number))
        {
            double real = 0.0;
            CFNumberGetValue(number, kCFNumberFloat64Type, &real);
            if (std::isnan(real))
                std::snprintf(text, sizeof text, "real nan\n");
            else if (std::isinf(real))
                std::snprintf(text, sizeof text, "real %s\n", real < 0 ? "-inf" : "inf");
            else
                std::snprintf(text, sizeof text, "real %.17g\n", real);
        }
        else
        {
            SInt64 integer = 0;
            // Every non-float number is written as 64-bit, while the parser makes a 32-bit number
            // whenever the value fits, so a 64-bit 5 reads back as a 32-bit 5.
            CFNumberGetValue(number, kCFNumberSInt64Type, &integer);
            std::snprintf(text, sizeof text, "integer %lld\n", static_cast<long long>(integer));
        }
        out += text;
        return true;
    }
    if (type == CFDataGetTypeID())
    {
        CFDataRef data = static_cast<CFDataRef>(value);
        const UInt8* bytes = CFDataGetBytePtr(data);
        const CFIndex length = CFDataGetLength(data);
        static const char kDigits[] = "0123456789abcdef";
        // Bytes {0x0A, 0xFF} become "data 0aff"; empty data becomes "data" alone, which ParseValue
        // reads back as empty data.
        out += length > 0 ? "data " : "data";
        out.reserve(out.size() + static_cast<size_t>(length) * 2 + 1);
        for (CFIndex i = 0; i < length; ++i)
        {
            out += kDigits[bytes[i] >> 4];
            out += kDigits[bytes[i] & 0x0F];
        }
        out += '\n';
        return true;
    }
    error = "the state holds a value that is not a property-list type";
    return false;
}

// ---- Reading

struct Token
{
    // Marks text that came from quotes, so the quoted key or string "end" is never taken for the
    // keyword end.
    bool quoted = false;
    std::string text;
};

// Accepts either case and returns -1 for anything else, which every caller checks.
int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

class Parser
{
public:
    // Splits the text on '\n' and strips a trailing '\r', so files with CRLF line endings parse
    // too; m_lines keeps blank and comment lines, so line numbers in errors match the file.
    explicit Parser(const std::string& text)
    {
        std::string line;
        std::istringstream stream(text);
        while (std::getline(stream, line))
        {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            m_lines.push_back(line);
        }
    }

    bool Parse(CFPropertyListRef& state, std::string& error)
    {
        // The header must be exactly two unquoted tokens, "auhost-state" and the version, followed
        // by one value and then nothing but blank or comment lines.
        std::vector<Token> tokens;
        if (!NextLine(tokens, error))
            return error.empty() ? Fail("the file is empty", error) : false;
        if (tokens.size() != 2 || tokens[0].quoted || tokens[0].text != kHeader || tokens[1].quoted)
            return Fail("not a state file (the first line must be \"auhost-state 1\")", error);
        if (tokens[1].text != std::to_string(kVersion))
            return Fail("unsupported state file version " + tokens[1].text, error);
        if (!NextLine(tokens, error))
            return error.empty() ? Fail("the file holds no value", error) : false;
        CCFObject value;
        if (!ParseValue(tokens, 0, 0, value, error))
            return false;
        // Any further line with tokens fails; a split error on that line is caught by the check
        // below.
        if (NextLine(tokens, error))
            return Fail("unexpected text after the value", error);
        if (!error.empty())
            return false;
        // Ownership passes to the caller, who must release the state.
        state = value.Release();
        return true;
    }

private:
    bool Fail(const std::string& message, std::string& error) const
    {
        // m_current is the 1-based number of the last line read, so an error before any line has
        // been read gets no prefix.
        error = m_current > 0 ? "line " + std::to_string(m_current) + ": " + message : message;
        return false;
    }

    // The tokens of the next line with any; false at the end (error stays empty) or for a
    // line that cannot be split (error set).
    bool NextLine(std::vector<Token>& tokens, std::string& error)
    {
        while (m_next < m_lines.size())
        {
            const std::string& line = m_lines[m_next++];
            // Set before blank and comment lines are skipped, so an error at the end of the input
            // names the last line of the file, even when that line is blank.
            m_current = static_cast<int>(m_next);
            size_t start = line.find_first_not_of(" \t");
            // A line is a comment only when '#' is its first non-blank character; a '#' anywhere
            // else belongs to a token.
            if (start == std::string::npos || line[start] == '#')
                continue;
            if (!Split(line, tokens, error))
                return false;
            return true;
        }
        return false;
    }

    // An unquoted token runs to the next space or tab; a quoted one must close and be followed by
    // whitespace or the end of the line, so '"a b" x' gives two tokens while '"a"b' fails.
    bool Split(const std::string& line, std::vector<Token>& tokens, std::string& error)
    {
        tokens.clear();
        size_t i = 0;
        while (i < line.size())
        {
            if (line[i] == ' ' || line[i] == '\t')
            {
                ++i;
                continue;
            }
            Token token;
            if (line[i] != '"')
            {
                while (i < line.size() && line[i] != ' ' && line[i] != '\t')
                    token.text += line[i++];
                tokens.push_back(token);
                continue;
            }
            token.quoted = true;
            ++i;
            bool closed = false;
            while (i < line.size())
            {
                const char c = line[i++];
                if (c == '"')
                {
                    closed = true;
                    break;
                }
                if (c != '\\')
                {
                    token.text += c;
                    continue;
                }
                // A backslash at the end of the line leaves closed false, which reports
                // "unterminated text".
                if (i >= line.size())
                    break;
                const char e = line[i++];
                switch (e)
                {
                case '"':
                case '\\':
                    token.text += e;
                    break;
                case 'n':
                    token.text += '\n';
                    break;
                case 'r':
                    token.text += '\r';
                    break;
                case 't':
                    token.text += '\t';
                    break;
                case 'x': {
                    const int high = i < line.size() ? HexDigit(line[i]) : -1;
                    const int low = i + 1 < line.size() ? HexDigit(line[i + 1]) : -1;
                    if (high < 0 || low < 0)
                        return Fail("bad \\x escape", error);
                    // "\x41" adds 'A'; any byte can be produced this way, and MakeString later
                    // checks that the whole text is valid UTF-8.
                    token.text += static_cast<char>(high * 16 + low);
                    i += 2;
                    break;
                }
                default:
                    return Fail(std::string("unknown escape \\") + e, error);
                }
            }
            if (!closed)
                return Fail("unterminated text", error);
            if (i < line.size() && line[i] != ' ' && line[i] != '\t')
                return Fail("text after a closing quote", error);
            tokens.push_back(token);
        }
        return true;
    }

    bool MakeString(const std::string& text, CCFObject& value, std::string& error)
    {
        // CFStringCreateWithBytes returns null for bytes that are not valid UTF-8, so a string
        // holding "\xff" fails here.
        value.Reset(CFStringCreateWithBytes(nullptr, reinterpret_cast<const UInt8*>(text.data()),
                                            static_cast<CFIndex>(text.size()), kCFStringEncodingUTF8, false));
        if (!value)
            return Fail("text that is not valid UTF-8", error);
        return true;
    }

    // The value that starts at tokens[first]; a dict or array reads the lines up to its "end".
    bool ParseValue(const std::vector<Token>& tokens, size_t first, int depth, CCFObject& value, std::string& error)
    {
        // tokens[first] names the kind and the tokens after it are its operands: dict and array
        // take none and read the lines that follow, "data" takes zero or one operand, and every
        // other kind takes exactly one.
        if (first >= tokens.size() || tokens[first].quoted)
            return Fail("expected a value kind (string, integer, real, boolean, data, dict or array)", error);
        const std::string kind = tokens[first].text;
        const size_t operands = tokens.size() - first - 1;
        if (kind == "dict" || kind == "array")
        {
            if (operands != 0)
                return Fail("unexpected text after \"" + kind + "\"", error);
            // Only containers are checked; the container created here parses its members one level
            // deeper.
            if (depth >= CStateFile::kMaxDepth)
                return Fail("the value is nested too deeply", error);
            return kind == "dict" ? ParseDictionary(depth + 1, value, error) : ParseArray(depth + 1, value, error);
        }
        if (kind != "string" && kind != "integer" && kind != "real" && kind != "boolean" && kind != "data")
            return Fail("unknown value kind \"" + kind + "\"", error);
        if (kind == "data" && operands == 0)
            return ParseData(std::string(), value, error);
        if (operands != 1)
            return Fail("\"" + kind + "\" takes exactly one operand", error);
        const Token& operand = tokens[first + 1];
        if (kind == "string")
        {
            if (!operand.quoted)
                return Fail("a string must be quoted", error);
            return MakeString(operand.text, value, error);
        }
        if (operand.quoted)
            return Fail("the operand of \"" + kind + "\" must not be quoted", error);
        const char* text = operand.text.c_str();
        if (kind == "integer")
        {
            char* end = nullptr;
            errno = 0;
            const long long integer = std::strtoll(text, &end, 10);
            // end must reach the terminator, so "12x" fails; ERANGE catches values beyond the long
            // long range.
            if (operand.text.empty() || *end != '\0' || errno == ERANGE)
                return Fail("bad integer " + operand.text, error);
            // Values that fit in 32 bits become SInt32; "9999999999" becomes SInt64.
            if (integer >= std::numeric_limits<SInt32>::min() && integer <= std::numeric_limits<SInt32>::max())
            {
                const SInt32 small = static_cast<SInt32>(integer);
                value.Reset(CFNumberCreate(nullptr, kCFNumberSInt32Type, &small));
            }
            else
            {
                const SInt64 large = integer;
                value.Reset(CFNumberCreate(nullptr, kCFNumberSInt64Type, &large));
            }
            return static_cast<bool>(value) || Fail("out of memory", error);
        }
        if (kind == "real")
        {
            char* end = nullptr;
            const double real = std::strtod(text, &end);
            if (operand.text.empty() || *end != '\0')
                return Fail("bad real " + operand.text, error);
            value.Reset(CFNumberCreate(nullptr, kCFNumberFloat64Type, &real));
            return static_cast<bool>(value) || Fail("out of memory", error);
        }
        if (kind == "boolean")
        {
            if (operand.text != "true" && operand.text != "false")
                return Fail("a boolean is true or false", error);
            value.Reset(CFRetain(operand.text == "true" ? kCFBooleanTrue : kCFBooleanFalse));
            return true;
        }
        return ParseData(operand.text, value, error);
    }

    // "0aff" becomes the bytes {0x0A, 0xFF}; an odd count of digits or any non-hex character
    // fails.
    bool ParseData(const std::string& hex, CCFObject& value, std::string& error)
    {
        if (hex.size() % 2 != 0)
            return Fail("data needs two hexadecimal digits a byte", error);
        std::vector<UInt8> bytes(hex.size() / 2);
        for (size_t i = 0; i < bytes.size(); ++i)
        {
            const int high = HexDigit(hex[2 * i]);
            const int low = HexDigit(hex[2 * i + 1]);
            if (high < 0 || low < 0)
                return Fail("data holds a character that is not a hexadecimal digit", error);
            bytes[i] = static_cast<UInt8>(high * 16 + low);
        }
        value.Reset(CFDataCreate(nullptr, bytes.data(), static_cast<CFIndex>(bytes.size())));
        return static_cast<bool>(value) || Fail("out of memory", error);
    }

    bool IsEnd(const std::vector<Token>& tokens) const
    {
        // Only a line holding just the unquoted word end closes a block.
        return tokens.size() == 1 && !tokens[0].quoted && tokens[0].text == "end";
    }

    bool ParseDictionary(int depth, CCFObject& value, std::string& error)
    {
        // Reads member lines until "end"; each line is a quoted key followed by the value's
        // tokens, and a nested container value reads further lines before the next member.
        CCFObject dictionary(
            CFDictionaryCreateMutable(nullptr, 0, &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks));
        if (!dictionary)
            return Fail("out of memory", error);
        // The dictionary was created mutable, so casting away the immutable view obtained from As
        // is sound for the writes below.
        CFMutableDictionaryRef members = const_cast<CFMutableDictionaryRef>(dictionary.As<CFDictionaryRef>());
        std::vector<Token> tokens;
        for (;;)
        {
            if (!NextLine(tokens, error))
                return error.empty() ? Fail("a dict lacks its \"end\"", error) : false;
            if (IsEnd(tokens))
                break;
            // tokens is never empty here, because NextLine skips lines holding only whitespace.
            if (!tokens[0].quoted)
                return Fail("a dict member must start with its quoted key", error);
            CCFObject key;
            if (!MakeString(tokens[0].text, key, error))
                return false;
            // A repeated key fails instead of overwriting the first value.
            if (CFDictionaryContainsKey(members, key.Get()))
                return Fail("the key \"" + tokens[0].text + "\" appears twice", error);
            CCFObject member;
            if (!ParseValue(tokens, 1, depth, member, error))
                return false;
            CFDictionarySetValue(members, key.Get(), member.Get());
        }
        // value is replaced only after "end" is found, so on any failure the caller's value stays
        // unchanged.
        value = std::move(dictionary);
        return true;
    }

    bool ParseArray(int depth, CCFObject& value, std::string& error)
    {
        // Each line up to "end" holds one item, parsed from its first token.
        CCFObject array(CFArrayCreateMutable(nullptr, 0, &kCFTypeArrayCallBacks));
        if (!array)
            return Fail("out of memory", error);
        CFMutableArrayRef items = const_cast<CFMutableArrayRef>(array.As<CFArrayRef>());
        std::vector<Token> tokens;
        for (;;)
        {
            if (!NextLine(tokens, error))
                return error.empty() ? Fail("an array lacks its \"end\"", error) : false;
            if (IsEnd(tokens))
                break;
            CCFObject item;
            if (!ParseValue(tokens, 0, depth, item, error))
                return false;
            CFArrayAppendValue(items, item.Get());
        }
        value = std::move(array);
        return true;
    }

    std::vector<std::string> m_lines;
    size_t m_next = 0;
    int m_current = 0;
};

} // namespace

bool CStateFile::ToText(CFPropertyListRef state, std::string& text, std::string& error)
{
    // The output always starts with "auhost-state 1" on its own line, and text is assigned only on
    // success.
    std::string out = std::string(kHeader) + " " + std::to_string(kVersion) + "\n";
    if (!AppendValue(state, 0, out, error))
        return false;
    text = std::move(out);
    return true;
}

bool CStateFile::FromText(const std::string& text, CFPropertyListRef& state, std::string& error)
{
    // The error must start empty, because Parse tells the end of the input apart from a failed
    // line by whether error is still empty.
    error.clear();
    Parser parser(text);
    return parser.Parse(state, error);
}

bool CStateFile::Save(CFPropertyListRef state, const std::string& path, std::string& error)
{
    std::string text;
    // .aupreset paths get an XML property list, and every other path gets the text form.
    if (IsPresetPath(path))
    {
        // CFPropertyListCreateData returns null for a state that is not a valid property list.
        CCFObject bytes(CFPropertyListCreateData(nullptr, state, kCFPropertyListXMLFormat_v1_0, 0, nullptr));
        if (!bytes)
        {
            error = "cannot write " + path + ": the state is no property list";
            return false;
        }
        const CFDataRef data = bytes.As<CFDataRef>();
        text.assign(reinterpret_cast<const char*>(CFDataGetBytePtr(data)), static_cast<size_t>(CFDataGetLength(data)));
    }
    else if (!ToText(state, text, error))
        return false;
    CReplacementFile file;
    // Each step runs only if the one before it succeeded, so the target is replaced only after the
    // whole text has been written.
    return file.Create(path, error) && file.Write(text, error) && file.Commit(error);
}

bool CStateFile::IsStateFile(const std::string& path)
{
    // A missing or empty file yields no bytes, and then neither test matches.
    std::ifstream file(path, std::ios::binary);
    std::string start(512, '\0');
    file.read(&start[0], static_cast<std::streamsize>(start.size()));
    start.resize(static_cast<size_t>(file.gcount()));
    return start.rfind(kHeader, 0) == 0 || LooksLikePropertyList(start);
}

bool CStateFile::Load(const std::string& path, CFPropertyListRef& state, std::string& error)
{
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
    {
        error = "cannot read " + path + ": " + std::strerror(errno);
        return false;
    }
    std::string text;
    char buffer[65536];
    size_t count = 0;
    // Reads in 64 KiB chunks and stops as soon as the text grows beyond kMaxFileBytes.
    while ((count = std::fread(buffer, 1, sizeof buffer, file)) > 0)
    {
        text.append(buffer, count);
        if (static_cast<long>(text.size()) > kMaxFileBytes)
        {
            std::fclose(file);
            error = "cannot read " + path + ": the file is larger than " + std::to_string(kMaxFileBytes) + " bytes";
            return false;
        }
    }
    // fread returns 0 both at the end of the file and on an error; ferror tells the two apart.
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed)
    {
        error = "cannot read " + path;
        return false;
    }
    // Only a file that begins with the header is parsed as text, and its parse error gets the path
    // as a prefix.
    if (text.rfind(kHeader, 0) == 0)
    {
        if (!FromText(text, state, error))
        {
            error = path + ": " + error;
            return false;
        }
        return true;
    }
    // Otherwise a property list, as .aupreset files hold it.
    CCFObject bytes(
        CFDataCreate(nullptr, reinterpret_cast<const UInt8*>(text.data()), static_cast<CFIndex>(text.size())));
    // Core Foundation detects the binary or XML form itself; the caller owns the state that is
    // returned.
    state = CFPropertyListCreateWithData(nullptr, bytes.As<CFDataRef>(), kCFPropertyListImmutable, nullptr, nullptr);
    // Presets hold a dictionary, so any other top-level type is released and rejected.
    if (state && CFGetTypeID(state) != CFDictionaryGetTypeID())
    {
        CFRelease(state);
        state = nullptr;
        error = path + ": the property list holds no dictionary, so it is no preset";
        return false;
    }
    if (!state)
    {
        // The message depends on whether the bytes at least look like a property list.
        error = path + (LooksLikePropertyList(text)
                            ? ": the property list is damaged and cannot be read"
                            : ": not a state file (neither an .aupreset property list nor auhost-state text)");
        return false;
    }
    return true;
}

bool CStateFile::IsPresetPath(const std::string& path)
{
    const std::string suffix = ".aupreset";
    // The suffix match is case-sensitive, so ".AUPRESET" is saved as text.
    return path.size() >= suffix.size() && path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0;
}

} // namespace AUHost
