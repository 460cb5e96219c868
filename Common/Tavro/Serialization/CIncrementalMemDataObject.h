#pragma once

#include "Tavro/Serialization/IReadWriteDataStream.h"

#include <string>
#include <unordered_map>

namespace Tavro::Serialization {

class CIncrementalValueCell;

// One undo snapshot: a stream of named values kept in memory that compares every value
// written into it with the value of the same name in the previous snapshot and, when equal,
// shares that snapshot's stored value (reference-counted) instead of copying it. A snapshot
// into which only equal values were written, to any depth, is "unchanged".
//
// A value the previous snapshot holds and this one never writes does not count as a change.
//
// Reads are those of the memory data object: a missing name or another kind fails with the
// output untouched. Main thread, like the history that owns the snapshots.
class CIncrementalMemDataObject : public virtual IReadWriteDataStream
{
public:
    // previous: the snapshot compared with; not owned, may be null; must outlive every write
    // into this one (the history clears the link before deleting it).
    explicit CIncrementalMemDataObject(CIncrementalMemDataObject* previous);

    CIncrementalMemDataObject(const CIncrementalMemDataObject&) = delete;
    CIncrementalMemDataObject& operator=(const CIncrementalMemDataObject&) = delete;

    // ----- IReadDataStream --------------------------------------------------------------
    bool ReadBool(const char* name, bool& out) const override;
    bool ReadInt(const char* name, int& out) const override;
    bool ReadFloat(const char* name, float& out) const override;
    bool ReadDouble(const char* name, double& out) const override;
    bool ReadString(const char* name, char*& out) const override;
    bool ReadData(const char* name, void*& out, int& size) const override;
    bool ReadObject(const char* name, IDeSerialize& object) const override;

    // Releases every value (a value shared with other snapshots stays alive for them).
    ~CIncrementalMemDataObject() override;

    virtual bool HasValue(const char* name) const;

    // ----- IWriteDataStream: replace any value of the same name ---------------------------
    bool WriteBool(const char* name, const bool& value) override;
    bool WriteInt(const char* name, const int& value) override;
    bool WriteFloat(const char* name, const float& value) override;
    bool WriteDouble(const char* name, const double& value) override;
    bool WriteString(const char* name, const char* text) override;
    bool WriteData(const char* name, const void* bytes, int size) override;
    // Returns the object's Serialize; a failed object write stores nothing.
    bool WriteObject(const char* name, const ISerialize& object) override;

    virtual void Clear();
    // Always true.
    virtual bool RemoveValue(const char* name);

    // ----- Snapshot state ----------------------------------------------------------------
    // True while every value written equals the previous snapshot's (false without one).
    bool IsUnchanged() const { return m_unchanged; }
    CIncrementalMemDataObject* GetPrevious() const { return m_previous; }
    // Drops the link to the previous snapshot (it is being deleted): unchanged becomes false.
    void ForgetPrevious();
    // Starts the comparison over, as for a new snapshot over the same previous one.
    void ResetUnchanged() { m_unchanged = m_previous != nullptr; }

    // Number of stored values.
    int GetCount() const { return static_cast<int>(m_values.size()); }

private:
    using CMap = std::unordered_map<std::string, CIncrementalValueCell*>;

    CIncrementalValueCell* Find(const char* name) const;
    CIncrementalValueCell* FindPrevious(const char* name) const;
    template <class T>
    bool WriteValue(const char* name, const T& value);
    bool WriteBytes(const char* name, const void* bytes, int size);

    CIncrementalMemDataObject* m_previous;
    CMap m_values;
    bool m_unchanged;
};

} // namespace Tavro::Serialization
