// The skin model factory: the two passes and their logs, MODEL, the id lists, COLLECTION and
// FOREACH, the link phase's order and the exposed properties.

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "SkinModelFactoryTestSupport.h"
#include "SkinModelTestSupport.h"
#include "Support/FunctionCommand.h"
#include "Support/MessageLogMatcher.h"
#include "Tavro/Core/CEnable.h"
#include "Tavro/DataModel/IReverse.h"
#include "Tavro/DataModel/Objects/CParamValueToText.h"
#include "Tavro/DataModel/TICaptureObject.h"
#include "Tavro/SkinEngine/Model/ISkinCollectionItemFactory.h"
#include "Tavro/SkinEngine/Model/ISkinModelExposure.h"
#include "Tavro/SkinEngine/Model/SkinCollectionLimits.h"

namespace Tavro::Tests {
namespace {

using SkinEngine::CSkinModelFactory;

// ---- pre-pass --------------------------------------------------------------------------------

TEST(ModelFactoryPrePass, DeclaresWhatEachElementNames)
{
    // One pre-pass case: the element body, the ids the pre-pass must mark as requested, and the
    // ids it must leave unrequested.
    struct SRow
    {
        const char* body;
        std::vector<const char*> requested;
        std::vector<const char*> notRequested;
    };
    // A $item_id$ inside a collection body becomes a pattern, so any index of that collection
    // matches (c[0], c[17]), but the bare c.v and another collection's d[0].v do not. A count
    // attribute alone requests nothing, not even c.count.
    const SRow rows[] = {
        {R"(<PERSISTENT_OBJECTS object_ids="a;b"/>)", {"a", "b"}, {"c", "a;b"}},
        {R"(<PERSISTENT_PARAMS param_ids="p" object_ids="o"/>)", {"p", "o"}, {}},
        {R"(<EXPOSED_OBJECTS object_ids="x;;y"/>)", {"x", "y", ""}, {"z"}},
        // A collection body is replayed once with its item id as a pattern.
        {R"(<COLLECTION id="c"><EXPOSED_OBJECTS object_ids="$item_id$.v"/></COLLECTION>)",
         {"c[0].v", "c[17].v"},
         {"c.v", "d[0].v"}},
        {R"(<COLLECTION id="c" item_name="row"><EXPOSED_OBJECTS object_ids="$row$.v"/></COLLECTION>)", {"c[3].v"}, {}},
        // FOREACH: its own items and those of each source.
        {R"(<FOREACH id="f" collection_id="s;t"><EXPOSED_OBJECTS object_ids="$item_id$.x;$s_item_id$.y;$t_item_id$.z"/></FOREACH>)",
         {"f[1].x", "s[2].y", "t[0].z"},
         {"s[2].x"}},
        // Nested bodies replay inside the outer replay.
        {R"(<COLLECTION id="c"><COLLECTION id="$item_id$.n"><EXPOSED_OBJECTS object_ids="$item_id$.v"/></COLLECTION></COLLECTION>)",
         {"c[1].n[2].v"},
         {}},
        {R"(<COLLECTION id="c" count="3"/>)", {}, {"c", "c.count", "x"}},
    };
    for (const SRow& row : rows)
    {
        SCOPED_TRACE(row.body);
        CModelFactoryFixture f;
        // PreParse reads from a file, so the body is wrapped in MODEL and written out first.
        // Afterwards only the model's exposure is inspected.
        EXPECT_TRUE(f.factory.PreParse(f.Write(std::string("<MODEL>") + row.body + "</MODEL>").c_str()));
        for (const char* id : row.requested)
            EXPECT_TRUE(f.model.GetExposure().IsExposed(id)) << id;
        for (const char* id : row.notRequested)
            EXPECT_FALSE(f.model.GetExposure().IsExposed(id)) << id;
        // The pre-pass builds nothing.
        EXPECT_EQ(nullptr, f.model.GetObjects().Find("c"));
    }
}

// ---- passes and their logs -------------------------------------------------------------------

TEST(ModelFactoryParse, AModelWhoseRootIsNotModelFailsInThePrePass)
{
    CModelFactoryFixture f;
    // The root check runs inside the pre-pass. The log therefore holds the pre-pass start line and
    // then the two errors, and nothing is built.
    EXPECT_FALSE(f.factory.Parse(f.Write(R"(<SKIN><COLLECTION id="c"/></SKIN>)").c_str(), true));
    EXPECT_TRUE(LogMatches(f.log, {{2, "Pre-Parsing the model..."},
                                   {0, "Invalid file: root element must be 'MODEL'"},
                                   {0, "Fatal error: model parsing failed"}}));
    EXPECT_EQ(nullptr, f.model.GetObjects().Find("c"));
    // A failed parse leaves the model disabled.
    EXPECT_FALSE(f.model.IsEnabled());
}

TEST(ModelFactoryParse, AValidModelLogsEveryStepInOrderAndEnablesTheModel)
{
    CModelFactoryFixture f;
    // p is listed twice for persistence and twice for exposure, and nobody names no object. Each
    // refused entry is logged at level 1, not 0, so the parse still succeeds.
    EXPECT_TRUE(f.ParseAll(R"(<MODEL><COLLECTION id="p"/><PERSISTENT_OBJECTS object_ids="p;p;nobody"/>
                                <EXPOSED_OBJECTS object_ids="p;p"/></MODEL>)"));
    // The phase lines appear in this fixed order. The refusal messages come during the storing
    // step, before Cleaning.
    EXPECT_TRUE(LogMatches(f.log, {{2, "Parsing the model..."},
                                   {2, "Pre-Linking objects (managing dynamic collections)..."},
                                   {2, "Setting up collections count..."},
                                   {2, "Linking objects..."},
                                   {2, "Storing objects information..."},
                                   {1, "p: cannot make object persistent (already persistent or unknown object)."},
                                   {1, "nobody: cannot make object persistent (already persistent or unknown object)."},
                                   {1, "p: cannot expose object (already exposed or unknown object)."},
                                   {2, "Cleaning..."}}));
    EXPECT_TRUE(f.model.IsEnabled());
    EXPECT_NE(nullptr, f.model.GetPersistentObjects().Find("p"));
    EXPECT_NE(nullptr, f.model.GetExposedObjects().Find("p"));
}

TEST(ModelFactoryParse, WhatIsBuiltDependsOnThePrePass)
{
    // Only a.count is requested. Whether b.count gets built depends on how the pre-pass ran.
    const char* text =
        R"(<MODEL><COLLECTION id="a"/><COLLECTION id="b"/><EXPOSED_OBJECTS object_ids="a.count"/></MODEL>)";
    struct SRow
    {
        const char* name;
        bool prePassFirst;
        bool usePreParse;
        bool bExposed;
    };
    // Without pre-parsing, every id counts as requested, so b.count is built. The third row calls
    // PreParse before a Parse that also asks for pre-parsing and still expects b.count.
    const SRow rows[] = {
        {"only the requested count", false, true, false},
        {"everything without pre-parsing", false, false, true},
        {"everything after an explicit pre-pass", true, true, true},
    };
    for (const SRow& row : rows)
    {
        SCOPED_TRACE(row.name);
        CModelFactoryFixture f;
        const std::string path = f.Write(text);
        if (row.prePassFirst)
        {
            ASSERT_TRUE(f.factory.PreParse(path.c_str()));
        }
        EXPECT_TRUE(f.factory.Parse(path.c_str(), row.usePreParse));
        EXPECT_NE(nullptr, f.Param("a.count"));
        EXPECT_EQ(row.bExposed, f.Param("b.count") != nullptr);
        // The pre-pass ran exactly once in every case that asked for it.
        int prePasses = 0;
        for (int i = 0; i < f.log.GetEntryCount(); ++i)
            prePasses += f.log.GetEntry(i).text.Equals("Pre-Parsing the model...") ? 1 : 0;
        // The pre-pass is counted by its log line. Even in the third row only one line is
        // expected, so Parse must not repeat a pre-pass that already ran.
        EXPECT_EQ(row.usePreParse ? 1 : 0, prePasses);
    }
}

TEST(ModelFactoryParse, BadInputFailsTheElementAndTheRestIsStillBuilt)
{
    struct SRow
    {
        const char* body;
        const char* error; // null: the parse succeeds
    };
    // Each body is followed by a valid collection "after" to show that a bad element does not stop
    // the rest of the model. An empty id, a FOREACH over itself, a FOREACH cycle, empty id lists
    // and a nested MODEL all let the parse succeed. Only a COLLECTION without id or a FOREACH
    // without collection_id fails it.
    const SRow rows[] = {
        {R"(<COLLECTION count="2"/>)", "Cannot create collection, id field is empty."},
        {R"(<FOREACH id="f"/>)", "Cannot create \"foreach\" collection, collection_id field is empty."},
        {R"(<COLLECTION id=""/>)", nullptr},
        {R"(<FOREACH id="f" collection_id="f"><COLLECTION id="$item_id$.x"/></FOREACH>)", nullptr},
        {R"(<FOREACH id="f" collection_id="g"/><FOREACH id="g" collection_id="f"/>)", nullptr},
        {R"(<PERSISTENT_OBJECTS object_ids=";;"/><EXPOSED_OBJECTS object_ids=""/>)", nullptr},
        {R"(<MODEL id="inner"/>)", nullptr},
    };
    for (const SRow& row : rows)
    {
        SCOPED_TRACE(row.body);
        CModelFactoryFixture f;
        const bool parsed =
            f.ParseAll(std::string("<MODEL>") + row.body + R"(<COLLECTION id="after" count="2"/></MODEL>)");
        if (row.error != nullptr)
        {
            EXPECT_FALSE(parsed);
            bool found = false;
            for (int i = 0; i < f.log.GetEntryCount(); ++i)
                found = found || (f.log.GetEntry(i).kind == 0 && f.log.GetEntry(i).text.Equals(row.error));
            EXPECT_TRUE(found) << DescribeMessages(f.log);
        }
        ASSERT_NE(nullptr, f.Collection("after"));
        EXPECT_EQ(2, f.Collection("after")->GetCount());
    }
    // A FOREACH that is its own source, or in a cycle, counts 0.
    CModelFactoryFixture f;
    f.ParseAll(R"(<MODEL><FOREACH id="f" collection_id="f"/><FOREACH id="g" collection_id="h"/>
                  <FOREACH id="h" collection_id="g"/></MODEL>)");
    // All three are still created as collections; only their counts are forced to 0.
    for (const char* id : {"f", "g", "h"})
    {
        ASSERT_NE(nullptr, f.ConstCollection(id)) << id;
        EXPECT_EQ(0, f.ConstCollection(id)->GetCount()) << id;
    }
}

TEST(ModelFactoryParse, ForEachSourcesAreBoundBeforeTheCountsAndAMissingSourceFailsThePhase)
{
    CModelFactoryFixture f;
    // A collection without a body keeps its count without telling anyone: these have one.
    EXPECT_TRUE(f.ParseAll(R"(<MODEL><FOREACH id="f" collection_id="a;b"/>
                                <COLLECTION id="a" count="4"><COLLECTION id="$item_id$.x"/></COLLECTION>
                                <COLLECTION id="b" count="2"><COLLECTION id="$item_id$.x"/></COLLECTION></MODEL>)"));
    ASSERT_NE(nullptr, f.ConstCollection("f"));
    // f follows the smaller of its sources: min(4, 2) = 2. After b is raised to 7, it becomes
    // min(4, 7) = 4.
    EXPECT_EQ(2, f.ConstCollection("f")->GetCount());
    f.Collection("b")->SetCount(7);
    EXPECT_EQ(4, f.ConstCollection("f")->GetCount());

    CModelFactoryFixture g;
    // A missing source fails the link phase and logs a level 0 error naming it. f still takes its
    // count from the source that was found, which is a with 3.
    EXPECT_FALSE(g.ParseAll(R"(<MODEL><FOREACH id="f" collection_id="a;missing"/>
                                 <COLLECTION id="a" count="3"><COLLECTION id="$item_id$.x"/></COLLECTION></MODEL>)"));
    bool lookupLogged = false;
    for (int i = 0; i < g.log.GetEntryCount(); ++i)
        lookupLogged =
            lookupLogged || (g.log.GetEntry(i).kind == 0 &&
                             std::string(g.log.GetEntry(i).text.GetString()).find("missing") != std::string::npos);
    EXPECT_TRUE(lookupLogged) << DescribeMessages(g.log);
    EXPECT_EQ(3, g.ConstCollection("f")->GetCount());
}

// ---- MODEL -----------------------------------------------------------------------------------

TEST(ModelFactoryModel, RefreshTimesNameAndAlive)
{
    struct SRow
    {
        const char* attributes;
        int timed; // period of "timed" afterwards (it starts at 0)
        int other; // period of "other"
    };
    // refresh_time_ms applies to both objects, and timed_refresh_time overrides it for timed only
    // (15 against 40). Non-numeric or negative values leave both periods at 0.
    const SRow rows[] = {
        {"", 0, 0},
        {"refresh_time_ms=40", 40, 40},
        {"refresh_time_ms=40|timed_refresh_time=15", 15, 40},
        {"timed_refresh_time=15", 15, 0},
        {"refresh_time_ms=fast|timed_refresh_time=soon", 0, 0},
        {"refresh_time_ms=-1", 0, 0},
    };
    for (const SRow& row : rows)
    {
        SCOPED_TRACE(row.attributes);
        CJournal journal; // outlives the model that deletes the objects
        CModelFactoryFixture f;
        auto* timed = new TJournaledObject<SkinModelTest::ParamKind>("timed", journal);
        auto* other = new TJournaledObject<SkinModelTest::ParamKind>("other", journal);
        ASSERT_TRUE(f.model.AddParamProxy("timed", timed, 1, 1));
        ASSERT_TRUE(f.model.AddParamProxy("other", other, 1, 1));
        // OnModel is called directly with built attributes, without reading any file.
        EXPECT_TRUE(f.factory.OnModel(MakeAttributes(row.attributes)));
        EXPECT_EQ(row.timed, timed->GetRefreshTime());
        EXPECT_EQ(row.other, other->GetRefreshTime());
    }

    CModelFactoryFixture f;
    // The id sets the model name. A later OnModel without an id resets the name to empty.
    f.factory.OnModel(MakeAttributes("id=main"));
    EXPECT_STREQ("main", f.model.GetName());
    f.factory.OnModel(MakeAttributes(""));
    EXPECT_STREQ("", f.model.GetName());
}

TEST(ModelFactoryModel, AliveOnlyWhenAskedForAndWithoutAModelToExposeInto)
{
    {
        CModelFactoryFixture f;
        // alive is not requested here, so OnModel creates nothing.
        f.factory.OnModel(MakeAttributes(""));
        EXPECT_EQ(nullptr, f.ConstParam("alive"));
    }
    {
        CModelFactoryFixture f;
        SkinEngine::CSkinModel parent(&f.timers, nullptr, nullptr);
        parent.GetExposure().Expose("alive");
        // With an expose model set, alive is not created even though the parent requested it:
        // neither this model nor the parent receives it.
        f.factory.SetExposeModel(&parent);
        f.factory.OnModel(MakeAttributes(""));
        EXPECT_EQ(nullptr, f.ConstParam("alive"));
        EXPECT_EQ(nullptr, parent.GetObjects().Find("alive"));
    }
    CModelFactoryFixture f;
    f.model.GetExposure().Expose("alive");
    f.factory.OnModel(MakeAttributes(""));
    SkinEngine::SkinModelTypes::IConstParamObject* alive = f.ConstParam("alive");
    ASSERT_NE(nullptr, alive);
    EXPECT_EQ(0.0f, alive->GetValue());
    EXPECT_STREQ("alive", alive->GetInfo().GetName());
    EXPECT_EQ(1.0f, alive->GetInfo().GetMaxValue());
    // Its flags are 7: the description objects come with it.
    EXPECT_NE(nullptr, f.model.GetObjects().Find("alive.default"));
    int changes = 0;
    Testing::CFunctionCommand counter([&changes] { ++changes; });
    alive->GetValueChangedEvent().AddListener(&counter);
    // alive reads 0 until the link phase ends. OnModelEnd raises it to 1 and fires exactly one
    // change notification.
    EXPECT_TRUE(f.factory.OnModelEnd());
    EXPECT_EQ(1.0f, alive->GetValue());
    EXPECT_EQ(1, changes);
    // The counter lives on this stack frame, so it is detached before it goes out of scope.
    alive->GetValueChangedEvent().DetachListener(&counter);
}

// A skin runs the MODEL open handler on its SKIN element and again on its MODEL part, and a
// model can take more than one MODEL element: "alive" is still registered once, without the
// duplicate-id error, and follows the link phase.
TEST(ModelFactoryModel, AliveIsRegisteredOnceWhateverTheNumberOfModelElements)
{
    struct SRow
    {
        const char* name;
        bool skinElementFirst; // OnModel runs on the SKIN element before the file
        bool usePreParse;      // false: every id is requested ("*")
        const char* text;
        int readings; // how many times the file is read
    };
    // In the last row the same file is read twice after the SKIN call, so the MODEL open handler
    // runs three times in all.
    const SRow rows[] = {
        {"model file, everything", false, false, "<MODEL/>", 1},
        {"model file, alive listed", false, true, R"(<MODEL><EXPOSED_OBJECTS object_ids="alive"/></MODEL>)", 1},
        {"skin MODEL part, everything", true, false, "<MODEL/>", 1},
        {"skin MODEL part, alive listed", true, true, R"(<MODEL><EXPOSED_OBJECTS object_ids="alive"/></MODEL>)", 1},
        {"skin MODEL part, pattern listed", true, true, R"(<MODEL><EXPOSED_OBJECTS object_ids="*"/></MODEL>)", 1},
        {"two MODEL parts", true, false, "<MODEL/>", 2},
    };
    for (const SRow& row : rows)
    {
        SCOPED_TRACE(row.name);
        CModelFactoryFixture f;
        const std::string path = f.Write(row.text);
        if (row.usePreParse)
        {
            ASSERT_TRUE(f.factory.PreParse(path.c_str()));
        }
        else
        {
            f.model.GetExposure().Expose("*");
        }
        if (row.skinElementFirst)
        {
            EXPECT_TRUE(f.factory.OnModel(MakeAttributes("")));
        }
        for (int i = 0; i < row.readings; ++i)
        {
            EXPECT_TRUE(f.factory.Parse(path.c_str(), row.usePreParse));
        }
        // Any level 0 entry fails the row, including a duplicate-id error from registering alive a
        // second time.
        int errors = 0;
        for (int i = 0; i < f.log.GetEntryCount(); ++i)
            errors += f.log.GetEntry(i).kind == 0 ? 1 : 0;
        EXPECT_EQ(0, errors) << DescribeMessages(f.log);
        SkinEngine::SkinModelTypes::IConstParamObject* alive = f.ConstParam("alive");
        ASSERT_NE(nullptr, alive);
        EXPECT_EQ(1.0f, alive->GetValue());
        // Disabling the model drops alive back to 0 without another link phase.
        f.model.SetEnabled(false);
        EXPECT_EQ(0.0f, alive->GetValue()) << "reads the model's own state";
    }
}

// ---- COLLECTION counts -------------------------------------------------------------------------

TEST(ModelFactoryCollection, InitialCount)
{
    struct SRow
    {
        const char* attributes;
        int count;
        const char* error; // the failing attribute, or null
    };
    // count 7 with min_count 10 and max_count 5 gives 5, so max_count settles the conflict. 4096
    // is accepted while 4097 and 100000 fail. A non-numeric count falls back to 0 without an
    // error; a negative or too large value fails the parse and leaves the count at 0.
    const SRow rows[] = {
        {R"(count="7" min_count="10" max_count="5")", 5, nullptr},
        {R"(count="7" max_count="4")", 4, nullptr},
        {R"(count="3")", 3, nullptr},
        {R"(min_count="2")", 2, nullptr},
        {R"()", 0, nullptr},
        {R"(count="many")", 0, nullptr},
        {R"(count="4096")", 4096, nullptr},
        {R"(count="-1")", 0, "count"},
        {R"(count="2" min_count="-2")", 0, "min_count"},
        {R"(count="2" max_count="-3")", 0, "max_count"},
        {R"(count="4097")", 0, "count"},
        {R"(min_count="100000")", 0, "min_count"},
        {R"(count="99999999999")", 0, "count"},
    };
    for (const SRow& row : rows)
    {
        SCOPED_TRACE(row.attributes);
        CModelFactoryFixture f;
        const bool parsed = f.ParseAll(std::string(R"(<MODEL><COLLECTION id="c" )") + row.attributes + "/></MODEL>");
        EXPECT_EQ(row.error == nullptr, parsed);
        ASSERT_NE(nullptr, f.Collection("c"));
        EXPECT_EQ(row.count, f.Collection("c")->GetCount());
        if (row.error != nullptr)
        {
            // The error is expected as the second log entry, right after the phase start line. It
            // must name the element and quote the failing attribute.
            ASSERT_GE(f.log.GetEntryCount(), 2);
            const std::string message = f.log.GetEntry(1).text.GetString();
            EXPECT_EQ(0, f.log.GetEntry(1).kind);
            EXPECT_NE(std::string::npos, message.find("COLLECTION")) << message;
            EXPECT_NE(std::string::npos, message.find(std::string("'") + row.error + "'")) << message;
        }
    }
}

TEST(ModelFactoryCollection, CountPropertiesFollowAndSetTheCount)
{
    CModelFactoryFixture f;
    ASSERT_TRUE(f.ParseAll(
        R"(<MODEL><COLLECTION id="c" count="2" min_count="1" max_count="5"><COLLECTION id="$item_id$.x"/></COLLECTION>
                                <FOREACH id="f" collection_id="c"/></MODEL>)"));
    // c.count is a writable param whose range and default come from the attributes: min 1, max 5,
    // default 2.
    SkinEngine::SkinModelTypes::IParamObject* count = f.Param("c.count");
    ASSERT_NE(nullptr, count);
    EXPECT_EQ(1.0f, count->GetInfo().GetMinValue());
    EXPECT_EQ(5.0f, count->GetInfo().GetMaxValue());
    EXPECT_EQ(2.0f, count->GetInfo().GetDefaultValue());
    EXPECT_EQ(1, count->GetInfo().GetType());
    // The FOREACH exposes its count only as a constant param: there is no writable f.count.
    SkinEngine::SkinModelTypes::IConstParamObject* forEachCount = f.ConstParam("f.count");
    ASSERT_NE(nullptr, forEachCount);
    EXPECT_EQ(nullptr, f.Param("f.count"));
    EXPECT_EQ(2.0f, forEachCount->GetValue());

    const struct
    {
        float written;
        int count;
    } writes[] = {{3.9f, 3}, {9.0f, 9}, {2.7f, 2}, {-4.0f, 0}, {1e9f, SkinEngine::kMaxSkinCollectionCount}};
    for (const auto& write : writes)
    {
        SCOPED_TRACE(write.written);
        count->SetValue(write.written);
        EXPECT_EQ(write.count, f.Collection("c")->GetCount());
        EXPECT_EQ(static_cast<float>(write.count), count->GetValue());
        // The FOREACH count follows every change of its single source.
        EXPECT_EQ(static_cast<float>(write.count), forEachCount->GetValue());
    }
}

// ---- link phase --------------------------------------------------------------------------------

// Exposes the command lists to the test.
class CListFactory : public CSkinModelFactory
{
public:
    using CSkinModelFactory::CSkinModelFactory;
    using CSkinModelFactory::QueueLink;
    using CSkinModelFactory::QueuePreLink;
};

// A command that logs its text at level 2 and returns a fixed result. This makes both the link
// phase's order and its handling of a false result visible in the log.
class CLoggedCommand : public Core::TIReturnCommand<bool>
{
public:
    CLoggedCommand(Core::IMessageLog& log, const char* text, bool result) : m_log(log), m_text(text), m_result(result)
    {
    }
    bool Execute() override
    {
        m_log.Log(2, m_text, 0);
        return m_result;
    }

private:
    Core::IMessageLog& m_log;
    const char* m_text;
    bool m_result;
};

// Logs the items it is asked to create.
class CLoggedItemFactory : public SkinEngine::ISkinCollectionItemFactory
{
public:
    explicit CLoggedItemFactory(Core::IMessageLog& log) : m_log(log) {}
    int32_t GetCount() const override { return m_count; }
    // Grow ignores deltas that are not positive and Shrink ignores deltas that are not negative,
    // so each only moves the count in its own direction.
    void Grow(int delta) override { m_count += delta > 0 ? delta : 0; }
    bool CreateItem(int index, const Containers::IConstNamedAttributes& attributes) override
    {
        Core::CCharString text;
        // Logs the index together with the item_id attribute handed in, e.g. "item 1 c[1]".
        text.Format("item %d %s", index, attributes.GetAttribute("item_id"));
        m_log.Log(2, text.GetString(), 0);
        return true;
    }
    // No items are kept: destroying does nothing and GetItem returns null.
    void DestroyItem(int) override {}
    SkinEngine::ISkinCollectionItem* GetItem(int) override { return nullptr; }
    void Shrink(int delta) override { m_count += delta < 0 ? delta : 0; }

private:
    Core::IMessageLog& m_log;
    int32_t m_count = 0;
};

TEST(ModelFactoryLinkPhase, RunsTheListsInTheirOrderAndEveryCommandDespiteFailures)
{
    CModelFactoryFixture f;
    // A separate factory on the fixture's log, parser and model, so its protected queues can be
    // filled directly.
    CListFactory factory(&f.log, &f.parser, &f.model, nullptr);
    factory.OnModel(MakeAttributes(""));
    factory.QueueLink(new CLoggedCommand(f.log, "link 1", true));
    factory.QueuePreLink(new CLoggedCommand(f.log, "source 1", true));
    ASSERT_TRUE(factory.OnCollection(MakeAttributes("id=c|count=2")));
    // The recorded content of c is taken from the parser and deleted, which leaves c with an empty
    // body before its item factory is attached.
    delete f.parser.EndContentRecording(nullptr);
    // Attached after c opened, this factory serves c and creates items 0 and 1 during the count
    // step.
    factory.SetCollectionItemFactory(new CLoggedItemFactory(f.log));
    factory.QueueLink(new CLoggedCommand(f.log, "link 2", false));
    factory.QueueLink(new CLoggedCommand(f.log, "link 3", true));
    factory.QueuePreLink(new CLoggedCommand(f.log, "source 2", true));
    factory.AddPersistentId("c");
    // Clearing here leaves only the link phase's lines in the log.
    f.log.Clear();

    // One false command makes OnModelEnd return false, but the remaining link commands and the
    // later steps still run, and the model ends up enabled. Every pre-link command runs before
    // every link command, whatever order they were queued in.
    EXPECT_FALSE(factory.OnModelEnd());
    EXPECT_TRUE(LogMatches(f.log, {{2, "Pre-Linking objects (managing dynamic collections)..."},
                                   {2, "source 1"},
                                   {2, "source 2"},
                                   {2, "Setting up collections count..."},
                                   {2, "item 0 c[0]"},
                                   {2, "item 1 c[1]"},
                                   {2, "Linking objects..."},
                                   {2, "link 1"},
                                   {2, "link 2"},
                                   {2, "link 3"},
                                   {2, "Storing objects information..."},
                                   {2, "Cleaning..."}}));
    EXPECT_NE(nullptr, f.model.GetPersistentObjects().Find("c"));
    EXPECT_TRUE(f.model.IsEnabled());

    // Everything was emptied: a second phase runs nothing and succeeds.
    f.log.Clear();
    EXPECT_TRUE(factory.OnModelEnd());
    // The five entries are the phase's own step lines: pre-link, counts, link, storing and
    // cleaning.
    EXPECT_EQ(5, f.log.GetEntryCount());
}

TEST(ModelFactoryLinkPhase, ItemFactoriesWithoutAPendingCollectionAreDeletedAndResetKeepsThePendingOne)
{
    CModelFactoryFixture f;
    // Deleted at once (the sanitizer build reports a leak otherwise).
    EXPECT_TRUE(f.factory.SetCollectionItemFactory(new CLoggedItemFactory(f.log)));
    // No collection or FOREACH is pending yet, so both factories are accepted and deleted.
    EXPECT_TRUE(f.factory.SetForEachItemFactory(new CLoggedItemFactory(f.log)));

    ASSERT_TRUE(f.factory.OnCollection(MakeAttributes("id=c|count=1")));
    delete f.parser.EndContentRecording(nullptr);
    // Reset comes after c has opened.
    f.factory.Reset();
    f.log.Clear();
    // c remains the pending collection after Reset, so this factory is accepted for it.
    EXPECT_TRUE(f.factory.SetCollectionItemFactory(new CLoggedItemFactory(f.log)));
    EXPECT_EQ(0, f.Collection("c")->GetCount());
    // The count command went with Reset, so no item was made.
    EXPECT_EQ(0, f.log.GetEntryCount());
}

// ---- exposed properties ------------------------------------------------------------------------

TEST(ModelFactoryProperties, EnabledIsSetAlwaysAndExposedOnlyWhenAskedForWithAnId)
{
    struct SRow
    {
        const char* attributes;
        const char* declared;
        bool enabled;
        bool exposed;
    };
    // enabled is applied to the target in every row, and "yes" reads as enabled. The lnk.enabled
    // param exists only when the element has a non-empty id and that name is requested.
    const SRow rows[] = {
        {"id=lnk|enabled=false", "lnk.enabled", false, true},
        {"id=lnk|enabled=false", "other", false, false},
        {"enabled=false", "*", false, false},
        {"id=|enabled=yes", "*", true, false},
        {"id=lnk", "*", true, true},
    };
    for (const SRow& row : rows)
    {
        SCOPED_TRACE(row.attributes);
        Core::CEnable target; // outlives the model's wrapper
        CModelFactoryFixture f;
        f.model.GetExposure().Expose(row.declared);
        // The target starts in the opposite state, so applying the attribute is visible.
        target.SetEnabled(!row.enabled);
        EXPECT_TRUE(f.factory.CreateEnableParam(&target, MakeAttributes(row.attributes), nullptr));
        EXPECT_EQ(row.enabled, target.IsEnabled());
        SkinEngine::SkinModelTypes::IParamObject* param = f.Param("lnk.enabled");
        EXPECT_EQ(row.exposed, param != nullptr);
        if (param != nullptr)
        {
            // The param's value and its default both reflect the target's state, and writing the
            // param flips the target.
            EXPECT_EQ(row.enabled ? 1.0f : 0.0f, param->GetValue());
            EXPECT_EQ(row.enabled ? 1.0f : 0.0f, param->GetInfo().GetDefaultValue());
            param->SetValue(row.enabled ? 0.0f : 1.0f);
            EXPECT_EQ(!row.enabled, target.IsEnabled());
        }
    }
    // A prefix names both the attribute and the property.
    Core::CEnable target;
    CModelFactoryFixture f;
    f.model.GetExposure().Expose("*");
    // With the prefix x_, x_enabled is the attribute read (enabled=true is ignored) and
    // w.x_enabled is the property created.
    EXPECT_TRUE(f.factory.CreateEnableParam(&target, MakeAttributes("id=w|x_enabled=false|enabled=true"), "x_"));
    EXPECT_FALSE(target.IsEnabled());
    EXPECT_NE(nullptr, f.Param("w.x_enabled"));
    // A second registration under the same name is refused.
    EXPECT_FALSE(f.factory.CreateEnableParam(&target, MakeAttributes("id=w"), "x_"));
}

// A minimal IReverse that notifies only on an actual change, so a listener sees one event per
// flip.
class CReversible : public virtual DataModel::IReverse
{
public:
    void SetReverse(bool reverse) override
    {
        if (reverse == m_reversed)
            return;
        m_reversed = reverse;
        m_changed.Notify();
    }
    bool IsReversed() const override { return m_reversed; }
    Core::IEventProvider& GetReverseChangedEvent() const override { return m_changed; }

private:
    bool m_reversed = false;
    mutable Core::CEventProvider m_changed;
};

TEST(ModelFactoryProperties, ReverseFollowsItsTargetBothWays)
{
    CReversible target; // outlives the model's wrapper
    CModelFactoryFixture f;
    f.model.GetExposure().Expose("lnk.reverse");
    // reverse=true is applied to the target and becomes the param's default of 1.
    EXPECT_TRUE(f.factory.CreateReverseParam(&target, MakeAttributes("id=lnk|reverse=true"), ""));
    EXPECT_TRUE(target.IsReversed());
    SkinEngine::SkinModelTypes::IParamObject* param = f.Param("lnk.reverse");
    ASSERT_NE(nullptr, param);
    EXPECT_EQ(1.0f, param->GetInfo().GetDefaultValue());
    int changes = 0;
    Testing::CFunctionCommand counter([&changes] { ++changes; });
    param->GetValueChangedEvent().AddListener(&counter);
    // Changes flow both ways. Flipping the target updates the param to 0, and writing 0.5 sets the
    // target reversed. Each direction notifies once, which gives 2.
    target.SetReverse(false);
    EXPECT_EQ(0.0f, param->GetValue());
    param->SetValue(0.5f);
    EXPECT_TRUE(target.IsReversed());
    EXPECT_EQ(2, changes);
    param->GetValueChangedEvent().DetachListener(&counter);

    // "reverse" other than "true" means normal; without an id nothing is exposed.
    CReversible unnamed;
    unnamed.SetReverse(true);
    // unnamed starts reversed, and reverse=yes sets it back to normal.
    EXPECT_TRUE(f.factory.CreateReverseParam(&unnamed, MakeAttributes("reverse=yes"), nullptr));
    EXPECT_FALSE(unnamed.IsReversed());
}

// A refresh-time target that starts at 50 ms, so the default read before the attribute is applied
// differs from the attribute's 20.
class CTimed : public virtual Core::IRefreshTime
{
public:
    void SetRefreshTime(int32_t periodMs) override { m_period = periodMs; }
    int32_t GetRefreshTime() const override { return m_period; }
    int32_t m_period = 50;
};

TEST(ModelFactoryProperties, RefreshTimeDefaultsToThePeriodBeforeTheAttribute)
{
    CModelFactoryFixture f;
    f.model.GetExposure().Expose("*");
    CTimed timed;
    EXPECT_TRUE(f.factory.CreateRefreshTimeParam(&timed, MakeAttributes("id=anim|refresh_time_ms=20"), nullptr));
    EXPECT_EQ(20, timed.GetRefreshTime());
    SkinEngine::SkinModelTypes::IParamObject* param = f.Param("anim.refresh_time_ms");
    ASSERT_NE(nullptr, param);
    // The default is 50, the period the target had before the attribute set it to 20.
    EXPECT_EQ(50.0f, param->GetInfo().GetDefaultValue());
    EXPECT_STREQ("ms", param->GetInfo().GetUnit());
    // Written values are truncated: 33.9 gives 33.
    param->SetValue(33.9f);
    EXPECT_EQ(33, timed.GetRefreshTime());

    CTimed unnamed;
    // With "period" passed as the name, both the attribute read and the property t.period use it.
    // The non-numeric value leaves the target at 50, but the param is still created.
    EXPECT_TRUE(f.factory.CreateRefreshTimeParam(&unnamed, MakeAttributes("id=t|period=oops"), "period"));
    EXPECT_EQ(50, unnamed.GetRefreshTime());
    EXPECT_NE(nullptr, f.Param("t.period"));
}

// ---- value formats -----------------------------------------------------------------------------

TEST(ModelFactoryValueFormat, OnlyWidthAndPrecisionReachTheFormat)
{
    struct SRow
    {
        const char* value;
        const char* format; // null: refused with a warning
    };
    // Accepted values are an optional sign flag, width digits and an optional dot with precision,
    // turned into a %…f format: "+08.3" gives "%+08.3f". Three digits on either side ("123",
    // ".123"), conversion letters, "%", "*", extra dots and an empty value are refused.
    const SRow rows[] = {
        {".2", "%.2f"},    {"3.1", "%3.1f"},  {"+08.3", "%+08.3f"}, {"12", "%12f"},   {"-5.", "%-5.f"},
        {"abc", nullptr},  {"", nullptr},     {".2s", nullptr},     {"1%n", nullptr}, {"123", nullptr},
        {".123", nullptr}, {"1..2", nullptr}, {"1.2.3", nullptr},   {"5*", nullptr},
    };
    for (const SRow& row : rows)
    {
        SCOPED_TRACE(row.value);
        CModelFactoryFixture f;
        // The object starts with %.1f, so a refused value must leave that format in place.
        DataModel::Objects::CParamValueToText text("%.1f", false, "{value}");
        const std::string before = text.GetValueFormat();
        Containers::CNamedAttributes attributes;
        attributes.SetAttribute("value_format", row.value);
        // ReadValueFormat returns true even for refused values. A refusal shows only as an
        // unchanged format plus one level 1 warning.
        EXPECT_TRUE(f.factory.ReadValueFormat(text, attributes));
        if (row.format != nullptr)
        {
            EXPECT_STREQ(row.format, text.GetValueFormat());
            EXPECT_EQ(0, f.log.GetEntryCount());
        }
        else
        {
            EXPECT_EQ(before, text.GetValueFormat());
            // The warning begins with ", " followed by the quoted value.
            EXPECT_TRUE(
                LogMatches(f.log, {{1, std::string(", '") + row.value + "' : Invalid value format. Using default."}}));
        }
    }
}

} // namespace
} // namespace Tavro::Tests
