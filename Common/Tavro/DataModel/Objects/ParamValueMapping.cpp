/*
 * Maps a value from one parameter's range to another's through a response function, either in
 * normalised form or directly.
 */
#include "Tavro/DataModel/Objects/ParamValueMapping.h"

#include "Tavro/DataModel/Objects/IConstParamInfo.h"
#include "Tavro/Math/FunctionsLibrary.h"
#include "Tavro/Math/IFunction.h"

namespace Tavro::DataModel::Objects {

float MapParamValue(const Math::IFunction& f, bool normalized, bool reversed, float v, const IConstParamInfo& from,
                    const IConstParamInfo& to)
{
    if (normalized)
    {
        const float n = Math::FunctionsLibrary::Normalize(v, from.GetMinValue(), from.GetMaxValue());
        float y = f.Evaluate(n);
        if (reversed)
            y = 1.0f - y;
        // Clamping follows the mirror, so a function result of 1.2 mirrored to -0.2 ends at 0.
        if (y > 1.0f)
            y = 1.0f;
        // Written as "not >= 0" so that a NaN from the function lands on the minimum.
        if (!(y >= 0.0f))
            y = 0.0f;
        return Math::FunctionsLibrary::Denormalize(y, to.GetMinValue(), to.GetMaxValue());
    }

    float y = f.Evaluate(v);
    if (reversed)
        y = (to.GetMaxValue() - y) + to.GetMinValue();
    return y;
}

} // namespace Tavro::DataModel::Objects
