// The product's own model files, as the plug-in loads them from its data folder: both load
// cleanly, and the sweep read-out follows Delay and Depth as the filter sweeps.

#include <string>

#include <gtest/gtest.h>

#include "PluginGUITestSupport.h"
#include "Support/MessageLogMatcher.h"
#include "Tavro/Audio/Plugin/GUI/PluginObjects.h"

namespace Tavro::Tests {
namespace {

namespace SkinModel = Audio::Plugin::SkinModel;
namespace Types = SkinEngine::SkinModelTypes;

// The filter's parameter order behind "dsp.input1".."dsp.input9".
constexpr int32_t kDelayInput = 5;
constexpr int32_t kDepthInput = 6;

std::string ModelFile(const char* name)
{
    return std::string(TAVRO_FLANGER_DATA) + "/Model/" + name;
}

class FactoryModel : public ::testing::Test
{
protected:
    void Load()
    {
        ASSERT_TRUE(SkinModel::LoadSharedModel(ModelFile("shared.model").c_str(), m_shared.model, m_shared.log))
            << DescribeMessages(m_shared.log);
        ASSERT_TRUE(SkinModel::LoadModel(ModelFile("model.model").c_str(), m_model.model, m_flanger.connections,
                                         m_model.log, nullptr, nullptr, &m_shared.model))
            << DescribeMessages(m_model.log);
    }

    float Value(SkinEngine::ISkinModel& model, const char* id)
    {
        Types::IConstParamObject* param = Face<Types::IConstParamObject>(model, id);
        EXPECT_NE(nullptr, param) << id;
        return param == nullptr ? -1.0f : param->GetValue();
    }

    CFlangerConnections m_flanger;
    CTestModel m_shared;
    CTestModel m_model;
};

TEST_F(FactoryModel, BothFilesLoadWithoutAnErrorOrAWarning)
{
    Load();
    for (CTestModel* loaded : {&m_shared, &m_model})
    {
        EXPECT_EQ(0, loaded->log.CountKind(Core::IMessageLog::eError)) << DescribeMessages(loaded->log);
        EXPECT_EQ(0, loaded->log.CountKind(Core::IMessageLog::eWarning)) << DescribeMessages(loaded->log);
    }
    EXPECT_EQ(1.0f, Value(m_shared.model, "readouts_shown")) << "read-outs are shown at first";
}

struct SSweepCase
{
    float delay; // ms
    float depth; // %
};

class FactorySweep : public FactoryModel, public ::testing::WithParamInterface<SSweepCase>
{
};

// The filter's delay at an oscillator value, in ms: (lfo x depth + 1) x delay, its depth the
// parameter over 100; the filter's clamp (2^30 samples) lies far beyond the parameters' ranges.
float FilterDelay(float lfo, float delayMs, float depthPercent)
{
    const float depth = depthPercent * 0.01f;
    return (lfo * depth + 1.0f) * delayMs;
}

TEST_P(FactorySweep, TheLimitsAreTheFiltersDelaysAtTheOscillatorsExtremes)
{
    Load();
    const SSweepCase c = GetParam();
    m_flanger.params.Param(kDelayInput).SetValue(c.delay);
    m_flanger.params.Param(kDepthInput).SetValue(c.depth);
    m_model.timers.Tick();
    EXPECT_NEAR(FilterDelay(-1.0f, c.delay, c.depth), Value(m_model.model, "sweep.min"), 1e-5f);
    EXPECT_NEAR(FilterDelay(1.0f, c.delay, c.depth), Value(m_model.model, "sweep.max"), 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Cases, FactorySweep,
                         ::testing::Values(SSweepCase{0.0f, 50.0f}, SSweepCase{2.5f, 0.0f}, SSweepCase{2.5f, 40.0f},
                                           SSweepCase{10.0f, 100.0f}, SSweepCase{7.3f, 12.0f},
                                           SSweepCase{0.01f, 100.0f}));

} // namespace
} // namespace Tavro::Tests
