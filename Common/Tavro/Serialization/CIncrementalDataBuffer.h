#pragma once

#include <cstdint>

namespace Tavro::Serialization {

class CIncrementalMemDataObject;
class IDeSerialize;
class ISerialize;

// One value of an undo snapshot: the same kinds and codes as CDataBuffer (-1 empty, 0 object,
// 1 bool, 2 int, 3 float, 4 double, 5 string with its NUL, 6 raw bytes) but with no
// persistence of its own. An object value is a CIncrementalMemDataObject compared with the
// same object of the previous snapshot, so unchanged sub-objects can be shared.
//
// Getters copy out and fail (output untouched) for any other kind; setters release the old
// value first. Main thread, like the history that owns it.
class CIncrementalDataBuffer final
{
public:
    CIncrementalDataBuffer() = default;
    ~CIncrementalDataBuffer();

    CIncrementalDataBuffer(const CIncrementalDataBuffer&) = delete;
    CIncrementalDataBuffer& operator=(const CIncrementalDataBuffer&) = delete;

    // ----- Reading ----------------------------------------------------------------------
    virtual bool GetBool(bool& out) const;
    virtual bool GetInt(int& out) const;
    virtual bool GetFloat(float& out) const;
    virtual bool GetDouble(double& out) const;
    // out: a new char[] copy, or null for a string stored without bytes.
    virtual bool GetString(char*& out) const;
    // out: a new char[] copy and its size, or null and 0.
    virtual bool GetData(void*& out, int& size) const;
    virtual bool GetObject(IDeSerialize& object) const;

    // ----- Writing: all succeed -----------------------------------------------------------
    virtual bool SetBool(const bool& value);
    virtual bool SetInt(const int& value);
    virtual bool SetFloat(const float& value);
    virtual bool SetDouble(const double& value);
    virtual bool SetString(const char* text);
    virtual bool SetData(const void* bytes, int size);
    // The object writes itself into a new snapshot object compared with previous's object
    // (when previous holds one). unchanged receives whether every value written equals the
    // previous one; the result is the object's Serialize.
    virtual bool SetObject(const ISerialize& object, const CIncrementalDataBuffer* previous, bool& unchanged);

    // ----- Comparison: same kind, same length, same bytes (numbers with ==) ----------------
    virtual bool IsEqual(const bool& value) const;
    virtual bool IsEqual(const int& value) const;
    virtual bool IsEqual(const float& value) const;
    virtual bool IsEqual(const double& value) const;
    virtual bool IsEqual(const char* text) const;
    virtual bool IsEqual(const void* bytes, int size) const;

    int32_t GetType() const { return m_type; }

private:
    void Release();
    template <class T>
    bool GetScalar(int32_t type, T& out) const;
    template <class T>
    bool SetScalar(int32_t type, const T& value);
    template <class T>
    bool IsEqualScalar(int32_t type, const T& value) const;

    int64_t m_length = 0;
    int32_t m_type = -1;
    // new char[] bytes, or a CIncrementalMemDataObject for kind 0.
    void* m_data = nullptr;
};

} // namespace Tavro::Serialization
