/*
 * Explicitly instantiates the eleven wrapper types aliased in PluginGUIWrappers.h, so their code
 * is emitted once in this translation unit. Every one describes itself with IConstParamInfo backed
 * by an embedded CParamInfo.
 */
#include "Tavro/Audio/Plugin/GUI/PluginGUIWrappers.h"

namespace Tavro::DataModel {

using Audio::Plugin::IConstMIDICCMessage;
using Audio::Plugin::IMIDICCSetting;
using Objects::CParamInfo;
using Objects::IConstParamInfo;

template class TCaptureValueWrapper<Objects::CCaptureParam, IConstParamInfo, CParamInfo, float, float,
                                    Core::CEventProvider>;
// The three timer-proxy wrappers expose a bool, the proxy's paused state.
template class TCaptureValueWrapper<Objects::CCaptureParamTimerProxy, IConstParamInfo, CParamInfo, bool, bool,
                                    Core::CEventProvider>;
template class TCaptureValueWrapper<Objects::CConstCaptureParamTimerProxy, IConstParamInfo, CParamInfo, bool, bool,
                                    Core::CEventProvider>;
template class TCaptureValueWrapper<Objects::CConstCaptureCurveTimerProxy, IConstParamInfo, CParamInfo, bool, bool,
                                    Core::CEventProvider>;
template class TCaptureValueWrapper<IBool, IConstParamInfo, CParamInfo, bool, bool, Core::CEventProvider>;
// Core::IEnable and one int IMIDICCSetting variant take System::CMTEventProvider instead of
// Core::CEventProvider. These are the forms the header names for events that may come from any
// thread.
template class TCaptureValueWrapper<Core::IEnable, IConstParamInfo, CParamInfo, bool, bool, System::CMTEventProvider>;
template class TCaptureValueWrapper<IMIDICCSetting, IConstParamInfo, CParamInfo, int, int, Core::CEventProvider>;
template class TCaptureValueWrapper<IMIDICCSetting, IConstParamInfo, CParamInfo, int, int, System::CMTEventProvider>;
template class TCaptureValueWrapper<IMIDICCSetting, IConstParamInfo, CParamInfo, float, float, Core::CEventProvider>;
// The response curve is an EParamValueCurve carried as an int.
template class TCaptureValueWrapper<IMIDICCSetting, IConstParamInfo, CParamInfo, EParamValueCurve, int,
                                    Core::CEventProvider>;
// This is the only read-only wrapper, so it takes one value type instead of two.
template class TConstCaptureValueWrapper<IConstMIDICCMessage, IConstParamInfo, CParamInfo, int, Core::CEventProvider>;

} // namespace Tavro::DataModel
