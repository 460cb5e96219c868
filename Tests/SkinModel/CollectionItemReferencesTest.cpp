// References from outside a collection into its items' objects: they let go of an object when
// its item is destroyed (and fall back to the model's placeholder) and are bound again when an
// item registers the id anew. Run under AddressSanitizer, a dangling reference is a failure.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "SkinModelFactoryTestSupport.h"
#include "Support/MessageLogMatcher.h"
#include "Tavro/SkinEngine/Model/CSkinModelState.h"

namespace {

using Tavro::SkinEngine::CSkinModel;
using Tavro::SkinEngine::GetTypedObject;
using Tavro::SkinEngine::SkinModelTypes::IParamObject;
using Tavro::Tests::CModelFactoryFixture;
using Tavro::Tests::CountEntries;

const std::string kBand =
    "<COLLECTION id=\"band\" count=\"3\"%s><PARAM id=\"$item_id$.gain\" default=\"1\" max=\"10\"/>"
    "</COLLECTION><PARAM id=\"x\" max=\"100\"/><PARAM id=\"out\" max=\"100\"/>";

std::string Model(const std::string& links, const std::string& collectionAttributes = "")
{
    std::string band = kBand;
    band.replace(band.find("%s"), 2, collectionAttributes);
    return "<MODEL>" + band + links + "</MODEL>";
}

const std::string kReleased = "'band[2].gain' : object removed, the references to it fall back to the placeholder.";

// One way of destroying item 2 while something outside the collection refers to its gain.
struct SCrashPath
{
    const char* name;
    const char* links;
    const char* collectionAttributes;
    std::function<void(CModelFactoryFixture&)> shrink;
};

void WriteCount(CModelFactoryFixture& fixture, float count)
{
    fixture.Param("band.count")->SetValue(count);
}

// A state recorded at count 2, applied while the collection holds 3 items.
void RestoreSmallerState(CModelFactoryFixture& fixture)
{
    WriteCount(fixture, 2.0f);
    CSkinModel::CState smaller;
    fixture.model.GetState(smaller);
    WriteCount(fixture, 3.0f);
    fixture.model.SetState(smaller);
}

const SCrashPath kCrashPaths[] = {
    {"LinkThenCountLowered", "<PARAM_LINK from=\"band[2].gain\" to=\"out\"/>", "",
     [](CModelFactoryFixture& f) { WriteCount(f, 2.0f); }},
    {"MultiLinkThenCountLowered", "<PARAM_MULTI_LINK from=\"x;band[2].gain\" to=\"out\" mux_function=\"max\"/>", "",
     [](CModelFactoryFixture& f) { WriteCount(f, 2.0f); }},
    {"ConnectionThenCountLowered", "<PARAM_CONNECTION id1=\"band[2].gain\" id2=\"out\"/>", "",
     [](CModelFactoryFixture& f) { WriteCount(f, 2.0f); }},
    {"PersistentCollectionRestoredSmaller", "<PARAM_LINK from=\"band[2].gain\" to=\"out\"/>", " persistent=\"true\"",
     RestoreSmallerState},
};

class CollectionItemReferences : public ::testing::TestWithParam<SCrashPath>
{
};

TEST_P(CollectionItemReferences, LetGoWhenTheItemGoesAndBindAgainWhenItComesBack)
{
    const SCrashPath& c = GetParam();
    auto fixture = std::make_unique<CModelFactoryFixture>();
    ASSERT_TRUE(fixture->ParseAll(Model(c.links, c.collectionAttributes)))
        << Tavro::Tests::DescribeMessages(fixture->log);
    ASSERT_NE(nullptr, fixture->Param("band[2].gain"));

    c.shrink(*fixture);
    EXPECT_EQ(nullptr, fixture->Param("band[2].gain"));
    const int released = CountEntries(fixture->log, 2, kReleased);
    EXPECT_LE(1, released) << Tavro::Tests::DescribeMessages(fixture->log);
    // Another source changes: a multi-link reads every source again.
    fixture->Param("x")->SetValue(5.0f);

    // The same id comes back with a new item: the reference follows the new object.
    WriteCount(*fixture, 3.0f);
    IParamObject* gain = fixture->Param("band[2].gain");
    ASSERT_NE(nullptr, gain);
    gain->SetValue(7.0f);
    EXPECT_FLOAT_EQ(7.0f, fixture->Param("out")->GetValue());

    // Lowered again, then the model goes (disposing every link) with the item gone.
    WriteCount(*fixture, 1.0f);
    EXPECT_EQ(released + 1, CountEntries(fixture->log, 2, kReleased)) << "one line per removal";
    fixture->Param("x")->SetValue(6.0f);
    fixture.reset();
}

INSTANTIATE_TEST_SUITE_P(Table, CollectionItemReferences, ::testing::ValuesIn(kCrashPaths),
                         [](const ::testing::TestParamInfo<SCrashPath>& info) { return info.param.name; });

// Letting go of an item's object may set off more removals: here the released link writes the
// placeholder's 0, which a second link carries into the collection's own count, so every item
// goes while the first removal is still being handled; a link into another item lets go too.
TEST(CollectionItemReferences, RemovalsSetOffByAReleaseAreHandledToo)
{
    auto fixture = std::make_unique<CModelFactoryFixture>();
    ASSERT_TRUE(
        fixture->ParseAll(Model("<PARAM id=\"y\" default=\"1\" max=\"10\"/><PARAM_LINK from=\"band[2].gain\" to=\"y\"/>"
                                "<PARAM_LINK from=\"y\" to=\"band.count\" trigger_condition=\"modify\"/>"
                                "<PARAM_MULTI_LINK from=\"band[0].gain;x\" to=\"out\"/>")))
        << Tavro::Tests::DescribeMessages(fixture->log);
    WriteCount(*fixture, 2.0f);
    EXPECT_EQ(0, fixture->Collection("band")->GetCount());
    EXPECT_EQ(1, CountEntries(fixture->log, 2,
                              "'band[0].gain' : object removed, the references to it fall back to the placeholder."))
        << Tavro::Tests::DescribeMessages(fixture->log);
    fixture->Param("x")->SetValue(4.0f);
    fixture.reset();
}

// A formula can name an item's object only when the body registers a fixed id.
TEST(CollectionItemReferences, AFormulaParameterLetsGoAndBindsAgain)
{
    auto fixture = std::make_unique<CModelFactoryFixture>();
    ASSERT_TRUE(
        fixture->ParseAll("<MODEL><COLLECTION id=\"solo\" count=\"1\"><PARAM id=\"g\" default=\"1\" max=\"10\"/>"
                          "</COLLECTION><FORMULA_PARAM id=\"f\" formula=\"g*2\" max=\"100\"/></MODEL>"))
        << Tavro::Tests::DescribeMessages(fixture->log);
    fixture->Param("g")->SetValue(3.0f);
    EXPECT_FLOAT_EQ(6.0f, fixture->ConstParam("f")->GetValue());
    fixture->Param("solo.count")->SetValue(0.0f);
    EXPECT_EQ(
        1, CountEntries(fixture->log, 2, "'g' : object removed, the references to it fall back to the placeholder."));
    fixture->Param("solo.count")->SetValue(1.0f);
    fixture->Param("g")->SetValue(4.0f);
    EXPECT_FLOAT_EQ(8.0f, fixture->ConstParam("f")->GetValue());
    fixture->Param("solo.count")->SetValue(0.0f);
    fixture.reset();
}

TEST(CollectionItemReferences, AReleasedLinkReadsThePlaceholder)
{
    CModelFactoryFixture fixture;
    ASSERT_TRUE(fixture.ParseAll(Model("<PARAM_LINK from=\"band[2].gain\" to=\"out\"/>")));
    fixture.Param("band[2].gain")->SetValue(9.0f);
    EXPECT_FLOAT_EQ(9.0f, fixture.Param("out")->GetValue());
    WriteCount(fixture, 2.0f);
    // The placeholder parameter reads 0, as for a link to an unknown name.
    EXPECT_FLOAT_EQ(0.0f, fixture.Param("out")->GetValue());
    EXPECT_FLOAT_EQ(0.0f, fixture.model.GetUnknownParam().GetValue());
}

TEST(CollectionItemReferences, AReferenceUnknownAtTheLinkPhaseIsBoundWhenAnItemRegistersItsId)
{
    CModelFactoryFixture fixture;
    std::string text = Model("<PARAM_LINK from=\"band[4].gain\" to=\"out\"/>");
    EXPECT_FALSE(fixture.ParseAll(text)) << "the link phase reports the unknown id";
    WriteCount(fixture, 5.0f);
    fixture.Param("band[4].gain")->SetValue(3.0f);
    EXPECT_FLOAT_EQ(3.0f, fixture.Param("out")->GetValue());
}

TEST(CollectionItemReferences, AForEachLetsGoOfASourceInsideAnItemAndTakesItBack)
{
    CModelFactoryFixture fixture;
    // The FOREACH's source does not exist yet when sources are bound (items come later in
    // the link phase): that is reported, and the source is bound once its item registers it.
    EXPECT_FALSE(fixture.ParseAll("<MODEL><COLLECTION id=\"band\" count=\"2\"><COLLECTION id=\"$item_id$.taps\" "
                                  "count=\"3\" item_name=\"tap\"><PARAM id=\"$tap$.t\"/></COLLECTION></COLLECTION>"
                                  "<FOREACH id=\"each\" collection_id=\"band[1].taps\"><PARAM id=\"$item_id$.copy\"/>"
                                  "</FOREACH></MODEL>"));
    EXPECT_EQ(1, CountEntries(fixture.log, 0, "band[1].taps: Unknown identifier (object does not exist)."))
        << Tavro::Tests::DescribeMessages(fixture.log);
    ASSERT_NE(nullptr, fixture.ConstCollection("each"));
    EXPECT_EQ(3, fixture.ConstCollection("each")->GetCount());
    EXPECT_NE(nullptr, fixture.ConstParam("each[2].copy"));
    WriteCount(fixture, 1.0f);
    EXPECT_EQ(0, fixture.ConstCollection("each")->GetCount());
    EXPECT_EQ(nullptr, fixture.ConstParam("each[0].copy"));
    WriteCount(fixture, 2.0f);
    EXPECT_EQ(3, fixture.ConstCollection("each")->GetCount());
}

// A caller removing an entry from the objects dictionary directly: the persistent and exposed
// dictionaries, which borrow the entry, and the references let go of it as for RemoveObject.
TEST(CollectionItemReferences, AnEntryRemovedFromTheDictionaryDirectlyIsLetGoOfEverywhere)
{
    CModelFactoryFixture fixture;
    ASSERT_TRUE(fixture.ParseAll("<MODEL><PARAM id=\"p\" persistent=\"true\" exposed=\"true\" max=\"10\"/>"
                                 "<PARAM id=\"out\" max=\"10\"/><PARAM_LINK from=\"p\" to=\"out\"/></MODEL>"));
    ASSERT_NE(nullptr, fixture.model.GetPersistentObjects().Find("p"));
    fixture.model.GetObjects().Remove("p");
    EXPECT_EQ(nullptr, fixture.model.GetPersistentObjects().Find("p"));
    EXPECT_EQ(nullptr, fixture.model.GetExposedObjects().Find("p"));
    EXPECT_EQ(1,
              CountEntries(fixture.log, 2, "'p' : object removed, the references to it fall back to the placeholder."));
    CSkinModel::CState state;
    fixture.model.GetState(state);
    fixture.model.SetState(state);
}

// Any number of collections without a name coexist: none registers a count property.
class NamelessCollections : public ::testing::TestWithParam<int>
{
};

TEST_P(NamelessCollections, CoexistWithoutCountProperties)
{
    std::string text = "<MODEL><COLLECTION id=\"band\" count=\"2\"><PARAM id=\"$item_id$.g\"/></COLLECTION>";
    for (int i = 0; i < GetParam(); ++i)
    {
        text += "<COLLECTION id=\"\" count=\"1\"><PARAM id=\"a" + std::to_string(i) + "\"/></COLLECTION>";
        text += "<FOREACH collection_id=\"band\"><PARAM id=\"f" + std::to_string(i) + "$band_item_id$\"/></FOREACH>";
    }
    text += "</MODEL>";
    CModelFactoryFixture fixture;
    EXPECT_TRUE(fixture.ParseAll(text)) << Tavro::Tests::DescribeMessages(fixture.log);
    EXPECT_EQ(nullptr, fixture.ConstParam(".count"));
    EXPECT_NE(nullptr, fixture.Param("band.count")) << "a named collection keeps its count";
    for (int i = 0; i < GetParam(); ++i)
    {
        EXPECT_NE(nullptr, fixture.ConstParam(("a" + std::to_string(i)).c_str()));
        EXPECT_NE(nullptr, fixture.ConstParam(("f" + std::to_string(i) + "band[1]").c_str()));
    }
}

INSTANTIATE_TEST_SUITE_P(Counts, NamelessCollections, ::testing::Values(2, 3));

} // namespace
