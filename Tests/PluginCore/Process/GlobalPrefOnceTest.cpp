// "global.pref" is read by the first instance of a process only. The configuration is a
// process-wide static, so this runs in an executable of its own (CTest starts one process
// per test); the folders are redirected before anything builds the configuration.
#include "../PluginCoreTestSupport.h"

#include "PluginsFilters/CFlanger.h"
#include "Tavro/Audio/Plugin/CAudioPluginDefaultSettings.h"
#include "Tavro/Audio/Plugin/CAudioPluginInternals.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace Tavro::Audio::Plugin;
using Tavro::Tests::ReadTextFile;
using Tavro::Tests::WriteTextFile;

namespace {

std::string Pref(int gainController)
{
    return "<GlobalSettings><version>2</version><inputCCSettings><itemCount>10</itemCount>"
           "<item1><channel>0</channel><version>1</version><number>" +
           std::to_string(gainController) +
           "</number><enabled>1</enabled><curve>Linear</curve><min>-20</min><max>20</max></item1>"
           "</inputCCSettings></GlobalSettings>";
}

std::unique_ptr<CAudioPluginInternals> MakeInstance()
{
    return std::make_unique<CAudioPluginInternals>(new PluginsFilters::CFlanger(), nullptr, nullptr, nullptr, 20.0);
}

using GlobalPrefOnce = Tavro::Tests::PluginFoldersTest;

} // namespace

TEST_F(GlobalPrefOnce, OnlyTheFirstInstanceOfTheProcessReadsIt)
{
    std::filesystem::create_directories(PreferencesFolder());
    WriteTextFile(GlobalPref(), Pref(1));
    auto first = MakeInstance();
    const IMIDICCSetting& firstGain = first->GetMIDIController().GetInputCCSettings().GetAt(1);
    EXPECT_TRUE(firstGain.IsEnabled());
    EXPECT_EQ(1, firstGain.GetNumber());

    // Edited on disk after the first instance: later instances keep what was read.
    WriteTextFile(GlobalPref(), Pref(50));
    auto second = MakeInstance();
    EXPECT_EQ(1, second->GetMIDIController().GetInputCCSettings().GetAt(1).GetNumber());
    EXPECT_EQ(&first->GetStaticConfiguration(), &second->GetStaticConfiguration());
    EXPECT_EQ(CAudioPluginInternals::GetStaticSettings(), &second->GetStaticConfiguration());

    first.reset();
    second.reset();
    auto third = MakeInstance();
    EXPECT_EQ(1, third->GetMIDIController().GetInputCCSettings().GetAt(1).GetNumber());
    third.reset();
    // Nothing writes the file back.
    EXPECT_EQ(Pref(50), ReadTextFile(GlobalPref()));
}
