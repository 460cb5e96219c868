#pragma once

#include "Tavro/Core/CEventProvider.h"
#include "Tavro/Core/TCommand.h"
#include "Tavro/DataModel/Objects/CMergedCapture.h"
#include "Tavro/DataModel/Objects/CParamInfo.h"
#include "Tavro/DataModel/TIConstCaptureObjectWrapper.h"

namespace Tavro::Math {
class IFunction;
}

namespace Tavro::DataModel::Objects {

class IConstCurveInfo;

// A read-only parameter whose value is a curve read at a point: the curve's current
// function evaluated at the value of an x parameter. Skins use it to show a curve's value
// at a position that another parameter chooses.
//
// The value is computed on every read (one function evaluation, no allocation) and is
// neither clamped nor normalized: x is passed as it is and the result may lie outside the
// description's range. Without a curve or an x parameter the value is the description's
// default.
//
// The description is a float parameter with an empty name and range 0 ... 0 until a curve is
// connected; from then on it is a copy of the curve's y-axis description, kept up to date.
//
// Events: every value change of either input fires the value-changed event at once (no
// comparison, so also where the curve is flat). The object is captured while any input is
// captured: capture begin fires with the first input's begin, capture end with the last
// input's end. Connecting or exchanging an input fires no value change and leaves the
// capture flags alone (an input exchanged while captured stays counted until the new input
// ends a capture).
//
// Ownership: the inputs are not owned and must stay alive until they are disconnected or the
// object is destroyed. Main thread: no lock; events pass on synchronously on the thread of
// the input that fired them.
class CCaptureCurveValueParam : public virtual TIConstCaptureObjectWrapper<float, IConstParamInfo>
{
public:
    typedef TIConstCaptureObject<const Math::IFunction&, IConstCurveInfo> CCurve;
    typedef TIConstCaptureObject<float, IConstParamInfo> CParam;

    // Either input may be null; connected as SetCurve and SetXParam do, in that order.
    CCaptureCurveValueParam(CCurve* curve, CParam* xParam);
    CCaptureCurveValueParam(const CCaptureCurveValueParam&) = delete;
    CCaptureCurveValueParam& operator=(const CCaptureCurveValueParam&) = delete;
    // Disconnects every input.
    ~CCaptureCurveValueParam() override;

    // Connects every input to null (the curve first). The description stays as it is.
    void Disconnect() override;

    // ---- inputs

    // Replaces the curve (null disconnects it). A new curve's y-axis description is copied
    // into this object's description, which fires its changed event once.
    void SetCurve(CCurve* curve);
    // Replaces the x parameter (null disconnects it).
    void SetXParam(CParam* xParam);

    // ---- description and value

    const IConstObjectInfo& GetObjectInfo() const override { return m_info; }
    const IConstParamInfo& GetInfo() const override { return m_info; }
    float GetValue() const override;
    Core::IEventProvider& GetValueChangedEvent() const override { return m_valueChanged; }

    // ---- capture

    Core::IEventProvider& GetCaptureBeginEvent() const override { return m_capture.GetCaptureBeginEvent(); }
    Core::IEventProvider& GetCaptureEndEvent() const override { return m_capture.GetCaptureEndEvent(); }
    bool IsCaptured() const override { return m_capture.IsCaptured(); }

private:
    void OnInputValueChanged();
    void OnCurveInfoChanged();
    void OnXCaptureBegin();
    void OnXCaptureEnd();
    void OnCurveCaptureBegin();
    void OnCurveCaptureEnd();

    mutable Core::CEventProvider m_valueChanged;
    CCurve* m_curve = nullptr;
    CParam* m_xParam = nullptr;
    CParamInfo m_info;
    // The inputs, as the merged capture numbers them.
    enum EInput
    {
        kXInput,
        kCurveInput
    };
    CMergedCapture m_capture;
    // One value listener per input, so that unsubscribing one input never unsubscribes
    // another that happens to be the same object.
    Core::TCommand<CCaptureCurveValueParam> m_curveValueListener;
    Core::TCommand<CCaptureCurveValueParam> m_xValueListener;
    Core::TCommand<CCaptureCurveValueParam> m_infoListener;
    // Made for each connection, deleted when it ends.
    Core::ICommand* m_xBeginListener = nullptr;
    Core::ICommand* m_xEndListener = nullptr;
    Core::ICommand* m_curveBeginListener = nullptr;
    Core::ICommand* m_curveEndListener = nullptr;
};

} // namespace Tavro::DataModel::Objects
