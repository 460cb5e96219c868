// The native text box: what one edit does to the bound text value (driven through the field
// editor and injected keys), when the field is written, null texts, and colours, font and
// border reaching the field.
#include "Support/GUI/HeadlessFixtures.h"
#include "TestWidget.h"

#include "Support/PinnedFonts.h"
#include "Tavro/Core/ICommand.h"
#include "Tavro/DataModel/CCaptureText.h"
#include "Tavro/GUI/ICursor.h"
#include "Tavro/GUI/OSX/CCustomWidget.h"
#include "Tavro/GUI/OSX/CTextEditBoxBase.h"
#include "Tavro/GUI/OSX/GUIUtils.h"
#include "Tavro/GUI/OSX/OSXGUIUtils.h"
#include "Tavro/Graphics/CFont.h"

#include "Platform/AppKit/NSTextFieldCell.h"
#include "Platform/CoreText/CTFont.h"
#include "Platform/Headless/EventInjection.h"
#include "Platform/Headless/FieldEditorDriver.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace GUITest;
using Tavro::Core::C2DPoint;
using Tavro::Core::C2DSize;
using Tavro::DataModel::CCaptureText;
using Tavro::GUI::Widgets::CTextEditBoxBase;
namespace Headless = Platform::Headless;

namespace {

using Log = std::vector<std::string>;

// One log for the text value, the box's Return event and the field's setters.
Log& EditLog()
{
    // One process-wide log, cleared in SetUp, in TearDown and within tests. Each expectation
    // therefore sees only the entries made since the last clear. Text-value listeners, the Return
    // listener and the field recorders all append to it in the order they run.
    static Log log;
    return log;
}

std::string Utf8(id string)
{
    // A nil string is never messaged. Both a nil string and a nil UTF8String result come out as
    // "(nil)", which keeps them apart from "(null)", the value recorder's mark for a null text
    // value.
    const char* text = string != nullptr ? Send<const char*>(string, S("UTF8String")) : nullptr;
    return text != nullptr ? text : "(nil)";
}

// Recorders added to the box's view class: the field's setters that the box may call, logged
// and then run as the field runs them.
void RecordSetStringValue(id self, SEL selector, id string)
{
    // The entry is written before the inherited setter runs, so every call is logged, including
    // one that sets the text the field already has.
    EditLog().push_back("setStringValue: " + Utf8(string));
    // The superclass of the object's own class holds the implementation the recorder was added
    // over, so the field still behaves as it would without the recorder.
    const objc_super super = {self, class_getSuperclass(object_getClass(self))};
    SendSuper<void, id>(&super, selector, string);
}

void RecordSetColor(id self, SEL selector, id color)
{
    // The selector name is logged, so one recorder serves both colour setters and the log still
    // tells them apart.
    EditLog().push_back(sel_getName(selector));
    const objc_super super = {self, class_getSuperclass(object_getClass(self))};
    SendSuper<void, id>(&super, selector, color);
}

// Every box view made in this process shares one class: the recorders go in once.
void RecordFieldSetters(id field)
{
    // This is the field's runtime class. A method added here affects every field of that class,
    // including fields made by later tests.
    Class cls = object_getClass(field);
    // class_addMethod does not replace a method the class already implements. A second Create in
    // the same process leaves the first recorders in place, so creation-time setter calls are
    // logged from then on.
    class_addMethod(cls, S("setStringValue:"), reinterpret_cast<IMP>(&RecordSetStringValue), "v@:@");
    class_addMethod(cls, S("setTextColor:"), reinterpret_cast<IMP>(&RecordSetColor), "v@:@");
    class_addMethod(cls, S("setBackgroundColor:"), reinterpret_cast<IMP>(&RecordSetColor), "v@:@");
}

// A listener that writes a line into the log, computed when it runs.
class CLogLine : public Tavro::Core::ICommand
{
public:
    // The line is held as a function and built only in Execute, so a recorder can report the value
    // as it is when the event fires.
    explicit CLogLine(std::function<std::string()> line) : m_line(std::move(line)) {}
    void Execute() override { EditLog().push_back(m_line()); }

private:
    std::function<std::string()> m_line;
};

// Logs a fixed line whenever a provider fires, while it lives.
class CEventLine : public Tavro::Core::ICommand
{
public:
    CEventLine(Tavro::Core::IEventProvider& provider, std::string line) : m_provider(provider), m_line(std::move(line))
    {
        // Registration happens under this object's address, and the destructor removes it. Copying
        // is deleted so that no second object can detach an address it never registered.
        m_provider.AddListener(this);
    }
    ~CEventLine() override { m_provider.DetachListener(this); }
    CEventLine(const CEventLine&) = delete;
    CEventLine& operator=(const CEventLine&) = delete;
    void Execute() override { EditLog().push_back(m_line); }

private:
    Tavro::Core::IEventProvider& m_provider;
    std::string m_line;
};

// Logs "begin", "value <text>" and "end" from a text value while it lives.
class CValueRecorder
{
public:
    // Members are initialised in declaration order: m_value first, then the three listeners. All
    // of them exist before the constructor body registers their addresses with the value's three
    // events.
    explicit CValueRecorder(Tavro::DataModel::TICaptureValue<const char*>& value) : m_value(value)
    {
        m_value.GetCaptureBeginEvent().AddListener(&m_begin);
        m_value.GetValueChangedEvent().AddListener(&m_changed);
        m_value.GetCaptureEndEvent().AddListener(&m_end);
    }
    // Every listener registered in the constructor is detached here. In the tests the recorder is
    // made after its text, so it is destroyed first and the value keeps no pointer to it.
    ~CValueRecorder()
    {
        m_value.GetCaptureBeginEvent().DetachListener(&m_begin);
        m_value.GetValueChangedEvent().DetachListener(&m_changed);
        m_value.GetCaptureEndEvent().DetachListener(&m_end);
    }

private:
    Tavro::DataModel::TICaptureValue<const char*>& m_value;
    CLogLine m_begin{[] { return std::string("begin"); }};
    // The lambda reads the value when the change event runs, not when it is built. A null text is
    // logged as "(null)", distinct from an empty text's "value ".
    CLogLine m_changed{[this] {
        const char* text = m_value.GetValue();
        return std::string("value ") + (text != nullptr ? text : "(null)");
    }};
    CLogLine m_end{[] { return std::string("end"); }};
};

// A text value that may hold a null text (CCaptureText never does).
class CNullableText : public Tavro::DataModel::TICaptureValue<const char*>
{
public:
    // The getters are const but hand out providers that listeners are added to, which is why the
    // providers are mutable.
    Tavro::Core::IEventProvider& GetValueChangedEvent() const override { return m_changed; }
    // Nullness is kept apart from m_text. A null text and an empty text read differently even
    // though both store "".
    const char* GetValue() const override { return m_null ? nullptr : m_text.c_str(); }
    // Every call notifies, even when the text is unchanged. A null argument stores "" and marks
    // the value null.
    void SetValue(const char* text) override
    {
        m_null = text == nullptr;
        m_text = text != nullptr ? text : "";
        m_changed.Notify();
    }
    Tavro::Core::IEventProvider& GetCaptureBeginEvent() const override { return m_begin; }
    Tavro::Core::IEventProvider& GetCaptureEndEvent() const override { return m_end; }
    bool IsCaptured() const override { return m_captured; }
    // Only the first BeginCapture fires the begin event, and EndCapture fires end only while a
    // capture is open. Each log therefore holds at most one begin/end pair per capture.
    void BeginCapture() override
    {
        if (!m_captured)
        {
            m_captured = true;
            m_begin.Notify();
        }
    }
    void EndCapture() override
    {
        if (m_captured)
        {
            m_captured = false;
            m_end.Notify();
        }
    }

private:
    // A new value starts null. The null-text test relies on this for its first check.
    bool m_null = true;
    std::string m_text;
    bool m_captured = false;
    mutable Tavro::Core::CEventProvider m_changed, m_begin, m_end;
};

// A shown key window with a plain host widget filling its content, a pool and the virtual
// clock.
class TextEditBoxTest : public HeadlessWindowTest
{
protected:
    // The window frame is placed at 100,100 with a 200 by 100 size. The host in SetUp is sized to
    // match the content.
    TextEditBoxTest() : HeadlessWindowTest({{100, 100}, {200, 100}}) {}

    void SetUp() override
    {
        // Fonts are pinned before the base SetUp makes the window. A failure aborts the test
        // before any window exists.
        ASSERT_TRUE(Tavro::Test::PinFonts());
        HeadlessWindowTest::SetUp();
        m_host = std::make_unique<Tavro::GUI::CCustomWidget>();
        m_host->SetSize(C2DSize(200, 100));
        ASSERT_TRUE(m_host->CreateCustomView(m_content));
        // Clearing after setup drops whatever window and host creation logged.
        EditLog().clear();
    }
    void TearDown() override
    {
        // The host, and with it any box view inside it, goes before the base TearDown, while the
        // window still exists.
        m_host.reset();
        HeadlessWindowTest::TearDown();
        EditLog().clear();
    }

    // Creates the box in the host and records its field's setters from now on.
    id Create(CTextEditBoxBase& box)
    {
        // The position is set before creation, so the view is created in place at 10,10 inside the
        // host.
        box.SetPosition(C2DPoint(10, 10));
        EXPECT_TRUE(box.CreateInWidget(*m_host));
        // The box's native handle is the text field itself, the object whose setters are recorded
        // and whose stringValue is read.
        id field = static_cast<id>(box.GetNativeHandle());
        RecordFieldSetters(field);
        return field;
    }

    std::string FieldText(id field) { return Utf8(Send<id>(field, S("stringValue"))); }

    // A key of the field's window, dispatched at once.
    void Key(const char16_t* characters, NSUInteger type)
    {
        Headless::InjectKey(m_window, characters, characters, type, 0, Headless::Delivery::Now);
    }

    std::unique_ptr<Tavro::GUI::CCustomWidget> m_host;
};

// ---- editing

// One step of a scripted edit.
struct Step
{
    // Each kind drives one path through which an edit starts, changes or ends. Only Type, KeyText
    // and Outside use the step's text.
    enum Kind
    {
        Select,     // SelectAll: the field becomes the first responder, its text selected
        Type,       // the editing driver types the text
        Delete,     // the editing driver's backspace
        EndReturn,  // the editing driver ends as Return does
        EndTab,     // ... as Tab does
        EndFocus,   // ... by taking the first responder away
        ReturnDown, // a key down of Return reaches the window
        ReturnUp,   // its key up
        KeyText,    // a key down typing the text (a new edit after Return ended one)
        Outside     // the text value is set from outside the box
    } kind;
    // Defaults to "", so steps without text can be written as {S::Select}.
    const char* text = "";
};

struct EditCase
{
    const char* name;
    bool live;
    // Steps run in order against one fresh box. The log is compared only after them all, counting
    // from the clear that follows creation.
    std::vector<Step> steps;
    Log expected;
    const char* shown; // the field's text at the end
};

TEST_F(TextEditBoxTest, AnEditCapturesTheValueAndWritesItAsLiveUpdateSaysWithoutRewritingTheField)
{
    using S = Step;
    // The first case traces as follows. Select, then typing "ab" logs begin, "value a" and "value
    // ab". The backspace logs "value a". Return logs the final "value a" again, then end. The
    // not-live case logs only the final text. No case logs a setStringValue: during an edit, so
    // the box never rewrites the field while the user types. Outside changes reach the field only
    // when its text differs: the first "y" is written and the second is not.
    const EditCase cases[] = {
        {"live: every change, then the final text once more",
         true,
         {{S::Select}, {S::Type, "ab"}, {S::Delete}, {S::EndReturn}},
         {"begin", "value a", "value ab", "value a", "value a", "end"},
         "a"},
        {"not live: only the final text",
         false,
         {{S::Select}, {S::Type, "ab"}, {S::Delete}, {S::EndReturn}},
         {"begin", "value a", "end"},
         "a"},
        {"live, ended by Tab",
         true,
         {{S::Select}, {S::Type, "q"}, {S::EndTab}},
         {"begin", "value q", "value q", "end"},
         "q"},
        {"not live, ended by losing the focus",
         false,
         {{S::Select}, {S::Type, "qr"}, {S::EndFocus}},
         {"begin", "value qr", "end"},
         "qr"},
        {"an edit without typing still writes its text once",
         true,
         {{S::Select}, {S::EndReturn}},
         {"begin", "value x", "end"},
         "x"},
        {"Return ends the edit when pressed and fires when released",
         true,
         {{S::Select}, {S::Type, "ab"}, {S::ReturnDown}, {S::ReturnUp}},
         {"begin", "value a", "value ab", "value ab", "end", "return"},
         "ab"},
        {"Return pressed alone fires nothing",
         false,
         {{S::Select}, {S::Type, "ab"}, {S::ReturnDown}},
         {"begin", "value ab", "end"},
         "ab"},
        {"typing after Return begins a second edit",
         false,
         {{S::Select}, {S::Type, "a"}, {S::ReturnDown}, {S::ReturnUp}, {S::KeyText, "b"}, {S::EndFocus}},
         {"begin", "value a", "end", "return", "begin", "value b", "end"},
         "b"},
        {"an outside change to the text shown leaves the field alone", true, {{S::Outside, "x"}}, {"value x"}, "x"},
        {"an outside change to another text is shown",
         true,
         {{S::Outside, "y"}, {S::Outside, "y"}},
         {"value y", "setStringValue: y", "value y"},
         "y"},
        {"an outside change during an edit to the typed text leaves the field alone",
         false,
         {{S::Select}, {S::Type, "ab"}, {S::Outside, "ab"}, {S::EndReturn}},
         {"begin", "value ab", "value ab", "end"},
         "ab"},
    };
    // Each case builds its own text, recorder, box and Return listener. They are destroyed in
    // reverse order at the end of the iteration, so the box goes before the recorder and the text.
    for (const EditCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The text is declared first so it outlives the recorder and the box that listen to it.
        // The recorder precedes the box, and in the outside cases its line is logged before the
        // box's setter call.
        CCaptureText text("x");
        CValueRecorder recorder(text);
        CTextEditBoxBase box(&text);
        CEventLine returned(box.GetReturnEvent(), "return");
        box.SetLiveUpdate(c.live);
        id field = Create(box);
        // Creation shows the bound value at once.
        EXPECT_EQ("x", FieldText(field));
        // Setter calls logged during this creation, through recorders installed by earlier cases,
        // are discarded here.
        EditLog().clear();
        for (const Step& step : c.steps)
        {
            switch (step.kind)
            {
            case S::Select:
                box.SelectAll();
                break;
            case S::Type:
                EXPECT_TRUE(Headless::TypeIntoField(field, step.text));
                break;
            case S::Delete:
                EXPECT_TRUE(Headless::DeleteBackwardInField(field));
                break;
            case S::EndReturn:
                EXPECT_TRUE(Headless::EndFieldEditing(field, Headless::FieldEditEnd::Return));
                break;
            case S::EndTab:
                EXPECT_TRUE(Headless::EndFieldEditing(field, Headless::FieldEditEnd::Tab));
                break;
            case S::EndFocus:
                EXPECT_TRUE(Headless::EndFieldEditing(field, Headless::FieldEditEnd::FocusLoss));
                break;
            case S::ReturnDown:
                Key(u"\r", NSEventTypeKeyDown);
                break;
            case S::ReturnUp:
                Key(u"\r", NSEventTypeKeyUp);
                break;
            case S::KeyText: {
                // Each byte is widened to one UTF-16 unit. That is correct only for the ASCII
                // texts these cases type.
                const std::u16string typed(step.text, step.text + std::char_traits<char>::length(step.text));
                Key(typed.c_str(), NSEventTypeKeyDown);
                break;
            }
            case S::Outside:
                text.SetValue(step.text);
                break;
            }
        }
        EXPECT_EQ(c.expected, EditLog());
        EXPECT_EQ(c.shown, FieldText(field));
        // Whatever path ended the edit, every case leaves the value uncaptured.
        EXPECT_FALSE(text.IsCaptured());
    }
}

// Removing the view mid-edit, either by deleting the whole box or by destroying only its native
// view, must close the open capture exactly once.
TEST_F(TextEditBoxTest, ABoxWhoseViewGoesDuringAnEditEndsTheCaptureItBegan)
{
    for (const bool deleteBox : {false, true})
    {
        SCOPED_TRACE(deleteBox ? "box deleted" : "view destroyed");
        CCaptureText text("x");
        CValueRecorder recorder(text);
        // The box is held by pointer so that one branch can delete it while the edit is still
        // open.
        auto box = std::make_unique<CTextEditBoxBase>(&text);
        id field = Create(*box);
        EditLog().clear();
        box->SelectAll();
        ASSERT_TRUE(Headless::TypeIntoField(field, "y"));
        ASSERT_TRUE(text.IsCaptured());
        if (deleteBox)
            box.reset();
        else
            box->DestroyNative();
        EXPECT_FALSE(text.IsCaptured());
        EXPECT_EQ((Log{"begin", "value y", "end"}), EditLog());
        // Nothing is left listening on the value.
        text.SetValue("z");
        // The recorder's line is last, so no setStringValue: from a still-listening box followed
        // it.
        EXPECT_EQ("value z", EditLog().back());
    }
}

// ---- null texts

TEST_F(TextEditBoxTest, ANullTextShowsAnEmptyFieldAndTheBoxNeverWritesANullText)
{
    CNullableText text;
    CValueRecorder recorder(text);
    CTextEditBoxBase box(&text);
    id field = Create(box);
    // A null text shows as an empty field rather than any placeholder text.
    EXPECT_EQ("", FieldText(field));

    EditLog().clear();
    box.SelectAll();
    ASSERT_TRUE(Headless::TypeIntoField(field, "q"));
    ASSERT_TRUE(Headless::DeleteBackwardInField(field));
    ASSERT_TRUE(Headless::EndFieldEditing(field, Headless::FieldEditEnd::Return));
    // Typing "q" and deleting it leaves an empty field. The box writes "" twice, never null. The
    // two "value " lines follow the live pattern from the editing cases, so live update is on here
    // without being set.
    EXPECT_EQ((Log{"begin", "value q", "value ", "value ", "end"}), EditLog());

    EditLog().clear();
    text.SetValue(nullptr);
    EXPECT_EQ("", FieldText(field));
    // front() is used because the line from the text value comes first. Anything the field logs
    // follows it.
    EXPECT_EQ("value (null)", EditLog().front());
}

TEST_F(TextEditBoxTest, ABoxWithoutATextValueShowsAnEmptyFieldAndEditsNothing)
{
    // With no value the box has nothing to capture or write. Typing only changes the field's own
    // text, and Invalidate puts the empty text back.
    CTextEditBoxBase box(nullptr);
    EXPECT_EQ(nullptr, box.GetTextCapture());
    id field = Create(box);
    EXPECT_EQ("", FieldText(field));
    box.SelectAll();
    EXPECT_TRUE(Headless::TypeIntoField(field, "abc"));
    EXPECT_TRUE(Headless::EndFieldEditing(field, Headless::FieldEditEnd::Return));
    EXPECT_EQ("abc", FieldText(field));
    // There is no text to show but the empty one.
    box.Invalidate();
    EXPECT_EQ("", FieldText(field));
}

// ---- construction, colours, font, border

TEST_F(TextEditBoxTest, ANewBoxIsATextFieldOfItsOwnClassBoundToItsValue)
{
    CCaptureText text("hello");
    CTextEditBoxBase box(&text);
    EXPECT_EQ(&text, box.GetTextCapture());
    // A new box gets a 75 by 23 size before any view exists.
    EXPECT_EQ("75x23", Text(box.GetSize()));
    ASSERT_NE(nullptr, box.GetCursor());
    EXPECT_EQ(Tavro::GUI::OSXGUIUtils::GetSystemCursor(12), box.GetCursor()->GetNativeHandle());
    EXPECT_EQ(CTextEditBoxBase::CColor::Unpack(Tavro::GUI::GetSystemColor(0)), box.GetTextColor());
    EXPECT_EQ(CTextEditBoxBase::CColor::Unpack(Tavro::GUI::GetSystemColor(1)), box.GetBackgroundColor());
    // The third colour defaults to the same system colour as the background.
    EXPECT_EQ(CTextEditBoxBase::CColor::Unpack(Tavro::GUI::GetSystemColor(1)), box.GetThirdColor());

    id field = Create(box);
    // The field's class name is built by MakeRuntimeClassName from the logical name, so the check
    // matches however the runtime name is formed.
    std::unique_ptr<char[]> className(Tavro::GUI::MakeRuntimeClassName("CTextEditBoxBase_NSTextField"));
    EXPECT_EQ(className.get(), ClassName(field));
    void* member = nullptr;
    // The field keeps a pointer back to its box in this instance variable. The check requires both
    // that the variable exists and that it points at this box.
    ASSERT_NE(nullptr, object_getInstanceVariable(field, "m_GUISysTextEditBoxBaseMember", &member));
    EXPECT_EQ(&box, member);
    EXPECT_EQ("hello", FieldText(field));
    EXPECT_EQ(YES, Send<BOOL>(field, S("isBordered")));
    EXPECT_TRUE(Platform::AppKit::TextFieldCellScrollable(Send<id>(field, S("cell"))));
    EXPECT_TRUE(box.CanBecomeKeyView());
}

// The components of a field colour, as bytes.
std::string Components(id color)
{
    auto byte = [&](const char* component) {
        // Each component in 0..1 is scaled to 0..255 and rounded by adding 0.5 before truncation.
        // For example, green 128 is stored as 128/255; that times 255 is 128.0, plus 0.5 gives
        // 128.5, which truncates to 128.
        return std::to_string(int(Send<CGFloat>(color, S(component)) * 255 + 0.5));
    };
    return byte("redComponent") + "," + byte("greenComponent") + "," + byte("blueComponent");
}

TEST_F(TextEditBoxTest, EachColourReachesTheFieldOnceAndTheEditColourNever)
{
    // Red and blue are whole-byte colours, and green's 128 tests the rounding in Components.
    const CTextEditBoxBase::CColor red(255, 0, 0), blue(0, 0, 255), green(0, 128, 0);
    CCaptureText text("x");
    CTextEditBoxBase box(&text);
    // Before the view: stored, applied by the creation.
    box.SetTextColor(red);
    box.SetThirdColor(green);
    id field = Create(box);
    EXPECT_EQ("255,0,0", Components(Send<id>(field, S("textColor"))));
    EXPECT_EQ("255,255,255", Components(Send<id>(field, S("backgroundColor"))));

    EditLog().clear();
    box.SetTextColor(red);
    box.SetBackgroundColor(blue);
    box.SetBackgroundColor(blue);
    box.SetThirdColor(green);
    box.SetThirdColor(red);
    // Five calls reach the field as a single setter call. The unchanged red text is skipped, the
    // repeated blue is skipped, and the third colour is never sent.
    EXPECT_EQ((Log{"setBackgroundColor:"}), EditLog());
    EXPECT_EQ("0,0,255", Components(Send<id>(field, S("backgroundColor"))));
    // The third colour is still stored and returned, even though it never reaches the field.
    EXPECT_EQ(red, box.GetThirdColor());
    // The edit colour is not shown while editing either.
    box.SelectAll();
    // Even with an edit started by SelectAll, the background stays blue and no setter is called.
    EXPECT_EQ("0,0,255", Components(Send<id>(field, S("backgroundColor"))));
    EXPECT_EQ((Log{"setBackgroundColor:"}), EditLog());
}

TEST_F(TextEditBoxTest, TheFieldShowsTheBoxsOwnCopyOfTheFontAndItsBorderChoice)
{
    CCaptureText text("x");
    CTextEditBoxBase box(&text);
    {
        Tavro::Graphics::CFontDescription description;
        description.SetFaceName("DejaVu Serif");
        description.SetHeight(17);
        Tavro::Graphics::CFont font(description);
        box.SetFont(font);
    }
    box.SetBordered(false);
    id field = Create(box);
    auto family = [&] {
        id font = Send<id>(field, S("font"));
        // The field's NSFont is toll-free bridged to CTFontRef. The family name follows the Copy
        // rule, so it is released after conversion.
        CFStringRef name = CTFontCopyFamilyName(reinterpret_cast<CTFontRef>(font));
        // The zero-filled buffer limits the name to 63 bytes plus the terminator.
        char buffer[64] = {};
        CFStringGetCString(name, buffer, sizeof buffer, kCFStringEncodingUTF8);
        CFRelease(name);
        return std::string(buffer);
    };
    EXPECT_EQ("DejaVu Serif", family());
    EXPECT_EQ(NO, Send<BOOL>(field, S("isBordered")));

    Tavro::Graphics::CFontDescription description;
    description.SetFaceName("DejaVu Sans Mono");
    description.SetHeight(12);
    // After creation the font and border setters reach the live field at once. A temporary CFont
    // is enough here too.
    box.SetFont(Tavro::Graphics::CFont(description));
    box.SetBordered(true);
    EXPECT_EQ("DejaVu Sans Mono", family());
    EXPECT_EQ(YES, Send<BOOL>(field, S("isBordered")));
}

} // namespace
