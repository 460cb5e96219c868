/*
 * Tests the text and flag value types. CCaptureString compares the new text with the stored one,
 * stores it through the overridable StoreValue, and fires only after storing and only on a real
 * change; a null argument counts as an empty string. CObservedString overrides StoreValue to log
 * each store into the same log as the value event, so the order of the two shows. Also covers the
 * empty start of CConstCaptureString, CCaptureText firing on every call, and CBool firing only
 * when its value changes.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Support/RecordingListener.h"
#include "Tavro/Core/IEventProvider.h"
#include "Tavro/DataModel/CBool.h"
#include "Tavro/DataModel/CCaptureText.h"
#include "Tavro/DataModel/Objects/CCaptureString.h"
#include "Tavro/DataModel/Objects/CConstCaptureString.h"

using namespace Tavro::DataModel;
using namespace Tavro::DataModel::Objects;
using Tavro::Tests::CEventLog;
using Tavro::Tests::CRecordingListener;

namespace {

// Records every text that reaches StoreValue, and the order against the value event.
class CObservedString : public CCaptureString
{
public:
    explicit CObservedString(CEventLog& log) : m_log(log) {}
    std::vector<std::string> m_stored;

protected:
    // Logs each stored text and "store" before handing the text on, so the base still stores it.
    void StoreValue(const char* text) override
    {
        // A null argument is kept as "<null>", which a std::string cannot hold as null.
        m_stored.push_back(text != nullptr ? text : "<null>");
        m_log.Add("store");
        CCaptureString::StoreValue(text);
    }

private:
    CEventLog& m_log;
};

TEST(CaptureString, StartsEmptyWithAnEmptyDescription)
{
    CConstCaptureString readOnly;
    EXPECT_STREQ("", readOnly.GetValue());
    EXPECT_STREQ("", readOnly.GetInfo().GetDefaultValue());
    EXPECT_FALSE(readOnly.IsCaptured());
    // The two getters return different types, so the addresses are compared as void pointers.
    EXPECT_EQ(static_cast<const void*>(&readOnly.GetObjectInfo()), static_cast<const void*>(&readOnly.GetStringInfo()));
    EXPECT_EQ(&readOnly.GetInfo(), &readOnly.GetStringInfo());
}

TEST(CaptureString, FiresOnlyOnARealChangeAndStoresBeforeFiring)
{
    CEventLog log;
    CObservedString text(log);
    CRecordingListener changed("changed", &log);
    text.GetValueChangedEvent().AddListener(&changed);

    struct Step
    {
        const char* set;
        const char* expectedValue;
        const char* expectedLog;
    };
    // Null on an empty string stores nothing, while the last step's null on "abd" is a change, so
    // it stores and fires and leaves "".
    const Step steps[] = {
        {nullptr, "", ""}, // null on an empty string: equal to ""
        {"", "", ""},
        {"abc", "abc", "store changed"},
        {"abc", "abc", ""}, // the same text again
        {"abd", "abd", "store changed"},
        {nullptr, "", "store changed"}, // null clears
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.set != nullptr ? step.set : "<null>");
        log.Clear();
        text.SetValue(step.set);
        EXPECT_STREQ(step.expectedValue, text.GetValue());
        EXPECT_EQ(step.expectedLog, log.Joined());
    }
    // Only three of the six calls reached StoreValue.
    EXPECT_EQ((std::vector<std::string>{"abc", "abd", "<null>"}), text.m_stored);
    text.GetValueChangedEvent().DetachListener(&changed);
}

TEST(CaptureString, SettingItsOwnTextIsSafe)
{
    CCaptureString text;
    text.SetValue("abc");
    // The argument points at the text the string itself holds; the value stays "abc".
    text.SetValue(text.GetValue());
    EXPECT_STREQ("abc", text.GetValue());
}

TEST(CaptureText, FiresOnEveryCallWithoutComparing)
{
    CCaptureText text("start");
    EXPECT_STREQ("start", text.GetValue());
    CRecordingListener changed;
    text.GetValueChangedEvent().AddListener(&changed);

    text.SetValue("same");
    text.SetValue("same");
    // The same text twice fires twice; there is no comparison.
    EXPECT_EQ(2, changed.GetCount());
    text.SetValue(text.GetValue());
    EXPECT_STREQ("same", text.GetValue());
    // Null is stored as "".
    text.SetValue(nullptr);
    EXPECT_STREQ("", text.GetValue());
    EXPECT_EQ(4, changed.GetCount());
    text.GetValueChangedEvent().DetachListener(&changed);

    // A null start value also reads as "".
    CCaptureText empty(nullptr);
    EXPECT_STREQ("", empty.GetValue());
}

TEST(Bool, FiresOnlyWhenTheValueChanges)
{
    CBool flag(true);
    CRecordingListener changed;
    flag.GetChangedEvent().AddListener(&changed);
    flag.SetValue(true);
    // Setting the value it already holds fires nothing.
    EXPECT_EQ(0, changed.GetCount());
    flag.SetValue(false);
    flag.SetValue(false);
    EXPECT_FALSE(flag.GetValue());
    EXPECT_EQ(1, changed.GetCount());
    flag.GetChangedEvent().DetachListener(&changed);
}

} // namespace
