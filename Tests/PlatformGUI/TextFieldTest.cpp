// Text fields: the edit sequences of notifications (begin, changes, end by Return, Tab and
// focus loss), typed through the editing driver and through injected keys, Return's key up,
// and what never notifies.
#include "TestControls.h"

#include "Platform/AppKit/NSTextFieldCell.h"
#include "Platform/Headless/EventInjection.h"
#include "Platform/Headless/FieldEditorDriver.h"

#include <gtest/gtest.h>

namespace {

using namespace PlatformGUITest;
using namespace Platform::Headless;

using Log = std::vector<std::string>;

class TextFields : public ::testing::Test
{
protected:
    void SetUp() override
    {
        DiscardPendingEvents();
        window = MakeWindow(160, 60, NSWindowStyleMaskTitled);
        Send<void, id>(window, Sel("makeKeyAndOrderFront:"), nullptr);
        field =
            AddControl(RecordingTextFieldClass(), Send<id>(window, Sel("contentView")), CGRectMake(10, 10, 100, 22));
        object_setInstanceVariable(field, "_fieldLog", &log);
        Send<void, id>(field, Sel("setStringValue:"), Str("old"));
    }
    void TearDown() override
    {
        DiscardPendingEvents();
        Send<void, id>(window, Sel("orderOut:"), nullptr);
        Send<void>(window, Sel("release"));
    }

    void Key(const char* characters, NSUInteger type)
    {
        ASSERT_TRUE(InjectKeyText(window, characters, characters, type));
    }
    void Press(const char* characters)
    {
        Key(characters, NSEventTypeKeyDown);
        Key(characters, NSEventTypeKeyUp);
    }

    ScopedPool pool;
    Log log;
    id window = nullptr;
    id field = nullptr;
};

TEST_F(TextFields, EditSequencesThroughTheDriver)
{
    struct Case
    {
        const char* name;
        FieldEditEnd end;
        bool firstResponderAfter;
    };
    const Case cases[] = {
        {"Return", FieldEditEnd::Return, true},
        {"Tab", FieldEditEnd::Tab, false},
        {"focus loss", FieldEditEnd::FocusLoss, false},
    };
    for (const Case& c : cases)
    {
        log.clear();
        Send<BOOL, id>(window, Sel("makeFirstResponder:"), nullptr);
        Send<void, id>(field, Sel("setStringValue:"), Str("old"));
        Send<void, id>(field, Sel("selectText:"), nullptr);
        EXPECT_EQ(field, Send<id>(window, Sel("firstResponder"))) << c.name;
        // The selected text is replaced by the first character typed.
        ASSERT_TRUE(TypeIntoField(field, "ab")) << c.name;
        ASSERT_TRUE(DeleteBackwardInField(field)) << c.name;
        ASSERT_TRUE(TypeIntoField(field, "é")) << c.name;
        ASSERT_TRUE(EndFieldEditing(field, c.end)) << c.name;
        EXPECT_EQ((Log{"begin old", "change a", "change ab", "change a", "change aé", "end aé"}), log) << c.name;
        EXPECT_EQ(c.firstResponderAfter, Send<id>(window, Sel("firstResponder")) == field) << c.name;
        EXPECT_EQ("aé", TextOf(Send<id>(field, Sel("stringValue")))) << c.name;
    }
}

TEST_F(TextFields, TypingAfterReturnStartsANewSession)
{
    Send<void, id>(field, Sel("selectText:"), nullptr);
    TypeIntoField(field, "x");
    EndFieldEditing(field, FieldEditEnd::Return);
    // Return selected the text again: the next character replaces it in a new session.
    TypeIntoField(field, "y");
    EndFieldEditing(field, FieldEditEnd::FocusLoss);
    EXPECT_EQ((Log{"begin old", "change x", "end x", "begin x", "change y", "end y"}), log);
}

TEST_F(TextFields, NothingHappensWithoutTheFirstResponder)
{
    EXPECT_FALSE(TypeIntoField(field, "a"));
    EXPECT_FALSE(DeleteBackwardInField(field));
    for (FieldEditEnd end : {FieldEditEnd::Return, FieldEditEnd::Tab, FieldEditEnd::FocusLoss})
        EXPECT_FALSE(EndFieldEditing(field, end));
    // A disabled field does not take the first responder.
    Send<void, BOOL>(field, Sel("setEnabled:"), NO);
    Send<void, id>(field, Sel("selectText:"), nullptr);
    EXPECT_EQ(window, Send<id>(window, Sel("firstResponder")));
    EXPECT_TRUE(log.empty());
    EXPECT_EQ("old", TextOf(Send<id>(field, Sel("stringValue"))));
}

TEST_F(TextFields, SetStringValueNeverNotifies)
{
    Send<void, id>(field, Sel("setStringValue:"), Str("new"));
    Send<void, id>(field, Sel("setStringValue:"), nullptr);
    EXPECT_EQ("", TextOf(Send<id>(field, Sel("stringValue"))));
    // Nor while editing.
    Send<void, id>(field, Sel("selectText:"), nullptr);
    log.clear();
    Send<void, id>(field, Sel("setStringValue:"), Str("set"));
    EXPECT_TRUE(log.empty());
    EXPECT_EQ("set", TextOf(Send<id>(field, Sel("stringValue"))));
}

TEST_F(TextFields, InjectedKeysEditAndReturnsKeyUpReachesTheField)
{
    Send<void, id>(field, Sel("selectText:"), nullptr);
    Press("h");
    Press("i");
    Press("\x7f");
    Key("\xef\x9c\x80", NSEventTypeKeyDown); // the up arrow types nothing
    Press("o");
    Key("\r", NSEventTypeKeyDown);
    DispatchPendingEvents();
    EXPECT_EQ((Log{"begin old", "change h", "keyUp h", "change hi", "keyUp i", "change h", "keyUp \x7f", "change ho",
                   "keyUp o", "end ho"}),
              log);
    log.clear();
    Key("\r", NSEventTypeKeyUp);
    DispatchPendingEvents();
    EXPECT_EQ((Log{"keyUp Return"}), log);
    // Tab ends a session and leaves the field.
    log.clear();
    Press("z");
    Key("\t", NSEventTypeKeyDown);
    DispatchPendingEvents();
    EXPECT_EQ((Log{"begin ho", "change z", "keyUp z", "end z"}), log);
    EXPECT_EQ(window, Send<id>(window, Sel("firstResponder")));
}

// Escape is no text: it goes on along the chain (a panel closing on Escape hears it; the
// fine-edit dialogs of the skin widgets test that) and leaves the session as it was.
TEST_F(TextFields, EscapeTypesNothingAndLeavesTheSessionRunning)
{
    Send<void, id>(field, Sel("selectText:"), nullptr);
    Press("a");
    Key("\x1b", NSEventTypeKeyDown);
    DispatchPendingEvents();
    EXPECT_EQ((Log{"begin old", "change a", "keyUp a"}), log);
    EXPECT_EQ("a", TextOf(Send<id>(field, Sel("stringValue"))));
    EXPECT_TRUE(Platform::AppKit::TextFieldIsEditing(field));
}

TEST_F(TextFields, InjectedKeyTextIsRefusedUnlessAllOfItIsUtf8)
{
    Send<void, id>(field, Sel("selectText:"), nullptr);
    log.clear();
    // Checked to the end of the string: bytes after an embedded NUL included.
    EXPECT_FALSE(InjectKeyText(window, std::string("a\0\xff", 3), "a", NSEventTypeKeyDown));
    EXPECT_FALSE(InjectKeyText(window, "a", std::string("a\0\xc3", 3), NSEventTypeKeyDown));
    EXPECT_FALSE(InjectKeyText(window, "\xc0\xa1", "a", NSEventTypeKeyDown));     // overlong
    EXPECT_FALSE(InjectKeyText(window, "\xed\xa0\x80", "a", NSEventTypeKeyDown)); // a surrogate
    DispatchPendingEvents();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ("old", TextOf(Send<id>(field, Sel("stringValue"))));
    Press("\xc3\xa9");
    DispatchPendingEvents();
    EXPECT_EQ("\xc3\xa9", TextOf(Send<id>(field, Sel("stringValue"))));
}

TEST_F(TextFields, TheCellKeepsTheScrollableFlag)
{
    id cell = Send<id>(field, Sel("cell"));
    EXPECT_EQ(NO, Send<BOOL>(cell, Sel("isScrollable")));
    Send<void, BOOL>(cell, Sel("setScrollable:"), YES);
    EXPECT_EQ(YES, Send<BOOL>(cell, Sel("isScrollable")));
}

} // namespace
