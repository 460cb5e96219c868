/*
 * Runs one typed test over five writable capture types to check their capture edge rules. A begin
 * while already captured, and an end without a begin or after one, fire nothing. Begin and end
 * each fire once, in that order. Each listener already sees IsCaptured in its new state. The
 * fixture attaches three named recording listeners that share one event log, and it detaches them
 * again in its destructor.
 */
#include <gtest/gtest.h>

#include "Support/RecordingListener.h"
#include "Tavro/Core/IEventProvider.h"
#include "Tavro/DataModel/CCaptureText.h"
#include "Tavro/DataModel/Objects/CCaptureCurve.h"
#include "Tavro/DataModel/Objects/CCaptureParam.h"
#include "Tavro/DataModel/Objects/CCaptureString.h"
#include "Tavro/DataModel/Objects/CCaptureSurface.h"

using namespace Tavro::DataModel;
using namespace Tavro::DataModel::Objects;
using Tavro::Tests::CEventLog;
using Tavro::Tests::CRecordingListener;

namespace {

// Every writable capture object follows the same edge rules: only a real change of the
// captured state fires, and listeners already see the new state.
template <class C>
class CaptureEdgesTest : public ::testing::Test
{
protected:
    // Each recorder is given its name and the shared log, so Joined shows the order of firings
    // across all three events.
    CaptureEdgesTest() : m_begin("begin", &m_log), m_end("end", &m_log), m_value("value", &m_log)
    {
        m_object.GetCaptureBeginEvent().AddListener(&m_begin);
        m_object.GetCaptureEndEvent().AddListener(&m_end);
        m_object.GetValueChangedEvent().AddListener(&m_value);
        // Each action reads IsCaptured at the moment its event fires, which shows whether the flag
        // had already changed before the listeners were notified.
        m_begin.SetAction([this] { m_seenAtBegin = m_object.IsCaptured(); });
        m_end.SetAction([this] { m_seenAtEnd = m_object.IsCaptured(); });
    }
    // The destructor body runs before any member is destroyed, so the object and all three
    // listeners still exist when the listeners are detached.
    ~CaptureEdgesTest() override
    {
        m_object.GetCaptureBeginEvent().DetachListener(&m_begin);
        m_object.GetCaptureEndEvent().DetachListener(&m_end);
        m_object.GetValueChangedEvent().DetachListener(&m_value);
    }

    CEventLog m_log;
    C m_object;
    CRecordingListener m_begin;
    CRecordingListener m_end;
    CRecordingListener m_value;
    bool m_seenAtBegin = false;
    // This starts true so that the false read checked later can only come from the end listener
    // running after the flag was cleared.
    bool m_seenAtEnd = true;
};

using CaptureObjects = ::testing::Types<CCaptureParam, CCaptureString, CCaptureText, CCaptureCurve, CCaptureSurface>;
TYPED_TEST_SUITE(CaptureEdgesTest, CaptureObjects);

TYPED_TEST(CaptureEdgesTest, OnlyTheEdgesFire)
{
    EXPECT_FALSE(this->m_object.IsCaptured());

    this->m_object.EndCapture();
    EXPECT_EQ("", this->m_log.Joined()) << "an end without a begin is silent";
    EXPECT_FALSE(this->m_object.IsCaptured());

    this->m_object.BeginCapture();
    // A second begin while captured must add nothing to the log.
    this->m_object.BeginCapture();
    EXPECT_TRUE(this->m_object.IsCaptured());
    this->m_object.EndCapture();
    // A second end after the first must also be silent.
    this->m_object.EndCapture();
    EXPECT_FALSE(this->m_object.IsCaptured());

    // Exactly one begin and one end. No value entry appears, because capturing alone never changes
    // the value.
    EXPECT_EQ("begin end", this->m_log.Joined());
    EXPECT_TRUE(this->m_seenAtBegin);
    EXPECT_FALSE(this->m_seenAtEnd);
}

} // namespace
