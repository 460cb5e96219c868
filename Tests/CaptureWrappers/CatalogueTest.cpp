// The wrappers over foundation targets that the skin model factory and the plug-in GUI build,
// instantiated in full here, each driven through its target's own members.

#include <gtest/gtest.h>

#include "Support/RecordingListener.h"
#include "Tavro/Containers/ICount.h"
#include "Tavro/Core/CEnable.h"
#include "Tavro/Core/IRefreshTime.h"
#include "Tavro/DataModel/Objects/CParamInfo.h"
#include "Tavro/DataModel/Templates/TCaptureValueWrapper.h"
#include "Tavro/System/CMTEventProvider.h"

namespace Tavro::DataModel {

using Objects::CParamInfo;
using Objects::IConstParamInfo;

// An explicit instantiation definition compiles every member of the class template for these
// arguments, so a member that does not compile for a given target interface breaks the build here
// even when no test calls it.
template class TCaptureValueWrapper<Core::IEnable, IConstParamInfo, CParamInfo, bool, bool, Core::CEventProvider>;
// The same enable wrapper again, with System::CMTEventProvider as its event type, so both provider
// kinds are compiled.
template class TCaptureValueWrapper<Core::IEnable, IConstParamInfo, CParamInfo, bool, bool, System::CMTEventProvider>;
template class TCaptureValueWrapper<Core::IRefreshTime, IConstParamInfo, CParamInfo, int, int, Core::CEventProvider>;
template class TCaptureValueWrapper<Containers::ICount, IConstParamInfo, CParamInfo, int, int, Core::CEventProvider>;
// The const wrappers take one type argument fewer, since they have no setter and no setter value
// type.
template class TConstCaptureValueWrapper<Core::IConstEnable, IConstParamInfo, CParamInfo, bool, Core::CEventProvider>;
template class TConstCaptureValueWrapper<Containers::IConstCount, IConstParamInfo, CParamInfo, int,
                                         Core::CEventProvider>;

} // namespace Tavro::DataModel

namespace Tavro::Tests {
namespace {

using DataModel::Objects::CParamInfo;
using DataModel::Objects::IConstParamInfo;

// A minimal ICount target; its count starts at 3, so the first read proves that the wrapper asks
// the target instead of returning a zero of its own.
class CCounted : public virtual Containers::ICount
{
public:
    int32_t GetCount() const override { return m_count; }
    void SetCount(int32_t count) override { m_count = count; }

    int32_t m_count = 3;
};

// A minimal IRefreshTime target, starting at 50 for the same reason.
class CTimed : public virtual Core::IRefreshTime
{
public:
    void SetRefreshTime(int32_t periodMs) override { m_period = periodMs; }
    int32_t GetRefreshTime() const override { return m_period; }

    int32_t m_period = 50;
};

TEST(Catalogue, EnableWrappersFollowTheTargetsEvent)
{
    Core::CEnable target;
    // The arguments are the target, getter, setter, begin-change member, end-change member, then
    // the value-changed, capture-begin and capture-end sources; the getter comes from IConstEnable
    // although the target type is IEnable.
    DataModel::TCaptureValueWrapper<Core::IEnable, IConstParamInfo, CParamInfo, bool, bool, Core::CEventProvider>
        wrapper(&target, &Core::IConstEnable::IsEnabled, &Core::IEnable::SetEnabled, nullptr, nullptr,
                &target.GetEnabledChangedEvent(), nullptr, nullptr);
    // A read-only view of the same target, sharing its enabled-changed event as the value source.
    DataModel::TConstCaptureValueWrapper<Core::IConstEnable, IConstParamInfo, CParamInfo, bool, Core::CEventProvider>
        reader(&target, &Core::IConstEnable::IsEnabled, &target.GetEnabledChangedEvent(), nullptr, nullptr);
    CRecordingListener changed;
    CRecordingListener read;
    wrapper.GetValueChangedEvent().AddListener(&changed);
    reader.GetValueChangedEvent().AddListener(&read);

    // The test expects a fresh CEnable to be enabled, and a true bool is read as 1.0.
    EXPECT_EQ(wrapper.GetValue(), 1.0f);
    wrapper.SetValue(0.0f);
    EXPECT_FALSE(target.IsEnabled());
    EXPECT_EQ(reader.GetValue(), 0.0f);
    // Because both wrappers were given the target's event as their value source, each listener
    // counts only the one notification from the real change, not one per SetValue.
    wrapper.SetValue(0.0f); // the target notifies only real changes
    EXPECT_EQ(changed.GetCount(), 1);
    EXPECT_EQ(read.GetCount(), 1);

    // The listeners are declared after the wrappers and so are destroyed before them; detaching
    // here leaves no event pointing at a destroyed listener.
    wrapper.GetValueChangedEvent().DetachListener(&changed);
    reader.GetValueChangedEvent().DetachListener(&read);
}

TEST(Catalogue, CountAndRefreshTimeWrappersTruncate)
{
    CCounted counted;
    // No change members and no sources: only the getter and setter are used.
    DataModel::TCaptureValueWrapper<Containers::ICount, IConstParamInfo, CParamInfo, int, int, Core::CEventProvider>
        count(&counted, &Containers::IConstCount::GetCount, &Containers::ICount::SetCount, nullptr, nullptr, nullptr,
              nullptr, nullptr);
    DataModel::TConstCaptureValueWrapper<Containers::IConstCount, IConstParamInfo, CParamInfo, int,
                                         Core::CEventProvider>
        constCount(&counted, &Containers::IConstCount::GetCount, nullptr, nullptr, nullptr);
    EXPECT_EQ(constCount.GetValue(), 3.0f);
    // 7.9 is truncated toward zero, so the target receives 7 and the wrappers read it back as 7.0.
    count.SetValue(7.9f);
    EXPECT_EQ(counted.m_count, 7);
    EXPECT_EQ(constCount.GetValue(), 7.0f);

    CTimed timed;
    DataModel::TCaptureValueWrapper<Core::IRefreshTime, IConstParamInfo, CParamInfo, int, int, Core::CEventProvider>
        period(&timed, &Core::IRefreshTime::GetRefreshTime, &Core::IRefreshTime::SetRefreshTime, nullptr, nullptr,
               nullptr, nullptr, nullptr);
    EXPECT_EQ(period.GetValue(), 50.0f);
    // 25.5 is truncated the same way, giving 25.
    period.SetValue(25.5f);
    EXPECT_EQ(timed.m_period, 25);
}

} // namespace
} // namespace Tavro::Tests
