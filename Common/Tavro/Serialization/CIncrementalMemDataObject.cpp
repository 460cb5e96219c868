/*
 * Builds undo snapshots out of reference-counted cells. Each write looks up the same name in the
 * previous snapshot and, when that cell's buffer IsEqual to the new value, takes another reference
 * to it instead of making a new cell. Only a new cell clears m_unchanged, so a snapshot stays
 * unchanged as long as every write matched. Objects are written by SetObject into a nested
 * snapshot compared with the previous cell's object, and a fully unchanged nested object is
 * replaced by the shared previous cell. Cells are freed by their last Release, which comes from
 * RemoveValue, Clear or the destructor.
 */
#include "Tavro/Serialization/CIncrementalMemDataObject.h"

#include "Tavro/Core/CEventProvider.h"
#include "Tavro/Serialization/CIncrementalDataBuffer.h"

namespace Tavro::Serialization {

// The unit that snapshots share: one stored value and the number of snapshot entries that
// hold it. Made with one reference; destroyed with its value when the last one is released.
// Listeners of the cell hear every change of the count.
class CIncrementalValueCell : public Tavro::Core::CEventProvider
{
public:
    CIncrementalValueCell() = default;

    CIncrementalDataBuffer& GetBuffer() { return m_buffer; }
    const CIncrementalDataBuffer& GetBuffer() const { return m_buffer; }

    void AddReference()
    {
        ++m_references;
        Notify();
    }

    void Release()
    {
        --m_references;
        Notify();
        // Listeners are notified with the count already at 0, before the cell deletes itself;
        // nothing may use the cell after its last Release.
        if (m_references == 0)
            delete this;
    }

private:
    // Private so that a cell can only be destroyed through Release.
    ~CIncrementalValueCell() override = default;

    CIncrementalDataBuffer m_buffer;
    // The creator holds the first reference, and sharing a cell adds one reference per extra
    // snapshot entry.
    int m_references = 1;
};

namespace {

// These overloads let WriteValue pick the matching setter for its T. The string overload takes
// const char* by reference to match T = const char*.
bool SetValue(CIncrementalDataBuffer& buffer, const bool& value)
{
    return buffer.SetBool(value);
}
bool SetValue(CIncrementalDataBuffer& buffer, const int& value)
{
    return buffer.SetInt(value);
}
bool SetValue(CIncrementalDataBuffer& buffer, const float& value)
{
    return buffer.SetFloat(value);
}
bool SetValue(CIncrementalDataBuffer& buffer, const double& value)
{
    return buffer.SetDouble(value);
}
bool SetValue(CIncrementalDataBuffer& buffer, const char* const& text)
{
    return buffer.SetString(text);
}

} // namespace

// A snapshot with no previous starts as changed, so the first Record of a history is always kept.
CIncrementalMemDataObject::CIncrementalMemDataObject(CIncrementalMemDataObject* previous)
    : m_previous(previous),
      m_unchanged(previous != nullptr)
{
}

CIncrementalMemDataObject::~CIncrementalMemDataObject()
{
    Clear();
}

void CIncrementalMemDataObject::ForgetPrevious()
{
    m_previous = nullptr;
    m_unchanged = false;
}

CIncrementalValueCell* CIncrementalMemDataObject::Find(const char* name) const
{
    if (name == nullptr)
        return nullptr;
    const auto found = m_values.find(name);
    return found == m_values.end() ? nullptr : found->second;
}

CIncrementalValueCell* CIncrementalMemDataObject::FindPrevious(const char* name) const
{
    return m_previous != nullptr ? m_previous->Find(name) : nullptr;
}

// ----- Reads ---------------------------------------------------------------------------------

bool CIncrementalMemDataObject::ReadBool(const char* name, bool& out) const
{
    const CIncrementalValueCell* cell = Find(name);
    return cell != nullptr && cell->GetBuffer().GetBool(out);
}

bool CIncrementalMemDataObject::ReadInt(const char* name, int& out) const
{
    const CIncrementalValueCell* cell = Find(name);
    return cell != nullptr && cell->GetBuffer().GetInt(out);
}

bool CIncrementalMemDataObject::ReadFloat(const char* name, float& out) const
{
    const CIncrementalValueCell* cell = Find(name);
    return cell != nullptr && cell->GetBuffer().GetFloat(out);
}

bool CIncrementalMemDataObject::ReadDouble(const char* name, double& out) const
{
    const CIncrementalValueCell* cell = Find(name);
    return cell != nullptr && cell->GetBuffer().GetDouble(out);
}

bool CIncrementalMemDataObject::ReadString(const char* name, char*& out) const
{
    const CIncrementalValueCell* cell = Find(name);
    return cell != nullptr && cell->GetBuffer().GetString(out);
}

bool CIncrementalMemDataObject::ReadData(const char* name, void*& out, int& size) const
{
    const CIncrementalValueCell* cell = Find(name);
    return cell != nullptr && cell->GetBuffer().GetData(out, size);
}

bool CIncrementalMemDataObject::ReadObject(const char* name, IDeSerialize& object) const
{
    const CIncrementalValueCell* cell = Find(name);
    return cell != nullptr && cell->GetBuffer().GetObject(object);
}

bool CIncrementalMemDataObject::HasValue(const char* name) const
{
    return Find(name) != nullptr;
}

// ----- Writes --------------------------------------------------------------------------------

template <class T>
bool CIncrementalMemDataObject::WriteValue(const char* name, const T& value)
{
    if (name == nullptr)
        return false;
    // Any value already written under this name in this snapshot is released first, since emplace
    // would not replace an existing entry.
    RemoveValue(name);
    if (CIncrementalValueCell* previous = FindPrevious(name))
    {
        // IsEqual also requires the same kind, so an int written where the previous held a float
        // counts as a change.
        if (previous->GetBuffer().IsEqual(value))
        {
            previous->AddReference();
            m_values.emplace(name, previous);
            return true;
        }
    }
    m_unchanged = false;
    CIncrementalValueCell* cell = new CIncrementalValueCell();
    if (!SetValue(cell->GetBuffer(), value))
    {
        // The cell holds only its first reference, so Release deletes it.
        cell->Release();
        return false;
    }
    m_values.emplace(name, cell);
    return true;
}

bool CIncrementalMemDataObject::WriteBool(const char* name, const bool& value)
{
    return WriteValue(name, value);
}

bool CIncrementalMemDataObject::WriteInt(const char* name, const int& value)
{
    return WriteValue(name, value);
}

bool CIncrementalMemDataObject::WriteFloat(const char* name, const float& value)
{
    return WriteValue(name, value);
}

bool CIncrementalMemDataObject::WriteDouble(const char* name, const double& value)
{
    return WriteValue(name, value);
}

bool CIncrementalMemDataObject::WriteString(const char* name, const char* text)
{
    return WriteValue(name, text);
}

bool CIncrementalMemDataObject::WriteData(const char* name, const void* bytes, int size)
{
    if (name == nullptr)
        return false;
    RemoveValue(name);
    if (CIncrementalValueCell* previous = FindPrevious(name))
    {
        // Bytes are compared by size and content, so a change in any byte of a same-size block
        // makes a new cell.
        if (previous->GetBuffer().IsEqual(bytes, size))
        {
            previous->AddReference();
            m_values.emplace(name, previous);
            return true;
        }
    }
    m_unchanged = false;
    CIncrementalValueCell* cell = new CIncrementalValueCell();
    if (!cell->GetBuffer().SetData(bytes, size))
    {
        cell->Release();
        return false;
    }
    m_values.emplace(name, cell);
    return true;
}

bool CIncrementalMemDataObject::WriteObject(const char* name, const ISerialize& object)
{
    if (name == nullptr)
        return false;
    RemoveValue(name);
    CIncrementalValueCell* previous = FindPrevious(name);
    // A new cell is always built; whether it is kept is decided only after the object has written
    // into it.
    CIncrementalValueCell* cell = new CIncrementalValueCell();
    bool childUnchanged = false;
    const bool result =
        cell->GetBuffer().SetObject(object, previous != nullptr ? &previous->GetBuffer() : nullptr, childUnchanged);
    // The child's state is folded in whether or not Serialize succeeded. A child without a
    // previous object is never unchanged.
    m_unchanged = m_unchanged && childUnchanged;
    if (!result)
    {
        cell->Release();
        return false;
    }
    // Releasing the new cell deletes its nested snapshot, whose cells all came from the previous
    // object and so lose just the extra reference.
    if (childUnchanged && previous != nullptr)
    {
        // The object wrote only what the previous snapshot holds: share that whole subtree.
        cell->Release();
        previous->AddReference();
        cell = previous;
    }
    m_values.emplace(name, cell);
    return true;
}

void CIncrementalMemDataObject::Clear()
{
    CMap values;
    // Swapping first empties m_values before any cell is released, so the map never holds a freed
    // cell.
    values.swap(m_values);
    for (auto& entry : values)
        entry.second->Release();
}

bool CIncrementalMemDataObject::RemoveValue(const char* name)
{
    if (name == nullptr)
        return true;
    const auto found = m_values.find(name);
    if (found != m_values.end())
    {
        CIncrementalValueCell* cell = found->second;
        // Erased before Release for the same reason: the map never points at a deleted cell.
        m_values.erase(found);
        cell->Release();
    }
    return true;
}

} // namespace Tavro::Serialization
