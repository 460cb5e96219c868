#include "Tavro/Serialization/CXmlDataObject.h"

#include <tinyxml.h>

#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

namespace Tavro::Serialization {

namespace {

// Every file this system writes is UTF-8; text that is not (a legacy 8-bit encoding, UTF-16)
// would reach the user interface as broken strings, so such input is refused as a whole.
class CUtf8Check
{
public:
    bool Step(unsigned char c)
    {
        if (m_pending == 0) {
            if (c < 0x80)
                return true;
            m_low = 0x80;
            m_high = 0xBF;
            if (c >= 0xC2 && c <= 0xDF) {
                m_pending = 1;
            } else if (c >= 0xE0 && c <= 0xEF) {
                m_pending = 2;
                if (c == 0xE0)
                    m_low = 0xA0; // no overlong forms
                else if (c == 0xED)
                    m_high = 0x9F; // no surrogates
            } else if (c >= 0xF0 && c <= 0xF4) {
                m_pending = 3;
                if (c == 0xF0)
                    m_low = 0x90;
                else if (c == 0xF4)
                    m_high = 0x8F; // nothing above U+10FFFF
            } else {
                return false;
            }
            return true;
        }
        if (c < m_low || c > m_high)
            return false;
        m_low = 0x80;
        m_high = 0xBF;
        --m_pending;
        return true;
    }

    bool IsComplete() const { return m_pending == 0; }

private:
    int m_pending = 0;
    unsigned char m_low = 0x80;
    unsigned char m_high = 0xBF;
};

// Checks the bytes before the XML library sees them: they must be UTF-8, and elements must
// not nest deeper than kMaxDepth. The nesting is counted as the XML library builds it. It follows
// the library's reading of markup: comments end at "-->", character data at "]]>", other
// "<!" and "<?" constructs and end tags at the first ">", start tags at the first ">" outside
// a quoted attribute value. It errs towards counting too deep, never too shallow: each "<"
// that could open an element counts until its end tag or its "/>" is seen.
class CInputScanner
{
public:
    // Feeds the next bytes; false as soon as the nesting exceeds the limit or the bytes are
    // not UTF-8.
    bool Feed(const char* bytes, size_t length)
    {
        for (size_t i = 0; i < length; ++i) {
            if (!m_utf8.Step(static_cast<unsigned char>(bytes[i])) || !Step(bytes[i]))
                return false;
        }
        return true;
    }

    // After the last bytes: false when they end inside a UTF-8 sequence.
    bool Finish() const { return m_utf8.IsComplete(); }

private:
    enum EState
    {
        Text,
        Open,         // just after "<"
        Bang,         // after "<!"
        BangDash,     // after "<!-"
        Comment,      // inside "<!-- ... -->"
        CData,        // inside "<![CDATA[ ... ]]>"
        SkipToClose,  // "</...", "<?...", "<!..." up to the first ">"
        StartTag,     // "<name ..." outside quotes
        Quoted,       // inside a quoted attribute value
    };

    bool Step(char c)
    {
        switch (m_state) {
        case Text:
            if (c == '<')
                m_state = Open;
            break;
        case Open:
            if (c == '/') {
                if (m_depth > 0)
                    --m_depth;
                m_state = SkipToClose;
            } else if (c == '?') {
                m_state = SkipToClose;
            } else if (c == '!') {
                m_state = Bang;
                m_matched = 0;
            } else {
                if (++m_depth > CXmlDataObject::kMaxDepth)
                    return false;
                m_previous = c;
                m_state = c == '>' ? Text : StartTag;
            }
            break;
        case Bang:
            // "<!--" opens a comment, "<![CDATA[" character data, anything else runs to ">".
            if (c == '-' && m_matched == 0) {
                m_state = BangDash;
            } else if (c == "[CDATA["[m_matched]) {
                if (++m_matched == 7) {
                    m_state = CData;
                    m_matched = 0;
                }
            } else {
                m_state = c == '>' ? Text : SkipToClose;
            }
            break;
        case BangDash:
            if (c == '-') {
                m_state = Comment;
                m_matched = 0;
            } else {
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
            if (c == '"' || c == '\'') {
                m_quote = c;
                m_state = Quoted;
            } else if (c == '>') {
                if (m_previous == '/' && m_depth > 0)
                    --m_depth;
                m_state = Text;
            }
            m_previous = c;
            break;
        case Quoted:
            if (c == m_quote) {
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

    CUtf8Check m_utf8;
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

// Reads the whole file through the scanner, then rewinds it for the XML library.
bool ScanFile(FILE* file)
{
    CInputScanner scanner;
    std::vector<char> chunk(64 * 1024);
    for (;;) {
        const size_t n = std::fread(chunk.data(), 1, chunk.size(), file);
        if (n == 0)
            break;
        if (!scanner.Feed(chunk.data(), n))
            return false;
    }
    if (std::ferror(file) || !scanner.Finish())
        return false;
    std::rewind(file);
    return true;
}

} // namespace

CXmlDataObject::CXmlDataObject(const char* rootName, int mode)
    : CXmlDocHolder()
    , CXmlBaseDataObject(nullptr, mode)
{
    TiXmlDocument& document = GetDocument();
    document.LinkEndChild(new TiXmlDeclaration("1.0", "utf-8", ""));
    if (rootName != nullptr) {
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
    // The XML library sizes its buffer from the file's length, which a directory or a device
    // does not have.
    bool ok = IsRegularFile(file) && ScanFile(file) && document.LoadFile(file);
    std::fclose(file);
    if (!ok) {
        document.Clear();
        return false;
    }
    return AdoptLoadedRoot();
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
    CInputScanner scanner;
    if (!scanner.Feed(text, size) || !scanner.Finish())
        return false;

    // The XML library's stream reader aborts the process on some malformed texts (a failed
    // assertion inside it) and never returns from others, so the text goes to the same parser
    // the file load uses, which reports every such text as an error. It needs the text
    // NUL-terminated, hence the copy.
    const std::string copy(text, size);
    document.Parse(copy.c_str(), nullptr, TIXML_DEFAULT_ENCODING);
    // A parse error (a truncated or malformed text) leaves the part read so far in the
    // document: that part must not pass for the whole.
    if (document.Error()) {
        document.Clear();
        return false;
    }
    return AdoptLoadedRoot();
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
