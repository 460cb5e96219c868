/*
 * Checks CDynamicObjectsDictionary, which stores dynamic objects under string ids, each entry with
 * an owned flag. Table cases run sequences of Add, Detach, Remove and Clear on tracked objects.
 * They then compare the added and removed events, the order of deletions, what Find returns, the
 * logged messages, and which owned objects die with the dictionary. CTrackedObject records its own
 * deletion in a shared list, and CEventRecorder listens to both events, turning deletions and
 * notifications into comparable strings. Further tests cover removed listeners that look up or
 * remove the entry being removed, swapping the message log, and the three iterators.
 */
#include "Tavro/SkinEngine/Language/CDynamicObjectsDictionary.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Tavro/CoreUtilities/CMemMessageLog.h"
#include "Tavro/Runtime/CDynamicObject.h"
#include "Support/RecordingListener.h"
#include "Support/MessageLogMatcher.h"

namespace {

using Tavro::CoreUtilities::CMemMessageLog;
using Tavro::Runtime::IDynamicObject;
using Tavro::SkinEngine::CDynamicObjectsDictionary;
using Tavro::SkinEngine::ISkinDynamicObjectsDictionary;
using Tavro::Tests::CExpectedMessages;
using Tavro::Tests::LogMatches;

// A dynamic object that writes its name into a shared list when it dies.
class CTrackedObject : public Tavro::Runtime::CDynamicObject
{
public:
    // m_deaths is a reference, so the list must outlive every tracked object; each test declares
    // it before the dictionary and the objects.
    CTrackedObject(std::string name, std::vector<std::string>& deaths) : m_name(std::move(name)), m_deaths(deaths) {}
    // The only way the tests see that, and in what order, the dictionary deleted an object.
    ~CTrackedObject() override { m_deaths.push_back(m_name); }
    const std::string& GetName() const { return m_name; }

private:
    std::string m_name;
    std::vector<std::string>& m_deaths;
};

// Records both events as "added:<id>=<object>" and "removed:<id>=<object>".
class CEventRecorder
{
public:
    // Nothing unregisters the two listeners, so the recorder must outlive any event the dictionary
    // fires. The table test resets the dictionary while the recorder is still alive.
    explicit CEventRecorder(ISkinDynamicObjectsDictionary& dictionary)
        : m_added(*this, "added"),
          m_removed(*this, "removed")
    {
        dictionary.GetAddedEvent().AddListener(&m_added);
        dictionary.GetRemovedEvent().AddListener(&m_removed);
    }
    // Entries are joined by single spaces in arrival order, giving "" when there are none, which
    // matches SDictionaryCase::events.
    std::string Joined() const
    {
        std::string text;
        for (const std::string& entry : m_entries)
            text += (text.empty() ? "" : " ") + entry;
        return text;
    }

private:
    // One class serves both events; the instances differ only in m_kind.
    class CListener : public Tavro::Core::TIArgCommand<ISkinDynamicObjectsDictionary::Entry&>
    {
    public:
        CListener(CEventRecorder& owner, const char* kind) : m_owner(owner), m_kind(kind) {}
        void Execute(ISkinDynamicObjectsDictionary::Entry& entry) override
        {
            // An entry whose object is null or not a CTrackedObject is written as "?".
            const auto* object = dynamic_cast<CTrackedObject*>(entry.object);
            m_owner.m_entries.push_back(m_kind + ":" + entry.id + "=" + (object ? object->GetName() : "?"));
        }

    private:
        CEventRecorder& m_owner;
        std::string m_kind;
    };

    CListener m_added;
    CListener m_removed;
    std::vector<std::string> m_entries;
};

// One operation on the dictionary. Objects are named; "-" stands for a null id or object.
struct SOperation
{
    enum EKind
    {
        eAdd,
        eDetach,
        eRemove,
        eClear
    } kind;
    std::string id;
    std::string object; // eAdd: the object to add; eDetach: the object expected back ("-": null)
    // The rows use 1 for an owned object and 0 for a borrowed one.
    int owned = 1;      // eAdd: the flag given; eDetach: the flag expected back
    bool result = true; // eAdd: the result expected
};

// Builders keep the table rows short; fields an operation does not use get placeholder values.
SOperation Add(std::string id, std::string object, int owned, bool result)
{
    return {SOperation::eAdd, std::move(id), std::move(object), owned, result};
}
SOperation Detach(std::string id, std::string expected, int owned = 1)
{
    return {SOperation::eDetach, std::move(id), std::move(expected), owned, true};
}
SOperation Remove(std::string id)
{
    return {SOperation::eRemove, std::move(id), "", 0, true};
}
SOperation Clear()
{
    return {SOperation::eClear, "", "", 0, true};
}

struct SDictionaryCase
{
    const char* name;
    std::vector<SOperation> operations;
    std::string events;                           // in order
    std::vector<std::string> deaths;              // objects deleted by the operations, in order
    // "-" means Find is expected to return null for that id.
    std::map<std::string, std::string> remaining; // id -> object found afterwards
    CExpectedMessages messages;
    std::vector<std::string> deathsAtDestruction; // owned objects still held (any order)
};

// The error expected when a second Add under "gain" is refused.
const std::string kDuplicateGain = "'gain' : this object identifier already exists, use another identifier.";

// Worked rows: in DuplicateOwned… the refused owned "b" is deleted at once, while "a" stays and
// dies with the dictionary. In DuplicateBorrowed… the refused "b" is left alive for the test to
// delete. In ClearDeletes… Clear deletes the owned "a", fires no removed event and leaves the
// borrowed "b" alive. In NullId… the owned "a" is deleted even though it is refused.
const SDictionaryCase kDictionaryCases[] = {
    {"DuplicateOwnedIsRefusedAndDeleted",
     {Add("gain", "a", 1, true), Add("gain", "b", 1, false)},
     "added:gain=a",
     {"b"},
     {{"gain", "a"}},
     {{0, kDuplicateGain}},
     {"a"}},
    {"DuplicateBorrowedIsRefusedAndKept",
     {Add("gain", "a", 0, true), Add("gain", "b", 0, false)},
     "added:gain=a",
     {},
     {{"gain", "a"}},
     {{0, kDuplicateGain}},
     {}},
    {"IdentifiersAreCaseSensitive",
     {Add("gain", "a", 1, true), Add("Gain", "b", 1, true)},
     "added:gain=a added:Gain=b",
     {},
     {{"gain", "a"}, {"Gain", "b"}},
     {},
     {"a", "b"}},
    {"DetachHandsOverAnOwnedObjectAlive",
     {Add("gain", "a", 1, true), Detach("gain", "a", 1)},
     "added:gain=a removed:gain=a",
     {},
     {{"gain", "-"}},
     {},
     {}},
    {"DetachReportsABorrowedObject",
     {Add("gain", "a", 0, true), Detach("gain", "a", 0)},
     "added:gain=a removed:gain=a",
     {},
     {{"gain", "-"}},
     {},
     {}},
    {"RemoveDeletesAnOwnedObject",
     {Add("gain", "a", 1, true), Remove("gain")},
     "added:gain=a removed:gain=a",
     {"a"},
     {{"gain", "-"}},
     {},
     {}},
    {"RemoveKeepsABorrowedObject",
     {Add("gain", "a", 0, true), Remove("gain")},
     "added:gain=a removed:gain=a",
     {},
     {{"gain", "-"}},
     {},
     {}},
    {"ClearDeletesOwnedObjectsWithoutEvents",
     {Add("gain", "a", 1, true), Add("mix", "b", 0, true), Clear()},
     "added:gain=a added:mix=b",
     {"a"},
     {{"gain", "-"}, {"mix", "-"}},
     {},
     {}},
    {"AnIdCanBeReusedAfterRemove",
     {Add("gain", "a", 1, true), Remove("gain"), Add("gain", "b", 1, true)},
     "added:gain=a removed:gain=a added:gain=b",
     {"a"},
     {{"gain", "b"}},
     {},
     {"b"}},
    {"NullIdIsRefusedAndAnOwnedObjectDeleted",
     {Add("-", "a", 1, false), Add("-", "b", 0, false)},
     "",
     {"a"},
     {},
     {},
     {}},
    {"NullObjectIsRefused", {Add("gain", "-", 1, false)}, "", {}, {{"gain", "-"}}, {}, {}},
    {"AbsentOrNullIdsChangeNothing",
     {Add("gain", "a", 1, true), Detach("mix", "-"), Detach("-", "-"), Remove("mix"), Remove("-")},
     "added:gain=a",
     {},
     {{"gain", "a"}, {"mix", "-"}},
     {},
     {"a"}},
};

void PrintTo(const SDictionaryCase& c, std::ostream* os)
{
    *os << c.name;
}

class DictionaryOperations : public ::testing::TestWithParam<SDictionaryCase>
{
};

// Lets rows pass a null id as "-"; the returned pointer points into the row's own string.
const char* IdOf(const std::string& id)
{
    return id == "-" ? nullptr : id.c_str();
}

TEST_P(DictionaryOperations, FireEventsDeleteObjectsAndLogAsExpected)
{
    const SDictionaryCase& c = GetParam();
    std::vector<std::string> deaths;
    // Every object created, by name, so Find results can be compared and objects the dictionary
    // did not delete can be freed at the end.
    std::map<std::string, CTrackedObject*> objects;
    CMemMessageLog log;
    auto dictionary = std::make_unique<CDynamicObjectsDictionary>(&log);
    CEventRecorder events(*dictionary);

    for (const SOperation& operation : c.operations)
    {
        switch (operation.kind)
        {
        case SOperation::eAdd: {
            CTrackedObject* object = nullptr;
            // A "-" object adds a null pointer.
            if (operation.object != "-")
                object = objects[operation.object] = new CTrackedObject(operation.object, deaths);
            EXPECT_EQ(operation.result, dictionary->Add(IdOf(operation.id), object, operation.owned))
                << "Add " << operation.id;
            break;
        }
        case SOperation::eDetach: {
            // A sentinel the rows never use as a flag, so an untouched flag can be detected.
            int32_t owned = -7;
            IDynamicObject* object = dictionary->Detach(IdOf(operation.id), &owned);
            if (operation.object == "-")
            {
                EXPECT_EQ(nullptr, object);
                EXPECT_EQ(-7, owned) << "the flag is left alone when nothing is detached";
            }
            else
            {
                EXPECT_EQ(objects[operation.object], object);
                EXPECT_EQ(operation.owned, owned);
            }
            break;
        }
        case SOperation::eRemove:
            dictionary->Remove(IdOf(operation.id));
            break;
        case SOperation::eClear:
            dictionary->Clear();
            break;
        }
    }

    EXPECT_EQ(c.events, events.Joined());
    EXPECT_EQ(c.deaths, deaths);
    for (const auto& expected : c.remaining)
        EXPECT_EQ(expected.second == "-" ? nullptr : objects[expected.second], dictionary->Find(expected.first.c_str()))
            << "Find " << expected.first;
    EXPECT_TRUE(LogMatches(log, c.messages));

    // Owned objects still held die with the dictionary; the test deletes the others.
    const size_t before = deaths.size();
    dictionary.reset();
    std::multiset<std::string> atDestruction(deaths.begin() + static_cast<std::ptrdiff_t>(before), deaths.end());
    EXPECT_EQ(std::multiset<std::string>(c.deathsAtDestruction.begin(), c.deathsAtDestruction.end()), atDestruction);
    // Each object name is used once per case, so a name in deaths means that object is gone. The
    // rest are borrowed or detached and are freed here.
    const std::set<std::string> dead(deaths.begin(), deaths.end());
    for (const auto& object : objects)
        if (dead.count(object.first) == 0)
            delete object.second;
}

INSTANTIATE_TEST_SUITE_P(Table, DictionaryOperations, ::testing::ValuesIn(kDictionaryCases),
                         [](const ::testing::TestParamInfo<SDictionaryCase>& info) { return info.param.name; });

// Find must still return the entry's object while its removed event runs, both for Detach of
// "gain" and for Remove of "mix". Only the removed "b" is deleted, after the listener has seen it.
TEST(DynamicObjectsDictionary, RemovedListenerStillFindsTheObjectBeingRemoved)
{
    std::vector<std::string> deaths;
    CDynamicObjectsDictionary dictionary(nullptr);
    std::vector<std::string> seen;
    Tavro::Tests::TRecordingArgListener<ISkinDynamicObjectsDictionary::Entry&, ISkinDynamicObjectsDictionary::Entry>
        listener;
    listener.SetAction([&](ISkinDynamicObjectsDictionary::Entry& entry) {
        EXPECT_EQ(entry.object, dictionary.Find(entry.id)) << "while " << entry.id << " is removed";
        // A copy of the id has a different pointer, so the lookup has to match the id by its
        // characters.
        EXPECT_EQ(entry.object, dictionary.Find(std::string(entry.id).c_str()));
        seen.push_back(entry.id);
    });
    dictionary.GetRemovedEvent().AddListener(&listener);

    auto* kept = new CTrackedObject("a", deaths);
    ASSERT_TRUE(dictionary.Add("gain", kept, 1));
    ASSERT_TRUE(dictionary.Add("mix", new CTrackedObject("b", deaths), 1));
    // Detach accepts a null flag pointer.
    EXPECT_EQ(kept, dictionary.Detach("gain", nullptr));
    dictionary.Remove("mix");
    EXPECT_EQ((std::vector<std::string>{"gain", "mix"}), seen);
    EXPECT_EQ(std::vector<std::string>{"b"}, deaths);
    delete kept;
}

// The listener runs Remove("gain") from inside the removed event of Detach. The nested Remove
// deletes the owned object, so Detach hands back null and deaths holds "a" exactly once.
TEST(DynamicObjectsDictionary, ARemovedListenerThatRemovesTheSameEntryDeletesTheObjectOnce)
{
    std::vector<std::string> deaths;
    CDynamicObjectsDictionary dictionary(nullptr);
    Tavro::Tests::TRecordingArgListener<ISkinDynamicObjectsDictionary::Entry&, ISkinDynamicObjectsDictionary::Entry>
        listener;
    listener.SetAction([&](ISkinDynamicObjectsDictionary::Entry&) { dictionary.Remove("gain"); });
    dictionary.GetRemovedEvent().AddListener(&listener);

    ASSERT_TRUE(dictionary.Add("gain", new CTrackedObject("a", deaths), 1));
    EXPECT_EQ(nullptr, dictionary.Detach("gain", nullptr)) << "the listener took the entry away";
    EXPECT_EQ(std::vector<std::string>{"a"}, deaths);
    EXPECT_EQ(nullptr, dictionary.Find("gain"));
}

// SetMessageLog returns the log it replaces. The object is borrowed (owned 0), so the refused Adds
// leave it alive, and Clear drops the dictionary's pointer before the test deletes it.
TEST(DynamicObjectsDictionary, ReplacingTheLogSilencesOrRedirectsTheDuplicateError)
{
    std::vector<std::string> deaths;
    CMemMessageLog first;
    CMemMessageLog second;
    CDynamicObjectsDictionary dictionary(&first);
    auto* a = new CTrackedObject("a", deaths);
    ASSERT_TRUE(dictionary.Add("gain", a, 0));

    EXPECT_EQ(&first, dictionary.SetMessageLog(nullptr));
    EXPECT_EQ(nullptr, dictionary.GetMessageLog());
    // With no log the duplicate is still refused, just silently.
    EXPECT_FALSE(dictionary.Add("gain", a, 0));
    EXPECT_EQ(0, first.GetEntryCount());

    EXPECT_EQ(nullptr, dictionary.SetMessageLog(&second));
    EXPECT_FALSE(dictionary.Add("gain", a, 0));
    EXPECT_TRUE(LogMatches(second, {{0, kDuplicateGain}}));
    EXPECT_TRUE(deaths.empty());
    dictionary.Clear();
    delete a;
}

TEST(DynamicObjectsDictionary, IteratorsVisitEveryEntryOnce)
{
    std::vector<std::string> deaths;
    CDynamicObjectsDictionary dictionary(nullptr);
    // Made on the empty dictionary; First must leave it at the end at once.
    std::unique_ptr<Tavro::Containers::TIConstValueIterator<const char*>> ids(dictionary.NewIdIterator());
    ids->First();
    EXPECT_TRUE(ids->IsEnd()) << "an empty dictionary";

    // "gain" and "Gain" are distinct ids, so three entries are expected.
    const std::map<std::string, std::string> added{{"gain", "a"}, {"mix", "b"}, {"Gain", "c"}};
    for (const auto& entry : added)
        ASSERT_TRUE(dictionary.Add(entry.first.c_str(), new CTrackedObject(entry.second, deaths), 1));

    std::map<std::string, std::string> byId;
    // A new id iterator is taken after the adds, replacing the one made while the dictionary was
    // empty.
    for (ids.reset(dictionary.NewIdIterator()), ids->First(); !ids->IsEnd(); ids->Next())
        byId[ids->GetValue()] = dynamic_cast<CTrackedObject*>(dictionary.Find(ids->GetValue()))->GetName();
    // Compared as maps, so the visiting order does not matter.
    EXPECT_EQ(added, byId);

    std::multiset<std::string> objects;
    // Objects are compared as a multiset for the same reason.
    std::unique_ptr<Tavro::Containers::TIIterator<IDynamicObject>> all(dictionary.NewObjectIterator());
    for (all->First(); !all->IsEnd(); all->Next())
        objects.insert(dynamic_cast<CTrackedObject&>(all->GetCurrent()).GetName());
    EXPECT_EQ((std::multiset<std::string>{"a", "b", "c"}), objects);

    const CDynamicObjectsDictionary& constDictionary = dictionary;
    std::unique_ptr<Tavro::Containers::TIConstIterator<IDynamicObject>> readOnly(
        constDictionary.NewConstObjectIterator());
    int count = 0;
    for (readOnly->First(); !readOnly->IsEnd(); readOnly->Next())
        ++count;
    // The objects were added as owned and are deleted by the dictionary's destructor, after
    // deaths, which is declared first.
    EXPECT_EQ(3, count);
}

} // namespace
