#pragma once

#include "Tavro/Audio/Plugin/GUI/TConstCaptureValueMTProxy.h"
#include "Tavro/DataModel/TICaptureObjectProxy.h"

namespace Tavro::Audio::Plugin {

// The writable thread-marshalling proxy of a parameter or a text: reads as
// TConstCaptureValueMTProxy; SetValue, BeginCapture and EndCapture run on the source's thread
// while the owner thread waits. An edit shows its value (or capture state) at once and fires
// when it changed what the proxy shows; the source's own events of that edit post nothing
// more, unless the source stored something else than it was given.
template <class O, class C, class Info, class T, class Holder>
class TCaptureValueMTProxy : public virtual DataModel::TICaptureObjectProxy<C, O>,
                             public TConstCaptureValueMTProxy<C, Info, T, Holder>
{
    using TBase = TConstCaptureValueMTProxy<C, Info, T, Holder>;

public:
    TCaptureValueMTProxy(O* source, System::IThreadInvoker* owner, System::IThreadInvoker* sourceInvoker)
        : TBase(source, owner, sourceInvoker),
          m_writableSource(source)
    {
    }
    ~TCaptureValueMTProxy() override = default;

    void BeginCapture() override { this->EditCapture(m_writableSource, true); }
    void EndCapture() override { this->EditCapture(m_writableSource, false); }
    void SetValue(T value) override { this->EditValue(m_writableSource, value); }

private:
    O* m_writableSource;
};

} // namespace Tavro::Audio::Plugin
