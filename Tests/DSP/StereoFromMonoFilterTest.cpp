/*
 * Tests TStereoFromMonoFilter, which runs one copy of a mono filter per channel, left then right,
 * and presents the pair as one two-channel filter. CFlanger is checked sample for sample against
 * two separately driven flangers, covering routing, independence and cloning. CProbeFilter logs
 * every call into one shared static log and shifts its samples by an amount tied to its instance
 * number, so routing and call order show directly. Its static counter, sizes and sync flag decide
 * what each new probe gets, so each test calls ResetProbes before constructing a wrapper.
 */
#include "Tavro/Audio/DSP/TStereoFromMonoFilter.h"

#include "FlangerTestSupport.h"
#include "Tavro/Audio/DSP/CAudioStream.h"
#include "Tavro/Audio/DSP/CAudioStreams.h"
#include "Tavro/Audio/DSP/CBaseCoreDSPFilter.h"
#include "Tavro/Audio/DSP/COutputDataSync.h"
#include "Tavro/Audio/DSP/CParamsValues.h"
#include "Tavro/Audio/DSP/CProcessInfo.h"
#include "Tavro/Audio/DSP/ILegacyPreset.h"
#include "Tavro/Audio/DSP/ILegacyPresets.h"
#include "Tavro/Core/CDirty.h"
#include "Tavro/DataModel/Objects/CProductInfo.h"
#include "Tavro/Math/CConstantFunction.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

using namespace Tavro::Audio::DSP;
using Tavro::Containers::TIConstValueVector;
using Tavro::Containers::TIConstVector;
using Tavro::Containers::TIVector;
using Tavro::DataModel::Objects::CCurveInfo;
using Tavro::DataModel::Objects::CParamInfo;
using Tavro::DataModel::Objects::IConstCurveInfo;
using Tavro::DataModel::Objects::IConstParamInfo;
using PluginsFilters::CFlanger;

namespace {

using CStereoFlanger = TStereoFromMonoFilter<CFlanger>;

// ---- a probe mono filter ---------------------------------------------------------------------

// One output curve (a constant function) as a value vector.
class COneCurve : public virtual TIConstValueVector<const Tavro::Math::IFunction&>
{
public:
    // The count is fixed at one, and GetValue ignores its index and always returns the same curve.
    int32_t GetCount() const override { return 1; }
    const Tavro::Math::IFunction& GetValue(int32_t) const override { return curve; }
    Tavro::Math::CConstantFunction curve;
};

// One dirty flag as a vector.
class COneFlag : public virtual TIVector<Tavro::Core::IDirty>
{
public:
    // Like COneCurve, both GetAt overloads ignore the index and hand out the single flag.
    int32_t GetCount() const override { return 1; }
    const Tavro::Core::IDirty& GetAt(int32_t) const override { return flag; }
    Tavro::Core::IDirty& GetAt(int32_t) override { return flag; }
    Tavro::Core::CDirty flag;
};

// A mono filter that reports how it is driven. Instances are numbered in construction order
// (a wrapper's left filter, then its right one) and log their calls into one shared log. It
// has two output parameters "A" and "B" (the last input sample and twice it), one nameless
// output curve, an output sync of its own, and a tail and latency taken in construction order
// from s_sizes.
class CProbeFilter : public CBaseCoreDSPFilter
{
public:
    // The tail and latency that one probe reports, chosen by the probe's construction number.
    struct SSizes
    {
        int32_t tail;
        int32_t latency;
    };

    // Takes the next instance number; the sizes entry is picked by that number modulo the table
    // size. With ResetProbes({{100, 0}, {200, 0}}), probe 0 (left) gets a tail of 100 and probe 1
    // (right) gets 200. With a single entry, every probe shares it.
    CProbeFilter() : m_id(s_next++)
    {
        // There are two output parameters, and only "A" gets a maximum of 10. The stereo test
        // reads that maximum back from the right-hand copy at index 2.
        m_outputParamInfos.GetVector().SetCount(2);
        m_outputParamInfos.GetVector().GetAt(0).SetName("A");
        m_outputParamInfos.GetVector().GetAt(0).SetMaxValue(10.0f);
        m_outputParamInfos.GetVector().GetAt(1).SetName("B");
        // The one output curve info is left without a name set, which is why its stereo copies are
        // named by the side suffix alone.
        m_outputCurveInfos.GetVector().SetCount(1);
        const SSizes sizes = s_sizes[static_cast<size_t>(m_id) % s_sizes.size()];
        m_tailSize = sizes.tail;
        m_latency = sizes.latency;
    }

    // Copies the base, including tail and latency, and the last input sample, but takes a fresh
    // instance number without consulting s_sizes. It logs "copy of N", so clone tests can see
    // which probe each copy came from. The value objects and m_current start fresh rather than
    // being copied.
    CProbeFilter(const CProbeFilter& other)
        : IFilter(),
          CBaseCoreDSPFilter(other),
          m_id(s_next++),
          m_lastInput(other.m_lastInput)
    {
        Log("copy of " + std::to_string(other.m_id));
    }

    IFilter* Clone() const override { return new CProbeFilter(*this); }

    const Tavro::DataModel::Objects::IConstProductInfo& GetInfo() const override
    {
        // The info is a function-local static, so every call and every probe returns the same
        // object.
        static const Tavro::DataModel::Objects::CProductInfo s_info("Probe", "1", "", "");
        return s_info;
    }

    // Gives one input and one output with distinct names and a comment on the input, so the stereo
    // test can check that both stereo channels take their names from these entries.
    const IProcessInfo& GetProcessInfo() const override
    {
        static const CInputInfo s_inputs[] = {CInputInfo("Mono in", "the one input")};
        static const COutputInfo s_outputs[] = {COutputInfo("Mono out", "")};
        static const CProcessInfo s_info(1, 1, s_inputs, s_outputs);
        return s_info;
    }

    // Logs before delegating. The expected log shows "ResetTail" directly after "Initialize", so
    // the base Initialize ends up in this class's ResetTail override.
    void Initialize(const TIConstValueVector<float>* settings, bool reset, double sampleRate) override
    {
        Log("Initialize");
        CBaseCoreDSPFilter::Initialize(settings, reset, sampleRate);
    }

    // Only the number of values is recorded; the values themselves are ignored.
    void SetParams(const TIConstValueVector<float>& values) override
    {
        Log("SetParams " + std::to_string(values.GetCount()));
    }

    // Output = input + 1000 x (id + 1), so the routing shows in the samples.
    void Process(const TIConstVector<IAudioStream>& inputs, TIVector<IAudioStream>& outputs, int32_t sampleCount,
                 const IParamsVariations*) override
    {
        Log("Process " + std::to_string(inputs.GetCount()) + " " + std::to_string(outputs.GetCount()));
        // The wrapper hands a mono filter empty vectors when the caller supplies fewer streams
        // than channels, and this guard returns before any stream is read.
        if (inputs.GetCount() == 0 || outputs.GetCount() == 0)
            return;
        const IAudioStream& in = inputs.GetAt(0);
        IAudioStream& out = outputs.GetAt(0);
        for (int32_t i = 0; i < sampleCount; ++i)
        {
            // Indexes by stride; every test here builds streams with a stride of 1.
            const float x = in.GetData()[i * in.GetStride()];
            m_lastInput = x;
            // For example, probe 0 turns an input of 1 into 1001, and probe 1 turns an input of 3
            // into 2003.
            out.GetData()[i * out.GetStride()] = x + 1000.0f * static_cast<float>(m_id + 1);
        }
    }

    bool ProcessTail(TIVector<IAudioStream>& outputs, int32_t sampleCount, const IParamsVariations* variations) override
    {
        Log("ProcessTail");
        // The base implementation is what the ProcessTail test traces. It calls Process while tail
        // remains and Skip afterwards, so each call adds one more log line after "ProcessTail".
        return CBaseCoreDSPFilter::ProcessTail(outputs, sampleCount, variations);
    }

    void Skip(int32_t sampleCount) override { Log("Skip " + std::to_string(sampleCount)); }

    void ResetTail() override
    {
        Log("ResetTail");
        CBaseCoreDSPFilter::ResetTail();
    }

    // The static flag is read on every call, not at construction. This is why the sync test sets
    // it back to false once it is done.
    IOutputDataSync* GetOutputDataSync() override { return s_withSync ? &m_sync : nullptr; }

    // A fresh value object on every update: the wrapper must follow it.
    void UpdateOutputParams() override
    {
        // Switches to the other value object each time. The new current one gets the last input
        // and twice that input. The old one is overwritten with -1, so a reader still holding the
        // old object would see -1 instead of the real values.
        m_current = 1 - m_current;
        m_values[m_current].SetValue(0, m_lastInput);
        m_values[m_current].SetValue(1, 2.0f * m_lastInput);
        m_values[1 - m_current].SetValue(0, -1.0f);
        m_values[1 - m_current].SetValue(1, -1.0f);
    }

    void UpdateOutputCurves() override
    {
        // The curve becomes a constant equal to the last input, and its dirty flag is raised on
        // every update.
        m_curves[0].curve.SetValue(m_lastInput);
        m_flags.flag.SetDirty();
    }

    const TIConstValueVector<float>& GetOutputParamsValues() const override { return m_values[m_current]; }
    const TIConstValueVector<const Tavro::Math::IFunction&>& GetOutputCurveValues() const override
    {
        return m_curves[0];
    }
    TIVector<Tavro::Core::IDirty>& GetOutputCurveDirtyFlags() override { return m_flags; }

    // Restarts the instance numbering, so the next wrapper's probes are 0 (left) and 1 (right). It
    // also replaces the sizes table, sets the sync flag and empties the log. It must run before
    // construction, since the constructor reads these statics.
    static void ResetProbes(std::vector<SSizes> sizes, bool withSync = false)
    {
        s_next = 0;
        s_sizes = std::move(sizes);
        s_withSync = withSync;
        s_log.clear();
    }

    // Each entry is the probe's number, a space and the call text, for example "1 Skip 17".
    static std::vector<std::string> s_log;

private:
    void Log(const std::string& text) { s_log.push_back(std::to_string(m_id) + " " + text); }

    static int32_t s_next;
    static std::vector<SSizes> s_sizes;
    static bool s_withSync;

    int32_t m_id;
    float m_lastInput = 0.0f;
    // Two value sets of two floats each, swapped by UpdateOutputParams.
    CParamsValues m_values[2] = {CParamsValues(2), CParamsValues(2)};
    int32_t m_current = 0;
    COneCurve m_curves[1];
    COneFlag m_flags;
    COutputDataSync m_sync;
};

std::vector<std::string> CProbeFilter::s_log;
int32_t CProbeFilter::s_next = 0;
// By default one {0, 0} entry, so every probe has no tail and no latency until ResetProbes says
// otherwise.
std::vector<CProbeFilter::SSizes> CProbeFilter::s_sizes = {{0, 0}};
bool CProbeFilter::s_withSync = false;

using CStereoProbe = TStereoFromMonoFilter<CProbeFilter>;

// ---- helpers ---------------------------------------------------------------------------------

// Two channels as separate buffers of one block.
struct SStereoBlock
{
    // The stream records point into the buffers of samples. A copy of this struct would get new
    // vectors but records still aimed at the original's buffers.
    explicit SStereoBlock(std::vector<float> left, std::vector<float> right)
        : samples{std::move(left), std::move(right)}
    {
        const int32_t n = static_cast<int32_t>(samples[0].size());
        records[0].Set(samples[0].data(), 0, n, 1);
        records[1].Set(samples[1].data(), 0, n, 1);
    }
    // Builds a fresh two-stream view over records on each call. The tail test calls it again
    // before every block.
    CAudioStreams Streams() { return CAudioStreams(2, records); }

    std::vector<float> samples[2];
    CAudioStream records[2];
};

// Mirrors the reference setup: one static setting of 20 (the first static setting, whose default
// the description test also expects to be 20), a reset at 44100 Hz, and then the parameters.
void StartStereo(IFilter& filter, const FlangerTest::CParams& params)
{
    const float maxDelay = 20.0f;
    const CParamsValues settings(1, &maxDelay);
    filter.Initialize(&settings, true, 44100.0);
    filter.SetParams(FlangerTest::ToValues(params));
}

// Processes both channels in place in blocks of `block` samples.
void ProcessStereo(IFilter& filter, std::vector<float>& left, std::vector<float>& right, int32_t block = 256,
                   const IParamsVariations* variations = nullptr)
{
    // The last block may be shorter. For 3000 samples in blocks of 256 there are eleven full
    // blocks and then one of 184 samples.
    for (size_t pos = 0; pos < left.size(); pos += static_cast<size_t>(block))
    {
        const int32_t n = static_cast<int32_t>(std::min<size_t>(static_cast<size_t>(block), left.size() - pos));
        CAudioStream records[2] = {CAudioStream(left.data() + pos, 0, n, 1), CAudioStream(right.data() + pos, 0, n, 1)};
        CAudioStreams streams(2, records);
        // The same streams serve as both input and output, so the channels are processed in place.
        filter.Process(streams, streams, n, variations);
    }
}

// Two sines at 44100 Hz with amplitudes 0.4 and 0.3, so the peak stays below 0.7.
std::vector<float> Chord(size_t length, double f1, double f2)
{
    std::vector<float> signal(length);
    for (size_t s = 0; s < length; ++s)
    {
        const double t = static_cast<double>(s) / 44100.0;
        signal[s] = static_cast<float>(0.4 * std::sin(2 * 3.141592653589793 * f1 * t) +
                                       0.3 * std::sin(2 * 3.141592653589793 * f2 * t));
    }
    return signal;
}

const FlangerTest::CParams kDeepFlange = {-3, 100, 70, 75, 5, 100, 0.6f, 0, 0};

// Null names become "<null>" so that names can be collected into std::string values and compared
// as vectors.
std::vector<std::string> Names(const TIConstVector<IConstParamInfo>& infos)
{
    std::vector<std::string> names;
    for (int32_t i = 0; i < infos.GetCount(); ++i)
        names.emplace_back(infos.GetAt(i).GetName() != nullptr ? infos.GetAt(i).GetName() : "<null>");
    return names;
}

} // namespace

// ---- descriptions ----------------------------------------------------------------------------

TEST(StereoFromMonoFilter, StereoFlangerDescribesTwoChannelsAndTheFlangersOwnData)
{
    // A bare flanger is built alongside the wrapper so that addresses can show which descriptive
    // objects the wrapper passes through instead of copying.
    CStereoFlanger stereo;
    CFlanger mono;
    IFilter& filter = stereo;

    const IProcessInfo& info = filter.GetProcessInfo();
    ASSERT_EQ(2, info.GetInputInfos().GetCount());
    ASSERT_EQ(2, info.GetOutputInfos().GetCount());
    for (int32_t i = 0; i < 2; ++i)
    {
        EXPECT_STREQ("In", info.GetInputInfos().GetAt(i).GetName());
        EXPECT_STREQ("Out", info.GetOutputInfos().GetAt(i).GetName());
    }

    // The product info and the legacy presets are the mono flanger's own objects, compared by
    // address.
    EXPECT_EQ(&mono.GetInfo(), &filter.GetInfo());
    EXPECT_STREQ("Flanger", filter.GetInfo().GetName());
    EXPECT_EQ(&mono.GetLegacyPresets(), &filter.GetLegacyPresets());
    ASSERT_EQ(10, filter.GetLegacyPresets().GetCount());
    EXPECT_STREQ("Chorus", filter.GetLegacyPresets().GetAt(0).GetName());
    EXPECT_STREQ("Random", filter.GetLegacyPresets().GetAt(9).GetName());

    const std::vector<std::string> params = {"Gain",  "Dry",  "Feedfwd", "Feedback", "Delay",
                                             "Depth", "Rate", "Shape",   "Phase"};
    EXPECT_EQ(params, Names(static_cast<const IFilter&>(filter).GetParamInfos()));
    // The const and non-const GetParamInfos overloads must return the same object.
    EXPECT_EQ(&static_cast<const IFilter&>(filter).GetParamInfos(), &filter.GetParamInfos());
    ASSERT_EQ(1, static_cast<const IFilter&>(filter).GetStaticSettingInfos().GetCount());
    EXPECT_EQ(20.0f, filter.GetStaticSettingInfos().GetAt(0).GetDefaultValue());

    // The flanger has no output parameters or curves, so the doubled versions are empty too. There
    // is also no sync, and tail and latency are zero.
    EXPECT_EQ(0, static_cast<const IFilter&>(filter).GetOutputParamInfos().GetCount());
    EXPECT_EQ(0, filter.GetOutputParamsValues().GetCount());
    EXPECT_EQ(0, static_cast<const IFilter&>(filter).GetOutputCurveInfos().GetCount());
    EXPECT_EQ(0, filter.GetOutputCurveValues().GetCount());
    EXPECT_EQ(0, filter.GetOutputCurveDirtyFlags().GetCount());
    EXPECT_EQ(nullptr, filter.GetOutputDataSync());
    EXPECT_EQ(0, filter.GetTailSize());
    EXPECT_EQ(0, filter.GetLatency());
}

TEST(StereoFromMonoFilter, ChannelsAreNamedAfterTheMonoFiltersFirstChannel)
{
    // Resetting makes the wrapper's probes 0 and 1, both with zero tail and latency.
    CProbeFilter::ResetProbes({{0, 0}});
    CStereoProbe stereo;
    const IProcessInfo& info = stereo.GetProcessInfo();
    ASSERT_EQ(2, info.GetInputInfos().GetCount());
    for (int32_t i = 0; i < 2; ++i)
    {
        EXPECT_STREQ("Mono in", info.GetInputInfos().GetAt(i).GetName());
        EXPECT_STREQ("the one input", info.GetInputInfos().GetAt(i).GetComment());
        EXPECT_STREQ("Mono out", info.GetOutputInfos().GetAt(i).GetName());
    }
}

TEST(StereoFromMonoFilter, OutputDescriptionsAreDoubledWithSideSuffixesAndMatchTheMuxes)
{
    CProbeFilter::ResetProbes({{0, 0}});
    CStereoProbe stereo;
    IFilter& filter = stereo;

    const auto& params = static_cast<const IFilter&>(filter).GetOutputParamInfos();
    // All left copies come first, each with " (L)" appended, and then all right copies with "
    // (R)". Index 2 is the right copy of "A" and keeps its maximum of 10.
    EXPECT_EQ((std::vector<std::string>{"A (L)", "B (L)", "A (R)", "B (R)"}), Names(params));
    EXPECT_EQ(10.0f, params.GetAt(2).GetMaxValue());
    const auto& curves = static_cast<const IFilter&>(filter).GetOutputCurveInfos();
    ASSERT_EQ(2, curves.GetCount());
    // The nameless probe curve is named by the suffix alone.
    EXPECT_STREQ(" (L)", curves.GetAt(0).GetName());
    EXPECT_STREQ(" (R)", curves.GetAt(1).GetName());

    // Channel 0 carries 3, channel 1 carries 5: value i of the mux is the left filter's
    // value i for i < 2, the right filter's value i - 2 otherwise.
    SStereoBlock block({3.0f, 3.0f}, {5.0f, 5.0f});
    CAudioStreams streams = block.Streams();
    // Processing sets each probe's last input: 3 for the left probe and 5 for the right.
    // UpdateOutputData then refreshes both probes' outputs.
    filter.Process(streams, streams, 2, nullptr);
    filter.UpdateOutputData();

    const TIConstValueVector<float>& values = filter.GetOutputParamsValues();
    ASSERT_EQ(4, values.GetCount());
    // Left "A" = 3 and "B" = 2 × 3 = 6; right "A" = 5 and "B" = 2 × 5 = 10.
    EXPECT_EQ(3.0f, values.GetValue(0));
    EXPECT_EQ(6.0f, values.GetValue(1));
    EXPECT_EQ(5.0f, values.GetValue(2));
    EXPECT_EQ(10.0f, values.GetValue(3));

    ASSERT_EQ(2, filter.GetOutputCurveValues().GetCount());
    EXPECT_EQ(3.0f, filter.GetOutputCurveValues().GetValue(0).Evaluate(0.0f));
    EXPECT_EQ(5.0f, filter.GetOutputCurveValues().GetValue(1).Evaluate(0.0f));

    // Each channel has its own flag: clearing the left one leaves the right one dirty.
    TIVector<Tavro::Core::IDirty>& flags = filter.GetOutputCurveDirtyFlags();
    ASSERT_EQ(2, flags.GetCount());
    EXPECT_TRUE(flags.GetAt(0).IsDirty());
    flags.GetAt(0).ResetDirty();
    EXPECT_FALSE(flags.GetAt(0).IsDirty());
    EXPECT_TRUE(flags.GetAt(1).IsDirty());

    // The probes swap their value objects at every update; the mux follows.
    SStereoBlock next({-2.0f}, {7.0f});
    CAudioStreams nextStreams = next.Streams();
    filter.Process(nextStreams, nextStreams, 1, nullptr);
    filter.UpdateOutputData();
    // The reference taken before this update still reports the new values: -2 from the left probe
    // and 2 × 7 = 14 from the right. The mux reads each probe's current object on every access
    // rather than keeping the one it first saw.
    EXPECT_EQ(-2.0f, values.GetValue(0));
    EXPECT_EQ(14.0f, values.GetValue(3));
}

// TMonoToStereoInfo replaces entries first..last (inclusive) of a mono list with all their left
// copies and then all their right copies, leaving the entries outside the range unchanged. For
// example, range 1..1 over A, B, null gives A, "B (L)", "B (R)", null.
TEST(StereoFromMonoFilter, MonoToStereoInfoDoublesTheGivenRange)
{
    using CInfos = CBaseCoreDSPFilter::CParamInfos;
    using CStereoInfos = TMonoToStereoInfo<CParamInfo, IConstParamInfo, TIVector<IConstParamInfo>>;
    CInfos mono;
    mono.GetVector().SetCount(3);
    mono.GetVector().GetAt(0).SetName("A");
    mono.GetVector().GetAt(1).SetName("B");
    mono.GetVector().GetAt(1).SetMinValue(-4.0f);
    // A null name becomes the bare suffix when doubled and stays null outside the range.
    mono.GetVector().GetAt(2).SetName(nullptr);

    struct SCase
    {
        int32_t first;
        int32_t last;
        std::vector<std::string> names;
    };
    // From the cases: a last of -1 reaches the final entry, an out-of-range first or last is
    // clamped (-3..7 covers all three entries), and a range with first past last, such as 1..0 or
    // 5..-1, doubles nothing.
    const SCase cases[] = {
        {0, -1, {"A (L)", "B (L)", " (L)", "A (R)", "B (R)", " (R)"}},
        {1, 1, {"A", "B (L)", "B (R)", "<null>"}},
        {0, 0, {"A (L)", "A (R)", "B", "<null>"}},
        {2, 2, {"A", "B", " (L)", " (R)"}},
        {1, 0, {"A", "B", "<null>"}},                                  // an empty range doubles nothing
        {-3, 7, {"A (L)", "B (L)", " (L)", "A (R)", "B (R)", " (R)"}}, // brought into range
        {5, -1, {"A", "B", "<null>"}},
    };
    for (const SCase& c : cases)
    {
        const CStereoInfos stereo(mono, c.first, c.last);
        EXPECT_EQ(c.names, Names(stereo)) << c.first << ".." << c.last;
    }

    // Everything but the name is copied.
    const CStereoInfos stereo(mono, 1, 1);
    // Both copies of "B" keep its minimum of -4; only the name gains a suffix.
    EXPECT_EQ(-4.0f, stereo.GetAt(1).GetMinValue());
    EXPECT_EQ(-4.0f, stereo.GetAt(2).GetMinValue());

    CInfos empty;
    // An empty mono list gives an empty stereo list.
    EXPECT_EQ(0, CStereoInfos(empty, 0, -1).GetCount());
}

// ---- audio -----------------------------------------------------------------------------------

TEST(StereoFromMonoFilter, EachChannelIsAMonoFlangerFedThatChannel)
{
    CStereoFlanger stereo;
    CFlanger left;
    CFlanger right;
    // The wrapper and two lone flangers start from the same settings, so any difference in the
    // output comes from routing.
    StartStereo(stereo, kDeepFlange);
    FlangerTest::Start(left, 44100.0, kDeepFlange);
    FlangerTest::Start(right, 44100.0, kDeepFlange);

    // A glide of Rate and Feedfwd over each block reaches both filters.
    FlangerTest::CParams start = kDeepFlange;
    FlangerTest::CParams increments = {};
    increments[CFlanger::kRate] = 0.001f;
    increments[CFlanger::kFeedForward] = -0.05f;
    // The same variations object is passed to every block, for the reference flangers and for the
    // wrapper alike.
    const FlangerTest::CVariations variations({start, increments});

    std::vector<float> l = Chord(2000, 220.0, 1250.0);
    std::vector<float> r = Chord(2000, 330.0, 97.0);
    std::vector<float> expectedLeft(l);
    std::vector<float> expectedRight(r);
    // The reference flangers run on 500-sample blocks, matching the block size given to
    // ProcessStereo. For 2000 samples that is four blocks each.
    for (size_t pos = 0; pos < l.size(); pos += 500)
    {
        FlangerTest::Process(left, expectedLeft.data() + pos, expectedLeft.data() + pos, 500, variations.Get());
        FlangerTest::Process(right, expectedRight.data() + pos, expectedRight.data() + pos, 500, variations.Get());
    }
    ProcessStereo(stereo, l, r, 500, variations.Get());
    // Exact equality: each wrapper channel must match its lone flanger bit for bit.
    EXPECT_EQ(expectedLeft, l);
    EXPECT_EQ(expectedRight, r);
}

TEST(StereoFromMonoFilter, ChannelsDoNotInfluenceEachOther)
{
    // loud picks which channel carries the chord. The other channel stays silent and must come out
    // as exact zeros, while the loud one must change.
    for (int32_t loud : {0, 1})
    {
        CStereoFlanger stereo;
        StartStereo(stereo, kDeepFlange);
        std::vector<float> channels[2] = {std::vector<float>(3000, 0.0f), std::vector<float>(3000, 0.0f)};
        channels[loud] = Chord(3000, 440.0, 2000.0);
        const std::vector<float> input = channels[loud];
        ProcessStereo(stereo, channels[0], channels[1]);

        EXPECT_EQ(std::vector<float>(3000, 0.0f), channels[1 - loud]) << loud;
        EXPECT_NE(input, channels[loud]) << loud;
    }
}

TEST(StereoFromMonoFilter, SameInputOnBothChannelsGivesIdenticalOutputs)
{
    CStereoFlanger stereo;
    // Both channels get the same input and start from the same state, so their 128-sample blocks
    // must come out identical, and different from the input.
    StartStereo(stereo, {0, 100, 100, 0, 10, 60, 0.9f, 1, 25});
    std::vector<float> l = Chord(4000, 150.0, 3100.0);
    std::vector<float> r = l;
    const std::vector<float> input = l;
    ProcessStereo(stereo, l, r, 128);
    EXPECT_EQ(l, r);
    EXPECT_NE(input, l);
}

TEST(StereoFromMonoFilter, OperationsReachLeftThenRight)
{
    CProbeFilter::ResetProbes({{0, 0}});
    CStereoProbe stereo;
    IFilter& filter = stereo;
    // Construction alone calls nothing on the probes.
    EXPECT_TRUE(CProbeFilter::s_log.empty());

    filter.Initialize(nullptr, false, 48000.0);
    const CParamsValues values(3);
    filter.SetParams(values);
    filter.Skip(17);
    filter.ResetTail();
    // The probe does not override Reserved, so this call adds no log entries.
    filter.Reserved();
    SStereoBlock block({1.0f, 2.0f}, {3.0f, 4.0f});
    CAudioStreams streams = block.Streams();
    filter.Process(streams, streams, 2, nullptr);
    // Channel 0 goes to probe 0 (+1000) and channel 1 to probe 1 (+2000), each given one input and
    // one output stream.
    EXPECT_EQ(1001.0f, block.samples[0][0]);
    EXPECT_EQ(1002.0f, block.samples[0][1]);
    EXPECT_EQ(2003.0f, block.samples[1][0]);
    EXPECT_EQ(2004.0f, block.samples[1][1]);

    // Every call reaches the left probe and then the right one, with the argument unchanged: three
    // values for SetParams and 17 for Skip.
    const std::vector<std::string> expected = {"0 Initialize",  "0 ResetTail",   "1 Initialize",  "1 ResetTail",
                                               "0 SetParams 3", "1 SetParams 3", "0 Skip 17",     "1 Skip 17",
                                               "0 ResetTail",   "1 ResetTail",   "0 Process 1 1", "1 Process 1 1"};
    EXPECT_EQ(expected, CProbeFilter::s_log);
}

TEST(StereoFromMonoFilter, MissingStreamsReachTheMonoFiltersAsEmptyVectors)
{
    // A vector with fewer streams than the wrapper's channels: the second filter gets none
    // rather than a stream read past the end.
    CProbeFilter::ResetProbes({{0, 0}});
    CStereoProbe stereo;
    float sample = 1.0f;
    CAudioStream record(&sample, 0, 1, 1);
    CAudioStreams one(1, &record);
    CProbeFilter::s_log.clear();
    stereo.Process(one, one, 1, nullptr);
    // The right probe receives zero streams and returns early. The single sample goes through the
    // left probe only, turning 1 into 1001.
    EXPECT_EQ((std::vector<std::string>{"0 Process 1 1", "1 Process 0 0"}), CProbeFilter::s_log);
    EXPECT_EQ(1001.0f, sample);
}

TEST(StereoFromMonoFilter, TailAndLatencyAreTheLargerOfTheTwo)
{
    struct SCase
    {
        CProbeFilter::SSizes left;
        CProbeFilter::SSizes right;
        int32_t tail;
        int32_t latency;
    };
    // Each result is the larger of the two values: tails 100 and 40 give 100, latencies 3 and 9
    // give 9, and negatives follow the same rule, so -5 and -1 give -1.
    const SCase cases[] = {{{100, 3}, {40, 9}, 100, 9}, {{-5, 0}, {-1, -7}, -1, 0}, {{0, 0}, {0, 0}, 0, 0}};
    for (const SCase& c : cases)
    {
        // Two entries so that the left probe (id 0) takes the first and the right probe (id 1)
        // takes the second.
        CProbeFilter::ResetProbes({c.left, c.right});
        CStereoProbe stereo;
        EXPECT_EQ(c.tail, stereo.GetTailSize());
        EXPECT_EQ(c.latency, stereo.GetLatency());
    }
}

TEST(StereoFromMonoFilter, ProcessTailIsTrueWhileEitherFilterHasTailAndAdvancesBoth)
{
    // Tails of 100 (left) and 200 (right) samples in blocks of 64.
    CProbeFilter::ResetProbes({{100, 0}, {200, 0}});
    CStereoProbe stereo;
    // Blocks start at 0, 64, 128, 192 and 256. The left tail of 100 is still running in blocks 0
    // and 1 and is over from block 2. The right tail of 200 runs through block 3, which starts at
    // 192, and is over at block 4, the only block where neither side has tail left.
    const bool expected[] = {true, true, true, true, false};
    // The same buffers are reused for every block. Values left over from an earlier block are
    // overwritten, either by tail output or by zeros.
    SStereoBlock block(std::vector<float>(64, 9.0f), std::vector<float>(64, 9.0f));
    for (size_t b = 0; b < 5; ++b)
    {
        CProbeFilter::s_log.clear();
        CAudioStreams streams = block.Streams();
        EXPECT_EQ(expected[b], stereo.ProcessTail(streams, 64, nullptr)) << b;
        ASSERT_EQ(4u, CProbeFilter::s_log.size()) << b;
        EXPECT_EQ("0 ProcessTail", CProbeFilter::s_log[0]);
        EXPECT_EQ(b < 2 ? "0 Process 1 1" : "0 Skip 64", CProbeFilter::s_log[1]) << b;
        EXPECT_EQ("1 ProcessTail", CProbeFilter::s_log[2]);
        EXPECT_EQ(b < 4 ? "1 Process 1 1" : "1 Skip 64", CProbeFilter::s_log[3]) << b;
        // Tail from silence on each side, zeros once it is over.
        EXPECT_EQ(b < 2 ? 1000.0f : 0.0f, block.samples[0][63]) << b;
        EXPECT_EQ(b < 4 ? 2000.0f : 0.0f, block.samples[1][63]) << b;
    }
}

TEST(StereoFromMonoFilter, OutputDataSyncOnlyWhenTheMonoFiltersHaveOne)
{
    CProbeFilter::ResetProbes({{0, 0}}, false);
    CStereoProbe without;
    EXPECT_EQ(nullptr, without.GetOutputDataSync());

    CProbeFilter::ResetProbes({{0, 0}}, true);
    CStereoProbe with;
    IOutputDataSync* sync = with.GetOutputDataSync();
    ASSERT_NE(nullptr, sync);
    // Repeated calls give the same object, and a refresh rate set on it reads back unchanged.
    EXPECT_EQ(sync, with.GetOutputDataSync());
    sync->SetRefreshRate(20.0);
    EXPECT_EQ(20.0, sync->GetRefreshRate());
    // The probe reads the flag on every GetOutputDataSync call, so it is set back to false to
    // leave later tests without a sync.
    CProbeFilter::ResetProbes({{0, 0}}, false);
}

TEST(StereoFromMonoFilter, CloneCopiesBothFlangersAndEvolvesIndependently)
{
    CStereoFlanger stereo;
    CFlanger left;
    CFlanger right;
    StartStereo(stereo, kDeepFlange);
    FlangerTest::Start(left, 44100.0, kDeepFlange);
    FlangerTest::Start(right, 44100.0, kDeepFlange);

    std::vector<float> l = Chord(1500, 220.0, 1250.0);
    std::vector<float> r = Chord(1500, 90.0, 4000.0);
    // Both references are run on the same signals first, so the lone flangers reach the state the
    // wrapper's flangers are in when it is cloned.
    const std::vector<float> expectedLeft = FlangerTest::ProcessSignal(left, l);
    const std::vector<float> expectedRight = FlangerTest::ProcessSignal(right, r);
    ProcessStereo(stereo, l, r);
    ASSERT_EQ(expectedLeft, l);
    ASSERT_EQ(expectedRight, r);

    // The clone holds copies as the flanger's copy constructor makes them (delay lines kept,
    // oscillators restarted).
    std::unique_ptr<IFilter> clone(stereo.Clone());
    CFlanger leftCopy(left);
    CFlanger rightCopy(right);
    EXPECT_EQ(2, clone->GetProcessInfo().GetInputInfos().GetCount());
    EXPECT_STREQ("Out", clone->GetProcessInfo().GetOutputInfos().GetAt(1).GetName());
    EXPECT_EQ(9, static_cast<const IFilter&>(*clone).GetParamInfos().GetCount());

    std::vector<float> cl = Chord(1200, 500.0, 60.0);
    std::vector<float> cr = Chord(1200, 700.0, 45.0);
    const std::vector<float> expectedCloneLeft = FlangerTest::ProcessSignal(leftCopy, cl);
    const std::vector<float> expectedCloneRight = FlangerTest::ProcessSignal(rightCopy, cr);
    // Output matching the copy-constructed references shows that the clone holds copies of both
    // flangers made the same way.
    ProcessStereo(*clone, cl, cr);
    EXPECT_EQ(expectedCloneLeft, cl);
    EXPECT_EQ(expectedCloneRight, cr);

    // The source did not move with the clone.
    std::vector<float> sl = Chord(800, 300.0, 30.0);
    std::vector<float> sr = Chord(800, 310.0, 33.0);
    const std::vector<float> expectedSourceLeft = FlangerTest::ProcessSignal(left, sl);
    const std::vector<float> expectedSourceRight = FlangerTest::ProcessSignal(right, sr);
    // The source still matches the original lone flangers, so running the clone did not disturb
    // it.
    ProcessStereo(stereo, sl, sr);
    EXPECT_EQ(expectedSourceLeft, sl);
    EXPECT_EQ(expectedSourceRight, sr);
}

TEST(StereoFromMonoFilter, CloneRebuildsItsDescriptionsOverItsOwnFilters)
{
    CProbeFilter::ResetProbes({{0, 0}});
    CStereoProbe stereo;
    std::unique_ptr<IFilter> clone(stereo.Clone());
    // Clone copies the left probe (0) and then the right probe (1), giving copies numbered 2 and
    // 3.
    EXPECT_EQ((std::vector<std::string>{"2 copy of 0", "3 copy of 1"}), CProbeFilter::s_log);
    EXPECT_NE(&static_cast<const IFilter&>(stereo).GetOutputParamInfos(),
              &static_cast<const IFilter&>(*clone).GetOutputParamInfos());
    EXPECT_EQ(4, static_cast<const IFilter&>(*clone).GetOutputParamInfos().GetCount());

    // The clone's muxes read its own filters: processing the clone leaves the source's
    // values alone.
    SStereoBlock block({8.0f}, {9.0f});
    CAudioStreams streams = block.Streams();
    clone->Process(streams, streams, 1, nullptr);
    clone->UpdateOutputData();
    stereo.UpdateOutputData();
    EXPECT_EQ(8.0f, clone->GetOutputParamsValues().GetValue(0));
    EXPECT_EQ(9.0f, clone->GetOutputParamsValues().GetValue(2));
    // The source's probes were never fed audio, so their last input is still the initial 0, and
    // their values stay 0 after the clone has processed 8 and 9.
    EXPECT_EQ(0.0f, stereo.GetOutputParamsValues().GetValue(0));
    EXPECT_EQ(0.0f, stereo.GetOutputParamsValues().GetValue(2));
}
