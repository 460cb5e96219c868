/*
 * Test doubles for the skin engine: CFakeSkinModelServices creates CFakeSkinModel objects, and its
 * two load calls share one text-scanning parse that counts parses per path and sets the model's
 * name. Every service entry point goes through Check, which sets m_offLoopCall once any call
 * arrives off the message-loop thread found through CMessageLoopHolder. CreateSkinModel also sets
 * m_wrongProviders when the timers and invoker are not that loop's own. LoadModel keeps its
 * arguments in m_lastLoadModel for inspection. The model counts live instances and off-loop
 * deletions in statics shared by all instances, and clears m_stateCallsOnLoop after any off-loop
 * state call. None of these flags is ever cleared here.
 */
#pragma once

// A skin model and skin-model services that stand in for the skin engine and the plug-in
// GUI's model bridge in the plug-in model tests. The fake "parser" reads the model file as
// text: a line "name=<id>" names the model, the word "error" logs an error. Every call
// records whether it ran on the process's message-loop thread.

#include <atomic>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <string>

#include "Tavro/Audio/Plugin/CAudioPluginModel.h"
#include "Tavro/Audio/Plugin/IAudioPluginDataPath.h"
#include "Tavro/Audio/Plugin/IPluginGUIConnections.h"
#include "Tavro/Audio/Plugin/ISkinModelServices.h"
#include "Tavro/Core/CEventProvider.h"
#include "Tavro/Core/IMessageLog.h"
#include "Tavro/Serialization/IReadDataStream.h"
#include "Tavro/Serialization/IWriteDataStream.h"
#include "Tavro/SkinEngine/ISkinModel.h"
#include "Support/SkinModelStub.h"

namespace Tavro::Tests {

inline bool IsOnMessageLoopThread()
{
    // With no loop at all, the call counts as off the loop.
    System::CMessageLoopThread* loop = Audio::Plugin::CAudioPluginModel::CMessageLoopHolder::GetInstance();
    return loop != nullptr && loop->IsLoopThread();
}

// One persistent value, "level" (default 0).
class CFakeSkinModel : public CSkinModelStub
{
public:
    CFakeSkinModel(System::ITimerProvider* timers, System::IThreadInvoker* invoker)
        : m_timers(timers),
          m_invoker(invoker)
    {
        // s_alive goes up here and down in the destructor, so a nonzero count after a test means a
        // model was not deleted.
        ++s_alive;
    }
    ~CFakeSkinModel() override
    {
        --s_alive;
        if (!IsOnMessageLoopThread())
            ++s_deletedOffLoop;
    }

    const char* GetName() const override { return m_name.c_str(); }
    Core::IEventProvider& GetStateChangedEvent() override { return m_stateChanged; }
    Core::IEventProvider& GetNotifiedStateChangedEvent() override { return m_notifiedStateChanged; }

    bool Serialize(Serialization::IWriteDataStream& stream) const override
    {
        // The AND keeps the flag false once any state call has come off the loop.
        m_stateCallsOnLoop = m_stateCallsOnLoop && IsOnMessageLoopThread();
        return stream.WriteInt("level", m_level);
    }
    bool DeSerialize(const Serialization::IReadDataStream& stream) override
    {
        m_stateCallsOnLoop = m_stateCallsOnLoop && IsOnMessageLoopThread();
        int level = 0;
        const bool read = stream.ReadInt("level", level);
        // A missing "level" resets the value to 0 instead of keeping the old one, and the failure
        // is returned.
        m_level = read ? level : 0;
        return read;
    }

    void FireStateChanged() { m_stateChanged.Notify(); }
    void FireNotifiedStateChanged() { m_notifiedStateChanged.Notify(); }

    // These statics are shared by all instances across tests, so they keep counting from one test
    // to the next.
    static inline std::atomic<int> s_alive{0};
    static inline std::atomic<int> s_deletedOffLoop{0};

    std::string m_name;
    int m_level = 0;
    System::ITimerProvider* m_timers;
    System::IThreadInvoker* m_invoker;
    Core::IMessageLog* m_objectsLog = nullptr;
    // Mutable so that the const Serialize can update it.
    mutable bool m_stateCallsOnLoop = true;

private:
    Core::CEventProvider m_stateChanged;
    Core::CEventProvider m_notifiedStateChanged;
};

class CFakeSkinModelServices : public Audio::Plugin::ISkinModelServices
{
public:
    struct SLoadModelCall
    {
        const Audio::Plugin::IAudioPluginDataPath* dataPath = nullptr;
        bool logAttached = false;
        Core::ICommand* stateChanged = nullptr;
        Core::ICommand* notifiedStateChanged = nullptr;
        SkinEngine::ISkinModel* sharedModel = nullptr;
    };

    SkinEngine::ISkinModel* CreateSkinModel(System::ITimerProvider* timers, System::IThreadInvoker* invoker,
                                            Core::IMessageLog* log) override
    {
        Check();
        if (log != nullptr)
            m_createdWithLog = true;
        System::CMessageLoopThread* loop = Audio::Plugin::CAudioPluginModel::CMessageLoopHolder::GetInstance();
        // The providers must be the loop's own timer serializer, and the loop itself as invoker.
        if (loop == nullptr || timers != &loop->GetTimerSerializer() ||
            invoker != static_cast<System::IThreadInvoker*>(loop))
            m_wrongProviders = true;
        // The caller owns the new model; deleting it updates the counts in the destructor.
        return new CFakeSkinModel(timers, invoker);
    }

    Core::IMessageLog* SetObjectsLog(SkinEngine::ISkinModel& model, Core::IMessageLog* log) override
    {
        Check();
        // The static_cast requires every model passed in to come from CreateSkinModel here.
        CFakeSkinModel& fake = static_cast<CFakeSkinModel&>(model);
        Core::IMessageLog* previous = fake.m_objectsLog;
        fake.m_objectsLog = log;
        return previous;
    }

    bool LoadModel(const char* path, SkinEngine::ISkinModel& target,
                   const Audio::Plugin::IPluginGUIConnections& connections, Core::IMessageLog& log,
                   Core::ICommand* stateChanged, Core::ICommand* notifiedStateChanged,
                   SkinEngine::ISkinModel* sharedModel) override
    {
        Check();
        m_lastLoadModel.dataPath = connections.GetDataPath();
        // True only when SetObjectsLog was given this same log before LoadModel.
        m_lastLoadModel.logAttached = static_cast<CFakeSkinModel&>(target).m_objectsLog == &log;
        m_lastLoadModel.stateChanged = stateChanged;
        m_lastLoadModel.notifiedStateChanged = notifiedStateChanged;
        m_lastLoadModel.sharedModel = sharedModel;
        return Parse(path, target, log);
    }

    bool LoadSharedModel(const char* path, SkinEngine::ISkinModel& target, Core::IMessageLog& log) override
    {
        Check();
        return Parse(path, target, log);
    }

    int GetParseCount(const std::string& path) const
    {
        auto found = m_parses.find(path);
        return found == m_parses.end() ? 0 : found->second;
    }

    bool m_offLoopCall = false;
    bool m_createdWithLog = false;
    bool m_wrongProviders = false;
    SLoadModelCall m_lastLoadModel;

private:
    void Check()
    {
        if (!IsOnMessageLoopThread())
            m_offLoopCall = true;
    }

    bool Parse(const char* path, SkinEngine::ISkinModel& target, Core::IMessageLog& log)
    {
        // The parse is counted before the file is opened, so a missing file still counts. It
        // yields no lines and returns true.
        ++m_parses[path];
        std::ifstream in(path);
        std::string line;
        bool ok = true;
        while (std::getline(in, line))
        {
            // rfind at 0 tests for a leading "name="; a later name line replaces an earlier one.
            if (line.rfind("name=", 0) == 0)
                static_cast<CFakeSkinModel&>(target).m_name = line.substr(5);
            if (line.find("error") != std::string::npos)
            {
                // The message is the same whichever line held the word, and every such line logs
                // once.
                log.Log(Core::IMessageLog::eError, "line 1: error", 0);
                ok = false;
            }
        }
        return ok;
    }

    std::map<std::string, int> m_parses;
};

} // namespace Tavro::Tests
