#pragma once

#include "Tavro/Audio/Plugin/CConstMIDICCMessageTimerProxy.h"
#include "Tavro/Audio/Plugin/IConstMIDICCMessage.h"
#include "Tavro/Audio/Plugin/IMIDICCSetting.h"
#include "Tavro/Core/CEventProvider.h"
#include "Tavro/Core/IEnable.h"
#include "Tavro/DataModel/EParamValueCurve.h"
#include "Tavro/DataModel/IBool.h"
#include "Tavro/DataModel/Objects/CCaptureParam.h"
#include "Tavro/DataModel/Objects/CCaptureParamTimerProxy.h"
#include "Tavro/DataModel/Objects/CConstCaptureCurveTimerProxy.h"
#include "Tavro/DataModel/Objects/CConstCaptureParamTimerProxy.h"
#include "Tavro/DataModel/Objects/CParamInfo.h"
#include "Tavro/DataModel/Templates/TCaptureValueWrapper.h"
#include "Tavro/DataModel/Templates/TConstCaptureValueWrapper.h"
#include "Tavro/System/CMTEventProvider.h"

namespace Tavro::Audio::Plugin {

// The capture-value wrappers the plug-in GUI creates (instantiated once, in
// PluginGUIWrappers.cpp), named by what they wrap. All describe a parameter (IConstParamInfo
// with an embedded CParamInfo) and expose a float.
namespace PluginGUIWrappers {
using DataModel::TCaptureValueWrapper;
using DataModel::TConstCaptureValueWrapper;
using DataModel::Objects::CParamInfo;
using DataModel::Objects::IConstParamInfo;

// A plug-in parameter as a plain value.
using CParam = TCaptureValueWrapper<DataModel::Objects::CCaptureParam, IConstParamInfo, CParamInfo, float, float,
                                    Core::CEventProvider>;
// The paused state of the three timer proxies of the plug-in objects bridge.
using CParamProxyPaused = TCaptureValueWrapper<DataModel::Objects::CCaptureParamTimerProxy, IConstParamInfo, CParamInfo,
                                               bool, bool, Core::CEventProvider>;
using CConstParamProxyPaused = TCaptureValueWrapper<DataModel::Objects::CConstCaptureParamTimerProxy, IConstParamInfo,
                                                    CParamInfo, bool, bool, Core::CEventProvider>;
using CCurveProxyPaused = TCaptureValueWrapper<DataModel::Objects::CConstCaptureCurveTimerProxy, IConstParamInfo,
                                               CParamInfo, bool, bool, Core::CEventProvider>;
// A flag of the preset (the use-the-global-settings flags).
using CBool = TCaptureValueWrapper<DataModel::IBool, IConstParamInfo, CParamInfo, bool, bool, Core::CEventProvider>;
// An enabled flag whose events may come from any thread (a MIDI mapping's).
using CMTEnable =
    TCaptureValueWrapper<Core::IEnable, IConstParamInfo, CParamInfo, bool, bool, System::CMTEventProvider>;
// A MIDI mapping's channel or controller number, range and response curve.
using CMIDICCSettingInt =
    TCaptureValueWrapper<IMIDICCSetting, IConstParamInfo, CParamInfo, int, int, Core::CEventProvider>;
using CMIDICCSettingMTInt =
    TCaptureValueWrapper<IMIDICCSetting, IConstParamInfo, CParamInfo, int, int, System::CMTEventProvider>;
using CMIDICCSettingFloat =
    TCaptureValueWrapper<IMIDICCSetting, IConstParamInfo, CParamInfo, float, float, Core::CEventProvider>;
using CMIDICCSettingCurve = TCaptureValueWrapper<IMIDICCSetting, IConstParamInfo, CParamInfo,
                                                 DataModel::EParamValueCurve, int, Core::CEventProvider>;
// The channel or controller number of the last MIDI control change.
using CMIDICCMessage =
    TConstCaptureValueWrapper<IConstMIDICCMessage, IConstParamInfo, CParamInfo, int, Core::CEventProvider>;
} // namespace PluginGUIWrappers

} // namespace Tavro::Audio::Plugin
