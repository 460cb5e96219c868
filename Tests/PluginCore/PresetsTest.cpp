// Factory presets of an instance: the filter's built-in bank when "factory.presets" cannot be
// read, the bank file's records otherwise, and single "*.preset" files.
#include "InternalsTestSupport.h"

#include "PluginsFilters/CFlanger.h"
#include "Tavro/Audio/DSP/ILegacyPresets.h"
#include "Tavro/Audio/Plugin/CAudioPluginLegacyPreset.h"
#include "Tavro/Audio/Plugin/CAudioPluginXMLPresets.h"
#include "Tavro/Audio/Plugin/IPreset.h"
#include "Tavro/Audio/Plugin/PresetFiles.h"
#include "Tavro/DataModel/Objects/IConstParamInfo.h"
#include "Tavro/Serialization/CXmlDataObject.h"
#include "Tavro/Serialization/IntToText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace Tavro::Tests {

namespace {

using Audio::Plugin::CAudioPluginLegacyPreset;
using Audio::Plugin::IPreset;

// Host parameter ids of the flanger behind the bypass.
enum
{
    kBypass = 0,
    kGain,
    kDry,
    kFeedfwd,
    kFeedback,
    kDelay,
    kDepth,
    kRate,
    kShape,
    kPhase,
    kParamCount
};

const char* const kBuiltInNames[] = {
    "Chorus", "Deep Flange", "Fast Treble Flange", "Helicopter", "Slow Bass Flange", "Classic Flange", "Wow", "Vibrato",
    "Metal",  "Random"};

} // namespace

class Presets : public InternalsTest
{
protected:
    std::string FactoryPresetsPath() const { return DataFolder() + "/Presets/factory.presets"; }

    // An instance whose state differs from a fresh one's in every part a preset carries:
    // parameters, bypass, program name and GUI state.
    CInstance& MakeSource(const char* name, float gain)
    {
        CInstance& source = Make();
        source.params->Set(kBypass, 1.0f);
        source.params->Set(kGain, gain);
        source.params->Set(kDelay, 2.5f);
        source.params->Set(kShape, 1.0f);
        source.internals->GetProgramName().Assign(name);
        source.gui->zoom = 150;
        return source;
    }

    // Writes "factory.presets": "PresetCount" = *count (none when count is null) and one
    // record per source, Preset0 onwards.
    void WriteBank(const std::vector<const CAudioPluginInternalsBase*>& records, const int* count)
    {
        Serialization::CXmlDataObject bank("Presets", 0);
        if (count != nullptr)
            bank.WriteInt("PresetCount", *count);
        for (size_t i = 0; i < records.size(); ++i)
        {
            Core::CCharString key;
            Serialization::MakeIndexedName("Preset", static_cast<int>(i), key);
            bank.WriteObject(key.GetString(), *records[i]);
        }
        ASSERT_TRUE(bank.SaveFile(FactoryPresetsPath().c_str()));
    }
};

// ---- Built-in bank

TEST_F(Presets, WithoutABankFileTheFiltersTenBuiltInPresetsAreOffered)
{
    CInstance& instance = Make();
    Audio::Plugin::CAudioPluginInternalsBase::CPresets& presets = instance.internals->GetPresets();
    ASSERT_EQ(presets.GetCount(), 10);
    for (int32_t i = 0; i < 10; ++i)
        EXPECT_STREQ(presets.GetAt(i).GetName(), kBuiltInNames[i]);

    // Beyond the bank, or not attached: no name, and applying changes nothing.
    CAudioPluginLegacyPreset beyond(instance.internals.get(), 10);
    CAudioPluginLegacyPreset negative(instance.internals.get(), -1);
    CAudioPluginLegacyPreset detached;
    const std::string before = SaveXml(*instance.internals);
    for (CAudioPluginLegacyPreset* preset : {&beyond, &negative, &detached})
    {
        EXPECT_STREQ(preset->GetName(), "");
        preset->Apply();
    }
    EXPECT_EQ(SaveXml(*instance.internals), before);
}

TEST_F(Presets, APlainBuiltInPresetSetsBypassOffItsValuesAndItsName)
{
    CInstance& instance = Make();
    const Audio::DSP::ILegacyPresets& bank = instance.internals->GetFilter().GetLegacyPresets();
    for (int32_t p = 0; p < 9; ++p)
    {
        SCOPED_TRACE(kBuiltInNames[p]);
        instance.params->Set(kBypass, 1.0f);
        instance.internals->GetPresets().GetAt(p).Apply();
        EXPECT_EQ(instance.params->Get(kBypass), 0.0f);
        for (int32_t i = kGain; i < kParamCount; ++i)
            EXPECT_EQ(instance.params->Get(i), bank.GetAt(p).GetValues().GetValue(i - 1)) << "parameter " << i;
        EXPECT_STREQ(instance.internals->GetProgramName().GetString(), kBuiltInNames[p]);
    }

    // The bank's row, written out once: "Deep Flange".
    instance.internals->GetPresets().GetAt(1).Apply();
    const float deepFlange[kParamCount] = {0.0f, -3.0f, 100.0f, 70.0f, 75.0f, 5.0f, 100.0f, 0.6f, 0.0f, 0.0f};
    for (int32_t i = 0; i < kParamCount; ++i)
        EXPECT_EQ(instance.params->Get(i), deepFlange[i]) << "parameter " << i;
}

TEST_F(Presets, RandomKeepsMaskedOutParametersAndDrawsTheOthersWithinTheirRanges)
{
    CInstance& instance = Make();
    const auto& infos = static_cast<const CAudioPluginInternalsBase&>(*instance.internals).GetInputParamInfos();
    IPreset& random = instance.internals->GetPresets().GetAt(9);
    // The draws are not reproducible: only ranges, whole values and untouched parameters are
    // checked, over enough applications to meet both shapes.
    for (int round = 0; round < 40; ++round)
    {
        instance.params->Set(kBypass, 1.0f);
        instance.params->Set(kGain, 7.5f);
        instance.params->Set(kPhase, 33.0f);
        random.Apply();
        EXPECT_EQ(instance.params->Get(kBypass), 0.0f);
        EXPECT_EQ(instance.params->Get(kGain), 7.5f);
        EXPECT_EQ(instance.params->Get(kPhase), 33.0f);
        for (int32_t i = kDry; i <= kShape; ++i)
        {
            const float value = instance.params->Get(i);
            EXPECT_GE(value, infos.GetAt(i).GetMinValue()) << "parameter " << i;
            EXPECT_LE(value, infos.GetAt(i).GetMaxValue()) << "parameter " << i;
        }
        // An enumeration gets a whole value, so the "Sine"/"Triangle" the display shows is
        // the oscillator the flanger switches to.
        const float shape = instance.params->Get(kShape);
        EXPECT_TRUE(shape == 0.0f || shape == 1.0f) << shape;
        EXPECT_STREQ(instance.internals->GetProgramName().GetString(), "Random");
    }
}

TEST_F(Presets, BeforeTheHostConnectsABuiltInPresetOnlyNamesTheProgram)
{
    CInstance& instance = Make(false);
    instance.internals->GetPresets().GetAt(3).Apply();
    EXPECT_STREQ(instance.internals->GetProgramName().GetString(), "Helicopter");
    instance.internals->GetPresets().GetAt(9).Apply();
    EXPECT_STREQ(instance.internals->GetProgramName().GetString(), "Random");
    for (int32_t i = 0; i < kParamCount; ++i)
        EXPECT_EQ(instance.params->Get(i), instance.params->GetAt(i).GetInfo().GetDefaultValue());
}

// ---- Bank file

TEST_F(Presets, ABankOfThreeListsItsRecordsNamesAndAppliesAWholeRecord)
{
    CInstance& a = MakeSource("Alpha", -6.0f);
    CInstance& b = MakeSource("Beta", 4.0f);
    b.params->Set(kRate, 12.0f);
    CInstance& c = MakeSource("Gamma", 1.0f);
    const int count = 3;
    WriteBank({a.internals.get(), b.internals.get(), c.internals.get()}, &count);

    CInstance& instance = Make();
    Audio::Plugin::CAudioPluginInternalsBase::CPresets& presets = instance.internals->GetPresets();
    ASSERT_EQ(presets.GetCount(), 3);
    EXPECT_STREQ(presets.GetAt(0).GetName(), "Alpha");
    EXPECT_STREQ(presets.GetAt(1).GetName(), "Beta");
    EXPECT_STREQ(presets.GetAt(2).GetName(), "Gamma");
    EXPECT_STREQ(presets.GetAt(1).GetName(), "Beta");

    presets.GetAt(1).Apply();
    EXPECT_EQ(SaveXml(*instance.internals), SaveXml(*b.internals));
    EXPECT_STREQ(instance.internals->GetProgramName().GetString(), "Beta");
    EXPECT_EQ(instance.params->Get(kRate), 12.0f);
    EXPECT_EQ(instance.params->Get(kBypass), 1.0f);
    EXPECT_EQ(instance.gui->zoom, 150);

    // The name is read anew from the bank's data object at every call.
    a.internals->GetProgramName().Assign("Renamed");
    instance.internals->GetFactoryPresetDocument().WriteObject("Preset0", *a.internals);
    EXPECT_STREQ(presets.GetAt(0).GetName(), "Renamed");
}

TEST_F(Presets, BankCountsAndRecordsThatDoNotMatch)
{
    CInstance& a = MakeSource("Alpha", -6.0f);
    CInstance& unnamed = MakeSource("", 2.0f);
    struct Case
    {
        const char* what;
        bool hasCount;
        int count;
        int32_t expectedCount;
    };
    const Case cases[] = {
        {"no PresetCount: an empty list, no built-in presets", false, 0, 0},
        {"negative PresetCount: an empty list", true, -5, 0},
        {"more entries than records", true, 4, 4},
        {"absurd PresetCount: bounded", true, 2000000000, Audio::Plugin::CAudioPluginXMLPresets::kMaxPresets},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        WriteBank({a.internals.get(), unnamed.internals.get()}, c.hasCount ? &c.count : nullptr);
        CInstance& instance = Make();
        Audio::Plugin::CAudioPluginInternalsBase::CPresets& presets = instance.internals->GetPresets();
        ASSERT_EQ(presets.GetCount(), c.expectedCount);
        if (c.expectedCount == 0)
            continue;
        EXPECT_STREQ(presets.GetAt(0).GetName(), "Alpha");
        // A record without "progName" and entries without a record are named "" ...
        EXPECT_STREQ(presets.GetAt(1).GetName(), "");
        EXPECT_STREQ(presets.GetAt(3).GetName(), "");
        // ... and an entry without a record changes nothing.
        const std::string before = SaveXml(*instance.internals);
        presets.GetAt(3).Apply();
        presets.GetAt(c.expectedCount - 1).Apply();
        EXPECT_EQ(SaveXml(*instance.internals), before);
    }
}

TEST_F(Presets, ABankFileThatDoesNotParseFallsBackToTheBuiltInPresets)
{
    const char* const texts[] = {
        "<Presets><PresetCount>3</PresetCount><Preset0><progName>Alpha</progName>", // truncated
        "not xml at all",
        "",
    };
    for (const char* text : texts)
    {
        SCOPED_TRACE(text);
        WriteTextFile(FactoryPresetsPath(), text);
        CInstance& instance = Make();
        ASSERT_EQ(instance.internals->GetPresets().GetCount(), 10);
        EXPECT_STREQ(instance.internals->GetPresets().GetAt(0).GetName(), "Chorus");
    }
}

// ---- Single preset files

TEST_F(Presets, APresetFileCarriesTheWholeStateAndABrokenOneChangesNothing)
{
    CInstance& source = MakeSource("Mine", -12.0f);
    const std::string path = m_root + "/mine.preset";
    ASSERT_TRUE(Audio::Plugin::SavePresetFile(*source.internals, path.c_str()));
    const std::string text = ReadTextFile(path);
    EXPECT_NE(text.find("<Preset>"), std::string::npos);

    CInstance& target = Make();
    ASSERT_TRUE(Audio::Plugin::LoadPresetFile(*target.internals, path.c_str()));
    EXPECT_EQ(SaveXml(*target.internals), SaveXml(*source.internals));
    EXPECT_EQ(target.params->Get(kGain), -12.0f);

    // The root's name is not examined.
    std::string renamed = text;
    renamed.replace(renamed.find("<Preset>"), 8, "<Other>");
    renamed.replace(renamed.rfind("</Preset>"), 9, "</Other>");
    WriteTextFile(path, renamed);
    CInstance& other = Make();
    ASSERT_TRUE(Audio::Plugin::LoadPresetFile(*other.internals, path.c_str()));
    EXPECT_STREQ(other.internals->GetProgramName().GetString(), "Mine");

    // A file that does not parse, or none at all: false, and the state is untouched (a
    // record read from nothing would have reset everything to "Default").
    const std::string before = SaveXml(*target.internals);
    WriteTextFile(path, text.substr(0, text.size() / 2));
    EXPECT_FALSE(Audio::Plugin::LoadPresetFile(*target.internals, path.c_str()));
    EXPECT_FALSE(Audio::Plugin::LoadPresetFile(*target.internals, (m_root + "/missing.preset").c_str()));
    EXPECT_EQ(SaveXml(*target.internals), before);
    EXPECT_STREQ(target.internals->GetProgramName().GetString(), "Mine");

    // A file that cannot be written reports it.
    EXPECT_FALSE(Audio::Plugin::SavePresetFile(*source.internals, (m_root + "/no/such/folder/x.preset").c_str()));
}

} // namespace Tavro::Tests
