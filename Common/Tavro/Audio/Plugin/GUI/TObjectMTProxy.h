#pragma once

#include "Tavro/Audio/Plugin/GUI/TConstObjectMTProxy.h"
#include "Tavro/DataModel/TICaptureObjectProxy.h"

namespace Tavro::Audio::Plugin {

// The writable thread-marshalling proxy of a curve or a surface: reads as
// TConstObjectMTProxy; SetValue, BeginCapture and EndCapture run on the source's thread while
// the owner thread waits. SetValue fires nothing by itself: the value-changed event comes once
// the source's change has travelled back.
template <class O, class C, class Info, class F>
class TObjectMTProxy : public virtual DataModel::TICaptureObjectProxy<C, O>, public TConstObjectMTProxy<C, Info, F>
{
    using TBase = TConstObjectMTProxy<C, Info, F>;

public:
    TObjectMTProxy(O* source, System::IThreadInvoker* owner, System::IThreadInvoker* sourceInvoker)
        : TBase(source, owner, sourceInvoker),
          m_writableSource(source)
    {
    }
    ~TObjectMTProxy() override = default;

    void BeginCapture() override { this->EditCapture(m_writableSource, true); }
    void EndCapture() override { this->EditCapture(m_writableSource, false); }
    void SetValue(const F& function) override { this->EditValue(m_writableSource, function); }

private:
    O* m_writableSource;
};

} // namespace Tavro::Audio::Plugin
