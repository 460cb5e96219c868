// The look of the controls: one golden picture per kind of control in a small window (text
// within the tolerance of anti-aliased text), and an exact check that nothing is drawn
// outside each control's frame.
#include "TestControls.h"

#include "Platform/AppKit/NSButton.h"
#include "Platform/AppKit/NSButtonCell.h"
#include "Platform/AppKit/NSPopUpButton.h"
#include "Platform/AppKit/NSScrollView.h"
#include "Platform/AppKit/NSTabView.h"
#include "Platform/AppKit/NSTabViewItem.h"
#include "Platform/Headless/FieldEditorDriver.h"
#include "Platform/Headless/WindowServer.h"
#include "Support/GoldenImage.h"
#include "Support/PinnedFonts.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>

namespace {

using namespace PlatformGUITest;
using namespace Platform::AppKit;
using Platform::Headless::BackingBitmap;
using Platform::Headless::WindowBackingBitmap;

// Each test builds one window of controls, records their frames, and calls Check once at the end.
class ControlLook : public ::testing::Test
{
protected:
    // Fonts are pinned so that text in the goldens is drawn with the same fonts on every run.
    void SetUp() override { ASSERT_TRUE(Tavro::Test::PinFonts()); }
    void TearDown() override
    {
        // Only tests that made a window have one to release.
        if (window != nullptr)
            Send<void>(window, Sel("release"));
    }

    // The window made here is the fixture's only window, and controls go into its content view.
    id Window(double width, double height)
    {
        window = MakeWindow(width, height);
        return Send<id>(window, Sel("contentView"));
    }

    // The frame is recorded before the control is added, so the outside-pixel check in Check can
    // exempt it.
    id Control(Class cls, NSRect frame)
    {
        frames.push_back(frame);
        return AddControl(cls, Send<id>(window, Sel("contentView")), frame);
    }

    // Every button gets the rounded bezel; the state defaults to off.
    id Button(NSRect frame, const char* title, NSUInteger type, NSInteger state = 0)
    {
        id button = Control(NSButtonClass(), frame);
        Send<void, NSUInteger>(button, Sel("setButtonType:"), type);
        Send<void, NSUInteger>(button, Sel("setBezelStyle:"), NSBezelStyleRounded);
        Send<void, id>(button, Sel("setTitle:"), Str(title));
        Send<void, NSInteger>(button, Sel("setState:"), state);
        return button;
    }

    // The window drawn, compared with its golden, and every pixel outside the controls'
    // frames still the window's white.
    void Check(const char* golden)
    {
        // Draws the window before it is captured, so the snapshot and the backing bitmap show the
        // controls.
        Send<void>(window, Sel("display"));
        CGImageRef image = Platform::Headless::SnapshotWindow(window);
        EXPECT_TRUE(Tavro::Test::MatchesGolden(image, golden, Tavro::Test::kScreenshotGolden));
        CGImageRelease(image);

        const BackingBitmap bitmap = WindowBackingBitmap(window);
        int outside = 0;
        for (size_t y = 0; y < bitmap.height; ++y)
            for (size_t x = 0; x < bitmap.width; ++x)
            {
                // Bitmap rows run from the top and window points from the bottom, so a pixel's
                // centre is at height - y - 0.5: in a 75-high window, row 0 is at 74.5.
                const NSPoint centre = CGPointMake(x + 0.5, bitmap.height - y - 0.5);
                bool inControl = false;
                for (const NSRect& frame : frames)
                    inControl = inControl || CGRectContainsPoint(frame, centre);
                // Four bytes a pixel; all four must be 255, opaque white, outside the frames.
                const uint8_t* p = bitmap.pixels + y * bitmap.bytesPerRow + 4 * x;
                if (!inControl && (p[0] != 255 || p[1] != 255 || p[2] != 255 || p[3] != 255))
                    ++outside;
            }
        EXPECT_EQ(0, outside) << golden << ": pixels drawn outside the controls";
    }

    // A deque keeps each ViewScript at the same address as more are added, so pointers handed to
    // views stay valid; declared before the pool, it is destroyed after it.
    std::deque<ViewScript> scripts; // outlives the pool, which may hold the last references to views
    ScopedPool pool;
    std::vector<NSRect> frames;
    id window = nullptr;
};

TEST_F(ControlLook, Buttons)
{
    Window(200, 75);
    Button(CGRectMake(10, 42, 80, 25), "Ok", NSButtonTypeMomentaryLight);
    Button(CGRectMake(100, 42, 80, 25), "Learn", NSButtonTypePushOnPushOff, 1);
    Button(CGRectMake(10, 12, 80, 18), "Sync", NSButtonTypeSwitch, 1);
    // The disabled switch is only 12 high.
    id disabled = Button(CGRectMake(100, 26, 90, 12), "Off", NSButtonTypeSwitch, 0);
    Send<void, BOOL>(disabled, Sel("setEnabled:"), NO);
    // A title too long for its 60-point width.
    Button(CGRectMake(100, 4, 60, 20), "A title far too long for it", NSButtonTypeMomentaryLight);
    Check("ControlsButtons");
}

TEST_F(ControlLook, PopUpButton)
{
    Window(160, 70);
    id popUp = Control(NSPopUpButtonClass(), CGRectMake(10, 38, 140, 25));
    for (const char* title : {"Omni", "Channel 1", "Channel 2"})
        Send<void, id>(popUp, Sel("addItemWithTitle:"), Str(title));
    // Selects Channel 2, the third item.
    Send<void, NSInteger>(popUp, Sel("selectItemAtIndex:"), 2);
    id narrow = Control(NSPopUpButtonClass(), CGRectMake(10, 6, 60, 25));
    // A title far wider than the 60-point pop-up.
    Send<void, id>(narrow, Sel("addItemWithTitle:"), Str("Automation Output"));
    Check("ControlsPopUpButton");
}

TEST_F(ControlLook, TextFields)
{
    Window(160, 75);
    id plain = Control(NSTextFieldClass(), CGRectMake(10, 44, 140, 22));
    Send<void, id>(plain, Sel("setStringValue:"), Str("Hello, world"));
    id coloured = Control(NSTextFieldClass(), CGRectMake(10, 14, 70, 22));
    Send<void, id>(coloured, Sel("setStringValue:"), Str("A text much wider than its field"));
    // Unbordered, with dark blue background and yellow text.
    Send<void, BOOL>(coloured, Sel("setBordered:"), NO);
    Send<void, id>(coloured, Sel("setBackgroundColor:"),
                   Send<id, CGFloat, CGFloat, CGFloat, CGFloat>(
                       objc_getClass("NSColor"), Sel("colorWithCalibratedRed:green:blue:alpha:"), 0.2, 0.2, 0.3, 1.0));
    Send<void, id>(coloured, Sel("setTextColor:"),
                   Send<id, CGFloat, CGFloat, CGFloat, CGFloat>(
                       objc_getClass("NSColor"), Sel("colorWithCalibratedRed:green:blue:alpha:"), 1.0, 0.8, 0.2, 1.0));
    // An edited scrollable field shows the end of its text and the caret.
    id edited = Control(NSTextFieldClass(), CGRectMake(90, 14, 60, 22));
    // Scrolling is turned on in the cell, not the field.
    Send<void, BOOL>(Send<id>(edited, Sel("cell")), Sel("setScrollable:"), YES);
    Send<void, id>(edited, Sel("setStringValue:"), Str("Scrolled to the end"));
    Send<void, id>(edited, Sel("selectText:"), nullptr);
    Platform::Headless::TypeIntoField(edited, "Long text typed in");
    Check("ControlsTextFields");
}

TEST_F(ControlLook, TabView)
{
    Window(220, 120);
    id tabs = Control(NSTabViewClass(), CGRectMake(5, 5, 210, 110));
    // One script, a pale blue fill, shared by the views of all three pages.
    ViewScript& page = scripts.emplace_back();
    page.red = 0.8;
    page.green = 0.9;
    page.blue = 1.0;
    page.alpha = 1;
    for (const char* label : {"Skin", "MIDI Input", "MIDI Output"})
    {
        // Each item and its view are released once handed on, leaving the test no references of
        // its own.
        id item = Send<id, id>(Send<id>(NSTabViewItemClass(), Sel("alloc")), Sel("initWithIdentifier:"), nullptr);
        Send<void, id>(item, Sel("setLabel:"), Str(label));
        id view = MakeView(CGRectZero, &page);
        Send<void, id>(item, Sel("setView:"), view);
        Send<void>(view, Sel("release"));
        Send<void, id>(tabs, Sel("addTabViewItem:"), item);
        Send<void>(item, Sel("release"));
    }
    // Selects MIDI Input, the second tab.
    Send<void, NSInteger>(tabs, Sel("selectTabViewItemAtIndex:"), 1);
    Check("ControlsTabView");
}

TEST_F(ControlLook, ScrollView)
{
    Window(150, 110);
    id scroll = Control(NSScrollViewClass(), CGRectMake(5, 5, 140, 100));
    ViewScript& stripes = scripts.emplace_back();
    // Fills the document view with 20-high bands in two alternating colours, so scrolling shows in
    // the picture.
    stripes.onDraw = [](id view) {
        // The current graphics context's graphics port is taken as the Core Graphics context to
        // fill.
        CGContextRef context = static_cast<CGContextRef>(
            Send<void*>(Send<id>(objc_getClass("NSGraphicsContext"), Sel("currentContext")), Sel("graphicsPort")));
        const NSRect bounds = Send<NSRect>(view, Sel("bounds"));
        // With bounds 300 high, bands 0 to 14 are drawn; band 14 starts at 280.
        for (int band = 0; band * 20 < bounds.size.height; ++band)
        {
            CGContextSetRGBFillColor(context, band % 2 ? 0.3 : 0.9, 0.6, band % 2 ? 0.9 : 0.3, 1);
            CGContextFillRect(context, CGRectMake(0, band * 20, bounds.size.width, 20));
        }
    };
    // The 180 by 300 document is larger than the 140 by 100 scroll view in both directions.
    id document = MakeView(CGRectMake(0, 0, 180, 300), &stripes);
    Send<void, id>(scroll, Sel("setDocumentView:"), document);
    Send<void>(document, Sel("release"));
    Send<void, BOOL>(scroll, Sel("setHasVerticalScroller:"), YES);
    Send<void, BOOL>(scroll, Sel("setHasHorizontalScroller:"), YES);
    // Scrolls the clip view to (20, 100), so the picture shows neither the document's origin nor
    // its first band.
    Send<void, NSPoint>(Send<id>(scroll, Sel("contentView")), Sel("scrollToPoint:"), CGPointMake(20, 100));
    Check("ControlsScrollView");
}

} // namespace
