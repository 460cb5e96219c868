// The undo history: snapshots that share unchanged values, unchanged records dropped, the
// redo branch, the maximum, and the two state events.
#include "Tavro/Core/ICommand.h"
#include "Tavro/Core/IEventProvider.h"
#include "Tavro/Serialization/CIncrementalHistoryManager.h"
#include "Tavro/Serialization/CIncrementalMemDataObject.h"
#include "Tavro/Serialization/IReadDataStream.h"
#include "Tavro/Serialization/ISerializable.h"
#include "Tavro/Serialization/IWriteDataStream.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

using namespace Tavro::Serialization;

namespace {

// Counts how often an event fires: the fixture registers one instance per state event, and each
// Execute adds one, so tests compare counts before and after a call.
class CCounter : public Tavro::Core::ICommand
{
public:
    void Execute() override { ++count; }
    int count = 0;
};

// A plug-in model in miniature: named ints, a name, a block of bytes and a nested object.
class CModel : public ISerializable
{
public:
    // Written as a nested object, so the history has to notice a change inside an object value, as
    // the nested double and float edits check.
    struct CInner : public ISerializable
    {
        double level = 0.5;
        float pan = 0.0f;
        bool Serialize(IWriteDataStream& s) const override
        {
            return s.WriteDouble("level", level) && s.WriteFloat("pan", pan);
        }
        bool DeSerialize(const IReadDataStream& s) override
        {
            return s.ReadDouble("level", level) && s.ReadFloat("pan", pan);
        }
    };

    // Each map entry is written under its own key, so adding a key writes a new value and erasing
    // one writes one value less; two tests rely on both cases.
    std::map<std::string, int> ints{{"a", 0}, {"b", 0}};
    std::string name = "init";
    std::vector<char> bytes{1, 2, 3};
    bool enabled = true;
    CInner inner;

    // Each write is evaluated before "&& ok", so a failed write does not skip the later ones and
    // every value is still written; the result is false if any write failed.
    bool Serialize(IWriteDataStream& s) const override
    {
        bool ok = true;
        for (const auto& entry : ints)
            ok = s.WriteInt(entry.first.c_str(), entry.second) && ok;
        ok = s.WriteString("name", name.c_str()) && ok;
        ok = s.WriteData("bytes", bytes.data(), static_cast<int>(bytes.size())) && ok;
        ok = s.WriteBool("enabled", enabled) && ok;
        return s.WriteObject("inner", inner) && ok;
    }
    bool DeSerialize(const IReadDataStream& s) override
    {
        bool ok = true;
        for (auto& entry : ints)
            ok = s.ReadInt(entry.first.c_str(), entry.second) && ok;
        // ReadString hands back a buffer the caller frees with delete[]; name changes only when
        // the read succeeds with text, and delete[] on a still-null pointer does nothing.
        char* text = nullptr;
        if (s.ReadString("name", text) && text != nullptr)
            name = text;
        delete[] text;
        // The byte block follows the same pattern: bytes is replaced only on success, and the
        // buffer is freed either way.
        void* data = nullptr;
        int size = 0;
        if (s.ReadData("bytes", data, size))
            bytes.assign(static_cast<char*>(data), static_cast<char*>(data) + size);
        delete[] static_cast<char*>(data);
        ok = s.ReadBool("enabled", enabled) && ok;
        return s.ReadObject("inner", inner) && ok;
    }
};

class History : public ::testing::Test
{
protected:
    // model is declared before history, so it is already built when its address is handed over,
    // and both counters exist before the listeners are added in the body.
    History() : history(&model)
    {
        history.GetUndoStateChangedEvent().AddListener(&undoEvents);
        history.GetRedoStateChangedEvent().AddListener(&redoEvents);
    }
    // Detaching runs in the destructor body, before the counter members are destroyed, so the
    // events do not hold pointers to destroyed counters.
    ~History() override
    {
        history.GetUndoStateChangedEvent().DetachListener(&undoEvents);
        history.GetRedoStateChangedEvent().DetachListener(&redoEvents);
    }

    CModel model;
    CIncrementalHistoryManager history;
    CCounter undoEvents;
    CCounter redoEvents;
};

TEST_F(History, TheFirstRecordIsTheStartingStateAndCannotBeUndone)
{
    // With no snapshot yet, this one becomes the base: the count is 1 but there is nothing before
    // it to undo, so neither state event fires.
    history.Record();
    EXPECT_EQ(1, history.GetCount());
    EXPECT_FALSE(history.CanUndo());
    EXPECT_FALSE(history.CanRedo());
    EXPECT_EQ(0, undoEvents.count);
    EXPECT_EQ(0, redoEvents.count);

    model.ints["a"] = 1;
    // The second record holds a change, which makes CanUndo true and fires the undo event once.
    history.Record();
    EXPECT_TRUE(history.CanUndo());
    EXPECT_EQ(1, undoEvents.count);
}

TEST_F(History, ARecordWithoutAChangeAddsNothingAndFiresNothing)
{
    history.Record();
    model.ints["a"] = 1;
    history.Record();
    const int undo = undoEvents.count;
    // Three records of the same state are each compared with the current snapshot and dropped, so
    // the count stays at 2.
    for (int i = 0; i < 3; ++i)
        history.Record();
    EXPECT_EQ(2, history.GetCount());
    EXPECT_EQ(undo, undoEvents.count);
    EXPECT_EQ(0, redoEvents.count);
}

// Each kind of value, changed alone, is a change; the nested object's values too.
TEST_F(History, AChangeOfAnyKindOfValueAddsAStep)
{
    struct CEdit
    {
        const char* what;
        void (*apply)(CModel&);
    };
    // The edits accumulate: each is applied on top of the earlier ones and then recorded, so the
    // count grows from 1 to 9 over the eight edits, one step each; "new value" adds key c, a name
    // the previous snapshot lacks.
    const CEdit edits[] = {
        {"int", [](CModel& m) { m.ints["b"] = 7; }},
        {"string", [](CModel& m) { m.name = "lead"; }},
        {"bytes", [](CModel& m) { m.bytes.push_back(4); }},
        {"bytes content", [](CModel& m) { m.bytes[0] = 9; }},
        {"bool", [](CModel& m) { m.enabled = false; }},
        {"nested double", [](CModel& m) { m.inner.level = 0.25; }},
        {"nested float", [](CModel& m) { m.inner.pan = -1.0f; }},
        {"new value", [](CModel& m) { m.ints["c"] = 0; }},
    };
    history.Record();
    int expected = 1;
    for (const CEdit& edit : edits)
    {
        SCOPED_TRACE(edit.what);
        edit.apply(model);
        history.Record();
        EXPECT_EQ(++expected, history.GetCount());
    }
}

TEST_F(History, UndoAndRedoRestoreEveryValue)
{
    history.Record();
    // CModel copies member by member, so these two copies do not follow later edits of the model.
    const CModel start = model;
    model.ints["a"] = 5;
    model.name = "lead";
    model.bytes = {9, 8};
    model.enabled = false;
    model.inner.level = 0.125;
    history.Record();
    const CModel changed = model;

    history.Undo();
    EXPECT_EQ(start.ints, model.ints);
    EXPECT_EQ(start.name, model.name);
    EXPECT_EQ(start.bytes, model.bytes);
    EXPECT_EQ(start.enabled, model.enabled);
    EXPECT_EQ(start.inner.level, model.inner.level);
    EXPECT_FALSE(history.CanUndo());
    EXPECT_TRUE(history.CanRedo());

    history.Redo();
    EXPECT_EQ(changed.ints, model.ints);
    EXPECT_EQ(changed.name, model.name);
    EXPECT_EQ(changed.bytes, model.bytes);
    EXPECT_EQ(changed.enabled, model.enabled);
    EXPECT_EQ(changed.inner.level, model.inner.level);
    EXPECT_FALSE(history.CanRedo());
}

TEST_F(History, StateEventsFireWhenCanUndoOrCanRedoChange)
{
    // Three snapshots hold a = 0, 1 and 2; the counters move only on the calls that flip CanUndo
    // or CanRedo.
    history.Record();
    model.ints["a"] = 1;
    history.Record(); // CanUndo becomes true
    model.ints["a"] = 2;
    history.Record(); // still true: no event
    EXPECT_EQ(1, undoEvents.count);
    EXPECT_EQ(0, redoEvents.count);

    history.Undo(); // CanRedo becomes true
    EXPECT_EQ(1, undoEvents.count);
    EXPECT_EQ(1, redoEvents.count);
    history.Undo(); // CanUndo becomes false
    EXPECT_EQ(2, undoEvents.count);
    EXPECT_EQ(1, redoEvents.count);
    history.Undo(); // nothing to undo: nothing happens
    EXPECT_EQ(2, undoEvents.count);
    // Two undos reached the base snapshot, so after the third, ignored undo the model still holds
    // its a of 0.
    EXPECT_EQ(0, model.ints["a"]);

    history.Redo(); // CanUndo becomes true
    EXPECT_EQ(3, undoEvents.count);
    history.Redo(); // CanRedo becomes false
    EXPECT_EQ(2, redoEvents.count);
    history.Redo();
    EXPECT_EQ(2, redoEvents.count);
    // A redo past the newest step leaves the model at that snapshot's a of 2.
    EXPECT_EQ(2, model.ints["a"]);
}

TEST_F(History, AnUnchangedRecordKeepsTheRedoBranchAndAChangeCutsIt)
{
    // Three steps hold a = 0, 1 and 2; two undos return to the base and leave two steps to redo.
    history.Record();
    model.ints["a"] = 1;
    history.Record();
    model.ints["a"] = 2;
    history.Record();
    history.Undo();
    history.Undo();
    ASSERT_TRUE(history.CanRedo());
    const int redo = redoEvents.count;

    // The model still equals the current snapshot, so this record adds nothing and keeps both redo
    // steps.
    history.Record();
    EXPECT_TRUE(history.CanRedo());
    EXPECT_EQ(3, history.GetCount());
    EXPECT_EQ(redo, redoEvents.count);

    // A real change drops the two redo steps and appends one, 1 kept + 1 new = 2, and CanRedo
    // turning false fires the redo event.
    model.ints["b"] = 5;
    history.Record();
    EXPECT_FALSE(history.CanRedo());
    EXPECT_EQ(2, history.GetCount());
    EXPECT_EQ(redo + 1, redoEvents.count);

    // Undoing the new step returns to the base, where a and b are both 0.
    history.Undo();
    EXPECT_EQ(0, model.ints["a"]);
    EXPECT_EQ(0, model.ints["b"]);
}

// The history compares only the values that are written: a value that disappears is not
// seen as a change.
TEST_F(History, ATargetThatWritesOneValueLessRecordsNothing)
{
    history.Record();
    model.ints.erase("b");
    history.Record();
    EXPECT_EQ(1, history.GetCount());
}

struct CLimitCase
{
    int maximum;
    int records;
    int kept;
};

TEST_F(History, TheMaximumKeepsTheNewestSnapshots)
{
    // Each case is {maximum, records, kept}. For {2, 5, 2}, a is recorded as 0 to 4; only the
    // snapshots holding 3 and 4 are kept, and one undo reaches a = 3 = 5 - 2. A negative maximum
    // keeps all 200, and a maximum of 0 keeps none.
    const CLimitCase cases[] = {{128, 200, 128}, {-1, 200, 200}, {2, 5, 2}, {1, 3, 1}, {0, 3, 0}};
    for (const CLimitCase& c : cases)
    {
        SCOPED_TRACE(c.maximum);
        // Clearing first makes each case start from an empty history under its own maximum.
        history.Clear();
        history.SetMaxCount(c.maximum);
        for (int i = 0; i < c.records; ++i)
        {
            model.ints["a"] = i;
            history.Record();
        }
        EXPECT_EQ(c.kept, history.GetCount());

        int undos = 0;
        while (history.CanUndo())
        {
            history.Undo();
            ++undos;
        }
        // From the newest kept snapshot, kept - 1 undos reach the oldest; with nothing kept there
        // is none.
        EXPECT_EQ(c.kept > 0 ? c.kept - 1 : 0, undos);
        if (c.kept > 0)
        {
            EXPECT_EQ(c.records - c.kept, model.ints["a"]) << "the oldest kept snapshot";
        }
        EXPECT_FALSE(history.CanUndo());
    }
}

// Values shared with a dropped snapshot stay alive for the snapshots that still hold them.
TEST_F(History, DroppingTheOldestKeepsValuesSharedWithLaterSnapshots)
{
    // Snapshots hold a = 0, 1 and 2, while the name stays the same in all three.
    history.SetMaxCount(2);
    model.name = "shared name";
    history.Record();
    model.ints["a"] = 1;
    history.Record();
    model.ints["a"] = 2;
    history.Record(); // the first snapshot is deleted here
    // These edits are never recorded, so Undo overwrites them from the kept snapshot.
    model.name = "changed";
    model.ints["a"] = 3;

    // The undo goes from the newest snapshot to the one with a = 1, now the oldest, so CanUndo
    // turns false.
    history.Undo();
    EXPECT_EQ(1, model.ints["a"]);
    EXPECT_EQ("shared name", model.name);
    EXPECT_FALSE(history.CanUndo());

    // Recording over the new oldest compares with it, not with the deleted one.
    history.Redo();
    model.ints["a"] = 1;
    history.Record();
    EXPECT_EQ(2, history.GetCount());
}

TEST_F(History, ClearFiresOnlyForStatesThatWereTrue)
{
    // Clearing an empty history changes neither state, so nothing fires.
    history.Clear();
    EXPECT_EQ(0, undoEvents.count);
    EXPECT_EQ(0, redoEvents.count);

    history.Record();
    model.ints["a"] = 1;
    history.Record();
    model.ints["a"] = 2;
    history.Record();
    // After one undo out of three steps, both CanUndo and CanRedo are true; the counters are
    // zeroed so that only Clear's events are counted.
    history.Undo();
    undoEvents.count = 0;
    redoEvents.count = 0;
    history.Clear();
    EXPECT_EQ(1, undoEvents.count);
    EXPECT_EQ(1, redoEvents.count);
    EXPECT_EQ(0, history.GetCount());
    EXPECT_FALSE(history.CanUndo());
    EXPECT_FALSE(history.CanRedo());
}

TEST_F(History, UpdateCurrentRewritesTheCurrentStepWithoutANewOne)
{
    history.UpdateCurrent(); // no snapshot yet: records the starting state
    EXPECT_EQ(1, history.GetCount());

    model.ints["a"] = 1;
    history.Record();
    model.ints["a"] = 2;
    // The current step now holds a = 2 in place of 1; the count and CanUndo stay as they were, so
    // the undo counter stays at the 1 from Record.
    history.UpdateCurrent();
    EXPECT_EQ(2, history.GetCount());
    EXPECT_EQ(1, undoEvents.count);

    // The unrecorded a = 3 is overwritten: Undo goes to the base, and Redo brings back the
    // rewritten step's a = 2.
    model.ints["a"] = 3;
    history.Undo();
    history.Redo();
    EXPECT_EQ(2, model.ints["a"]);
    history.Record();
    EXPECT_EQ(2, history.GetCount()) << "the rewritten step is what the model holds";
}

TEST(HistoryWithoutTarget, DoesNothing)
{
    // With a null target, every call is expected to leave the history empty.
    CIncrementalHistoryManager history(nullptr);
    history.Record();
    history.UpdateCurrent();
    history.Undo();
    history.Redo();
    EXPECT_EQ(0, history.GetCount());
    EXPECT_FALSE(history.CanUndo());
    EXPECT_FALSE(history.CanRedo());
}

// ----- Snapshots -----------------------------------------------------------------------------

TEST(IncrementalMemDataObject, IsUnchangedOnlyWhenEveryWrittenValueEqualsThePreviousOne)
{
    // Built with no previous snapshot, it has nothing to compare with and reports a change, both
    // before and after writes.
    CIncrementalMemDataObject first(nullptr);
    EXPECT_FALSE(first.IsUnchanged());
    CModel model;
    model.Serialize(first);
    first.WriteString("null", nullptr);
    first.WriteData("empty", nullptr, 0);
    EXPECT_FALSE(first.IsUnchanged());

    // Compared with first: before any write it reports unchanged, and writing the same values
    // keeps it that way.
    CIncrementalMemDataObject same(&first);
    EXPECT_TRUE(same.IsUnchanged());
    model.Serialize(same);
    same.WriteString("null", nullptr);
    // A one-byte block passed with size 0 is a different pointer from the null block written into
    // first, yet it counts as the same empty value.
    const char emptyBlock[1] = {0};
    same.WriteData("empty", emptyBlock, 0);
    EXPECT_TRUE(same.IsUnchanged());

    struct CWrite
    {
        const char* what;
        void (*write)(CIncrementalMemDataObject&);
    };
    // Each case starts a fresh snapshot over first, writes the model and then makes one differing
    // write: a changed int, the same name with another kind, text differing only in letter case,
    // null in place of text, empty text in place of null, other bytes, a name first lacks, and a
    // changed nested pan.
    const CWrite writes[] = {
        {"int", [](CIncrementalMemDataObject& s) { s.WriteInt("a", 1); }},
        {"kind", [](CIncrementalMemDataObject& s) { s.WriteFloat("a", 0.0f); }},
        {"text", [](CIncrementalMemDataObject& s) { s.WriteString("name", "Init"); }},
        {"null text", [](CIncrementalMemDataObject& s) { s.WriteString("name", nullptr); }},
        {"text for null", [](CIncrementalMemDataObject& s) { s.WriteString("null", ""); }},
        {"bytes", [](CIncrementalMemDataObject& s) { s.WriteData("bytes", "\1\2", 2); }},
        {"new name", [](CIncrementalMemDataObject& s) { s.WriteBool("other", true); }},
        {"nested",
         [](CIncrementalMemDataObject& s) {
             CModel::CInner inner;
             inner.pan = 0.5f;
             s.WriteObject("inner", inner);
         }},
    };
    for (const CWrite& w : writes)
    {
        SCOPED_TRACE(w.what);
        CIncrementalMemDataObject next(&first);
        model.Serialize(next);
        w.write(next);
        EXPECT_FALSE(next.IsUnchanged());
    }
}

TEST(IncrementalMemDataObject, ReadsFollowTheMemoryObjectRules)
{
    // Without a previous snapshot it reads like a plain memory object: reads are kind-strict, a
    // failed read leaves the output alone, and text comes back as a new[] copy that the caller
    // frees.
    CIncrementalMemDataObject values(nullptr);
    values.WriteInt("i", 4);
    values.WriteString("s", "text");
    int i = 0;
    float f = 9.0f;
    EXPECT_TRUE(values.ReadInt("i", i));
    EXPECT_EQ(4, i);
    EXPECT_FALSE(values.ReadFloat("i", f)) << "no conversion between kinds";
    EXPECT_EQ(9.0f, f);
    EXPECT_FALSE(values.ReadInt("missing", i));
    char* text = nullptr;
    ASSERT_TRUE(values.ReadString("s", text));
    EXPECT_STREQ("text", text);
    delete[] text;

    // RemoveValue reports true even for a name that is already gone.
    EXPECT_TRUE(values.RemoveValue("i"));
    EXPECT_TRUE(values.RemoveValue("i"));
    EXPECT_FALSE(values.HasValue("i"));
    values.Clear();
    EXPECT_EQ(0, values.GetCount());
}

} // namespace
