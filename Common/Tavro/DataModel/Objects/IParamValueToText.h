#pragma once

namespace Tavro::DataModel::Objects {

// Turns a parameter value into the text shown to the user (next to a knob, in a tooltip, in
// the host's parameter list). Every parameter description owns or borrows one.
//
// Called on the thread that reads the parameter; takes no lock. May allocate.
class IParamValueToText
{
public:
    // Stores in *out a new text made with array new; the caller releases it with array
    // delete. Never stores null.
    virtual void ToText(char** out, float value) const = 0;

    // A new formatter equal to this one, owned by the caller.
    virtual IParamValueToText* Clone() const = 0;

    virtual ~IParamValueToText() = default;
};

} // namespace Tavro::DataModel::Objects
