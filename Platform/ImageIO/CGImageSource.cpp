/*
 * Implements image sources as CF extension objects whose only payload is the file path. Creation
 * checks only that the path is a regular file starting with the PNG signature. Each image request
 * decodes the file again through DecodePNG and builds the image from the decoded words.
 */
#include "Platform/ImageIO/CGImageSource.h"

#include "Platform/CoreFoundation/CFExtension.h"
#include "Platform/CoreFoundation/CFString.h"
#include "Platform/CoreGraphics/CGExtension.h"
#include "Platform/ImageIO/PNGDecoder.h"

#include <sys/stat.h>

#include <cstdlib>
#include <string>

using namespace ImageIOPrivate;

const CFStringRef kCGImageSourceShouldCache = CFStringMakeConstantString("kCGImageSourceShouldCache");
const CFStringRef kCGImageSourceShouldPreferRGB32 = CFStringMakeConstantString("kCGImageSourceShouldPreferRGB32");

namespace {

struct Source
{
    std::string path;
};

CFTypeID SourceType()
{
    // The type is registered once, on first use; its lambda deletes the Source payload.
    static const CFExtensionTypeInfo info = {
        "CGImageSource", [](void* payload) { delete static_cast<Source*>(payload); }, nullptr, nullptr};
    static const CFTypeID type = CFExtensionRegisterType(&info);
    return type;
}

const Source* SourceOf(CGImageSourceRef source)
{
    return static_cast<const Source*>(CFExtensionGetPayload(source, SourceType()));
}

bool IsRegularFile(const char* path)
{
    struct stat info;
    return ::stat(path, &info) == 0 && S_ISREG(info.st_mode);
}

} // namespace

extern "C" {

CFTypeID CGImageSourceGetTypeID(void)
{
    return SourceType();
}

CGImageSourceRef CGImageSourceCreateWithURL(CFURLRef url, CFDictionaryRef)
{
    char path[4096];
    // A path whose file-system form needs more than 4096 bytes is refused.
    if (!CFURLGetFileSystemRepresentation(url, true, reinterpret_cast<UInt8*>(path), sizeof path))
        return nullptr;
    if (!IsRegularFile(path) || !HasPNGSignature(path))
        return nullptr;
    auto* payload = new Source{path};
    CFTypeRef object = CFExtensionCreateObject(SourceType(), payload);
    // If the object could not be made, the payload was not taken over, so it is deleted here.
    if (!object)
        delete payload;
    return static_cast<CGImageSourceRef>(const_cast<void*>(object));
}

size_t CGImageSourceGetCount(CGImageSourceRef source)
{
    return SourceOf(source) ? 1 : 0;
}

CGImageRef CGImageSourceCreateImageAtIndex(CGImageSourceRef source, size_t index, CFDictionaryRef)
{
    const Source* s = SourceOf(source);
    DecodedPNG decoded;
    // Only index 0 exists. The file is read anew on each call, so a file that was changed or
    // deleted after creation gives a different image or null.
    if (!s || index != 0 || !DecodePNG(s->path.c_str(), decoded))
        return nullptr;
    CGImageRef image = CGImageCreateWithPremultipliedBGRA(decoded.pixels, decoded.width, decoded.height,
                                                          4 * decoded.width, decoded.bitsPerPixel);
    std::free(decoded.pixels);
    return image;
}

} // extern "C"
