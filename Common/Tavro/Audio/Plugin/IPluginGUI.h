#pragma once

#include "Tavro/Core/C2DSize.h"
#include "Tavro/Serialization/IDeSerialize.h"
#include "Tavro/Serialization/ISerialize.h"
#include "Tavro/System/IIdleListener.h"

namespace Tavro::Core {
class IEventProvider;
}

namespace Tavro::Audio::Plugin {

class IPluginGUIConnections;

// The user-interface object of one plug-in instance as the plug-in core and the view bundle
// see it. The plug-in internals own it and delete it through this interface. As ISerialize
// and IDeSerialize it writes and reads its own state (the "GUI" object of the plug-in state);
// reading changes only what the data object holds, so an empty one changes nothing.
class IPluginGUI : public System::IIdleListener,
                   public virtual Serialization::ISerialize,
                   public virtual Serialization::IDeSerialize
{
public:
    ~IPluginGUI() override = default;

    // Keeps the connection pointers it needs (under its own lock), or drops them with null.
    // Main thread.
    virtual void SetConnections(IPluginGUIConnections* connections) = 0;
    // Opens the GUI inside a native parent view.
    virtual bool Open(void* parentView) = 0;
    virtual void Close() = 0;
    virtual void SetVisible(bool visible) = 0;
    virtual void SetBounds(int left, int top, int right, int bottom) = 0;
    virtual void Redraw() = 0;
    virtual Core::C2DSize GetSize() const = 0;
    virtual const char* GetName() const = 0;
    // The native view of the GUI, null while it has none.
    virtual void* GetNativeView() const = 0;
    virtual Core::IEventProvider& GetSizeChangedEvent() = 0;
    virtual Core::IEventProvider& GetStateChangedEvent() = 0;
    virtual float GetOpacity() const = 0;
    virtual Core::IEventProvider& GetOpacityChangedEvent() = 0;
};

} // namespace Tavro::Audio::Plugin
