/*
 * Stores named values in memory, each as a CDataBuffer owned by an unordered map keyed by new
 * char[] copies of the names. Writes replace any entry of the same name, and reads find the buffer
 * and ask it for the kind they want. RemoveValue and Clear free both the key and the buffer.
 * Serialize writes the count and then a name/object pair per entry under indexed names, and
 * DeSerialize rebuilds the map from that layout.
 */
#include "Tavro/Serialization/CMemDataObject.h"

#include "Tavro/Core/CCharString.h"
#include "Tavro/Serialization/CDataBuffer.h"
#include "Tavro/Serialization/IntToText.h"
#include "Tavro/Serialization/StoredCount.h"

#include <cstdint>
#include <cstring>

namespace Tavro::Serialization {

size_t CMemDataObject::CNameHash::operator()(const char* name) const
{
    // The framework's text hash (as CCharStringHash), on the C string itself so that a
    // lookup by name needs no temporary string.
    uint64_t h = 0;
    // Each byte is taken as signed and added to five times the running hash, e.g. "ab" gives
    // 5*97+98 = 583. A byte above 127 adds a negative amount, which wraps in uint64_t.
    for (const char* p = name; *p != '\0'; ++p)
        h = 5 * h + static_cast<uint64_t>(static_cast<int64_t>(static_cast<int8_t>(*p)));
    return static_cast<size_t>(h);
}

bool CMemDataObject::CNameEquals::operator()(const char* a, const char* b) const
{
    // Keys are compared by content, so a lookup with any pointer to the same text finds the entry.
    return std::strcmp(a, b) == 0;
}

CMemDataObject::CMemDataObject()
{
}

CMemDataObject::~CMemDataObject()
{
    Clear();
}

const CDataBuffer* CMemDataObject::Find(const char* name) const
{
    if (name == nullptr)
        return nullptr;
    const auto found = m_values.find(name);
    return found == m_values.end() ? nullptr : found->second;
}

void CMemDataObject::Insert(const char* name, CDataBuffer* holder)
{
    const size_t length = std::strlen(name) + 1;
    char* key = new char[length];
    std::memcpy(key, name, length);
    // The map takes ownership of key and holder only when the insert succeeds.
    if (!m_values.emplace(key, holder).second)
    {
        // Only a stored map that repeats a name gets here: the first entry stays.
        delete[] key;
        delete holder;
    }
}

// ----- Reads --------------------------------------------------------------------------------

bool CMemDataObject::ReadBool(const char* name, bool& out) const
{
    const CDataBuffer* holder = Find(name);
    return holder != nullptr && holder->GetBool(out);
}

bool CMemDataObject::ReadInt(const char* name, int& out) const
{
    const CDataBuffer* holder = Find(name);
    return holder != nullptr && holder->GetInt(out);
}

bool CMemDataObject::ReadFloat(const char* name, float& out) const
{
    const CDataBuffer* holder = Find(name);
    return holder != nullptr && holder->GetFloat(out);
}

bool CMemDataObject::ReadDouble(const char* name, double& out) const
{
    const CDataBuffer* holder = Find(name);
    return holder != nullptr && holder->GetDouble(out);
}

bool CMemDataObject::ReadString(const char* name, char*& out) const
{
    const CDataBuffer* holder = Find(name);
    return holder != nullptr && holder->GetString(out);
}

bool CMemDataObject::ReadData(const char* name, void*& out, int& size) const
{
    const CDataBuffer* holder = Find(name);
    return holder != nullptr && holder->GetData(out, size);
}

bool CMemDataObject::ReadObject(const char* name, IDeSerialize& object) const
{
    const CDataBuffer* holder = Find(name);
    return holder != nullptr && holder->GetObject(object);
}

bool CMemDataObject::HasValue(const char* name) const
{
    return Find(name) != nullptr;
}

// ----- Writes -------------------------------------------------------------------------------

bool CMemDataObject::WriteBool(const char* name, const bool& value)
{
    RemoveValue(name);
    // Every write returns true whatever the setter reports. RemoveValue first frees the old entry
    // so that Insert does not hit the duplicate path.
    CDataBuffer* holder = new CDataBuffer(0);
    holder->SetBool(value);
    Insert(name, holder);
    return true;
}

bool CMemDataObject::WriteInt(const char* name, const int& value)
{
    RemoveValue(name);
    CDataBuffer* holder = new CDataBuffer(0);
    holder->SetInt(value);
    Insert(name, holder);
    return true;
}

bool CMemDataObject::WriteFloat(const char* name, const float& value)
{
    RemoveValue(name);
    CDataBuffer* holder = new CDataBuffer(0);
    holder->SetFloat(value);
    Insert(name, holder);
    return true;
}

bool CMemDataObject::WriteDouble(const char* name, const double& value)
{
    RemoveValue(name);
    CDataBuffer* holder = new CDataBuffer(0);
    holder->SetDouble(value);
    Insert(name, holder);
    return true;
}

bool CMemDataObject::WriteString(const char* name, const char* text)
{
    RemoveValue(name);
    CDataBuffer* holder = new CDataBuffer(0);
    holder->SetString(text);
    Insert(name, holder);
    return true;
}

bool CMemDataObject::WriteData(const char* name, const void* bytes, int size)
{
    RemoveValue(name);
    CDataBuffer* holder = new CDataBuffer(0);
    holder->SetData(bytes, size);
    Insert(name, holder);
    return true;
}

bool CMemDataObject::WriteObject(const char* name, const ISerialize& object)
{
    RemoveValue(name);
    CDataBuffer* holder = new CDataBuffer(0);
    holder->SetObject(object);
    Insert(name, holder);
    return true;
}

bool CMemDataObject::RemoveValue(const char* name)
{
    if (name == nullptr)
        return true;
    const auto found = m_values.find(name);
    if (found != m_values.end())
    {
        const char* key = found->first;
        CDataBuffer* holder = found->second;
        // The entry is erased before its key is freed, because the map hashes and compares through
        // that key pointer.
        m_values.erase(found);
        delete[] key;
        delete holder;
    }
    return true;
}

void CMemDataObject::Clear()
{
    // The clear() afterwards only destroys the entries, so the freed keys are not read again.
    for (auto& entry : m_values)
    {
        delete[] entry.first;
        delete entry.second;
    }
    m_values.clear();
}

// ----- Persistence --------------------------------------------------------------------------

bool CMemDataObject::Serialize(IWriteDataStream& stream) const
{
    bool ok = stream.WriteInt("ItemsCount", GetCount());
    Tavro::Core::CCharString itemName;
    Tavro::Core::CCharString item;
    int index = 0;
    // Indices follow the map's iteration order, not the order of writes.
    for (const auto& entry : m_values)
    {
        MakeIndexedName("ItemName", index, itemName);
        MakeIndexedName("Item", index, item);
        // Each write is made before && ok, so a failure is recorded but the remaining items are
        // still written.
        ok = stream.WriteString(itemName.GetString(), entry.first) && ok;
        ok = stream.WriteObject(item.GetString(), *entry.second) && ok;
        ++index;
    }
    return ok;
}

bool CMemDataObject::DeSerialize(const IReadDataStream& stream)
{
    // The map is emptied first, so a failed read leaves it empty or holding only the items read so
    // far.
    Clear();
    int count = 0;
    if (!stream.ReadInt("ItemsCount", count))
        return false;
    // A damaged count must not loop or allocate without limit; a negative one reads nothing.
    if (IsStoredCountTooLarge(count))
        return false;
    bool result = true;
    Tavro::Core::CCharString itemName;
    Tavro::Core::CCharString item;
    for (int i = 0; i < count; ++i)
    {
        MakeIndexedName("ItemName", i, itemName);
        MakeIndexedName("Item", i, item);
        CDataBuffer* holder = new CDataBuffer(0);
        const bool objectOk = stream.ReadObject(item.GetString(), *holder);
        char* name = nullptr;
        const bool nameOk = stream.ReadString(itemName.GetString(), name);
        // A stored null name cannot be a key.
        if (objectOk && nameOk && name != nullptr)
        {
            // Insert copies the name, so name is freed below in either case; a repeated name keeps
            // its first entry.
            Insert(name, holder);
        }
        else
        {
            // A bad item is dropped and marks the result false, but the loop goes on with the
            // items after it.
            delete holder;
            result = false;
        }
        delete[] name;
    }
    return result;
}

} // namespace Tavro::Serialization
