#include "Tavro/Serialization/CXmlDataObject.h"

#include "Platform/CoreFoundation/UTFCodec.h"

#include <tinyxml.h>

#include <sys/stat.h>

#include <atomic>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

namespace Tavro::Serialization {

namespace {

// Whether bytes are well-formed UTF-8 (no overlong forms, no surrogates, nothing above
// U+10FFFF, no sequence cut at the end), all of them: a NUL does not end the check.
bool IsUtf8(const std::string& bytes)
{
    return Platform::CoreFoundation::UTFCodec::IsValidUTF8(reinterpret_cast<const unsigned char*>(bytes.data()),
                                                           bytes.size());
}

// Checks that elements do not nest deeper than kMaxDepth before the XML library sees the
// bytes. The nesting is counted as the XML library builds it. It follows the library's
// reading of markup: comments end at "-->", character data at "]]>", other "<!" and "<?"
// constructs and end tags at the first ">", start tags at the first ">" outside a quoted
// attribute value. It errs towards counting too deep, never too shallow: each "<" that could
// open an element counts until its end tag or its "/>" is seen. Markup is ASCII in every
// encoding the loader accepts, so the bytes are scanned as they are.
class CDepthScanner
{
public:
    // False as soon as the nesting exceeds the limit.
    bool Feed(const char* bytes, size_t length)
    {
        for (size_t i = 0; i < length; ++i)
        {
            if (!Step(bytes[i]))
                return false;
        }
        return true;
    }

private:
    enum EState
    {
        Text,
        Open,        // just after "<"
        Bang,        // after "<!"
        BangDash,    // after "<!-"
        Comment,     // inside "<!-- ... -->"
        CData,       // inside "<![CDATA[ ... ]]>"
        SkipToClose, // "</...", "<?...", "<!..." up to the first ">"
        StartTag,    // "<name ..." outside quotes
        Quoted,      // inside a quoted attribute value
    };

    bool Step(char c)
    {
        switch (m_state)
        {
        case Text:
            if (c == '<')
                m_state = Open;
            break;
        case Open:
            if (c == '/')
            {
                if (m_depth > 0)
                    --m_depth;
                m_state = SkipToClose;
            }
            else if (c == '?')
            {
                m_state = SkipToClose;
            }
            else if (c == '!')
            {
                m_state = Bang;
                m_matched = 0;
            }
            else
            {
                if (++m_depth > CXmlDataObject::kMaxDepth)
                    return false;
                m_previous = c;
                m_state = c == '>' ? Text : StartTag;
            }
            break;
        case Bang:
            // "<!--" opens a comment, "<![CDATA[" character data, anything else runs to ">".
            if (c == '-' && m_matched == 0)
            {
                m_state = BangDash;
            }
            else if (c == "[CDATA["[m_matched])
            {
                if (++m_matched == 7)
                {
                    m_state = CData;
                    m_matched = 0;
                }
            }
            else
            {
                m_state = c == '>' ? Text : SkipToClose;
            }
            break;
        case BangDash:
            if (c == '-')
            {
                m_state = Comment;
                m_matched = 0;
            }
            else
            {
                m_state = c == '>' ? Text : SkipToClose;
            }
            break;
        case Comment:
            m_matched = Track(c, "-->", m_matched);
            if (m_matched == 3)
                m_state = Text;
            break;
        case CData:
            m_matched = Track(c, "]]>", m_matched);
            if (m_matched == 3)
                m_state = Text;
            break;
        case SkipToClose:
            if (c == '>')
                m_state = Text;
            break;
        case StartTag:
            if (c == '"' || c == '\'')
            {
                m_quote = c;
                m_state = Quoted;
            }
            else if (c == '>')
            {
                if (m_previous == '/' && m_depth > 0)
                    --m_depth;
                m_state = Text;
            }
            m_previous = c;
            break;
        case Quoted:
            if (c == m_quote)
            {
                m_state = StartTag;
                m_previous = c;
            }
            break;
        }
        return true;
    }

    // Progress through a closing sequence such as "-->", allowing "--->" and "]]]>".
    static int Track(char c, const char* sequence, int matched)
    {
        if (c == sequence[matched])
            return matched + 1;
        if (matched > 0 && c == sequence[0] && c == sequence[1])
            return matched == 1 ? 2 : matched;
        return c == sequence[0] ? 1 : 0;
    }

    EState m_state = Text;
    int m_depth = 0;
    int m_matched = 0;
    char m_quote = 0;
    char m_previous = 0;
};

bool IsRegularFile(FILE* file)
{
    struct stat info;
    return fstat(fileno(file), &info) == 0 && S_ISREG(info.st_mode);
}

bool ReadWholeFile(FILE* file, std::string& bytes)
{
    std::vector<char> chunk(64 * 1024);
    for (;;)
    {
        const size_t n = std::fread(chunk.data(), 1, chunk.size(), file);
        if (n == 0)
            break;
        bytes.append(chunk.data(), n);
    }
    return !std::ferror(file);
}

// As the XML library's file load does before it parses: line ends become "\n".
std::string NormalizeLineEnds(const std::string& bytes)
{
    std::string text;
    text.reserve(bytes.size());
    for (size_t i = 0; i < bytes.size(); ++i)
    {
        if (bytes[i] != '\r')
        {
            text += bytes[i];
            continue;
        }
        text += '\n';
        if (i + 1 < bytes.size() && bytes[i + 1] == '\n')
            ++i;
    }
    return text;
}

bool NameEquals(const char* name, const char* expected)
{
    for (; *name != '\0' && *expected != '\0'; ++name, ++expected)
    {
        if (std::tolower(static_cast<unsigned char>(*name)) != std::tolower(static_cast<unsigned char>(*expected)))
            return false;
    }
    return *name == *expected;
}

// How the XML library read the text, and what the loader does with it.
enum class ETextEncoding
{
    Utf8,       // UTF-8 declared, or a byte order mark: the bytes must be UTF-8
    Undeclared, // no declaration: UTF-8 as XML has it, but the library read character
                // references byte by byte, so the text is read again as UTF-8
    Latin1,     // ISO-8859-1: every byte is one character, converted to UTF-8
    Other,      // any other declared encoding (US-ASCII, a code page): its text cannot be
                // turned into UTF-8 here, so only bytes below 0x80, which read the same in
                // all of them, are accepted, and read again as UTF-8 for the character
                // references
};

// The XML library reads a text as UTF-8 when it starts with a byte order mark or when its
// declaration names no encoding or UTF-8; any other declared encoding it reads byte by byte.
ETextEncoding DetectedEncoding(const TiXmlDocument& document, const std::string& text)
{
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0)
        return ETextEncoding::Utf8;
    for (const TiXmlNode* node = document.FirstChild(); node != nullptr; node = node->NextSibling())
    {
        const TiXmlDeclaration* declaration = node->ToDeclaration();
        if (declaration == nullptr)
            continue;
        const char* name = declaration->Encoding();
        if (name == nullptr || name[0] == '\0' || NameEquals(name, "UTF-8") || NameEquals(name, "UTF8"))
            return ETextEncoding::Utf8;
        for (const char* latin1 : {"ISO-8859-1", "ISO8859-1", "ISO_8859-1", "Latin1", "Latin-1", "L1"})
        {
            if (NameEquals(name, latin1))
                return ETextEncoding::Latin1;
        }
        return ETextEncoding::Other;
    }
    return ETextEncoding::Undeclared;
}

std::string Latin1ToUtf8(const std::string& bytes)
{
    std::string text;
    text.reserve(bytes.size() * 2);
    for (const char c : bytes)
        Platform::CoreFoundation::UTFCodec::AppendUTF8(static_cast<unsigned char>(c), text);
    return text;
}

bool IsAscii(const std::string& bytes)
{
    for (const char c : bytes)
    {
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    }
    return true;
}

// The declaration of a document whose text was converted to UTF-8 says so, so that saving
// the document again writes what it declares.
void DeclareUtf8(TiXmlDocument& document)
{
    for (TiXmlNode* node = document.FirstChild(); node != nullptr; node = node->NextSibling())
    {
        if (TiXmlDeclaration* declaration = node->ToDeclaration())
        {
            const TiXmlDeclaration utf8(declaration->Version(), "utf-8", declaration->Standalone());
            document.ReplaceChild(declaration, utf8);
            return;
        }
    }
}

// The longest sequence a UTF-8 lead byte announces. The XML library, reading UTF-8, steps
// over a whole character at once, by the length its lead byte announces, without looking at
// the bytes it steps over.
constexpr size_t kLongestUtf8Sequence = 4;

std::atomic<CXmlDataObject::TTextPlacement> g_textPlacement{nullptr};

// Every text reaches the XML library through here. The text has already been checked, but
// the buffer it is parsed from still carries, behind the NUL that ends it, zero bytes enough
// that even a lead byte announcing the longest sequence, cut at the very end, lands on a zero
// and ends the reading there.
void ParseText(TiXmlDocument& document, const std::string& text, TiXmlEncoding encoding)
{
    std::string buffer = text;
    buffer.append(kLongestUtf8Sequence, '\0');
    const char* bytes = buffer.c_str();
    if (const CXmlDataObject::TTextPlacement place = g_textPlacement.load())
        bytes = place(buffer.c_str(), buffer.size() + 1);
    document.Parse(bytes, nullptr, encoding);
}

} // namespace

void CXmlDataObject::SetTextPlacementForTesting(TTextPlacement placement)
{
    g_textPlacement.store(placement);
}

CXmlDataObject::CXmlDataObject(const char* rootName, int mode) : CXmlDocHolder(), CXmlBaseDataObject(nullptr, mode)
{
    TiXmlDocument& document = GetDocument();
    document.LinkEndChild(new TiXmlDeclaration("1.0", "utf-8", ""));
    if (rootName != nullptr)
    {
        TiXmlElement* root = new TiXmlElement(rootName);
        document.LinkEndChild(root);
        SetCurrentElement(root);
    }
}

CXmlDataObject::~CXmlDataObject() = default;

bool CXmlDataObject::AdoptLoadedRoot()
{
    SetCurrentElement(GetDocument().FirstChildElement());
    return GetCurrentElement() != nullptr;
}

bool CXmlDataObject::LoadFile(const char* path)
{
    TiXmlDocument& document = GetDocument();
    document.Clear();
    document.ClearError();
    SetCurrentElement(nullptr);
    if (path == nullptr)
        return false;

    FILE* file = std::fopen(path, "rb");
    if (file == nullptr)
        return false;
    // A directory or a device has no contents to read as a document.
    std::string bytes;
    const bool read = IsRegularFile(file) && ReadWholeFile(file, bytes);
    std::fclose(file);
    return read && LoadText(NormalizeLineEnds(bytes));
}

bool CXmlDataObject::LoadFromMemory(const char* text, int length)
{
    TiXmlDocument& document = GetDocument();
    document.Clear();
    document.ClearError();
    SetCurrentElement(nullptr);
    if (text == nullptr || length < 0)
        return false;

    // The text ends at its first NUL: the one SaveToMemory appends may be counted in length.
    size_t size = length == 0 ? std::strlen(text) : static_cast<size_t>(length);
    if (const void* nul = std::memchr(text, '\0', size))
        size = static_cast<size_t>(static_cast<const char*>(nul) - text);
    return LoadText(std::string(text, size));
}

bool CXmlDataObject::LoadText(const std::string& text)
{
    TiXmlDocument& document = GetDocument();
    CDepthScanner scanner;
    if (!scanner.Feed(text.data(), text.size()))
        return false;

    // The XML library's stream reader aborts the process on some malformed texts (a failed
    // assertion inside it) and never returns from others, so the text goes to its string
    // parser, which reports every such text as an error.
    //
    // The library decides the encoding: UTF-8 after a byte order mark or a declaration that
    // names UTF-8 or no encoding, byte by byte otherwise. Reading UTF-8 it steps over each
    // character by the length its lead byte announces, so a text it reads as UTF-8 must be
    // checked to be UTF-8 before it gets there. The encoding is first learnt from a reading
    // that takes every byte for one character (the library's own reading up to its
    // declaration, and all through when it names another encoding); the text is then
    // checked, and only a sound text is read as UTF-8.
    //
    // The strings handed to the rest of the system are UTF-8: a text whose bytes contradict
    // its declared encoding is refused as a whole, and Latin-1 text is read again converted.
    const bool byteOrderMark = text.compare(0, 3, "\xEF\xBB\xBF") == 0;
    bool ok = true;
    ETextEncoding encoding = ETextEncoding::Utf8;
    if (!byteOrderMark)
    {
        ParseText(document, text, TIXML_ENCODING_LEGACY);
        encoding = DetectedEncoding(document, text);
        // Up to its declaration the library reads byte by byte, and all through when that
        // names no UTF-8: for those texts this reading is the library's own.
        ok = encoding == ETextEncoding::Utf8 || !document.Error();
    }
    if (ok)
    {
        switch (encoding)
        {
        case ETextEncoding::Utf8:
            ok = IsUtf8(text) && Reparse(text, TIXML_DEFAULT_ENCODING);
            break;
        case ETextEncoding::Undeclared:
            ok = IsUtf8(text) && Reparse(text, TIXML_ENCODING_UTF8);
            break;
        case ETextEncoding::Latin1:
            ok = Reparse(Latin1ToUtf8(text), TIXML_ENCODING_UTF8);
            if (ok)
                DeclareUtf8(document);
            break;
        case ETextEncoding::Other:
            ok = IsAscii(text) && Reparse(text, TIXML_ENCODING_UTF8);
            if (ok)
                DeclareUtf8(document);
            break;
        }
    }
    // A parse error (a truncated or malformed text) leaves the part read so far in the
    // document: that part must not pass for the whole.
    if (!ok)
    {
        document.Clear();
        return false;
    }
    return AdoptLoadedRoot();
}

bool CXmlDataObject::Reparse(const std::string& checkedText, int encoding)
{
    TiXmlDocument& document = GetDocument();
    document.Clear();
    document.ClearError();
    ParseText(document, checkedText, static_cast<TiXmlEncoding>(encoding));
    return !document.Error();
}

bool CXmlDataObject::SaveFile(const char* path) const
{
    if (path == nullptr)
        return false;
    return GetDocument().SaveFile(path);
}

bool CXmlDataObject::SaveToMemory(char*& out) const
{
    std::ostringstream stream;
    stream << GetDocument();
    if (stream.fail())
        return false;
    const std::string text = stream.str();
    char* copy = new char[text.size() + 1];
    std::memcpy(copy, text.data(), text.size());
    copy[text.size()] = '\0';
    out = copy;
    return true;
}

} // namespace Tavro::Serialization
