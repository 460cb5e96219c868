#pragma once

#include <atomic>
#include <memory>

namespace Tavro::System {
class IThreadInvoker;
}

namespace Tavro::Audio::Plugin {

// The hand-over of a thread-marshalling proxy: what the source thread posts to the owner
// thread. The source side asks for a value update or a capture update; at most one of each is
// queued on the owner invoker at a time (a request made while one waits is taken over by it),
// and each queued command holds the relay, not the proxy. The proxy detaches itself when it is
// destroyed, so a command that the owner invoker runs afterwards does nothing.
//
// Threads: Post* on any thread (the source's); Detach and the queued commands on the owner
// thread only, so the target needs no lock.
class CMTProxyRelay : public std::enable_shared_from_this<CMTProxyRelay>
{
public:
    // What the queued commands run on the owner thread.
    class ITarget
    {
    public:
        virtual void OnPostedValueUpdate() = 0;
        virtual void OnPostedCaptureUpdate() = 0;

    protected:
        ~ITarget() = default;
    };

    // target and owner: not owned; owner must outlive every queued command.
    CMTProxyRelay(ITarget* target, System::IThreadInvoker* owner);
    CMTProxyRelay(const CMTProxyRelay&) = delete;
    CMTProxyRelay& operator=(const CMTProxyRelay&) = delete;

    // Source thread: queues a value (capture) update unless one is already queued.
    void PostValueUpdate();
    void PostCaptureUpdate();
    // Owner thread: forgets the target; queued commands find nothing to run.
    void Detach() { m_target = nullptr; }

private:
    class CPosted;
    enum EKind
    {
        eValue,
        eCapture
    };
    void Post(EKind kind, std::atomic<bool>& queued);
    void Run(EKind kind);
    std::atomic<bool>& Queued(EKind kind) { return kind == eValue ? m_valueQueued : m_captureQueued; }

    ITarget* m_target; // owner thread only
    System::IThreadInvoker* m_owner;
    std::atomic<bool> m_valueQueued{false};
    std::atomic<bool> m_captureQueued{false};
};

} // namespace Tavro::Audio::Plugin
