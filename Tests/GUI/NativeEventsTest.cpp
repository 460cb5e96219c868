// The native event classes: what each answers, and CallDefault reaching the superclass's
// implementation with the wrapped arguments, or doing nothing when it cannot.
#include "Platform/AppKit/NSEvent.h"
#include "Tavro/GUI/OSX/CEvent.h"
#include "Tavro/GUI/OSX/COSXEnableEvent.h"
#include "Tavro/GUI/OSX/COSXNativeBoolEvent.h"
#include "Tavro/GUI/OSX/COSXNativeBoolReturnEvent.h"
#include "Tavro/GUI/OSX/COSXNativeDrawEvent.h"
#include "Tavro/GUI/OSX/COSXNativeHitTestEvent.h"
#include "Tavro/GUI/OSX/COSXNativeNSEvent.h"
#include "Tavro/GUI/OSX/COSXNativeNotificationEvent.h"
#include "Tavro/GUI/OSX/COSXOpenEvent.h"
#include "Tavro/GUI/OSX/COSXPositionEvent.h"
#include "Tavro/GUI/OSX/COSXSizeEvent.h"
#include "Tavro/GUI/OSX/RuntimeClasses.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace Tavro::GUI;
using namespace Tavro::GUI::Private;
using Tavro::Core::C2DPoint;
using Tavro::Core::C2DRectangle;
using Tavro::Core::C2DSize;

namespace {

using Platform::Foundation::Sel;

// What the superclass's implementations saw.
std::vector<std::string> g_log;
// Returned by BaseHitTest as the hit view; SetUp resets it to nil, and a test sets it to the
// receiver so CallDefault can be seen to store the superclass's answer.
id g_hitAnswer = nil;

// Each Base function plays the superclass's implementation of one selector and appends one log
// line recording the argument it got, so a test checks both the order of the calls and what was
// passed.
void BaseViewDidHide(id, SEL)
{
    g_log.push_back("viewDidHide");
}
// Logs only the width cut to an int: the rectangle {{1, 2}, {30, 40}} logs "drawRect 30".
void BaseDrawRect(id, SEL, CGRect r)
{
    g_log.push_back("drawRect " + std::to_string(static_cast<int>(r.size.width)));
}
// Logs x cut to an int, so CGPoint{7, 8} logs "hitTest 7", and answers whatever g_hitAnswer holds.
id BaseHitTest(id, SEL, CGPoint p)
{
    g_log.push_back("hitTest " + std::to_string(static_cast<int>(p.x)));
    return g_hitAnswer;
}
// Answers YES so that a stored result of NO visibly changes once CallDefault has run.
BOOL BaseIsOpaque(id, SEL)
{
    g_log.push_back("isOpaque");
    return YES;
}
void BaseSetEnabled(id, SEL, bool value)
{
    g_log.push_back(std::string("setEnabled ") + (value ? "YES" : "NO"));
}
// Tells a nil notification from a present one, which shows whether the wrapped argument reached
// the superclass.
void BaseTextDidChange(id, SEL, id note)
{
    g_log.push_back(note != nullptr ? "textDidChange note" : "textDidChange nil");
}
void BaseMouseDown(id, SEL, id)
{
    g_log.push_back("mouseDown");
}

// A superclass that answers every message shape, and a run-time subclass of it as the
// toolkit would make one for a view; the events call back into the superclass.
class NativeEvents : public ::testing::Test
{
protected:
    // Runtime classes stay registered for the whole process, so each is looked up by name first
    // and built only when missing; the methods are added before RegisterRuntimeClass.
    void SetUp() override
    {
        std::unique_ptr<char[]> baseName(MakeRuntimeClassName("NativeEventsBase"));
        m_base = objc_getClass(baseName.get());
        if (m_base == nullptr)
        {
            m_base = AllocateRuntimeClass(baseName.get(), nullptr);
            AddMethod(m_base, Sel("viewDidHide"), &BaseViewDidHide);
            AddMethod(m_base, Sel("drawRect:"), &BaseDrawRect);
            AddMethod(m_base, Sel("hitTest:"), &BaseHitTest);
            AddMethod(m_base, Sel("isOpaque"), &BaseIsOpaque);
            AddMethod(m_base, Sel("setEnabled:"), &BaseSetEnabled);
            AddMethod(m_base, Sel("textDidChange:"), &BaseTextDidChange);
            AddMethod(m_base, Sel("mouseDown:"), &BaseMouseDown);
            RegisterRuntimeClass(m_base);
        }
        std::unique_ptr<char[]> viewName(MakeRuntimeClassName("NativeEventsView"));
        Class view = objc_getClass(viewName.get());
        if (view == nullptr)
        {
            // The subclass adds no methods of its own; the receiver is an instance of it, and the
            // tests name m_base to CallDefault as the superclass whose implementations run.
            view = AllocateRuntimeClass(viewName.get(), baseName.get());
            RegisterRuntimeClass(view);
        }
        m_receiver = class_createInstance(view, 0);
        // NSObject implements none of the logged selectors, so it serves as a superclass that
        // cannot answer.
        m_root = objc_getClass("NSObject");
        // Reset after any class creation so each test starts with an empty log and a nil hit
        // answer.
        g_log.clear();
        g_hitAnswer = nil;
    }

    // Releases the instance made in SetUp.
    void TearDown() override { Send<void>(m_receiver, Sel("release")); }

    Class m_base = nullptr;
    Class m_root = nullptr;
    id m_receiver = nil;
};

TEST_F(NativeEvents, CallDefaultReachesTheSuperclassWithTheWrappedArguments)
{
    COSXNativeEvent plain(m_receiver, Sel("viewDidHide"));
    COSXNativeDrawEvent draw(m_receiver, Sel("drawRect:"), CGRect{{1, 2}, {30, 40}});
    COSXNativeHitTestEvent hit(m_receiver, Sel("hitTest:"), CGPoint{7, 8});
    COSXNativeBoolReturnEvent opaque(m_receiver, Sel("isOpaque"));
    COSXNativeBoolEvent enable(m_receiver, Sel("setEnabled:"), NO);
    COSXNativeNotificationEvent text(m_receiver, Sel("textDidChange:"), m_receiver);

    // Set before CallDefault runs; the two checks below show the results still at nullptr and NO
    // until the superclass has answered.
    g_hitAnswer = m_receiver;
    EXPECT_EQ(nullptr, hit.GetResult());
    EXPECT_EQ(NO, opaque.GetResult());
    // CallDefault is reached through const interface pointers, yet the hit and bool-return events
    // still take the superclass's answers checked below; the log follows this vector's order.
    const std::vector<const INativeEvent*> events = {&plain, &draw, &hit, &opaque, &enable, &text};
    for (const INativeEvent* event : events)
        event->CallDefault(m_base);

    // Traced from the arguments above: width 30, x 7, the NO flag, and a non-nil note because the
    // receiver itself was passed as the notification.
    const std::vector<std::string> expected = {"viewDidHide", "drawRect 30",   "hitTest 7",
                                               "isOpaque",    "setEnabled NO", "textDidChange note"};
    EXPECT_EQ(expected, g_log);
    EXPECT_EQ(m_receiver, hit.GetResult());
    EXPECT_EQ(YES, opaque.GetResult());
}

TEST_F(NativeEvents, CallDefaultDoesNothingWithoutAnAnsweringSuperclass)
{
    COSXNativeEvent plain(m_receiver, Sel("viewDidHide"));
    COSXNativeDrawEvent draw(m_receiver, Sel("drawRect:"), CGRect{{0, 0}, {10, 10}});
    COSXNativeHitTestEvent hit(m_receiver, Sel("hitTest:"), CGPoint{1, 1});
    COSXNativeBoolReturnEvent opaque(m_receiver, Sel("isOpaque"));
    COSXNativeBoolEvent enable(m_receiver, Sel("setEnabled:"), YES);
    COSXNativeNotificationEvent text(m_receiver, Sel("textDidChange:"), nil);
    // With a null selector there is nothing to send, even to a superclass that answers every other
    // message.
    COSXNativeEvent noSelector(m_receiver, nullptr);

    // A handler's own answers survive a CallDefault that cannot run.
    hit.SetResult(m_receiver);
    opaque.SetResult(YES);
    const std::vector<const INativeEvent*> events = {&plain, &draw, &hit, &opaque, &enable, &text, &noSelector};
    for (const INativeEvent* event : events)
    {
        // Each event is tried both with a class lacking the selector and with no class at all.
        event->CallDefault(m_root); // the root class lacks all these messages
        event->CallDefault(nullptr);
    }
    noSelector.CallDefault(m_base);
    EXPECT_TRUE(g_log.empty());
    EXPECT_EQ(m_receiver, hit.GetResult());
    EXPECT_EQ(YES, opaque.GetResult());
}

TEST_F(NativeEvents, AnArgumentThatIsNotAnNSEventIsDropped)
{
    // The receiver is no NSEvent: the event holds nil and never calls the superclass.
    COSXNativeNSEvent event(m_receiver, Sel("mouseDown:"), m_receiver);
    EXPECT_EQ(nullptr, event.GetNSEvent());
    event.CallDefault(m_base);
    EXPECT_TRUE(g_log.empty());
    // A nil argument is handled the same way: nothing is kept and nothing is called.
    COSXNativeNSEvent none(m_receiver, Sel("mouseDown:"), nil);
    none.CallDefault(m_base);
    EXPECT_TRUE(g_log.empty());
}

TEST_F(NativeEvents, AnNSEventIsKeptAndPassedToTheSuperclass)
{
    Platform::AppKit::EventRecord record;
    record.type = NSEventTypeLeftMouseDown;
    // The record sets only the event type before MakeEvent builds the object.
    id native = Platform::AppKit::MakeEvent(record);
    COSXNativeNSEvent event(m_receiver, Sel("mouseDown:"), native);
    EXPECT_EQ(native, event.GetNSEvent());
    // The kept event is reached through GetNSEvent; GetData stays null for this kind of event.
    EXPECT_EQ(nullptr, event.GetData());
    event.CallDefault(m_base);
    // With NSObject as the superclass no second line is logged, so the log holds exactly one
    // entry.
    event.CallDefault(m_root);
    EXPECT_EQ(std::vector<std::string>{"mouseDown"}, g_log);
    Send<void>(native, Sel("release"));
}

TEST_F(NativeEvents, QueriesAnswerTheStoredMessage)
{
    const CGRect rect{{1, 2}, {3, 4}};
    const CGPoint point{5, 6};
    COSXNativeEvent plain(m_receiver, Sel("viewDidHide"));
    COSXNativeDrawEvent draw(m_receiver, Sel("drawRect:"), rect);
    COSXNativeHitTestEvent hit(m_receiver, Sel("hitTest:"), point);
    COSXNativeBoolEvent enable(m_receiver, Sel("setEnabled:"), YES);

    // A native event answers itself as its native event.
    EXPECT_EQ(&plain, &plain.GetNativeEvent());
    EXPECT_EQ(m_receiver, plain.GetObject());
    EXPECT_EQ(Sel("viewDidHide"), plain.GetSelector());
    EXPECT_EQ(nullptr, plain.GetNSEvent());
    // Events without a structure argument answer null from GetData; the draw and hit-test events
    // point at their stored CGRect and CGPoint, read back as height 4 and y 6.
    EXPECT_EQ(nullptr, plain.GetData());
    EXPECT_EQ(nullptr, enable.GetData());
    ASSERT_NE(nullptr, draw.GetData());
    EXPECT_EQ(4.0, static_cast<const CGRect*>(draw.GetData())->size.height);
    ASSERT_NE(nullptr, hit.GetData());
    EXPECT_EQ(6.0, static_cast<const CGPoint*>(hit.GetData())->y);

    // A plain event carries a native callback to a target.
    CEvent carried(plain);
    EXPECT_EQ(&plain, &carried.GetNativeEvent());

    // The enable event reads the flag of the wrapped bool event and answers that event itself as
    // its native event.
    COSXEnableEvent enabled(enable);
    EXPECT_TRUE(enabled.IsEnabled());
    EXPECT_EQ(&enable, &enabled.GetNativeEvent());
    COSXNativeBoolEvent disable(m_receiver, Sel("setEnabled:"), NO);
    EXPECT_FALSE(COSXEnableEvent(disable).IsEnabled());
}

TEST_F(NativeEvents, EventsWithoutAMessageAnswerNeutrally)
{
    // These events are built from framework values alone, with no receiver or selector.
    COSXSizeEvent size(C2DSize(20, 30));
    COSXOpenEvent open(C2DRectangle(C2DPoint(1, 2), C2DSize(3, 4)));
    COSXPositionEvent move(CGPoint{50, 60});
    EXPECT_EQ(20, size.GetSize().cx);
    EXPECT_EQ(30, size.GetSize().cy);
    const C2DRectangle rect = open.GetRect();
    EXPECT_EQ(1, rect.x);
    EXPECT_EQ(2, rect.y);
    EXPECT_EQ(3, rect.cx);
    EXPECT_EQ(4, rect.cy);
    // Kept as the toolkit has always answered it: receivers ask the widget for its position.
    EXPECT_EQ(C2DPoint(0, 0), move.GetPosition());

    const std::vector<const IEvent*> events = {&size, &open, &move};
    for (const IEvent* event : events)
    {
        // Their native events report no object, selector, NSEvent or data, and CallDefault on them
        // logs nothing even with m_base.
        const INativeEvent& native = event->GetNativeEvent();
        EXPECT_EQ(nullptr, native.GetObject());
        EXPECT_EQ(nullptr, native.GetSelector());
        EXPECT_EQ(nullptr, native.GetNSEvent());
        EXPECT_EQ(nullptr, native.GetData());
        native.CallDefault(m_base);
    }
    EXPECT_TRUE(g_log.empty());
}

} // namespace
