#pragma once

namespace Tavro::DataModel {

// The response-curve kinds: how a normalised position (a knob's travel, a MIDI controller
// value / 127, a link's source) bends into a normalised value. The numbers are stored (MIDI
// controller settings, skins), so they must not change. 3, 6 and 9 are all linear; 6 is the
// default wherever no kind is given. GetResponseCurveFunctions gives each kind's functions.
enum EParamValueCurve
{
    eParamValueCurveLog3 = 0,
    eParamValueCurveLog2 = 1,
    eParamValueCurveLog1 = 2,
    eParamValueCurveLog0 = 3,
    eParamValueCurveSquareRoot = 4,
    eParamValueCurveLog = 5,
    eParamValueCurveLinear = 6,
    eParamValueCurveExp = 7,
    eParamValueCurveSquare = 8,
    eParamValueCurveExp0 = 9,
    eParamValueCurveExp1 = 10,
    eParamValueCurveExp2 = 11,
    eParamValueCurveExp3 = 12,

    // The number of kinds.
    eParamValueCurveCount = 13
};

} // namespace Tavro::DataModel
