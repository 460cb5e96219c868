// The automation setting: its two-value record and its change notification.
#include "Tavro/Audio/Plugin/CAutomationSetting.h"
#include "Tavro/Serialization/CMemDataObject.h"
#include "Support/RecordingListener.h"

#include <gtest/gtest.h>

using Tavro::Audio::Plugin::CAutomationSetting;
using Tavro::Audio::Plugin::IAutomationSetting;
using Tavro::Serialization::CMemDataObject;
using Tavro::Tests::CEventLog;
using Tavro::Tests::CRecordingListener;

namespace {

// Both recording listeners write into one log, "E" for the enabled-changed event and "C" for the
// changed event, so a test reads the order of notifications from m_log.Joined(), for example "E C"
// when both fire.
class AutomationSetting : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_setting.GetEnabledChangedEvent().AddListener(&m_enabled);
        m_setting.GetChangedEvent().AddListener(&m_changed);
    }
    // Members are destroyed in reverse declaration order, so the listeners go before m_setting;
    // detaching them here keeps the setting's events from pointing at destroyed listeners.
    void TearDown() override
    {
        m_setting.GetEnabledChangedEvent().DetachListener(&m_enabled);
        m_setting.GetChangedEvent().DetachListener(&m_changed);
    }

    CAutomationSetting m_setting;
    CEventLog m_log;
    CRecordingListener m_enabled{"E", &m_log};
    CRecordingListener m_changed{"C", &m_log};
};

TEST_F(AutomationSetting, ANewSettingIsEnabledAndWritesVersionOne)
{
    EXPECT_TRUE(m_setting.IsEnabled());
    CMemDataObject record;
    EXPECT_TRUE(m_setting.Serialize(record));
    int version = 0;
    bool enabled = false;
    EXPECT_TRUE(record.ReadInt("version", version));
    EXPECT_TRUE(record.ReadBool("enabled", enabled));
    EXPECT_EQ(1, version);
    EXPECT_TRUE(enabled);
    // The record holds exactly the two values, version and enabled, and nothing else.
    EXPECT_EQ(2, record.GetCount());
}

TEST_F(AutomationSetting, SetEnabledNotifiesEnabledThenChangedOnlyOnAChange)
{
    // Setting the value the setting already has logs nothing; only the change to false fires,
    // enabled-changed first.
    m_setting.SetEnabled(true);
    EXPECT_EQ("", m_log.Joined());
    m_setting.SetEnabled(false);
    EXPECT_EQ("E C", m_log.Joined());
    EXPECT_FALSE(m_setting.IsEnabled());
}

TEST_F(AutomationSetting, ReadingAppliesTheFlagAndNeedsBothValues)
{
    CMemDataObject same;
    same.WriteInt("version", 1);
    same.WriteBool("enabled", true);
    // A record that matches the current state is accepted and fires no event, since the flag does
    // not change.
    EXPECT_TRUE(m_setting.DeSerialize(same));
    EXPECT_EQ("", m_log.Joined());

    CMemDataObject withoutVersion;
    withoutVersion.WriteBool("enabled", false);
    // Without a version the call fails, yet the flag is still applied and both events fire.
    EXPECT_FALSE(m_setting.DeSerialize(withoutVersion));
    EXPECT_FALSE(m_setting.IsEnabled()) << "applied all the same";
    EXPECT_EQ("E C", m_log.Joined());

    CMemDataObject withoutFlag;
    withoutFlag.WriteInt("version", 1);
    EXPECT_FALSE(m_setting.DeSerialize(withoutFlag));
    EXPECT_FALSE(m_setting.IsEnabled());
}

TEST_F(AutomationSetting, CopiesTakeTheFlagSilently)
{
    CAutomationSetting disabled;
    disabled.SetEnabled(false);
    CAutomationSetting copy(static_cast<const IAutomationSetting&>(disabled));
    EXPECT_FALSE(copy.IsEnabled());
    // Assignment from a disabled setting turns this one from enabled to disabled without firing
    // either event on it.
    m_setting = disabled;
    EXPECT_FALSE(m_setting.IsEnabled());
    EXPECT_EQ("", m_log.Joined());
}

} // namespace
