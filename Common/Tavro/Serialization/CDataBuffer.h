#pragma once

#include <cstdint>

#include "Tavro/Serialization/IDataHolder.h"
#include "Tavro/Serialization/ISerializable.h"

namespace Tavro::Serialization {

class CMemDataObject;

// One typed value, owned. The value-kind codes are persistent (written as "type"):
//   -1 empty (just constructed), 0 object, 1 bool, 2 int, 3 float, 4 double,
//    5 string (text and its NUL; no bytes for a null string), 6 raw bytes.
// An object value is kept as a CMemDataObject holding what the object wrote, so a tree of
// memory objects mirrors the tree of written objects.
//
// Serialised as "type" (int) and "value": raw bytes for every kind but 0 (the empty kind
// writes an empty block), the nested memory object for kind 0.
//
// Registered in the object factory under its class GUID as both class and interface.
// One thread at a time.
class CDataBuffer : public virtual IDataHolder, public virtual ISerializable
{
public:
    static constexpr const char* GUID = "{E39EF26D-BED5-40a7-8E3F-F563B4FC5CCE}";

    enum EType : int32_t
    {
        TypeEmpty = -1,
        TypeObject = 0,
        TypeBool = 1,
        TypeInt = 2,
        TypeFloat = 3,
        TypeDouble = 4,
        TypeString = 5,
        TypeData = 6,
    };

    // Kind -1 with a buffer of size bytes (none for 0). Allocates when size is non-zero.
    explicit CDataBuffer(int size = 0);
    ~CDataBuffer() override;

    CDataBuffer(const CDataBuffer&) = delete;
    CDataBuffer& operator=(const CDataBuffer&) = delete;

    // ----- IConstDataHolder -------------------------------------------------------------
    bool GetBool(bool& out) const override;
    bool GetInt(int& out) const override;
    bool GetFloat(float& out) const override;
    bool GetDouble(double& out) const override;
    bool GetString(char*& out) const override;
    bool GetData(void*& out, int& size) const override;
    bool GetObject(IDeSerialize& object) const override;

    // ----- IDataHolder: each releases the old value first and returns true --------------
    bool SetBool(const bool& value) override;
    bool SetInt(const int& value) override;
    bool SetFloat(const float& value) override;
    bool SetDouble(const double& value) override;
    bool SetString(const char* text) override;
    bool SetData(const void* bytes, int size) override;
    // A failed Serialize of the object is not reported: the value keeps what it wrote.
    bool SetObject(const ISerialize& object) override;

    // ----- Comparison with a value of one kind: false for any other stored kind ---------
    virtual bool IsEqual(const bool& value) const;
    virtual bool IsEqual(const int& value) const;
    virtual bool IsEqual(const float& value) const;
    virtual bool IsEqual(const double& value) const;
    // Two null strings are equal; a stored empty-kind string never equals a text.
    virtual bool IsEqual(const char* text) const;
    virtual bool IsEqual(const void* bytes, int size) const;

    // ----- Persistence ------------------------------------------------------------------
    bool Serialize(IWriteDataStream& stream) const override;
    // Always releases the current value first. False when "type" is missing (the kind
    // code then stays as it was) or when the value cannot be read (no value is kept).
    bool DeSerialize(const IReadDataStream& stream) override;
    virtual const char* GetTypeId() const;

    // The kind code (see the table above) and the stored byte count.
    int32_t GetType() const { return m_type; }
    int64_t GetLength() const { return m_length; }

private:
    void Release();
    template <class T>
    bool GetScalar(int32_t type, T& out) const;
    template <class T>
    bool SetScalar(int32_t type, const T& value);
    template <class T>
    bool IsEqualScalar(int32_t type, const T& value) const;

    int64_t m_length = 0;
    int32_t m_type = TypeEmpty;
    // new char[] bytes for every kind but 0; a CMemDataObject for kind 0.
    void* m_data = nullptr;
};

} // namespace Tavro::Serialization
