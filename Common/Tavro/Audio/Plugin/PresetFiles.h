#pragma once

namespace Tavro::Serialization {
class ISerialize;
class IDeSerialize;
} // namespace Tavro::Serialization

namespace Tavro::Audio::Plugin {

// Single user preset files ("*.preset"): one XML document (mode 0) whose root is "Preset"
// and whose content is the plug-in state record, the same record as one entry of
// "factory.presets". The plug-in GUI saves and opens them through the connections' plug-in
// state; recording an undo snapshot after opening one is the caller's business.
// Main thread.

// Serialises `state` into a new "Preset" document and writes it to `path`, replacing the
// file. False when a value could not be written or the file could not be saved.
bool SavePresetFile(const Serialization::ISerialize& state, const char* path);

// Reads the document at `path` (the root's name is not examined) and deserialises `state`
// from it. A file that is missing or does not parse changes nothing and gives false;
// otherwise the state reader's result.
bool LoadPresetFile(Serialization::IDeSerialize& state, const char* path);

} // namespace Tavro::Audio::Plugin
