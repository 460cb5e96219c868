#pragma once

#include "Tavro/DataModel/Objects/CConstCaptureParamTimerProxy.h"
#include "Tavro/DataModel/TICaptureObject.h"
#include "Tavro/DataModel/TICaptureObjectTimerProxy.h"

namespace Tavro::DataModel::Objects {

// The writable parameter timer proxy: reads and publishes exactly as
// CConstCaptureParamTimerProxy, and passes writes straight to the source.
//
// Writes act at once on the caller's thread (the timer provider's thread, where the GUI
// writes) and fire the proxy's own events there, without waiting for a tick. The proxy sets
// its flags around each write, so the source events the write causes are not published a
// second time by the next tick. Writes are not gated by the pause.
//
// The source is not owned, must not be null and must outlive the proxy.
class CCaptureParamTimerProxy : public virtual TICaptureObjectTimerProxy<TIConstCaptureObject<float, IConstParamInfo>,
                                                                         TICaptureObject<float, IConstParamInfo>>,
                                public CConstCaptureParamTimerProxy
{
public:
    typedef TICaptureObject<float, IConstParamInfo> TWritableSource;

    CCaptureParamTimerProxy(TWritableSource* source, System::ITimerProvider* timers);
    ~CCaptureParamTimerProxy() override;

    // ---- writes (caller's thread)

    // Begins the source's capture (also when the proxy is captured already) and fires
    // capture begin when the proxy was not captured.
    void BeginCapture() override;
    // Ends the source's capture and fires capture end when the proxy was captured.
    void EndCapture() override;
    // Writes value into the source and fires value changed once when value differs from
    // the source's value before the write, or when a source change was pending. The
    // comparison is with the requested value, so a source that clamps still notifies.
    void SetValue(float value) override;

private:
    TWritableSource* m_writableSource;
};

} // namespace Tavro::DataModel::Objects
