#include "Tavro/Serialization/CIncrementalDataBuffer.h"

#include "Tavro/Serialization/CIncrementalMemDataObject.h"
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
    if (m_type != type || m_length != static_cast<int64_t>(sizeof(T)) || m_data == nullptr)
        return false;
    std::memcpy(&out, m_data, sizeof(T));
    return true;
}

bool CIncrementalDataBuffer::GetBool(bool& out) const
{
    if (m_type != kBool || m_length != 1 || m_data == nullptr)
        return false;
    out = *static_cast<const char*>(m_data) != 0;
    return true;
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
    if (m_length == 0 || m_data == nullptr) {
        out = nullptr;
        return true;
    }
    char* copy = new char[static_cast<size_t>(m_length)];
    std::memcpy(copy, m_data, static_cast<size_t>(m_length));
    out = copy;
    return true;
}

bool CIncrementalDataBuffer::GetData(void*& out, int& size) const
{
    if (m_type != kData)
        return false;
    if (m_length == 0 || m_data == nullptr) {
        out = nullptr;
        size = 0;
        return true;
    }
    char* copy = new char[static_cast<size_t>(m_length)];
    std::memcpy(copy, m_data, static_cast<size_t>(m_length));
    out = copy;
    size = static_cast<int>(m_length);
    return true;
}

bool CIncrementalDataBuffer::GetObject(IDeSerialize& object) const
{
    if (m_type != kObject || m_data == nullptr || m_length == 0)
        return false;
    return object.DeSerialize(*static_cast<const CIncrementalMemDataObject*>(m_data));
}

// ----- Writing -------------------------------------------------------------------------------

template <class T>
bool CIncrementalDataBuffer::SetScalar(int32_t type, const T& value)
{
    Release();
    char* bytes = new char[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    m_data = bytes;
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
    if (text != nullptr) {
        const size_t length = std::strlen(text) + 1;
        char* copy = new char[length];
        std::memcpy(copy, text, length);
        m_data = copy;
        m_length = static_cast<int64_t>(length);
    }
    return true;
}

bool CIncrementalDataBuffer::SetData(const void* bytes, int size)
{
    Release();
    m_type = kData;
    if (bytes != nullptr && size > 0) {
        char* copy = new char[static_cast<size_t>(size)];
        std::memcpy(copy, bytes, static_cast<size_t>(size));
        m_data = copy;
        m_length = size;
    }
    return true;
}

bool CIncrementalDataBuffer::SetObject(const ISerialize& object, const CIncrementalDataBuffer* previous,
                                       bool& unchanged)
{
    Release();
    CIncrementalMemDataObject* previousObject = nullptr;
    if (previous != nullptr && previous->m_type == kObject && previous->m_data != nullptr && previous->m_length != 0)
        previousObject = static_cast<CIncrementalMemDataObject*>(previous->m_data);

    CIncrementalMemDataObject* values = new CIncrementalMemDataObject(previousObject);
    const bool result = object.Serialize(*values);
    m_data = values;
    m_type = kObject;
    m_length = 1;
    unchanged = values->IsUnchanged();
    return result;
}

// ----- Comparison ----------------------------------------------------------------------------

template <class T>
bool CIncrementalDataBuffer::IsEqualScalar(int32_t type, const T& value) const
{
    if (m_type != type || m_length != static_cast<int64_t>(sizeof(T)) || m_data == nullptr)
        return false;
    T stored;
    std::memcpy(&stored, m_data, sizeof(T));
    return stored == value;
}

bool CIncrementalDataBuffer::IsEqual(const bool& value) const
{
    if (m_type != kBool || m_length != 1 || m_data == nullptr)
        return false;
    return (*static_cast<const char*>(m_data) != 0) == value;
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
