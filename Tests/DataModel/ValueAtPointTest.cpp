/*
 * Tests parameters whose value is read from a function at a point: CCaptureCurveValueParam
 * evaluates a curve at an x parameter, and CCaptureSurfaceValueParam evaluates a surface at an x
 * and a y parameter. Each one subscribes to its inputs, fires a value event when any of them
 * changes, and describes itself with the curve's y axis or the surface's z axis. When an input is
 * missing, the value is that axis's default. The object counts as captured while any input is
 * captured, and Disconnect stops it from following anything. The last test checks that the wrapper
 * interfaces all lead to the same object.
 */
#include <cstdint>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "DataModelTestSupport.h"
#include "Support/RecordingListener.h"
#include "Tavro/DataModel/Objects/CCaptureCurve.h"
#include "Tavro/DataModel/Objects/CCaptureCurveValueParam.h"
#include "Tavro/DataModel/Objects/CCaptureParam.h"
#include "Tavro/DataModel/Objects/CCaptureSurface.h"
#include "Tavro/DataModel/Objects/CCaptureSurfaceValueParam.h"
#include "Tavro/DataModel/TICaptureObjectWrapper.h"
#include "Tavro/Math/CConstantFunction.h"
#include "Tavro/Math/FunctionsLibrary.h"
#include "Tavro/Math/TBinaryFunction.h"
#include "Tavro/Math/TFunction.h"

using namespace Tavro::DataModel;
using namespace Tavro::DataModel::Objects;
using DataModelTest::CObserver;
using DataModelTest::CParam;
using DataModelTest::Str;
using DataModelTest::Text;
using Tavro::Math::CConstantFunction;
using Tavro::Math::TBinaryFunction;
using Tavro::Math::TFunction;
using Tavro::Tests::CRecordingListener;
namespace Library = Tavro::Math::FunctionsLibrary;

namespace {

// A curve x -> x * x whose y axis is described by yInfo.
class CSquareCurve : public CCaptureCurve
{
public:
    // Sets the shared Square instance as the curve, then describes its y axis with yInfo.
    explicit CSquareCurve(const CParamInfo& yInfo = CParamInfo())
    {
        SetValue(*TFunction<&Library::Square>::GetInstance());
        GetCurveInfo().SetYInfo(yInfo);
    }
};

// A surface (x, y) -> x - y whose value axis is described by zInfo.
class CDifferenceSurface : public CCaptureSurface
{
public:
    // Difference takes x first and y second: with x = 5 and y = 2 the surface gives 3.
    explicit CDifferenceSurface(const CParamInfo& zInfo = CParamInfo())
    {
        SetValue(*TBinaryFunction<&Library::Difference>::GetInstance());
        GetSurfaceInfo().SetZInfo(zInfo);
    }
};

// ---- values of a curve

TEST(CurveValueParam, ValueIsTheCurveAtXUnclampedAndFollowsEitherInput)
{
    // The y axis 0 ... 1 does not clamp, nor does the x axis 0 ... 0 limit x.
    CSquareCurve curve(CParamInfo(2, "y", "", "", nullptr, true, 0.0f, 1.0f, 0.0f));
    // x starts at 3, so the value is 3 * 3 = 9, well above the y axis maximum of 1; the value is
    // not clamped.
    CParam x(-10.0f, 10.0f, 3.0f);
    CCaptureCurveValueParam value(&curve, &x);
    EXPECT_FLOAT_EQ(9.0f, value.GetValue());

    CObserver observer(value);
    x.SetValue(-4.0f);
    EXPECT_FLOAT_EQ(16.0f, value.GetValue());
    // A constant curve makes the value 5 whatever x is. The two x changes after it still fire
    // events, which gives four in total.
    curve.SetValue(CConstantFunction(5.0f));
    EXPECT_FLOAT_EQ(5.0f, value.GetValue());
    x.SetValue(1.0f);
    x.SetValue(2.0f);
    EXPECT_FLOAT_EQ(5.0f, value.GetValue());
    EXPECT_EQ("value value value value", observer.Log()) << "also where the curve is flat";
}

TEST(CurveValueParam, WithoutAnInputTheValueIsTheDescriptionsDefault)
{
    auto curve = std::make_unique<CSquareCurve>(CParamInfo(2, "y", "", "", nullptr, true, 0.0f, 1.0f, 0.25f));
    auto x = std::make_unique<CParam>(0.0f, 10.0f, 2.0f);
    // A missing curve or a missing x gives 0. A curve with no x gives the y axis default of 0.25,
    // and both inputs together give 2 * 2 = 4.
    CCaptureCurveValueParam value(nullptr, nullptr);
    EXPECT_EQ(0.0f, value.GetValue());
    value.SetXParam(x.get());
    EXPECT_EQ(0.0f, value.GetValue());
    value.SetXParam(nullptr);
    value.SetCurve(curve.get());
    EXPECT_FLOAT_EQ(0.25f, value.GetValue()) << "no x yet";
    value.SetXParam(x.get());
    EXPECT_FLOAT_EQ(4.0f, value.GetValue());

    // Through the wrapper face, as the skin model tears down.
    TIConstCaptureObjectWrapper<float, IConstParamInfo>& wrapper = value;
    wrapper.Disconnect();
    curve.reset();
    x.reset();
    // After Disconnect the value falls back to the default of 0.25 instead of 4, and reading it
    // does not touch the inputs that have since been freed.
    EXPECT_FLOAT_EQ(0.25f, wrapper.GetValue()) << "the last copied default, no input touched";
}

TEST(CurveValueParam, DescriptionIsTheCurvesYAxisAndFollowsIt)
{
    // The inputs outlive the object that reads them.
    CSquareCurve curve(CParamInfo(0, "Gain", "dB", "level", nullptr, true, -12.0f, 12.0f, 3.0f));
    CSquareCurve other(CParamInfo(2, "Other", "", "", nullptr, true, 0.0f, 1.0f, 0.0f));
    // With no curve the description comes from a default CParamInfo (type 2, empty name), and the
    // object info is that same description object.
    CCaptureCurveValueParam value(nullptr, nullptr);
    EXPECT_EQ(2, value.GetInfo().GetType());
    EXPECT_EQ("", Str(value.GetInfo().GetName()));
    EXPECT_EQ(&value.GetObjectInfo(), static_cast<const IConstObjectInfo*>(&value.GetInfo()));

    CRecordingListener infoChanged;
    value.GetInfo().GetChangedEvent().AddListener(&infoChanged);
    CObserver observer(value);
    // Connecting a curve fires the description's changed event once and takes on every field of
    // the curve's y axis. Later edits to that axis show through as well.
    value.SetCurve(&curve);
    EXPECT_EQ(1, infoChanged.GetCount());
    const IConstParamInfo& info = value.GetInfo();
    EXPECT_EQ(0, info.GetType());
    EXPECT_EQ("Gain", Str(info.GetName()));
    EXPECT_EQ("dB", Str(info.GetUnit()));
    EXPECT_EQ("level", Str(info.GetComment()));
    EXPECT_EQ(-12.0f, info.GetMinValue());
    EXPECT_EQ(12.0f, info.GetMaxValue());
    EXPECT_EQ(3.0f, info.GetDefaultValue());
    EXPECT_EQ(Text(curve.GetInfo().GetYInfo().GetValueToText(), 2.25f), Text(info.GetValueToText(), 2.25f));

    curve.GetCurveInfo().SetYInfo(CParamInfo(2, "Mix", "%", "", nullptr, true, 0.0f, 100.0f, 50.0f));
    EXPECT_EQ("Mix", Str(info.GetName()));
    EXPECT_EQ(100.0f, info.GetMaxValue());

    // An exchanged curve's description is no longer followed.
    value.SetCurve(&other);
    curve.GetCurveInfo().SetYInfo(CParamInfo(2, "Stale", "", "", nullptr, true, 0.0f, 1.0f, 0.0f));
    EXPECT_EQ("Other", Str(info.GetName()));
    EXPECT_EQ("", observer.Log()) << "connecting fires no value change";
    // infoChanged was declared after value and is destroyed before it, so it is detached here
    // first.
    value.GetInfo().GetChangedEvent().DetachListener(&infoChanged);
}

TEST(CurveValueParam, ExchangedInputsAreNoLongerFollowed)
{
    CSquareCurve curve;
    CParam x1(0.0f, 10.0f, 1.0f);
    CParam x2(0.0f, 10.0f, 2.0f);
    // Exchanging x changes the value from 1 to 4 without firing an event. After that only the new
    // input is followed.
    CCaptureCurveValueParam value(&curve, &x1);
    CObserver observer(value);
    value.SetXParam(&x2);
    EXPECT_EQ("", observer.Log());
    EXPECT_FLOAT_EQ(4.0f, value.GetValue());
    x1.SetValue(5.0f);
    EXPECT_EQ("", observer.Log());
    x2.SetValue(3.0f);
    EXPECT_EQ("value", observer.Log());
}

// The begin event fires when the first input is captured, and the end event only when the last
// captured input is released.
TEST(CurveValueParam, CaptureIsTheUnionOfTheInputsCaptures)
{
    CSquareCurve curve;
    CParam x(0.0f, 10.0f, 1.0f);
    CCaptureCurveValueParam value(&curve, &x);
    CObserver observer(value);

    x.BeginCapture();
    EXPECT_TRUE(value.IsCaptured());
    curve.BeginCapture();
    EXPECT_EQ("begin", observer.Log());
    x.EndCapture();
    EXPECT_EQ("begin", observer.Log()) << "the curve is still captured";
    EXPECT_TRUE(value.IsCaptured());
    curve.EndCapture();
    EXPECT_EQ("begin end", observer.Log());
    EXPECT_FALSE(value.IsCaptured());
}

// x1's end arrives after x1 has been exchanged, so the object stays captured. x2's begin fires
// nothing new, and x2's end releases the capture.
TEST(CurveValueParam, InputExchangedWhileCapturedStaysCountedUntilTheNewOneEnds)
{
    CSquareCurve curve;
    CParam x1(0.0f, 10.0f, 1.0f);
    CParam x2(0.0f, 10.0f, 1.0f);
    CCaptureCurveValueParam value(&curve, &x1);
    CObserver observer(value);
    x1.BeginCapture();
    value.SetXParam(&x2);
    x1.EndCapture();
    EXPECT_TRUE(value.IsCaptured());
    x2.BeginCapture();
    EXPECT_EQ("begin", observer.Log());
    x2.EndCapture();
    EXPECT_EQ("begin end", observer.Log());
    EXPECT_FALSE(value.IsCaptured());
}

// ---- values of a surface

TEST(SurfaceValueParam, ValueIsTheSurfaceAtXYAndFollowsEveryInput)
{
    // Removing y makes the value the z axis default, 0.75, and fires no event.
    CDifferenceSurface surface(CParamInfo(2, "z", "Hz", "", nullptr, true, 0.0f, 1.0f, 0.5f));
    CParam x(-10.0f, 10.0f, 5.0f);
    CParam y(-10.0f, 10.0f, 2.0f);
    CCaptureSurfaceValueParam value(&surface, &x, &y);
    EXPECT_FLOAT_EQ(3.0f, value.GetValue()) << "x first, y second, not clamped";
    EXPECT_EQ("z", Str(value.GetInfo().GetName()));
    EXPECT_EQ("Hz", Str(value.GetInfo().GetUnit()));

    CObserver observer(value);
    y.SetValue(-1.0f);
    EXPECT_FLOAT_EQ(6.0f, value.GetValue());
    x.SetValue(0.0f);
    EXPECT_FLOAT_EQ(1.0f, value.GetValue());
    surface.SetValue(*TBinaryFunction<&Library::Sum>::GetInstance());
    EXPECT_FLOAT_EQ(-1.0f, value.GetValue());
    EXPECT_EQ("value value value", observer.Log());

    surface.GetSurfaceInfo().SetZInfo(CParamInfo(2, "z2", "", "", nullptr, true, 0.0f, 1.0f, 0.75f));
    EXPECT_EQ("z2", Str(value.GetInfo().GetName()));
    value.SetYParam(nullptr);
    EXPECT_FLOAT_EQ(0.75f, value.GetValue());
    EXPECT_EQ("value value value", observer.Log()) << "disconnecting fires no value change";
}

TEST(SurfaceValueParam, OneParameterAsBothCoordinatesStaysFollowedWhenOneIsExchanged)
{
    CDifferenceSurface surface;
    CParam p(-10.0f, 10.0f, 4.0f);
    CParam other(-10.0f, 10.0f, 1.0f);
    // p feeds both coordinates. Exchanging x must not unsubscribe p, because y still reads it:
    // other = 1 and p = 3 give 1 - 3 = -2.
    CCaptureSurfaceValueParam value(&surface, &p, &p);
    EXPECT_FLOAT_EQ(0.0f, value.GetValue());
    CObserver observer(value);
    value.SetXParam(&other);
    p.SetValue(3.0f);
    EXPECT_EQ("value", observer.Log()) << "y is still p";
    EXPECT_FLOAT_EQ(-2.0f, value.GetValue());
}

// y, the surface and x are each captured in turn and released in a different order. The end fires
// only when the surface, the last one still held, is released.
TEST(SurfaceValueParam, CaptureIsTheUnionOfTheThreeInputs)
{
    CDifferenceSurface surface;
    CParam x(0.0f, 1.0f, 0.0f);
    CParam y(0.0f, 1.0f, 0.0f);
    CCaptureSurfaceValueParam value(&surface, &x, &y);
    CObserver observer(value);
    y.BeginCapture();
    surface.BeginCapture();
    x.BeginCapture();
    y.EndCapture();
    x.EndCapture();
    EXPECT_EQ("begin", observer.Log());
    surface.EndCapture();
    EXPECT_EQ("begin end", observer.Log());

    value.Disconnect();
    x.BeginCapture();
    x.SetValue(1.0f);
    EXPECT_EQ("begin end", observer.Log()) << "a disconnected object follows nothing";
    EXPECT_FLOAT_EQ(0.0f, value.GetValue());
}

// ---- the wrapper faces

// A parameter offered through the writable wrapper face, as the skin model holds derived
// objects that can also be written.
class CWrappedParam : public CCaptureParam, public virtual TICaptureObjectWrapper<float, IConstParamInfo>
{
public:
    // Counts the calls so the test can see that Disconnect through the const wrapper reaches this
    // override.
    void Disconnect() override { ++m_disconnects; }
    int32_t m_disconnects = 0;
};

TEST(CaptureObjectWrapper, WritableWrapperOffersEveryFace)
{
    // Sets a maximum of 1 so that the write of 0.5 is in range.
    CWrappedParam param;
    param.GetParamInfo().SetMaxValue(1.0f);
    // All three references are views of the same parameter. A write and a begin through one of
    // them must show through the others.
    TICaptureObjectWrapper<float, IConstParamInfo>& wrapper = param;
    TIConstCaptureObjectWrapper<float, IConstParamInfo>& constWrapper = wrapper;
    TICaptureObject<float, IConstParamInfo>& object = wrapper;
    object.SetValue(0.5f);
    wrapper.BeginCapture();
    EXPECT_FLOAT_EQ(0.5f, constWrapper.GetValue());
    EXPECT_TRUE(constWrapper.IsCaptured());
    constWrapper.Disconnect();
    EXPECT_EQ(1, param.m_disconnects);
}

} // namespace
