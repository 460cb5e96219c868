#include "Tavro/GUI/OSX/COSXThreadInvoker.h"

#include "Tavro/Core/ICommand.h"
#include "Tavro/GUI/OSX/CRuntimeSelectors.h"
#include "Tavro/GUI/OSX/RuntimeClasses.h"
#include "Tavro/System/CCriticalSection.h"

#include <set>

namespace Tavro::GUI {

namespace {

constexpr const char* kCallbackDataName = "ObjCCallbackClass_callbackData";

} // namespace

// Lock order: the run lock before the pending lock, everywhere.
struct COSXThreadInvoker::SState
{
    System::CCriticalSection runLock;     // held while a call runs and while calls are cancelled
    System::CCriticalSection pendingLock; // guards pending and each pending call's command
    std::set<CallbackStruct*> pending;
};

struct COSXThreadInvoker::CallbackStruct
{
    Core::ICommand* command = nullptr; // null once the call was cancelled
    bool owned = false;
    id callback = nullptr;
    std::shared_ptr<SState> state;
};

namespace {

// The target thread: the callback object's only message. The struct belongs to the callback
// object and is freed here, whether the call ran or was cancelled.
void OnCallback(id self, SEL)
{
    void* data = nullptr;
    object_getInstanceVariable(self, kCallbackDataName, &data);
    auto* call = static_cast<COSXThreadInvoker::CallbackStruct*>(data);
    if (call != nullptr)
    {
        // A local reference: the command may destroy the invoker, and the locks with it.
        std::shared_ptr<COSXThreadInvoker::SState> state = call->state;
        state->runLock.Lock();
        state->pendingLock.Lock();
        if (state->pending.erase(call) != 0)
        {
            state->pendingLock.Unlock();
            call->command->Execute();
            if (call->owned)
                delete call->command;
            call->command = nullptr;
        }
        else
        {
            state->pendingLock.Unlock();
        }
        state->runLock.Unlock();
        object_setInstanceVariable(self, kCallbackDataName, nullptr);
        delete call;
    }
    Send<void>(self, sel_registerName("release"));
}

Class CallbackClass()
{
    // Kept: every invocation asks for it.
    static Class callbackClass = FindOrMakeRuntimeClass("COSXThreadInvoker_ObjCCallback", [](const char* name) {
        Class cls = AllocateRuntimeClass(name, nullptr);
        if (cls != nullptr)
        {
            AddMethod(cls, CRuntimeSelectors::s_onCallback, &OnCallback);
            class_addIvar(cls, kCallbackDataName, sizeof(void*), 3, "^{CallbackStruct=}");
        }
        return cls;
    });
    return callbackClass;
}

} // namespace

COSXThreadInvoker::COSXThreadInvoker(id thread) : m_state(std::make_shared<SState>()), m_thread(thread)
{
}

COSXThreadInvoker::~COSXThreadInvoker()
{
    CancelAll();
}

bool COSXThreadInvoker::InvokeSync(Core::ICommand* command, bool owned)
{
    return Invoke(command, owned, true);
}

bool COSXThreadInvoker::InvokeAsync(Core::ICommand* command, bool owned)
{
    return Invoke(command, owned, false);
}

bool COSXThreadInvoker::Invoke(Core::ICommand* command, bool owned, bool wait)
{
    id thread = m_thread.load();
    Class threadClass = objc_getClass("NSThread");
    if (thread != nullptr && !Send<BOOL, Class>(thread, sel_registerName("isKindOfClass:"), threadClass))
        thread = nullptr;
    Class cls = CallbackClass();
    if (thread == nullptr || command == nullptr || cls == nullptr)
    {
        if (owned)
            delete command;
        return false;
    }
    auto* call = new CallbackStruct;
    call->command = command;
    call->owned = owned;
    call->state = m_state;
    call->callback = class_createInstance(cls, 0);
    object_setInstanceVariable(call->callback, kCallbackDataName, call);
    id callback = call->callback;
    m_state->pendingLock.Lock();
    m_state->pending.insert(call);
    m_state->pendingLock.Unlock();
    // From here on the call may already have run and been freed: only the callback is used.
    Send<void, SEL, id, id, BOOL>(callback, sel_registerName("performSelector:onThread:withObject:waitUntilDone:"),
                                  CRuntimeSelectors::s_onCallback, thread, nullptr, wait ? YES : NO);
    return true;
}

void COSXThreadInvoker::SetThread(id thread)
{
    m_thread.store(thread);
}

void COSXThreadInvoker::CancelAll()
{
    m_state->runLock.Lock();
    m_state->pendingLock.Lock();
    for (CallbackStruct* call : m_state->pending)
    {
        if (call->owned)
            delete call->command;
        call->command = nullptr;
    }
    m_state->pending.clear();
    m_state->pendingLock.Unlock();
    m_state->runLock.Unlock();
}

} // namespace Tavro::GUI
