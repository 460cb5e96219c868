/*
 * Stores one typed value, either as owned bytes or, for kind 0, as a CMemDataObject, and moves it
 * to and from the data-stream interfaces. Each setter releases the old value and then records
 * bytes, length and kind together. Each getter first checks that the stored kind is the one asked
 * for and fails otherwise. Serialize writes "type" and then "value", and DeSerialize reads them in
 * that order; the kind decides whether the value is a byte block or a nested object.
 */
#include "Tavro/Serialization/CDataBuffer.h"

#include "Tavro/Runtime/CObjectsFactory.h"
#include "Tavro/Runtime/TObjectFactory.h"
#include "Tavro/Serialization/CMemDataObject.h"
#include "Tavro/Serialization/DataBufferBytes.h"
#include "Tavro/Serialization/IReadDataStream.h"
#include "Tavro/Serialization/IWriteDataStream.h"

#include <cstring>

namespace Tavro::Serialization {

namespace {

// Creatable by its class GUID only: a buffer is never handed out through an interface.
Tavro::Runtime::TObjectFactory<CDataBuffer, CDataBuffer> s_factory;
// Only its initialiser matters: it registers the factory while statics are set up, so that
// CreateByClass(CDataBuffer::GUID) can make a buffer.
[[maybe_unused]] const bool s_registered =
    Tavro::Runtime::RegisterFactory(CDataBuffer::GUID, CDataBuffer::GUID, &s_factory);

} // namespace

CDataBuffer::CDataBuffer(int size)
{
    // A zero or negative size allocates nothing and leaves a null pointer with length 0; the kind
    // stays -1 either way.
    if (size > 0)
    {
        m_data = new char[size];
        m_length = size;
    }
}

CDataBuffer::~CDataBuffer()
{
    Release();
}

void CDataBuffer::Release()
{
    // The kind chooses how the value is freed: kind 0 holds one CMemDataObject, and every other
    // kind is freed with delete[].
    if (m_type == TypeObject)
        delete static_cast<CMemDataObject*>(m_data);
    else
        delete[] static_cast<char*>(m_data);
    m_data = nullptr;
    m_length = 0;
}

// ----- Getters ------------------------------------------------------------------------------

template <class T>
bool CDataBuffer::GetScalar(int32_t type, T& out) const
{
    // A kind mismatch fails before any byte is read, so an int is never returned from stored float
    // bytes.
    return m_type == type && DataBufferBytes::ReadScalar(m_data, m_length, out);
}

bool CDataBuffer::GetBool(bool& out) const
{
    return m_type == TypeBool && DataBufferBytes::ReadBool(m_data, m_length, out);
}

bool CDataBuffer::GetInt(int& out) const
{
    return GetScalar(TypeInt, out);
}

bool CDataBuffer::GetFloat(float& out) const
{
    return GetScalar(TypeFloat, out);
}

bool CDataBuffer::GetDouble(double& out) const
{
    return GetScalar(TypeDouble, out);
}

bool CDataBuffer::GetString(char*& out) const
{
    if (m_type != TypeString)
        return false;
    // A string with no stored bytes (set from null text, or read as an empty block) counts as a
    // successful read of a null string.
    if (m_length == 0 || m_data == nullptr)
    {
        out = nullptr;
        return true;
    }
    // One more byte than stored, always NUL: bytes read from a damaged file may lack the
    // terminator, and the caller will treat the copy as a C string.
    const size_t length = static_cast<size_t>(m_length);
    char* copy = new char[length + 1];
    std::memcpy(copy, m_data, length);
    copy[length] = '\0';
    out = copy;
    return true;
}

bool CDataBuffer::GetData(void*& out, int& size) const
{
    if (m_type != TypeData)
        return false;
    DataBufferBytes::CopyOut(m_data, m_length, out, size);
    return true;
}

bool CDataBuffer::GetObject(IDeSerialize& object) const
{
    // A length of 0 marks an object kind whose value was never read, as after a failed
    // DeSerialize; only a present object is replayed into the target.
    if (m_type != TypeObject || m_data == nullptr || m_length == 0)
        return false;
    return object.DeSerialize(*static_cast<const CMemDataObject*>(m_data));
}

// ----- Setters ------------------------------------------------------------------------------

template <class T>
bool CDataBuffer::SetScalar(int32_t type, const T& value)
{
    Release();
    m_data = DataBufferBytes::Copy(&value, sizeof(T));
    m_length = sizeof(T);
    m_type = type;
    return true;
}

bool CDataBuffer::SetBool(const bool& value)
{
    return SetScalar(TypeBool, value);
}

bool CDataBuffer::SetInt(const int& value)
{
    return SetScalar(TypeInt, value);
}

bool CDataBuffer::SetFloat(const float& value)
{
    return SetScalar(TypeFloat, value);
}

bool CDataBuffer::SetDouble(const double& value)
{
    return SetScalar(TypeDouble, value);
}

bool CDataBuffer::SetString(const char* text)
{
    Release();
    if (text != nullptr)
    {
        // The terminator is stored too: "ab" keeps 3 bytes and m_length 3.
        const size_t length = std::strlen(text) + 1;
        m_data = DataBufferBytes::Copy(text, length);
        m_length = static_cast<int64_t>(length);
    }
    m_type = TypeString;
    return true;
}

bool CDataBuffer::SetData(const void* bytes, int size)
{
    Release();
    // Null bytes or a negative size store an empty block rather than reading from nowhere.
    if (bytes != nullptr && size > 0)
    {
        m_data = DataBufferBytes::Copy(bytes, static_cast<size_t>(size));
        m_length = size;
    }
    m_type = TypeData;
    return true;
}

bool CDataBuffer::SetObject(const ISerialize& object)
{
    // Written before the old value goes: the object may be (or read from) that old value.
    CMemDataObject* memory = new CMemDataObject();
    object.Serialize(*memory);
    Release();
    m_data = memory;
    // The length 1 only marks that an object is present; GetObject refuses a length of 0.
    m_length = 1;
    m_type = TypeObject;
    return true;
}

// ----- Comparison ---------------------------------------------------------------------------

template <class T>
bool CDataBuffer::IsEqualScalar(int32_t type, const T& value) const
{
    T stored;
    if (!GetScalar(type, stored))
        return false;
    return stored == value;
}

bool CDataBuffer::IsEqual(const bool& value) const
{
    bool stored = false;
    return GetBool(stored) && stored == value;
}

bool CDataBuffer::IsEqual(const int& value) const
{
    return IsEqualScalar(TypeInt, value);
}

bool CDataBuffer::IsEqual(const float& value) const
{
    return IsEqualScalar(TypeFloat, value);
}

bool CDataBuffer::IsEqual(const double& value) const
{
    return IsEqualScalar(TypeDouble, value);
}

bool CDataBuffer::IsEqual(const char* text) const
{
    if (m_type != TypeString)
        return false;
    // Both null counts as equal, which matches a string set from null text.
    if (m_data == nullptr && text == nullptr)
        return true;
    if (m_length == 0 || m_data == nullptr || text == nullptr)
        return false;
    // strcmp, but never past the stored bytes (they may lack a terminator).
    const char* stored = static_cast<const char*>(m_data);
    // Example: "ab" stored with its NUL has length 3, strnlen gives 2, and the text "ab" (strlen
    // 2) then compares equal on two bytes.
    const size_t storedLength = strnlen(stored, static_cast<size_t>(m_length));
    return std::strlen(text) == storedLength && std::memcmp(stored, text, storedLength) == 0;
}

bool CDataBuffer::IsEqual(const void* bytes, int size) const
{
    if (m_type != TypeData)
        return false;
    if (m_data == nullptr && bytes == nullptr)
        return true;
    // The sizes must match exactly before any byte is compared, and an empty stored block never
    // equals non-null bytes.
    if (m_length != size || m_data == nullptr || bytes == nullptr)
        return false;
    return std::memcmp(m_data, bytes, static_cast<size_t>(size)) == 0;
}

// ----- Persistence --------------------------------------------------------------------------

bool CDataBuffer::Serialize(IWriteDataStream& stream) const
{
    // "type" is written first, and the value is still attempted when that write fails; the result
    // reports both.
    const bool typeOk = stream.WriteInt("type", m_type);
    if (m_type != TypeObject)
        return stream.WriteData("value", m_data, static_cast<int>(m_length)) && typeOk;
    if (m_data == nullptr)
    {
        // An object kind whose value could not be read holds nothing: store it as empty.
        const CMemDataObject empty;
        return stream.WriteObject("value", empty) && typeOk;
    }
    return stream.WriteObject("value", *static_cast<const CMemDataObject*>(m_data)) && typeOk;
}

bool CDataBuffer::DeSerialize(const IReadDataStream& stream)
{
    Release();
    int type = 0;
    bool result = stream.ReadInt("type", type);
    // If "type" is missing, the previous kind decides below whether a byte block or an object is
    // read.
    if (result)
        m_type = type;
    if (m_type != TypeObject)
    {
        void* data = nullptr;
        int size = 0;
        if (stream.ReadData("value", data, size))
        {
            m_data = data;
            // A negative size from the stream is stored as length 0.
            m_length = size > 0 ? size : 0;
        }
        else
        {
            result = false;
        }
        return result;
    }
    // The object is read into a fresh CMemDataObject and kept only on success, so m_data stays
    // null and m_length 0 after a failure.
    CMemDataObject* memory = new CMemDataObject();
    const bool objectOk = stream.ReadObject("value", *memory);
    if (objectOk)
    {
        m_data = memory;
        m_length = 1;
    }
    else
    {
        delete memory;
    }
    return result && objectOk;
}

const char* CDataBuffer::GetTypeId() const
{
    return GUID;
}

} // namespace Tavro::Serialization
