/*
 * Writes CF property lists as XML or binary and reads them back through libplist, converting
 * recursively between CF objects and plist_t node trees. Both ToNode and FromNode stop at
 * kMaxDepth and return null for any unsupported value. Each one frees the container it has built
 * so far, so one bad element anywhere fails the whole conversion. The error out-parameters are
 * only cleared, never filled, and the allocator and option arguments are ignored.
 */
#include "Platform/CoreFoundation/CFPropertyList.h"

#include "Platform/CoreFoundation/CFArray.h"
#include "Platform/CoreFoundation/CFDictionary.h"
#include "Platform/CoreFoundation/CFNumber.h"
#include "Platform/CoreFoundation/CFString.h"

#include <plist/plist.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Deepest nesting converted; deeper lists are refused rather than risking the stack.
const int kMaxDepth = 512;

std::string Text(CFStringRef string)
{
    // The fast path is taken when the string exposes its UTF-8 bytes directly. Otherwise the text
    // is copied into a buffer sized for the worst-case encoding plus a terminator, and a failed
    // copy yields an empty string.
    if (const char* direct = CFStringGetCStringPtr(string, kCFStringEncodingUTF8))
        return direct;
    const CFIndex size = CFStringGetMaximumSizeForEncoding(CFStringGetLength(string), kCFStringEncodingUTF8) + 1;
    std::vector<char> buffer(static_cast<size_t>(size > 0 ? size : 1));
    if (!CFStringGetCString(string, buffer.data(), static_cast<CFIndex>(buffer.size()), kCFStringEncodingUTF8))
        return std::string();
    return buffer.data();
}

// A new plist node for value; null when value is no property list.
plist_t ToNode(CFTypeRef value, int depth)
{
    // The root is at depth 0 and each container passes depth + 1. A container at depth 512 is
    // still converted, but any value inside it sits at depth 513, which is refused and fails the
    // whole list.
    if (!value || depth > kMaxDepth)
        return nullptr;
    const CFTypeID type = CFGetTypeID(value);
    if (type == CFStringGetTypeID())
        return plist_new_string(Text(static_cast<CFStringRef>(value)).c_str());
    if (type == CFBooleanGetTypeID())
        return plist_new_bool(CFBooleanGetValue(static_cast<CFBooleanRef>(value)) ? 1 : 0);
    if (type == CFNumberGetTypeID())
    {
        const CFNumberRef number = static_cast<CFNumberRef>(value);
        if (CFNumberIsFloatType(number))
        {
            double real = 0.0;
            // The result is ignored because widening a float number to float64 loses nothing.
            CFNumberGetValue(number, kCFNumberFloat64Type, &real);
            return plist_new_real(real);
        }
        SInt64 integer = 0;
        CFNumberGetValue(number, kCFNumberSInt64Type, &integer);
        // libplist keeps integers as 64-bit patterns; negative ones read back as such.
        return plist_new_uint(static_cast<uint64_t>(integer));
    }
    if (type == CFDataGetTypeID())
    {
        const CFDataRef data = static_cast<CFDataRef>(value);
        return plist_new_data(reinterpret_cast<const char*>(CFDataGetBytePtr(data)),
                              static_cast<uint64_t>(CFDataGetLength(data)));
    }
    if (type == CFArrayGetTypeID())
    {
        const CFArrayRef array = static_cast<CFArrayRef>(value);
        plist_t node = plist_new_array();
        // A failing element frees the array node built so far, together with the items already
        // appended to it.
        for (CFIndex i = 0; i < CFArrayGetCount(array); ++i)
        {
            plist_t item = ToNode(CFArrayGetValueAtIndex(array, i), depth + 1);
            if (!item)
            {
                plist_free(node);
                return nullptr;
            }
            plist_array_append_item(node, item);
        }
        return node;
    }
    if (type == CFDictionaryGetTypeID())
    {
        const CFDictionaryRef dictionary = static_cast<CFDictionaryRef>(value);
        const CFIndex count = CFDictionaryGetCount(dictionary);
        std::vector<const void*> keys(static_cast<size_t>(count));
        std::vector<const void*> values(static_cast<size_t>(count));
        CFDictionaryGetKeysAndValues(dictionary, keys.data(), values.data());
        plist_t node = plist_new_dict();
        for (CFIndex i = 0; i < count; ++i)
        {
            // Plist dictionaries are keyed by text, so a null or non-string key fails the whole
            // conversion.
            plist_t item =
                keys[static_cast<size_t>(i)] && CFGetTypeID(keys[static_cast<size_t>(i)]) == CFStringGetTypeID()
                    ? ToNode(values[static_cast<size_t>(i)], depth + 1)
                    : nullptr;
            if (!item)
            {
                plist_free(node);
                return nullptr;
            }
            plist_dict_set_item(node, Text(static_cast<CFStringRef>(keys[static_cast<size_t>(i)])).c_str(), item);
        }
        return node;
    }
    return nullptr;
}

// A new CF value for node; null for a node type without a CF counterpart.
CFTypeRef FromNode(plist_t node, int depth)
{
    if (!node || depth > kMaxDepth)
        return nullptr;
    switch (plist_get_node_type(node))
    {
    case PLIST_STRING:
    case PLIST_KEY: {
        char* text = nullptr;
        // When the string getter yields nothing, as for a key node, the key getter is tried
        // instead.
        plist_get_string_val(node, &text);
        if (!text)
            plist_get_key_val(node, &text);
        CFStringRef string =
            CFStringCreateWithBytes(nullptr, reinterpret_cast<const UInt8*>(text ? text : ""),
                                    static_cast<CFIndex>(text ? std::strlen(text) : 0), kCFStringEncodingUTF8, false);
        // libplist hands back its own malloc'd copy, which is released here once the CF string
        // exists.
        std::free(text);
        return string;
    }
    case PLIST_BOOLEAN: {
        uint8_t value = 0;
        plist_get_bool_val(node, &value);
        // The constant is retained so that the caller owns one reference, as with every other
        // branch.
        return CFRetain(value ? kCFBooleanTrue : kCFBooleanFalse);
    }
    case PLIST_UINT: {
        uint64_t value = 0;
        plist_get_uint_val(node, &value);
        const SInt64 integer = static_cast<SInt64>(value);
        // Values within 32-bit range become SInt32 numbers, and all others become SInt64. For
        // example, 5 gives SInt32 5, 2^40 gives SInt64, and all one bits gives SInt32 -1.
        if (integer >= INT32_MIN && integer <= INT32_MAX)
        {
            const SInt32 small = static_cast<SInt32>(integer);
            return CFNumberCreate(nullptr, kCFNumberSInt32Type, &small);
        }
        return CFNumberCreate(nullptr, kCFNumberSInt64Type, &integer);
    }
    case PLIST_REAL: {
        double value = 0.0;
        plist_get_real_val(node, &value);
        return CFNumberCreate(nullptr, kCFNumberFloat64Type, &value);
    }
    case PLIST_DATA: {
        char* bytes = nullptr;
        uint64_t length = 0;
        plist_get_data_val(node, &bytes, &length);
        // Empty data may come back as a null pointer with length 0.
        CFDataRef data = CFDataCreate(nullptr, reinterpret_cast<const UInt8*>(bytes), static_cast<CFIndex>(length));
        std::free(bytes);
        return data;
    }
    case PLIST_ARRAY: {
        CFMutableArrayRef array = CFArrayCreateMutable(nullptr, 0, &kCFTypeArrayCallBacks);
        for (uint32_t i = 0; i < plist_array_get_size(node); ++i)
        {
            CFTypeRef item = FromNode(plist_array_get_item(node, i), depth + 1);
            if (!item)
            {
                CFRelease(array);
                return nullptr;
            }
            CFArrayAppendValue(array, item);
            // The array retained the item, so the reference from its creation is dropped here.
            CFRelease(item);
        }
        return array;
    }
    case PLIST_DICT: {
        CFMutableDictionaryRef dictionary =
            CFDictionaryCreateMutable(nullptr, 0, &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks);
        plist_dict_iter iterator = nullptr;
        plist_dict_new_iter(node, &iterator);
        for (;;)
        {
            char* key = nullptr;
            plist_t item = nullptr;
            plist_dict_next_item(node, iterator, &key, &item);
            // A null item marks the end of the iteration, and any key returned with it is still
            // freed.
            if (!item)
            {
                std::free(key);
                break;
            }
            CFTypeRef value = FromNode(item, depth + 1);
            CFStringRef name =
                CFStringCreateWithBytes(nullptr, reinterpret_cast<const UInt8*>(key ? key : ""),
                                        static_cast<CFIndex>(key ? std::strlen(key) : 0), kCFStringEncodingUTF8, false);
            std::free(key);
            if (!value || !name)
            {
                if (value)
                    CFRelease(value);
                if (name)
                    CFRelease(name);
                std::free(iterator);
                CFRelease(dictionary);
                return nullptr;
            }
            // Setting rather than adding means a repeated key keeps its last value.
            CFDictionarySetValue(dictionary, name, value);
            CFRelease(name);
            CFRelease(value);
        }
        std::free(iterator);
        return dictionary;
    }
    default:
        return nullptr;
    }
}

} // namespace

CFDataRef CFPropertyListCreateData(CFAllocatorRef /*allocator*/, CFPropertyListRef propertyList,
                                   CFPropertyListFormat format, CFOptionFlags /*options*/, CFErrorRef* error)
{
    if (error)
        *error = nullptr;
    // Only the XML and binary formats are written, and any other format yields null.
    if (format != kCFPropertyListXMLFormat_v1_0 && format != kCFPropertyListBinaryFormat_v1_0)
        return nullptr;
    plist_t node = ToNode(propertyList, 0);
    if (!node)
        return nullptr;
    char* bytes = nullptr;
    uint32_t length = 0;
    // Each output buffer must be released by the libplist free function that matches its format.
    if (format == kCFPropertyListXMLFormat_v1_0)
        plist_to_xml(node, &bytes, &length);
    else
        plist_to_bin(node, &bytes, &length);
    plist_free(node);
    if (!bytes)
        return nullptr;
    CFDataRef data = CFDataCreate(nullptr, reinterpret_cast<const UInt8*>(bytes), static_cast<CFIndex>(length));
    if (format == kCFPropertyListXMLFormat_v1_0)
        plist_to_xml_free(bytes);
    else
        plist_to_bin_free(bytes);
    return data;
}

CFPropertyListRef CFPropertyListCreateWithData(CFAllocatorRef /*allocator*/, CFDataRef data, CFOptionFlags /*options*/,
                                               CFPropertyListFormat* format, CFErrorRef* error)
{
    if (error)
        *error = nullptr;
    // Empty data is refused, and the length must fit libplist's 32-bit size.
    if (!data || CFDataGetLength(data) <= 0 || CFDataGetLength(data) > static_cast<CFIndex>(UINT32_MAX))
        return nullptr;
    const char* bytes = reinterpret_cast<const char*>(CFDataGetBytePtr(data));
    const uint32_t length = static_cast<uint32_t>(CFDataGetLength(data));
    // The format is detected before parsing and reported through *format only when conversion
    // succeeds.
    const bool binary = plist_is_binary(bytes, length) != 0;
    plist_t node = nullptr;
    plist_from_memory(bytes, length, &node);
    if (!node)
        return nullptr;
    CFPropertyListRef list = FromNode(node, 0);
    plist_free(node);
    if (list && format)
        *format = binary ? kCFPropertyListBinaryFormat_v1_0 : kCFPropertyListXMLFormat_v1_0;
    return list;
}
