#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "Tavro/Core/CEventProvider.h"
#include "Tavro/Core/TCommand.h"
#include "Tavro/DataModel/Objects/CParamInfo.h"
#include "Tavro/DataModel/Objects/IConstCurveInfo.h"
#include "Tavro/DataModel/Objects/IConstParamInfo.h"
#include "Tavro/DataModel/Objects/IConstSurfaceInfo.h"
#include "Tavro/DataModel/TIConstCaptureObject.h"
#include "Tavro/Math/IBinaryFunction.h"
#include "Tavro/Math/IFunction.h"
#include "Tavro/SkinEngine/Formula/TIParametrizedFunction.h"

namespace Tavro::DataModel::Objects {

// A read-only parameter, curve or surface whose value is a formula over other model objects.
// T is the formula's function kind (IConstant, IFunction or IBinaryFunction); Base is the
// read-only capture class that holds the value, the description and the three events
// (CConstantToCaptureParamAdapter, CConstCaptureCurve or CConstCaptureSurface); Wrapper is
// the TIConstCaptureObjectWrapper face the skin model receives.
//
// Every named parameter of the formula may be bound to a source of its kind by name
// (Connect). A binding pushes the source's value into the formula at once and in every
// value-changed notification of the source, and each push the formula accepts gives exactly
// one value-changed notification of this object, with no comparison against the previous
// value. The capture gestures of the sources are counted: the first begin of any source
// fires this object's capture-begin event, the end that brings the count back to 0 its
// capture-end event. A source that is already captured when it is bound sends an end that
// was never counted, which takes the count below 0. IsCaptured is the base's answer, which
// is always false here.
//
// Disconnect lets go of every source without a capture-end event; the formula keeps the
// values last pushed into it.
//
// Owns the formula (the base only borrows its function tree) and the bindings; the sources
// must outlive their bindings. Main thread: the listeners run inside the sources'
// notifications.
template <class T, class Base, class Wrapper>
class TParametrizedCaptureObject : public Base, public virtual Wrapper
{
public:
    using TFormula = Math::TIParametrizedFunction<T>;
    using TParamSource = TIConstCaptureObject<float, IConstParamInfo>;
    using TCurveSource = TIConstCaptureObject<const Math::IFunction&, IConstCurveInfo>;
    using TSurfaceSource = TIConstCaptureObject<const Math::IBinaryFunction&, IConstSurfaceInfo>;

    // Takes ownership of formula (not null).
    explicit TParametrizedCaptureObject(TFormula* formula) : Base(formula->GetFunction(), false), m_formula(formula) {}
    TParametrizedCaptureObject(const TParametrizedCaptureObject&) = delete;
    TParametrizedCaptureObject& operator=(const TParametrizedCaptureObject&) = delete;
    ~TParametrizedCaptureObject() override
    {
        Disconnect();
        delete m_formula;
    }

    // Binds the named parameter name of the source's kind to source, replacing an earlier
    // binding of that name and kind, and pushes the source's value at once.
    void Connect(const char* name, const TParamSource& source) { Bind(m_params, name, source); }
    void Connect(const char* name, const TCurveSource& source) { Bind(m_curves, name, source); }
    void Connect(const char* name, const TSurfaceSource& source) { Bind(m_surfaces, name, source); }

    // Lets go of every source (parameters, then curves, then surfaces); the capture count
    // becomes 0 without a capture-end event.
    void Disconnect() override
    {
        m_captureCount = 0;
        Clear(m_params);
        Clear(m_curves);
        Clear(m_surfaces);
    }

    // The description of a formula parameter, for the factory to fill (the curve and surface
    // bases offer theirs themselves). Only the parameter instance may call it.
    CParamInfo& GetParamInfo() { return Base::GetParamInfo(); }

    // The formula, still owned by this object (its parameter lists name what to bind).
    const TFormula& GetFormula() const { return *m_formula; }

    // How many capture gestures of the sources are open, as counted from their events.
    int GetCaptureCount() const { return m_captureCount; }

private:
    // One binding: the listeners on one source for one named parameter.
    template <class Source>
    class THandler
    {
    public:
        THandler(TParametrizedCaptureObject* owner, const char* name, const Source& source)
            : m_owner(owner),
              m_name(name),
              m_source(source),
              m_captureBegin(this, &THandler::OnCaptureBegin),
              m_captureEnd(this, &THandler::OnCaptureEnd),
              m_valueChanged(this, &THandler::OnValueChanged)
        {
            m_source.GetCaptureBeginEvent().AttachListener(&m_captureBegin);
            m_source.GetCaptureEndEvent().AttachListener(&m_captureEnd);
            m_source.GetValueChangedEvent().AttachListener(&m_valueChanged);
        }
        THandler(const THandler&) = delete;
        THandler& operator=(const THandler&) = delete;
        ~THandler()
        {
            m_source.GetCaptureBeginEvent().DetachListener(&m_captureBegin);
            m_source.GetCaptureEndEvent().DetachListener(&m_captureEnd);
            m_source.GetValueChangedEvent().DetachListener(&m_valueChanged);
        }
        void OnValueChanged() { m_owner->Push(m_name.c_str(), m_source.GetValue()); }

    private:
        void OnCaptureBegin() { m_owner->CaptureBegin(); }
        void OnCaptureEnd() { m_owner->CaptureEnd(); }

        TParametrizedCaptureObject* m_owner;
        std::string m_name;
        const Source& m_source;
        Core::TCommand<THandler> m_captureBegin;
        Core::TCommand<THandler> m_captureEnd;
        Core::TCommand<THandler> m_valueChanged;
    };

    template <class Source>
    using TMap = std::unordered_map<std::string, std::unique_ptr<THandler<Source>>>;

    template <class Source>
    void Bind(TMap<Source>& map, const char* name, const Source& source)
    {
        if (name == nullptr)
            return;
        map.erase(name);
        auto handler = std::make_unique<THandler<Source>>(this, name, source);
        THandler<Source>* bound = handler.get();
        map[name] = std::move(handler);
        bound->OnValueChanged();
    }

    template <class Source>
    static void Clear(TMap<Source>& map)
    {
        // Taken out of the member first: a listener running meanwhile sees no binding.
        TMap<Source> bindings;
        bindings.swap(map);
        bindings.clear();
    }

    void Push(const char* name, float value)
    {
        if (m_formula->SetConstantParameter(name, value))
            NotifyEvent(Base::GetValueChangedEvent());
    }
    void Push(const char* name, const Math::IFunction& value)
    {
        if (m_formula->SetFunctionParameter(name, value))
            NotifyEvent(Base::GetValueChangedEvent());
    }
    void Push(const char* name, const Math::IBinaryFunction& value)
    {
        if (m_formula->SetBinaryFunctionParameter(name, value))
            NotifyEvent(Base::GetValueChangedEvent());
    }
    void CaptureBegin()
    {
        if (m_captureCount++ == 0)
            NotifyEvent(Base::GetCaptureBeginEvent());
    }
    void CaptureEnd()
    {
        if (--m_captureCount == 0)
            NotifyEvent(Base::GetCaptureEndEvent());
    }
    static void NotifyEvent(Core::IEventProvider& event) { dynamic_cast<Core::CEventProvider&>(event).Notify(); }

    TFormula* m_formula; // owned
    TMap<TParamSource> m_params;
    TMap<TCurveSource> m_curves;
    TMap<TSurfaceSource> m_surfaces;
    int m_captureCount = 0;
};

} // namespace Tavro::DataModel::Objects
