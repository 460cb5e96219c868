/*
 * Tests the skin model's object dictionary and its life cycle: typed lookups and the messages they
 * log, persistent objects feeding the state events, enabling and disposing, removal of ids, and
 * the placeholder objects for unknown ids. Each test builds its own model, often without a timer
 * provider, thread invoker or log. Objects are tracked through a journal whose joined text records
 * disconnects as "-name" and deletions as "~name".
 */
#include <gtest/gtest.h>

#include <string>

#include "SkinModelTestSupport.h"
#include "Support/MessageLogMatcher.h"
#include "Support/RecordingListener.h"
#include "Tavro/CoreUtilities/CMemMessageLog.h"

namespace Tavro::Tests {
namespace {

using namespace SkinModelTest;
using SkinEngine::CSkinModel;
using SkinEngine::GetTypedObject;
using SkinEngine::ISkinDynamicObjectsDictionary;

// Looks id up as one kind; the result only says whether something was found.
using CLookup = bool (*)(ISkinDynamicObjectsDictionary&, const char*);

// Wraps GetTypedObject with reporting on, so every kind can sit in one table as a plain function
// pointer.
template <class TKind>
bool Lookup(ISkinDynamicObjectsDictionary& objects, const char* id)
{
    return GetTypedObject<TKind>(objects, id, true) != nullptr;
}

TEST(SkinModelLookup, AFailedLookupNamesTheKindItWanted)
{
    struct SCase
    {
        CLookup lookup;
        const char* word;
    };
    // Each row pairs a lookup with the word that the wrong-type message uses for that kind.
    const SCase cases[] = {
        {Lookup<IParamObject>, "parameter"},
        {Lookup<IConstParamObject>, "read only parameter"},
        {Lookup<ICurveObject>, "curve"},
        {Lookup<IConstCurveObject>, "read only curve"},
        {Lookup<ISurfaceObject>, "surface"},
        {Lookup<IConstSurfaceObject>, "read only surface"},
        {Lookup<IStringObject>, "string"},
        {Lookup<IConstStringObject>, "read only string"},
        {Lookup<DataModel::ICollection>, "collection"},
        {Lookup<DataModel::IConstCollection>, "read only collection"},
        {Lookup<DataModel::Objects::IConstAction>, "action"},
        {Lookup<IConstParamInfo>, "parameter info"},
    };
    CJournal journal;
    CoreUtilities::CMemMessageLog log;
    CSkinModel model(nullptr, nullptr, &log);
    // The only object is a read-only string. Of all the rows, only the "read only string" lookup
    // finds "text"; every other kind gets the wrong-type message.
    ASSERT_TRUE(model.AddConstString("text", new TJournaledObject<StringKind>("text", journal), 1, 1));
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.word);
        const bool isString = std::string(c.word) == "read only string";
        // The log is cleared before each lookup, so each check sees only that lookup's entry,
        // which has kind 0.
        log.Clear();
        // An absent id gives the same message whatever kind was asked for.
        EXPECT_FALSE(c.lookup(model.GetObjects(), "missing"));
        EXPECT_TRUE(LogMatches(log, {{0, "missing: Unknown identifier (object does not exist)."}}));
        log.Clear();
        EXPECT_EQ(isString, c.lookup(model.GetObjects(), "text"));
        if (isString)
            EXPECT_TRUE(LogMatches(log, {}));
        else
            EXPECT_TRUE(
                LogMatches(log, {{0, std::string("text: Unknown ") + c.word + " identifier (wrong object type)."}}));
    }
}

TEST(SkinModelLookup, LookupsAreSilentWithoutALogOrWhenNotReporting)
{
    CJournal journal;
    CoreUtilities::CMemMessageLog log;
    // No log is passed to the model, so reporting lookups that fail write nowhere.
    CSkinModel model(nullptr, nullptr, nullptr);
    ASSERT_TRUE(model.AddParam("gain", new TJournaledObject<ParamKind>("gain", journal), 1, 1));
    // Both misses here, one by case and one by kind, are silent because the model has no log.
    EXPECT_EQ(nullptr, GetTypedObject<IParamObject>(model.GetObjects(), "Gain", true)) << "ids are case-sensitive";
    EXPECT_EQ(nullptr, GetTypedObject<ICurveObject>(model.GetObjects(), "gain", true));

    // SetObjectsLog returns the log it replaces: nullptr here, and &log when it is taken back out
    // at the end.
    EXPECT_EQ(nullptr, model.SetObjectsLog(&log));
    // From here on the log is set. Even so, a non-reporting lookup, a null id and a lookup in the
    // exposed dictionary all leave it empty.
    EXPECT_EQ(nullptr, GetTypedObject<IParamObject>(model.GetObjects(), "nothing", false));
    EXPECT_EQ(nullptr, GetTypedObject<IParamObject>(model.GetObjects(), nullptr, true));
    ASSERT_TRUE(model.Expose("gain"));
    EXPECT_EQ(nullptr, GetTypedObject<ICurveObject>(model.GetExposedObjects(), "gain", true));
    EXPECT_TRUE(LogMatches(log, {}));
    // An empty id is still reported, with the id part of the message left empty.
    EXPECT_EQ(nullptr, GetTypedObject<IParamObject>(model.GetObjects(), "", true));
    EXPECT_TRUE(LogMatches(log, {{0, ": Unknown identifier (object does not exist)."}}))
        << "an empty id is looked up like any other";
    EXPECT_EQ(&log, model.SetObjectsLog(nullptr));
}

TEST(SkinModelPersistence, PersistentObjectsNotifyTheStateEventsEvenWhileDisabled)
{
    CJournal journal;
    CSkinModel model(nullptr, nullptr, nullptr);
    auto* gain = new TJournaledObject<ParamKind>("gain", journal);
    gain->GetParamInfo().SetMaxValue(10.0f);
    auto* quiet = new TJournaledObject<ParamKind>("quiet", journal);
    quiet->GetParamInfo().SetMaxValue(10.0f);
    auto* bands = new CJournaledCollection("bands", journal);
    ASSERT_TRUE(model.AddParam("gain", gain, 1, 1));
    ASSERT_TRUE(model.AddParam("quiet", quiet, 1, 1));
    ASSERT_TRUE(model.AddCollection("bands", bands, 1));
    model.AddDestroy(new CJournaledDestroy("plain", journal));

    // MakePersistent fails for an id that is already persistent, an unknown id or null. Its second
    // argument decides whether changes also reach the notified-state event, as the counts below
    // show.
    EXPECT_TRUE(model.MakePersistent("gain", true));
    EXPECT_FALSE(model.MakePersistent("gain", true)) << "already persistent";
    EXPECT_TRUE(model.MakePersistent("quiet", false));
    EXPECT_TRUE(model.MakePersistent("bands", false));
    EXPECT_FALSE(model.MakePersistent("missing", true));
    EXPECT_FALSE(model.MakePersistent(nullptr, true));

    CRecordingListener state("state");
    CRecordingListener notified("notified");
    model.GetStateChangedEvent().AddListener(&state);
    model.GetNotifiedStateChangedEvent().AddListener(&notified);
    ASSERT_FALSE(model.IsEnabled());

    // gain, made persistent with true, raises both events once. quiet and bands, made persistent
    // with false, raise only the state event. So state counts 3 and notified stays at 1, all while
    // the model is disabled.
    gain->SetValue(1.0f);
    EXPECT_EQ(1, state.GetCount()) << "one subscription, even after the second MakePersistent";
    EXPECT_EQ(1, notified.GetCount());
    quiet->SetValue(1.0f);
    bands->SetCount(3);
    EXPECT_EQ(3, state.GetCount());
    EXPECT_EQ(1, notified.GetCount());

    // Removing quiet drops both its subscription and its persistent entry, so its later change
    // counts nothing.
    model.RemoveObject("quiet");
    quiet->SetValue(2.0f);
    EXPECT_EQ(3, state.GetCount()) << "a removed object no longer counts";
    EXPECT_EQ(nullptr, model.GetPersistentObjects().Find("quiet"));

    // Dispose unsubscribes the remaining persistent objects, so gain and bands no longer count.
    model.Dispose();
    gain->SetValue(2.0f);
    bands->SetCount(4);
    EXPECT_EQ(3, state.GetCount()) << "a disposed model is unsubscribed";
    EXPECT_EQ(1, notified.GetCount());
    // The listeners are declared after model and are therefore destroyed before it. Detaching them
    // leaves the events with no pointers to them.
    model.GetStateChangedEvent().DetachListener(&state);
    model.GetNotifiedStateChangedEvent().DetachListener(&notified);
}

TEST(SkinModelLifecycle, DisposeDisablesDisconnectsOnceAndKeepsLookupsWorking)
{
    CJournal journal;
    CSkinModel model(nullptr, nullptr, nullptr);
    CRecordingListener enabled("enabled");
    model.GetEnabledChangedEvent().AddListener(&enabled);
    // The model starts disabled, so setting false changes nothing. The two true calls change the
    // state only once, giving one event.
    model.SetEnabled(false);
    EXPECT_EQ(0, enabled.GetCount()) << "starts disabled; no change, no event";
    model.SetEnabled(true);
    model.SetEnabled(true);
    EXPECT_EQ(1, enabled.GetCount());

    // A disconnectable read-only parameter, journaled as w, shows when Dispose disconnects it.
    ASSERT_TRUE(model.AddConstParamDisconnectable(
        "w", static_cast<ParamKind::ConstWrapperFace*>(new TJournaledObject<ParamKind>("w", journal)), 1, 1));
    // A null entry with 0 is registered too, and Dispose runs through it.
    model.AddDisconnectAndPause(nullptr, 0);
    // The first Dispose disables the model, raising the second enabled event, and disconnects w.
    // The second Dispose changes neither the count nor the journal.
    model.Dispose();
    EXPECT_FALSE(model.IsEnabled());
    EXPECT_EQ(2, enabled.GetCount());
    model.Dispose();
    EXPECT_EQ(2, enabled.GetCount());
    EXPECT_EQ("-w", Joined(journal)) << "disconnected once";
    // Lookups still find w after Dispose.
    EXPECT_NE(nullptr, GetTypedObject<IConstParamObject>(model.GetObjects(), "w", true));
    model.GetEnabledChangedEvent().DetachListener(&enabled);
}

TEST(SkinModelLifecycle, RemoveObjectForgetsTheIdButLeavesTheObjectAlive)
{
    CJournal journal;
    CoreUtilities::CMemMessageLog log;
    CSkinModel model(nullptr, nullptr, &log);
    auto* gain = new TJournaledObject<ParamKind>("gain", journal);
    // gain is added as disconnectable, exposed and made persistent, so that removal can be checked
    // against all three registrations.
    ASSERT_TRUE(model.AddParamDisconnectable("gain", gain, 1, 1));
    ASSERT_TRUE(model.Expose("gain"));
    // Expose fails for an id that is already exposed or unknown.
    EXPECT_FALSE(model.Expose("gain")) << "already exposed";
    EXPECT_FALSE(model.Expose("missing"));
    ASSERT_TRUE(model.MakePersistent("gain", true));

    // RemoveObject ignores unknown and null ids. For a known id, it drops the id from the objects,
    // exposed and persistent dictionaries without disconnecting or deleting the object.
    model.RemoveObject("gain");
    model.RemoveObject("missing");
    model.RemoveObject(nullptr);
    EXPECT_EQ("", Joined(journal)) << "neither disconnected nor deleted";
    EXPECT_EQ(nullptr, GetTypedObject<IParamObject>(model.GetObjects(), "gain", true));
    EXPECT_TRUE(LogMatches(log, {{0, "gain: Unknown identifier (object does not exist)."}}));
    EXPECT_EQ(nullptr, model.GetExposedObjects().Find("gain"));
    EXPECT_EQ(nullptr, model.GetPersistentObjects().Find("gain"));

    auto* again = new TJournaledObject<ParamKind>("again", journal);
    // A new object can take the freed id.
    EXPECT_TRUE(model.AddParam("gain", again, 1, 1));
    EXPECT_EQ(again, GetTypedObject<IParamObject>(model.GetObjects(), "gain", true));
    // Clear disconnects the removed gain and then deletes both objects, so the removed object was
    // still in the disconnect and destroy lists.
    model.Clear();
    EXPECT_EQ("-gain ~again ~gain", Joined(journal)) << "the removed object stays in the lists";
}

TEST(SkinModelLifecycle, PlaceholdersNameAndProvidersAreReady)
{
    CSkinModel model(nullptr, nullptr, nullptr);
    // The name starts empty, and setting null brings the empty name back.
    EXPECT_STREQ("", model.GetName());
    model.SetName("main");
    EXPECT_STREQ("main", model.GetName());
    model.SetName(nullptr);
    EXPECT_STREQ("", model.GetName());
    // The constructor was given null providers, and the getters return them unchanged.
    EXPECT_EQ(nullptr, model.GetTimerProvider());
    EXPECT_EQ(nullptr, model.GetThreadInvoker());

    struct SCase
    {
        const DataModel::IConstObjectInfo& info;
        const char* comment;
    };
    // Every placeholder is named "?" and carries a "not found" comment naming its kind. The
    // action's info comes from GetInfo rather than GetObjectInfo.
    const SCase cases[] = {{model.GetUnknownParam().GetObjectInfo(), "Parameter not found"},
                           {model.GetUnknownCurve().GetObjectInfo(), "Curve not found"},
                           {model.GetUnknownString().GetObjectInfo(), "String not found"},
                           {model.GetUnknownSurface().GetObjectInfo(), "Surface not found"},
                           {model.GetUnknownAction().GetInfo(), "Action not found"}};
    for (const SCase& c : cases)
    {
        EXPECT_STREQ("?", c.info.GetName());
        EXPECT_STREQ(c.comment, c.info.GetComment());
    }
    // Placeholder values are fixed as well: "?" text, a parameter value of 0, "?" units and axis
    // names, and the parameter type that the test pins at 2.
    EXPECT_STREQ("?", model.GetUnknownString().GetValue());
    EXPECT_EQ(0.0f, model.GetUnknownParam().GetValue());
    EXPECT_STREQ("?", model.GetUnknownParam().GetInfo().GetUnit());
    EXPECT_EQ(2, model.GetUnknownParam().GetInfo().GetType());
    EXPECT_STREQ("?", model.GetUnknownCurve().GetInfo().GetYInfo().GetName());
    EXPECT_STREQ("?", model.GetUnknownSurface().GetInfo().GetZInfo().GetUnit());
}

} // namespace
} // namespace Tavro::Tests
