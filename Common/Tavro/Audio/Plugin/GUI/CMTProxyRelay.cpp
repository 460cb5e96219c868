#include "Tavro/Audio/Plugin/GUI/CMTProxyRelay.h"

#include "Tavro/Core/ICommand.h"
#include "Tavro/System/IThreadInvoker.h"

namespace Tavro::Audio::Plugin {

// One queued request; owned by the invoker, which deletes it after running or dropping it.
class CMTProxyRelay::CPosted : public Core::ICommand
{
public:
    CPosted(std::shared_ptr<CMTProxyRelay> relay, EKind kind) : m_relay(std::move(relay)), m_kind(kind) {}
    // Dropped unrun (the invoker cleared its queue): the next request must queue again.
    ~CPosted() override
    {
        if (!m_ran)
            m_relay->Queued(m_kind).store(false);
    }
    void Execute() override
    {
        m_ran = true;
        m_relay->Run(m_kind);
    }

private:
    std::shared_ptr<CMTProxyRelay> m_relay;
    EKind m_kind;
    bool m_ran = false;
};

CMTProxyRelay::CMTProxyRelay(ITarget* target, System::IThreadInvoker* owner) : m_target(target), m_owner(owner)
{
}

void CMTProxyRelay::PostValueUpdate()
{
    Post(eValue, m_valueQueued);
}

void CMTProxyRelay::PostCaptureUpdate()
{
    Post(eCapture, m_captureQueued);
}

void CMTProxyRelay::Post(EKind kind, std::atomic<bool>& queued)
{
    if (m_owner == nullptr || queued.exchange(true))
        return;
    m_owner->InvokeAsync(new CPosted(shared_from_this(), kind), true);
}

void CMTProxyRelay::Run(EKind kind)
{
    // Cleared before the target reads the state, so a change made after that read posts anew.
    Queued(kind).store(false);
    if (m_target == nullptr)
        return;
    if (kind == eValue)
        m_target->OnPostedValueUpdate();
    else
        m_target->OnPostedCaptureUpdate();
}

} // namespace Tavro::Audio::Plugin
