/*
 * Tests the curve and surface capture objects and their read-only kinds. A default curve holds an
 * identity function and a default surface an average. A read-only kind holds the function it is
 * given, either borrowed or owned, and falls back to the identity when given null. The writable
 * kinds store a separate copy on SetValue and fire the value-changed event on every call,
 * including one that passes back the object's own value. None of these objects starts captured.
 */
#include <memory>

#include <gtest/gtest.h>

#include "Support/RecordingListener.h"
#include "Tavro/Core/IEventProvider.h"
#include "Tavro/DataModel/Objects/CCaptureCurve.h"
#include "Tavro/DataModel/Objects/CCaptureSurface.h"
#include "Tavro/Math/CConstantBinaryFunction.h"
#include "Tavro/Math/CConstantFunction.h"

using Tavro::DataModel::Objects::CCaptureCurve;
using Tavro::DataModel::Objects::CCaptureSurface;
using Tavro::DataModel::Objects::CConstCaptureCurve;
using Tavro::DataModel::Objects::CConstCaptureSurface;
using Tavro::Math::CConstantBinaryFunction;
using Tavro::Math::CConstantFunction;
using Tavro::Tests::CRecordingListener;

namespace {

TEST(CaptureCurve, StartsWithAnOwnedIdentityOrAverage)
{
    CCaptureCurve curve;
    // The owned default is the identity, so 0.3 comes back as 0.3.
    EXPECT_FLOAT_EQ(0.3f, curve.GetValue().Evaluate(0.3f));
    EXPECT_EQ(nullptr, curve.GetInfo().GetName());
    EXPECT_FALSE(curve.IsCaptured());
    // The object info and the curve info are reached through different types, so both addresses
    // are cast to void pointers before they are compared.
    EXPECT_EQ(static_cast<const void*>(&curve.GetObjectInfo()), static_cast<const void*>(&curve.GetCurveInfo()));

    CCaptureSurface surface;
    // The default surface averages its two inputs: (0.2 + 0.6) / 2 = 0.4.
    EXPECT_FLOAT_EQ(0.4f, surface.GetValue().Evaluate(0.2f, 0.6f));
    EXPECT_EQ(&surface.GetInfo(), &surface.GetSurfaceInfo());
}

TEST(CaptureCurve, ReadOnlyKindsHoldTheGivenFunctionAsGiven)
{
    CConstantFunction borrowed(2.0f);
    // With the flag false the object keeps the caller's pointer, so GetValue returns the same
    // address.
    CConstCaptureCurve curve(&borrowed, false);
    EXPECT_EQ(&borrowed, &curve.GetValue());

    // Owned: the sanitizer reports a leak if the object does not delete it.
    CConstCaptureSurface surface(new CConstantBinaryFunction(5.0f), true);
    EXPECT_FLOAT_EQ(5.0f, surface.GetValue().Evaluate(1.0f, 2.0f));

    // A null function with no ownership still yields a usable value, the identity: 0.7 maps to
    // 0.7.
    CConstCaptureCurve fallback(nullptr, false);
    EXPECT_FLOAT_EQ(0.7f, fallback.GetValue().Evaluate(0.7f));
}

TEST(CaptureCurve, SetValueHoldsACloneAndFiresOnEveryCall)
{
    CCaptureCurve curve;
    CRecordingListener changed;
    curve.GetValueChangedEvent().AddListener(&changed);
    {
        auto given = std::make_unique<CConstantFunction>(1.5f);
        curve.SetValue(*given);
        // The stored function is a copy, not the object that was passed in.
        EXPECT_NE(given.get(), &curve.GetValue());
        // An equal value given again still fires, which brings the count to 2 below.
        curve.SetValue(*given);
    }
    EXPECT_EQ(2, changed.GetCount());
    EXPECT_FLOAT_EQ(1.5f, curve.GetValue().Evaluate(9.0f)) << "survives the given function";

    // Passing the held function back to its own owner fires a third time and leaves the constant
    // 1.5 in place.
    curve.SetValue(curve.GetValue());
    EXPECT_EQ(3, changed.GetCount());
    EXPECT_FLOAT_EQ(1.5f, curve.GetValue().Evaluate(9.0f));
    curve.GetValueChangedEvent().DetachListener(&changed);
}

TEST(CaptureSurface, SetValueWithItsOwnValueIsSafe)
{
    CCaptureSurface surface;
    CRecordingListener changed;
    surface.GetValueChangedEvent().AddListener(&changed);
    // The temporary is gone after this line, so the surface can only be holding its own copy.
    surface.SetValue(CConstantBinaryFunction(-2.0f));
    surface.SetValue(surface.GetValue());
    EXPECT_EQ(2, changed.GetCount());
    EXPECT_FLOAT_EQ(-2.0f, surface.GetValue().Evaluate(0.0f, 1.0f));
    surface.GetValueChangedEvent().DetachListener(&changed);
}

} // namespace
