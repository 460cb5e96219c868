#pragma once

namespace Tavro::GUI {

// A framework object that has adopted a native object and must give it back before the
// image unloads.
class IObjectAdapter
{
public:
    // Gives the adopted native object back and stops following it.
    virtual void Detach() = 0;
    virtual ~IObjectAdapter() = default;
};

} // namespace Tavro::GUI
