#pragma once

#include "Tavro/Containers/TIConstVector.h"

namespace Tavro::DataModel::Objects {
class IConstParamInfo;
}

namespace Tavro::Audio::Plugin {

class CAudioPluginDefaultSettings;
class IAudioPluginDataPath;

// The plug-in internals shared by every deliverable. So far only the face of the process-wide
// static configuration that the internals are built with exists here; the internals
// themselves complete this class.
class CAudioPluginInternalsBase
{
public:
    // Configuration that belongs to the loaded plug-in file rather than to an instance: its
    // file paths and the global default settings. One object per process, shared by all
    // instances; it outlives them all.
    class IStaticSettings
    {
    public:
        using CParamInfoVector = Containers::TIConstVector<DataModel::Objects::IConstParamInfo>;

        // Sizes the global default settings for the plug-in's input and output parameters
        // and loads "global.pref" over them, once per process: later calls do nothing.
        // Main thread.
        virtual void Init(const CParamInfoVector& inputs, const CParamInfoVector& outputs) = 0;
        // The global default settings. Any thread (each group locks itself).
        virtual CAudioPluginDefaultSettings& GetDefaultSettings() = 0;
        // The plug-in's file paths, fixed for the life of the process. Any thread.
        virtual IAudioPluginDataPath& GetPaths() = 0;

        virtual ~IStaticSettings() = default;
    };
};

} // namespace Tavro::Audio::Plugin
