/*
 * Checks that an enum label builder takes text split on semicolons and rebuilds its target
 * parameter info's value-to-text formatter, numbering the labels from the target's minimum. It
 * also checks that its change events come in a fixed order. The first test covers rebuilding,
 * repeated text and that event order. The second traces how the first label's number is derived
 * from the minimum, including minimums outside the int range.
 */
#include <climits>
#include <limits>

#include <gtest/gtest.h>

#include "DataModel/DataModelTestSupport.h"
#include "Support/RecordingListener.h"
#include "Tavro/Core/IEventProvider.h"
#include "Tavro/DataModel/Objects/CEnumToText.h"
#include "Tavro/DataModel/Objects/CParamInfo.h"
#include "Tavro/DataModel/Objects/CParamTextEnumValueBuilderString.h"

using DataModelTest::Text;
using Tavro::DataModel::Objects::CEnumToText;
using Tavro::DataModel::Objects::CParamInfo;
using Tavro::DataModel::Objects::CParamTextEnumValueBuilderString;
using Tavro::Tests::CEventLog;
using Tavro::Tests::CRecordingListener;

namespace {

TEST(EnumLabelBuilder, RebuildsTheTargetsLabelsFromItsMinimum)
{
    // Range 1 ... 3 with default 1, so the three labels land on the values 1, 2 and 3.
    CParamInfo target(1, "choice", "", "", nullptr, true, 1.0f, 3.0f, 1.0f);
    CParamTextEnumValueBuilderString builder(target);
    CEventLog log;
    CRecordingListener targetChanged("target", &log);
    CRecordingListener valueChanged("value", &log);
    target.GetChangedEvent().AddListener(&targetChanged);
    builder.GetValueChangedEvent().AddListener(&valueChanged);

    // The target's changed event must come before the builder's own value event, so anyone
    // reacting to the value already finds the new labels.
    builder.SetValue("A;B;C");
    EXPECT_EQ("target value", log.Joined()) << "the target is rebuilt before the value event";
    EXPECT_EQ("A", Text(target.GetValueToText(), 1.0f));
    EXPECT_EQ("B", Text(target.GetValueToText(), 2.0f));
    EXPECT_EQ("C", Text(target.GetValueToText(), 3.0f));

    log.Clear();
    builder.SetValue("A;B;C");
    EXPECT_EQ("", log.Joined()) << "the same text changes nothing";

    // Two labels now, still numbered from the minimum 1, so Y sits at 2.
    builder.SetValue("X;Y");
    EXPECT_EQ("target value", log.Joined());
    EXPECT_EQ("Y", Text(target.GetValueToText(), 2.0f));
    EXPECT_STREQ("X;Y", builder.GetValue());

    target.GetChangedEvent().DetachListener(&targetChanged);
    builder.GetValueChangedEvent().DetachListener(&valueChanged);
}

TEST(EnumLabelBuilder, FirstValueIsTheMinimumRoundedHalfUpTowardZero)
{
    const float kNaN = std::numeric_limits<float>::quiet_NaN();
    struct Case
    {
        float minValue;
        int first;
    };
    // (min + 0.5) truncated toward zero; out of the int range (NaN too) gives INT_MIN.
    const Case cases[] = {
        {0.0f, 0},   {1.0f, 1},   {2.4f, 2},       {2.5f, 3},        {-0.7f, 0},      {-1.0f, 0},
        {-1.7f, -1}, {-3.0f, -2}, {3e9f, INT_MIN}, {-3e9f, INT_MIN}, {kNaN, INT_MIN},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.minValue);
        // The maximum 10 leaves room for both labels. For example, a minimum of -1.7 gives -1.2,
        // truncated to -1, and 2.5 gives 3.0, so 3.
        CParamInfo target(1, "", "", "", nullptr, true, c.minValue, 10.0f, 0.0f);
        CParamTextEnumValueBuilderString builder(target);
        builder.SetValue("first;second");
        // The cast shows the rebuilt formatter is an enum formatter; ASSERT ends this case before
        // a null would be used.
        const auto* formatter = dynamic_cast<const CEnumToText*>(&target.GetValueToText());
        ASSERT_NE(nullptr, formatter);
        EXPECT_EQ(c.first, formatter->GetFirstValue());
        EXPECT_EQ(2, formatter->GetLabelsCount());
    }
}

} // namespace
