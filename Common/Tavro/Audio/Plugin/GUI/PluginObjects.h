#pragma once

#include "Tavro/SkinEngine/Model/RemoveDictionaryObjects.h"

namespace Tavro::Core {
class ICommand;
class IMessageLog;
} // namespace Tavro::Core
namespace Tavro::SkinEngine {
class ISkinModel;
class ISkinModelExposure;
} // namespace Tavro::SkinEngine

namespace Tavro::Audio::Plugin {

class IPluginGUIConnections;

// Moving skin-model objects into and between models: the running plug-in's own objects, the
// plug-in's model files and what their models expose.
//
// Names taken before a skin or model file is parsed: when a name that one of these functions
// would publish is already in the target (a plug-in object against a model's export, the
// per-instance model's export against the shared model's), the first one stays, the later one
// is not published and the warning "'<id>' : this object identifier already exists, the
// first one is kept." goes to the target's objects log; the work goes on. Duplicates within a
// skin or model file stay errors of the parse.
namespace SkinModel {

// Publishes the running plug-in into model under fixed names, each only when the filter
// (null: everything, with flags 7) refers to it:
// - "dsp.input%d" (a writable timer proxy on input parameter i) and its paused companion
//   "dsp.input%d.paused"; "dsp.output%d", "dsp.output_curve%d" (read-only timer proxies) and
//   their ".paused" companions;
// - "midi.last_message" (a dynamic object carrying the refresh time of a timer proxy on the
//   last control change, whatever the filter says) with ".channel" and ".cc";
// - "midi.input%d" and "midi.output%d" followed by ".channel", ".cc", ".min", ".max" and
//   ".enabled": timer proxies on the MIDI mapping of parameter i.
// The weight the filter gives an id is its registration's flags. Each command that is given
// is subscribed to the value-changed event of the proxies it concerns: state-changed to every
// writable proxy, notified-state-changed to those whose parameter type is not 3, the MIDI ones
// to the mappings' proxies. Everything made belongs to model. Nothing is made without input
// parameters; no MIDI name without a MIDI controller. Thread: the model's.
void CreatePluginObjects(const IPluginGUIConnections& connections, SkinEngine::ISkinModel& model,
                         const SkinEngine::ISkinModelExposure* filter, Core::ICommand* stateChanged,
                         Core::ICommand* notifiedStateChanged, Core::ICommand* midiInputEdited,
                         Core::ICommand* midiOutputEdited);

// Builds the plug-in's persistent model from a "model.model" file: pre-parses it, publishes
// the plug-in objects it refers to, adds what shared (or null) exposes and it refers to, then
// parses it. Messages go to log. False when the file is missing (nothing logged), or fails to
// pre-parse (nothing created) or to parse; a failure always ends with the error "<path>: the
// model file could not be loaded.". Thread: the model's (the message loop's).
bool LoadModel(const char* path, SkinEngine::ISkinModel& model, const IPluginGUIConnections& connections,
               Core::IMessageLog& log, Core::ICommand* stateChanged, Core::ICommand* notifiedStateChanged,
               SkinEngine::ISkinModel* shared);

// Builds a model from a "shared.model" file, pre-parse and parse, without plug-in objects.
// False when the file is missing (nothing logged) or fails to parse (with the same final error
// as LoadModel).
bool LoadSharedModel(const char* path, SkinEngine::ISkinModel& model, Core::IMessageLog& log);

// Adds to target, as references (source keeps them and must outlive target's use), each object
// that source exposes and the filter (null: all) refers to by its exported name (source's
// name, ".", the object's id; the bare id when source has no name) or by that name followed by
// ".x_info" or ".y_info". True when every object taken was added. Thread: both models'.
bool ExposeObjects(SkinEngine::ISkinModel& target, SkinEngine::ISkinModel& source,
                   const SkinEngine::ISkinModelExposure* filter);

// Publishes in target (a skin's model, the GUI thread) a thread-marshalling proxy of each
// parameter, string, curve and surface that source (a plug-in model on the message-loop
// thread, fully loaded) exposes and the filter refers to, under its exported name: the
// writable kind for a writable object; a string always with flags 7. The proxies belong to
// target; their owner invoker is target's, their source invoker source's. Other objects are
// skipped. True when every proxy made was registered.
bool ExposePluginObjects(SkinEngine::ISkinModel& target, SkinEngine::ISkinModel& source,
                         const SkinEngine::ISkinModelExposure* filter);

// The skin model's own: takes out of target every object of source's dictionary.
using SkinEngine::SkinModel::RemoveDictionaryObjects;

} // namespace SkinModel
} // namespace Tavro::Audio::Plugin
