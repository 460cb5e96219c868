/*
 * Tests the flanger's fixed description: product info, one input and one output channel, a single
 * static setting, nine parameter descriptions with their value-to-text formatting, and a ten-entry
 * legacy preset bank. These descriptive objects are shared by all instances, which the tests check
 * by comparing addresses. Text runs a value through a parameter's formatter and takes ownership of
 * the returned text.
 */
#include "FlangerTestSupport.h"

#include "Tavro/Audio/DSP/ILegacyPreset.h"
#include "Tavro/Audio/DSP/ILegacyPresets.h"
#include "Tavro/Audio/DSP/IProcessInfo.h"
#include "Tavro/DataModel/Objects/IConstParamInfo.h"
#include "Tavro/DataModel/Objects/IConstProductInfo.h"
#include "Tavro/DataModel/Objects/IParamValueToText.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using PluginsFilters::CFlanger;
using Tavro::DataModel::Objects::IConstParamInfo;

std::string Text(const IConstParamInfo& info, float value)
{
    // ToText hands back a new char array that this code frees with delete[]; a null result becomes
    // an empty string.
    char* text = nullptr;
    info.GetValueToText().ToText(&text, value);
    const std::string result = text != nullptr ? text : "";
    delete[] text;
    return result;
}

} // namespace

TEST(FlangerDescription, InfoAndChannels)
{
    CFlanger flanger;
    EXPECT_STREQ(flanger.GetInfo().GetName(), "Flanger");
    EXPECT_STREQ(flanger.GetInfo().GetVersion(), "1");
    EXPECT_STREQ(flanger.GetInfo().GetComment(), "Classic Flanger Effect");
    ASSERT_EQ(flanger.GetProcessInfo().GetInputInfos().GetCount(), 1);
    ASSERT_EQ(flanger.GetProcessInfo().GetOutputInfos().GetCount(), 1);
    EXPECT_STREQ(flanger.GetProcessInfo().GetInputInfos().GetAt(0).GetName(), "In");
    EXPECT_STREQ(flanger.GetProcessInfo().GetOutputInfos().GetAt(0).GetName(), "Out");

    // Process-wide: every instance returns the same objects.
    CFlanger other;
    // Equal addresses show that the info, process info and preset bank are shared by all instances
    // rather than built per instance.
    EXPECT_EQ(&flanger.GetInfo(), &other.GetInfo());
    EXPECT_EQ(&flanger.GetProcessInfo(), &other.GetProcessInfo());
    EXPECT_EQ(&flanger.GetLegacyPresets(), &other.GetLegacyPresets());
    // Both are 0 on a flanger that has not been started; the tail test sees 2048 after Start with
    // its parameters.
    EXPECT_EQ(flanger.GetTailSize(), 0);
    EXPECT_EQ(flanger.GetLatency(), 0);
}

TEST(FlangerDescription, StaticSettingMaxDelay)
{
    CFlanger flanger;
    ASSERT_EQ(flanger.GetStaticSettingInfos().GetCount(), 1);
    const IConstParamInfo& info = static_cast<const CFlanger&>(flanger).GetStaticSettingInfos().GetAt(0);
    // Type 2 is also the type of every parameter below except Shape, which has type 1 and text
    // labels.
    EXPECT_EQ(info.GetType(), 2);
    EXPECT_STREQ(info.GetName(), "max delay");
    EXPECT_STREQ(info.GetUnit(), "ms");
    EXPECT_STREQ(info.GetComment(), "this caracterizes the maximun available Flanger delay");
    EXPECT_EQ(info.GetMinValue(), 0.0f);
    EXPECT_EQ(info.GetMaxValue(), 60.0f);
    EXPECT_EQ(info.GetDefaultValue(), 20.0f);
}

TEST(FlangerDescription, NineParameters)
{
    struct Expected
    {
        const char* name;
        const char* unit;
        int type;
        float minimum;
        float maximum;
        float defaultValue;
        const char* comment;
        float sample;
        const char* sampleText;
    };
    // The sample texts pin the formatting: Gain and Feedback show an explicit sign, Feedfwd's -50
    // shows its minus sign, Delay and Rate show two decimals, the other percentages are whole
    // numbers, and Shape maps 1 to "Triangle".
    const Expected expected[] = {
        {"Gain", "dB", 2, -20, 20, 0, "", 0.0f, "+0.0"},
        {"Dry", "%", 2, 0, 100, 100, "", 100.0f, "100"},
        {"Feedfwd", "%", 2, -100, 100, 0, "", -50.0f, "-50"},
        {"Feedback", "%", 2, -100, 100, 0, "", 30.0f, "+30"},
        {"Delay", "ms", 2, 0, 10, 5, "", 5.0f, "5.00"},
        {"Depth", "%", 2, 0, 100, 70, "", 70.0f, "70"},
        {"Rate", "Hz", 2, 0, 20, 0.4f, "", 0.4f, "0.40"},
        {"Shape", "", 1, 0, 1, 0, "0: Sine, 1:Triangle", 1.0f, "Triangle"},
        {"Phase", "%", 2, 0, 100, 0, "", 25.0f, "25"},
    };
    CFlanger flanger;
    const auto& infos = static_cast<const CFlanger&>(flanger).GetParamInfos();
    ASSERT_EQ(infos.GetCount(), 9);
    for (int32_t i = 0; i < 9; ++i)
    {
        const IConstParamInfo& info = infos.GetAt(i);
        const Expected& e = expected[i];
        EXPECT_STREQ(info.GetName(), e.name) << i;
        EXPECT_STREQ(info.GetUnit(), e.unit) << i;
        EXPECT_EQ(info.GetType(), e.type) << i;
        EXPECT_EQ(info.GetMinValue(), e.minimum) << i;
        EXPECT_EQ(info.GetMaxValue(), e.maximum) << i;
        EXPECT_EQ(info.GetDefaultValue(), e.defaultValue) << i;
        EXPECT_STREQ(info.GetComment(), e.comment) << i;
        EXPECT_EQ(Text(info, e.sample), e.sampleText) << i;
    }
    // The other Shape label: 0 formats as "Sine".
    EXPECT_EQ(Text(infos.GetAt(CFlanger::kShape), 0.0f), "Sine");
}

TEST(FlangerDescription, FactoryPresetBank)
{
    struct Expected
    {
        const char* name;
        int kind;
        FlangerTest::CParams values;
    };
    // Nine presets have kind 0 and match GetRegularCount; "Random" alone has kind 1, with values
    // that differ from the others in form.
    const Expected expected[] = {
        {"Chorus", 0, {-3, 100, 100, 0, 10, 60, 0.9f, 0, 0}},
        {"Deep Flange", 0, {-3, 100, 70, 75, 5, 100, 0.6f, 0, 0}},
        {"Fast Treble Flange", 0, {-3, 100, 0, 80, 0.5f, 60, 2, 0, 0}},
        {"Helicopter", 0, {-3, 100, 70, 70, 6, 70, 13, 0, 0}},
        {"Slow Bass Flange", 0, {-3, 100, 60, 75, 10, 60, 0.3f, 0, 0}},
        {"Classic Flange", 0, {-3, 100, 70, 70, 1, 60, 0.9f, 1, 0}},
        {"Wow", 0, {-3, 0, 100, 0, 10, 80, 2, 0, 0}},
        {"Vibrato", 0, {-3, 30, 100, 90, 8.5f, 11, 5.5f, 0, 0}},
        {"Metal", 0, {-15, 100, 100, 99, 7, 1, 0.2f, 0, 0}},
        {"Random", 1, {0, 1, 1, 1, 1, 1, 1, 1, 0}},
    };
    CFlanger flanger;
    const auto& bank = flanger.GetLegacyPresets();
    ASSERT_EQ(bank.GetCount(), 10);
    EXPECT_EQ(bank.GetRegularCount(), 9);
    for (int32_t i = 0; i < 10; ++i)
    {
        const auto& preset = bank.GetAt(i);
        EXPECT_STREQ(preset.GetName(), expected[i].name);
        EXPECT_EQ(preset.GetKind(), expected[i].kind) << i;
        EXPECT_STREQ(preset.GetText(), "") << i;
        ASSERT_EQ(preset.GetValues().GetCount(), 9) << i;
        for (int32_t k = 0; k < 9; ++k)
            EXPECT_EQ(preset.GetValues().GetValue(k), expected[i].values[k]) << i << ", " << k;
    }
}
