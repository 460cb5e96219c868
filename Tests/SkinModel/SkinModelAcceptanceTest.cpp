// The MODEL acceptance suite: Tests/Data/Models/full.model read whole, with values worked out
// by hand from the language's rules (see the comments in the file and below).

#include <gtest/gtest.h>

#include <string>

#include "SkinModelFactoryTestSupport.h"
#include "Support/MessageLogMatcher.h"
#include "Tavro/Math/IFunction.h"
#include "Tavro/Serialization/CXmlDataObject.h"

namespace Tavro::Tests {
namespace {

using namespace SkinEngine::SkinModelTypes;

const std::string kModelPath = std::string(TAVRO_MODEL_FIXTURES) + "/full.model";

struct CFullModel : CModelFactoryFixture
{
    bool Load() { return factory.Parse(kModelPath.c_str(), true); }
    float Value(const char* id)
    {
        IConstParamObject* param = ConstParam(id);
        EXPECT_NE(nullptr, param) << id;
        return param == nullptr ? -1.0f : param->GetValue();
    }
    std::string Text(const char* id)
    {
        auto* text = SkinEngine::GetTypedObject<IConstStringObject>(model.GetObjects(), id, false);
        EXPECT_NE(nullptr, text) << id;
        return text == nullptr ? "" : text->GetValue();
    }
    bool Has(const char* id) { return model.GetObjects().Find(id) != nullptr; }
};

void ExpectValues(CFullModel& m, std::initializer_list<std::pair<const char*, float>> values)
{
    for (const auto& v : values)
        EXPECT_NEAR(v.second, m.Value(v.first), 1e-5f) << v.first;
}

TEST(ModelAcceptance, TheFullModelAfterItsLinkPhase)
{
    CFullModel m;
    ASSERT_TRUE(m.Load()) << DescribeMessages(m.log);
    EXPECT_TRUE(m.model.IsEnabled());
    // The connection k1 -> mix runs after mix -> inverse and after the items' links: mix takes
    // k1's 0.75 and everything following mix follows it.
    ExpectValues(m, {{"gain", 5},
                     {"mix", 0.75f},
                     {"k1", 0.75f},
                     {"double", 10},
                     {"twice", 10},
                     {"level", 0.5f},
                     {"inverse", 0.25f},
                     {"r0", 0},
                     {"r1", 1},
                     {"r2", 2},
                     {"sum", 2},
                     {"voices[0].depth", 0.75f},
                     {"voices[1].depth", 0.75f},
                     {"copies[0].copy", 0.25f},
                     {"copies[1].copy", 0.25f},
                     {"voices[1].taps[0].delay", 0.75f}});
    EXPECT_EQ("flange", m.Text("caption"));
    EXPECT_EQ("5.0", m.Text("shown"));
    EXPECT_FLOAT_EQ(
        10.0f,
        SkinEngine::GetTypedObject<IConstCurveObject>(m.model.GetObjects(), "shape", false)->GetValue().Evaluate(2.0f));
    EXPECT_EQ(2, m.ConstCollection("voices")->GetCount());
    EXPECT_EQ(2, m.ConstCollection("copies")->GetCount());
    for (const char* id : {"gain", "mix", "label", "voices"})
        EXPECT_NE(nullptr, m.model.GetPersistentObjects().Find(id)) << id;
    for (const char* id : {"level", "voices"})
        EXPECT_NE(nullptr, m.model.GetExposedObjects().Find(id)) << id;
    EXPECT_EQ(nullptr, m.model.GetPersistentObjects().Find("level"));
}

TEST(ModelAcceptance, EditsFlowThroughLinksAndCollections)
{
    CFullModel m;
    ASSERT_TRUE(m.Load()) << DescribeMessages(m.log);

    m.Param("gain")->SetValue(8.0f);
    ExpectValues(m, {{"double", 16}, {"twice", 16}, {"level", 0.8f}});
    EXPECT_EQ("8.0", m.Text("shown"));

    // A source moved: the connection, the reversed link and every item follow.
    m.Param("mix")->SetValue(0.4f);
    ExpectValues(m, {{"k1", 0.4f},
                     {"inverse", 0.6f},
                     {"voices[0].depth", 0.4f},
                     {"voices[1].depth", 0.4f},
                     {"copies[0].copy", 0.6f},
                     {"copies[1].copy", 0.6f}});

    // A count raised: the new item links to mix, and the FOREACH grows with a link into it.
    m.Collection("voices")->SetCount(3);
    EXPECT_EQ(3, m.ConstCollection("copies")->GetCount());
    ExpectValues(m, {{"voices[2].depth", 0.4f}, {"copies[2].copy", 0.6f}, {"voices[2].taps[0].delay", 0.4f}});
    // ... and lowered: the items' objects go, the rest keeps working.
    m.Collection("voices")->SetCount(1);
    EXPECT_EQ(1, m.ConstCollection("copies")->GetCount());
    for (const char* id : {"voices[1].depth", "voices[2].depth", "copies[1].copy", "voices[1].taps[0].delay"})
        EXPECT_FALSE(m.Has(id)) << id;
    m.Param("mix")->SetValue(0.1f);
    ExpectValues(m, {{"voices[0].depth", 0.1f}, {"copies[0].copy", 0.9f}});

    m.Param("r2")->SetValue(0.5f);
    ExpectValues(m, {{"sum", 1}});
    SkinEngine::GetTypedObject<IStringObject>(m.model.GetObjects(), "label", false)->SetValue("chorus");
    EXPECT_EQ("chorus", m.Text("caption"));
}

TEST(ModelAcceptance, StateRoundTripsThroughXmlTextIntoAFreshModel)
{
    char* text = nullptr;
    {
        CFullModel from;
        ASSERT_TRUE(from.Load()) << DescribeMessages(from.log);
        from.Param("gain")->SetValue(8.0f);
        from.Param("mix")->SetValue(0.4f);
        from.Collection("voices")->SetCount(3);
        SkinEngine::GetTypedObject<IStringObject>(from.model.GetObjects(), "label", false)->SetValue("chorus");
        from.Param("level")->SetValue(0.1f); // not persistent: not carried over
        Serialization::CXmlDataObject out("Model", 0);
        ASSERT_TRUE(from.model.Serialize(out));
        ASSERT_TRUE(out.SaveToMemory(text));
    }
    CFullModel to;
    ASSERT_TRUE(to.Load()) << DescribeMessages(to.log);
    Serialization::CXmlDataObject in("Model", 0);
    const bool loaded = in.LoadFromMemory(text, static_cast<int>(std::string(text).size()));
    delete[] text;
    ASSERT_TRUE(loaded);
    ASSERT_TRUE(to.model.DeSerialize(in));
    EXPECT_EQ(3, to.ConstCollection("voices")->GetCount());
    EXPECT_EQ(3, to.ConstCollection("copies")->GetCount());
    // The restored values drive the fresh model's links again.
    // k1 is persistent too: resuming the connection pushes k1 into mix, so a k1 left at its
    // default would take mix back to 0.75.
    ExpectValues(to, {{"gain", 8},
                      {"mix", 0.4f},
                      {"k1", 0.4f},
                      {"twice", 16},
                      {"level", 0.8f},
                      {"inverse", 0.6f},
                      {"voices[2].depth", 0.4f},
                      {"copies[2].copy", 0.6f}});
    EXPECT_EQ("chorus", to.Text("label"));
    EXPECT_EQ("chorus", to.Text("caption"));
}

} // namespace
} // namespace Tavro::Tests
