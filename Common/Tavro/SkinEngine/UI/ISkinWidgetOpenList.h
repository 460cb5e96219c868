#pragma once

namespace Tavro::Core {
class ICommand;
}
namespace Tavro::GUI {
class IChildCreate;
}

namespace Tavro::SkinEngine {

// The deferred openings of a skin's native widgets and tooltip windows: commands queued
// while the skin is parsed, keyed by the widget they open, and run once the widget tree is
// complete. GUI thread only.
class ISkinWidgetOpenList
{
public:
    // Appends (key, command); the list owns the command from now on.
    virtual void AddOpenListItem(GUI::IChildCreate* key, Core::ICommand* command) = 0;
    // Deletes the command of the first item with that key without running it and removes the
    // item; a key that is not queued changes nothing.
    virtual void RemoveOpenListItem(GUI::IChildCreate* key) = 0;

    virtual ~ISkinWidgetOpenList() = default;
};

} // namespace Tavro::SkinEngine
