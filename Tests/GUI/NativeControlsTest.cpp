// The native controls: the push button (clicks by the mouse, by code and by Return as its
// window's default button), the check box (check box or toggle push button, never mixed, the
// handler before the clicked event), the drop-down list (items, selection from code without
// the handler, choices through the scripted pop-up menu calling the three handler operations),
// what is stored and applied at creation, nothing without a native view, and the release of
// the targets when the controls or their views go (AddressSanitizer).
#include "FakeWidget.h"
#include "Support/GUI/HeadlessFixtures.h"
#include "TestWidget.h"
#include "Support/FunctionCommand.h"

#include "Tavro/Core/ICommand.h"
#include "Tavro/GUI/CKeyboardTarget.h"
#include "Tavro/GUI/OSX/CButton.h"
#include "Tavro/GUI/OSX/CCheckBoxBase.h"
#include "Tavro/GUI/OSX/CDropDownListWidgetBase.h"
#include "Tavro/GUI/OSX/CRuntimeSelectors.h"
#include "Tavro/GUI/OSX/RuntimeClasses.h"
#include "Tavro/Graphics/CFont.h"

#include "Platform/AppKit/NSEvent.h"
#include "Platform/Headless/AnswerHandlers.h"
#include "Platform/Headless/EventInjection.h"
#include "Platform/Headless/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace GUITest;
using namespace Tavro::GUI;
using Tavro::Core::C2DPoint;
using Tavro::Core::C2DSize;
using Tavro::GUI::Widgets::CButton;
using Tavro::GUI::Widgets::CCheckBoxBase;
using Tavro::GUI::Widgets::CDropDownListWidgetBase;
using Platform::Headless::MenuChoice;
using Platform::Headless::ShownMenu;

namespace {

using Log = std::vector<std::string>;

// Reads a string object as UTF-8 text; a null result becomes an empty string, which is how the
// tests compare titles that were never set or were set to nullptr.
std::string Text(id string)
{
    const char* text = Send<const char*>(string, S("UTF8String"));
    return text != nullptr ? text : "";
}

// Writes an entry into a log each time it runs (listener of a clicked event).
class CLogCommand : public Tavro::Core::ICommand
{
public:
    // Keeps the log by reference, so the log must outlive the command and any event it is attached
    // to.
    CLogCommand(Log& log, const char* entry) : m_log(log), m_entry(entry) {}
    void Execute() override { m_log.push_back(m_entry); }

private:
    Log& m_log;
    std::string m_entry;
};

// A push button whose keyboard target is its own, so that it takes the focus as widgets with
// input handling do; every key still goes to the native handling.
class CFocusableButton : public CButton
{
public:
    IKeyboardTarget& GetKeyboardTarget() override { return m_keys; }

private:
    CKeyboardTarget m_keys;
};

// A check box whose handler logs "click on" or "click off" (the state it reads when called)
// and which counts the Invalidate calls through which a subclass would update its look.
class CTestCheckBox : public CCheckBoxBase, private IButtonEventsHandler
{
public:
    explicit CTestCheckBox(Log& log) : m_log(log) {}

    // The check box serves as its own button events handler, through private inheritance.
    IButtonEventsHandler& GetButtonEventsHandler() override { return *this; }
    void Invalidate() override
    {
        // Counts the call and then forwards it, so the base behaviour is unchanged.
        ++invalidations;
        CCheckBoxBase::Invalidate();
    }

    int invalidations = 0;

private:
    // IsChecked is read at call time, so "click on" after a click shows the state flipped before
    // the handler ran.
    void OnClick() override { m_log.push_back(IsChecked() ? "click on" : "click off"); }

    Log& m_log;
};

// A drop-down list whose handler logs "begin", "select N", "end"; afterEnd runs after the log
// of OnEndSelect (a test may delete the list there).
class CTestDropDown : public CDropDownListWidgetBase, private IDropDownListEventsHandler
{
public:
    explicit CTestDropDown(Log& log) : m_log(log) {}

    // The list serves as its own events handler, through private inheritance.
    IDropDownListEventsHandler& GetEventsHandler() override { return *this; }

    std::function<void()> afterEnd;

private:
    void OnBeginSelect() override { m_log.push_back("begin"); }
    void OnSelect(int index) override { m_log.push_back("select " + std::to_string(index)); }
    void OnEndSelect() override
    {
        // The entry is logged before afterEnd runs, so it is recorded even when afterEnd deletes
        // the list; nothing after the call touches a member.
        m_log.push_back("end");
        // A copy: the call may delete this list, and the function with it.
        if (std::function<void()> after = afterEnd)
            after();
    }

    Log& m_log;
};

// A 1440 x 900 screen, the virtual clock, no queued input, no menu answer, a pool; a shown key
// window of the toolkit, content 300 x 200, whose content view is the parent of the controls.
class NativeControlsTest : public HeadlessTest
{
protected:
    // The menu handler and the record of shown menus are cleared first, so nothing left by an
    // earlier test answers or is read here.
    void SetUp() override
    {
        HeadlessTest::SetUp();
        Platform::Headless::SetMenuHandler(nullptr);
        Platform::Headless::ClearShown();
        window = std::make_unique<CPlainWindow>();
        window->SetPosition(C2DPoint(100, 50));
        window->SetSize(C2DSize(300, 200));
        // The native window must exist before its content view can be wrapped as the parent.
        ASSERT_TRUE(window->CreateInNativeWindow(nullptr));
        Send<void, id>(window->Native(), S("makeKeyAndOrderFront:"), nil);
        parent = std::make_unique<TavroTests::CFakeWidget>(Send<id>(window->Native(), S("contentView")));
    }
    // The handler is cleared because the one Answer installs captures this fixture; parent goes
    // before window because it wraps the window's content view.
    void TearDown() override
    {
        Platform::Headless::SetMenuHandler(nullptr);
        Platform::Headless::ClearShown();
        parent.reset();
        window.reset();
        HeadlessTest::TearDown();
    }

    // A press and a release of the left button, at the middle of a view unless given other
    // points (window base coordinates), dispatched now; each a single click.
    void ClickMouse(id view, const NSPoint* release = nullptr)
    {
        // The frame is in content view coordinates, which serve as window base coordinates here: a
        // control at (10, 10) sized 80 x 25 in the 200-high content has its origin at (10, 165),
        // so the press falls at (50, 177.5).
        const CGRect frame = Send<CGRect>(view, S("frame"));
        const NSPoint inside = {frame.origin.x + frame.size.width / 2, frame.origin.y + frame.size.height / 2};
        Platform::Headless::InjectMouse(window->Native(), inside, NSEventTypeLeftMouseDown, 1);
        Platform::Headless::InjectMouse(window->Native(), release != nullptr ? *release : inside,
                                        NSEventTypeLeftMouseUp, 1);
        // Dispatching here makes the click's effects visible as soon as the call returns.
        Platform::Headless::DispatchPendingEvents();
    }

    // Return typed into the window, dispatched now.
    void TypeReturn()
    {
        Platform::Headless::InjectKey(window->Native(), u"\r", u"\r", NSEventTypeKeyDown);
        Platform::Headless::InjectKey(window->Native(), u"\r", u"\r", NSEventTypeKeyUp);
        Platform::Headless::DispatchPendingEvents();
    }

    // The next menu shown is answered with the path (empty: dismissed); what it showed is kept.
    void Answer(MenuChoice path)
    {
        // The path is copied into the handler; the menu it receives is kept in shown for the test
        // to compare.
        Platform::Headless::SetMenuHandler([this, path](const ShownMenu& menu) {
            shown = menu;
            return path;
        });
    }

    // The window's default button cell, or nil when none is set.
    id DefaultButtonCell() { return Send<id>(window->Native(), S("defaultButtonCell")); }

    std::unique_ptr<CPlainWindow> window;
    std::unique_ptr<TavroTests::CFakeWidget> parent;
    ShownMenu shown;
};

id View(IWidget& widget)
{
    // The control's native view, or null while none exists.
    return static_cast<id>(widget.GetNativeHandle());
}

id Cell(IWidget& widget)
{
    return Send<id>(View(widget), S("cell"));
}

// ---- what creation makes

TEST_F(NativeControlsTest, EachControlStartsWithItsSizeAndIsMadeAsItsNativeClass)
{
    Log log;
    CButton button;
    CTestCheckBox checkBox(log);
    CTestDropDown dropDown(log);
    struct Case
    {
        const char* what;
        CWidget& widget;
        C2DSize size;
        const char* className;
    };
    // Each row: the label, the widget, its size before creation and the runtime class its view
    // must have.
    const std::vector<Case> cases = {
        {"push button", button, C2DSize(80, 25), "CButton_NSButton"},
        {"check box", checkBox, C2DSize(18, 18), "CCheckBoxBase_NSButton"},
        {"drop-down list", dropDown, C2DSize(80, 25), "CDropDownListWidgetBase_NSPopUpButton"},
    };
    for (const Case& c : cases)
    {
        // The size is already set before any native view exists, as IsCreated being false
        // confirms.
        EXPECT_EQ(c.size.cx, c.widget.GetSize().cx) << c.what;
        EXPECT_EQ(c.size.cy, c.widget.GetSize().cy) << c.what;
        EXPECT_FALSE(c.widget.IsCreated()) << c.what;
        c.widget.SetPosition(C2DPoint(10, 20));
        ASSERT_TRUE(c.widget.CreateInWidget(*parent)) << c.what;
        // The class name goes through MakeRuntimeClassName so it compares against the registered
        // runtime name.
        std::unique_ptr<char[]> name(MakeRuntimeClassName(c.className));
        EXPECT_EQ(name.get(), ClassName(View(c.widget))) << c.what;
        const CGRect frame = Send<CGRect>(View(c.widget), S("frame"));
        EXPECT_EQ(c.size.cx, frame.size.width) << c.what;
        EXPECT_EQ(c.size.cy, frame.size.height) << c.what;
        // The content view is unflipped, so a top-left corner at y 20 puts the frame's origin at
        // content height minus 20 minus control height: 200 - 20 - 25 = 155 for the push button.
        const CGFloat contentHeight = Send<CGRect>(static_cast<id>(parent->GetNativeHandle()), S("frame")).size.height;
        EXPECT_EQ(contentHeight - 20 - c.size.cy, frame.origin.y) << c.what << ": the top-left corner at (10, 20)";
        EXPECT_TRUE(c.widget.CanBecomeKeyView()) << c.what;
        // FindViewWidget leads from the native view back to the widget that made it.
        EXPECT_EQ(&c.widget, FindViewWidget(View(c.widget))) << c.what;
    }

    // A momentary rounded push button and a check box, both never mixed, their action to an
    // action target; a pop-up list without automatic enabling whose menu the item target serves.
    std::unique_ptr<char[]> actionTarget(MakeRuntimeClassName("COSXActionTarget"));
    for (CWidget* widget : {static_cast<CWidget*>(&button), static_cast<CWidget*>(&checkBox)})
    {
        EXPECT_EQ(NO, Send<BOOL>(View(*widget), S("allowsMixedState")));
        EXPECT_EQ(CRuntimeSelectors::s_onAction, Send<SEL>(View(*widget), S("action")));
        EXPECT_EQ(actionTarget.get(), ClassName(Send<id>(View(*widget), S("target"))));
    }
    EXPECT_EQ(0u, Send<NSUInteger>(Cell(button), S("buttonType")));
    EXPECT_EQ(1u, Send<NSUInteger>(Cell(button), S("bezelStyle")));
    EXPECT_EQ(3u, Send<NSUInteger>(Cell(checkBox), S("buttonType")));
    EXPECT_EQ(1, checkBox.invalidations) << "creation lets the check box bring its look up to date";
    EXPECT_EQ(NO, Send<BOOL>(View(dropDown), S("pullsDown")));
    EXPECT_EQ(NO, Send<BOOL>(View(dropDown), S("autoenablesItems")));
    // Creation calls none of the handlers.
    EXPECT_EQ("", Joined(log));
}

// ---- clicks

TEST_F(NativeControlsTest, EveryWayOfClickingFiresTheClickedEventOnce)
{
    struct Case
    {
        const char* what;
        bool enabled;
        std::function<void(CButton&)> click;
        int clicks;
    };
    // A window point well to the right of the button: its frame spans x 10 to 90, so a release at
    // x 250 falls outside and completes no click.
    const NSPoint outside = {250, 20};
    const std::vector<Case> cases = {
        {"Click", true, [](CButton& b) { b.Click(); }, 1},
        {"performClick: of the native button", true,
         [](CButton& b) { Send<void, id>(View(b), S("performClick:"), nil); }, 1},
        {"a press and a release inside", true, [this](CButton& b) { ClickMouse(View(b)); }, 1},
        {"a release outside", true, [&](CButton& b) { ClickMouse(View(b), &outside); }, 0},
        {"Click of a disabled button", false, [](CButton& b) { b.Click(); }, 0},
        {"a press and a release on a disabled button", false, [this](CButton& b) { ClickMouse(View(b)); }, 0},
    };
    for (const Case& c : cases)
    {
        // A fresh button for each case, enabled or disabled after creation, so counts never carry
        // over.
        CButton button;
        button.SetPosition(C2DPoint(10, 10));
        ASSERT_TRUE(button.CreateInWidget(*parent)) << c.what;
        button.SetEnabled(c.enabled);
        CEventCounter clicked(button.GetClickedEvent());
        c.click(button);
        EXPECT_EQ(c.clicks, clicked.count) << c.what;
    }
}

TEST_F(NativeControlsTest, AControlDisabledBeforeItsViewExistsComesUpDisabled)
{
    CButton button;
    button.SetPosition(C2DPoint(10, 10));
    // The state is set while no view exists; creation must apply it, as the native isEnabled check
    // below shows.
    button.SetEnabled(false);
    ASSERT_TRUE(button.CreateInWidget(*parent));
    EXPECT_FALSE(button.IsEnabled());
    EXPECT_FALSE(Send<BOOL>(View(button), S("isEnabled")));
    CEventCounter clicked(button.GetClickedEvent());
    ClickMouse(View(button));
    EXPECT_EQ(0, clicked.count);
    // Enabling it later reaches the native control as usual.
    button.SetEnabled(true);
    EXPECT_TRUE(Send<BOOL>(View(button), S("isEnabled")));
    ClickMouse(View(button));
    EXPECT_EQ(1, clicked.count);
}

// A dialog closed by its own button: the clicked event's listener deletes the button while
// the mouse message that clicked it is still being handled.
TEST_F(NativeControlsTest, AButtonMayBeDeletedByTheListenerOfItsMouseClick)
{
    auto* button = new CButton;
    button->SetPosition(C2DPoint(10, 10));
    ASSERT_TRUE(button->CreateInWidget(*parent));
    int clicks = 0;
    // The listener detaches itself before the delete, so the clicked event holds no pointer to it
    // once the button is gone; nulling button lets the test confirm the deletion.
    Tavro::Testing::CFunctionCommand closeDialog([&] {
        ++clicks;
        button->GetClickedEvent().DetachListener(&closeDialog);
        delete button;
        button = nullptr;
    });
    button->GetClickedEvent().AttachListener(&closeDialog);
    ClickMouse(View(*button));
    EXPECT_EQ(1, clicks);
    EXPECT_EQ(nullptr, button);
    // Runs whatever was still queued after the click, with the button already deleted.
    Platform::Headless::RunUntilIdle();
}

TEST_F(NativeControlsTest, TheTitleSetAfterCreationIsShownAndOneSetBeforeIsNot)
{
    CButton early;
    early.SetTitle("Ok");
    ASSERT_TRUE(early.CreateInWidget(*parent));
    EXPECT_EQ("", Text(Send<id>(View(early), S("title")))) << "a title must be set after creation";
    early.SetTitle("Cancel");
    EXPECT_EQ("Cancel", Text(Send<id>(View(early), S("title"))));
    // A null title clears the native title to empty.
    early.SetTitle(nullptr);
    EXPECT_EQ("", Text(Send<id>(View(early), S("title"))));

    Log log;
    CTestCheckBox checkBox(log);
    ASSERT_TRUE(checkBox.CreateInWidget(*parent));
    checkBox.SetTitle("Learn");
    EXPECT_EQ("Learn", Text(Send<id>(View(checkBox), S("title"))));
}

// ---- the default button

TEST_F(NativeControlsTest, TheDefaultButtonIsTheOneReturnClicks)
{
    // Registered buttons outlive the window's manager.
    CButton ok;
    CButton cancel;
    ok.SetPosition(C2DPoint(10, 10));
    cancel.SetPosition(C2DPoint(100, 10));
    ASSERT_TRUE(ok.CreateInWidget(*parent));
    ASSERT_TRUE(cancel.CreateInWidget(*parent));
    Log log;
    CLogCommand okClicked(log, "ok");
    CLogCommand cancelClicked(log, "cancel");
    ok.GetClickedEvent().AttachListener(&okClicked);
    cancel.GetClickedEvent().AttachListener(&cancelClicked);
    // Both buttons are registered through this manager, which belongs to the window.
    CDefaultButtonManager& manager = window->GetDefaultButtonManager();

    struct Step
    {
        const char* what;
        std::function<void()> action;
        CButton* defaultButton; // whose cell is the window's default button cell (null: none)
        const char* clickedByReturn;
    };
    // Steps build on each other. SetDefault(false) on a button that is not the default leaves the
    // default alone, and disabling the default keeps its cell as the window's default cell while
    // Return clicks nothing.
    const std::vector<Step> steps = {
        {"no default button", [] {}, nullptr, ""},
        {"ok made the default", [&] { manager.SetDefaultButton(&ok); }, &ok, "ok"},
        {"cancel made the default", [&] { manager.SetDefaultButton(&cancel); }, &cancel, "cancel"},
        {"SetDefault(false) on ok, which is not the default", [&] { ok.SetDefault(false); }, &cancel, "cancel"},
        {"SetDefault(false) on cancel", [&] { cancel.SetDefault(false); }, nullptr, ""},
        {"SetDefault(true) on ok", [&] { ok.SetDefault(true); }, &ok, "ok"},
        {"ok disabled", [&] { ok.SetEnabled(false); }, &ok, ""},
    };
    for (const Step& step : steps)
    {
        step.action();
        // The expected cell is nil when the step names no default button.
        EXPECT_EQ(step.defaultButton != nullptr ? Cell(*step.defaultButton) : nil, DefaultButtonCell()) << step.what;
        TypeReturn();
        EXPECT_EQ(step.clickedByReturn, Joined(log)) << step.what;
    }
    // The commands are declared after the buttons and so are destroyed before them; detaching
    // keeps the clicked events from pointing at destroyed commands.
    ok.GetClickedEvent().DetachListener(&okClicked);
    cancel.GetClickedEvent().DetachListener(&cancelClicked);
    // The window's manager goes before the buttons it registered.
    parent.reset();
    window.reset();
}

TEST_F(NativeControlsTest, FocusingARegisteredButtonMakesItTheDefaultAgain)
{
    CFocusableButton ok;
    CFocusableButton cancel;
    ok.SetPosition(C2DPoint(10, 10));
    cancel.SetPosition(C2DPoint(100, 10));
    ASSERT_TRUE(ok.CreateInWidget(*parent));
    ASSERT_TRUE(cancel.CreateInWidget(*parent));
    CDefaultButtonManager& manager = window->GetDefaultButtonManager();
    // Both are registered, and cancel, set last, is the default until the focus moves.
    manager.SetDefaultButton(&ok);
    manager.SetDefaultButton(&cancel);
    CEventCounter okFocus(ok.GetFocusChangedEvent());
    CEventCounter okClicked(ok.GetClickedEvent());

    ok.SetFocus(true);
    EXPECT_TRUE(ok.HasFocus());
    EXPECT_EQ(1, okFocus.count);
    EXPECT_EQ(&ok, manager.GetDefaultButton());
    EXPECT_EQ(Cell(ok), DefaultButtonCell());
    // Return reaches the window through the focused button's native handling.
    TypeReturn();
    EXPECT_EQ(1, okClicked.count);

    cancel.SetFocus(true);
    EXPECT_FALSE(ok.HasFocus());
    // The second focus change is ok losing the focus to cancel.
    EXPECT_EQ(2, okFocus.count);
    EXPECT_EQ(&cancel, manager.GetDefaultButton());
    EXPECT_EQ(Cell(cancel), DefaultButtonCell());
    // The window's manager goes before the buttons it registered.
    parent.reset();
    window.reset();
}

// ---- the check box

TEST_F(NativeControlsTest, EachClickFlipsTheStateCallsTheHandlerThenFiresTheClickedEvent)
{
    struct Case
    {
        const char* what;
        std::function<void(CTestCheckBox&)> before; // before creation
        std::function<void(CTestCheckBox&)> after;  // after creation
        NSUInteger type;
        bool roundedBezel;
    };
    // Each row sets the style before or after creation, or sets and clears it, and gives the
    // button type the cell must then report; roundedBezel marks the rows whose bezel is checked
    // too.
    const std::vector<Case> cases = {
        {"check box", [](CTestCheckBox&) {}, [](CTestCheckBox&) {}, 3, false},
        {"push-button style set before creation", [](CTestCheckBox& c) { c.SetPushButtonStyle(true); },
         [](CTestCheckBox&) {}, 1, true},
        {"push-button style set after creation", [](CTestCheckBox&) {},
         [](CTestCheckBox& c) { c.SetPushButtonStyle(true); }, 1, true},
        {"push-button style set and cleared before creation",
         [](CTestCheckBox& c) {
             c.SetPushButtonStyle(true);
             c.SetPushButtonStyle(false);
         },
         [](CTestCheckBox&) {}, 3, false},
    };
    for (const Case& c : cases)
    {
        Log log;
        CTestCheckBox checkBox(log);
        checkBox.SetPosition(C2DPoint(10, 10));
        CLogCommand clicked(log, "clicked");
        checkBox.GetClickedEvent().AttachListener(&clicked);
        c.before(checkBox);
        ASSERT_TRUE(checkBox.CreateInWidget(*parent)) << c.what;
        c.after(checkBox);
        EXPECT_EQ(c.type, Send<NSUInteger>(Cell(checkBox), S("buttonType"))) << c.what;
        if (c.roundedBezel)
        {
            EXPECT_EQ(1u, Send<NSUInteger>(Cell(checkBox), S("bezelStyle"))) << c.what;
        }
        // Every style starts unchecked.
        EXPECT_FALSE(checkBox.IsChecked()) << c.what;

        // The mouse click and then performClick: each flip the state, call the handler and only
        // then fire the clicked event, as the order of the entries shows.
        ClickMouse(View(checkBox));
        EXPECT_EQ("click on clicked", Joined(log)) << c.what;
        EXPECT_TRUE(checkBox.IsChecked()) << c.what;
        Send<void, id>(View(checkBox), S("performClick:"), nil);
        EXPECT_EQ("click off clicked", Joined(log)) << c.what;
        EXPECT_FALSE(checkBox.IsChecked()) << c.what;
        // Setting the state from code calls nothing.
        checkBox.SetChecked(true);
        EXPECT_TRUE(checkBox.IsChecked()) << c.what;
        checkBox.SetChecked(false);
        EXPECT_FALSE(checkBox.IsChecked()) << c.what;
        EXPECT_EQ("", Joined(log)) << c.what;
        // Detached before clicked goes out of scope at the end of the iteration, while the check
        // box still exists.
        checkBox.GetClickedEvent().DetachListener(&clicked);
    }
}

TEST_F(NativeControlsTest, ChangingTheStyleKeepsTheStateTheTitleAndTheAction)
{
    Log log;
    CTestCheckBox checkBox(log);
    ASSERT_TRUE(checkBox.CreateInWidget(*parent));
    checkBox.SetTitle("Learn");
    checkBox.SetChecked(true);
    checkBox.SetPushButtonStyle(true);
    EXPECT_EQ(1u, Send<NSUInteger>(Cell(checkBox), S("buttonType")));
    checkBox.SetPushButtonStyle(false);
    EXPECT_EQ(3u, Send<NSUInteger>(Cell(checkBox), S("buttonType")));
    EXPECT_TRUE(checkBox.IsChecked());
    EXPECT_EQ("Learn", Text(Send<id>(View(checkBox), S("title"))));
    EXPECT_EQ(CRuntimeSelectors::s_onAction, Send<SEL>(View(checkBox), S("action")));
    // Invalidate leaves the state on: the performClick: that follows flips it off and logs "click
    // off".
    checkBox.Invalidate();
    Send<void, id>(View(checkBox), S("performClick:"), nil);
    EXPECT_EQ("click off", Joined(log));
}

TEST_F(NativeControlsTest, ACheckBoxNeverShowsTheMixedState)
{
    Log log;
    CTestCheckBox checkBox(log);
    ASSERT_TRUE(checkBox.CreateInWidget(*parent));
    // Even a mixed state set on the native button from elsewhere shows as on.
    Send<void, NSInteger>(View(checkBox), S("setState:"), -1);
    EXPECT_EQ(1, Send<NSInteger>(View(checkBox), S("state")));
    std::vector<NSInteger> states;
    // Four clicks from the on state alternate off and on; the mixed value never appears.
    for (int i = 0; i < 4; ++i)
    {
        Send<void, id>(View(checkBox), S("performClick:"), nil);
        states.push_back(Send<NSInteger>(View(checkBox), S("state")));
    }
    EXPECT_EQ((std::vector<NSInteger>{0, 1, 0, 1}), states);
}

// ---- the drop-down list

TEST_F(NativeControlsTest, AddItemAnswersSuccessiveIndicesAndEveryItemNamesTheItemTarget)
{
    Log log;
    CTestDropDown list(log);
    ASSERT_TRUE(list.CreateInWidget(*parent));
    EXPECT_EQ(0, list.GetItemCount());
    std::vector<int> indices;
    // A null title still gets an index and shows an empty title, and the repeated "Mid" gets its
    // own item, so four calls give four items.
    for (const char* title : std::vector<const char*>{"Low", "Mid", nullptr, "Mid"})
        indices.push_back(list.AddItem(title));
    EXPECT_EQ((std::vector<int>{0, 1, 2, 3}), indices);
    EXPECT_EQ(4, list.GetItemCount());
    EXPECT_EQ(4, Send<NSInteger>(View(list), S("numberOfItems")));

    std::unique_ptr<char[]> targetClass(MakeRuntimeClassName("CPopupMenu_CMenuItemTarget"));
    // The target of item 0 is taken as the one every item must share.
    id target = Send<id>(Send<id, NSInteger>(View(list), S("itemAtIndex:"), 0), S("target"));
    EXPECT_EQ(targetClass.get(), ClassName(target));
    for (NSInteger i = 0; i < 4; ++i)
    {
        id item = Send<id, NSInteger>(View(list), S("itemAtIndex:"), i);
        EXPECT_EQ(target, Send<id>(item, S("target"))) << i;
        EXPECT_EQ(CRuntimeSelectors::s_menuItemSelected, Send<SEL>(item, S("action"))) << i;
    }
    EXPECT_EQ("", Text(Send<id>(Send<id, NSInteger>(View(list), S("itemAtIndex:"), 2), S("title"))));
    EXPECT_EQ(0, Send<NSInteger>(View(list), S("indexOfSelectedItem"))) << "the first item is selected";
    // The hint answers the count it was given here.
    EXPECT_EQ(7, list.SetListSizeHint(7, 120));
    EXPECT_EQ("", Joined(log));
}

TEST_F(NativeControlsTest, SelectItemSelectsWithoutCallingTheHandler)
{
    Log log;
    CTestDropDown list(log);
    ASSERT_TRUE(list.CreateInWidget(*parent));
    for (const char* title : {"Low", "Mid", "High"})
        list.AddItem(title);
    struct Step
    {
        int index;
        NSInteger selected;
        const char* shown;
    };
    // Each step is an index, the selection expected after it and the selected title; index 3 is
    // past the three items, so the earlier selection 0 stays.
    for (const Step& step : std::vector<Step>{{2, 2, "High"}, {0, 0, "Low"}, {3, 0, "Low"}, {1, 1, "Mid"}})
    {
        list.SelectItem(step.index);
        EXPECT_EQ(step.selected, Send<NSInteger>(View(list), S("indexOfSelectedItem"))) << step.index;
        EXPECT_EQ(step.shown, Text(Send<id>(View(list), S("titleOfSelectedItem")))) << step.index;
    }
    EXPECT_EQ("", Joined(log));
}

TEST_F(NativeControlsTest, AChoiceCallsTheThreeHandlerOperationsEvenForTheSelectedItem)
{
    Log log;
    CTestDropDown list(log);
    list.SetPosition(C2DPoint(10, 10));
    ASSERT_TRUE(list.CreateInWidget(*parent));
    for (const char* title : {"Low", "Mid", "High"})
        list.AddItem(title);
    struct Step
    {
        const char* what;
        MenuChoice choice;
        bool byMouse;
        const char* calls;
        NSInteger selected;
    };
    // Choosing the already selected item still runs begin, select and end; a dismissed menu or a
    // path to a missing item calls nothing and keeps the selection.
    const std::vector<Step> steps = {
        {"Mid by the mouse", {1}, true, "begin select 1 end", 1},
        {"Mid again, the selected item", {1}, true, "begin select 1 end", 1},
        {"High by performClick:", {2}, false, "begin select 2 end", 2},
        {"dismissed", {}, true, "", 2},
        {"an item that is not there", {5}, true, "", 2},
        {"Low", {0}, false, "begin select 0 end", 0},
    };
    for (const Step& step : steps)
    {
        Answer(step.choice);
        // Reset so that a step whose menu was never shown fails the comparison below instead of
        // reading an earlier step's record.
        shown = ShownMenu();
        if (step.byMouse)
            ClickMouse(View(list));
        else
            Send<void, id>(View(list), S("performClick:"), nil);
        EXPECT_EQ(Send<id>(View(list), S("menu")), shown.menu) << step.what << ": the list's menu was shown";
        EXPECT_EQ(step.calls, Joined(log)) << step.what;
        EXPECT_EQ(step.selected, Send<NSInteger>(View(list), S("indexOfSelectedItem"))) << step.what;
    }
}

TEST_F(NativeControlsTest, TheItemTargetRunsNothingForAnItemOfAnotherMenu)
{
    Log log;
    CTestDropDown list(log);
    ASSERT_TRUE(list.CreateInWidget(*parent));
    list.AddItem("Low");
    list.AddItem("Mid");
    id target = Send<id>(Send<id, NSInteger>(View(list), S("itemAtIndex:"), 0), S("target"));
    // A separate menu, retained by alloc and init and released at the end.
    id otherMenu = Send<id>(Send<id>(objc_getClass("NSMenu"), S("alloc")), S("init"));
    id title = static_cast<id>(OSXGUIUtils::CreateString("Foreign"));
    id keyEquivalent = static_cast<id>(OSXGUIUtils::CreateString(""));
    // An item added with a null action, belonging only to the other menu.
    id otherItem =
        Send<id, id, SEL, id>(otherMenu, S("addItemWithTitle:action:keyEquivalent:"), title, nullptr, keyEquivalent);
    Send<void>(title, S("release"));
    Send<void>(keyEquivalent, S("release"));
    // The item target's selector with a foreign item logs nothing; with the list's own item 1 it
    // runs the full sequence.
    Send<void, id>(target, CRuntimeSelectors::s_menuItemSelected, otherItem);
    EXPECT_EQ("", Joined(log));
    Send<void, id>(target, CRuntimeSelectors::s_menuItemSelected,
                   Send<id, NSInteger>(View(list), S("itemAtIndex:"), 1));
    EXPECT_EQ("begin select 1 end", Joined(log));
    Send<void>(otherMenu, S("release"));
}

TEST_F(NativeControlsTest, TheFontIsStoredBeforeCreationAndAppliedToTheList)
{
    Log log;
    CTestDropDown list(log);
    Tavro::Graphics::CFont large(nullptr);
    large.SetHeight(20);
    Tavro::Graphics::CFont larger(nullptr);
    larger.SetHeight(30);
    // Reads the point size of a platform font pointer, which the test treats as a font object.
    auto pointSize = [](const void* font) {
        return Send<CGFloat>(static_cast<id>(const_cast<void*>(font)), S("pointSize"));
    };
    const CGFloat largeSize = pointSize(large.GetPlatformFont());
    const CGFloat largerSize = pointSize(larger.GetPlatformFont());
    // The sizes must differ for the comparisons below to tell the two fonts apart.
    ASSERT_GT(largerSize, largeSize);

    list.SetFont(large);
    ASSERT_TRUE(list.CreateInWidget(*parent));
    EXPECT_EQ(largeSize, pointSize(Send<id>(View(list), S("font"))));
    list.SetFont(larger);
    EXPECT_EQ(largerSize, pointSize(Send<id>(View(list), S("font"))));
    // A new native list takes the font kept last.
    list.DestroyNative();
    ASSERT_TRUE(list.CreateInWidget(*parent));
    EXPECT_EQ(largerSize, pointSize(Send<id>(View(list), S("font"))));
}

// ---- without a native view

TEST_F(NativeControlsTest, WithoutANativeViewNothingHappensAndNothingFails)
{
    Log log;
    CButton button;
    CTestCheckBox checkBox(log);
    CTestDropDown list(log);
    CEventCounter buttonClicked(button.GetClickedEvent());
    CEventCounter checkBoxClicked(checkBox.GetClickedEvent());
    Tavro::Graphics::CFont font(nullptr);
    font.SetHeight(20);

    // Once before creation, once after the native view went away with DestroyNative.
    for (const char* when : {"before creation", "after DestroyNative"})
    {
        // With no view, AddItem answers 0 and the count stays 0, IsChecked stays false after
        // SetChecked(true), and SetListSizeHint returns its first argument, 3.
        button.SetTitle("Ok");
        button.SetDefault(true);
        button.Click();
        button.SetDefault(false);
        checkBox.SetTitle("Learn");
        checkBox.SetChecked(true);
        EXPECT_FALSE(checkBox.IsChecked()) << when;
        EXPECT_EQ(0, list.AddItem("Low")) << when;
        EXPECT_EQ(0, list.AddItem("Mid")) << when;
        EXPECT_EQ(0, list.GetItemCount()) << when;
        list.SelectItem(1);
        list.SetFont(font);
        EXPECT_EQ(3, list.SetListSizeHint(3, 80)) << when;
        EXPECT_EQ(nil, DefaultButtonCell()) << when;
        EXPECT_EQ(0, buttonClicked.count) << when;
        EXPECT_EQ(0, checkBoxClicked.count) << when;
        EXPECT_EQ("", Joined(log)) << when;
        EXPECT_EQ(nullptr, button.GetNativeHandle()) << when;

        // All three are created on the same parent before the stored values are checked.
        for (CWidget* widget :
             {static_cast<CWidget*>(&button), static_cast<CWidget*>(&checkBox), static_cast<CWidget*>(&list)})
            ASSERT_TRUE(widget->CreateInWidget(*parent)) << when;
        // What was given to the missing views is not there; the check box starts off.
        EXPECT_EQ("", Text(Send<id>(View(button), S("title")))) << when;
        EXPECT_FALSE(checkBox.IsChecked()) << when;
        EXPECT_EQ(0, list.GetItemCount()) << when;
        EXPECT_EQ(nil, DefaultButtonCell()) << when;
        // The views are destroyed again so the second round starts without them.
        for (CWidget* widget :
             {static_cast<CWidget*>(&button), static_cast<CWidget*>(&checkBox), static_cast<CWidget*>(&list)})
            widget->DestroyNative();
    }
}

// ---- the targets when controls or views go (AddressSanitizer)

TEST_F(NativeControlsTest, ANativeButtonThatOutlivesItsWidgetClicksNothing)
{
    for (bool checkBox : {false, true})
    {
        Log log;
        std::unique_ptr<CWidget> widget;
        if (checkBox)
            widget = std::make_unique<CTestCheckBox>(log);
        else
            widget = std::make_unique<CButton>();
        ASSERT_TRUE(widget->CreateInWidget(*parent));
        // The extra retain keeps the view alive after the widget goes; the widget's destruction
        // leaves the view's target nil, so performClick: reaches nothing.
        id view = Send<id>(View(*widget), S("retain"));
        widget.reset();
        EXPECT_EQ(nil, Send<id>(view, S("target"))) << checkBox;
        Send<void, id>(view, S("performClick:"), nil);
        // Balances the retain above.
        Send<void>(view, S("release"));
        EXPECT_EQ("", Joined(log)) << checkBox;
    }
}

TEST_F(NativeControlsTest, AViewKeptAfterDestroyNativeClicksNothingBeforeOrAfterTheWidgetGoes)
{
    auto button = std::make_unique<CButton>();
    ASSERT_TRUE(button->CreateInWidget(*parent));
    CEventCounter clicked(button->GetClickedEvent());
    id view = Send<id>(View(*button), S("retain"));
    // After DestroyNative the retained old view no longer reaches the button.
    button->DestroyNative();
    Send<void, id>(view, S("performClick:"), nil);
    EXPECT_EQ(0, clicked.count);
    // A new native button clicks again.
    ASSERT_TRUE(button->CreateInWidget(*parent));
    button->Click();
    EXPECT_EQ(1, clicked.count);
    // The counter is abandoned before the button, whose clicked event it counts, is destroyed.
    clicked.Abandon();
    button.reset();
    // The old view is clicked once more after the widget is gone.
    Send<void, id>(view, S("performClick:"), nil);
    Send<void>(view, S("release"));
}

TEST_F(NativeControlsTest, AListDestroyedWhileItsMenuLivesOnChoosesNothing)
{
    Log log;
    auto list = std::make_unique<CTestDropDown>(log);
    ASSERT_TRUE(list->CreateInWidget(*parent));
    list->AddItem("Low");
    list->AddItem("Mid");
    id view = Send<id>(View(*list), S("retain"));
    // The menu is retained on its own so its items can still be inspected after the list goes.
    id menu = Send<id>(Send<id>(view, S("menu")), S("retain"));
    list.reset();
    for (NSInteger i = 0; i < 2; ++i)
        EXPECT_EQ(nil, Send<id>(Send<id, NSInteger>(menu, S("itemAtIndex:"), i), S("target"))) << i;
    // The scripted answer picks item 1 of the old menu; the log must stay empty.
    Answer({1});
    Send<void, id>(view, S("performClick:"), nil);
    EXPECT_EQ("", Joined(log));
    Send<void>(view, S("release"));
    Send<void>(menu, S("release"));
}

TEST_F(NativeControlsTest, AListWhoseViewWasDestroyedIgnoresChoicesInTheOldViewAndServesTheNewOne)
{
    Log log;
    auto list = std::make_unique<CTestDropDown>(log);
    ASSERT_TRUE(list->CreateInWidget(*parent));
    list->AddItem("Low");
    list->AddItem("Mid");
    id oldView = Send<id>(View(*list), S("retain"));
    list->DestroyNative();
    Answer({1});
    Send<void, id>(oldView, S("performClick:"), nil);
    EXPECT_EQ("", Joined(log)) << "the old view's items no longer reach the list";

    ASSERT_TRUE(list->CreateInWidget(*parent));
    EXPECT_EQ(0, list->GetItemCount()) << "a new native list starts empty";
    list->AddItem("High");
    list->AddItem("Off");
    Answer({1});
    Send<void, id>(View(*list), S("performClick:"), nil);
    EXPECT_EQ("begin select 1 end", Joined(log));

    // Once the list itself is gone, a choice in the old view still reaches nothing.
    list.reset();
    Answer({0});
    Send<void, id>(oldView, S("performClick:"), nil);
    EXPECT_EQ("", Joined(log));
    Send<void>(oldView, S("release"));
}

TEST_F(NativeControlsTest, AListMayBeDeletedByItsOwnHandler)
{
    Log log;
    auto* list = new CTestDropDown(log);
    ASSERT_TRUE(list->CreateInWidget(*parent));
    list->AddItem("Low");
    list->AddItem("Mid");
    // The lambda captures the pointer by reference, so it deletes the list and nulls the test's
    // own pointer, which the check below reads.
    list->afterEnd = [&list] {
        delete list;
        list = nullptr;
    };
    Answer({1});
    Send<void, id>(View(*list), S("performClick:"), nil);
    EXPECT_EQ("begin select 1 end", Joined(log));
    EXPECT_EQ(nullptr, list);
    // Drains the remaining work with the list already deleted.
    Platform::Headless::RunUntilIdle();
}

TEST_F(NativeControlsTest, ReturnClicksNothingAfterTheDefaultButtonWentAway)
{
    auto button = std::make_unique<CButton>();
    ASSERT_TRUE(button->CreateInWidget(*parent));
    // Registering the button gives the window a default cell, checked before the button is
    // deleted.
    button->SetDefault(true);
    ASSERT_NE(nil, DefaultButtonCell());
    button.reset();
    // Return typed after the delete must reach no part of the deleted button.
    TypeReturn();
    SUCCEED() << "no click reached the deleted button";
}

} // namespace
