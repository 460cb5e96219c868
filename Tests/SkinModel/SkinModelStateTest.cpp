/*
 * These tests check how a skin model saves and restores its state record. GetState fills a CState
 * from the model's persistent objects, and the CState's Serialize and DeSerialize move that record
 * through a memory or XML data object. SetState applies a record back to the model, and the
 * model's own Serialize and DeSerialize carry the record as the object "state". Every test builds
 * a fresh CStateModel from the support header, so each one starts from the values in kUntouched.
 * Summary renders a record and CStateModel::Values renders the live model, so each test compares
 * two plain strings.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "SkinModelStateTestSupport.h"
#include "Tavro/Serialization/CMemDataObject.h"
#include "Tavro/Serialization/CXmlDataObject.h"

namespace Tavro::Tests {
namespace {

using CState = SkinEngine::CSkinModel::CState;

// The record as "p[...] c[...] s[...] t[...] n[...]" (parameters, curves, surfaces, texts,
// counts); functions by their value at 0, "none" without one. Items in record order, or
// sorted by name where the model's walking order does not matter.
std::string Summary(const CState& state, bool sorted = false)
{
    // The items are taken by value, so sorting them leaves the caller's vector alone. With the tag
    // "p" and the items {"pan=0.5", "gain=7"} sorted, the result is "p[gain=7 pan=0.5]"; an empty
    // list gives "p[]".
    auto list = [sorted](const char* tag, std::vector<std::string> items) {
        if (sorted)
            std::sort(items.begin(), items.end());
        std::string text;
        // The space goes only between items, so there is no leading or trailing blank.
        for (const std::string& item : items)
            text += (text.empty() ? "" : " ") + item;
        return std::string(tag) + "[" + text + "]";
    };
    std::vector<std::string> params, curves, surfaces, strings, counts;
    for (const auto& item : state.GetParamStates())
        params.push_back(std::string(item.GetName()) + "=" + Number(item.GetValue()));
    for (const auto& item : state.GetCurveStates())
        curves.push_back(std::string(item.GetName()) + "=" +
                         (item.GetObject() ? Number(item.GetObject()->Evaluate(0.0f)) : "none"));
    for (const auto& item : state.GetSurfaceStates())
        surfaces.push_back(std::string(item.GetName()) + "=" +
                           (item.GetObject() ? Number(item.GetObject()->Evaluate(0.0f, 0.0f)) : "none"));
    for (const auto& item : state.GetStringStates())
        strings.push_back(std::string(item.GetName()) + "=" + item.GetValue());
    for (const auto& item : state.GetCollectionCountStates())
        counts.push_back(std::string(item.GetName()) + "=" + std::to_string(item.GetValue()));
    return list("p", params) + " " + list("c", curves) + " " + list("s", surfaces) + " " + list("t", strings) + " " +
           list("n", counts);
}

// This is CStateModel::Values() straight after construction; a test expects it when a model must
// not apply a record.
const char* const kUntouched = "gain=7 pan=0.5 meter=3 curve=0.75 surface=0.5 label=world title=T c=3 free=1";

// ---- what the model writes ---------------------------------------------------------------------

// A writable curve that holds no function, as implementations outside this framework may.
class CCurveWithoutFunction : public DataModel::Objects::CCaptureCurve
{
public:
    __attribute__((no_sanitize("null"))) const Math::IFunction& GetValue() const override { return *m_none; }

private:
    const Math::IFunction* m_none = nullptr;
};

TEST(SkinModelState, GetStateRecordsCountsWritableValuesAndEveryString)
{
    CStateModel model;
    auto* empty = new CCurveWithoutFunction();
    model.m_model.AddCurve("empty", empty, 1, 1);
    // The curve must be made persistent, otherwise GetState would skip it for that reason alone
    // and the function-less case would go untested.
    model.m_model.MakePersistent("empty", false);

    CState state;
    // This stale item shows that GetState replaces the record's contents rather than appending to
    // them.
    state.AddParamState("stale", 1.0f);
    model.m_model.GetState(state);

    // The read-only "meter", the non-persistent "free" and the function-less "empty" are all
    // absent, while the read-only string "title" is kept. The count item is named after the
    // collection id plus ".count".
    EXPECT_EQ("p[gain=7 pan=0.5] c[curve=0.75] s[surface=0.5] t[label=world title=T] n[c.count=3]",
              Summary(state, true))
        << "read-only parameters and a curve without a function are left out; what was there is gone";
}

TEST(SkinModelState, AWrittenRecordReadsBackItemForItemWithEveryListPresent)
{
    CStateModel model;
    CState written;
    model.m_model.GetState(written);
    Serialization::CMemDataObject stream;
    ASSERT_TRUE(written.Serialize(stream));
    CState read;
    // This stale item shows that DeSerialize clears the record before reading it.
    read.AddStringState("stale", "x");
    ASSERT_TRUE(read.DeSerialize(stream));
    EXPECT_EQ(Summary(written), Summary(read));

    Serialization::CMemDataObject emptyStream;
    // Even a record with no items writes its version and all five lists, each with a count of 0.
    ASSERT_TRUE(CState().Serialize(emptyStream));
    int version = 0;
    EXPECT_TRUE(emptyStream.ReadInt("version", version));
    // Version 2 is the layout that carries counts; the damaged-records test shows that versions 1
    // and 0 ignore them.
    EXPECT_EQ(2, version);
    // The probe reads a list object and succeeds only when its count field is present and reads 0.
    struct SCountProbe : Serialization::IDeSerialize
    {
        explicit SCountProbe(std::string name) : name(std::move(name)) {}
        bool DeSerialize(const Serialization::IReadDataStream& list) override
        {
            int count = -1;
            return list.ReadInt(name.c_str(), count) && count == 0;
        }
        std::string name;
    };
    for (const char* prefix : {"param", "curve", "surface", "string", "collection"})
    {
        SCOPED_TRACE(prefix);
        SCountProbe probe(std::string(prefix) + "Count");
        // Four list objects are named prefix + "States", but the counts list is
        // "collectionCountStates"; its count field is still "collectionCount".
        const std::string list =
            prefix == std::string("collection") ? "collectionCountStates" : std::string(prefix) + "States";
        EXPECT_TRUE(emptyStream.ReadObject(list.c_str(), probe));
    }
}

// Another model, with every value changed, takes over the first one's values.
TEST(SkinModelState, TheModelRoundTripsThroughMemoryAndXmlText)
{
    // Each route returns false at its first failed step, and the ASSERT then stops that pass of
    // the loop.
    const std::vector<std::pair<const char*, std::function<bool(const CStateModel&, CStateModel&)>>> ways = {
        {"memory",
         [](const CStateModel& from, CStateModel& to) {
             Serialization::CMemDataObject stream;
             return from.m_model.Serialize(stream) && to.m_model.DeSerialize(stream);
         }},
        {"XML text",
         [](const CStateModel& from, CStateModel& to) {
             Serialization::CXmlDataObject out("Model", 0);
             char* text = nullptr;
             // SaveToMemory hands back a text buffer that this lambda frees with delete[] once it
             // has been loaded again.
             if (!from.m_model.Serialize(out) || !out.SaveToMemory(text))
                 return false;
             Serialization::CXmlDataObject in("Model", 0);
             const bool loaded = in.LoadFromMemory(text, static_cast<int>(std::string(text).size()));
             delete[] text;
             return loaded && to.m_model.DeSerialize(in);
         }},
    };
    for (const auto& way : ways)
    {
        SCOPED_TRACE(way.first);
        CStateModel from;
        // Every value in "to" differs from the matching value in "from", including the surface
        // (0.125 against 0.9), so any item that fails to carry over shows up in the comparison.
        from.m_surface->SetValue(Math::CConstantBinaryFunction(0.125f));
        CStateModel to;
        to.m_gain->SetValue(1.0f);
        to.m_pan->SetValue(-1.0f);
        to.m_curve->SetValue(Math::CConstantFunction(0.1f));
        to.m_surface->SetValue(Math::CConstantBinaryFunction(0.9f));
        to.m_label->SetValue("other");
        // A count of 1 against "from"'s 3 checks that the collection count travels with the state.
        to.m_collection->SetCount(1);
        ASSERT_TRUE(way.second(from, to));
        EXPECT_EQ(from.Values(), to.Values());
        EXPECT_TRUE(to.m_model.IsEnabled()) << "applying a state leaves the model enabled";
    }
}

// ---- how the model applies a record -------------------------------------------------------------

TEST(SkinModelState, SetStateRestoresCountsBeforeDefaultsBeforeValuesWithLinksPaused)
{
    CStateModel model;
    // The model is enabled first so that the journal records it being disabled during SetState and
    // enabled again afterwards.
    model.m_model.SetEnabled(true);
    model.AttachJournal();
    CState state;
    state.AddCollectionCountState("c.count", 5);
    state.AddParamState("gain", 8.0f);
    state.AddCurveState("curve", new Math::CConstantFunction(0.5f));
    state.AddStringState("label", "x");

    model.m_model.SetState(state);

    // The expected journal runs as follows. The links are paused, the surface proxy is asked to
    // publish, and the collection grows from 3 to 5 between its changing and changed events. Then
    // come the value changes: pan is not in the record, so it is reset to its default of 0. The
    // links resume only after every value is set.
    EXPECT_EQ("disabled pause ^surface "
              "c.changing(5) c.grow(2) c.new 3 c.new 4 c.shrink(2) c.changed "
              "pan gain curve label resume enabled",
              Joined(model.m_journal));
    // The record has no surface item, so the surface keeps 0.5; pan shows its default.
    EXPECT_EQ("gain=8 pan=0 meter=3 curve=0.5 surface=0.5 label=x title=T c=5 free=1", model.Values());
}

TEST(SkinModelState, AnEmptyRecordResetsWritableParamsCurvesAndStringsOnly)
{
    CStateModel model;
    model.m_model.SetState(CState());
    // Gain, pan, curve and label fall back to their defaults (5, 0, 0.25, "hello"). The read-only
    // meter and title, the surface, the collection and the non-persistent free are left as they
    // were.
    EXPECT_EQ("gain=5 pan=0 meter=3 curve=0.25 surface=0.5 label=hello title=T c=3 free=1", model.Values());

    // An older record names no count: the collection keeps its items.
    CStateModel shrunk;
    shrunk.m_collection->SetCount(1);
    shrunk.m_model.SetState(CState());
    // With no count item, SetState leaves a count of 1 where the fixture's default is 3.
    EXPECT_EQ(1, shrunk.m_collection->GetCount());
}

TEST(SkinModelState, StoredParameterValuesAreBroughtIntoRange)
{
    const float inf = std::numeric_limits<float>::infinity();
    const struct
    {
        float stored;
        float applied;
    } cases[] = {{4.5f, 4.5f}, {20.0f, 10.0f}, {-3.0f, 0.0f},
                 {inf, 10.0f}, {-inf, 0.0f},   {std::numeric_limits<float>::quiet_NaN(), 5.0f}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(Number(c.stored));
        CStateModel model;
        CState state;
        state.AddParamState("gain", c.stored);
        model.m_model.SetState(state);
        EXPECT_EQ(c.applied, model.m_gain->GetValue());

        // The same value stored in a model stream.
        CStateModel restored;
        Serialization::CMemDataObject stream;
        // Writing the record as the object "state" builds the same layout the model's own
        // Serialize produces, so the model's DeSerialize applies the same rules.
        ASSERT_TRUE(stream.WriteObject("state", state));
        EXPECT_TRUE(restored.m_model.DeSerialize(stream));
        EXPECT_EQ(c.applied, restored.m_gain->GetValue());
    }
}

TEST(SkinModelState, ACountItemReachesTheCollectionCapped)
{
    const struct
    {
        int stored;
        int applied;
    } cases[] = {{-7, 0}, {2000000000, SkinEngine::kMaxSkinCollectionCount}, {0, 0}, {4, 4}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.stored);
        CStateModel model;
        CState state;
        state.AddCollectionCountState("c.count", c.stored);
        // The names ".count" and "c" do not match "c.count", so their value of 9 must never reach
        // the collection.
        state.AddCollectionCountState(".count", 9);
        state.AddCollectionCountState("c", 9);
        model.m_model.SetState(state);
        EXPECT_EQ(c.applied, model.m_collection->GetCount());
        // The item factory must end at the same count as the collection, so capping happens before
        // any items are made.
        EXPECT_EQ(c.applied, model.m_collection->GetItemFactory()->GetCount());
    }
}

// ---- damaged and foreign records ------------------------------------------------------------------

std::string Tag(const std::string& name, const std::string& content)
{
    return "<" + name + ">" + content + "</" + name + ">";
}

std::string Item(const std::string& item, const std::string& name, const std::string& value)
{
    // Builds one list entry as <item><name>…</name><value>…</value></item>.
    return Tag(item, Tag("name", name) + Tag("value", value));
}

std::string Function(const std::string& type, const std::string& content)
{
    // A function entry that is not null, carrying its class id in "type" and its data in
    // "content".
    return Tag("isNull", "0") + Tag("type", type) + Tag("content", content);
}

std::string List(const std::string& object, const std::string& prefix, const std::string& count,
                 const std::string& items)
{
    // A list object holding its count field followed by the items, which need not agree with that
    // count.
    return Tag(object, Tag(prefix + "Count", count) + items);
}

const std::string kVersion2 = Tag("version", "2");
const std::string kParams = List("paramStates", "param", "1", Item("param0", "gain", "8"));
const std::string kCurves = List("curveStates", "curve", "1",
                                 Item("curve0", "curve", Function(Math::CConstantFunction::GUID, Tag("value", "0.5"))));
const std::string kSurfaces = List("surfaceStates", "surface", "0", "");
const std::string kStrings = List("stringStates", "string", "1", Item("string0", "label", "x"));
const std::string kCounts = List("collectionCountStates", "collection", "1", Item("collection0", "c.count", "5"));
// Everything that follows the parameter list in a version 2 record.
const std::string kAfterCounts = kCurves + kSurfaces + kStrings + kCounts;

// Each record is read as a record, and inside a model stream as the object "state": a model
// applies a record only when it was read whole, and never fails on one.
TEST(SkinModelState, DamagedRecordsKeepWhatIsValidAndAModelAppliesOnlyWholeOnes)
{
    const std::string gain8 = Item("param0", "gain", "8");
    const std::string half = Function(Math::CConstantFunction::GUID, Tag("value", "0.5"));
    const std::string unknownClass = Function("{00000000-0000-0000-0000-000000000000}", "");
    const std::string unreadable = Function(Math::CConstantFunction::GUID, "");
    const std::string empty = Tag("isNull", "1");
    const std::string rest = kSurfaces + kStrings + kCounts; // what follows the curves
    // For each case: whether the record reads successfully, what the record keeps afterwards (as
    // Summary), and the model's values after it reads the same text.
    const struct
    {
        const char* what;
        std::string record;
        bool read;
        const char* kept;
        const char* applied;
    } cases[] = {
        {"a whole record", kVersion2 + kParams + kAfterCounts, true,
         "p[gain=8] c[curve=0.5] s[] t[label=x] n[c.count=5]",
         "gain=8 pan=0 meter=3 curve=0.5 surface=0.5 label=x title=T c=5 free=1"},
        {"version 1 ignores the counts", Tag("version", "1") + kParams + kAfterCounts, true,
         "p[gain=8] c[curve=0.5] s[] t[label=x] n[]",
         "gain=8 pan=0 meter=3 curve=0.5 surface=0.5 label=x title=T c=3 free=1"},
        {"no version reads as 0", kParams + kAfterCounts, true, "p[gain=8] c[curve=0.5] s[] t[label=x] n[]",
         "gain=8 pan=0 meter=3 curve=0.5 surface=0.5 label=x title=T c=3 free=1"},
        {"an empty record", "", false, "p[] c[] s[] t[] n[]", kUntouched},
        {"a list missing an item",
         kVersion2 + List("paramStates", "param", "3", gain8 + Item("param2", "pan", "0.25")) + kAfterCounts, false,
         "p[gain=8] c[curve=0.5] s[] t[label=x] n[c.count=5]", kUntouched},
        {"an absurd list count", kVersion2 + List("paramStates", "param", "2000000000", gain8) + kAfterCounts, false,
         "p[] c[curve=0.5] s[] t[label=x] n[c.count=5]", kUntouched},
        {"a negative list count is an empty list", kVersion2 + List("paramStates", "param", "-5", gain8) + kAfterCounts,
         true, "p[] c[curve=0.5] s[] t[label=x] n[c.count=5]",
         "gain=5 pan=0 meter=3 curve=0.5 surface=0.5 label=x title=T c=5 free=1"},
        {"an unknown function class, and a good item after it",
         kVersion2 + kParams +
             List("curveStates", "curve", "2", Item("curve0", "curve", unknownClass) + Item("curve1", "curve", half)) +
             rest,
         false, "p[gain=8] c[] s[] t[label=x] n[c.count=5]", kUntouched},
        {"a function that cannot be read",
         kVersion2 + kParams + List("curveStates", "curve", "1", Item("curve0", "curve", unreadable)) + rest, false,
         "p[gain=8] c[] s[] t[label=x] n[c.count=5]", kUntouched},
        {"an empty function keeps its object's value",
         kVersion2 + kParams + List("curveStates", "curve", "1", Item("curve0", "curve", empty)) +
             List("surfaceStates", "surface", "1", Item("surface0", "surface", empty)) + kStrings + kCounts,
         true, "p[gain=8] c[curve=none] s[surface=none] t[label=x] n[c.count=5]",
         "gain=8 pan=0 meter=3 curve=0.75 surface=0.5 label=x title=T c=5 free=1"},
        {"names that are unknown, read-only, not persistent or of another kind",
         kVersion2 +
             List("paramStates", "param", "5",
                  Item("param0", "gone", "1") + Item("param1", "meter", "9") + Item("param2", "free", "9") +
                      Item("param3", "label", "2") + Item("param4", "gain", "8")) +
             kAfterCounts,
         true, "p[gone=1 meter=9 free=9 label=2 gain=8] c[curve=0.5] s[] t[label=x] n[c.count=5]",
         "gain=8 pan=0 meter=3 curve=0.5 surface=0.5 label=x title=T c=5 free=1"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The record alone is read from a document whose root is "State".
        const std::string recordText = Tag("State", c.record);
        Serialization::CXmlDataObject record("State", 0);
        ASSERT_TRUE(record.LoadFromMemory(recordText.c_str(), static_cast<int>(recordText.size())));
        CState state;
        EXPECT_EQ(c.read, state.DeSerialize(record));
        EXPECT_EQ(c.kept, Summary(state));

        // The same text is wrapped as the object "state" inside a "Model" root, the layout the
        // model's DeSerialize reads.
        const std::string modelText = Tag("Model", Tag("state", c.record));
        Serialization::CXmlDataObject stream("Model", 0);
        ASSERT_TRUE(stream.LoadFromMemory(modelText.c_str(), static_cast<int>(modelText.size())));
        CStateModel model;
        EXPECT_EQ(c.read, model.m_model.DeSerialize(stream));
        EXPECT_EQ(c.applied, model.Values());
    }
}

TEST(SkinModelState, AStreamWithoutAStateOrWithValuesOfAnotherKindChangesNothing)
{
    CStateModel model;
    Serialization::CMemDataObject empty;
    EXPECT_FALSE(model.m_model.DeSerialize(empty)) << "an empty data object holds no record";
    EXPECT_EQ(kUntouched, model.Values());

    // The memory stream keeps kinds strictly: a text where a number belongs fails its list.
    CState written;
    model.m_model.GetState(written);
    Serialization::CMemDataObject record;
    ASSERT_TRUE(written.Serialize(record));
    struct SWrongKindItem : Serialization::ISerialize
    {
        bool Serialize(Serialization::IWriteDataStream& stream) const override
        {
            // Writes the value as a string where a parameter item holds a number.
            return stream.WriteString("name", "gain") && stream.WriteString("value", "8");
        }
    };
    struct SWrongKindList : Serialization::ISerialize
    {
        bool Serialize(Serialization::IWriteDataStream& stream) const override
        {
            return stream.WriteInt("paramCount", 1) && stream.WriteObject("param0", SWrongKindItem());
        }
    };
    // The read below is expected to meet this text-valued list, so the parameter list fails while
    // the other lists are still read.
    ASSERT_TRUE(record.WriteObject("paramStates", SWrongKindList()));
    CState read;
    EXPECT_FALSE(read.DeSerialize(record));
    EXPECT_TRUE(read.GetParamStates().empty());
    EXPECT_EQ(written.GetStringStates().size(), read.GetStringStates().size()) << "the other lists are read";

    Serialization::CMemDataObject stream;
    // The whole record data object is nested as "state", the form the model reads.
    ASSERT_TRUE(stream.WriteObject("state", record));
    // Gain is moved off 7 so that a kept value of 2 proves the failed read applied nothing.
    model.m_gain->SetValue(2.0f);
    EXPECT_FALSE(model.m_model.DeSerialize(stream));
    EXPECT_EQ(2.0f, model.m_gain->GetValue());
}

} // namespace
} // namespace Tavro::Tests
