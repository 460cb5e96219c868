/*
 * Checks the legacy preset bank and single presets. A bank built from a raw array counts its
 * presets, tells regular ones apart from kind-1 ones and keeps its own copies. A non-positive
 * count or a null array gives an empty bank. A preset copies its name, text and values, so later
 * changes to the sources do not reach it.
 */
#include <cstdint>
#include <new>
#include <string>

#include <gtest/gtest.h>

#include "Tavro/Audio/DSP/CLegacyPresets.h"
#include "Tavro/Audio/DSP/CParamsValues.h"

using namespace Tavro::Audio::DSP;

namespace {

TEST(LegacyPresetsTest, CountsRegularPresetsApartFromRandomMasks)
{
    // Row 9 is the only one built with kind 1 below, so the bank should report ten presets and
    // nine regular ones. Row 4 is {4, 5}, which the checks on GetAt(4) read back.
    const float rows[10][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 7}, {7, 8}, {8, 9}, {1, 0}};
    const char* names[10] = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "Random"};
    // Presets have no default constructor: build the array in raw storage, as a filter's
    // static table would hold them.
    alignas(CLegacyPreset) unsigned char storage[10 * sizeof(CLegacyPreset)];
    CLegacyPreset* array = reinterpret_cast<CLegacyPreset*>(storage);
    // Each slot is constructed in place. Only the last one gets kind 1, which the test expects to
    // read back as ILegacyPreset::kRandom.
    for (int32_t i = 0; i < 10; ++i)
        new (&array[i]) CLegacyPreset(i == 9 ? 1 : 0, CParamsValues(2, rows[i]), names[i], "");

    {
        const CLegacyPresets bank(10, array);
        EXPECT_EQ(10, bank.GetCount());
        EXPECT_EQ(9, bank.GetRegularCount());
        const ILegacyPreset& last = bank.GetAt(9);
        EXPECT_STREQ("Random", last.GetName());
        EXPECT_EQ(ILegacyPreset::kRandom, last.GetKind());
        EXPECT_EQ(1.0f, last.GetValues().GetValue(0));
        EXPECT_EQ(ILegacyPreset::kRegular, bank.GetAt(4).GetKind());
        EXPECT_EQ(5.0f, bank.GetAt(4).GetValues().GetValue(1));
        EXPECT_NE(&array[4], &bank.GetAt(4)); // the bank holds its own copies

        // The storage is plain bytes, so each preset's destructor has to be called by hand. The
        // bank is still alive here because its block closes later.
        for (int32_t i = 0; i < 10; ++i)
            array[i].~CLegacyPreset();
        // The copies outlive the array they were built from.
        EXPECT_STREQ("E", bank.GetAt(4).GetName());
    }
}

TEST(LegacyPresetsTest, EmptyBanks)
{
    const CLegacyPresets none(0, nullptr);
    EXPECT_EQ(0, none.GetCount());
    EXPECT_EQ(0, none.GetRegularCount());

    const CLegacyPreset one(0, CParamsValues(1), "One", nullptr);
    // A positive count with a null array still gives an empty bank, so the null array is never
    // read.
    const CLegacyPresets noArray(3, nullptr);
    EXPECT_EQ(0, noArray.GetCount());
    EXPECT_EQ(0, noArray.GetRegularCount());
    const CLegacyPresets zeroCount(0, &one);
    EXPECT_EQ(0, zeroCount.GetCount());
    EXPECT_EQ(0, zeroCount.GetRegularCount());
    // A negative count also gives zero presets, so neither count ever goes below zero.
    const CLegacyPresets negativeCount(-2, &one);
    EXPECT_EQ(0, negativeCount.GetCount());
    EXPECT_EQ(0, negativeCount.GetRegularCount());
}

TEST(LegacyPresetsTest, PresetKeepsCopiesOfItsTextsAndValues)
{
    // A null name stays null, while an empty text comes back as a non-null empty string, so null
    // and empty are kept apart.
    const CLegacyPreset unnamed(0, CParamsValues(0), nullptr, "");
    EXPECT_EQ(nullptr, unnamed.GetName());
    ASSERT_NE(nullptr, unnamed.GetText());
    EXPECT_STREQ("", unnamed.GetText());

    std::string name = "Deep";
    const float row[] = {-3.0f, 100.0f};
    auto* source = new CParamsValues(2, row);
    const CLegacyPreset preset(0, *source, name.c_str(), nullptr);
    // The values object, the name string and the source row are changed or freed after
    // construction. The checks below pass only if the preset holds its own copy of each.
    source->SetValue(0, 42.0f);
    name[0] = 'K';
    delete source;
    EXPECT_STREQ("Deep", preset.GetName());
    EXPECT_EQ(nullptr, preset.GetText());
    ASSERT_EQ(2, preset.GetValues().GetCount());
    EXPECT_EQ(-3.0f, preset.GetValues().GetValue(0));

    // The copy constructor puts the name in new storage, so the two pointers differ while the
    // strings match.
    const CLegacyPreset copy(preset);
    EXPECT_STREQ("Deep", copy.GetName());
    EXPECT_NE(preset.GetName(), copy.GetName());
    EXPECT_EQ(100.0f, copy.GetValues().GetValue(1));
}

} // namespace
