#pragma once

#include "Tavro/Core/TArgCommand.h"
#include "Tavro/Core/TArgCommandWrapper.h"
#include "Tavro/Core/TIConnect.h"
#include "Tavro/DataModel/TICaptureObject.h"
#include "Tavro/SkinEngine/ISkinModel.h"
#include "Tavro/SkinEngine/Model/CSkinModelFactory.h"
#include "Tavro/SkinEngine/Model/TConnectByRefCommand.h"
#include "Tavro/SkinEngine/UI/ISkinUI.h"

#include <type_traits>

namespace Tavro::SkinEngine::SkinConnections {

// The bindings of skin widgets to model objects named by id. Each operation makes two
// commands for one widget:
// - a connection command queued on the factory's links (CSkinModelFactory::QueueLink), run in
//   the link phase once the whole skin is read, so an object declared after the widget is
//   found; it looks the id up in the factory's objects dictionary and logs an id naming no
//   object ("<id>: Unknown identifier (object does not exist).") or an object of another
//   kind ("<id>: Unknown <kind> identifier (wrong object type).") as an error. Failing, it
//   leaves the target on what it had (the placeholder its element built it on);
// - a disconnect command recorded in the skin UI (ISkinUI::AddDisconnectCommand), which binds
//   the target to the placeholder of its kind in the skin UI's model when the skin is
//   disconnected, so no widget keeps a pointer into a model that is about to be cleared.
//
// id is copied; a null id connects nothing and logs nothing (the element reports the missing
// attribute). The target must outlive both commands: until the link phase ran or the factory
// was reset, and until the skin UI was disconnected or destroyed. GUI thread.
//
// Kind words: "parameter", "read only parameter", "read only curve", "read only surface",
// "string", "read only string", "parameter info", "action".

// Parameter controls.
void ConnectParam(CSkinModelFactory& factory, ISkinUI& skinUI, Core::TIConnect<SkinModelTypes::IParamObject>& target,
                  const char* id);
// Parameter viewers.
void ConnectConstParam(CSkinModelFactory& factory, ISkinUI& skinUI,
                       Core::TIConnect<SkinModelTypes::IConstParamObject>& target, const char* id);
// Curve viewers.
void ConnectCurve(CSkinModelFactory& factory, ISkinUI& skinUI,
                  Core::TIConnect<SkinModelTypes::IConstCurveObject>& target, const char* id);
// Surface viewers.
void ConnectSurface(CSkinModelFactory& factory, ISkinUI& skinUI,
                    Core::TIConnect<SkinModelTypes::IConstSurfaceObject>& target, const char* id);
// String editors.
void ConnectString(CSkinModelFactory& factory, ISkinUI& skinUI, Core::TIConnect<SkinModelTypes::IStringObject>& target,
                   const char* id);
// String viewers.
void ConnectConstString(CSkinModelFactory& factory, ISkinUI& skinUI,
                        Core::TIConnect<SkinModelTypes::IConstStringObject>& target, const char* id);
// Action buttons.
void ConnectAction(CSkinModelFactory& factory, ISkinUI& skinUI,
                   Core::TIConnect<DataModel::Objects::IConstAction>& target, const char* id);

// A viewer configuration follows the description of the parameter named by id: setInfo is its
// member that replaces the description it follows (taking an IConstParamInfo reference, const
// or not). The placeholder is the description of the model's placeholder parameter.
template <class TConfig, class TClass, class TInfo>
void ConnectParamInfo(CSkinModelFactory& factory, ISkinUI& skinUI, TConfig& config, void (TClass::*setInfo)(TInfo&),
                      const char* id)
{
    static_assert(std::is_same_v<std::remove_const_t<TInfo>, DataModel::Objects::IConstParamInfo>,
                  "a viewer configuration follows a parameter description");
    TClass& target = config;
    factory.QueueLink(new TConnectByRefCommand<TClass, TInfo>(&factory.GetObjectsDictionary(), &target, setInfo, id));
    // The configuration only reads the description it follows.
    TInfo& placeholder = const_cast<TInfo&>(skinUI.GetModel()->GetUnknownParam().GetInfo());
    skinUI.AddDisconnectCommand(
        new Core::TArgCommandWrapper<Core::TArgCommand<TClass, TInfo&>>(&target, setInfo, placeholder));
}

// The same through the configuration's SetParamInfo.
template <class TConfig>
void ConnectParamInfo(CSkinModelFactory& factory, ISkinUI& skinUI, TConfig& config, const char* id)
{
    ConnectParamInfo(factory, skinUI, config, &TConfig::SetParamInfo, id);
}

} // namespace Tavro::SkinEngine::SkinConnections
