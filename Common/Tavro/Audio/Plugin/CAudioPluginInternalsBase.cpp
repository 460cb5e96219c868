/*
 * Implements the core of one plug-in instance. Construction puts the filter's parameters behind a
 * leading Bypass parameter, subscribes to the three change events of the global default settings,
 * copies those defaults in, applies the output refresh rate and picks XML or built-in presets.
 * ConnectHost fills the connections record that the model and GUI use until Disconnect or
 * destruction. Serialize writes a per-instance settings group only when the instance does not
 * follow the defaults; DeSerialize copies each group from the defaults before it reads. EndBlock
 * and GetOutputDataSync choose the same pacing object: the filter's own when it has one, else the
 * instance's.
 */
#include "Tavro/Audio/Plugin/CAudioPluginInternalsBase.h"

#include "Tavro/Audio/DSP/CParamsValues.h"
#include "Tavro/Audio/DSP/IFilter.h"
#include "Tavro/Audio/DSP/IInputInfo.h"
#include "Tavro/Audio/DSP/IOutputDataSync.h"
#include "Tavro/Audio/DSP/IOutputInfo.h"
#include "Tavro/Audio/DSP/IProcessInfo.h"
#include "Tavro/Audio/Plugin/CAudioPluginDefaultSettings.h"
#include "Tavro/Audio/Plugin/CAudioPluginLegacyPresets.h"
#include "Tavro/Audio/Plugin/CAudioPluginXMLPresets.h"
#include "Tavro/Audio/Plugin/IAudioPluginDataPath.h"
#include "Tavro/Audio/Plugin/IPluginGUI.h"
#include "Tavro/Audio/Plugin/IPreset.h"
#include "Tavro/Core/IEventProvider.h"
#include "Tavro/Core/TCommand.h"
#include "Tavro/DataModel/Objects/CEnumToText.h"
#include "Tavro/DataModel/Objects/CProductInfo.h"
#include "Tavro/DataModel/Objects/IConstParamInfo.h"
#include "Tavro/DataModel/Objects/IConstProductInfo.h"
#include "Tavro/Serialization/CMemDataObject.h"
#include "Tavro/Serialization/IReadDataStream.h"
#include "Tavro/Serialization/IWriteDataStream.h"
#include "Tavro/Serialization/IntToText.h"
#include "Tavro/Serialization/TVectorDeSerializer.h"
#include "Tavro/Serialization/TVectorSerializer.h"

#include <cmath>
#include <type_traits>
#include <utility>

namespace Tavro::Audio::Plugin {

namespace {

// Records with a version above 1 carry the automation output settings; DeSerialize reads them only
// then.
constexpr int kStateVersion = 2;
// Item name prefix for the vector serializers of the three settings groups.
constexpr const char* kSettingPrefix = "setting";
constexpr float kBypassFadeMilliseconds = 10.0f;
// Upper bound on the undo history, applied in the constructor.
constexpr int kHistoryMaxCount = 128;

using TMIDICCSettingArray =
    std::remove_reference_t<decltype(std::declval<CMIDIController&>().GetInputCCCollection().GetVector())>;
using TAutomationSettingArray =
    std::remove_reference_t<decltype(std::declval<CMIDIController&>().GetAutomationCollection().GetVector())>;

// Builds the one-entry array for the instance's own parameter: index 0, "Bypass", shown
// "Off"/"On", range 0 to 1, default 0.
DataModel::Objects::CParamInfo** MakeOwnParamInfos()
{
    auto** infos = new DataModel::Objects::CParamInfo*[1];
    infos[0] = nullptr;
    // If the CParamInfo allocation throws, only the pointer array exists, so it is freed before
    // the exception goes on.
    try
    {
        infos[0] = new DataModel::Objects::CParamInfo(
            0, "Bypass", "", "", new DataModel::Objects::CEnumToText("Off;On", 0), true, 0.0f, 1.0f, 0.0f);
    }
    catch (...)
    {
        delete[] infos;
        throw;
    }
    return infos;
}

// A value read from a record reaches the filter as it is: NaN or an infinity would pass the
// captures' range checks and poison the DSP state for good.
float FiniteOr(float value, float fallback)
{
    // For example FiniteOr(NaN, 0.5f) gives 0.5f, while FiniteOr(0.2f, 0.5f) gives 0.2f.
    return std::isfinite(value) ? value : fallback;
}

// The "GUI" object of an instance without a GUI: present and empty, so records keep their
// shape whichever instance wrote them.
class CEmptySerializer : public virtual Serialization::ISerialize
{
public:
    // Writes nothing and reports success, so an instance without a GUI does not make Serialize
    // return false.
    bool Serialize(Serialization::IWriteDataStream&) const override { return true; }
};

} // namespace

// ---- CInputParamsSerializer

bool CAudioPluginInternalsBase::CInputParamsSerializer::Serialize(Serialization::IWriteDataStream& stream) const
{
    // Capture 0 is Bypass, which the record keeps apart, so n counts only filter parameters: with
    // 5 captures n is 4 and param0..param3 come from captures 1..4.
    const int32_t n = m_captures->GetCount() - 1;
    // With only Bypass (or no captures) nothing is written, not even "paramCount".
    if (n <= 0)
        return true;
    bool ok = stream.WriteInt("paramCount", n);
    Core::CCharString name;
    for (int32_t i = 0; i < n; ++i)
    {
        Serialization::MakeIndexedName("param", i, name);
        // The const view selects the const GetAt, as this method is const.
        const float value = static_cast<const CInputParams*>(m_captures)->GetAt(i + 1).GetValue();
        // The write stands left of && so it runs even after an earlier failure; ok only collects
        // the result.
        ok = stream.WriteFloat(name.GetString(), value) && ok;
    }
    return ok;
}

bool CAudioPluginInternalsBase::CInputParamsSerializer::DeSerialize(const Serialization::IReadDataStream& stream)
{
    // Same index shift as Serialize: entry "param<i>" belongs to capture i + 1.
    const int32_t n = m_captures->GetCount() - 1;
    if (n <= 0)
        return true;
    int count = 0;
    const bool ok = stream.ReadInt("paramCount", count);
    Core::CCharString name;
    // Every filter parameter is set, whether or not "paramCount" was found, so no value from an
    // earlier state survives a read.
    for (int32_t i = 0; i < n; ++i)
    {
        CInputParam& capture = m_captures->GetAt(i + 1);
        const float fallback = capture.GetInfo().GetDefaultValue();
        Serialization::MakeIndexedName("param", i, name);
        // Starts at the default so the value is defined even when the read fails.
        float value = fallback;
        if (stream.ReadFloat(name.GetString(), value))
            capture.SetValue(FiniteOr(value, fallback));
        else
            capture.SetValue(fallback);
    }
    // Reports only whether "paramCount" was present; a missing or invalid parameter entry does not
    // change the result.
    return ok;
}

// ---- Construction

CAudioPluginInternalsBase::CAudioPluginInternalsBase(DSP::IFilter* filter, const CStaticValues* staticValues,
                                                     IPluginGUI* gui,
                                                     const DataModel::Objects::IConstProductInfo* productInfo,
                                                     double outputRefreshRate, IStaticSettings* staticSettings)
    : m_filter(filter),
      m_gui(gui),
      m_ownParamInfos(MakeOwnParamInfos(), 1),
      m_inputParamInfos(&m_ownParamInfos, &filter->GetParamInfos()),
      m_outputParamInfos(&filter->GetOutputParamInfos()),
      m_midiController(m_inputParamInfos.GetCount(), m_outputParamInfos->GetCount()),
      m_useDefaultMIDIInput(true),
      m_useDefaultMIDIOutput(true),
      m_useDefaultAutomationOutput(true),
      m_factoryPresets("Presets", 0),
      m_programName("User"),
      m_history(this),
      m_staticSettings(staticSettings),
      m_staticValues(staticValues)
{
    try
    {
        // Subscribe runs inside the try so that a later throw reaches the catch, which removes the
        // listeners before the object dies.
        Subscribe();
        if (productInfo != nullptr)
            m_productInfo = std::make_unique<DataModel::Objects::CProductInfo>(*productInfo);
        // Caps the undo history at kHistoryMaxCount snapshots.
        m_history.SetMaxCount(kHistoryMaxCount);

        // The filter's defaults, made once here rather than by every Initialize of the filter,
        // which would allocate them (a reset may run on the audio thread).
        if (!m_staticValues)
        {
            // The const view selects the const overload of GetStaticSettingInfos.
            const auto& infos = static_cast<const DSP::IFilter&>(*m_filter).GetStaticSettingInfos();
            // One value per static setting, each set to that setting's default.
            auto defaults = std::make_unique<DSP::CParamsValues>(infos.GetCount());
            for (int32_t i = 0; i < infos.GetCount(); ++i)
                defaults->SetValue(i, infos.GetAt(i).GetDefaultValue());
            // From here on m_staticValues is never null, so Initialize can always pass it to the
            // filter.
            m_staticValues = std::move(defaults);
        }

        CAudioPluginDefaultSettings& defaults = m_staticSettings->GetDefaultSettings();
        // Set before Init, because the file load inside Init starts from this default rate; after
        // the first instance Init does nothing and the current rate stays as loaded.
        defaults.SetDefaultOutputRefreshRate(outputRefreshRate);
        m_staticSettings->Init(m_inputParamInfos, *m_outputParamInfos);
        // Each instance starts with a copy of all three global groups, matching its use-defaults
        // flags, which start out true.
        defaults.GetInputCCSettings(m_midiController.GetInputCCSettings());
        defaults.GetOutputCCSettings(m_midiController.GetOutputCCSettings());
        defaults.GetOutputAutomationSettings(m_midiController.GetAutomationSettings());

        // The same rate goes to the instance's own pacing and, when present, to the filter's, so
        // whichever GetOutputDataSync returns runs at the loaded rate.
        const double rate = defaults.GetOutputRefreshRate();
        m_outputDataSync.SetRefreshRate(rate);
        if (DSP::IOutputDataSync* filterSync = m_filter->GetOutputDataSync())
            filterSync->SetRefreshRate(rate);

        // A readable "factory.presets" selects the XML presets over that document; otherwise the
        // legacy class serves the filter's built-in presets.
        if (m_factoryPresets.LoadFile(m_staticSettings->GetPaths().GetFactoryPresetsFilePath()))
            m_presets = std::make_unique<CAudioPluginXMLPresets>(*this);
        else
            m_presets = std::make_unique<CAudioPluginLegacyPresets>(*this);
    }
    catch (...)
    {
        // A throwing constructor runs no destructor, so the listeners are removed here, or the
        // events would keep commands bound to a dead object.
        Unsubscribe();
        throw;
    }
}

CAudioPluginInternalsBase::~CAudioPluginInternalsBase()
{
    // The connections point at the product info and the filter's process info, so GUI and model
    // drop them before those owners are reset.
    if (m_gui)
        m_gui->SetConnections(nullptr);
    m_pluginModel.SetConnections(nullptr);

    // Owned objects are released in this explicit order, the GUI first, before the filter it may
    // reach through the connections.
    m_gui.reset();
    m_filter.reset();
    m_productInfo.reset();
    m_staticValues.reset();
    m_presets.reset();

    // Last, so no change event can reach handlers of a half-destroyed object earlier.
    Unsubscribe();
}

void CAudioPluginInternalsBase::Subscribe()
{
    CAudioPluginDefaultSettings& defaults = m_staticSettings->GetDefaultSettings();
    // Each command binds this object to one handler; the pointer is kept so Unsubscribe can remove
    // and delete that same command.
    m_inputCCSubscription =
        new Core::TCommand<CAudioPluginInternalsBase>(this, &CAudioPluginInternalsBase::OnInputCCDefaultsChanged);
    defaults.GetInputCCSettingsChangedEvent().AddListener(m_inputCCSubscription);
    m_outputCCSubscription =
        new Core::TCommand<CAudioPluginInternalsBase>(this, &CAudioPluginInternalsBase::OnOutputCCDefaultsChanged);
    defaults.GetOutputCCSettingsChangedEvent().AddListener(m_outputCCSubscription);
    m_automationSubscription =
        new Core::TCommand<CAudioPluginInternalsBase>(this, &CAudioPluginInternalsBase::OnAutomationDefaultsChanged);
    defaults.GetOutputAutomationSettingsChangedEvent().AddListener(m_automationSubscription);
}

void CAudioPluginInternalsBase::Unsubscribe()
{
    CAudioPluginDefaultSettings& defaults = m_staticSettings->GetDefaultSettings();
    // A subscription whose AddListener never ran is deleted all the same: RemoveListener
    // finds no entry and destroys the command.
    if (m_inputCCSubscription != nullptr)
        defaults.GetInputCCSettingsChangedEvent().RemoveListener(m_inputCCSubscription, true);
    if (m_outputCCSubscription != nullptr)
        defaults.GetOutputCCSettingsChangedEvent().RemoveListener(m_outputCCSubscription, true);
    if (m_automationSubscription != nullptr)
        defaults.GetOutputAutomationSettingsChangedEvent().RemoveListener(m_automationSubscription, true);
}

void CAudioPluginInternalsBase::OnInputCCDefaultsChanged()
{
    // An instance with its own settings keeps them; only one that follows the defaults gets the
    // new global values.
    if (m_useDefaultMIDIInput.GetValue())
        m_staticSettings->GetDefaultSettings().GetInputCCSettings(m_midiController.GetInputCCSettings());
}

void CAudioPluginInternalsBase::OnOutputCCDefaultsChanged()
{
    if (m_useDefaultMIDIOutput.GetValue())
        m_staticSettings->GetDefaultSettings().GetOutputCCSettings(m_midiController.GetOutputCCSettings());
}

void CAudioPluginInternalsBase::OnAutomationDefaultsChanged()
{
    if (m_useDefaultAutomationOutput.GetValue())
        m_staticSettings->GetDefaultSettings().GetOutputAutomationSettings(m_midiController.GetAutomationSettings());
}

// ---- Description

void CAudioPluginInternalsBase::GetChannelCounts(int& inputs, int& outputs) const
{
    const DSP::IProcessInfo& info = m_filter->GetProcessInfo();
    inputs = info.GetInputInfos().GetCount();
    outputs = info.GetOutputInfos().GetCount();
    // Each count stands in for the other when 0: 0 inputs and 1 output give 1 and 1.
    if (inputs == 0)
        inputs = outputs;
    if (outputs == 0)
        outputs = inputs;
    // A filter with neither inputs nor outputs is still offered as stereo, 2 and 2.
    if (inputs == 0 && outputs == 0)
    {
        inputs = 2;
        outputs = 2;
    }
}

const DataModel::Objects::IConstProductInfo& CAudioPluginInternalsBase::GetProductInfo() const
{
    if (m_productInfo)
        return *m_productInfo;
    if (m_filter)
        return m_filter->GetInfo();
    // A function-local static, built on first use and returned by reference, so callers never
    // receive a reference to a temporary.
    static const DataModel::Objects::CProductInfo s_empty("", "", "", "");
    return s_empty;
}

// ---- Set-up

void CAudioPluginInternalsBase::Initialize(bool resetParams, double sampleRate)
{
    // The sample rate is set before the fade time so the bypass manager has both rate and time for
    // its crossfade.
    m_outputDataSync.SetSampleRate(sampleRate);
    m_bypassManager.SetSampleRate(sampleRate);
    m_bypassManager.SetFadeTime(kBypassFadeMilliseconds);
    // m_staticValues is never null here, as the constructor fills it when none was given.
    m_filter->Initialize(m_staticValues.get(), resetParams, sampleRate);
}

void CAudioPluginInternalsBase::ConnectHost(CInputParams* inputs, const COutputParams* outputs,
                                            const COutputCurves* curves)
{
    // Every field is filled before the record is handed over, so model and GUI see it complete at
    // their first look.
    m_connections.SetProductInfo(&GetProductInfo());
    m_connections.SetProcessInfo(&m_filter->GetProcessInfo());
    m_connections.SetInputParams(inputs);
    m_connections.SetOutputParams(outputs);
    m_connections.SetOutputCurves(curves);
    m_connections.SetPluginModel(&m_pluginModel);
    m_connections.SetPluginState(this);
    m_connections.SetHistory(&m_history);
    m_connections.SetMIDIController(&m_midiController);
    m_connections.SetGlobalSettings(&m_staticSettings->GetDefaultSettings());
    m_connections.SetMIDIInputUseDefaults(&m_useDefaultMIDIInput);
    m_connections.SetMIDIOutputUseDefaults(&m_useDefaultMIDIOutput);
    m_connections.SetAutomationOutputUseDefaults(&m_useDefaultAutomationOutput);
    m_connections.SetDataPath(&m_staticSettings->GetPaths());
    m_connections.SetPresets(m_presets.get());

    // The model is connected before the GUI.
    m_pluginModel.SetConnections(&m_connections);
    if (m_gui)
        m_gui->SetConnections(&m_connections);
}

void CAudioPluginInternalsBase::Disconnect()
{
    if (m_gui)
        m_gui->SetConnections(nullptr);
    m_pluginModel.SetConnections(nullptr);
}

// ---- Real-time processing

void CAudioPluginInternalsBase::EndBlock(int32_t n)
{
    // When the filter paces itself its own sync counts samples, so the instance's counter is only
    // fed otherwise.
    if (m_filter->GetOutputDataSync() == nullptr)
        m_outputDataSync.AddSamples(n);
}

DSP::IOutputDataSync& CAudioPluginInternalsBase::GetOutputDataSync()
{
    DSP::IOutputDataSync* filterSync = m_filter->GetOutputDataSync();
    // Returns the same object that EndBlock feeds, so the caller reads the counter that actually
    // advances.
    return filterSync != nullptr ? *filterSync : m_outputDataSync;
}

// ---- State

bool CAudioPluginInternalsBase::Serialize(Serialization::IWriteDataStream& stream) const
{
    // Each write below stands left of && so that all are attempted; ok only gathers whether every
    // one succeeded.
    bool ok = stream.WriteInt("version", kStateVersion);
    ok = stream.WriteString("progName", m_programName.GetString()) && ok;

    CInputParams* inputs = GetInputParams();
    // No parameters before ConnectHost or after Disconnect: then neither "bypass" nor
    // "inputParams" is written.
    if (inputs != nullptr)
    {
        // Bypass is written as its own value; "inputParams" holds only the filter parameters from
        // index 1 on.
        const float bypass =
            inputs->GetCount() > 0 ? static_cast<const CInputParams*>(inputs)->GetAt(0).GetValue() : 0.0f;
        ok = stream.WriteFloat("bypass", bypass) && ok;
        const CInputParamsSerializer params(inputs);
        ok = stream.WriteObject("inputParams", params) && ok;
    }

    const bool midiInputDefault = m_useDefaultMIDIInput.GetValue();
    ok = stream.WriteBool("MIDIInputDefault", midiInputDefault) && ok;
    // A group is written only when the instance does not follow the defaults; on reading, a
    // following instance gets the global values anyway.
    if (!midiInputDefault)
    {
        const Serialization::TVectorSerializer<const TMIDICCSettingArray> writer(
            &m_midiController.GetInputCCCollection().GetVector(), kSettingPrefix);
        ok = stream.WriteObject("MIDIInputSettings", writer) && ok;
    }

    const bool midiOutputDefault = m_useDefaultMIDIOutput.GetValue();
    ok = stream.WriteBool("MIDIOutputDefault", midiOutputDefault) && ok;
    if (!midiOutputDefault)
    {
        const Serialization::TVectorSerializer<const TMIDICCSettingArray> writer(
            &m_midiController.GetOutputCCCollection().GetVector(), kSettingPrefix);
        ok = stream.WriteObject("MIDIOutputSettings", writer) && ok;
    }

    if (m_gui)
    {
        ok = stream.WriteObject("GUI", *m_gui) && ok;
    }
    else
    {
        // Keeps the "GUI" entry present so a record has the same shape whichever instance wrote
        // it.
        const CEmptySerializer empty;
        ok = stream.WriteObject("GUI", empty) && ok;
    }
    ok = stream.WriteObject("model", m_pluginModel) && ok;

    // The automation group comes last, as it arrived with version 2 of the record.
    const bool automationDefault = m_useDefaultAutomationOutput.GetValue();
    ok = stream.WriteBool("AutomationOutputDefault", automationDefault) && ok;
    if (!automationDefault)
    {
        const Serialization::TVectorSerializer<const TAutomationSettingArray> writer(
            &m_midiController.GetAutomationCollection().GetVector(), kSettingPrefix);
        ok = stream.WriteObject("AutomationOutputSettings", writer) && ok;
    }
    return ok;
}

bool CAudioPluginInternalsBase::DeSerialize(const Serialization::IReadDataStream& stream)
{
    // Stays 0 when the record has no version, so such a record, like version 1, is treated as
    // having no automation settings.
    int version = 0;
    stream.ReadInt("version", version);

    char* name = nullptr;
    // ReadString hands back an allocated copy (or null), deleted below whatever the outcome; a
    // record without the entry gets "Default".
    if (stream.ReadString("progName", name))
        m_programName.Assign(name != nullptr ? name : "");
    else
        m_programName.Assign("Default");
    delete[] name;

    CInputParams* inputs = GetInputParams();
    if (inputs != nullptr)
    {
        if (inputs->GetCount() > 0)
        {
            CInputParam& bypass = inputs->GetAt(0);
            // Starts at 0, so a missing "bypass" entry leaves the parameter off; a non-finite
            // value falls back to the parameter's default.
            float value = 0.0f;
            stream.ReadFloat("bypass", value);
            bypass.SetValue(FiniteOr(value, bypass.GetInfo().GetDefaultValue()));
        }
        CInputParamsSerializer params(inputs);
        // Without the entry the parameters are read from an empty object, which sets each one to
        // its default.
        if (!stream.ReadObject("inputParams", params))
        {
            const Serialization::CMemDataObject empty;
            params.DeSerialize(empty);
        }
    }

    CAudioPluginDefaultSettings& defaults = m_staticSettings->GetDefaultSettings();

    // The global group is copied first, so a record that follows the defaults, or whose own list
    // lacks items, ends with the global values.
    defaults.GetInputCCSettings(m_midiController.GetInputCCSettings());
    bool useDefaults = true;
    // A record without the flag follows the defaults.
    stream.ReadBool("MIDIInputDefault", useDefaults);
    m_useDefaultMIDIInput.SetValue(useDefaults);
    if (!useDefaults)
    {
        Serialization::TVectorDeSerializer<TMIDICCSettingArray> reader(
            &m_midiController.GetInputCCCollection().GetVector(), kSettingPrefix);
        // Read over the copy just made, so items absent from the record keep the global values.
        stream.ReadObject("MIDIInputSettings", reader);
    }

    defaults.GetOutputCCSettings(m_midiController.GetOutputCCSettings());
    useDefaults = true;
    stream.ReadBool("MIDIOutputDefault", useDefaults);
    m_useDefaultMIDIOutput.SetValue(useDefaults);
    if (!useDefaults)
    {
        Serialization::TVectorDeSerializer<TMIDICCSettingArray> reader(
            &m_midiController.GetOutputCCCollection().GetVector(), kSettingPrefix);
        stream.ReadObject("MIDIOutputSettings", reader);
    }

    // A missing "GUI" or "model" entry resets that object by reading it from an empty data object.
    if (m_gui && !stream.ReadObject("GUI", *m_gui))
    {
        const Serialization::CMemDataObject empty;
        m_gui->DeSerialize(empty);
    }
    if (!stream.ReadObject("model", m_pluginModel))
    {
        const Serialization::CMemDataObject empty;
        m_pluginModel.DeSerialize(empty);
    }

    defaults.GetOutputAutomationSettings(m_midiController.GetAutomationSettings());
    // Reset to following the defaults before the version check, so an older record never keeps the
    // previous state's choice.
    m_useDefaultAutomationOutput.SetValue(true);
    // Only version 2 records hold the flag and the list; older ones end with the global automation
    // settings.
    if (version > 1)
    {
        useDefaults = true;
        stream.ReadBool("AutomationOutputDefault", useDefaults);
        m_useDefaultAutomationOutput.SetValue(useDefaults);
        if (!useDefaults)
        {
            Serialization::TVectorDeSerializer<TAutomationSettingArray> reader(
                &m_midiController.GetAutomationCollection().GetVector(), kSettingPrefix);
            stream.ReadObject("AutomationOutputSettings", reader);
        }
    }
    // Success regardless of what was missing: each absent value already got its fallback.
    return true;
}

} // namespace Tavro::Audio::Plugin
