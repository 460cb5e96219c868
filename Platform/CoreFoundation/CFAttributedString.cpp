/*
 * Implements attributed strings as an immutable object that owns one copied string and one copied
 * dictionary applying to every character. Create checks the argument types, makes both copies and
 * hands their references to the object, which releases them when it is destroyed; the getters lend
 * these owned objects without retaining them.
 */
#include "Platform/CoreFoundation/CFAttributedString.h"

#include "Platform/CoreFoundation/CFRuntime.h"

#include <new>

namespace {

class AttributedStringObject final : public CFRuntime::Object
{
public:
    static constexpr CFTypeID kTypeID = CFRuntime::kAttributedStringTypeID;

    // Takes over one reference each to text and attributes; the destructor releases both.
    AttributedStringObject(CFStringRef text, CFDictionaryRef attributes)
        : Object(kTypeID, false),
          m_text(text),
          m_attributes(attributes)
    {
    }
    ~AttributedStringObject() override
    {
        CFRelease(m_text);
        CFRelease(m_attributes);
    }

    bool Equals(const Object& other) const override
    {
        const auto& that = static_cast<const AttributedStringObject&>(other);
        return CFEqual(m_text, that.m_text) && CFEqual(m_attributes, that.m_attributes);
    }
    // Hashing the text alone keeps equal objects hashing alike, since Equals requires equal text.
    CFHashCode Hash() const override { return CFHash(m_text); }

    CFStringRef Text() const { return m_text; }
    CFDictionaryRef Attributes() const { return m_attributes; }

private:
    const CFStringRef m_text;
    const CFDictionaryRef m_attributes;
};

} // namespace

using CFRuntime::As;
using CFRuntime::Ref;

extern "C" {

CFTypeID CFAttributedStringGetTypeID(void)
{
    return AttributedStringObject::kTypeID;
}

CFAttributedStringRef CFAttributedStringCreate(CFAllocatorRef, CFStringRef str, CFDictionaryRef attributes)
{
    if (CFGetTypeID(str) != CFStringGetTypeID())
        return nullptr;
    if (attributes && CFGetTypeID(attributes) != CFDictionaryGetTypeID())
        return nullptr;
    CFStringRef text = CFStringCreateCopy(nullptr, str);
    // Null attributes become an empty dictionary with CF-type callbacks, so Attributes is never
    // null for an object that was created.
    CFDictionaryRef copy = attributes ? CFDictionaryCreateCopy(nullptr, attributes)
                                      : CFDictionaryCreate(nullptr, nullptr, nullptr, 0, &kCFTypeDictionaryKeyCallBacks,
                                                           &kCFTypeDictionaryValueCallBacks);
    auto* object = (text && copy) ? new (std::nothrow) AttributedStringObject(text, copy) : nullptr;
    // On any failure, whichever copy was made is released, so nothing leaks.
    if (!object)
    {
        if (text)
            CFRelease(text);
        if (copy)
            CFRelease(copy);
        return nullptr;
    }
    return Ref<CFAttributedStringRef>(object);
}

CFStringRef CFAttributedStringGetString(CFAttributedStringRef aStr)
{
    const AttributedStringObject* object = As<AttributedStringObject>(aStr);
    return object ? object->Text() : nullptr;
}

CFIndex CFAttributedStringGetLength(CFAttributedStringRef aStr)
{
    return CFStringGetLength(CFAttributedStringGetString(aStr));
}

CFDictionaryRef CFAttributedStringGetAttributes(CFAttributedStringRef aStr, CFIndex loc, CFRange* effectiveRange)
{
    const AttributedStringObject* object = As<AttributedStringObject>(aStr);
    if (!object)
        return nullptr;
    const CFIndex length = CFStringGetLength(object->Text());
    // An empty string has no valid location, since length 0 makes every loc fail; with length 4,
    // loc 3 succeeds and the range becomes {0, 4}.
    if (loc < 0 || loc >= length)
        return nullptr;
    if (effectiveRange)
        *effectiveRange = CFRangeMake(0, length);
    return object->Attributes();
}

} // extern "C"
