/*
 * Checks how CSkinModel registers objects handed to its Add operations: which ids each operation
 * registers for a flags value, which kinds an id answers for, when handed-over objects are
 * disconnected or deleted, and the value objects made for a parameter's default, min and max. The
 * objects are journaled test doubles that write "~name" into a CJournal when deleted and "-name"
 * when disconnected, so Joined(journal) shows teardown order. kRows drives one table test over
 * every Add operation. The remaining tests cover taken ids, null input, teardown order and the
 * value objects.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <functional>
#include <string>

#include "SkinModelTestSupport.h"
#include "Support/MessageLogMatcher.h"
#include "Support/RecordingListener.h"
#include "Tavro/CoreUtilities/CMemMessageLog.h"
#include "Tavro/CoreUtilities/TDestroyAdapter.h"

namespace Tavro::Tests {
namespace {

using namespace SkinModelTest;
using SkinEngine::CSkinModel;
using SkinEngine::GetTypedObject;
using SkinEngine::ISkinModel;

// Registers a new journaled object named "obj" under id through one operation.
using CRegister = std::function<bool(ISkinModel&, const char* id, int flags, int own, CJournal&)>;

// Calls the Add member given as a member pointer on model with a fresh journaled object named obj,
// converted to the TFace pointer that operation expects; id, flags and ownership pass through
// unchanged.
template <class Kind, class TFace, bool (ISkinModel::*Add)(const char*, TFace*, int, int)>
bool RegisterThrough(ISkinModel& model, const char* id, int flags, int own, CJournal& journal)
{
    return (model.*Add)(id, new TJournaledObject<Kind>("obj", journal), flags, own);
}

// Actions and collections take no flags, so these adapters drop that argument; their rows set
// takesFlags to false.
bool RegisterAction(ISkinModel& model, const char* id, int, int own, CJournal& journal)
{
    return model.AddAction(id, new CJournaledAction("obj", journal), own);
}
bool RegisterConstCollection(ISkinModel& model, const char* id, int, int own, CJournal& journal)
{
    return model.AddConstCollection(id, new CJournaledCollection("obj", journal), own);
}
bool RegisterCollection(ISkinModel& model, const char* id, int, int own, CJournal& journal)
{
    return model.AddCollection(id, new CJournaledCollection("obj", journal), own);
}

// Ids are space-separated and kinds comma-separated, in the form RegisteredIds and AnsweredKinds
// print them.
struct SRow
{
    const char* operation;
    CRegister add;
    bool takesFlags;   // false: the operation always registers with flags 7
    const char* kinds; // what "g" answers
    const char* ids3;  // the ids registered with flags 3
    const char* ids31; // the ids registered with flags 31
    bool disconnected; // joins the disconnect list
};

// Parameters at flags 31 also get value objects for default, max and min beside the info view.
const char* const kParamIds31 = "g g.default g.info g.max g.min";
const char* const kParam = "parameter,read only parameter,value-changed";
const char* const kConstParam = "read only parameter,value-changed";
const char* const kCurve = "curve,read only curve,value-changed";
const char* const kConstCurve = "read only curve,value-changed";
const char* const kSurface = "surface,read only surface,value-changed";
const char* const kConstSurface = "read only surface,value-changed";
const char* const kString = "string,read only string,value-changed";
const char* const kConstString = "read only string,value-changed";
// Curves register one description view per axis and surfaces one more for z; strings register only
// their own id.
const char* const kCurveIds = "g g.x_info g.y_info";
const char* const kSurfaceIds = "g g.x_info g.y_info g.z_info";

// Disconnectable operations and both collection operations join the disconnect list; proxy
// operations add the refresh time kind.
const SRow kRows[] = {
    {"AddParam", RegisterThrough<ParamKind, DataModel::Objects::CCaptureParam, &ISkinModel::AddParam>, true, kParam,
     "g g.info", kParamIds31, false},
    {"AddParamDisconnectable", RegisterThrough<ParamKind, ParamKind::WrapperFace, &ISkinModel::AddParamDisconnectable>,
     true, kParam, "g g.info", kParamIds31, true},
    {"AddParamRestorable", RegisterThrough<ParamKind, ParamKind::ProxyFace, &ISkinModel::AddParamRestorable>, true,
     kParam, "g g.info", kParamIds31, false},
    {"AddParamProxy", RegisterThrough<ParamKind, ParamKind::TimerProxyFace, &ISkinModel::AddParamProxy>, true,
     "parameter,read only parameter,value-changed,refresh time", "g g.info", kParamIds31, false},
    {"AddConstParam", RegisterThrough<ParamKind, ParamKind::Const, &ISkinModel::AddConstParam>, true, kConstParam,
     "g g.info", kParamIds31, false},
    {"AddConstParamDisconnectable",
     RegisterThrough<ParamKind, ParamKind::ConstWrapperFace, &ISkinModel::AddConstParamDisconnectable>, true,
     kConstParam, "g g.info", kParamIds31, true},
    {"AddConstParamRestorable",
     RegisterThrough<ParamKind, ParamKind::ConstProxyFace, &ISkinModel::AddConstParamRestorable>, true, kConstParam,
     "g g.info", kParamIds31, false},
    {"AddConstParamProxy", RegisterThrough<ParamKind, ParamKind::ConstTimerProxyFace, &ISkinModel::AddConstParamProxy>,
     true, "read only parameter,value-changed,refresh time", "g g.info", kParamIds31, false},
    {"AddCurve", RegisterThrough<CurveKind, CurveKind::Writable, &ISkinModel::AddCurve>, true, kCurve, kCurveIds,
     kCurveIds, false},
    {"AddCurveRestorable", RegisterThrough<CurveKind, CurveKind::ProxyFace, &ISkinModel::AddCurveRestorable>, true,
     kCurve, kCurveIds, kCurveIds, false},
    {"AddConstCurve", RegisterThrough<CurveKind, CurveKind::Const, &ISkinModel::AddConstCurve>, true, kConstCurve,
     kCurveIds, kCurveIds, false},
    {"AddConstCurveDisconnectable",
     RegisterThrough<CurveKind, CurveKind::ConstWrapperFace, &ISkinModel::AddConstCurveDisconnectable>, true,
     kConstCurve, kCurveIds, kCurveIds, true},
    {"AddConstCurveRestorable",
     RegisterThrough<CurveKind, CurveKind::ConstProxyFace, &ISkinModel::AddConstCurveRestorable>, true, kConstCurve,
     kCurveIds, kCurveIds, false},
    {"AddConstCurveProxy", RegisterThrough<CurveKind, CurveKind::ConstTimerProxyFace, &ISkinModel::AddConstCurveProxy>,
     true, "read only curve,value-changed,refresh time", kCurveIds, kCurveIds, false},
    {"AddString", RegisterThrough<StringKind, StringKind::Writable, &ISkinModel::AddString>, true, kString, "g", "g",
     false},
    {"AddStringDisconnectable",
     RegisterThrough<StringKind, StringKind::WrapperFace, &ISkinModel::AddStringDisconnectable>, true, kString, "g",
     "g", true},
    {"AddStringRestorable", RegisterThrough<StringKind, StringKind::ProxyFace, &ISkinModel::AddStringRestorable>, true,
     kString, "g", "g", false},
    {"AddConstString", RegisterThrough<StringKind, StringKind::Const, &ISkinModel::AddConstString>, true, kConstString,
     "g", "g", false},
    {"AddConstStringDisconnectable",
     RegisterThrough<StringKind, StringKind::ConstWrapperFace, &ISkinModel::AddConstStringDisconnectable>, true,
     kConstString, "g", "g", true},
    {"AddConstStringRestorable",
     RegisterThrough<StringKind, StringKind::ConstProxyFace, &ISkinModel::AddConstStringRestorable>, true, kConstString,
     "g", "g", false},
    {"AddSurfaceRestorable", RegisterThrough<SurfaceKind, SurfaceKind::ProxyFace, &ISkinModel::AddSurfaceRestorable>,
     true, kSurface, kSurfaceIds, kSurfaceIds, false},
    {"AddConstSurface", RegisterThrough<SurfaceKind, SurfaceKind::Const, &ISkinModel::AddConstSurface>, true,
     kConstSurface, kSurfaceIds, kSurfaceIds, false},
    {"AddConstSurfaceDisconnectable",
     RegisterThrough<SurfaceKind, SurfaceKind::ConstWrapperFace, &ISkinModel::AddConstSurfaceDisconnectable>, true,
     kConstSurface, kSurfaceIds, kSurfaceIds, true},
    {"AddConstSurfaceRestorable",
     RegisterThrough<SurfaceKind, SurfaceKind::ConstProxyFace, &ISkinModel::AddConstSurfaceRestorable>, true,
     kConstSurface, kSurfaceIds, kSurfaceIds, false},
    {"AddAction", RegisterAction, false, "action", "g", "g", false},
    {"AddConstCollection", RegisterConstCollection, false, "read only collection", "g", "g", true},
    {"AddCollection", RegisterCollection, false, "collection,read only collection", "g", "g", true},
};

TEST(SkinModelRegistration, EveryOperationRegistersItsViewsPartsAndLists)
{
    for (const SRow& row : kRows)
    {
        // 0 registers nothing, 1 only the object, 3 also its description views, 31 also the
        // parameter value objects.
        for (int flags : {0, 1, 3, 31})
        {
            SCOPED_TRACE(std::string(row.operation) + " flags " + std::to_string(flags));
            CJournal journal;
            CSkinModel model(nullptr, nullptr, nullptr);
            ASSERT_TRUE(row.add(model, "g", flags, 1, journal));
            // Operations without flags behave as if given 7, which in this table registers the
            // same ids as 3.
            const int effective = row.takesFlags ? flags : 7;
            // Flags 0 with ownership 1: the object is deleted during the Add call and nothing is
            // registered.
            if (effective == 0)
            {
                EXPECT_EQ("", RegisteredIds(model.GetObjects()));
                EXPECT_EQ("~obj", Joined(journal)) << "deleted at once";
                continue;
            }
            EXPECT_EQ(row.kinds, AnsweredKinds(model.GetObjects(), "g"));
            // Worked: AddParam at 1 expects just g; AddCurve at 31 expects kCurveIds, since a
            // curve has no value objects; AddAction, taken as 7, expects ids3, which is g.
            const char* ids = effective == 1 ? "g" : (effective == 3 || effective == 7 ? row.ids3 : row.ids31);
            EXPECT_EQ(ids, RegisteredIds(model.GetObjects()));
            EXPECT_EQ("", Joined(journal));
            // Dispose disconnects the rows marked disconnected but deletes nothing; deletion waits
            // for Clear.
            model.Dispose();
            EXPECT_EQ(row.disconnected ? "-obj" : "", Joined(journal));
            // Emptying the journal first leaves only the entries that Clear writes.
            journal.clear();
            model.Clear();
            EXPECT_EQ("~obj", Joined(journal)) << "owned objects die at Clear, once";
            EXPECT_EQ("", RegisteredIds(model.GetObjects()));
        }
    }
}

TEST(SkinModelRegistration, DescriptionViewsAreTheObjectsOwnDescriptions)
{
    CJournal journal;
    CSkinModel model(nullptr, nullptr, nullptr);
    auto* curve = new TJournaledObject<CurveKind>("c", journal);
    // Each axis view registered at flags 2 is the curve's own axis description, compared by
    // address, and it answers only as parameter info.
    ASSERT_TRUE(model.AddCurve("c", curve, 2, 1));
    EXPECT_EQ("c.x_info c.y_info", RegisteredIds(model.GetObjects())) << "flags 2 alone leaves out the curve";
    EXPECT_EQ(&curve->GetInfo().GetXInfo(), GetTypedObject<IConstParamInfo>(model.GetObjects(), "c.x_info", true));
    EXPECT_EQ(&curve->GetInfo().GetYInfo(), GetTypedObject<IConstParamInfo>(model.GetObjects(), "c.y_info", true));
    EXPECT_EQ("parameter info", AnsweredKinds(model.GetObjects(), "c.y_info"));
}

TEST(SkinModelRegistration, ATakenIdRefusesThatPartAndKeepsTheRest)
{
    CJournal journal;
    CoreUtilities::CMemMessageLog log;
    CSkinModel model(nullptr, nullptr, &log);
    // Two ids taken in advance: s.x_info collides with one of the surface's axis views and g.min
    // with one of g's value objects.
    ASSERT_TRUE(model.AddConstParam("s.x_info", new TJournaledObject<ParamKind>("x", journal), 1, 1));
    ASSERT_TRUE(model.AddConstParam("g.min", new TJournaledObject<ParamKind>("m", journal), 1, 1));
    // Emptied so that only the messages of the two refused registrations are matched.
    log.Clear();

    // Both Adds report failure, yet the parts registered before the collision stay.
    EXPECT_FALSE(model.AddConstSurface("s", new TJournaledObject<SurfaceKind>("s", journal), 3, 1));
    EXPECT_FALSE(model.AddParam("g", new TJournaledObject<ParamKind>("g", journal), 31, 1));
    EXPECT_EQ("g g.default g.info g.max g.min s s.x_info", RegisteredIds(model.GetObjects()))
        << "the surface stands without .y_info and .z_info; g keeps .default and .max";
    EXPECT_TRUE(LogMatches(log, {{0, "'s.x_info' : this object identifier already exists, use another identifier."},
                                 {0, "'g.min' : this object identifier already exists, use another identifier."}}));
    EXPECT_EQ("", Joined(journal)) << "the refused value object is a wrapper, not a journaled object";
}

TEST(SkinModelRegistration, ADuplicateIdIsRefusedLoggedAndItsObjectStillDiesAtClear)
{
    CJournal journal;
    CoreUtilities::CMemMessageLog log;
    CSkinModel model(nullptr, nullptr, &log);
    auto* first = new TJournaledObject<ParamKind>("first", journal);
    // first registers gain and gain.info at flags 3; the second Add, at 31, collides at gain
    // itself.
    ASSERT_TRUE(model.AddParam("gain", first, 3, 1));
    EXPECT_FALSE(model.AddParam("gain", new TJournaledObject<ParamKind>("second", journal), 31, 1));
    EXPECT_TRUE(LogMatches(log, {{0, "'gain' : this object identifier already exists, use another identifier."}}));
    EXPECT_EQ("gain gain.info", RegisteredIds(model.GetObjects())) << "no part of the second is registered";
    EXPECT_EQ(first, GetTypedObject<IParamObject>(model.GetObjects(), "gain", true));
    // The refusal deletes nothing: the second object is still owned, and Clear deletes it before
    // first, newest first.
    EXPECT_EQ("", Joined(journal));
    model.Clear();
    EXPECT_EQ("~second ~first", Joined(journal));
}

TEST(SkinModelRegistration, NullIdsAndObjectsRegisterNothing)
{
    CJournal journal;
    CSkinModel model(nullptr, nullptr, nullptr);
    // With ownership 1, a null id still takes the object, and it is deleted at once.
    EXPECT_FALSE(model.AddParam(nullptr, new TJournaledObject<ParamKind>("p", journal), 31, 1));
    EXPECT_FALSE(model.AddConstString(nullptr, new TJournaledObject<StringKind>("s", journal), 1, 1));
    EXPECT_FALSE(model.AddAction(nullptr, new CJournaledAction("a", journal), 1));
    EXPECT_FALSE(model.AddCollection(nullptr, new CJournaledCollection("c", journal), 1));
    EXPECT_EQ("~p ~s ~a ~c", Joined(journal)) << "objects handed over are deleted at once";
    // With ownership 0 the caller keeps the object, so it survives the refused Add and the test
    // deletes it.
    auto* kept = new TJournaledObject<ParamKind>("kept", journal);
    EXPECT_FALSE(model.AddParam(nullptr, kept, 31, 0));
    // Null objects and null disconnect or destroy entries register nothing.
    EXPECT_FALSE(model.AddParam("g", nullptr, 31, 1));
    EXPECT_FALSE(model.AddCurve("c", nullptr, 3, 1));
    model.AddDisconnect(nullptr, 1);
    model.AddDisconnectAndPause(nullptr, 1);
    model.AddDestroy(nullptr);
    EXPECT_EQ("", RegisteredIds(model.GetObjects()));
    // Clear finds nothing more to delete, so the journal still holds only the four immediate
    // deletions.
    model.Clear();
    EXPECT_EQ("~p ~s ~a ~c", Joined(journal));
    delete kept;
}

TEST(SkinModelRegistration, ClearDestroysNewestFirstAndDisconnectsBeforeAnything)
{
    CJournal journal;
    CSkinModel model(nullptr, nullptr, nullptr);
    // d1 and d2 are destroy entries, p a disconnectable parameter, w an owned disconnect entry and
    // n a disconnect entry the model does not own.
    model.AddDestroy(new CJournaledDestroy("d1", journal));
    ASSERT_TRUE(model.AddParamDisconnectable("p", new TJournaledObject<ParamKind>("p", journal), 1, 1));
    model.AddDisconnect(static_cast<ParamKind::WrapperFace*>(new TJournaledObject<ParamKind>("w", journal)), 1);
    model.AddDestroy(new CJournaledDestroy("d2", journal));
    auto* notOwned = new TJournaledObject<ParamKind>("n", journal);
    model.AddDisconnect(static_cast<ParamKind::WrapperFace*>(notOwned), 0);
    model.Clear();
    // Disconnects run first, in the order they were added; then owned objects are deleted newest
    // first, and n is disconnected but left for the test to delete.
    EXPECT_EQ("-p -w -n ~d2 ~w ~p ~d1", Joined(journal));
    journal.clear();
    model.Clear();
    EXPECT_EQ("", Joined(journal)) << "a second Clear has nothing left";
    delete notOwned;
}

TEST(SkinModelValueObjects, TheWritableParametersValueObjectsEditItsDescription)
{
    CSkinModel model(nullptr, nullptr, nullptr);
    auto* gain = new DataModel::Objects::CCaptureParam();
    // The description gives name Gain, unit dB, range -1 to 1 and default 0.5.
    gain->GetParamInfo().CopyFrom(
        DataModel::Objects::CParamInfo(2, "Gain", "dB", "", nullptr, true, -1.0f, 1.0f, 0.5f));
    // Flags 29 asks for the value objects but not for the gain.info view.
    ASSERT_TRUE(model.AddParam("gain", gain, 29, 1));
    EXPECT_EQ(nullptr, model.GetObjects().Find("gain.info"));

    struct SCase
    {
        const char* id;
        const char* name;
        float value;
        float defaultValue;
    };
    // Each value object takes the parameter's name plus Default, Min or Max, keeps the unit dB,
    // has the range -FLT_MAX to FLT_MAX, and uses its starting value as its default.
    const SCase cases[] = {{"gain.default", "Gain Default", 0.5f, 0.5f},
                           {"gain.min", "Gain Min", -1.0f, -1.0f},
                           {"gain.max", "Gain Max", 1.0f, 1.0f}};
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.id);
        IParamObject* object = GetTypedObject<IParamObject>(model.GetObjects(), c.id, true);
        ASSERT_NE(nullptr, object);
        EXPECT_EQ(c.value, object->GetValue());
        EXPECT_STREQ(c.name, object->GetInfo().GetName());
        EXPECT_STREQ("dB", object->GetInfo().GetUnit());
        EXPECT_EQ(-FLT_MAX, object->GetInfo().GetMinValue());
        EXPECT_EQ(FLT_MAX, object->GetInfo().GetMaxValue());
        EXPECT_EQ(c.defaultValue, object->GetInfo().GetDefaultValue());
    }

    IParamObject* max = GetTypedObject<IParamObject>(model.GetObjects(), "gain.max", true);
    CRecordingListener changed;
    max->GetValueChangedEvent().AddListener(&changed);
    // Writing 2 into gain.max sets the parameter's own max and fires one notification.
    max->SetValue(2.0f);
    EXPECT_EQ(2.0f, gain->GetInfo().GetMaxValue());
    EXPECT_EQ(2.0f, max->GetValue());
    EXPECT_EQ(1, changed.GetCount());
    // The other direction: editing the description's max moves gain.max to 3.
    gain->GetParamInfo().SetMaxValue(3.0f);
    EXPECT_EQ(3.0f, max->GetValue());
    EXPECT_EQ(2, changed.GetCount()) << "a change of the description reaches the value object";
    max->GetValueChangedEvent().DetachListener(&changed);
}

TEST(SkinModelValueObjects, OtherParametersGetReadOnlyValueObjectsWithNarrowRanges)
{
    CSkinModel model(nullptr, nullptr, nullptr);
    auto* gain = new DataModel::Objects::CCaptureParam();
    gain->GetParamInfo().CopyFrom(DataModel::Objects::CParamInfo(2, "Gain", "", "", nullptr, true, -1.0f, 1.0f, 0.5f));
    // Through AddConstParam the value objects are read only and answer only the read-only kinds.
    ASSERT_TRUE(model.AddConstParam("gain", gain, 29, 1));

    struct SCase
    {
        const char* id;
        float value;
        float min;
        float max;
        float defaultValue;
    };
    // default ranges over the parameter's -1 to 1, while min and max are each pinned to their own
    // value, -1 and 1.
    const SCase cases[] = {{"gain.default", 0.5f, -1.0f, 1.0f, 0.5f},
                           {"gain.min", -1.0f, -1.0f, -1.0f, -1.0f},
                           {"gain.max", 1.0f, 1.0f, 1.0f, 1.0f}};
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(kConstParam, AnsweredKinds(model.GetObjects(), c.id));
        IConstParamObject* object = GetTypedObject<IConstParamObject>(model.GetObjects(), c.id, true);
        ASSERT_NE(nullptr, object);
        EXPECT_EQ(c.value, object->GetValue());
        EXPECT_EQ(c.min, object->GetInfo().GetMinValue());
        EXPECT_EQ(c.max, object->GetInfo().GetMaxValue());
        EXPECT_EQ(c.defaultValue, object->GetInfo().GetDefaultValue());
    }
    // Lowering the description's min to -2 moves gain.min to -2 as well.
    gain->GetParamInfo().SetMinValue(-2.0f);
    EXPECT_EQ(-2.0f, GetTypedObject<IConstParamObject>(model.GetObjects(), "gain.min", true)->GetValue());
}

TEST(SkinModelValueObjects, ValueObjectsDieBeforeTheirParameter)
{
    // The value objects listen to the parameter's description: deleting the parameter first
    // would leave them detaching from freed memory, which AddressSanitizer reports.
    CJournal journal;
    {
        // Leaving this block destroys the model, which deletes both owned parameters: level, added
        // last, before gain.
        CSkinModel model(nullptr, nullptr, nullptr);
        ASSERT_TRUE(model.AddParam("gain", new TJournaledObject<ParamKind>("gain", journal), 31, 1));
        ASSERT_TRUE(model.AddConstParam("level", new TJournaledObject<ParamKind>("level", journal), 29, 1));
    }
    EXPECT_EQ("~level ~gain", Joined(journal));
}

} // namespace
} // namespace Tavro::Tests
