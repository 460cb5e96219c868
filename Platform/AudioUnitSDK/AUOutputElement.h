// Audio Unit base classes: an output bus. The render dispatch points its list at the
// host's buffers, or at the bus's own memory when the host passes none.
#pragma once

#include "Platform/AudioUnitSDK/AUIOElement.h"

class AUOutputElement : public AUIOElement
{
public:
    explicit AUOutputElement(AUBase& audioUnit);
    ~AUOutputElement() override;
};
