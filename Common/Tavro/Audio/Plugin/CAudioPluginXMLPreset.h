#pragma once

#include "Tavro/Audio/Plugin/IPreset.h"
#include "Tavro/Core/CCharString.h"
#include "Tavro/Serialization/IDeSerialize.h"

#include <cstdint>

namespace Tavro::Audio::Plugin {

class CAudioPluginInternalsBase;

// Reads only "progName" from a plug-in state record.
class CProgramNameDeSerializer : public virtual Serialization::IDeSerialize
{
public:
    ~CProgramNameDeSerializer() override = default;
    // True when "progName" was present; the name is empty otherwise.
    bool DeSerialize(const Serialization::IReadDataStream& stream) override;
    const Core::CCharString& GetName() const { return m_name; }

private:
    Core::CCharString m_name;
};

// Entry i of the parsed "factory.presets" bank (the record "Preset<i>" of the internals'
// "Presets" data object). Main thread.
class CAudioPluginXMLPreset : public virtual IPreset
{
public:
    CAudioPluginXMLPreset() = default;
    CAudioPluginXMLPreset(const CAudioPluginXMLPreset&) = delete;
    CAudioPluginXMLPreset& operator=(const CAudioPluginXMLPreset&) = delete;
    ~CAudioPluginXMLPreset() override = default;

    // The record's "progName", read anew on every call; when it cannot be read, the name read
    // last ("" at first). Valid until the next call.
    const char* GetName() override;
    // Restores the record into the internals (their state reader handles what it lacks).
    void Apply() override;

    void Attach(CAudioPluginInternalsBase* internals, int32_t index)
    {
        m_internals = internals;
        m_index = index;
    }

private:
    void MakeKey(Core::CCharString& key) const;

    CAudioPluginInternalsBase* m_internals = nullptr;
    int32_t m_index = 0;
    Core::CCharString m_name;
};

} // namespace Tavro::Audio::Plugin
