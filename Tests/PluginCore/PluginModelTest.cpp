// The plug-in model: the process's message-loop thread (first holder starts it, last ends
// it), the own and the shared skin model (loaded and deleted on the loop thread, the shared
// one parsed once per process), the model values inside the plug-in state, and the
// forwarding of the models' events.

#include <dirent.h>

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "FakeSkinModelServices.h"
#include "PluginCoreTestSupport.h"
#include "Support/RecordingListener.h"
#include "Tavro/Audio/Plugin/CAudioPluginDllFilePaths.h"
#include "Tavro/Audio/Plugin/CAudioPluginModel.h"
#include "Tavro/Audio/Plugin/CGUIConnections.h"
#include "Tavro/Core/IEventProvider.h"
#include "Tavro/Serialization/CMemDataObject.h"

namespace Tavro::Tests {
namespace {

using Audio::Plugin::CAudioPluginModel;
using Audio::Plugin::CGUIConnections;
using CLoopHolder = CAudioPluginModel::CMessageLoopHolder;

// Counts this process's threads from the entries of /proc/self/task, skipping "." and "..". It
// returns 0 if the folder cannot be opened, which is Linux-only.
int CountThreads()
{
    int count = 0;
    if (DIR* dir = opendir("/proc/self/task"))
    {
        while (dirent* entry = readdir(dir))
        {
            if (entry->d_name[0] != '.')
                ++count;
        }
        closedir(dir);
    }
    return count;
}

class PluginModelTest : public PluginFoldersTest
{
protected:
    void SetUp() override
    {
        PluginFoldersTest::SetUp();
        std::filesystem::create_directories(ModelFolder());
        // The fake services replace the current ones for the whole test. The previous value is
        // kept so TearDown can put it back.
        m_previousServices = CAudioPluginModel::SetSkinModelServices(&m_services);
        // The paths are built after the base SetUp, so they see the redirected module and home.
        // m_connections points at them, so they must outlive every model in the test.
        m_paths = std::make_unique<Audio::Plugin::CAudioPluginDllFilePaths>();
        m_connections.SetDataPath(m_paths.get());
        // The counters are shared across tests, so the deleted-off-loop count is reset and the
        // alive count is recorded as a baseline instead of being assumed to be zero.
        CFakeSkinModel::s_deletedOffLoop = 0;
        m_aliveAtStart = CFakeSkinModel::s_alive.load();
    }

    void TearDown() override
    {
        // Every test destroys its plug-in models: nothing may outlive them.
        EXPECT_EQ(nullptr, CLoopHolder::GetInstance());
        // Any model still alive beyond the baseline means a test leaked one. s_deletedOffLoop and
        // m_offLoopCall flag work done outside the loop thread.
        EXPECT_EQ(m_aliveAtStart, CFakeSkinModel::s_alive.load());
        EXPECT_EQ(0, CFakeSkinModel::s_deletedOffLoop.load());
        EXPECT_FALSE(m_services.m_offLoopCall);
        EXPECT_FALSE(m_services.m_wrongProviders);
        // Cleanup runs in this order: services are restored, then the paths are freed, then the
        // base TearDown removes the scratch folders they point into.
        CAudioPluginModel::SetSkinModelServices(m_previousServices);
        m_paths.reset();
        PluginFoldersTest::TearDown();
    }

    std::string ModelFolder() const { return DataFolder() + "/Model"; }
    std::string ModelFile() const { return ModelFolder() + "/model.model"; }
    std::string SharedFile() const { return ModelFolder() + "/shared.model"; }

    // The static_cast holds only because the installed fake services create CFakeSkinModel
    // objects.
    static CFakeSkinModel* Fake(SkinEngine::ISkinModel* model) { return static_cast<CFakeSkinModel*>(model); }

    CFakeSkinModelServices m_services;
    Audio::Plugin::ISkinModelServices* m_previousServices = nullptr;
    std::unique_ptr<Audio::Plugin::CAudioPluginDllFilePaths> m_paths;
    CGUIConnections m_connections;
    int m_aliveAtStart = 0;
};

TEST_F(PluginModelTest, FirstHolderStartsTheLoopThreadAndTheLastEndsIt)
{
    const int threadsBefore = CountThreads();
    ASSERT_EQ(nullptr, CLoopHolder::GetInstance());

    auto first = std::make_unique<CAudioPluginModel>();
    auto second = std::make_unique<CAudioPluginModel>();
    EXPECT_EQ(nullptr, CLoopHolder::GetInstance()) << "construction alone starts nothing";

    // Asking for the timer provider is what registers a holder and, for the first holder, starts
    // the loop thread.
    System::ITimerProvider* timers = first->GetTimerProvider();
    System::CMessageLoopThread* loop = CLoopHolder::GetInstance();
    ASSERT_NE(nullptr, loop);
    EXPECT_TRUE(loop->IsActive());
    // The timer provider is the loop thread itself, seen through its ITimerProvider base.
    EXPECT_EQ(static_cast<System::ITimerProvider*>(loop), timers);
    EXPECT_EQ(threadsBefore + 1, CountThreads());

    // A holder counts once however often it asks; a second holder shares the thread.
    EXPECT_EQ(timers, first->GetTimerProvider());
    // The use count stays at 1 after a second request from the same holder; it counts holders, not
    // calls.
    EXPECT_EQ(1, CLoopHolder::GetUseCount());
    EXPECT_EQ(timers, second->GetTimerProvider());
    EXPECT_EQ(2, CLoopHolder::GetUseCount());
    EXPECT_EQ(threadsBefore + 1, CountThreads());

    first.reset();
    // With one holder left the same thread keeps running.
    EXPECT_EQ(loop, CLoopHolder::GetInstance());
    EXPECT_TRUE(loop->IsActive());

    second.reset();
    EXPECT_EQ(nullptr, CLoopHolder::GetInstance());
    EXPECT_EQ(0, CLoopHolder::GetUseCount());
    // Only when the last holder goes does the instance become null, the count fall to 0 and the
    // thread count return to its baseline.
    EXPECT_EQ(threadsBefore, CountThreads()) << "the last holder joins the thread";

    // A new first user starts a new thread.
    CAudioPluginModel again;
    EXPECT_NE(nullptr, again.GetTimerProvider());
    EXPECT_EQ(threadsBefore + 1, CountThreads());
}

TEST_F(PluginModelTest, WithoutModelFilesOrServicesNothingLoadsAndNoThreadStarts)
{
    {
        CAudioPluginModel model;
        model.SetConnections(&m_connections);
        EXPECT_EQ(nullptr, model.GetModel());
        EXPECT_EQ(nullptr, model.GetSharedModel());
        EXPECT_EQ(nullptr, CLoopHolder::GetInstance());

        Serialization::CMemDataObject state;
        EXPECT_TRUE(model.Serialize(state));
        // With no model loaded, Serialize succeeds and writes nothing, and DeSerialize accepts
        // that empty state.
        EXPECT_EQ(0, state.GetCount());
        EXPECT_TRUE(model.DeSerialize(state));
    }

    WriteTextFile(ModelFile(), "name=own\n");
    WriteTextFile(SharedFile(), "name=shared\n");
    // With the model files present but no services installed, loading must still be skipped and no
    // thread started.
    CAudioPluginModel::SetSkinModelServices(nullptr);
    {
        CAudioPluginModel model;
        model.SetConnections(&m_connections);
        EXPECT_EQ(nullptr, model.GetModel());
        EXPECT_EQ(nullptr, model.GetSharedModel());
        EXPECT_EQ(nullptr, CLoopHolder::GetInstance());
    }
    // No parse reached the fake services, which are no longer installed.
    EXPECT_EQ(0, m_services.GetParseCount(ModelFile()));
}

TEST_F(PluginModelTest, ModelsAreBuiltOnTheLoopThreadWithTheInstanceObjects)
{
    WriteTextFile(ModelFile(), "name=own\n");
    WriteTextFile(SharedFile(), "name=shared\n");
    {
        CAudioPluginModel model;
        model.SetConnections(&m_connections);
        ASSERT_NE(nullptr, model.GetModel());
        ASSERT_NE(nullptr, model.GetSharedModel());
        EXPECT_STREQ("own", model.GetModel()->GetName());
        EXPECT_STREQ("shared", model.GetSharedModel()->GetName());

        // The shared model is loaded first and handed to the own model's load.
        const CFakeSkinModelServices::SLoadModelCall& call = m_services.m_lastLoadModel;
        // The own model's load received the shared model, the data paths, and both state-change
        // event sinks.
        EXPECT_EQ(model.GetSharedModel(), call.sharedModel);
        EXPECT_EQ(m_paths.get(), call.dataPath);
        EXPECT_TRUE(call.logAttached);
        EXPECT_NE(nullptr, call.stateChanged);
        EXPECT_NE(nullptr, call.notifiedStateChanged);
        // Created without a log; the parse log is detached once the file is loaded.
        EXPECT_FALSE(m_services.m_createdWithLog);
        EXPECT_EQ(nullptr, Fake(model.GetModel())->m_objectsLog);
        EXPECT_EQ(nullptr, Fake(model.GetSharedModel())->m_objectsLog);

        Core::CCharString text;
        model.GetModelFilePath(text);
        EXPECT_EQ(ModelFile(), text.GetString());
        model.GetSharedModelFilePath(text);
        EXPECT_EQ(SharedFile(), text.GetString());
    }
    // TearDown checks that every model was created, loaded and deleted on the loop thread.
}

TEST_F(PluginModelTest, TwoInstancesShareOneParsedSharedModel)
{
    WriteTextFile(ModelFile(), "name=own\n");
    WriteTextFile(SharedFile(), "name=shared\n");
    auto first = std::make_unique<CAudioPluginModel>();
    auto second = std::make_unique<CAudioPluginModel>();
    first->SetConnections(&m_connections);
    second->SetConnections(&m_connections);

    // The shared file is parsed once for both instances; each instance parses its own model file.
    EXPECT_EQ(1, m_services.GetParseCount(SharedFile()));
    EXPECT_EQ(2, m_services.GetParseCount(ModelFile()));
    ASSERT_NE(nullptr, first->GetSharedModel());
    EXPECT_EQ(first->GetSharedModel(), second->GetSharedModel());
    EXPECT_NE(first->GetModel(), second->GetModel());
    // Three models are alive: two own models and one shared model.
    EXPECT_EQ(m_aliveAtStart + 3, CFakeSkinModel::s_alive.load());

    // Closing the first keeps the shared model; closing the second deletes it.
    first.reset();
    // Closing the first instance deletes only its own model; the shared one stays because the
    // second instance still holds it.
    EXPECT_EQ(m_aliveAtStart + 2, CFakeSkinModel::s_alive.load());
    ASSERT_NE(nullptr, second->GetSharedModel());
    EXPECT_STREQ("shared", second->GetSharedModel()->GetName());
    second.reset();
    EXPECT_EQ(m_aliveAtStart, CFakeSkinModel::s_alive.load());

    // Gone from the registry: the next instance parses the file again.
    CAudioPluginModel third;
    third.SetConnections(&m_connections);
    // The count rises to 2 because the shared model left the registry when its last holder went.
    EXPECT_EQ(2, m_services.GetParseCount(SharedFile()));
}

TEST_F(PluginModelTest, ReconnectParsesTheOwnModelAgainAndFindsTheHeldSharedModel)
{
    WriteTextFile(ModelFile(), "name=own\n");
    WriteTextFile(SharedFile(), "name=shared\n");
    CAudioPluginModel keeper;
    keeper.SetConnections(&m_connections);
    CAudioPluginModel model;
    model.SetConnections(&m_connections);
    SkinEngine::ISkinModel* shared = model.GetSharedModel();

    // Disconnecting drops both model pointers but keeps the loop-thread use. Without connections
    // there is no data path, so the file paths read empty.
    model.SetConnections(nullptr);
    EXPECT_EQ(nullptr, model.GetModel());
    EXPECT_EQ(nullptr, model.GetSharedModel());
    EXPECT_EQ(2, CLoopHolder::GetUseCount()) << "a disconnected model keeps its thread reference";
    Core::CCharString text;
    model.GetModelFilePath(text);
    EXPECT_STREQ("", text.GetString()) << "no data paths while disconnected";

    model.SetConnections(&m_connections);
    // The own file is parsed for the third time (keeper, model, then the reconnect). The shared
    // file stays at one parse because keeper still holds it.
    EXPECT_EQ(3, m_services.GetParseCount(ModelFile()));
    EXPECT_EQ(1, m_services.GetParseCount(SharedFile()));
    EXPECT_EQ(shared, model.GetSharedModel());
    ASSERT_NE(nullptr, model.GetModel());

    // Connecting again while connected replaces the own model.
    model.SetConnections(&m_connections);
    // The fourth own parse replaces the previous own model, which is deleted. Three models stay
    // alive: keeper's own, model's own and the shared one.
    EXPECT_EQ(4, m_services.GetParseCount(ModelFile()));
    EXPECT_EQ(m_aliveAtStart + 3, CFakeSkinModel::s_alive.load());
}

TEST_F(PluginModelTest, ModelFilesWithErrorsAreDiscarded)
{
    // The "error" line makes the fake parse fail, so both loads are discarded.
    WriteTextFile(ModelFile(), "name=own\nerror\n");
    WriteTextFile(SharedFile(), "error\n");
    {
        CAudioPluginModel first;
        first.SetConnections(&m_connections);
        EXPECT_EQ(nullptr, first.GetModel());
        EXPECT_EQ(nullptr, first.GetSharedModel());
        // Failed models are deleted at once; nothing beyond the baseline stays alive.
        EXPECT_EQ(m_aliveAtStart, CFakeSkinModel::s_alive.load());

        // A failed shared model is not registered: the next instance parses it again.
        CAudioPluginModel second;
        second.SetConnections(&m_connections);
        // Both instances parse the bad shared file, because a failure is not registered.
        EXPECT_EQ(2, m_services.GetParseCount(SharedFile()));

        Serialization::CMemDataObject state;
        EXPECT_TRUE(second.Serialize(state));
        EXPECT_EQ(0, state.GetCount());
    }

    // An instance whose shared load failed gives nothing back when it goes, even after
    // another instance has parsed a good file at the same path.
    auto failed = std::make_unique<CAudioPluginModel>();
    failed->SetConnections(&m_connections);
    // This is the third parse of the shared file, which fails again; holder's is the fourth and
    // succeeds.
    ASSERT_EQ(nullptr, failed->GetSharedModel());
    WriteTextFile(SharedFile(), "name=shared\n");
    CAudioPluginModel holder;
    holder.SetConnections(&m_connections);
    ASSERT_NE(nullptr, holder.GetSharedModel());
    // The failed instance goes after holder has registered a good model at the same path. It must
    // not release holder's entry.
    failed->SetConnections(nullptr);
    failed.reset();
    CAudioPluginModel later;
    later.SetConnections(&m_connections);
    // Later finds holder's registered model without parsing, so the count stays at 4.
    EXPECT_EQ(holder.GetSharedModel(), later.GetSharedModel());
    EXPECT_EQ(4, m_services.GetParseCount(SharedFile()));
}

TEST_F(PluginModelTest, ModelValuesAreWrittenUnderTheModelNameOnTheLoopThread)
{
    struct SCase
    {
        const char* fileText;
        const char* objectName;
    };
    // Each case gives the model file's text and the object name its values are expected under; an
    // empty name falls back to "model".
    const SCase cases[] = {
        {"name=skin\n", "skin"}, {"\n", "model"}, // an empty name writes under "model"
    };
    WriteTextFile(SharedFile(), "name=shared\n");
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.objectName);
        WriteTextFile(ModelFile(), c.fileText);
        CAudioPluginModel model;
        model.SetConnections(&m_connections);
        CFakeSkinModel* fake = Fake(model.GetModel());
        ASSERT_NE(nullptr, fake);
        // The fake writes m_level as its state value, so 7 marks what Serialize saves.
        fake->m_level = 7;

        Serialization::CMemDataObject state;
        EXPECT_TRUE(model.Serialize(state));
        // Exactly one object is written, for the own model only.
        EXPECT_EQ(1, state.GetCount());
        EXPECT_TRUE(state.HasValue(c.objectName));

        fake->m_level = 3;
        // Restoring brings the saved 7 back over the 3 set just before.
        EXPECT_TRUE(model.DeSerialize(state));
        EXPECT_EQ(7, fake->m_level);
        EXPECT_TRUE(fake->m_stateCallsOnLoop);
        // The shared model's values are not part of the instance state.
        EXPECT_EQ(0, Fake(model.GetSharedModel())->m_level);
    }
}

TEST_F(PluginModelTest, StateWithoutTheModelObjectResetsTheModelToDefaults)
{
    WriteTextFile(ModelFile(), "name=skin\n");
    CAudioPluginModel model;
    model.SetConnections(&m_connections);
    CFakeSkinModel* fake = Fake(model.GetModel());
    ASSERT_NE(nullptr, fake);

    // Writes only "other", never the values the model reads, so the "skin" object below has the
    // right name but unreadable content.
    struct SModelValues : Serialization::ISerialize
    {
        bool Serialize(Serialization::IWriteDataStream& stream) const override { return stream.WriteInt("other", 1); }
    } unreadable;

    Serialization::CMemDataObject lacksName; // another object, but not "skin"
    lacksName.WriteInt("model", 5);
    Serialization::CMemDataObject wrongContent; // "skin" without the model's values
    wrongContent.WriteObject("skin", unreadable);
    // A state that lacks the model's object and a state whose object cannot be read are both
    // expected to succeed and to reset the level from 9 to 0.
    for (const Serialization::CMemDataObject* state : {&lacksName, &wrongContent})
    {
        fake->m_level = 9;
        EXPECT_TRUE(model.DeSerialize(*state));
        EXPECT_EQ(0, fake->m_level);
    }
}

TEST_F(PluginModelTest, ModelEventsAreForwardedWhileLoaded)
{
    WriteTextFile(ModelFile(), "name=own\n");
    WriteTextFile(SharedFile(), "name=shared\n");
    CAudioPluginModel keeper; // keeps the shared model alive after the other disconnects
    keeper.SetConnections(&m_connections);
    CAudioPluginModel model;
    model.SetConnections(&m_connections);
    CRecordingListener state("state");
    CRecordingListener notified("notified");
    model.GetStateChangedEvent().AddListener(&state);
    model.GetNotifiedStateChangedEvent().AddListener(&notified);

    CFakeSkinModel* own = Fake(model.GetModel());
    CFakeSkinModel* shared = Fake(model.GetSharedModel());
    own->FireStateChanged();
    shared->FireStateChanged();
    // Each model's state-change event reaches the listener once, and none reaches the notified
    // listener.
    EXPECT_EQ(2, state.GetCount());
    EXPECT_EQ(0, notified.GetCount());
    own->FireNotifiedStateChanged();
    shared->FireNotifiedStateChanged();
    EXPECT_EQ(2, notified.GetCount());

    // The shared model stays alive through keeper, but after the disconnect its events are no
    // longer forwarded to this instance.
    model.SetConnections(nullptr);
    shared->FireStateChanged();
    shared->FireNotifiedStateChanged();
    EXPECT_EQ(2, state.GetCount());
    EXPECT_EQ(2, notified.GetCount());

    // The listeners are locals declared after model, so they are destroyed before it; detaching
    // them first leaves the events no pointer to a destroyed listener.
    model.GetStateChangedEvent().DetachListener(&state);
    model.GetNotifiedStateChangedEvent().DetachListener(&notified);
}

} // namespace
} // namespace Tavro::Tests
