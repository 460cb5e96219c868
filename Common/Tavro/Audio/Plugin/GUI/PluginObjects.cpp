/*
 * Builds the objects a plug-in model file can refer to from the plug-in's connections and
 * registers them in a skin model under fixed names. These are "dsp.input<i>", "dsp.output<i>" and
 * "dsp.output_curve<i>" timer proxies with ".paused" companions, "midi.last_message" with its
 * channel and CC, and five names for each MIDI input or output mapping. A name is published only
 * when the exposure filter gives it a non-zero weight (7 without a filter) and IsNameFree accepts
 * it. Commands are tied to value-changed events through callback helpers placed on the model's
 * destroy list.
 */
#include "Tavro/Audio/Plugin/GUI/PluginObjects.h"

#include <cstdio>

#include "Tavro/Audio/Plugin/GUI/PluginGUIWrappers.h"
#include "Tavro/Audio/Plugin/GUI/PublishedNames.h"
#include "Tavro/Audio/Plugin/IMIDIController.h"
#include "Tavro/Audio/Plugin/IPluginGUIConnections.h"
#include "Tavro/Core/CCharString.h"
#include "Tavro/Core/IRefreshTime.h"
#include "Tavro/Core/TOwnership.h"
#include "Tavro/CoreUtilities/CCallbackHelper.h"
#include "Tavro/CoreUtilities/TDestroyAdapter.h"
#include "Tavro/DataModel/Objects/CEnumToText.h"
#include "Tavro/DataModel/Objects/CParamValueToText.h"
#include "Tavro/DataModel/Objects/IConstCaptureCurveFactory.h"
#include "Tavro/Runtime/CDynamicObject.h"
#include "Tavro/SkinEngine/ISkinModel.h"
#include "Tavro/SkinEngine/Language/ISkinDynamicObjectsDictionary.h"
#include "Tavro/SkinEngine/Model/ISkinModelExposure.h"

namespace Tavro::Audio::Plugin::SkinModel {

namespace {

using CoreUtilities::TDestroyAdapter;
using DataModel::Objects::CCaptureParamTimerProxy;
using DataModel::Objects::CConstCaptureCurveTimerProxy;
using DataModel::Objects::CConstCaptureParamTimerProxy;
using DataModel::Objects::CParamInfo;
using DataModel::Objects::CParamValueToText;
using DataModel::Objects::IConstParamInfo;
using SkinEngine::ISkinModel;
using SkinEngine::ISkinModelExposure;
using CWrapperFace = DataModel::TICaptureObjectWrapper<float, IConstParamInfo>;

// The ids of one published object: "<prefix><index><suffix>".
Core::CCharString FormatId(const char* prefix, int index, const char* suffix)
{
    // Sixteen bytes hold any int with its sign and terminator. Example: FormatId("dsp.input", 3,
    // ".paused") gives "dsp.input3.paused".
    char number[16];
    std::snprintf(number, sizeof number, "%d", index);
    Core::CCharString id(prefix);
    id.Append(number);
    id.Append(suffix);
    return id;
}

int ParamWeight(const ISkinModelExposure* filter, const char* id)
{
    // Without a filter, every id is weighed 7, so every free name is published.
    return filter == nullptr ? 7 : filter->GetParamExposure(id);
}

int CurveWeight(const ISkinModelExposure* filter, const char* id)
{
    return filter == nullptr ? 7 : filter->GetCurveExposure(id);
}

// The weight an object is published with: 0 when nothing refers to it or its names are taken.
int PublishedWeight(ISkinModel& model, const char* id, int weight, EPublishedKind kind)
{
    // IsNameFree is asked only for a non-zero weight, so unreferenced names are never checked.
    return weight != 0 && IsNameFree(model, id, weight, kind) ? weight : 0;
}

// Ties command (when given) to event until the model is cleared.
void Subscribe(ISkinModel& model, Core::IEventProvider& event, Core::ICommand* command)
{
    // A null command ties nothing. Otherwise the callback helper lives on the model's destroy
    // list, together with the subscription it makes.
    if (command != nullptr)
        model.AddDestroy(
            new TDestroyAdapter<CoreUtilities::CCallbackHelper>(new CoreUtilities::CCallbackHelper(&event, command)));
}

// A fresh description (type 2, empty texts) with name, range, default, an owned formatter
// (null keeps the default one) and type last.
CParamInfo MakeInfo(const char* name, int type, float minValue, float maxValue, float defaultValue,
                    DataModel::Objects::IParamValueToText* formatter)
{
    CParamInfo info;
    info.SetName(name);
    info.SetMinValue(minValue);
    info.SetMaxValue(maxValue);
    info.SetDefaultValue(defaultValue);
    info.SetType(type);
    if (formatter != nullptr)
        info.SetValueToText(formatter, true);
    return info;
}

// A paused companion's description: boolean, named by its id, the default "%.2f" formatter.
CParamInfo PausedInfo(const char* id)
{
    // Type 0, range 0 to 1, default 0.
    return MakeInfo(id, 0, 0.0f, 1.0f, 0.0f, nullptr);
}

template <class TWrapper>
TWrapper* WithInfo(TWrapper* wrapper, const CParamInfo& info)
{
    // CopyFrom replaces the wrapper's whole description with info.
    wrapper->GetWritableInfo().CopyFrom(info);
    return wrapper;
}

// A timer proxy is published under its id only when that is referenced (and free); when only
// its paused companion is, the model still owns it (through its destroy list) and the
// companion is built on it.
template <class TProxy, class TRegister>
void PublishProxy(ISkinModel& model, const char* id, int weight, TProxy* proxy, TRegister registerProxy)
{
    if (weight != 0)
        (model.*registerProxy)(id, proxy, weight, 1);
    else
        model.AddDestroy(new TDestroyAdapter<TProxy>(proxy));
}

// The paused companion of a timer proxy, registered under companionId.
template <class TWrapper, class TProxy>
void PublishPaused(ISkinModel& model, const char* companionId, int weight, TProxy* proxy)
{
    if (weight == 0)
        return;
    // The wrapper reads and writes the proxy's paused state through IsPaused and SetPaused; its
    // other five hooks stay null.
    auto* wrapper = WithInfo(
        new TWrapper(proxy, &TProxy::IsPaused, &TProxy::SetPaused, nullptr, nullptr, nullptr, nullptr, nullptr),
        PausedInfo(companionId));
    // The companion is registered as disconnectable with the paused weight, separately from the
    // proxy it wraps.
    model.AddParamDisconnectable(companionId, wrapper, weight, 1);
}

// Object i of a DSP list ("<prefix><i>") as a timer proxy on source, and its paused companion
// ("<prefix><i>.paused"), each published when referenced; the proxy is built when either is.
// Returns the proxy, or null when nothing refers to either name.
template <class TWrapper, class TProxy, class TSource, class TRegister>
TProxy* CreateDspObject(ISkinModel& model, const ISkinModelExposure* filter, const char* prefix, int32_t i, bool curve,
                        TSource* source, TRegister registerProxy)
{
    const Core::CCharString id = FormatId(prefix, i, "");
    const Core::CCharString pausedId = FormatId(prefix, i, ".paused");
    // A curve proxy is weighed with the curve exposure and published as a function; any other
    // proxy is weighed and published as a param.
    const int weight =
        curve ? PublishedWeight(model, id.GetString(), CurveWeight(filter, id.GetString()), EPublishedKind::eFunction)
              : PublishedWeight(model, id.GetString(), ParamWeight(filter, id.GetString()), EPublishedKind::eParam);
    const int pausedWeight =
        PublishedWeight(model, pausedId.GetString(), ParamWeight(filter, pausedId.GetString()), EPublishedKind::eParam);
    // Example: the filter weighs "dsp.input2" 0 and "dsp.input2.paused" 3. The proxy is still
    // built and goes to the destroy list, and only the companion is published.
    if (weight == 0 && pausedWeight == 0)
        return nullptr;
    // The proxy is bound to source and to the model's timer provider.
    auto* proxy = new TProxy(source, model.GetTimerProvider());
    PublishProxy(model, id.GetString(), weight, proxy, registerProxy);
    PublishPaused<TWrapper>(model, pausedId.GetString(), pausedWeight, proxy);
    return proxy;
}

void CreateInputObjects(IPluginGUIConnections::CInputParams& inputs, ISkinModel& model,
                        const ISkinModelExposure* filter, Core::ICommand* stateChanged,
                        Core::ICommand* notifiedStateChanged)
{
    for (int32_t i = 0; i < inputs.GetCount(); ++i)
    {
        auto* proxy = CreateDspObject<PluginGUIWrappers::CParamProxyPaused, CCaptureParamTimerProxy>(
            model, filter, "dsp.input", i, false, &inputs.GetAt(i), &ISkinModel::AddParamProxy);
        // Inputs that nothing refers to get no proxy and no subscriptions.
        if (proxy == nullptr)
            continue;
        // Every published input fires stateChanged. notifiedStateChanged is tied only to inputs
        // whose type is not 3.
        Subscribe(model, proxy->GetValueChangedEvent(), stateChanged);
        if (proxy->GetInfo().GetType() != 3)
            Subscribe(model, proxy->GetValueChangedEvent(), notifiedStateChanged);
    }
}

void CreateLastMessageObjects(const IConstMIDICCMessage& message, ISkinModel& model, const ISkinModelExposure* filter)
{
    // The message proxy is built and handed to the destroy list whether or not any of its names is
    // published. The channel and CC wrappers below read through it.
    auto* proxy = new CConstMIDICCMessageTimerProxy(&message, model.GetTimerProvider());
    model.AddDestroy(new TDestroyAdapter<CConstMIDICCMessageTimerProxy>(proxy));
    // The name is checked with weight 1. When free, it is published as a dynamic object whose only
    // face is the proxy's IRefreshTime.
    if (IsNameFree(model, "midi.last_message", 1, EPublishedKind::eObject))
    {
        auto* object = new Runtime::CDynamicObject();
        object->AddObject(new Core::TOwnership<Core::IRefreshTime>(proxy, 0), Core::IRefreshTime::GUID);
        model.GetObjects().Add("midi.last_message", object, 1);
    }
    // Channel is shown from 1 to 16 with default 1, and CC from 0 to 127 with default 0.
    const struct
    {
        const char* id;
        const char* name;
        float minValue;
        float maxValue;
        float defaultValue;
        int (IConstMIDICCMessage::*getter)() const;
    } parts[] = {
        {"midi.last_message.channel", "Channel", 1.0f, 16.0f, 1.0f, &IConstMIDICCMessage::GetChannel},
        {"midi.last_message.cc", "CC", 0.0f, 127.0f, 0.0f, &IConstMIDICCMessage::GetNumber},
    };
    for (const auto& part : parts)
    {
        const int weight = PublishedWeight(model, part.id, ParamWeight(filter, part.id), EPublishedKind::eParam);
        if (weight == 0)
            continue;
        // Each part is a type-1 value with a "%.2f" formatter owned by its description, read
        // through the proxy getter and signalled by the proxy's changed event.
        auto* wrapper = WithInfo(
            new PluginGUIWrappers::CMIDICCMessage(proxy, part.getter, &proxy->GetChangedEvent(), nullptr, nullptr),
            MakeInfo(part.name, 1, part.minValue, part.maxValue, part.defaultValue,
                     new CParamValueToText("%.2f", false, "{value}")));
        model.AddConstParamDisconnectable(part.id, wrapper, weight, 1);
    }
}

// The five names of MIDI mapping i ("midi.input" or "midi.output"), named after param.
void CreateMappingObjects(const char* prefix, int32_t i, IMIDICCSetting& setting, const IConstParamInfo& param,
                          ISkinModel& model, const ISkinModelExposure* filter, Core::ICommand* const commands[3])
{
    using namespace PluginGUIWrappers;
    // Every part name is built from param's name. Example: "Cutoff" gives "Cutoff Channel",
    // "Cutoff CC", "Cutoff min", "Cutoff max" and "Cutoff Enabled".
    const Core::CCharString name(param.GetName());
    auto named = [&name](const char* suffix) {
        Core::CCharString text(name);
        text.Append(suffix);
        return text;
    };
    // min and max copy param's whole description, range and formatter included, and change only
    // the name.
    auto copied = [&param](const Core::CCharString& text) {
        CParamInfo info;
        info.CopyFrom(param);
        info.SetName(text.GetString());
        return info;
    };
    // Four parts fire on the setting's changed event. .enabled instead fires on the setting's
    // enabled-changed event and reaches the setting through its IEnable face.
    Core::IEventProvider* changed = &setting.GetChangedEvent();
    Core::IEnable* enable = &setting;

    const struct
    {
        const char* suffix;
        CWrapperFace* (*make)(IMIDICCSetting&, Core::IEnable*, Core::IEventProvider*, const CParamInfo&);
        CParamInfo info;
    } parts[] = {
        {".channel",
         [](IMIDICCSetting& s, Core::IEnable*, Core::IEventProvider* e, const CParamInfo& info) -> CWrapperFace* {
             // Channel is type 1, 0 to 16 with default 0, shown with no decimals, and uses the int
             // wrapper with the multi-thread event provider.
             return WithInfo(new CMIDICCSettingMTInt(&s, &IMIDICCSetting::GetChannel, &IMIDICCSetting::SetChannel,
                                                     nullptr, nullptr, e, nullptr, nullptr),
                             info);
         },
         MakeInfo(named(" Channel").GetString(), 1, 0.0f, 16.0f, 0.0f,
                  new CParamValueToText("%.0f", false, "{value}"))},
        {".cc",
         [](IMIDICCSetting& s, Core::IEnable*, Core::IEventProvider* e, const CParamInfo& info) -> CWrapperFace* {
             // CC is type 1, 0 to 127 with default 65, shown with no decimals.
             return WithInfo(new CMIDICCSettingMTInt(&s, &IMIDICCSetting::GetNumber, &IMIDICCSetting::SetNumber,
                                                     nullptr, nullptr, e, nullptr, nullptr),
                             info);
         },
         MakeInfo(named(" CC").GetString(), 1, 0.0f, 127.0f, 65.0f, new CParamValueToText("%.0f", false, "{value}"))},
        {".min",
         [](IMIDICCSetting& s, Core::IEnable*, Core::IEventProvider* e, const CParamInfo& info) -> CWrapperFace* {
             // min and max are float wrappers on the setting's GetMin/SetMin and GetMax/SetMax.
             return WithInfo(new CMIDICCSettingFloat(&s, &IMIDICCSetting::GetMin, &IMIDICCSetting::SetMin, nullptr,
                                                     nullptr, e, nullptr, nullptr),
                             info);
         },
         copied(named(" min"))},
        {".max",
         [](IMIDICCSetting& s, Core::IEnable*, Core::IEventProvider* e, const CParamInfo& info) -> CWrapperFace* {
             return WithInfo(new CMIDICCSettingFloat(&s, &IMIDICCSetting::GetMax, &IMIDICCSetting::SetMax, nullptr,
                                                     nullptr, e, nullptr, nullptr),
                             info);
         },
         copied(named(" max"))},
        {".enabled",
         [](IMIDICCSetting& s, Core::IEnable* enable, Core::IEventProvider*, const CParamInfo& info) -> CWrapperFace* {
             // Enabled is type 0, 0 to 1, shown through the "Off;On" enum text.
             return WithInfo(new CMTEnable(enable, &Core::IConstEnable::IsEnabled, &Core::IEnable::SetEnabled, nullptr,
                                           nullptr, &s.GetEnabledChangedEvent(), nullptr, nullptr),
                             info);
         },
         MakeInfo(named(" Enabled").GetString(), 0, 0.0f, 1.0f, 0.0f,
                  new DataModel::Objects::CEnumToText("Off;On", 0))},
    };
    for (const auto& part : parts)
    {
        // Example: prefix "midi.input", i 2 and suffix ".cc" give "midi.input2.cc".
        const Core::CCharString id = FormatId(prefix, i, part.suffix);
        const int weight =
            PublishedWeight(model, id.GetString(), ParamWeight(filter, id.GetString()), EPublishedKind::eParam);
        if (weight == 0)
            continue;
        // A wrapper is built only for a name that will be published.
        CWrapperFace* wrapper = part.make(setting, enable, changed, part.info);
        // The wrapper goes to the destroy list. The skin sees it only through the timer proxy
        // registered under the id, just as a DSP input is seen.
        model.AddDestroy(new TDestroyAdapter<CWrapperFace>(wrapper));
        auto* proxy = new CCaptureParamTimerProxy(wrapper, model.GetTimerProvider());
        model.AddParamProxy(id.GetString(), proxy, weight, 1);
        // All three commands are tied to the proxy's value-changed event; Subscribe skips null
        // ones.
        for (int c = 0; c < 3; ++c)
            Subscribe(model, proxy->GetValueChangedEvent(), commands[c]);
    }
}

template <class TParams>
void CreateMappingsObjects(const char* prefix, Containers::TIVector<IMIDICCSetting>& settings, const TParams& params,
                           ISkinModel& model, const ISkinModelExposure* filter, Core::ICommand* const commands[3])
{
    // Settings are paired with parameters by index, and entries beyond the shorter list get
    // nothing. Example: 4 settings and 3 params publish mappings 0 to 2.
    for (int32_t i = 0; i < settings.GetCount() && i < params.GetCount(); ++i)
        CreateMappingObjects(prefix, i, settings.GetAt(i), params.GetAt(i).GetInfo(), model, filter, commands);
}

} // namespace

void CreatePluginObjects(const IPluginGUIConnections& connections, ISkinModel& model, const ISkinModelExposure* filter,
                         Core::ICommand* stateChanged, Core::ICommand* notifiedStateChanged,
                         Core::ICommand* midiInputEdited, Core::ICommand* midiOutputEdited)
{
    IPluginGUIConnections::CInputParams* inputs = connections.GetInputParams();
    // Without input params nothing is created at all: no outputs, curves or MIDI objects.
    if (inputs == nullptr)
        return;
    CreateInputObjects(*inputs, model, filter, stateChanged, notifiedStateChanged);
    const IPluginGUIConnections::COutputParams* outputs = connections.GetOutputParams();
    // Outputs and curves get proxies and paused companions but tie no commands, so the returned
    // proxies are not kept.
    for (int32_t i = 0; outputs != nullptr && i < outputs->GetCount(); ++i)
        CreateDspObject<PluginGUIWrappers::CConstParamProxyPaused, CConstCaptureParamTimerProxy>(
            model, filter, "dsp.output", i, false, &outputs->GetAt(i), &ISkinModel::AddConstParamProxy);
    const IPluginGUIConnections::COutputCurves* curves = connections.GetOutputCurves();
    for (int32_t i = 0; curves != nullptr && i < curves->GetCount(); ++i)
        CreateDspObject<PluginGUIWrappers::CCurveProxyPaused, CConstCaptureCurveTimerProxy>(
            model, filter, "dsp.output_curve", i, true, &curves->GetAt(i), &ISkinModel::AddConstCurveProxy);

    IMIDIController* midi = connections.GetMIDIController();
    // Without a MIDI controller, the DSP objects above remain and no MIDI names are created.
    if (midi == nullptr)
        return;
    CreateLastMessageObjects(midi->GetLastMessage(), model, filter);
    Core::ICommand* const inputCommands[3] = {stateChanged, notifiedStateChanged, midiInputEdited};
    // Input mappings take their names from the input params and fire midiInputEdited as their
    // third command.
    CreateMappingsObjects("midi.input", midi->GetInputCCSettings(), *inputs, model, filter, inputCommands);
    // Output mappings need the output params, which supply their names.
    if (outputs != nullptr)
    {
        Core::ICommand* const outputCommands[3] = {stateChanged, notifiedStateChanged, midiOutputEdited};
        CreateMappingsObjects("midi.output", midi->GetOutputCCSettings(), *outputs, model, filter, outputCommands);
    }
}

} // namespace Tavro::Audio::Plugin::SkinModel
