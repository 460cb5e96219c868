#pragma once

#include <cstddef>
#include <unordered_map>

#include "Tavro/Serialization/IReadWriteDataStream.h"
#include "Tavro/Serialization/ISerializable.h"

namespace Tavro::Serialization {

class CDataBuffer;

// A stream of named values kept in memory: each name maps to an owned CDataBuffer, and a
// nested object is a nested CMemDataObject. Used for snapshots, copies of a state and the
// "empty stream" that resets an object to its defaults.
//
// Reads keep the stream contract strictly: a missing name or a value of another kind gives
// false and leaves the output untouched (no conversion between kinds). Names are compared
// exactly, letter case included.
//
// Serialised as "ItemsCount" (int) and, for every entry i in map order, "ItemName<i>"
// (string) and "Item<i>" (the CDataBuffer: "type" and "value").
//
// One thread at a time. Every write allocates a holder and a copy of the value.
class CMemDataObject : public virtual IReadWriteDataStream, public virtual ISerializable
{
public:
    CMemDataObject();
    ~CMemDataObject() override;

    CMemDataObject(const CMemDataObject&) = delete;
    CMemDataObject& operator=(const CMemDataObject&) = delete;

    // ----- IReadDataStream --------------------------------------------------------------
    bool ReadBool(const char* name, bool& out) const override;
    bool ReadInt(const char* name, int& out) const override;
    bool ReadFloat(const char* name, float& out) const override;
    bool ReadDouble(const char* name, double& out) const override;
    bool ReadString(const char* name, char*& out) const override;
    bool ReadData(const char* name, void*& out, int& size) const override;
    bool ReadObject(const char* name, IDeSerialize& object) const override;

    virtual bool HasValue(const char* name) const;

    // ----- IWriteDataStream: replace any value of the same name; always true ------------
    bool WriteBool(const char* name, const bool& value) override;
    bool WriteInt(const char* name, const int& value) override;
    bool WriteFloat(const char* name, const float& value) override;
    bool WriteDouble(const char* name, const double& value) override;
    bool WriteString(const char* name, const char* text) override;
    bool WriteData(const char* name, const void* bytes, int size) override;
    // The object is written completely into a nested memory object before it is stored.
    bool WriteObject(const char* name, const ISerialize& object) override;

    // True whether or not the name was present.
    virtual bool RemoveValue(const char* name);
    virtual void Clear();

    // ----- Persistence of the whole map -------------------------------------------------
    bool Serialize(IWriteDataStream& stream) const override;
    // Clears, then reads every item; an unreadable item is dropped, the others are kept, and
    // the result is false. A missing "ItemsCount" leaves the object empty and fails; a
    // negative one leaves it empty and succeeds; one above kMaxStoredCount (a damaged file)
    // leaves it empty and fails.
    bool DeSerialize(const IReadDataStream& stream) override;

    // Number of stored values.
    int GetCount() const { return static_cast<int>(m_values.size()); }

private:
    // Keys are new char[] copies owned by the map.
    struct CNameHash
    {
        size_t operator()(const char* name) const;
    };
    struct CNameEquals
    {
        bool operator()(const char* a, const char* b) const;
    };
    using CMap = std::unordered_map<const char*, CDataBuffer*, CNameHash, CNameEquals>;

    const CDataBuffer* Find(const char* name) const;
    void Insert(const char* name, CDataBuffer* holder);

    CMap m_values;
};

} // namespace Tavro::Serialization
