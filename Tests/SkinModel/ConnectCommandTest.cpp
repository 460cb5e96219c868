/*
 * Tests the model's connect commands. Each command looks an id up in a CSkinModel's objects
 * dictionary and, when the object found there offers the requested interface, hands it to a member
 * function of a receiver. The fixture fills the model with one writable and one read-only object
 * of every kind, then clears the log, so later log checks see only what the commands wrote.
 * TReceiver records what each member function was given. Connect<Source> wraps one pointer command
 * around a fresh receiver and checks that the member ran exactly when Execute returned true.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "SkinModelTestSupport.h"
#include "Support/MessageLogMatcher.h"
#include "Tavro/CoreUtilities/CMemMessageLog.h"
#include "Tavro/SkinEngine/Model/TConnectByRefCommand.h"
#include "Tavro/SkinEngine/Model/TConnectByRefWithIdCommand.h"
#include "Tavro/SkinEngine/Model/TConnectCommand.h"

namespace Tavro::Tests {
namespace {

using namespace SkinModelTest;
using SkinEngine::CSkinModel;
using SkinEngine::ISkinDynamicObjectsDictionary;
using SkinEngine::TConnectByRefCommand;
using SkinEngine::TConnectByRefWithIdCommand;
using SkinEngine::TConnectCommand;

// Records the last object, and for the id variant the id, handed over by a command. received stays
// null until a member runs, which is how the tests tell that delivery happened. The three members
// match the pointer, reference and id-plus-reference command forms.
template <class Source>
struct TReceiver
{
    void Take(Source* source) { received = source; }
    void TakeRef(Source& source) { received = &source; }
    void TakeWithId(const char* id, Source& source)
    {
        // Copied into a std::string here, so the test can compare it after the command's own id
        // text is gone.
        receivedId = id;
        received = &source;
    }
    Source* received = nullptr;
    std::string receivedId;
};

// Runs a pointer command of the Source kind for id; true when it delivered.
template <class Source>
bool Connect(ISkinDynamicObjectsDictionary& objects, const char* id)
{
    TReceiver<Source> receiver;
    // The command gets the dictionary, the receiver and the member to call; nothing is looked up
    // until Execute.
    TConnectCommand<TReceiver<Source>, Source> command(&objects, &receiver, &TReceiver<Source>::Take, id);
    const bool connected = command.Execute();
    EXPECT_EQ(connected, receiver.received != nullptr) << "the member runs exactly when the command succeeds";
    return connected;
}

class ConnectCommand : public ::testing::Test
{
protected:
    // Each object is registered under the same name it is journaled with. The log is cleared last,
    // so messages from registration never reach the cases below.
    ConnectCommand() : m_model(nullptr, nullptr, &m_log)
    {
        m_model.AddParam("param", new TJournaledObject<ParamKind>("param", m_journal), 1, 1);
        m_model.AddConstParam("constParam", new TJournaledObject<ParamKind>("constParam", m_journal), 1, 1);
        m_model.AddCurve("curve", new TJournaledObject<CurveKind>("curve", m_journal), 1, 1);
        m_model.AddConstCurve("constCurve", new TJournaledObject<CurveKind>("constCurve", m_journal), 1, 1);
        m_model.AddSurfaceRestorable("surface", new TJournaledObject<SurfaceKind>("surface", m_journal), 1, 1);
        m_model.AddConstSurface("constSurface", new TJournaledObject<SurfaceKind>("constSurface", m_journal), 1, 1);
        m_model.AddString("string", new TJournaledObject<StringKind>("string", m_journal), 1, 1);
        m_model.AddConstString("constString", new TJournaledObject<StringKind>("constString", m_journal), 1, 1);
        m_model.AddCollection("collection", new CJournaledCollection("collection", m_journal), 1);
        m_model.AddConstCollection("constCollection", new CJournaledCollection("constCollection", m_journal), 1);
        m_log.Clear();
    }

    // Declared before m_model, so the journal and log are built before the model that takes &m_log
    // and are destroyed after it.
    CJournal m_journal;
    CoreUtilities::CMemMessageLog m_log;
    CSkinModel m_model;
};

TEST_F(ConnectCommand, EachKindTakesItsObjectsAndNamesItselfWhenItFails)
{
    // word is the kind's name as it appears in the wrong-type message. accepted holds the writable
    // id twice, or the writable and read-only ids for a read-only kind. refused names an object of
    // a kind the command will not take.
    struct SCase
    {
        const char* word;
        bool (*connect)(ISkinDynamicObjectsDictionary&, const char*);
        const char* accepted[2];
        const char* refused;
    };
    // A read-only parameter accepts both "param" and "constParam" because the writable object also
    // gives the read-only interface. The writable parameter refuses "constParam", which lacks the
    // writable interface.
    const SCase cases[] = {
        {"parameter", Connect<IParamObject>, {"param", "param"}, "constParam"},
        {"read only parameter", Connect<IConstParamObject>, {"param", "constParam"}, "string"},
        {"curve", Connect<ICurveObject>, {"curve", "curve"}, "constCurve"},
        {"read only curve", Connect<IConstCurveObject>, {"curve", "constCurve"}, "param"},
        {"surface", Connect<ISurfaceObject>, {"surface", "surface"}, "constSurface"},
        {"read only surface", Connect<IConstSurfaceObject>, {"surface", "constSurface"}, "curve"},
        {"string", Connect<IStringObject>, {"string", "string"}, "constString"},
        {"read only string", Connect<IConstStringObject>, {"string", "constString"}, "param"},
        {"collection", Connect<DataModel::ICollection>, {"collection", "collection"}, "constCollection"},
        {"read only collection", Connect<DataModel::IConstCollection>, {"collection", "constCollection"}, "param"},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.word);
        m_log.Clear();
        EXPECT_TRUE(c.connect(m_model.GetObjects(), c.accepted[0]));
        EXPECT_TRUE(c.connect(m_model.GetObjects(), c.accepted[1]));
        // Successful connects write nothing to the log.
        EXPECT_TRUE(LogMatches(m_log, {}));
        EXPECT_FALSE(c.connect(m_model.GetObjects(), c.refused));
        EXPECT_FALSE(c.connect(m_model.GetObjects(), "missing"));
        EXPECT_FALSE(c.connect(m_model.GetObjects(), ""));
        // The three failures log in order. A wrong type names the kind through word. A missing id
        // and an empty id both report that the object does not exist; for the empty id the message
        // starts with ": ".
        EXPECT_TRUE(
            LogMatches(m_log, {{0, std::string(c.refused) + ": Unknown " + c.word + " identifier (wrong object type)."},
                               {0, "missing: Unknown identifier (object does not exist)."},
                               {0, ": Unknown identifier (object does not exist)."}}));
    }
}

TEST_F(ConnectCommand, ReferenceCommandsHandOverTheObjectAndTheirOwnCopyOfTheId)
{
    std::unique_ptr<char[]> id(new char[16]);
    std::strcpy(id.get(), "curve");
    TReceiver<IConstCurveObject> receiver;
    TConnectByRefWithIdCommand<TReceiver<IConstCurveObject>, IConstCurveObject> withId(
        &m_model.GetObjects(), &receiver, &TReceiver<IConstCurveObject>::TakeWithId, id.get());
    // Overwriting the caller's buffer after construction: receivedId still reads "curve", so the
    // command kept its own copy.
    std::strcpy(id.get(), "changed");
    ASSERT_TRUE(withId.Execute());
    EXPECT_EQ("curve", receiver.receivedId);
    // The delivered pointer is the one the dictionary entry returns for the interface's GUID.
    EXPECT_EQ(m_model.GetObjects().Find("curve")->GetObject(IConstCurveObject::GUID), receiver.received);

    TReceiver<IParamObject> byRef;
    TConnectByRefCommand<TReceiver<IParamObject>, IParamObject> command(&m_model.GetObjects(), &byRef,
                                                                        &TReceiver<IParamObject>::TakeRef, "param");
    ASSERT_TRUE(command.Execute());
    EXPECT_EQ(m_model.GetObjects().Find("param")->GetObject(IParamObject::GUID), byRef.received);
}

TEST_F(ConnectCommand, AFailedOrUnrunCommandLeavesItsTargetAlone)
{
    TReceiver<IParamObject> receiver;
    IParamObject& kept = m_model.GetUnknownParam();
    // Preset to the model's placeholder so the failing command can be seen to leave it unchanged.
    receiver.received = &kept;
    TConnectCommand<TReceiver<IParamObject>, IParamObject> failing(&m_model.GetObjects(), &receiver,
                                                                   &TReceiver<IParamObject>::Take, "missing");
    EXPECT_FALSE(failing.Execute());
    EXPECT_EQ(&kept, receiver.received) << "the target keeps its placeholder";

    // Destroying commands that never ran must not reach their targets, which may be gone.
    auto* target = new TReceiver<IParamObject>();
    auto* unrun = new TConnectByRefWithIdCommand<TReceiver<IParamObject>, IParamObject>(
        &m_model.GetObjects(), target, &TReceiver<IParamObject>::TakeWithId, "param");
    delete target;
    delete unrun;

    TConnectCommand<TReceiver<IParamObject>, IParamObject> nullId(&m_model.GetObjects(), &receiver,
                                                                  &TReceiver<IParamObject>::Take, nullptr);
    // A null id fails without logging, unlike the empty id above, which logs.
    m_log.Clear();
    EXPECT_FALSE(nullId.Execute());
    EXPECT_TRUE(LogMatches(m_log, {}));
}

} // namespace
} // namespace Tavro::Tests
