/*
 * Keeps a map from element name to an owned attribute set whose "base_type" names the type that
 * element stands for. Define merges into an existing entry or hands a new name to AddDefinition,
 * which checks base_type before storing a copy. GetBaseType and Resolve read entries through
 * FindDefinition. Serialize and DeSerialize move the whole map through a stream with
 * WriteNamedItems and ReadNamedItems, each entry wrapped as a named CSerializableNamedAttributes.
 */
#include "Tavro/SkinEngine/Language/CDefineParser.h"

#include "Tavro/Core/IMessageLog.h"
#include "Tavro/Serialization/TSerializableNamedPointer.h"
#include "Tavro/SkinEngine/Language/CSerializableNamedAttributes.h"
#include "Tavro/SkinEngine/Language/ForEachAttribute.h"
#include "Tavro/SkinEngine/Language/NamedItems.h"

namespace Tavro::SkinEngine {

using Tavro::Containers::CNamedAttributes;
using Tavro::Containers::IConstNamedAttributes;
using Tavro::Containers::INamedAttributes;
using Tavro::Core::CCharString;
using Tavro::Core::IMessageLog;
using Tavro::Serialization::CSerializableNamedAttributes;
using TNamedDefinition = Tavro::Serialization::TSerializableNamedPointer<CSerializableNamedAttributes>;

namespace {
// Attribute key of the base type, read by AddDefinition's checks, GetBaseType and Resolve.
constexpr const char* kBaseType = "base_type";
}

CDefineParser::CDefineParser(IMessageLog* log) : m_log(log)
{
}

CDefineParser::~CDefineParser()
{
    // Destroying the map's unique_ptrs deletes every stored attribute set.
    ClearDefinitions();
}

void CDefineParser::Log(int32_t kind, const char* name, const char* text) const
{
    if (m_log == nullptr)
        return;
    // Name and text are joined with no separator, so the texts start with ": "; name "BIG_KNOB"
    // gives "BIG_KNOB: invalid definition, ...".
    CCharString message(name);
    message.Append(text);
    m_log->Log(kind, message.GetString(), 0);
}

const CNamedAttributes* CDefineParser::FindDefinition(const char* name) const
{
    if (name == nullptr)
        return nullptr;
    const auto found = m_definitions.find(CCharString(name));
    // The pointer stays valid until the entry is undefined, replaced by AddDefinition or cleared.
    return found == m_definitions.end() ? nullptr : found->second.get();
}

void CDefineParser::Define(const char* name, const IConstNamedAttributes& attributes)
{
    if (name == nullptr)
        return;
    const auto found = m_definitions.find(CCharString(name));
    if (found == m_definitions.end())
    {
        // Only a new name goes through the base_type checks.
        AddDefinition(name, attributes);
        return;
    }
    // Merged in place: attributes not given again keep their old values, so {base_type=KNOB,
    // image=a.png} merged with {image=b.png} becomes {base_type=KNOB, image=b.png}.
    CNamedAttributes& definition = *found->second;
    ForEachAttribute(attributes, [&definition](const char* attribute, const char* value) {
        definition.SetAttribute(attribute, value);
    });
    // The warning follows the merge even when attributes is empty.
    Log(IMessageLog::eWarning, name,
        ": this element has already been defined. The new definition overrides the previous one.");
}

void CDefineParser::AddDefinition(const char* name, const IConstNamedAttributes& attributes)
{
    if (name == nullptr)
        return;
    const char* base = attributes.GetAttribute(kBaseType);
    if (base == nullptr)
    {
        Log(IMessageLog::eError, name, ": invalid definition, the mandatory 'base_type' attribute is not defined");
        return;
    }
    // Rejects a definition whose base is itself: base_type="BIG_KNOB" on BIG_KNOB.
    if (CCharString(base).Equals(name))
    {
        Log(IMessageLog::eError, name, ": base_type cannot be the same as the defined element name.");
        return;
    }
    // operator[] replaces any existing entry and deletes its set; Define reaches this only for new
    // names, but a direct call overwrites silently.
    m_definitions[CCharString(name)] = std::make_unique<CNamedAttributes>(attributes);
}

void CDefineParser::Undefine(const char* name)
{
    if (name != nullptr)
        m_definitions.erase(CCharString(name));
}

void CDefineParser::ClearDefinitions()
{
    m_definitions.clear();
}

const char* CDefineParser::GetBaseType(const char* name) const
{
    const CNamedAttributes* definition = FindDefinition(name);
    return definition == nullptr ? nullptr : definition->GetAttribute(kBaseType);
}

const char* CDefineParser::Resolve(const char* name, INamedAttributes& attributes) const
{
    const CNamedAttributes* definition = FindDefinition(name);
    if (definition == nullptr)
        return nullptr;
    // The element's own values win; only missing attributes are filled, base_type included:
    // definition {base_type=KNOB, image=big.png} on element {image=mine.png} yields
    // {image=mine.png, base_type=KNOB}.
    ForEachAttribute(*definition, [&attributes](const char* attribute, const char* value) {
        if (attributes.GetAttribute(attribute) == nullptr)
            attributes.SetAttribute(attribute, value);
    });
    // The returned text belongs to the definition and lives as long as it does.
    return definition->GetAttribute(kBaseType);
}

bool CDefineParser::Serialize(Tavro::Serialization::IWriteDataStream& stream) const
{
    return WriteNamedItems(stream, m_definitions, [&stream](const char* key, const auto& entry) {
        // The adapter only points at the stored set and lives just for this write.
        CSerializableNamedAttributes value(entry.second.get());
        return stream.WriteObject(key, TNamedDefinition(entry.first.GetString(), &value));
    });
}

bool CDefineParser::DeSerialize(const Tavro::Serialization::IReadDataStream& stream)
{
    return ReadNamedItems(stream, [this, &stream](const char* key) {
        // The new set stays owned here until emplaced, so a failed read frees it when the lambda
        // returns.
        auto attributes = std::make_unique<CNamedAttributes>();
        CSerializableNamedAttributes value(attributes.get());
        // The name starts null and is filled in by the read.
        TNamedDefinition item(nullptr, &value);
        if (!stream.ReadObject(key, item))
            return false;
        // emplace keeps an earlier definition of the same name.
        m_definitions.emplace(CCharString(item.GetName()), std::move(attributes));
        // Reported as success even when an earlier definition won; the unused set is then deleted.
        return true;
    });
}

} // namespace Tavro::SkinEngine
