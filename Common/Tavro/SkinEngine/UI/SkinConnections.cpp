/*
 * Implements the id bindings through one shared template. Each public operation picks the model
 * placeholder that matches its target's kind and passes it, with the target, to Connect. Connect
 * queues the connection on the factory's links and records the disconnect command in the skin UI.
 * Both commands point at the same target: the connection runs in the link phase, the disconnect
 * only when the skin UI disconnects.
 */
#include "Tavro/SkinEngine/UI/SkinConnections.h"

#include "Tavro/DataModel/Objects/IConstAction.h"
#include "Tavro/SkinEngine/Model/TConnectCommand.h"

namespace Tavro::SkinEngine::SkinConnections {

namespace {

// TIConnect::Connect takes a pointer: the connection is the pointer form of the connect
// commands, over the same lookup and messages as the reference form.
template <class TObject>
void Connect(CSkinModelFactory& factory, ISkinUI& skinUI, Core::TIConnect<TObject>& target, TObject& placeholder,
             const char* id)
{
    using TTarget = Core::TIConnect<TObject>;
    // The command keeps the dictionary's address, not a snapshot of it, so objects declared after
    // this widget are still found when the link phase runs it.
    factory.QueueLink(
        new TConnectCommand<TTarget, TObject>(&factory.GetObjectsDictionary(), &target, &TTarget::Connect, id));
    // The placeholder's address is taken now, from the skin UI's model. Disconnecting calls the
    // same TTarget::Connect with it, so the target ends on that placeholder whatever the link
    // phase bound.
    skinUI.AddDisconnectCommand(
        new Core::TArgCommandWrapper<Core::TArgCommand<TTarget, TObject*>>(&target, &TTarget::Connect, &placeholder));
}

} // namespace

void ConnectParam(CSkinModelFactory& factory, ISkinUI& skinUI, Core::TIConnect<SkinModelTypes::IParamObject>& target,
                  const char* id)
{
    // Parameter controls and parameter viewers both fall back to the model's single unknown
    // parameter.
    Connect<SkinModelTypes::IParamObject>(factory, skinUI, target, skinUI.GetModel()->GetUnknownParam(), id);
}

void ConnectConstParam(CSkinModelFactory& factory, ISkinUI& skinUI,
                       Core::TIConnect<SkinModelTypes::IConstParamObject>& target, const char* id)
{
    Connect<SkinModelTypes::IConstParamObject>(factory, skinUI, target, skinUI.GetModel()->GetUnknownParam(), id);
}

void ConnectCurve(CSkinModelFactory& factory, ISkinUI& skinUI,
                  Core::TIConnect<SkinModelTypes::IConstCurveObject>& target, const char* id)
{
    // Curves have their own placeholder, the model's unknown curve.
    Connect<SkinModelTypes::IConstCurveObject>(factory, skinUI, target, skinUI.GetModel()->GetUnknownCurve(), id);
}

void ConnectSurface(CSkinModelFactory& factory, ISkinUI& skinUI,
                    Core::TIConnect<SkinModelTypes::IConstSurfaceObject>& target, const char* id)
{
    Connect<SkinModelTypes::IConstSurfaceObject>(factory, skinUI, target, skinUI.GetModel()->GetUnknownSurface(), id);
}

void ConnectString(CSkinModelFactory& factory, ISkinUI& skinUI, Core::TIConnect<SkinModelTypes::IStringObject>& target,
                   const char* id)
{
    Connect<SkinModelTypes::IStringObject>(factory, skinUI, target, skinUI.GetModel()->GetUnknownString(), id);
}

void ConnectConstString(CSkinModelFactory& factory, ISkinUI& skinUI,
                        Core::TIConnect<SkinModelTypes::IConstStringObject>& target, const char* id)
{
    // String editors and string viewers share the model's unknown string as placeholder.
    Connect<SkinModelTypes::IConstStringObject>(factory, skinUI, target, skinUI.GetModel()->GetUnknownString(), id);
}

void ConnectAction(CSkinModelFactory& factory, ISkinUI& skinUI,
                   Core::TIConnect<DataModel::Objects::IConstAction>& target, const char* id)
{
    // Action buttons fall back to the model's unknown action.
    Connect<DataModel::Objects::IConstAction>(factory, skinUI, target, skinUI.GetModel()->GetUnknownAction(), id);
}

} // namespace Tavro::SkinEngine::SkinConnections
