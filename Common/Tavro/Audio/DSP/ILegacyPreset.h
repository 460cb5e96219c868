#pragma once

#include "Tavro/Containers/TIConstValueVector.h"

namespace Tavro::Audio::DSP {

// One built-in preset of a filter. Immutable; owned by its bank.
class ILegacyPreset
{
public:
    // Kinds of preset.
    enum EKind
    {
        // The values are parameter values to apply.
        kRegular = 0,
        // The values are a mask: a non-zero entry marks a parameter that is set to a random
        // value within its range when the preset is applied.
        kRandom = 1
    };

    // 0 or 1 (EKind).
    virtual int GetKind() const = 0;
    // The preset name, or null.
    virtual const char* GetName() const = 0;
    // A free text, or null.
    virtual const char* GetText() const = 0;
    // One value per filter parameter, in parameter order.
    virtual const Containers::TIConstValueVector<float>& GetValues() const = 0;

    virtual ~ILegacyPreset() = default;
};

} // namespace Tavro::Audio::DSP
