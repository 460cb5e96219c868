// The graphics, bitmap and text light widgets: ownership of the drawer, text changes repainting
// up to the host, the text background, and clicks that change nothing but state and focus.
#include "LightWidgetFakes.h"

#include "Support/PinnedFonts.h"
#include "Tavro/GUI/CBitmapLightWidget.h"
#include "Tavro/GUI/CGraphicsLightWidget.h"
#include "Tavro/GUI/CTextLightWidget.h"
#include "Tavro/GUI/OSX/GUIUtils.h"
#include "Tavro/Graphics/CDIBBitmap.h"
#include "Tavro/Graphics/IAdaptedDrawSurface.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

using namespace Tavro;
using namespace Tavro::Test;
using GUI::LightWidgets::CBitmapLightWidget;
using GUI::LightWidgets::CGraphicsLightWidget;
using GUI::LightWidgets::CTextLightWidget;

namespace {

class CCountedDrawer : public CFlatDrawer
{
public:
    explicit CCountedDrawer(bool* destroyed) : CFlatDrawer(C2DSize(6, 4)), m_destroyed(destroyed) {}
    ~CCountedDrawer() override { *m_destroyed = true; }

private:
    bool* m_destroyed;
};

// Ownership 1 hands the drawer to the widget; ownership 0 leaves it with the test, which must
// delete it itself once the widget is gone.
TEST(GraphicsLightWidget, DeletesItsDrawerOnlyWhenOwningIt)
{
    for (int ownership : {0, 1})
    {
        SCOPED_TRACE(ownership);
        // Declared before the drawer because the drawer's destructor writes through the pointer to
        // this flag.
        bool destroyed = false;
        auto* drawer = new CCountedDrawer(&destroyed);
        {
            CRecordingHost host;
            // The widget takes its size from the drawer, so it reports 6x4 at the origin.
            CGraphicsLightWidget widget(drawer, ownership);
            widget.AttachToHost(&host, nullptr);
            EXPECT_EQ(drawer, widget.GetGraphics());
            // The 6x4 here is the size the counted drawer passes to its base.
            EXPECT_EQ("(0,0 6x4)", Text(C2DRectangle(C2DPoint(0, 0), widget.GetSize())));
            // The drawer's request travels through the widget to the host; the widget sits at the
            // origin with no parent, so the host receives the same rectangle unchanged.
            drawer->RequestRedraw(C2DRectangle(1, 1, 2, 2));
            EXPECT_EQ("(1,1 2x2)", Text(host.invalidated));
        }
        // Leaving the inner block destroys the widget, and the drawer's destructor should have run
        // only when the widget owned it.
        EXPECT_EQ(ownership == 1, destroyed);
        if (!destroyed)
        {
            // Disconnected: a redraw request reaches no widget any more.
            drawer->RequestRedraw(C2DRectangle(1, 1, 2, 2));
            // The test still owns the drawer in this case, so it deletes it here.
            delete drawer;
        }
    }
}

TEST(TextLightWidget, NewTextInvalidatesUpToTheHost)
{
    ASSERT_TRUE(PinFonts());
    CRecordingHost host;
    CFlatLightWidget root(C2DSize(200, 100));
    root.AttachToHost(&host, nullptr);
    CTextLightWidget label(false);
    label.SetPosition(C2DPoint(5, 7));
    root.AddChild(&label, 0);
    // Attaching and adding the child may already have invalidated areas; clearing means only the
    // text change is counted.
    host.invalidated.clear();

    // Setting the text gives the label a size taken from that text, so every repaint must cover
    // the label's area shifted by its position in the root. For example, text measuring 30x12
    // should give "(5,7 30x12)".
    label.m_text.SetValue("Level");
    ASSERT_FALSE(host.invalidated.empty());
    const C2DSize size = label.GetSize();
    EXPECT_GT(size.cx, 0);
    EXPECT_GT(size.cy, 0);
    for (const C2DRectangle& r : host.invalidated)
        EXPECT_EQ(Text(C2DRectangle(C2DPoint(5, 7), size)), Text(r));
    EXPECT_STREQ("Level", label.m_text.GetValue());
    // The label is declared after the root and so is destroyed first; removing it here leaves the
    // root without a pointer to it.
    root.RemoveChild(&label);
}

// Drawn over blue: a transparent label leaves the blue, an opaque one fills its area with the
// system's text background colour. The text is empty, so no glyph covers the tested pixel.
TEST(TextLightWidget, BackgroundIsFilledUnlessTransparent)
{
    ASSERT_TRUE(PinFonts());
    const Graphics::CRGBColor background = Graphics::CRGBColor::Unpack(GUI::GetSystemColor(2));
    for (bool transparent : {true, false})
    {
        SCOPED_TRACE(transparent ? "transparent" : "opaque");
        CTextLightWidget label(transparent);
        // Auto sizing is turned off so the 20x10 size set next holds and the label covers the
        // whole bitmap.
        label.m_drawer.SetAutoSizeBoth(false);
        label.SetSize(C2DSize(20, 10));
        EXPECT_EQ(transparent, label.IsTransparent());
        EXPECT_EQ(GUI::GetSystemColor(0), label.m_drawer.GetTextColor());
        Graphics::CDIBBitmap bitmap(C2DSize(20, 10), 32);
        {
            std::unique_ptr<Graphics::IAdaptedDrawSurface> surface(bitmap.NewDrawSurface());
            surface->SetBrushColor(Graphics::CRGBColor(0, 0, 255));
            surface->FillRectangle(C2DRectangle(0, 0, 20, 10));
            label.GetRecursiveGraphics()->Draw(*surface, nullptr);
        }
        // The bytes of the first pixel come in blue, green, red order, so they are reversed to
        // build the colour.
        const auto* pixel = static_cast<const uint8_t*>(bitmap.GetBits());
        const Graphics::CRGBColor expected = transparent ? Graphics::CRGBColor(0, 0, 255) : background;
        EXPECT_EQ(expected, Graphics::CRGBColor(pixel[2], pixel[1], pixel[0]));
    }
}

// A click gives the widget the pointer-over state and the focus and passes through its input
// event; the default targets react to nothing, so the widget asks for no repaint.
TEST(ReadyMadeLightWidgets, ClickChangesOnlyStateFocusAndEvents)
{
    ASSERT_TRUE(PinFonts());
    bool destroyed = false;
    struct Case
    {
        const char* name;
        std::function<GUI::CLightWidget*()> make;
    };
    // The graphics case owns its drawer, so deleting that widget sets the flag checked after the
    // loop.
    const Case cases[] = {
        {"graphics", [&] { return new CGraphicsLightWidget(new CCountedDrawer(&destroyed), 1); }},
        {"bitmap", [] { return new CBitmapLightWidget(); }},
        {"text", [] { return new CTextLightWidget(true); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CRecordingHost host;
        CRecordingInputManager manager;
        std::unique_ptr<GUI::CLightWidget> widget(c.make());
        widget->AttachToHost(&host, &manager);
        int events = 0;
        // Counts every event the provider sends, whatever its type.
        struct CCounter : Core::TIArgCommand<const GUI::IEvent&>
        {
            explicit CCounter(int* count) : count(count) {}
            void Execute(const GUI::IEvent&) override { ++*count; }
            int* count;
        } counter(&events);
        widget->GetEventProvider().AddListener(&counter);
        // Recorded so the test can check afterwards that the click did not resize the widget.
        const C2DSize size = widget->GetSize();

        // The calls follow the order of a real click: enter, press, release, click.
        CPlainMouseEvent at(C2DPoint(1, 1));
        widget->GetInternalMouseTarget()->OnMouseEnter(at);
        widget->GetInternalMouseTarget()->OnLeftButtonDown(at);
        widget->GetInternalMouseTarget()->OnLeftButtonUp(at);
        widget->GetInternalMouseTarget()->OnLeftClick(at);

        EXPECT_TRUE(widget->IsMouseOver());
        EXPECT_TRUE(widget->HasFocus());
        EXPECT_EQ(GUI::IWidgetBase::kMouseOver, widget->GetStateValue().GetValue());
        // The press also gives focus, which adds its own event between press and release.
        EXPECT_EQ(5, events); // enter, press, focus gained, release, click
        EXPECT_TRUE(host.invalidated.empty()) << Text(host.invalidated);
        EXPECT_EQ(Text(C2DRectangle(C2DPoint(0, 0), size)), Text(C2DRectangle(C2DPoint(0, 0), widget->GetSize())));
        // The counter is declared after the widget and so goes away first; detaching it here keeps
        // the provider from holding a pointer to a destroyed listener.
        widget->GetEventProvider().DetachListener(&counter);
        widget->AttachToHost(nullptr, nullptr);
    }
    // Only the graphics case sets this flag, through its owned drawer, when its widget is deleted.
    EXPECT_TRUE(destroyed);
}

} // namespace
