/*
 * Tests writing and reading the template map and single template nodes through a CMemDataObject
 * stream. A recorded map is serialised, read into a fresh map and compared by tree dumps; reading
 * into a map that already holds an id keeps the earlier template. SNodeForm writes a node's fields
 * by hand, each one optional, so that damaged forms can be built. The tables then check for each
 * form whether the read succeeds and how many children or templates are kept.
 */
#include "Tavro/SkinEngine/Language/CTemplateParser.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Tavro/Serialization/CMemDataObject.h"
#include "Tavro/Serialization/StoredCount.h"
#include "SkinLanguageTestSupport.h"
#include "Support/RecordingElementSink.h"

namespace {

using Tavro::Serialization::CMemDataObject;
using Tavro::Serialization::IWriteDataStream;
using Tavro::SkinEngine::CTemplateNode;
using Tavro::SkinEngine::CTemplateParser;
using Tavro::SkinEngine::IParsedTemplateInstance;
using Tavro::Tests::Attributes;
using Tavro::Tests::CRecordingElementSink;
using Tavro::Tests::CStreamWriter;
using Tavro::Tests::DumpTree;

TEST(TemplateSerialisation, TheMapRoundTripsAndAContentNodeComesBackOrdinary)
{
    CTemplateParser recorder("TEMPLATE", "TEMPLATE_INNER_CONTENT", nullptr);
    // "empty=" gives the panel a default attribute with an empty value.
    ASSERT_TRUE(Tavro::Tests::RecordTemplate(
        recorder, "id=panel,color=red,empty=", "<A c=\"$color$\"><TEMPLATE_INNER_CONTENT/><B/></A><C/>"));
    ASSERT_TRUE(Tavro::Tests::RecordTemplate(recorder, "id=row", "<R><S><T i=\"1\"/></S></R>"));
    CMemDataObject stream;
    // Serialised and read back into a fresh map; the two maps should give the same dumps.
    ASSERT_TRUE(recorder.GetTemplates().Serialize(stream));

    CTemplateParser::CTemplatesMap read;
    ASSERT_TRUE(read.DeSerialize(stream));
    ASSERT_EQ(2, read.GetCount());
    for (const char* id : {"panel", "row"})
        EXPECT_EQ(DumpTree(*recorder.GetTemplates().Find(id)), DumpTree(*read.Find(id))) << id;

    // The marker was written as a plain node: the template read back does not suspend.
    CRecordingElementSink sink;
    std::unique_ptr<IParsedTemplateInstance> instance(read.Find("panel")->CreateInstance(Attributes(""), sink));
    EXPECT_EQ(nullptr, instance);
    EXPECT_EQ("S:A{c=red} S:TEMPLATE_INNER_CONTENT E:TEMPLATE_INNER_CONTENT S:B E:B E:A S:C E:C", sink.Joined());

    // Reading into a map that holds one of the ids keeps the earlier template.
    CTemplateParser holding("TEMPLATE", nullptr, nullptr);
    ASSERT_TRUE(Tavro::Tests::RecordTemplate(holding, "id=row", "<Other/>"));
    ASSERT_TRUE(holding.GetTemplates().DeSerialize(stream));
    EXPECT_EQ("row[Other]", DumpTree(*holding.GetTemplates().Find("row")));
    EXPECT_NE(nullptr, holding.GetTemplates().Find("panel"));
}

// ---- damaged serialised forms ----------------------------------------------------------------

// A node's serialised form written by hand, each field optional.
struct SNodeForm
{
    // Each bool decides whether its field is written at all; all default to a valid leaf named E.
    bool name = true;
    bool attributes = true;
    // The count written into the attributes record, which always holds the single pair a=1.
    int attributesCount = 1;
    bool childrenCount = true;
    std::optional<int> count;                        // the "childrenCount" written; by default the number of children
    std::vector<std::pair<int, SNodeForm>> children; // index -> child
    bool omitted = false;                            // written as a record without anything in it

    void Write(IWriteDataStream& stream) const
    {
        // An omitted form writes nothing, leaving its record empty.
        if (omitted)
            return;
        if (name)
            stream.WriteString("name", "E");
        if (attributes)
            stream.WriteObject("attributes", CStreamWriter([this](IWriteDataStream& record) {
                                   Tavro::Tests::WriteAttributesForm(record, attributesCount, {{"a", "1"}});
                               }));
        // Writes the stored count if one is set, else the real number of children, so counts that
        // disagree with the children can be built.
        if (childrenCount)
            stream.WriteInt("childrenCount", count.value_or(static_cast<int>(children.size())));
        for (const auto& child : children)
        {
            const SNodeForm& form = child.second;
            // Each child goes into a record "child<index>", with the index taken from the pair, so
            // gaps or missing indices can be written.
            stream.WriteObject(("child" + std::to_string(child.first)).c_str(),
                               CStreamWriter([&form](IWriteDataStream& record) { form.Write(record); }));
        }
    }
};

SNodeForm Leaf()
{
    // A default form: name E, one attribute and no children.
    return SNodeForm{};
}

// A chain of nodes `levels` deep below the top node.
SNodeForm Chain(int levels)
{
    SNodeForm node;
    // Chain(2) is a top node, one child and one grandchild.
    if (levels > 0)
        node.children.emplace_back(0, Chain(levels - 1));
    return node;
}

struct SHostileNode
{
    const char* name;
    std::function<SNodeForm()> form;
    bool result;
    int childrenKept;
};

SNodeForm With(std::function<void(SNodeForm&)> change)
{
    SNodeForm form = Leaf();
    change(form);
    return form;
}

// childrenKept shows that children read before a failure stay in the node. A count of 3 with one
// child fails but keeps that child. A broken middle child is dropped while both others are kept,
// and a negative count ignores the child that was written.
const SHostileNode kHostileNodes[] = {
    {"AValidLeafReads", [] { return Leaf(); }, true, 0},
    {"MissingName", [] { return With([](SNodeForm& f) { f.name = false; }); }, false, 0},
    {"MissingAttributes", [] { return With([](SNodeForm& f) { f.attributes = false; }); }, false, 0},
    // A negative stored count is an empty list, as everywhere in stored data.
    {"NegativeAttributeCount", [] { return With([](SNodeForm& f) { f.attributesCount = -1; }); }, true, 0},
    {"MissingChildrenCount", [] { return With([](SNodeForm& f) { f.childrenCount = false; }); }, false, 0},
    {"NegativeChildrenCount",
     [] {
         return With([](SNodeForm& f) {
             f.count = -3;
             f.children = {{0, Leaf()}};
         });
     },
     true, 0},
    {"HugeChildrenCount",
     [] { return With([](SNodeForm& f) { f.count = Tavro::Serialization::kMaxStoredCount + 1; }); }, false, 0},
    {"ACountBeyondTheChildrenWritten",
     [] {
         return With([](SNodeForm& f) {
             f.count = 3;
             f.children = {{0, Leaf()}};
         });
     },
     false, 1},
    {"AChildFailingMidwayIsDroppedAndTheOthersKept",
     [] {
         SNodeForm broken = Leaf();
         broken.name = false;
         return With([&](SNodeForm& f) { f.children = {{0, Leaf()}, {1, broken}, {2, Leaf()}}; });
     },
     false, 2},
    {"AnEmptyChildRecordFails",
     [] {
         SNodeForm empty = Leaf();
         empty.omitted = true;
         return With([&](SNodeForm& f) { f.children = {{0, empty}}; });
     },
     false, 0},
    {"NestingAtTheLimitReads", [] { return Chain(CTemplateNode::kMaxDepth); }, true, 1},
    {"NestingBeyondTheLimitFails", [] { return Chain(CTemplateNode::kMaxDepth + 1); }, false, 0},
};

void PrintTo(const SHostileNode& c, std::ostream* os)
{
    *os << c.name;
}

class HostileTemplateNode : public ::testing::TestWithParam<SHostileNode>
{
};

TEST_P(HostileTemplateNode, ReadsOrFailsWithoutHarm)
{
    const SHostileNode& c = GetParam();
    // The table holds factories so each run builds a fresh form.
    const SNodeForm form = c.form();
    CMemDataObject stream;
    // The form is wrapped as the object record "node", which ReadObject below reads back.
    ASSERT_TRUE(stream.WriteObject("node", CStreamWriter([&form](IWriteDataStream& record) { form.Write(record); })));

    CTemplateNode node;
    // A fresh node per run, so childrenKept counts only what this read kept.
    EXPECT_EQ(c.result, stream.ReadObject("node", node));
    EXPECT_EQ(c.childrenKept, node.GetChildCount());
}

INSTANTIATE_TEST_SUITE_P(Table, HostileTemplateNode, ::testing::ValuesIn(kHostileNodes),
                         [](const ::testing::TestParamInfo<SHostileNode>& info) { return info.param.name; });

struct SHostileMap
{
    const char* name;
    bool writeCount;
    int itemsCount;
    int validItems;  // item0 .. item<validItems - 1> are good templates
    bool brokenItem; // then one item whose tree is damaged
    bool result;
    int templatesKept;
};

// The rows expect a missing or huge count to fail with nothing kept, a negative count to read as
// empty, and reads of items to stop at the first missing or damaged one while keeping the
// templates read before it.
const SHostileMap kHostileMaps[] = {
    {"MissingItemsCount", false, 0, 1, false, false, 0},      {"NegativeItemsCount", true, -1, 1, false, true, 0},
    {"HugeItemsCount", true, 2147483647, 1, false, false, 0}, {"AMissingItemStopsTheRead", true, 3, 2, false, false, 2},
    {"ADamagedTreeStopsTheRead", true, 3, 1, true, false, 1}, {"ZeroItems", true, 0, 0, false, true, 0},
};

void PrintTo(const SHostileMap& c, std::ostream* os)
{
    *os << c.name;
}

class HostileTemplatesMap : public ::testing::TestWithParam<SHostileMap>
{
};

TEST_P(HostileTemplatesMap, ReadsOrFailsWithoutHarm)
{
    const SHostileMap& c = GetParam();
    CMemDataObject stream;
    if (c.writeCount)
        stream.WriteInt("itemsCount", c.itemsCount);
    // The valid items, plus one more when the row asks for a damaged item.
    const int items = c.validItems + (c.brokenItem ? 1 : 0);
    for (int i = 0; i < items; ++i)
    {
        const bool broken = i == c.validItems;
        // Each item record holds a "name" t<i> and a "value" object with the template's tree.
        stream.WriteObject(("item" + std::to_string(i)).c_str(), CStreamWriter([i, broken](IWriteDataStream& item) {
                               item.WriteString("name", ("t" + std::to_string(i)).c_str());
                               item.WriteObject("value", CStreamWriter([broken](IWriteDataStream& root) {
                                                    // A three-node chain; in the damaged item, the
                                                    // middle node stores a child count above
                                                    // kMaxStoredCount.
                                                    SNodeForm form = Chain(2);
                                                    if (broken)
                                                        form.children[0].second.count =
                                                            Tavro::Serialization::kMaxStoredCount + 1;
                                                    form.Write(root);
                                                }));
                           }));
    }

    CTemplateParser::CTemplatesMap map;
    EXPECT_EQ(c.result, map.DeSerialize(stream));
    EXPECT_EQ(c.templatesKept, map.GetCount());
}

INSTANTIATE_TEST_SUITE_P(Table, HostileTemplatesMap, ::testing::ValuesIn(kHostileMaps),
                         [](const ::testing::TestParamInfo<SHostileMap>& info) { return info.param.name; });

} // namespace
