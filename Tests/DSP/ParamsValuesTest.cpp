/*
 * Tests three parameter containers. CParamsValues is a fixed-length float row that reads zero and
 * ignores writes outside its range. CDynamicParamsVariations holds orders of equal-length rows,
 * and TrimNullVariations removes trailing all-zero orders while keeping the first order and the
 * storage of the removed ones. CConstParamsValuesMux presents two rows as one, reading their
 * counts at each call.
 */
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "Tavro/Audio/DSP/CConstParamsValuesMux.h"
#include "Tavro/Audio/DSP/CDynamicParamsValues.h"
#include "Tavro/Audio/DSP/CDynamicParamsVariations.h"
#include "Tavro/Audio/DSP/CParamsValues.h"

using namespace Tavro::Audio::DSP;

namespace {

// ---- CParamsValues -------------------------------------------------------------------------

TEST(ParamsValuesTest, OutOfRangeAccessReadsZeroAndWritesNothing)
{
    // The count-only constructor fills with zeros. Writes at index 3 or -1 neither land in storage
    // nor extend the row.
    CParamsValues values(3);
    EXPECT_EQ(3, values.GetCount());
    for (int32_t i = 0; i < 3; ++i)
        EXPECT_EQ(0.0f, values.GetValue(i));
    values.SetValue(3, 1.0f);
    values.SetValue(-1, 1.0f);
    EXPECT_EQ(0.0f, values.GetValue(3));
    EXPECT_EQ(0.0f, values.GetValue(-1));
    for (int32_t i = 0; i < 3; ++i)
        EXPECT_EQ(0.0f, values.GetValue(i));

    const CParamsValues empty(0);
    EXPECT_EQ(0, empty.GetCount());
    EXPECT_EQ(0.0f, empty.GetValue(0));

    // A negative count gives an empty row.
    const CParamsValues negative(-4);
    EXPECT_EQ(0, negative.GetCount());
}

TEST(ParamsValuesTest, CopiesAreIndependentOfTheirSource)
{
    const float row[] = {1.5f, -2.0f, 3.25f};
    CParamsValues source(3, row);
    // Copying through the read-only vector interface and through the copy constructor both take
    // their own values, so the later write to source reaches neither copy.
    const Tavro::Containers::TIConstValueVector<float>& face = source;
    const CParamsValues fromFace(face);
    const CParamsValues copy(source);
    source.SetValue(0, 100.0f);
    for (int32_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ(row[i], fromFace.GetValue(i));
        EXPECT_EQ(row[i], copy.GetValue(i));
    }
}

// ---- CDynamicParamsVariations ----------------------------------------------------------------

void Fill(CDynamicParamsVariations& variations, int32_t order, const std::vector<float>& values)
{
    // Fills the first values.size() parameters of one order, leaving any further ones as they
    // were.
    CDynamicParamsValues& target = variations.GetVector().GetAt(order);
    for (size_t i = 0; i < values.size(); ++i)
        target.SetValue(static_cast<int32_t>(i), values[i]);
}

TEST(ParamsVariationsTest, ConstructionGivesZeroedOrdersOfTheParameterCount)
{
    // Every order starts with four zeros, and GetVariation(k) gives read-only access to order k.
    const CDynamicParamsVariations variations(3, 4);
    ASSERT_EQ(3, variations.GetCount());
    for (int32_t k = 0; k < 3; ++k)
    {
        ASSERT_EQ(4, variations.GetVariation(k).GetCount());
        for (int32_t i = 0; i < 4; ++i)
            EXPECT_EQ(0.0f, variations.GetVariation(k).GetValue(i));
    }
}

struct TrimCase
{
    const char* name;
    std::vector<std::vector<float>> orders;
    int32_t expectedCount;
};

TEST(ParamsVariationsTest, TrimNullVariationsDropsOnlyTrailingAllZeroOrders)
{
    // Orders are removed from the top down while all of their values compare equal to zero, so
    // -0.0 counts as zero. The first order is never removed, and a zero order below a non-zero one
    // stays. 1e-30 is non-zero, so that case keeps all three orders.
    const TrimCase cases[] = {
        {"single order stays", {{1.0f, 2.0f}}, 1},
        {"single zero order stays", {{0.0f, 0.0f}}, 1},
        {"zero increments dropped", {{1.0f, 2.0f}, {0.0f, 0.0f}}, 1},
        {"negative zero counts as zero", {{1.0f, 2.0f}, {-0.0f, 0.0f}}, 1},
        {"one non-zero increment kept", {{1.0f, 2.0f}, {0.0f, 0.5f}}, 2},
        {"zero second increments dropped", {{1.0f, 2.0f}, {0.1f, 0.0f}, {0.0f, 0.0f}}, 2},
        {"both higher orders dropped", {{1.0f, 2.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}}, 1},
        {"non-zero second increments keep the zero first", {{1.0f, 2.0f}, {0.0f, 0.0f}, {0.0f, 1e-30f}}, 3},
    };
    for (const TrimCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        CDynamicParamsVariations variations(static_cast<int32_t>(c.orders.size()), 2);
        for (size_t k = 0; k < c.orders.size(); ++k)
            Fill(variations, static_cast<int32_t>(k), c.orders[k]);
        variations.TrimNullVariations();
        EXPECT_EQ(c.expectedCount, variations.GetCount());
        // The first order's values survive every trim.
        EXPECT_EQ(c.orders[0][0], variations.GetVariation(0).GetValue(0));
    }
}

TEST(ParamsVariationsTest, AnEmptyHigherOrderIsDropped)
{
    // With zero parameters, the second order has no non-zero value, so it is dropped and only the
    // first remains.
    CDynamicParamsVariations variations(2, 0);
    variations.TrimNullVariations();
    EXPECT_EQ(1, variations.GetCount());
}

TEST(ParamsVariationsTest, RestoringTheCountAfterTrimmingKeepsTheOrderStorage)
{
    CDynamicParamsVariations variations(2, 3);
    Fill(variations, 0, {1.0f, 2.0f, 3.0f});
    // The data pointer of order 1 is saved before trimming to show later that trimming only lowers
    // the count.
    const float* storage = variations.GetVector().GetAt(1).GetVector().GetData();
    variations.TrimNullVariations();
    ASSERT_EQ(1, variations.GetCount());

    // Raising the count back to 2 brings back the same order with its three-value row instead of
    // new storage.
    variations.GetVector().SetCount(2);
    ASSERT_EQ(2, variations.GetCount());
    EXPECT_EQ(storage, variations.GetVector().GetAt(1).GetVector().GetData());
    ASSERT_EQ(3, variations.GetVariation(1).GetCount());
    Fill(variations, 1, {0.0f, 0.25f, 0.0f});
    EXPECT_EQ(0.25f, variations.GetVariation(1).GetValue(1));
    // The restored order now holds 0.25, so this trim keeps both orders.
    variations.TrimNullVariations();
    EXPECT_EQ(2, variations.GetCount());
}

TEST(ParamsVariationsTest, DynamicValuesAssignmentResizesAndCopies)
{
    const float row[] = {4.0f, 5.0f, 6.0f, 7.0f};
    const CDynamicParamsValues source(4, row);
    CDynamicParamsValues target(1);
    // Assignment grows the one-value target to the source's four values.
    target = source;
    ASSERT_EQ(4, target.GetCount());
    for (int32_t i = 0; i < 4; ++i)
        EXPECT_EQ(row[i], target.GetValue(i));
}

// ---- CConstParamsValuesMux -------------------------------------------------------------------

TEST(ParamsValuesMuxTest, ConcatenatesTwoVectorsAndFollowsTheirCounts)
{
    float left[10];
    float right[9];
    for (int32_t i = 0; i < 10; ++i)
        left[i] = static_cast<float>(i);
    for (int32_t i = 0; i < 9; ++i)
        right[i] = 100.0f + static_cast<float>(i);
    // first takes only 9 of the 10 left values, so the mux spans 18 values, with right starting at
    // index 9.
    CDynamicParamsValues first(9, left);
    const CDynamicParamsValues second(9, right);
    const CConstParamsValuesMux mux(&first, &second);

    EXPECT_EQ(18, mux.GetCount());
    EXPECT_EQ(8.0f, mux.GetValue(8));
    EXPECT_EQ(100.0f, mux.GetValue(9));
    EXPECT_EQ(108.0f, mux.GetValue(17));

    // Growing first to 10 shifts second along by one, because the mux reads the counts live. Index
    // 9 is now first's new value, and right's first value moves to index 10.
    first.GetVector().SetCount(10);
    first.SetValue(9, 9.0f);
    EXPECT_EQ(19, mux.GetCount());
    EXPECT_EQ(9.0f, mux.GetValue(9));
    EXPECT_EQ(100.0f, mux.GetValue(10));
}

TEST(ParamsValuesMuxTest, RebindingSwitchesBothVectors)
{
    const float a[] = {1.0f};
    const float b[] = {2.0f, 3.0f};
    const CParamsValues one(1, a);
    const CParamsValues two(2, b);
    // Both slots may point at the same row, giving a count of 2. SetVectors replaces both, and
    // index 2 then falls in the second row, which is one's single value.
    CConstParamsValuesMux mux(&one, &one);
    EXPECT_EQ(2, mux.GetCount());
    mux.SetVectors(&two, &one);
    EXPECT_EQ(3, mux.GetCount());
    EXPECT_EQ(3.0f, mux.GetValue(1));
    EXPECT_EQ(1.0f, mux.GetValue(2));
}

} // namespace
