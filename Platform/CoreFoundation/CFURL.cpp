/*
 * Builds file URLs from POSIX paths as URLObject, which keeps a normalised absolute path, a
 * directory flag and a ready-made CF string of the percent-escaped URL text. Both creation entry
 * points reduce their input to a UTF-8 path with no zero bytes and pass it to Create. Create
 * normalises the path with NormalisePath and escapes it with MakeURLText. The URL owns its text
 * string and releases it when destroyed, while CFURLGetString hands that string out without a
 * retain. Equality compares the path and the directory flag; the hash uses the path alone.
 */
#include "Platform/CoreFoundation/CFURL.h"

#include "Platform/CoreFoundation/CFRuntime.h"
#include "Platform/CoreFoundation/CFString.h"
#include "Platform/CoreFoundation/UTFCodec.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <new>
#include <string>

namespace UTFCodec = Platform::CoreFoundation::UTFCodec;

namespace {

// Absolute, without repeated slashes, without a trailing slash except for the root.
std::string NormalisePath(const std::string& path)
{
    std::string absolute;
    // A relative path gets the working directory and a slash in front. If getcwd fails, only the
    // slash is added, so "a" becomes "/a".
    if (path.empty() || path[0] != '/')
    {
        char buffer[4096];
        if (getcwd(buffer, sizeof buffer))
            absolute = buffer;
        absolute += '/';
    }
    absolute += path;
    std::string result;
    result.reserve(absolute.size());
    // A slash is kept only when the previous kept character is not one. With a working directory
    // of /home/u, "a//b/" becomes "/home/u/a/b". Dot segments are left as they are.
    for (char c : absolute)
    {
        if (c == '/' && !result.empty() && result.back() == '/')
            continue;
        result.push_back(c);
    }
    // The root "/" keeps its only slash.
    if (result.size() > 1 && result.back() == '/')
        result.pop_back();
    return result;
}

bool KeepsUnescaped(unsigned char c)
{
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
        return true;
    // Zero is excluded because strchr would otherwise match the string's own terminator.
    return c != 0 && std::strchr("-._~/!$&'()*+,;=:@", c) != nullptr;
}

// Every byte outside the kept set becomes % and two uppercase hex digits: a space becomes %20, and
// é (C3 A9) becomes %C3%A9.
std::string MakeURLText(const std::string& path, bool isDirectory)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string text = "file://";
    for (unsigned char c : path)
    {
        if (KeepsUnescaped(c))
        {
            text.push_back(static_cast<char>(c));
        }
        else
        {
            text.push_back('%');
            text.push_back(kHex[c >> 4]);
            text.push_back(kHex[c & 15]);
        }
    }
    // The root path already ends with a slash, so it gets no second one.
    if (isDirectory && path != "/")
        text.push_back('/');
    return text;
}

class URLObject final : public CFRuntime::Object
{
public:
    static constexpr CFTypeID kTypeID = CFRuntime::kURLTypeID;

    URLObject(std::string path, bool isDirectory, CFStringRef text)
        : Object(kTypeID, false),
          m_path(std::move(path)),
          m_isDirectory(isDirectory),
          m_text(text)
    {
    }
    // The URL holds the only reference it took to its text.
    ~URLObject() override { CFRelease(m_text); }

    bool Equals(const Object& other) const override
    {
        const URLObject& o = static_cast<const URLObject&>(other);
        // The hash uses the path alone, which stays consistent because equal URLs always have
        // equal paths.
        return m_path == o.m_path && m_isDirectory == o.m_isDirectory;
    }
    CFHashCode Hash() const override { return CFRuntime::HashBytes(m_path.data(), m_path.size()); }

    const std::string& Path() const { return m_path; }
    bool IsDirectory() const { return m_isDirectory; }
    CFStringRef Text() const { return m_text; }

private:
    const std::string m_path;
    const bool m_isDirectory;
    const CFStringRef m_text;
};

CFURLRef Create(const std::string& validPath, bool isDirectory)
{
    // An empty path gives null rather than the working directory.
    if (validPath.empty())
        return nullptr;
    std::string path = NormalisePath(validPath);
    // After escaping, the text is pure ASCII, so it satisfies CreateStringFromValidUTF8's
    // precondition.
    CFStringRef text = CFRuntime::CreateStringFromValidUTF8(MakeURLText(path, isDirectory));
    if (!text)
        return nullptr;
    URLObject* object = new (std::nothrow) URLObject(std::move(path), isDirectory, text);
    // The text is released when the URL cannot be allocated, and Ref then turns the null object
    // into a null URL.
    if (!object)
        CFRelease(text);
    return CFRuntime::Ref<CFURLRef>(object);
}

} // namespace

using CFRuntime::As;

extern "C" {

CFTypeID CFURLGetTypeID(void)
{
    return URLObject::kTypeID;
}

CFURLRef CFURLCreateWithFileSystemPath(CFAllocatorRef, CFStringRef filePath, CFURLPathStyle pathStyle,
                                       Boolean isDirectory)
{
    const std::string* text = CFRuntime::GetStringText(filePath);
    // A path with a zero byte is refused because the path is later used as a C string, as in the
    // stat call.
    if (!text || pathStyle != kCFURLPOSIXPathStyle || text->find('\0') != std::string::npos)
        return nullptr;
    return Create(*text, isDirectory != 0);
}

CFURLRef CFURLCreateFromFileSystemRepresentation(CFAllocatorRef, const UInt8* buffer, CFIndex bufLen,
                                                 Boolean isDirectory)
{
    if (!buffer || bufLen <= 0)
        return nullptr;
    const size_t length = static_cast<size_t>(bufLen);
    // Any zero byte is refused, including a terminator counted in bufLen.
    if (std::memchr(buffer, 0, length) || !UTFCodec::IsValidUTF8(buffer, length))
        return nullptr;
    return Create(std::string(reinterpret_cast<const char*>(buffer), length), isDirectory != 0);
}

CFStringRef CFURLCopyFileSystemPath(CFURLRef anURL, CFURLPathStyle pathStyle)
{
    const URLObject* object = As<URLObject>(anURL);
    if (!object || pathStyle != kCFURLPOSIXPathStyle)
        return nullptr;
    // A new string that the caller must release.
    return CFRuntime::CreateStringFromValidUTF8(object->Path());
}

Boolean CFURLGetFileSystemRepresentation(CFURLRef url, Boolean, UInt8* buffer, CFIndex maxBufLen)
{
    const URLObject* object = As<URLObject>(url);
    if (!object || !buffer || maxBufLen <= 0)
        return false;
    const std::string& path = object->Path();
    // The terminator needs room too. The resolveAgainstBase flag is not used.
    if (path.size() + 1 > static_cast<size_t>(maxBufLen))
        return false;
    std::memcpy(buffer, path.c_str(), path.size() + 1);
    return true;
}

CFStringRef CFURLGetString(CFURLRef anURL)
{
    const URLObject* object = As<URLObject>(anURL);
    // No retain: the string is valid only as long as the URL lives.
    return object ? object->Text() : nullptr;
}

Boolean CFURLHasDirectoryPath(CFURLRef anURL)
{
    const URLObject* object = As<URLObject>(anURL);
    return object && object->IsDirectory();
}

Boolean CFURLResourceIsReachable(CFURLRef resourceURL, CFErrorRef* error)
{
    if (error)
        *error = nullptr;
    const URLObject* object = As<URLObject>(resourceURL);
    struct stat info;
    // False as well for a null or non-URL reference; a stat failure of any kind counts as
    // unreachable.
    return object && ::stat(object->Path().c_str(), &info) == 0;
}

} // extern "C"
