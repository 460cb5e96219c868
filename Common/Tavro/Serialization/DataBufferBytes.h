#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace Tavro::Serialization::DataBufferBytes {

// The byte handling shared by CDataBuffer and CIncrementalDataBuffer, which store every
// non-object value as one new char[] block (null with length 0 when empty). The kind check
// stays with the callers; nothing here changes a block. Any thread.

// A new char[] copy of size bytes (size > 0); the caller owns it.
inline char* Copy(const void* bytes, size_t size)
{
    char* copy = new char[size];
    std::memcpy(copy, bytes, size);
    return copy;
}

// The block as a T: false, out untouched, unless it holds exactly sizeof(T) bytes.
template <class T>
bool ReadScalar(const void* data, int64_t length, T& out)
{
    if (length != static_cast<int64_t>(sizeof(T)) || data == nullptr)
        return false;
    std::memcpy(&out, data, sizeof(T));
    return true;
}

// The byte may come from a damaged file: any non-zero byte is true, never an invalid bool.
inline bool ReadBool(const void* data, int64_t length, bool& out)
{
    if (length != 1 || data == nullptr)
        return false;
    out = *static_cast<const char*>(data) != 0;
    return true;
}

// A new char[] copy of the block and its size, or null and 0 for an empty block.
inline void CopyOut(const void* data, int64_t length, void*& out, int& size)
{
    if (length == 0 || data == nullptr)
    {
        out = nullptr;
        size = 0;
        return;
    }
    out = Copy(data, static_cast<size_t>(length));
    size = static_cast<int>(length);
}

} // namespace Tavro::Serialization::DataBufferBytes
