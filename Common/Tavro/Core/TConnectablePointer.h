#pragma once

#include "Tavro/Core/CEventProvider.h"
#include "Tavro/Core/TIConnect.h"

namespace Tavro {
namespace Core {

// A connection point that tells its owner when its target changes: Connect fires the
// before-change event (listeners still see the old target), stores the new target and fires
// the after-change event, also when the target is the one already held. The target is not
// owned. Single-threaded, like its providers.
template <class T>
class TConnectablePointer : public virtual TIConnect<T>
{
public:
    explicit TConnectablePointer(T* target = nullptr) : m_target(target) {}

    TConnectablePointer(const TConnectablePointer&) = delete;
    TConnectablePointer& operator=(const TConnectablePointer&) = delete;

    // Leaves the target alone.
    ~TConnectablePointer() override = default;

    void Connect(T* target) override
    {
        m_beforeChange.Notify();
        m_target = target;
        m_afterChange.Notify();
    }

    T* GetTarget() const { return m_target; }
    IEventProvider& GetBeforeChangeEvent() const { return m_beforeChange; }
    IEventProvider& GetAfterChangeEvent() const { return m_afterChange; }

private:
    T* m_target;
    mutable CEventProvider m_beforeChange;
    mutable CEventProvider m_afterChange;
};

} // namespace Core
} // namespace Tavro
