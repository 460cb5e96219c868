/*
 * Drives the shared base of the DSP filters through a minimal one-in, one-out subclass that adds
 * parameter 0 to its input and logs every hook the base calls. Initialize applies static settings,
 * sets parameters from their defaults, and resets tail and state before the output hooks run.
 * ProcessTail uses a tail counter to decide between running Process on silence and writing zeros
 * while applying only order 0 of the variations and calling Skip. Further tests check that the
 * parameter descriptions are copied per filter while the process info and the empty output
 * defaults are shared process-wide, and that Clone carries the base state.
 */
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Tavro/Audio/DSP/CAudioStreams.h"
#include "Tavro/Audio/DSP/CBaseCoreDSPFilter.h"
#include "Tavro/Audio/DSP/CDynamicParamsVariations.h"
#include "Tavro/Audio/DSP/CParamsValues.h"
#include "Tavro/Audio/DSP/CProcessInfo.h"
#include "Tavro/Audio/DSP/ILegacyPresets.h"
#include "Tavro/Core/IDirty.h"
#include "Tavro/CoreUtilities/TCollection.h"
#include "Tavro/DataModel/Objects/CParamInfo.h"
#include "Tavro/DataModel/Objects/CProductInfo.h"
#include "Tavro/Math/IFunction.h"

using namespace Tavro::Audio::DSP;
using Tavro::Containers::TIConstValueVector;
using Tavro::Containers::TIConstVector;
using Tavro::Containers::TIVector;
using Tavro::DataModel::Objects::CParamInfo;
using Tavro::DataModel::Objects::IConstParamInfo;

namespace {

using CParamInfoCollection = Tavro::CoreUtilities::TCollection<CParamInfo, IConstParamInfo>;

// The process-wide descriptions of the test filter, built once as a real filter does.
const CParamInfoCollection& StaticSettingInfos()
{
    // The last three values are minimum 1, maximum 64 and default 8; Initialize applies the
    // default 8 when no settings are given.
    static const CParamInfo s_infos[] = {CParamInfo(2, "size", "samples", "", nullptr, true, 1, 64, 8)};
    static const CParamInfoCollection s_collection(1, s_infos);
    return s_collection;
}

const CParamInfoCollection& ParamInfos()
{
    // Defaults 2 for Level and 1 for Mode are what Initialize passes to SetParams.
    static const CParamInfo s_infos[] = {CParamInfo(2, "Level", "", "", nullptr, true, -10, 10, 2),
                                         CParamInfo(1, "Mode", "", "", nullptr, true, 0, 3, 1)};
    static const CParamInfoCollection s_collection(2, s_infos);
    return s_collection;
}

// A one-in, one-out filter that adds parameter 0 (applied per sample from the variations) to
// its input, and logs the hooks it sees.
class CTestFilter : public CBaseCoreDSPFilter
{
public:
    // The descriptions go in before any Initialize call, which reads their defaults; m_tailSize
    // belongs to the base.
    explicit CTestFilter(int32_t tailSize = 0)
    {
        SetStaticSettingInfos(StaticSettingInfos());
        SetParamInfos(ParamInfos());
        m_tailSize = tailSize;
    }

    // The defaulted copy also copies the base members: sample rate, tail size and counter, and the
    // filter's own description copies.
    CTestFilter(const CTestFilter& other) = default;

    IFilter* Clone() const override { return new CTestFilter(*this); }

    const Tavro::DataModel::Objects::IConstProductInfo& GetInfo() const override
    {
        static const Tavro::DataModel::Objects::CProductInfo s_info("Test", "1", "", "adds a level");
        return s_info;
    }

    const IProcessInfo& GetProcessInfo() const override
    {
        static const CProcessInfo s_info(1, 1);
        return s_info;
    }

    void SetParams(const TIConstValueVector<float>& values) override
    {
        log.push_back("SetParams");
        // Only the first two values are read, so values must hold at least two.
        m_params[0] = values.GetValue(0);
        m_params[1] = values.GetValue(1);
    }

    void Process(const TIConstVector<IAudioStream>& inputs, TIVector<IAudioStream>& outputs, int32_t sampleCount,
                 const IParamsVariations* variations) override
    {
        // Audio thread: no lock, no allocation, no throw.
        ++processCalls;
        // Order 0 starts at the current level, so with no variations every sample adds that value.
        float orders[3] = {m_params[0], 0.0f, 0.0f};
        const int32_t count = variations != nullptr ? variations->GetCount() : 0;
        // At most three orders are used; any beyond that are ignored.
        for (int32_t k = 0; k < count && k < 3; ++k)
            orders[k] = variations->GetVariation(k).GetValue(0);
        // Parameter 1 has no ramp: it takes order 0's value directly.
        if (count >= 1)
            m_params[1] = variations->GetVariation(0).GetValue(1);

        const IAudioStream& in = inputs.GetAt(0);
        IAudioStream& out = outputs.GetAt(0);
        const float* x = in.GetData();
        float* y = out.GetData();
        for (int32_t s = 0; s < sampleCount; ++s)
        {
            y[s * out.GetStride()] = x[s * in.GetStride()] + orders[0];
            // Updates run from the highest order down, so each order adds the already-advanced
            // next one. For orders {0, 0.5}: y is 1, then order 0 becomes 0.5 and y is 1.5, and so
            // on.
            for (int32_t k = count - 2; k >= 0; --k)
                orders[k] += orders[k + 1];
        }
        // Keeps where the ramp ended, so the next block continues from that value.
        m_params[0] = orders[0];
    }

    // Counts skipped samples; ResetState zeroes the count, which lets tests see whether state was
    // reset.
    void Skip(int32_t sampleCount) override { skipped += sampleCount; }

    void ApplyStaticSettings(const TIConstValueVector<float>& settings) override
    {
        log.push_back("ApplyStaticSettings");
        appliedSize = settings.GetValue(0);
        // Captures the rate when the hook runs, showing that the base stores the new rate before
        // applying settings.
        sampleRateSeenByHooks = m_sampleRate;
    }

    void ResetState() override
    {
        log.push_back("ResetState");
        skipped = 0;
    }

    void UpdateOutputParams() override { log.push_back("UpdateOutputParams"); }
    void UpdateOutputCurves() override { log.push_back("UpdateOutputCurves"); }

    void ResetTail() override
    {
        log.push_back("ResetTail");
        // Calls the base to restart its tail counter.
        CBaseCoreDSPFilter::ResetTail();
    }

    // These accessors expose protected base members to the tests.
    double GetSampleRate() const { return m_sampleRate; }
    float GetParam(int32_t index) const { return m_params[index]; }
    int64_t GetTailCounter() const { return m_tailCounter; }
    void SetTailCounter(int64_t counter) { m_tailCounter = counter; }

    std::vector<std::string> log;
    float appliedSize = -1.0f;
    double sampleRateSeenByHooks = -1.0;
    int64_t skipped = 0;
    int32_t processCalls = 0;

private:
    float m_params[2] = {-1.0f, -1.0f};
};

// One block of n samples over owned input and output buffers.
struct CBlock
{
    // The output is prefilled with −7 so that any sample the filter leaves untouched stands out.
    explicit CBlock(int32_t n, float inputValue = 1.0f, float outputValue = -7.0f)
        : input(static_cast<size_t>(n), inputValue),
          output(static_cast<size_t>(n), outputValue),
          inRecord(input.data(), 0, n, 1),
          outRecord(output.data(), 0, n, 1),
          inputs(1, &inRecord),
          outputs(1, &outRecord)
    {
    }

    std::vector<float> input;
    std::vector<float> output;
    // Declared after the vectors and before the vectors-of-records, because members initialize in
    // declaration order and each takes the address of the one before.
    CAudioStream inRecord;
    CAudioStream outRecord;
    CAudioStreams inputs;
    CAudioStreams outputs;
};

TEST(BaseFilterTest, ConstructorCopiesTheDescriptions)
{
    CTestFilter filter;
    const IFilter& face = filter;
    ASSERT_EQ(1, face.GetStaticSettingInfos().GetCount());
    EXPECT_STREQ("size", face.GetStaticSettingInfos().GetAt(0).GetName());
    ASSERT_EQ(2, face.GetParamInfos().GetCount());
    EXPECT_STREQ("Mode", face.GetParamInfos().GetAt(1).GetName());
    EXPECT_EQ(1, face.GetParamInfos().GetAt(1).GetType());
    EXPECT_EQ(10.0f, face.GetParamInfos().GetAt(0).GetMaxValue());
    // Own copies, not the process-wide originals.
    EXPECT_NE(&ParamInfos().GetAt(0), &face.GetParamInfos().GetAt(0));
    // Both overloads return the same collection.
    EXPECT_EQ(&face.GetParamInfos(), &filter.GetParamInfos());
    EXPECT_EQ(&face.GetStaticSettingInfos(), &filter.GetStaticSettingInfos());
}

TEST(BaseFilterTest, InitializeRunsItsStepsInOrderWithDefaults)
{
    CTestFilter filter;
    filter.Initialize(nullptr, true, 44100.0);
    // Settings come before parameters, and both come before the tail and state resets; the output
    // hooks run last.
    const std::vector<std::string> expected = {"ApplyStaticSettings", "SetParams",          "ResetTail",
                                               "ResetState",          "UpdateOutputParams", "UpdateOutputCurves"};
    EXPECT_EQ(expected, filter.log);
    EXPECT_EQ(8.0f, filter.appliedSize);
    EXPECT_EQ(44100.0, filter.sampleRateSeenByHooks);
    EXPECT_EQ(2.0f, filter.GetParam(0));
    EXPECT_EQ(1.0f, filter.GetParam(1));
}

TEST(BaseFilterTest, InitializeWithoutResetKeepsParametersAndTakesGivenSettings)
{
    CTestFilter filter;
    filter.Initialize(nullptr, true, 44100.0);
    const float values[] = {5.0f, 3.0f};
    filter.SetParams(CParamsValues(2, values));
    filter.Skip(100);

    const float settings[] = {32.0f};
    filter.log.clear();
    // Without reset the parameters stay at 5 and 3, but ResetState still runs, and null settings
    // fall back to the default size 8.
    filter.Initialize(nullptr, false, 96000.0);
    EXPECT_EQ(96000.0, filter.GetSampleRate());
    EXPECT_EQ(0, filter.skipped); // fresh state
    EXPECT_EQ(5.0f, filter.GetParam(0));
    EXPECT_EQ(3.0f, filter.GetParam(1));
    EXPECT_EQ(8.0f, filter.appliedSize); // none given: the default

    const CParamsValues given(1, settings);
    filter.Initialize(&given, false, 48000.0);
    EXPECT_EQ(32.0f, filter.appliedSize);
    EXPECT_EQ(48000.0, filter.GetSampleRate());
    EXPECT_EQ(5.0f, filter.GetParam(0));
}

TEST(BaseFilterTest, ProcessAppliesVariationOrdersPerSample)
{
    struct Case
    {
        const char* name;
        std::vector<std::vector<float>> orders; // parameter 0 of each order (parameter 1 = 0)
        std::vector<float> expected;            // input 1 + parameter 0 per sample
    };
    const Case cases[] = {
        {"no orders: the current value", {}, {3.0f, 3.0f, 3.0f, 3.0f}},
        {"order 0: constant", {{4.0f}}, {5.0f, 5.0f, 5.0f, 5.0f}},
        {"order 1: linear ramp", {{0.0f}, {0.5f}}, {1.0f, 1.5f, 2.0f, 2.5f}},
        // Highest order first: order 1 becomes 3 before order 0 takes it.
        {"order 2: quadratic", {{0.0f}, {1.0f}, {2.0f}}, {1.0f, 4.0f, 9.0f, 16.0f}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CTestFilter filter;
        filter.Initialize(nullptr, true, 44100.0);
        const float start[] = {2.0f, 0.0f};
        filter.SetParams(CParamsValues(2, start));
        // One variation per order, each holding two parameter values, of which only parameter 0 is
        // set here.
        CDynamicParamsVariations variations(static_cast<int32_t>(c.orders.size()), 2);
        for (size_t k = 0; k < c.orders.size(); ++k)
            variations.GetVector().GetAt(static_cast<int32_t>(k)).SetValue(0, c.orders[k][0]);

        CBlock block(4);
        // No orders passes null, so Process adds the current level 2 to input 1, giving 3.
        filter.Process(block.inputs, block.outputs, 4, c.orders.empty() ? nullptr : &variations);
        EXPECT_EQ(c.expected, block.output);
    }
}

TEST(BaseFilterTest, TailOf100InBlocksOf64ProcessesTwiceThenOutputsZeros)
{
    CTestFilter filter(100);
    filter.Initialize(nullptr, true, 44100.0);
    filter.ResetTail();

    // The counter starts at 0. Calls at 0 and 64 are below the tail size of 100, so Process runs
    // and the counter reaches 128. Calls at 128 and 192 write zeros and Skip 64 each, which gives
    // skipped 128 and counter 256.
    const bool expected[] = {true, true, false, false};
    for (int32_t call = 0; call < 4; ++call)
    {
        SCOPED_TRACE(call);
        CBlock block(64, 0.0f, -7.0f);
        EXPECT_EQ(expected[call], filter.ProcessTail(block.outputs, 64, nullptr));
        // While the tail lasts, silence goes through Process (level 2 added); then zeros.
        EXPECT_EQ(std::vector<float>(64, expected[call] ? 2.0f : 0.0f), block.output);
    }
    EXPECT_EQ(2, filter.processCalls);
    EXPECT_EQ(128, filter.skipped);
    EXPECT_EQ(256, filter.GetTailCounter());

    // Restarting the counter at 0 makes the next block process again.
    filter.ResetTail();
    CBlock block(64);
    EXPECT_TRUE(filter.ProcessTail(block.outputs, 64, nullptr));
}

TEST(BaseFilterTest, ZeroTailAppliesOrderZeroSkipsAndClearsWholeOutputs)
{
    CTestFilter filter;
    filter.Initialize(nullptr, true, 44100.0);
    CDynamicParamsVariations variations(2, 2);
    variations.GetVector().GetAt(0).SetValue(0, 6.0f);
    variations.GetVector().GetAt(0).SetValue(1, 2.0f);
    // Order 0's values 6 and 2 become the parameters while order 1 is ignored; the output is
    // zeroed, Skip(64) runs and Process never does.
    variations.GetVector().GetAt(1).SetValue(0, 1.0f); // not applied

    // The output stream is longer than the block: it is cleared over its whole length.
    CBlock block(96, 0.0f, -7.0f);
    EXPECT_FALSE(filter.ProcessTail(block.outputs, 64, &variations));
    EXPECT_EQ(std::vector<float>(96, 0.0f), block.output);
    EXPECT_EQ(6.0f, filter.GetParam(0));
    EXPECT_EQ(2.0f, filter.GetParam(1));
    EXPECT_EQ(64, filter.skipped);
    EXPECT_EQ(0, filter.processCalls);

    // No variations, or none of their orders: the parameters stay.
    CDynamicParamsVariations empty(0, 2);
    filter.log.clear();
    EXPECT_FALSE(filter.ProcessTail(block.outputs, 64, &empty));
    EXPECT_FALSE(filter.ProcessTail(block.outputs, 64, nullptr));
    // The log stays empty, so SetParams is not called when there is no order 0.
    EXPECT_TRUE(filter.log.empty());
    // 64 from the first call plus 2 × 64 from these two.
    EXPECT_EQ(192, filter.skipped);
}

TEST(BaseFilterTest, TailCounterSaturatesInsteadOfWrapping)
{
    CTestFilter filter;
    filter.Initialize(nullptr, true, 44100.0);
    const int64_t top = std::numeric_limits<int64_t>::max();
    // Three 64-sample calls from 10 below the maximum would pass it, yet the counter must stay
    // positive and no higher than the maximum.
    filter.SetTailCounter(top - 10);
    CBlock block(64);
    for (int32_t i = 0; i < 3; ++i)
        EXPECT_FALSE(filter.ProcessTail(block.outputs, 64, nullptr));
    EXPECT_GT(filter.GetTailCounter(), 0);
    EXPECT_LE(filter.GetTailCounter(), top);
}

TEST(BaseFilterTest, CloneAndCopyCarryTheBaseState)
{
    CTestFilter filter(100);
    filter.Initialize(nullptr, true, 48000.0);
    CBlock block(64);
    // With tail 100 this one call runs Process and moves the counter to 64 before cloning.
    filter.ProcessTail(block.outputs, 64, nullptr);

    std::unique_ptr<IFilter> clone(filter.Clone());
    auto* copy = dynamic_cast<CTestFilter*>(clone.get());
    ASSERT_NE(nullptr, copy);
    EXPECT_EQ(48000.0, copy->GetSampleRate());
    EXPECT_EQ(100, copy->GetTailSize());
    EXPECT_EQ(64, copy->GetTailCounter());
    ASSERT_EQ(2, clone->GetParamInfos().GetCount());
    EXPECT_STREQ("Level", clone->GetParamInfos().GetAt(0).GetName());
    // Each clone holds its own copies of the parameter descriptions, while the process info and
    // legacy presets are shared statics.
    EXPECT_NE(&filter.GetParamInfos().GetAt(0), &clone->GetParamInfos().GetAt(0));
    EXPECT_EQ(&filter.GetProcessInfo(), &clone->GetProcessInfo());
    EXPECT_EQ(&filter.GetLegacyPresets(), &clone->GetLegacyPresets());
}

TEST(BaseFilterTest, FilterWithoutOutputsHasEmptyOutputFacesAndNoSync)
{
    CTestFilter filter;
    CTestFilter other;
    IFilter& face = filter;
    // Called on a filter that was never initialized.
    face.Reserved();
    // This runs both output hooks; they are the only entries in the log below.
    face.UpdateOutputData();
    EXPECT_EQ(nullptr, face.GetOutputDataSync());
    EXPECT_EQ(0, face.GetOutputParamInfos().GetCount());
    EXPECT_EQ(0, face.GetOutputParamsValues().GetCount());
    EXPECT_EQ(0, face.GetOutputCurveInfos().GetCount());
    EXPECT_EQ(0, face.GetOutputCurveValues().GetCount());
    EXPECT_EQ(0, face.GetOutputCurveDirtyFlags().GetCount());
    EXPECT_EQ(0, face.GetLegacyPresets().GetCount());
    EXPECT_EQ(0, face.GetLegacyPresets().GetRegularCount());
    EXPECT_EQ(0, face.GetTailSize());
    EXPECT_EQ(0, face.GetLatency());
    // The defaults are process-wide.
    EXPECT_EQ(&face.GetOutputParamsValues(), &other.GetOutputParamsValues());
    EXPECT_EQ(&face.GetLegacyPresets(), &other.GetLegacyPresets());
    const std::vector<std::string> expected = {"UpdateOutputParams", "UpdateOutputCurves"};
    EXPECT_EQ(expected, filter.log);
}

TEST(BaseFilterTest, SetParamInfosReplacesTheWholeCollection)
{
    // A local subclass that reaches the protected SetParamInfos.
    struct CShrinkingFilter : CTestFilter
    {
        void UseOne()
        {
            static const CParamInfo s_one[] = {CParamInfo(0, "Only", "", "", nullptr, true, 0, 1, 1)};
            // The collection is a temporary, and the checks read it after it is gone, so the
            // filter keeps its own copy.
            SetParamInfos(CParamInfoCollection(1, s_one));
        }
    };
    CShrinkingFilter filter;
    filter.UseOne();
    ASSERT_EQ(1, filter.GetParamInfos().GetCount());
    EXPECT_STREQ("Only", filter.GetParamInfos().GetAt(0).GetName());
    EXPECT_EQ(0, filter.GetParamInfos().GetAt(0).GetType());
    EXPECT_EQ(1.0f, filter.GetParamInfos().GetAt(0).GetDefaultValue());
}

} // namespace
