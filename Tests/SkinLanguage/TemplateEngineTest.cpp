/*
 * Tests CTemplateParser as a recorder of template bodies and the replay of a recorded template
 * into an element sink. A recorded template is looked up by its id and instantiated with
 * attributes that fill $name$ references in attribute values. Replay stops at the inner-content
 * marker and hands back an instance. The caller then dispatches the instantiating element's
 * children and calls Resume to replay the rest. Further tests cover the count of active
 * instantiations during nested replays, refused definitions, elements dropped beyond the depth
 * limit, and Detach and Clear on the template map.
 */
#include "Tavro/SkinEngine/Language/CTemplateParser.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Tavro/CoreUtilities/CMemMessageLog.h"
#include "Tavro/SkinEngine/Language/IParsedTemplateInstance.h"
#include "SkinLanguageTestSupport.h"
#include "Support/MessageLogMatcher.h"
#include "Support/RecordingElementSink.h"

namespace {

using Tavro::CoreUtilities::CMemMessageLog;
using Tavro::SkinEngine::CTemplateNode;
using Tavro::SkinEngine::CTemplateParser;
using Tavro::SkinEngine::IParsedTemplate;
using Tavro::SkinEngine::IParsedTemplateInstance;
using Tavro::Tests::Attributes;
using Tavro::Tests::CExpectedMessages;
using Tavro::Tests::CRecordingElementSink;
using Tavro::Tests::LogMatches;

// The level-1 warning expected when a body holds a second marker.
const std::string kSecondMarker = "TEMPLATE_INNER_CONTENT: cannot be used multiple times within a TEMPLATE";

// A template recorded by the TEMPLATE recorder, instantiated once with the given attributes
// into a sink; the instantiating element's children are dispatched into the sink between the
// instantiation and the resume, as the skin parser does.
struct SReplayCase
{
    const char* name;
    const char* definition; // the TEMPLATE element's attributes
    const char* body;
    const char* instance; // the instantiating element's attributes
    const char* children; // the instantiating element's children
    bool suspends;        // CreateInstance hands back an instance
    const char* trace;
    CExpectedMessages messages;
};

// Rows show that instance attributes override and extend the definition's defaults and that
// unknown references stay literal. Only attribute values are substituted, never names. Children
// appear where the marker was, or after the whole body when there is none, and the marker's own
// subtree is never replayed.
const SReplayCase kReplayCases[] = {
    {"ParametersOverrideAndExtendTheDefaults",
     "id=t,color=red",
     "<E c=\"$color$\" s=\"$size$\"/>",
     "color=green,size=3",
     "",
     false,
     "S:E{c=green,s=3} E:E",
     {}},
    {"DefaultsApplyAndUnknownReferencesStay",
     "id=t,color=red",
     "<E c=\"$color$\" s=\"$size$\"/>",
     "",
     "",
     false,
     "S:E{c=red,s=$size$} E:E",
     {}},
    {"OnlyValuesAreSubstituted",
     "id=t,color=red",
     "<E $color$=\"x$color$y\"/>",
     "",
     "",
     false,
     "S:E{$color$=xredy} E:E",
     {}},
    {"TheTemplateIdIsNoParameter", "id=t", "<E v=\"$id$\"/>", "", "", false, "S:E{v=$id$} E:E", {}},
    {"ChildrenLandAtTheMarker",
     "id=t",
     "<A><TEMPLATE_INNER_CONTENT/><B/></A>",
     "",
     "<C/>",
     true,
     "S:A S:C E:C S:B E:B E:A",
     {}},
    {"WithoutMarkerChildrenFollowTheBody", "id=t", "<A><B/></A>", "", "<C/>", false, "S:A S:B E:B E:A S:C E:C", {}},
    {"AMarkerAtTheTopLevel", "id=t", "<TEMPLATE_INNER_CONTENT/><B/>", "", "<C/>", true, "S:C E:C S:B E:B", {}},
    {"AMarkerTwoLevelsDown",
     "id=t",
     "<A><B><TEMPLATE_INNER_CONTENT/></B><D/></A>",
     "",
     "<C/>",
     true,
     "S:A S:B S:C E:C E:B S:D E:D E:A",
     {}},
    {"WhatIsRecordedUnderTheMarkerIsNeverReplayed",
     "id=t",
     "<A><TEMPLATE_INNER_CONTENT x=\"1\"><Z/></TEMPLATE_INNER_CONTENT></A>",
     "",
     "<C/>",
     true,
     "S:A S:C E:C E:A",
     {}},
    {"ASecondMarkerIsWarnedAndReplayedAsAnElement",
     "id=t",
     "<A><TEMPLATE_INNER_CONTENT/><TEMPLATE_INNER_CONTENT/></A>",
     "",
     "<C/>",
     true,
     "S:A S:C E:C S:TEMPLATE_INNER_CONTENT E:TEMPLATE_INNER_CONTENT E:A",
     {{1, kSecondMarker}}},
    {"ANestedTemplateIsRecordedAsOrdinaryElements",
     "id=t,n=1",
     "<TEMPLATE id=\"in$n$\"><TEMPLATE_INNER_CONTENT/></TEMPLATE>",
     "",
     "<C/>",
     false,
     "S:TEMPLATE{id=in1} S:TEMPLATE_INNER_CONTENT E:TEMPLATE_INNER_CONTENT E:TEMPLATE S:C E:C",
     {}},
    {"AMarkerAfterANestedTemplateStillCounts",
     "id=t",
     "<TEMPLATE id=\"in\"/><TEMPLATE_INNER_CONTENT/>",
     "",
     "<C/>",
     true,
     "S:TEMPLATE{id=in} E:TEMPLATE S:C E:C",
     {}},
    {"AnEmptyBodyReplaysNothing", "id=t", "", "a=1", "<C/>", false, "S:C E:C", {}},
};

void PrintTo(const SReplayCase& c, std::ostream* os)
{
    *os << c.name;
}

class TemplateReplay : public ::testing::TestWithParam<SReplayCase>
{
};

TEST_P(TemplateReplay, TracesTheBodyIntoTheSink)
{
    const SReplayCase& c = GetParam();
    CMemMessageLog log;
    // Arguments: the template element's name, the inner-content marker's name and the log, which
    // may be null.
    CTemplateParser recorder("TEMPLATE", "TEMPLATE_INNER_CONTENT", &log);
    // Records a TEMPLATE with the row's definition attributes around the row's body.
    ASSERT_TRUE(Tavro::Tests::RecordTemplate(recorder, c.definition, c.body));
    IParsedTemplate* found = recorder.GetTemplates().Find("t");
    ASSERT_NE(nullptr, found);

    CRecordingElementSink sink;
    std::unique_ptr<IParsedTemplateInstance> instance(found->CreateInstance(Attributes(c.instance), sink));
    // An instance comes back only when replay stopped at a marker; otherwise the whole body has
    // already been replayed.
    EXPECT_EQ(c.suspends, instance != nullptr);
    // The children go straight into the sink, between the stop at the marker and Resume.
    Tavro::Tests::Dispatch(sink, c.children);
    if (instance)
    {
        EXPECT_TRUE(instance->Resume());
    }
    EXPECT_EQ(c.trace, sink.Joined());
    EXPECT_TRUE(LogMatches(log, c.messages));
    // Once replay has finished or been resumed, no instantiation remains active.
    EXPECT_EQ(0, found->GetActiveInstantiations());
}

INSTANTIATE_TEST_SUITE_P(Table, TemplateReplay, ::testing::ValuesIn(kReplayCases),
                         [](const ::testing::TestParamInfo<SReplayCase>& info) { return info.param.name; });

TEST(TemplateReplay, EveryInstantiationReplaysTheSameBodyAfresh)
{
    CTemplateParser recorder("TEMPLATE", "TEMPLATE_INNER_CONTENT", nullptr);
    ASSERT_TRUE(Tavro::Tests::RecordTemplate(recorder, "id=t,v=0", "<A><TEMPLATE_INNER_CONTENT/><B v=\"$v$\"/></A>"));
    IParsedTemplate* found = recorder.GetTemplates().Find("t");
    CRecordingElementSink sink;

    // Two instances wait at the marker at once; each resumes with its own parameters.
    std::unique_ptr<IParsedTemplateInstance> first(found->CreateInstance(Attributes("v=1"), sink));
    // Both instances have replayed "S:A" and now wait at the marker.
    std::unique_ptr<IParsedTemplateInstance> second(found->CreateInstance(Attributes("v=2"), sink));
    ASSERT_TRUE(first && second);
    EXPECT_EQ(0, found->GetActiveInstantiations()) << "waiting instances are not active";
    // second resumes first, so its B{v=2} and E:A come before first's.
    EXPECT_TRUE(second->Resume());
    EXPECT_TRUE(first->Resume());
    EXPECT_EQ("S:A S:A S:B{v=2} E:B E:A S:B{v=1} E:B E:A", sink.Joined());

    // An instance deleted without resuming replays nothing more.
    sink.Clear();
    // Only "S:A" is replayed before the marker; deleting the instance adds neither B nor E:A.
    std::unique_ptr<IParsedTemplateInstance> dropped(found->CreateInstance(Attributes(""), sink));
    dropped.reset();
    EXPECT_EQ("S:A", sink.Joined());
}

TEST(TemplateReplay, TheActiveCounterFollowsNestedSelfReplays)
{
    CTemplateParser recorder("TEMPLATE", "TEMPLATE_INNER_CONTENT", nullptr);
    ASSERT_TRUE(Tavro::Tests::RecordTemplate(recorder, "id=t", "<t/><E/>"));
    IParsedTemplate* found = recorder.GetTemplates().Find("t");

    // The sink instantiates the template again for every "t" it receives, four levels deep.
    CRecordingElementSink sink;
    std::vector<int> active;
    // Records the active count at every start element. The outer replay counts 1, and each "t"
    // opens one more nested replay until 4 are active. Each E is then received on the way back
    // out: pushes 1, 2, 3, 4 for the t's and 4, 3, 2, 1 for the E's.
    sink.SetStartAction([&](const char* name, Tavro::Containers::INamedAttributes&) {
        active.push_back(found->GetActiveInstantiations());
        if (std::string(name) == "t" && found->GetActiveInstantiations() < 4)
        {
            // The body has no marker, so each nested instantiation replays in full and returns
            // null.
            EXPECT_EQ(nullptr, found->CreateInstance(Attributes(""), sink));
        }
    });
    EXPECT_EQ(nullptr, found->CreateInstance(Attributes(""), sink));
    EXPECT_EQ((std::vector<int>{1, 2, 3, 4, 4, 3, 2, 1}), active);
    EXPECT_EQ(0, found->GetActiveInstantiations());
}

// ---- recorder --------------------------------------------------------------------------------

struct SDefinitionCase
{
    const char* name;
    bool withLog;
    const char* second; // the attributes of a second TEMPLATE after "id=t" has been recorded
    bool result;
    CExpectedMessages messages;
};

// With a log, a missing or duplicate id makes BeginTemplate return false and log a level-0 error;
// without a log the rows expect true. Either way the map is left as it was.
const SDefinitionCase kDefinitionCases[] = {
    {"MissingIdIsAnError", true, "color=red", false, {{0, "id attribute missing in template definition."}}},
    {"DuplicateIdIsAnError", true, "id=t,color=red", false, {{0, "'t': template already defined."}}},
    {"MissingIdWithoutLog", false, "color=red", true, {}},
    {"DuplicateIdWithoutLog", false, "id=t", true, {}},
};

void PrintTo(const SDefinitionCase& c, std::ostream* os)
{
    *os << c.name;
}

class RefusedTemplateDefinition : public ::testing::TestWithParam<SDefinitionCase>
{
};

TEST_P(RefusedTemplateDefinition, KeepsTheMapAndDropsTheBody)
{
    const SDefinitionCase& c = GetParam();
    CMemMessageLog log;
    CTemplateParser recorder("TEMPLATE", "TEMPLATE_INNER_CONTENT", c.withLog ? &log : nullptr);
    ASSERT_TRUE(Tavro::Tests::RecordTemplate(recorder, "id=t", "<A/>"));

    // After a refused begin nothing is on the recording stack, so the body recorded next is
    // dropped.
    EXPECT_EQ(c.result, recorder.BeginTemplate(Attributes(c.second)));
    EXPECT_EQ(0, recorder.GetRecordingStackSize());
    Tavro::Tests::RecordBody(recorder, "<B><TEMPLATE_INNER_CONTENT/></B>");
    recorder.EndTemplate();

    EXPECT_TRUE(LogMatches(log, c.messages));
    auto& templates = recorder.GetTemplates();
    EXPECT_EQ(1, templates.GetCount());
    // The map still holds only the first "t" with its single A child.
    EXPECT_EQ("t[A]", Tavro::Tests::DumpTree(*templates.Find("t")));
}

INSTANTIATE_TEST_SUITE_P(Table, RefusedTemplateDefinition, ::testing::ValuesIn(kDefinitionCases),
                         [](const ::testing::TestParamInfo<SDefinitionCase>& info) { return info.param.name; });

TEST(TemplateRecorder, RecordsTheTreeAndCountsNestedOpeningElements)
{
    CMemMessageLog log;
    // REPEAT is the template element here and no marker name is given.
    CTemplateParser recorder("REPEAT", nullptr, &log);
    ASSERT_TRUE(recorder.BeginTemplate(Attributes("id=RepeatTemplate,n=2")));
    EXPECT_EQ(1, recorder.GetRecordingStackSize());

    recorder.StartElement("A", Attributes("x=$n$"));
    // A nested REPEAT raises the depth to 1 and is recorded as an element: the stack holds the
    // template root, A and REPEAT.
    recorder.StartElement("REPEAT", Attributes("count=2"));
    EXPECT_EQ(1, recorder.GetDepth());
    EXPECT_EQ(3, recorder.GetRecordingStackSize());
    recorder.StartElement("TEMPLATE_INNER_CONTENT", Attributes(""));
    // EndElement returns true only when it closes a nested template element, as for REPEAT below.
    EXPECT_FALSE(recorder.EndElement("TEMPLATE_INNER_CONTENT"));
    EXPECT_TRUE(recorder.EndElement("REPEAT"));
    EXPECT_EQ(0, recorder.GetDepth());
    EXPECT_FALSE(recorder.EndElement("A"));
    EXPECT_EQ(1, recorder.GetRecordingStackSize());
    EXPECT_TRUE(recorder.EndTemplate());
    EXPECT_EQ(0, recorder.GetRecordingStackSize());

    // Without an inner-content name the marker is an ordinary element, and nothing suspends.
    IParsedTemplate* body = recorder.GetTemplates().Find("RepeatTemplate");
    ASSERT_NE(nullptr, body);
    EXPECT_EQ("RepeatTemplate{n=2}[A{x=$n$}[REPEAT{count=2}[TEMPLATE_INNER_CONTENT]]]",
              Tavro::Tests::DumpTree(*recorder.GetTemplates().Find("RepeatTemplate")));
    CRecordingElementSink sink;
    // n=7 replaces the default 2; with no marker name nothing suspends, so the result is null.
    EXPECT_EQ(nullptr, body->CreateInstance(Attributes("n=7"), sink));
    EXPECT_EQ("S:A{x=7} S:REPEAT{count=2} S:TEMPLATE_INNER_CONTENT E:TEMPLATE_INNER_CONTENT E:REPEAT E:A",
              sink.Joined());
    EXPECT_EQ(0, log.GetEntryCount());
}

TEST(TemplateRecorder, DetachHandsATemplateOverAndClearDeletesTheRest)
{
    CTemplateParser recorder("TEMPLATE", "TEMPLATE_INNER_CONTENT", nullptr);
    ASSERT_TRUE(Tavro::Tests::RecordTemplate(recorder, "id=a", "<A/>"));
    ASSERT_TRUE(Tavro::Tests::RecordTemplate(recorder, "id=b", "<B/>"));

    // Detach of an unknown id or of null returns null and leaves the map alone.
    EXPECT_EQ(nullptr, recorder.GetTemplates().Detach("c"));
    EXPECT_EQ(nullptr, recorder.GetTemplates().Detach(nullptr));
    // Ownership passes to the caller, and Find no longer sees "a".
    std::unique_ptr<IParsedTemplate> detached(recorder.GetTemplates().Detach("a"));
    ASSERT_NE(nullptr, detached);
    EXPECT_EQ(nullptr, recorder.GetTemplates().Find("a"));

    // Clear deletes the templates still in the map, here "b".
    recorder.Clear();
    EXPECT_EQ(nullptr, recorder.GetTemplates().Find("b"));
    // The detached template outlives the recorder's Clear.
    CRecordingElementSink sink;
    EXPECT_EQ(nullptr, detached->CreateInstance(Attributes(""), sink));
    EXPECT_EQ("S:A E:A", sink.Joined());
    // After Clear the same id can be defined again.
    EXPECT_TRUE(Tavro::Tests::RecordTemplate(recorder, "id=b", "<C/>"));
}

TEST(TemplateRecorder, DropsElementsNestedBeyondTheDepthLimit)
{
    CMemMessageLog log;
    CTemplateParser recorder("TEMPLATE", "TEMPLATE_INNER_CONTENT", &log);
    ASSERT_TRUE(recorder.BeginTemplate(Attributes("id=t")));
    // 40 levels more than the limit, each element nested in the previous one.
    const int levels = CTemplateNode::kMaxDepth + 40;
    for (int i = 1; i <= levels; ++i)
        recorder.StartElement(("L" + std::to_string(i)).c_str(), Attributes(""));
    // The stack stops growing at the template root plus kMaxDepth levels.
    EXPECT_EQ(CTemplateNode::kMaxDepth + 1, recorder.GetRecordingStackSize());
    EXPECT_TRUE(recorder.HasDroppedElements());
    for (int i = levels; i >= 1; --i)
        recorder.EndElement(("L" + std::to_string(i)).c_str());
    // Ends of dropped elements are matched, so the stack returns to the root alone.
    EXPECT_EQ(1, recorder.GetRecordingStackSize()) << "every end of a dropped element is accounted for";
    // A sibling after the deep run is recorded again, at the top level.
    recorder.StartElement("After", Attributes(""));
    recorder.EndElement("After");
    recorder.EndTemplate();

    // Exactly one error is expected, naming the first dropped element.
    EXPECT_TRUE(LogMatches(log, {{0, "L257: element nested deeper than 256 levels in a recorded block, dropped"}}));
    auto& templates = recorder.GetTemplates();
    const CTemplateNode* node = templates.Find("t");
    int depth = 0;
    // Follows first children down from the template root; the chain stops at kMaxDepth.
    while (node->GetChildCount() > 0)
    {
        node = &node->GetChild(0);
        ++depth;
    }
    EXPECT_EQ(CTemplateNode::kMaxDepth, depth);
    // The root holds L1 and the later After.
    EXPECT_EQ(2, templates.Find("t")->GetChildCount());

    // The next recording starts with a clean flag.
    EXPECT_TRUE(recorder.BeginTemplate(Attributes("id=u")));
    // The dropped flag is reset by the next BeginTemplate.
    EXPECT_FALSE(recorder.HasDroppedElements());
    recorder.EndTemplate();
}

} // namespace
