#pragma once

namespace Tavro::Audio::Plugin {

// One factory preset of a plug-in instance, as the host adapter and the GUI's preset menu see
// it. Main thread.
class IPreset
{
public:
    // The preset's name; never null. Valid until the next call on the same preset.
    virtual const char* GetName() = 0;
    // Makes the instance take the preset. Records no undo snapshot: callers do.
    virtual void Apply() = 0;

    virtual ~IPreset() = default;
};

} // namespace Tavro::Audio::Plugin
