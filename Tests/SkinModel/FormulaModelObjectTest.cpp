/*
 * Tests formula-backed model objects. A TParametrizedCaptureObject wraps a parsed formula, and
 * Connect binds each name in the formula to a source object. When a bound source notifies, the
 * object recomputes and raises its own value-changed event; it also mirrors the sources' capture
 * begin and end. TWatched attaches listeners to an object's three events and appends b, e or v to
 * a journal, so a test can assert the exact sequence of events. Source builds a capture parameter
 * whose range of -1000 to 1000 holds every value the tests set.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "Support/FunctionCommand.h"
#include "Tavro/DataModel/Objects/CCaptureCurve.h"
#include "Tavro/DataModel/Objects/CCaptureParam.h"
#include "Tavro/DataModel/Objects/CConstCaptureCurve.h"
#include "Tavro/DataModel/Objects/CConstCaptureSurface.h"
#include "Tavro/DataModel/Objects/CConstantToCaptureParamAdapter.h"
#include "Tavro/DataModel/TIConstCaptureObjectWrapper.h"
#include "Tavro/Math/CConstantFunction.h"
#include "Tavro/SkinEngine/Formula/CFormulaParser.h"
#include "Tavro/SkinEngine/Model/TParametrizedCaptureObject.h"

namespace Tavro::Tests {
namespace {

using namespace DataModel;
using namespace DataModel::Objects;
using TFormulaParam = TParametrizedCaptureObject<Math::IConstant, CConstantToCaptureParamAdapter,
                                                 TIConstCaptureObjectWrapper<float, IConstParamInfo>>;
using TFormulaCurve = TParametrizedCaptureObject<Math::IFunction, CConstCaptureCurve,
                                                 TIConstCaptureObjectWrapper<const Math::IFunction&, IConstCurveInfo>>;


template <class TObject>
struct TWatched
{
    // Attaches in the constructor and detaches in the destructor. In each test the watcher is
    // declared after its object, so it is destroyed first and detaches while the object still
    // exists.
    explicit TWatched(TObject& o) : object(o)
    {
        object.GetCaptureBeginEvent().AttachListener(&begin);
        object.GetCaptureEndEvent().AttachListener(&end);
        object.GetValueChangedEvent().AttachListener(&value);
    }
    ~TWatched()
    {
        object.GetCaptureBeginEvent().DetachListener(&begin);
        object.GetCaptureEndEvent().DetachListener(&end);
        object.GetValueChangedEvent().DetachListener(&value);
    }
    TObject& object;
    std::string journal;
    Testing::CFunctionCommand begin{[this] { journal += "b"; }};
    Testing::CFunctionCommand end{[this] { journal += "e"; }};
    Testing::CFunctionCommand value{[this] { journal += "v"; }};
};

std::unique_ptr<CCaptureParam> Source(float value)
{
    auto param = std::make_unique<CCaptureParam>();
    param->GetParamInfo().SetMinValue(-1000.0f);
    param->GetParamInfo().SetMaxValue(1000.0f);
    param->SetValue(value);
    return param;
}

// The caller owns the result. A parse failure is reported, but the null formula is still wrapped.
TFormulaParam* MakeParam(const char* formula)
{
    auto* parsed = CFormulaParser().ParseParametrizedConstant(formula);
    EXPECT_NE(nullptr, parsed) << formula;
    return new TFormulaParam(parsed);
}

TEST(FormulaModelObject, BindingPushesAtOnceAndEachSourceNotificationGivesExactlyOne)
{
    // Sources outlive the objects bound to them.
    auto a = Source(3.0f);
    auto a2 = Source(10.0f);
    auto unused = Source(5.0f);
    std::unique_ptr<TFormulaParam> p(MakeParam("a*2+b"));
    TWatched<TFormulaParam> w(*p);
    // An unbound name stays 0.
    EXPECT_FLOAT_EQ(0.0f, p->GetValue());

    p->Connect("a", *a);
    // a = 3 and b unbound (0): 3 * 2 + 0 gives 6. One v comes from the push at binding.
    EXPECT_FLOAT_EQ(6.0f, p->GetValue());
    EXPECT_EQ("v", w.journal);

    // A notification without a change still gives exactly one; a name the formula lacks none.
    dynamic_cast<Core::CEventProvider&>(a->GetValueChangedEvent()).Notify();
    EXPECT_EQ("vv", w.journal);
    a->SetValue(4.0f);
    EXPECT_EQ("vvv", w.journal);
    EXPECT_FLOAT_EQ(8.0f, p->GetValue());
    w.journal.clear();
    p->Connect("zz", *unused);
    EXPECT_EQ("", w.journal);

    // Rebinding a name replaces the earlier source, which is no longer followed.
    p->Connect("a", *a2);
    // Now reads a2: 10 * 2 = 20. The old source a no longer moves it.
    EXPECT_FLOAT_EQ(20.0f, p->GetValue());
    w.journal.clear();
    a->SetValue(1.0f);
    EXPECT_EQ("", w.journal);
    EXPECT_FLOAT_EQ(20.0f, p->GetValue());
    a2->SetValue(1.0f);
    EXPECT_EQ("v", w.journal);
    EXPECT_FALSE(p->IsCaptured());
}

TEST(FormulaModelObject, CapturesOfSeveralSourcesNestIntoOneBeginAndOneEnd)
{
    auto a = Source(1.0f);
    auto b = Source(2.0f);
    std::unique_ptr<TFormulaParam> p(MakeParam("a+b"));
    p->Connect("a", *a);
    p->Connect("b", *b);
    TWatched<TFormulaParam> w(*p);

    // Begins from several sources nest into one count. b goes out with the first begin, and e
    // waits until the count falls back to zero.
    a->BeginCapture();
    b->BeginCapture();
    a->EndCapture();
    EXPECT_EQ("b", w.journal);
    EXPECT_EQ(1, p->GetCaptureCount());
    EXPECT_FALSE(p->IsCaptured());
    b->EndCapture();
    EXPECT_EQ("be", w.journal);

    // Disconnect during a capture: no end is sent, the value is kept and no longer follows.
    a->BeginCapture();
    a->SetValue(7.0f);
    w.journal.clear();
    // The value 7 + 2 = 9 is kept. The count is reset to 0, and a's later end and change reach
    // nothing.
    p->Disconnect();
    EXPECT_EQ(0, p->GetCaptureCount());
    a->EndCapture();
    a->SetValue(100.0f);
    EXPECT_EQ("", w.journal);
    EXPECT_FLOAT_EQ(9.0f, p->GetValue());
}

TEST(FormulaModelObject, ASourceAlreadyCapturedWhenBoundDrivesTheCountBelowZero)
{
    // Left as found: the end of a capture that began before the binding is counted.
    auto a = Source(1.0f);
    std::unique_ptr<TFormulaParam> p(MakeParam("a"));
    a->BeginCapture();
    p->Connect("a", *a);
    a->EndCapture();
    // Only the end is seen, since the begin came before binding, so the count goes from 0 to -1.
    EXPECT_EQ(-1, p->GetCaptureCount());
}

TEST(FormulaModelObject, SelfAndMutualReferencesSettleWithinOneNotification)
{
    // A formula naming itself: the listener already running is skipped.
    std::unique_ptr<TFormulaParam> self(MakeParam("self+1"));
    self->Connect("self", *self);
    // The push at binding (0 + 1), then the one listener run it causes (1 + 1, giving 3).
    EXPECT_FLOAT_EQ(3.0f, self->GetValue());
    EXPECT_FLOAT_EQ(3.0f, self->GetValue());

    // Two objects naming each other, and a chain a -> p -> q.
    auto a = Source(1.0f);
    std::unique_ptr<TFormulaParam> p(MakeParam("q+a"));
    std::unique_ptr<TFormulaParam> q(MakeParam("p*2"));
    p->Connect("a", *a);
    p->Connect("q", *q);
    // p = q + a and q = p * 2 listen to each other. The journal bound shows the cycle stops after
    // a few notifications rather than running on.
    q->Connect("p", *p);
    TWatched<TFormulaParam> w(*q);
    a->SetValue(2.0f);
    EXPECT_FALSE(w.journal.empty());
    EXPECT_LT(w.journal.size(), 4u);
    EXPECT_TRUE(std::isfinite(p->GetValue()));
    // Both are unbound before the unique_ptrs destroy q and then p, so neither stays bound to the
    // other as it goes.
    q->Disconnect();
    p->Disconnect();
}

TEST(FormulaModelObject, AFormulaCurveFollowsACurveAndAParameter)
{
    auto* parsed = CFormulaParser().ParseFunction("f(x)+k", "x");
    ASSERT_NE(nullptr, parsed);
    CCaptureCurve f;
    f.SetValue(Math::CConstantFunction(5.0f));
    auto k = Source(1.0f);
    TFormulaCurve curve(parsed);
    TWatched<TFormulaCurve> w(curve);
    curve.Connect("f", f);
    curve.Connect("k", *k);
    // Each Connect pushes one value change, hence two v.
    EXPECT_EQ("vv", w.journal);
    // f is the constant 5 and k is 1, so 5 + 1 = 6 at any x. After f becomes -2, the result is -2
    // + 1 = -1.
    EXPECT_FLOAT_EQ(6.0f, curve.GetValue().Evaluate(0.3f));
    f.SetValue(Math::CConstantFunction(-2.0f));
    EXPECT_FLOAT_EQ(-1.0f, curve.GetValue().Evaluate(0.3f));
}

} // namespace
} // namespace Tavro::Tests
