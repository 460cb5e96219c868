#pragma once

#include "Tavro/DataModel/TBaseCaptureObjectLink.h"

namespace Tavro::DataModel {

// A link that copies: the destination takes the source's value as it is. Used for curves and
// strings, whose destinations keep their own copy of what they are given.
//
// Threads and ownership as for TBaseCaptureObjectLink.
template <class S, class D>
class TCaptureObjectLink : public TBaseCaptureObjectLink<S, D>
{
public:
    // Either end may be null; a new link is disabled and writes nothing.
    TCaptureObjectLink(S* source, D* destination) : TBaseCaptureObjectLink<S, D>(source, destination) {}
    ~TCaptureObjectLink() override = default;

protected:
    // The destination's SetValue receives the source's value, when both ends are set.
    void Update() override
    {
        S* source = this->GetSource();
        D* destination = this->GetDestination();
        if (source != nullptr && destination != nullptr)
            destination->SetValue(source->GetValue());
    }
};

} // namespace Tavro::DataModel
