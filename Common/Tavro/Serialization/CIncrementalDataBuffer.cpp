/*
 * Holds one tagged value for an undo snapshot. m_type picks the kind, and m_data holds either a
 * new char[] copy of the bytes or, for objects, a CIncrementalMemDataObject. m_length is the byte
 * count, or 1 as a marker for an object. Setters release the old value before storing a new one,
 * getters check the kind before copying out, and the IsEqual overloads let a snapshot test a new
 * value against the stored one. SetObject builds the nested snapshot against the previous buffer's
 * object so unchanged sub-values can be shared.
 */
#include "Tavro/Serialization/CIncrementalDataBuffer.h"

#include "Tavro/Serialization/CIncrementalMemDataObject.h"
#include "Tavro/Serialization/DataBufferBytes.h"
#include "Tavro/Serialization/IDeSerialize.h"
#include "Tavro/Serialization/ISerialize.h"

#include <cstring>

namespace Tavro::Serialization {

namespace {

enum : int32_t
{
    kEmpty = -1,
    kObject = 0,
    kBool = 1,
    kInt = 2,
    kFloat = 3,
    kDouble = 4,
    kString = 5,
    kData = 6,
};

} // namespace

CIncrementalDataBuffer::~CIncrementalDataBuffer()
{
    Release();
}

void CIncrementalDataBuffer::Release()
{
    // Release leaves m_type as it is, and every setter assigns the new kind after calling it.
    // Kinds other than object, including empty, hold a char[] block or null.
    if (m_type == kObject)
        delete static_cast<CIncrementalMemDataObject*>(m_data);
    else
        delete[] static_cast<char*>(m_data);
    m_data = nullptr;
    m_length = 0;
}

// ----- Reading -------------------------------------------------------------------------------

template <class T>
bool CIncrementalDataBuffer::GetScalar(int32_t type, T& out) const
{
    // Fails on a kind mismatch, so an int stored here never reads back as a float; the read itself
    // also has to accept the stored bytes and length.
    return m_type == type && DataBufferBytes::ReadScalar(m_data, m_length, out);
}

bool CIncrementalDataBuffer::GetBool(bool& out) const
{
    return m_type == kBool && DataBufferBytes::ReadBool(m_data, m_length, out);
}

bool CIncrementalDataBuffer::GetInt(int& out) const
{
    return GetScalar(kInt, out);
}

bool CIncrementalDataBuffer::GetFloat(float& out) const
{
    return GetScalar(kFloat, out);
}

bool CIncrementalDataBuffer::GetDouble(double& out) const
{
    return GetScalar(kDouble, out);
}

bool CIncrementalDataBuffer::GetString(char*& out) const
{
    if (m_type != kString)
        return false;
    // A string set from null is stored as kind 5 with no block, and it reads back as null with
    // success.
    if (m_length == 0 || m_data == nullptr)
    {
        out = nullptr;
        return true;
    }
    // With text "ab" the stored block is 3 bytes including the NUL, so the copy is a complete C
    // string that the caller must delete[].
    out = DataBufferBytes::Copy(m_data, static_cast<size_t>(m_length));
    return true;
}

bool CIncrementalDataBuffer::GetData(void*& out, int& size) const
{
    if (m_type != kData)
        return false;
    DataBufferBytes::CopyOut(m_data, m_length, out, size);
    return true;
}

bool CIncrementalDataBuffer::GetObject(IDeSerialize& object) const
{
    // m_length is 1 for a stored object (see SetObject), so a zero length or a null pointer means
    // there is no object to read.
    if (m_type != kObject || m_data == nullptr || m_length == 0)
        return false;
    return object.DeSerialize(*static_cast<const CIncrementalMemDataObject*>(m_data));
}

// ----- Writing -------------------------------------------------------------------------------

template <class T>
bool CIncrementalDataBuffer::SetScalar(int32_t type, const T& value)
{
    Release();
    m_data = DataBufferBytes::Copy(&value, sizeof(T));
    m_length = sizeof(T);
    m_type = type;
    return true;
}

bool CIncrementalDataBuffer::SetBool(const bool& value)
{
    return SetScalar(kBool, value);
}

bool CIncrementalDataBuffer::SetInt(const int& value)
{
    return SetScalar(kInt, value);
}

bool CIncrementalDataBuffer::SetFloat(const float& value)
{
    return SetScalar(kFloat, value);
}

bool CIncrementalDataBuffer::SetDouble(const double& value)
{
    return SetScalar(kDouble, value);
}

bool CIncrementalDataBuffer::SetString(const char* text)
{
    Release();
    m_type = kString;
    if (text != nullptr)
    {
        // The length counts the terminating NUL so GetString and IsEqual can treat the block as a
        // C string.
        const size_t length = std::strlen(text) + 1;
        m_data = DataBufferBytes::Copy(text, length);
        m_length = static_cast<int64_t>(length);
    }
    return true;
}

bool CIncrementalDataBuffer::SetData(const void* bytes, int size)
{
    Release();
    m_type = kData;
    // Null bytes or a size of 0 or less store kind 6 with no block and length 0.
    if (bytes != nullptr && size > 0)
    {
        m_data = DataBufferBytes::Copy(bytes, static_cast<size_t>(size));
        m_length = size;
    }
    return true;
}

bool CIncrementalDataBuffer::SetObject(const ISerialize& object, const CIncrementalDataBuffer* previous,
                                       bool& unchanged)
{
    Release();
    CIncrementalMemDataObject* previousObject = nullptr;
    // Only a previous buffer holding a real object is used for comparison. Any other kind means no
    // previous, so the new object starts as changed.
    if (previous != nullptr && previous->m_type == kObject && previous->m_data != nullptr && previous->m_length != 0)
        previousObject = static_cast<CIncrementalMemDataObject*>(previous->m_data);

    CIncrementalMemDataObject* values = new CIncrementalMemDataObject(previousObject);
    const bool result = object.Serialize(*values);
    m_data = values;
    m_type = kObject;
    // Length 1 marks the object as present, both for GetObject and for a later SetObject that uses
    // this buffer as previous.
    m_length = 1;
    unchanged = values->IsUnchanged();
    return result;
}

// ----- Comparison ----------------------------------------------------------------------------

template <class T>
bool CIncrementalDataBuffer::IsEqualScalar(int32_t type, const T& value) const
{
    T stored;
    // Compared with ==, so a NaN float or double never equals itself and always counts as a
    // change.
    return GetScalar(type, stored) && stored == value;
}

bool CIncrementalDataBuffer::IsEqual(const bool& value) const
{
    bool stored = false;
    return GetBool(stored) && stored == value;
}

bool CIncrementalDataBuffer::IsEqual(const int& value) const
{
    return IsEqualScalar(kInt, value);
}

bool CIncrementalDataBuffer::IsEqual(const float& value) const
{
    return IsEqualScalar(kFloat, value);
}

bool CIncrementalDataBuffer::IsEqual(const double& value) const
{
    return IsEqualScalar(kDouble, value);
}

bool CIncrementalDataBuffer::IsEqual(const char* text) const
{
    if (m_type != kString)
        return false;
    // A string stored from null matches only null text; it never matches "", which is stored as a
    // 1-byte block.
    if (m_data == nullptr && text == nullptr)
        return true;
    if (m_length == 0 || m_data == nullptr || text == nullptr)
        return false;
    return std::strcmp(static_cast<const char*>(m_data), text) == 0;
}

bool CIncrementalDataBuffer::IsEqual(const void* bytes, int size) const
{
    if (m_type != kData)
        return false;
    if (m_data == nullptr && bytes == nullptr)
        return true;
    // Zero bytes are stored without a block; an empty block passed with a non-null pointer
    // (an empty vector's data) is still the same value, or every snapshot would differ.
    if (m_length == 0 && size <= 0)
        return true;
    if (m_data == nullptr || bytes == nullptr || m_length != size)
        return false;
    return std::memcmp(m_data, bytes, static_cast<size_t>(size)) == 0;
}

} // namespace Tavro::Serialization
