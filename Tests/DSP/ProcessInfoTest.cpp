/*
 * Tests CProcessInfo, which describes a filter's input and output channels. A count-only
 * constructor gives every channel a default name ("In" or "Out") and an empty comment, and a
 * negative count gives no channels. The array constructor takes names and comments from the arrays
 * in order. A null array makes that side fall back to the defaults. A copy holds its own channel
 * objects but keeps the same text.
 */
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "Tavro/Audio/DSP/CProcessInfo.h"

using namespace Tavro::Audio::DSP;

namespace {

// Returns a std::string so that EXPECT_EQ compares the text of the name rather than two const
// char* pointer values.
template <class I>
std::string NameAt(const Tavro::Containers::TIConstVector<I>& infos, int32_t index)
{
    return infos.GetAt(index).GetName();
}

TEST(ProcessInfoTest, CountsWithoutArraysGiveDefaultNames)
{
    const CProcessInfo none(0, 0);
    EXPECT_EQ(0, none.GetInputInfos().GetCount());
    EXPECT_EQ(0, none.GetOutputInfos().GetCount());

    const CProcessInfo mono(1, 1);
    ASSERT_EQ(1, mono.GetInputInfos().GetCount());
    ASSERT_EQ(1, mono.GetOutputInfos().GetCount());
    EXPECT_EQ("In", NameAt(mono.GetInputInfos(), 0));
    EXPECT_EQ("Out", NameAt(mono.GetOutputInfos(), 0));
    // The comment is compared as a C string; with no array given it is expected to be empty rather
    // than null.
    EXPECT_STREQ("", mono.GetInputInfos().GetAt(0).GetComment());
    EXPECT_STREQ("", mono.GetOutputInfos().GetAt(0).GetComment());

    // Both counts are negative, and the expected result is an empty description on each side, not
    // a failure.
    const CProcessInfo negative(-1, -3);
    EXPECT_EQ(0, negative.GetInputInfos().GetCount());
    EXPECT_EQ(0, negative.GetOutputInfos().GetCount());
}

TEST(ProcessInfoTest, ArraysNameTheChannelsInOrderAndCopiesKeepThem)
{
    const CInputInfo inputs[2] = {CInputInfo("Left in", "first"), CInputInfo("Right in", "second")};
    const COutputInfo outputs[2] = {COutputInfo("Left out", nullptr), COutputInfo("Right out", "r")};
    const CProcessInfo info(2, 2, inputs, outputs);
    const CProcessInfo copy(info);

    for (const CProcessInfo* each : {&info, &copy})
    {
        ASSERT_EQ(2, each->GetInputInfos().GetCount());
        ASSERT_EQ(2, each->GetOutputInfos().GetCount());
        EXPECT_EQ("Left in", NameAt(each->GetInputInfos(), 0));
        EXPECT_EQ("Right in", NameAt(each->GetInputInfos(), 1));
        EXPECT_STREQ("second", each->GetInputInfos().GetAt(1).GetComment());
        EXPECT_EQ("Left out", NameAt(each->GetOutputInfos(), 0));
        EXPECT_EQ("Right out", NameAt(each->GetOutputInfos(), 1));
        EXPECT_STREQ("r", each->GetOutputInfos().GetAt(1).GetComment());
    }
    // Distinct addresses show that the copy built its own channel objects instead of pointing at
    // the source's.
    EXPECT_NE(&info.GetInputInfos().GetAt(0), &copy.GetInputInfos().GetAt(0));
}

TEST(ProcessInfoTest, OnlyOneSideMayComeFromAnArray)
{
    const COutputInfo outputs[2] = {COutputInfo("Out", nullptr), COutputInfo("Out", nullptr)};
    // The input array is null while the output array is given, so only the outputs take names from
    // an array; every input gets the default.
    const CProcessInfo stereo(2, 2, nullptr, outputs);
    EXPECT_EQ("In", NameAt(stereo.GetInputInfos(), 0));
    EXPECT_EQ("In", NameAt(stereo.GetInputInfos(), 1));
    EXPECT_EQ("Out", NameAt(stereo.GetOutputInfos(), 1));
}

} // namespace
