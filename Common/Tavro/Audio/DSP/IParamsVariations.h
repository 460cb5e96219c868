#pragma once

#include "Tavro/Containers/TIConstValueVector.h"

#include <cstdint>

namespace Tavro::Audio::DSP {

// How every parameter of a filter moves during one block, as orders of a per-sample
// polynomial ramp:
// - order 0: the value of each parameter at the first sample of the block;
// - order 1: the amount added to each value after every sample;
// - order 2: the amount added to order 1 after every sample.
// Each order holds one value per parameter, in the filter's parameter order. After sample s
// has been produced, a filter does order[k] += order[k + 1] for k from GetCount() - 2 down
// to 0, so sample 0 uses order 0 unchanged and, with two orders, sample s uses
// order0 + s * order1.
//
// A count of 0 (or no variations object at all) means that no parameter changes during the
// block. The object belongs to the caller; a filter only reads it during the call.
class IParamsVariations
{
public:
    // Number of orders present, >= 0.
    virtual int32_t GetCount() const = 0;

    // Order `order` (0 <= order < GetCount(); not checked), one value per parameter.
    virtual const Containers::TIConstValueVector<float>& GetVariation(int32_t order) const = 0;

    virtual ~IParamsVariations() = default;
};

} // namespace Tavro::Audio::DSP
