/*
 * Holds the plug-in's global defaults: the skin file, MIDI CC mappings for input and output
 * parameters, output automation flags and the output refresh rate. It reads and writes them as XML
 * at the path that IAudioPluginDataPath gives. Each group has its own lock, and each getter and
 * setter copies under that lock; the two refresh rates are atomics. SetParams sizes the
 * collections from the parameter descriptions and fills them with defaults; until it runs, the
 * defaults have no descriptions and write no items. Load restores every default before applying
 * the file.
 */
#include "Tavro/Audio/Plugin/CAudioPluginDefaultSettings.h"

#include "Tavro/Audio/Plugin/AudioPluginFolders.h"
#include "Tavro/Audio/Plugin/CopyMIDICCSettings.h"
#include "Tavro/Audio/Plugin/IAudioPluginDataPath.h"
#include "Tavro/Core/CAutoLock.h"
#include "Tavro/Core/CFilePath.h"
#include "Tavro/Serialization/CXmlDataObject.h"
#include "Tavro/Serialization/IReadDataStream.h"
#include "Tavro/Serialization/IWriteDataStream.h"
#include "Tavro/Serialization/TVectorDeSerializer.h"
#include "Tavro/Serialization/TVectorSerializer.h"

#include <cmath>
#include <cstdio>
#include <type_traits>
#include <utility>

namespace Tavro::Audio::Plugin {

namespace {

// Version 2 files carry automation settings; DeSerialize reads them only from version 2 on.
constexpr int kVersion = 2;
constexpr const char* kItemPrefix = "item";
// 128 controller numbers (0 to 127) and 16 MIDI channels.
constexpr int kControllers = 128;
constexpr int kChannels = 16;

// The owned arrays behind the collections, whose items are the concrete (serialisable)
// settings.
using TMIDICCSettingArray =
    std::remove_reference_t<decltype(std::declval<CAudioPluginDefaultSettings::CMIDICCSettings&>().GetVector())>;
using TAutomationSettingArray =
    std::remove_reference_t<decltype(std::declval<CAudioPluginDefaultSettings::CAutomationSettings&>().GetVector())>;

int32_t SmallerCount(int32_t a, int32_t b)
{
    return a < b ? a : b;
}

// Writes consecutive controllers starting at (channel, number) into the first n items,
// moving to the next channel after controller 127 and back to channel 1 after 16.
void WriteControllerSequence(Containers::TIVector<IMIDICCSetting>& destination,
                             const Containers::TIConstVector<DataModel::Objects::IConstParamInfo>& infos, int32_t n,
                             int channel, int number)
{
    // Example: starting at (1, 126) with n = 4 gives (1,126), (1,127), (2,0), (2,1); after
    // (16,127) comes (1,0). Every item starts disabled and takes its range from the description at
    // the same index.
    for (int32_t i = 0; i < n; ++i)
    {
        IMIDICCSetting& item = destination.GetAt(i);
        const DataModel::Objects::IConstParamInfo& info = infos.GetAt(i);
        item.SetChannel(channel);
        item.SetEnabled(false);
        item.SetNumber(number);
        item.SetMin(info.GetMinValue());
        item.SetMax(info.GetMaxValue());
        if (++number == kControllers)
        {
            number = 0;
            if (++channel == kChannels + 1)
                channel = 1;
        }
    }
}

// Null becomes an empty string, so the result is always a new[] string that the caller frees.
char* CopyText(const char* text)
{
    return Core::CCharString(text != nullptr ? text : "").Duplicate();
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Construction

CAudioPluginDefaultSettings::CAudioPluginDefaultSettings(const IAudioPluginDataPath* paths) : m_paths(paths)
{
    // Both strings are handed to Adopt rather than freed here. The data folder is set only here
    // and anchors relative skin paths.
    char* text = nullptr;
    GetDefaultSkinFile(text);
    m_skinFile.Adopt(text);
    text = nullptr;
    GetDataFolder(text);
    m_dataFolder.Adopt(text);
}

CAudioPluginDefaultSettings::~CAudioPluginDefaultSettings() = default;

void CAudioPluginDefaultSettings::SetParams(const CParamInfoVector& inputs, const CParamInfoVector& outputs)
{
    {
        // The descriptions are copied and the collection resized before the defaults are written,
        // so every item gets a fresh default and earlier choices for this group are dropped.
        Core::CAutoLock lock(m_inputCCLock);
        m_inputInfos.CopyFrom(inputs);
        m_inputCCSettings.GetVector().SetCount(m_inputInfos.GetCount());
        GetDefaultInputCCSettings(m_inputCCSettings);
    }
    {
        Core::CAutoLock lock(m_outputCCLock);
        m_outputInfos.CopyFrom(outputs);
        m_outputCCSettings.GetVector().SetCount(m_outputInfos.GetCount());
        GetDefaultOutputCCSettings(m_outputCCSettings);
    }
    {
        // Automation follows the output count, and its default pass reads the output descriptions
        // stored just above.
        Core::CAutoLock lock(m_automationLock);
        m_outputAutomationSettings.GetVector().SetCount(outputs.GetCount());
        GetDefaultOutputAutomationSettings(m_outputAutomationSettings);
    }
}

// ---------------------------------------------------------------------------------------------
// The file

void CAudioPluginDefaultSettings::Load()
{
    // With no data path object or an empty path, Load returns at once and every setting keeps its
    // current value.
    const char* path = m_paths != nullptr ? m_paths->GetGlobalSettingsFilePath() : "";
    if (path == nullptr || path[0] == '\0')
        return;
    Serialization::CXmlDataObject data("Root", 0);

    {
        // The groups go back to their defaults one at a time, each under its own lock, so another
        // thread may briefly see some groups reset and others not yet.
        char* skin = nullptr;
        GetDefaultSkinFile(skin);
        Core::CAutoLock lock(m_skinLock);
        m_skinFile.Adopt(skin);
    }
    {
        Core::CAutoLock lock(m_inputCCLock);
        GetDefaultInputCCSettings(m_inputCCSettings);
    }
    {
        Core::CAutoLock lock(m_outputCCLock);
        GetDefaultOutputCCSettings(m_outputCCSettings);
    }
    {
        Core::CAutoLock lock(m_automationLock);
        GetDefaultOutputAutomationSettings(m_outputAutomationSettings);
    }
    // The rate in use restarts from the value given to SetDefaultOutputRefreshRate.
    m_outputRefreshRate.store(GetDefaultOutputRefreshRate());

    // Whatever a damaged file holds that can be read is applied; the rest stays on the
    // defaults set above.
    if (data.LoadFile(path))
        DeSerialize(data);
}

void CAudioPluginDefaultSettings::Save()
{
    // Same rule as Load: nothing is written without a path.
    const char* path = m_paths != nullptr ? m_paths->GetGlobalSettingsFilePath() : "";
    if (path == nullptr || path[0] == '\0')
        return;
    Serialization::CXmlDataObject data("GlobalSettings", 0);
    Serialize(data);

    // Written beside the file and moved over it only when complete: a write that fails half
    // way (a full disk) must not cost the user the preferences saved before.
    Core::CCharString temporary(path);
    // Example: settings.xml is first written as settings.xml.tmp.
    temporary.Append(".tmp");
    if (data.SaveFile(temporary.GetString()))
    {
        // When the move fails, the temporary file is deleted and the earlier file stays as it was.
        if (std::rename(temporary.GetString(), path) != 0)
            std::remove(temporary.GetString());
    }
    else
    {
        std::remove(temporary.GetString());
    }
}

// ---------------------------------------------------------------------------------------------
// Groups

void CAudioPluginDefaultSettings::SetSkinFile(const char* path)
{
    Core::CAutoLock lock(m_skinLock);
    // Stored as given. Only paths read from the file are resolved against the data folder.
    m_skinFile.Assign(path);
}

void CAudioPluginDefaultSettings::SetInputCCSettings(const Containers::TIConstVector<IMIDICCSetting>& source)
{
    Core::CAutoLock lock(m_inputCCLock);
    CopyMIDICCSettings(source, m_inputCCSettings);
    // Listeners are notified after the copy is complete.
    m_inputCCSettingsChangedEvent.Notify();
}

void CAudioPluginDefaultSettings::SetOutputCCSettings(const Containers::TIConstVector<IMIDICCSetting>& source)
{
    Core::CAutoLock lock(m_outputCCLock);
    CopyMIDICCSettings(source, m_outputCCSettings);
    m_outputCCSettingsChangedEvent.Notify();
}

void CAudioPluginDefaultSettings::SetOutputAutomationSettings(
    const Containers::TIConstVector<IAutomationSetting>& source)
{
    Core::CAutoLock lock(m_automationLock);
    // Only the enabled flag is taken, for as many items as both collections hold. Extra source
    // items are ignored, and extra stored items keep their flags.
    const int32_t n = SmallerCount(source.GetCount(), m_outputAutomationSettings.GetCount());
    for (int32_t i = 0; i < n; ++i)
        m_outputAutomationSettings.GetAt(i).SetEnabled(source.GetAt(i).IsEnabled());
    m_outputAutomationSettingsChangedEvent.Notify();
}

void CAudioPluginDefaultSettings::GetSkinFile(char*& out) const
{
    Core::CAutoLock lock(m_skinLock);
    // A new[] copy that the caller frees with delete[].
    out = m_skinFile.Duplicate();
}

void CAudioPluginDefaultSettings::GetInputCCSettings(Containers::TIVector<IMIDICCSetting>& destination) const
{
    Core::CAutoLock lock(m_inputCCLock);
    CopyMIDICCSettings(m_inputCCSettings, destination);
}

void CAudioPluginDefaultSettings::GetOutputCCSettings(Containers::TIVector<IMIDICCSetting>& destination) const
{
    Core::CAutoLock lock(m_outputCCLock);
    CopyMIDICCSettings(m_outputCCSettings, destination);
}

void CAudioPluginDefaultSettings::GetOutputAutomationSettings(
    Containers::TIVector<IAutomationSetting>& destination) const
{
    Core::CAutoLock lock(m_automationLock);
    // Destination items beyond the stored count are not touched.
    const int32_t n = SmallerCount(destination.GetCount(), m_outputAutomationSettings.GetCount());
    for (int32_t i = 0; i < n; ++i)
        destination.GetAt(i).SetEnabled(m_outputAutomationSettings.GetAt(i).IsEnabled());
}

// ---------------------------------------------------------------------------------------------
// Defaults

void CAudioPluginDefaultSettings::GetDefaultSkinFile(char*& out) const
{
    // Asked from the data path object each time; without one the result is "".
    out = CopyText(m_paths != nullptr ? m_paths->GetDefaultSkinFilePath() : "");
}

void CAudioPluginDefaultSettings::GetDefaultInputCCSettings(Containers::TIVector<IMIDICCSetting>& destination) const
{
    // Example: 20 inputs map to channel 0, controllers 0 to 19. 200 inputs do not fit in 128
    // controllers, so they start at channel 1 and end at channel 2, controller 71.
    const int32_t n = SmallerCount(destination.GetCount(), m_inputInfos.GetCount());
    if (n <= kControllers)
        WriteControllerSequence(destination, m_inputInfos, n, 0, 0);
    else
        WriteControllerSequence(destination, m_inputInfos, n, 1, 0);
}

void CAudioPluginDefaultSettings::GetDefaultOutputCCSettings(Containers::TIVector<IMIDICCSetting>& destination) const
{
    const int32_t n = SmallerCount(destination.GetCount(), m_outputInfos.GetCount());
    // Outputs start at channel 1, controller 1: three outputs get controllers 1, 2 and 3, and the
    // 128th moves on to channel 2, controller 0.
    WriteControllerSequence(destination, m_outputInfos, n, 1, 1);
}

void CAudioPluginDefaultSettings::GetDefaultOutputAutomationSettings(
    Containers::TIVector<IAutomationSetting>& destination) const
{
    const int32_t n = SmallerCount(destination.GetCount(), m_outputInfos.GetCount());
    // All start disabled; items past the output description count are not touched.
    for (int32_t i = 0; i < n; ++i)
        destination.GetAt(i).SetEnabled(false);
}

// ---------------------------------------------------------------------------------------------
// Events and rates

Core::IEventProvider& CAudioPluginDefaultSettings::GetInputCCSettingsChangedEvent() const
{
    return m_inputCCSettingsChangedEvent;
}

Core::IEventProvider& CAudioPluginDefaultSettings::GetOutputCCSettingsChangedEvent() const
{
    return m_outputCCSettingsChangedEvent;
}

Core::IEventProvider& CAudioPluginDefaultSettings::GetOutputAutomationSettingsChangedEvent() const
{
    return m_outputAutomationSettingsChangedEvent;
}

Core::IEventProvider& CAudioPluginDefaultSettings::GetSkinFileChangedEvent() const
{
    return m_skinFileChangedEvent;
}

double CAudioPluginDefaultSettings::GetOutputRefreshRate() const
{
    // Atomic, so any thread may read it without the group locks.
    return m_outputRefreshRate.load();
}

void CAudioPluginDefaultSettings::SetDefaultOutputRefreshRate(double rate)
{
    // Only the default changes; the rate in use takes it at the next Load.
    m_defaultOutputRefreshRate.store(rate);
}

double CAudioPluginDefaultSettings::GetDefaultOutputRefreshRate() const
{
    return m_defaultOutputRefreshRate.load();
}

// ---------------------------------------------------------------------------------------------
// Persistence

bool CAudioPluginDefaultSettings::Serialize(Serialization::IWriteDataStream& stream) const
{
    // Each write comes before "&& ok", so one failed write does not stop the later groups: if the
    // version write fails, all four groups are still written and false is returned.
    bool ok = stream.WriteInt("version", kVersion);
    {
        Core::CAutoLock lock(m_skinLock);
        Core::CFilePath skin(m_skinFile.GetString());
        // Stored relative to the data folder; DeSerialize resolves it against the same folder.
        skin.MakeRelative(m_dataFolder.GetString());
        ok = stream.WriteString("skinFile", skin.GetPath()) && ok;
    }
    {
        Core::CAutoLock lock(m_inputCCLock);
        // The serializer walks the concrete array behind the collection while this group's lock is
        // held, naming each entry with the item prefix.
        const Serialization::TVectorSerializer<const TMIDICCSettingArray> writer(&m_inputCCSettings.GetVector(),
                                                                                 kItemPrefix);
        ok = stream.WriteObject("inputCCSettings", writer) && ok;
    }
    {
        Core::CAutoLock lock(m_outputCCLock);
        const Serialization::TVectorSerializer<const TMIDICCSettingArray> writer(&m_outputCCSettings.GetVector(),
                                                                                 kItemPrefix);
        ok = stream.WriteObject("outputCCSettings", writer) && ok;
    }
    {
        Core::CAutoLock lock(m_automationLock);
        const Serialization::TVectorSerializer<const TAutomationSettingArray> writer(
            &m_outputAutomationSettings.GetVector(), kItemPrefix);
        ok = stream.WriteObject("outputAutomationSettings", writer) && ok;
    }
    return ok;
}

bool CAudioPluginDefaultSettings::DeSerialize(const Serialization::IReadDataStream& stream)
{
    // A file without a version leaves 0 here, which the automation check below treats as an old
    // file.
    int version = 0;
    bool ok = stream.ReadInt("version", version);

    char* skin = nullptr;
    // When the skin key is missing or empty, the skin keeps its current value and the result is
    // false.
    if (stream.ReadString("skinFile", skin) && skin != nullptr && skin[0] != '\0')
    {
        Core::CFilePath path(skin);
        path.MakeAbsolute(m_dataFolder.GetString());
        Core::CAutoLock lock(m_skinLock);
        m_skinFile.Assign(path.GetPath());
    }
    else
    {
        ok = false;
    }
    // The string read is freed whether or not it was used; delete[] on null does nothing.
    delete[] skin;

    {
        Core::CAutoLock lock(m_inputCCLock);
        // Items are read straight into the stored array while the lock is held, and no change
        // event is notified.
        Serialization::TVectorDeSerializer<TMIDICCSettingArray> reader(&m_inputCCSettings.GetVector(), kItemPrefix);
        ok = stream.ReadObject("inputCCSettings", reader) && ok;
    }
    {
        Core::CAutoLock lock(m_outputCCLock);
        Serialization::TVectorDeSerializer<TMIDICCSettingArray> reader(&m_outputCCSettings.GetVector(), kItemPrefix);
        ok = stream.ReadObject("outputCCSettings", reader) && ok;
    }
    {
        Core::CAutoLock lock(m_automationLock);
        // Example: version 1, or a missing version read as 0, resets automation to all disabled
        // and does not read the key.
        if (version <= 1)
        {
            // Older files kept no automation settings worth reading.
            GetDefaultOutputAutomationSettings(m_outputAutomationSettings);
        }
        else
        {
            Serialization::TVectorDeSerializer<TAutomationSettingArray> reader(&m_outputAutomationSettings.GetVector(),
                                                                               kItemPrefix);
            ok = stream.ReadObject("outputAutomationSettings", reader) && ok;
        }
    }

    // Instances divide the sample rate by this rate to pace their outputs.
    double rate = 0.0;
    // Zero, negative, infinite or NaN rates are ignored, which keeps the rate set by Load's reset;
    // a missing key does not make the result false.
    if (stream.ReadDouble("outputRefreshRate", rate) && std::isfinite(rate) && rate > 0.0)
        m_outputRefreshRate.store(rate);

    return ok;
}

const char* CAudioPluginDefaultSettings::GetTypeId() const
{
    return GUID;
}

} // namespace Tavro::Audio::Plugin
