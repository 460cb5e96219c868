#pragma once

#include "Tavro/Containers/TIConstVector.h"
#include "Tavro/Containers/TIVector.h"
#include "Tavro/DataModel/TICaptureObject.h"
#include "Tavro/DataModel/TIConstCaptureObject.h"

namespace Tavro::Audio::DSP {
class IProcessInfo;
}
namespace Tavro::DataModel {
class CBool;
}
namespace Tavro::DataModel::Objects {
class IConstCaptureCurveFactory;
class IConstParamInfo;
class IConstProductInfo;
} // namespace Tavro::DataModel::Objects
namespace Tavro::Serialization {
class IHistoryManager;
class ISerializable;
} // namespace Tavro::Serialization

namespace Tavro::Audio::Plugin {

class IAudioPluginDataPath;
class IAudioPluginDefaultSettings;
class IAudioPluginModel;
class IMIDIController;
class IPreset;

// Everything of one plug-in instance that its GUI, the skin-model bridge and the plug-in
// model reach: fifteen pointers, none of them owned by the record. Every getter answers null
// while the instance is not connected to its host; users test each pointer before use.
//
// The objects behind the pointers belong to the instance (internals and host adapter) and
// live while it is connected. The record itself is plain data: any thread may read it, the
// owner fills it on the main thread before handing it out.
class IPluginGUIConnections
{
public:
    using CInputParam = DataModel::TICaptureObject<float, DataModel::Objects::IConstParamInfo>;
    using COutputParam = DataModel::TIConstCaptureObject<float, DataModel::Objects::IConstParamInfo>;
    using CInputParams = Containers::TIVector<CInputParam>;
    using COutputParams = Containers::TIConstVector<COutputParam>;
    using COutputCurves = Containers::TIConstVector<DataModel::Objects::IConstCaptureCurveFactory>;
    using CPresets = Containers::TIVector<IPreset>;

    // The product information.
    virtual const DataModel::Objects::IConstProductInfo* GetProductInfo() const = 0;
    // The filter's process information (channel descriptions).
    virtual const DSP::IProcessInfo* GetProcessInfo() const = 0;
    // The host adapter's writable input parameter capture objects, "Bypass" first.
    virtual CInputParams* GetInputParams() const = 0;
    // The host adapter's read-only output parameter capture objects.
    virtual const COutputParams* GetOutputParams() const = 0;
    // The host adapter's output curve factories (read-only faces).
    virtual const COutputCurves* GetOutputCurves() const = 0;
    // The instance's plug-in model (its own and the shared skin model).
    virtual IAudioPluginModel* GetPluginModel() const = 0;
    // The whole plug-in state ("Preset" record), i.e. the internals.
    virtual Serialization::ISerializable* GetPluginState() const = 0;
    // The undo history of the plug-in state.
    virtual Serialization::IHistoryManager* GetHistory() const = 0;
    // The per-preset MIDI and automation settings.
    virtual IMIDIController* GetMIDIController() const = 0;
    // The process-wide default settings ("global.pref").
    virtual IAudioPluginDefaultSettings* GetGlobalSettings() const = 0;
    // The three use-the-global-defaults flags of the current preset.
    virtual DataModel::CBool* GetMIDIInputUseDefaults() const = 0;
    virtual DataModel::CBool* GetMIDIOutputUseDefaults() const = 0;
    virtual DataModel::CBool* GetAutomationOutputUseDefaults() const = 0;
    // The factory presets.
    virtual CPresets* GetPresets() const = 0;
    // The plug-in's file paths.
    virtual const IAudioPluginDataPath* GetDataPath() const = 0;

    virtual ~IPluginGUIConnections() = default;
};

} // namespace Tavro::Audio::Plugin
