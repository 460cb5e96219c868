/*
 * Exposes one record of the factory preset document as a preset: MakeKey builds the record key
 * from the stored index, GetName reads only the program name through a small deserializer, and
 * Apply reads the whole record into the internals. Without attached internals both do nothing and
 * GetName returns an empty string.
 */
#include "Tavro/Audio/Plugin/CAudioPluginXMLPreset.h"

#include "Tavro/Audio/Plugin/CAudioPluginInternalsBase.h"
#include "Tavro/Serialization/CXmlDataObject.h"
#include "Tavro/Serialization/IReadDataStream.h"
#include "Tavro/Serialization/IntToText.h"

namespace Tavro::Audio::Plugin {

bool CProgramNameDeSerializer::DeSerialize(const Serialization::IReadDataStream& stream)
{
    char* name = nullptr;
    const bool found = stream.ReadString("progName", name);
    m_name.Assign(found ? name : "");
    // name starts null, so this delete is harmless when ReadString allocated nothing.
    delete[] name;
    return found;
}

void CAudioPluginXMLPreset::MakeKey(Core::CCharString& key) const
{
    Serialization::MakeIndexedName("Preset", m_index, key);
}

const char* CAudioPluginXMLPreset::GetName()
{
    if (m_internals == nullptr)
        return "";
    Core::CCharString key;
    MakeKey(key);
    CProgramNameDeSerializer reader;
    if (m_internals->GetFactoryPresetDocument().ReadObject(key.GetString(), reader))
        m_name.Assign(reader.GetName());
    return m_name.GetString();
}

void CAudioPluginXMLPreset::Apply()
{
    if (m_internals == nullptr)
        return;
    Core::CCharString key;
    MakeKey(key);
    m_internals->GetFactoryPresetDocument().ReadObject(key.GetString(), *m_internals);
}

} // namespace Tavro::Audio::Plugin
