// Test support: one instance of the test definition's mono flanger, opened through the
// plug-in's entry like a host opens it, initialised at 44100 Hz with a render callback, its
// user Library folder in a temporary home. The instance object and its flanger are reachable
// for inspection.
#pragma once

#include "TavroExt/AUPlugin/CAUPlug.h"
#include "TavroExt/AUPlugin/CAUPlugEntry.h"

#include "Platform/AudioToolbox/AudioToolbox.h"
#include "Platform/Foundation/UserFolders.h"
#include "PluginsFilters/CFlanger.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace AUPluginTests {

using TavroExt::AUPlugin::CAUPlug;

constexpr UInt32 kFrames = 256;

inline OSStatus SineInput(void*, AudioUnitRenderActionFlags*, const AudioTimeStamp*, UInt32, UInt32 frames,
                          AudioBufferList* ioData)
{
    for (UInt32 b = 0; b < ioData->mNumberBuffers; ++b)
    {
        float* samples = static_cast<float*>(ioData->mBuffers[b].mData);
        for (UInt32 i = 0; i < frames && samples != nullptr; ++i)
            samples[i] = 0.25f * static_cast<float>((i % 32) - 16) / 16.0f;
    }
    return noErr;
}

// One instance of the test definition's mono flanger, opened through the entry, its user
// Library folder in a temporary home.
class COpenAUPlugTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/auplug-test-XXXXXX";
        ASSERT_NE(nullptr, mkdtemp(pattern));
        m_home = pattern;
        Platform::Foundation::SetHomeFolderForTesting(m_home.c_str());

        const AudioComponentDescription description = {AT_FOUR_CHAR_CODE('a', 'u', 'm', 'f'),
                                                       AT_FOUR_CHAR_CODE('I', 'd', 'l', 'e'),
                                                       AT_FOUR_CHAR_CODE('T', 'a', 'v', 'r'), 0, 0};
        m_component = RegisterComponent(&description, CAUPlugEntry);
        ASSERT_NE(nullptr, m_component);
        ASSERT_EQ(noErr, OpenAComponent(m_component, &m_unit));
        const AURenderCallbackStruct input = {SineInput, nullptr};
        ASSERT_EQ(noErr, AudioUnitSetProperty(m_unit, kAudioUnitProperty_SetRenderCallback, kAudioUnitScope_Input, 0,
                                              &input, sizeof input));
        ASSERT_EQ(noErr, AudioUnitInitialize(m_unit));
        m_plug = static_cast<CAUPlug*>(GetComponentInstanceStorage(m_unit));
        m_flanger = dynamic_cast<PluginsFilters::CFlanger*>(&m_plug->GetInternals().GetFilter());
        ASSERT_NE(nullptr, m_flanger);
    }

    void TearDown() override
    {
        if (m_unit != nullptr)
            CloseComponent(m_unit);
        if (m_component != nullptr)
            UnregisterComponent(m_component);
        Platform::Foundation::SetHomeFolderForTesting(nullptr);
        std::error_code ignored;
        std::filesystem::remove_all(m_home, ignored);
    }

    // One block of kFrames of the input callback's signal; returns the output.
    std::vector<float> Render()
    {
        std::vector<float> output(kFrames);
        AudioBufferList list = {1, {{1, kFrames * static_cast<UInt32>(sizeof(float)), output.data()}}};
        AudioTimeStamp timeStamp = {};
        timeStamp.mSampleTime = m_sampleTime;
        timeStamp.mFlags = kAudioTimeStampSampleTimeValid;
        AudioUnitRenderActionFlags flags = 0;
        EXPECT_EQ(noErr, AudioUnitRender(m_unit, &flags, &timeStamp, 0, kFrames, &list));
        m_sampleTime += kFrames;
        return output;
    }

    std::string m_home;
    Component m_component = nullptr;
    AudioUnit m_unit = nullptr;
    CAUPlug* m_plug = nullptr;
    PluginsFilters::CFlanger* m_flanger = nullptr;
    Float64 m_sampleTime = 0.0;
};

} // namespace AUPluginTests
