#pragma once

namespace Tavro::Audio::Plugin {

// The plug-in's setting that maps one MIDI control-change controller to a parameter.
//
// Only what start-up needs exists so far: the class GUID, the default constructor that the
// object registry calls to recreate a stored setting, and the type identifier. The setting's
// fields, its interfaces and its persistence belong to the plug-in core.
class CMIDICCSetting
{
public:
    static constexpr const char* GUID = "{F6541269-6409-4db8-B203-22D1BA7AD106}";

    CMIDICCSetting();
    virtual ~CMIDICCSetting();

    // The class GUID, as stored beside a serialised setting.
    virtual const char* GetTypeId() const;
};

} // namespace Tavro::Audio::Plugin
