/*
 * Tests an adapter that shows a math constant as a capture parameter. With no constant it reads 0,
 * and its description is blank. With a constant it reads that constant's current value on each
 * GetValue call, firing no value event when the constant changes. When the second argument is
 * true, it deletes the constant it was given.
 */
#include <gtest/gtest.h>

#include "Support/RecordingListener.h"
#include "Tavro/Core/IEventProvider.h"
#include "Tavro/DataModel/Objects/CConstantToCaptureParamAdapter.h"
#include "Tavro/Math/CConstant.h"

using Tavro::DataModel::Objects::CConstantToCaptureParamAdapter;
using Tavro::Math::CConstant;
using Tavro::Tests::CRecordingListener;

namespace {

TEST(ConstantAdapter, ANullConstantReadsZeroWithTheBlankDescription)
{
    // Default-constructed, with no constant bound.
    CConstantToCaptureParamAdapter adapter;
    EXPECT_EQ(0.0f, adapter.GetValue());
    EXPECT_FALSE(adapter.IsCaptured());
    EXPECT_EQ(static_cast<const void*>(&adapter.GetObjectInfo()), static_cast<const void*>(&adapter.GetInfo()));
    EXPECT_EQ(2, adapter.GetInfo().GetType());
    EXPECT_EQ(0.0f, adapter.GetInfo().GetMinValue());
    EXPECT_EQ(0.0f, adapter.GetInfo().GetMaxValue());
    EXPECT_EQ(0.0f, adapter.GetInfo().GetDefaultValue());
    EXPECT_STREQ("", adapter.GetInfo().GetName());
}

TEST(ConstantAdapter, ReadsTheConstantAtEveryCallWithoutAnyEvent)
{
    CConstant constant(1.25f);
    // false: the adapter does not own this stack constant and must not delete it.
    CConstantToCaptureParamAdapter adapter(&constant, false);
    CRecordingListener changed;
    adapter.GetValueChangedEvent().AddListener(&changed);

    EXPECT_EQ(1.25f, adapter.GetValue());
    constant.SetValue(-4.0f);
    EXPECT_EQ(-4.0f, adapter.GetValue());
    // Changing the constant fired no value event on the adapter.
    EXPECT_EQ(0, changed.GetCount());
    adapter.GetValueChangedEvent().DetachListener(&changed);
}

TEST(ConstantAdapter, DeletesAnOwnedConstant)
{
    // The sanitizer build reports the constant as leaked if the adapter keeps it.
    CConstantToCaptureParamAdapter adapter(new CConstant(3.0f), true);
    // true hands the heap constant to the adapter.
    EXPECT_EQ(3.0f, adapter.GetValue());
}

} // namespace
