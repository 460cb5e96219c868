/*
 * Checks that CConstFunctionValuesMux presents two curve vectors as one sequence. Indices below
 * the first vector's count map to it, and the rest map to the second vector, shifted down by that
 * count. The tests also expect the mux to return references to the vectors' own elements and to
 * read the counts on every call rather than caching them. SetVectors swaps in new vectors.
 */
#include <gtest/gtest.h>

#include "Tavro/Containers/TPointersValueVector.h"
#include "Tavro/Math/CConstFunctionValuesMux.h"
#include "Tavro/Math/CConstantFunction.h"

using namespace Tavro::Math;
using Curves = Tavro::Containers::TPointersValueVector<IFunction>;

namespace {

// A vector of count constant curves valued first, first + 1, ...
void Fill(Curves& curves, int count, float first)
{
    // Resizing first means calling Fill again on a filled vector changes its count, which
    // FollowsItsVectorsAtOnce relies on.
    curves.SetCount(count);
    for (int i = 0; i < count; ++i)
        curves.SetValue(i, CConstantFunction(first + static_cast<float>(i)));
}

} // namespace

TEST(FunctionValuesMux, PresentsTheFirstVectorThenTheSecond)
{
    Curves first;
    Curves second;
    Fill(first, 2, 10.0f);
    Fill(second, 3, 20.0f);
    CConstFunctionValuesMux mux(&first, &second);

    // The count is 2 + 3, so mux index i of 2 or more maps to index i - 2 of the second vector.
    ASSERT_EQ(5, mux.GetCount());
    const float expected[] = {10.0f, 11.0f, 20.0f, 21.0f, 22.0f};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(expected[i], mux.GetValue(i).Evaluate(0.0f)) << i;
    // Elements are the vectors' own objects, not copies.
    EXPECT_EQ(&first.GetValue(1), &mux.GetValue(1));
    EXPECT_EQ(&second.GetValue(0), &mux.GetValue(2));
}

TEST(FunctionValuesMux, AnEmptyFirstVectorPassesEveryIndexToTheSecond)
{
    Curves empty;
    Curves second;
    Fill(second, 3, 20.0f);
    CConstFunctionValuesMux mux(&empty, &second);
    ASSERT_EQ(3, mux.GetCount());
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(&second.GetValue(i), &mux.GetValue(i));
}

TEST(FunctionValuesMux, FollowsItsVectorsAtOnce)
{
    Curves first;
    Curves second;
    Fill(first, 1, 10.0f);
    Fill(second, 1, 20.0f);
    CConstFunctionValuesMux mux(&first, &second);
    // With one curve in each vector, index 1 is past the first vector and lands on index 0 of the
    // second.
    EXPECT_EQ(20.0f, mux.GetValue(1).Evaluate(0.0f));

    // Nothing is cached: a vector that grows is seen at the next call.
    Fill(first, 2, 30.0f);
    EXPECT_EQ(3, mux.GetCount());
    // Once the first vector holds 30 and 31, index 1 reads 31 and the second vector now starts at
    // index 2.
    EXPECT_EQ(31.0f, mux.GetValue(1).Evaluate(0.0f));
    EXPECT_EQ(20.0f, mux.GetValue(2).Evaluate(0.0f));

    Curves third;
    Fill(third, 4, 40.0f);
    mux.SetVectors(&third, &first);
    // third holds 40..43 and first holds 30 and 31, so index 3 is third's last curve and index 4
    // is first's index 0.
    EXPECT_EQ(6, mux.GetCount());
    EXPECT_EQ(43.0f, mux.GetValue(3).Evaluate(0.0f));
    EXPECT_EQ(30.0f, mux.GetValue(4).Evaluate(0.0f));
}
