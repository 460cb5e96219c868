#pragma once

#include "Tavro/Core/CEventProvider.h"
#include "Tavro/Core/TCommand.h"
#include "Tavro/DataModel/Objects/CMergedCapture.h"
#include "Tavro/DataModel/Objects/CParamInfo.h"
#include "Tavro/DataModel/TIConstCaptureObjectWrapper.h"

namespace Tavro::Math {
class IBinaryFunction;
}

namespace Tavro::DataModel::Objects {

class IConstSurfaceInfo;

// A read-only parameter whose value is a surface read at a point: the surface's current
// function evaluated at (x, y), the values of two other parameters.
//
// The value is computed on every read (one function evaluation, no allocation) and is
// neither clamped nor normalized. Without the surface or either coordinate parameter the
// value is the description's default.
//
// The description is a float parameter with an empty name and range 0 ... 0 until a surface
// is connected; from then on it is a copy of the surface's value-axis (z) description, kept
// up to date.
//
// Events: every value change of any input fires the value-changed event at once. The object
// is captured while any input is captured: capture begin fires with the first input's
// begin, capture end with the last input's end. Connecting or exchanging an input fires no
// value change and leaves the capture flags alone.
//
// Ownership: the inputs are not owned and must stay alive until they are disconnected or the
// object is destroyed. Main thread: no lock; events pass on synchronously on the thread of
// the input that fired them.
class CCaptureSurfaceValueParam : public virtual TIConstCaptureObjectWrapper<float, IConstParamInfo>
{
public:
    typedef TIConstCaptureObject<const Math::IBinaryFunction&, IConstSurfaceInfo> CSurface;
    typedef TIConstCaptureObject<float, IConstParamInfo> CParam;

    // Any input may be null; connected as SetSurface, SetXParam and SetYParam do, in that
    // order.
    CCaptureSurfaceValueParam(CSurface* surface, CParam* xParam, CParam* yParam);
    CCaptureSurfaceValueParam(const CCaptureSurfaceValueParam&) = delete;
    CCaptureSurfaceValueParam& operator=(const CCaptureSurfaceValueParam&) = delete;
    // Disconnects every input.
    ~CCaptureSurfaceValueParam() override;

    // Connects every input to null (surface, x, y). The description stays as it is.
    void Disconnect() override;

    // ---- inputs

    // Replaces the surface (null disconnects it). A new surface's value-axis description is
    // copied into this object's description, which fires its changed event once.
    void SetSurface(CSurface* surface);
    // Replace a coordinate parameter (null disconnects it). x and y may be the same object.
    void SetXParam(CParam* xParam);
    void SetYParam(CParam* yParam);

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
    void OnSurfaceInfoChanged();
    void OnXCaptureBegin();
    void OnXCaptureEnd();
    void OnYCaptureBegin();
    void OnYCaptureEnd();
    void OnSurfaceCaptureBegin();
    void OnSurfaceCaptureEnd();

    mutable Core::CEventProvider m_valueChanged;
    CSurface* m_surface = nullptr;
    CParam* m_xParam = nullptr;
    CParam* m_yParam = nullptr;
    CParamInfo m_info;
    // The inputs, as the merged capture numbers them.
    enum EInput
    {
        kXInput,
        kYInput,
        kSurfaceInput
    };
    CMergedCapture m_capture;
    // One value listener per input, so that unsubscribing one input never unsubscribes
    // another that is the same object (x and y may be one parameter).
    Core::TCommand<CCaptureSurfaceValueParam> m_surfaceValueListener;
    Core::TCommand<CCaptureSurfaceValueParam> m_xValueListener;
    Core::TCommand<CCaptureSurfaceValueParam> m_yValueListener;
    Core::TCommand<CCaptureSurfaceValueParam> m_infoListener;
    // Made for each connection, deleted when it ends.
    Core::ICommand* m_xBeginListener = nullptr;
    Core::ICommand* m_xEndListener = nullptr;
    Core::ICommand* m_yBeginListener = nullptr;
    Core::ICommand* m_yEndListener = nullptr;
    Core::ICommand* m_surfaceBeginListener = nullptr;
    Core::ICommand* m_surfaceEndListener = nullptr;
};

} // namespace Tavro::DataModel::Objects
