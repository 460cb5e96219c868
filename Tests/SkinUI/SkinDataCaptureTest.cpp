// The capture of a skin as a whole: one begin at the first source's begin, one end when the
// last captured source ends or goes, whatever the order; ends without a begin and Clear leave
// the count consistent.
#include "Tavro/Core/CEventProvider.h"
#include "Tavro/Core/IConstCapture.h"
#include "Tavro/SkinEngine/UI/CGUISkinData.h"

#include "Support/RecordingListener.h"

#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>

namespace {

using Tavro::SkinEngine::CGUISkinData;
using Tavro::Tests::CEventLog;
using Tavro::Tests::CRecordingListener;

// A capture source whose events the test fires at will, also out of turn (an end without a
// begin), as an edited control or a collection item's record may.
class CFakeCaptureSource : public Tavro::Core::IConstCapture
{
public:
    Tavro::Core::IEventProvider& GetCaptureBeginEvent() const override { return m_begin; }
    Tavro::Core::IEventProvider& GetCaptureEndEvent() const override { return m_end; }
    bool IsCaptured() const override { return false; }

    void Begin() { m_begin.Notify(); }
    void End() { m_end.Notify(); }

private:
    mutable Tavro::Core::CEventProvider m_begin;
    mutable Tavro::Core::CEventProvider m_end;
};

struct SCaptureCase
{
    const char* what;
    // Blank-separated steps on the sources A and B (both added before the first step): "A+"
    // begins, "A-" ends, "rmA" removes, "addA" adds again, "clear" clears the record.
    const char* steps;
    // The steps with the record's own events ("BEGIN", "END") where they fired.
    const char* expected;
    bool capturedAfter;
};

// Names the case in failure messages and test lists.
void PrintTo(const SCaptureCase& c, std::ostream* os)
{
    *os << c.what;
}

class SkinDataCapture : public ::testing::TestWithParam<SCaptureCase>
{
};

TEST_P(SkinDataCapture, FollowsItsSources)
{
    const SCaptureCase& c = GetParam();
    CEventLog log;
    CRecordingListener begin("BEGIN", &log);
    CRecordingListener end("END", &log);
    CFakeCaptureSource a;
    CFakeCaptureSource b;
    CGUISkinData skin(nullptr, nullptr, nullptr);
    skin.GetCaptureBeginEvent().AddListener(&begin);
    skin.GetCaptureEndEvent().AddListener(&end);
    skin.AddCaptureSource(&a);
    skin.AddCaptureSource(&b);

    std::istringstream steps(c.steps);
    std::string step;
    while (steps >> step)
    {
        log.Add(step);
        CFakeCaptureSource& source = step.back() == 'B' || step[0] == 'B' ? b : a;
        if (step == "clear")
            skin.Clear();
        else if (step.size() == 2 && step[1] == '+')
            source.Begin();
        else if (step.size() == 2 && step[1] == '-')
            source.End();
        else if (step.rfind("rm", 0) == 0)
            skin.RemoveCaptureSource(&source);
        else if (step.rfind("add", 0) == 0)
            skin.AddCaptureSource(&source);
        else
            FAIL() << "unknown step " << step;
    }
    EXPECT_EQ(c.expected, log.Joined());
    EXPECT_EQ(c.capturedAfter, skin.IsCaptured());
    skin.GetCaptureBeginEvent().DetachListener(&begin);
    skin.GetCaptureEndEvent().DetachListener(&end);
}

const SCaptureCase kCaptureCases[] = {
    {"overlapping sources", "A+ B+ A- B-", "A+ BEGIN B+ A- B- END", false},
    {"nested begins of one source", "A+ A+ A- A-", "A+ BEGIN A+ A- A- END", false},
    {"one source still captured", "A+ B+ B-", "A+ BEGIN B+ B-", true},
    {"an end without a begin", "A- A+ A-", "A- A+ BEGIN A- END", false},
    {"an end of a source that never began", "A+ B- A-", "A+ BEGIN B- A- END", false},
    {"clear while captured fires nothing", "A+ clear A- A+", "A+ BEGIN clear A- A+", false},
    {"a record cleared is followed again", "A+ clear addA A+ A-", "A+ BEGIN clear addA A+ BEGIN A- END", false},
    // A collection item taken down in the middle of a gesture.
    {"removing the captured source ends the capture", "A+ rmA A-", "A+ BEGIN rmA END A-", false},
    {"removing one of two captured sources", "A+ B+ rmA B-", "A+ BEGIN B+ rmA B- END", false},
    {"removing a source that holds no capture", "A+ rmB A-", "A+ BEGIN rmB A- END", false},
    {"removing a source with nested captures", "A+ A+ rmA", "A+ BEGIN A+ rmA END", false},
    {"a source added twice counts twice and goes at once", "addA A+ rmA", "addA A+ BEGIN rmA END", false},
    {"a removed source is not followed", "rmA A+ A-", "rmA A+ A-", false},
};

INSTANTIATE_TEST_SUITE_P(Sequences, SkinDataCapture, ::testing::ValuesIn(kCaptureCases));

} // namespace
