// The component entry and the effect instance driven in-process through the Component
// Manager stand-in, with the test plug-in definition (a mono flanger without a GUI).
#include "TestPluginDefinition.h"

#include "TavroExt/AUPlugin/CAUPlug.h"
#include "TavroExt/AUPlugin/CAUPlugEntry.h"

#include "Platform/AudioToolbox/AUComponent.h"
#include "Platform/AudioToolbox/AudioUnitProperties.h"
#include "Platform/CoreFoundation/CFString.h"
#include "Platform/Foundation/UserFolders.h"

#include "Tavro/CoreUtilities/TCollection.h"
#include "Tavro/DataModel/Objects/CParamInfo.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>

namespace AUPluginTests {
namespace {

// The first instance creates the preferences folders under the user's Library: keep them
// in a temporary home for the whole run.
class CTemporaryHome : public ::testing::Environment
{
public:
    void SetUp() override
    {
        // The process id in the folder name gives each test process its own home.
        m_home = std::filesystem::temp_directory_path() / ("auplugin-home-" + std::to_string(getpid()));
        std::filesystem::create_directories(m_home);
        // Global environments are set up before any test, so the first instance already sees the
        // temporary home.
        Platform::Foundation::SetHomeFolderForTesting(m_home.c_str());
    }
    void TearDown() override
    {
        std::error_code ignored;
        // The error_code overload keeps a failed removal from throwing during teardown.
        std::filesystem::remove_all(m_home, ignored);
    }

private:
    std::filesystem::path m_home;
};

::testing::Environment* const g_home = ::testing::AddGlobalTestEnvironment(new CTemporaryHome);

class AUPlugEntryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Value-initialised so that every field not set below is zero.
        ComponentDescription description{};
        description.componentType = AT_FOUR_CHAR_CODE('a', 'u', 'm', 'f');
        description.componentSubType = AT_FOUR_CHAR_CODE('T', 's', 't', 'F');
        description.componentManufacturer = AT_FOUR_CHAR_CODE('T', 'a', 'v', 'r');
        m_component = RegisterComponent(&description, &CAUPlugEntry);
        ASSERT_NE(m_component, nullptr);
    }
    void TearDown() override
    {
        // Resets the product switches, so a case that fails does not change the behaviour of the
        // next test.
        g_definitionAvailable = true;
        g_createFilterThrows = 0;
        g_createFilterThrowsOther = EThrow::kNothing;
        UnregisterComponent(m_component);
    }

    Component m_component = nullptr;
};

TEST_F(AUPlugEntryTest, OpenTurnsAFailedCreationIntoItsStatusAndLeavesNoInstance)
{
    struct SCase
    {
        bool available;
        OSStatus thrown;
        EThrow other;
        OSStatus expected;
    };
    // Each case sets what the definition does on creation. A thrown OSStatus comes back unchanged,
    // and the other failures map to the fixed statuses listed.
    const SCase cases[] = {
        {false, 0, EThrow::kNothing, -1},                               // the product refuses
        {true, kAudioUnitErr_InvalidElement, EThrow::kNothing, -10877}, // an OSStatus thrown
        {true, 0, EThrow::kBadAlloc, -108},                             // out of memory
        {true, 0, EThrow::kOSErr, -50},                                 // an OSErr, sign-extended
        {true, 0, EThrow::kOther, -1},                                  // anything else
        {true, 0, EThrow::kNothing, noErr},
    };
    for (const SCase& c : cases)
    {
        g_definitionAvailable = c.available;
        g_createFilterThrows = c.thrown;
        g_createFilterThrowsOther = c.other;
        ComponentInstance instance = nullptr;
        EXPECT_EQ(OpenAComponent(m_component, &instance), c.expected) << c.thrown;
        if (c.expected == noErr)
        {
            ASSERT_NE(instance, nullptr);
            EXPECT_NE(GetComponentInstanceStorage(instance), nullptr);
            EXPECT_EQ(GetComponentVersion(instance), 0x00010000);
            EXPECT_EQ(CloseComponent(instance), noErr);
        }
        else
        {
            // On failure the out pointer stays null, so there is no instance to close.
            EXPECT_EQ(instance, nullptr);
        }
    }
}

TEST_F(AUPlugEntryTest, ANullParameterBlockIsRefused)
{
    EXPECT_EQ(CAUPlugEntry(nullptr, nullptr), kAudio_ParamError);
}

// Descriptions named by the test, for the parameter record fill.
class CNamedDescriptions
{
public:
    explicit CNamedDescriptions(const std::string& name)
        : m_items(
              new Tavro::DataModel::Objects::CParamInfo* [1] {
                  // One description with the test's name, range -1 to 3 and default 0.5, which the
                  // fill test checks field by field.
                  new Tavro::DataModel::Objects::CParamInfo(2, name.c_str(), "", "", nullptr, true, -1.0f, 3.0f, 0.5f)
              },
              1)
    {
    }
    const Tavro::Containers::TIConstVector<Tavro::DataModel::Objects::IConstParamInfo>& Get() const { return m_items; }

private:
    Tavro::CoreUtilities::TCollection<Tavro::DataModel::Objects::CParamInfo, Tavro::DataModel::Objects::IConstParamInfo>
        m_items;
};

std::string CFText(CFStringRef string)
{
    // 512 bytes is enough for the longest name here, 60 bytes, plus a prefix.
    char buffer[512] = {};
    EXPECT_TRUE(CFStringGetCString(string, buffer, sizeof(buffer), kCFStringEncodingUTF8));
    return buffer;
}

TEST(AUPlugParameterInfo, TheCNameIsCutAtACharacterBoundaryAndTheCFNameIsComplete)
{
    const std::string a47(47, 'a');
    struct SCase
    {
        std::string name;
        const char* prefix;
        std::string expectedCName;
    };
    // The C name keeps at most 51 bytes, and a UTF-8 character that would cross that limit is
    // dropped whole. For example, 47 a plus bbb is 50 bytes, and the 2-byte character would reach
    // 52, so it is cut. In the last case, "OUT:" plus 48 y is 52 bytes, cut to "OUT:" plus 47 y.
    const SCase cases[] = {
        {std::string(60, 'x'), "", std::string(51, 'x')},
        {std::string(51, 'x'), "", std::string(51, 'x')},
        {a47 + "bbb\xC3\xA9", "", a47 + "bbb"},                   // a 2-byte character over bytes 50-51
        {a47 + "bb\xE2\x82\xAC", "", a47 + "bb"},                 // a 3-byte character over bytes 49-51
        {a47 + "b\xF0\x9F\x98\x80", "", a47 + "b"},               // a 4-byte character over bytes 48-51
        {a47 + "\xC3\xA9\xC3\xA9", "", a47 + "\xC3\xA9\xC3\xA9"}, // exactly 51 bytes
        {std::string(48, 'y'), "OUT:", "OUT:" + std::string(47, 'y')},
    };
    for (const SCase& c : cases)
    {
        CNamedDescriptions descriptions(c.name);
        AudioUnitParameterInfo info;
        std::memset(&info, 0, sizeof(info));
        ASSERT_EQ(TavroExt::AUPlugin::CAUPlug::FillParameterInfo(descriptions.Get(), 0, c.prefix, info), noErr);
        EXPECT_EQ(std::string(info.name), c.expectedCName) << c.name;
        ASSERT_NE(info.cfNameString, nullptr);
        // The CF name holds the prefix and the full name, never cut.
        EXPECT_EQ(CFText(info.cfNameString), std::string(c.prefix) + c.name);
        // Both flags are set: a CF name is present and the caller must release it, hence the
        // CFRelease below.
        EXPECT_EQ(info.flags & (kAudioUnitParameterFlag_HasCFNameString | kAudioUnitParameterFlag_CFNameRelease),
                  kAudioUnitParameterFlag_HasCFNameString | kAudioUnitParameterFlag_CFNameRelease);
        EXPECT_EQ(info.minValue, -1.0f);
        EXPECT_EQ(info.maxValue, 3.0f);
        EXPECT_EQ(info.defaultValue, 0.5f);
        EXPECT_EQ(info.unit, kAudioUnitParameterUnit_Generic);
        CFRelease(info.cfNameString);
    }
}

TEST(AUPlugParameterInfo, AnIndexOutsideTheListIsAnInvalidParameter)
{
    CNamedDescriptions descriptions("Gain");
    AudioUnitParameterInfo info;
    std::memset(&info, 0, sizeof(info));
    // Index 1 is past the single entry and -1 is below it. Both are refused, and cfNameString
    // stays null, leaving nothing to release.
    EXPECT_EQ(TavroExt::AUPlugin::CAUPlug::FillParameterInfo(descriptions.Get(), 1, "", info),
              kAudioUnitErr_InvalidParameter);
    EXPECT_EQ(TavroExt::AUPlugin::CAUPlug::FillParameterInfo(descriptions.Get(), -1, "", info),
              kAudioUnitErr_InvalidParameter);
    EXPECT_EQ(info.cfNameString, nullptr);
}

} // namespace
} // namespace AUPluginTests
