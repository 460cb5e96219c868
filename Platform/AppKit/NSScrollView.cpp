/*
 * Implements the scroll view as a run-time NSView subclass with one clip view as its content and a
 * per-object ScrollModel holding the scroller flags and line amounts. tile decides which scrollers
 * show, sizes the clip into the room they leave and reclamps the scroll position. Frame changes,
 * scroller flags, content and document changes and wheel scrolling all end in a retile. Drawing
 * paints only the shown scrollers, sizing and placing each knob from the clip's visible rect
 * against the document's frame.
 */
#include "Platform/AppKit/NSScrollView.h"

#include "Platform/AppKit/AppKitRuntime.h"
#include "Platform/AppKit/ControlLook.h"
#include "Platform/AppKit/NSClipView.h"
#include "Platform/AppKit/ObjectSupport.h"

#include <algorithm>
#include <cmath>

namespace Platform::AppKit {
namespace {

using namespace Runtime;

constexpr const char* kState = "_scrollViewState";

struct ScrollModel
{
    id clip = nullptr; // a subview (held by the subview list)
    bool hasVertical = false;
    bool hasHorizontal = false;
    // With autohides set, hasVertical and hasHorizontal only allow a scroller; tile shows it when
    // the document overflows.
    bool autohides = false;
    // Points scrolled per unit of wheel delta, per axis.
    double verticalLine = 10;
    double horizontalLine = 10;
    // What tile decided last; drawRect: reads these.
    bool showsVertical = false;
    bool showsHorizontal = false;
};

ScrollModel* Model(id self)
{
    return MadeStateOf<ScrollModel>(self, kState);
}

// A clip that has been removed or moved to another superview is forgotten here, so the model never
// answers a view it no longer contains.
id Clip(id self)
{
    ScrollModel* model = Model(self);
    if (model->clip != nullptr && Send<id>(model->clip, Sel("superview")) != self)
        model->clip = nullptr;
    return model->clip;
}

id Document(id self)
{
    id clip = Clip(self);
    return clip != nullptr ? Send<id>(clip, Sel("documentView")) : nullptr;
}

void Tile(id self, SEL)
{
    ScrollModel* model = Model(self);
    const NSRect bounds = Send<NSRect>(self, Sel("bounds"));
    id document = Document(self);
    const NSSize size = document != nullptr ? Send<NSRect>(document, Sel("frame")).size : CGSizeZero;
    // Whether each scroller shows can depend on the other (each takes room from the clip).
    bool vertical = model->hasVertical, horizontal = model->hasHorizontal;
    if (model->autohides)
    {
        vertical = horizontal = false;
        // Two passes let a scroller shown in the first pass narrow the room tested in the second.
        // In a 100 x 100 view, a document 95 x 120 needs the vertical scroller on pass one. On
        // pass two the width drops by kScrollerWidth, so the document needs the horizontal
        // scroller too when kScrollerWidth is above 5.
        for (int pass = 0; pass < 2; ++pass)
        {
            const double width = bounds.size.width - (vertical ? kScrollerWidth : 0);
            const double height = bounds.size.height - (horizontal ? kScrollerWidth : 0);
            vertical = model->hasVertical && size.height > height;
            horizontal = model->hasHorizontal && size.width > width;
        }
    }
    model->showsVertical = vertical;
    model->showsHorizontal = horizontal;
    if (id clip = Clip(self))
    {
        // The horizontal scroller lies along the bottom (y upwards), so the clip starts above it
        // and loses the vertical scroller's width at the right; both sizes stop at zero.
        const double bottom = horizontal ? kScrollerWidth : 0;
        const NSRect frame = CGRectMake(0, bottom, std::max(0.0, bounds.size.width - (vertical ? kScrollerWidth : 0)),
                                        std::max(0.0, bounds.size.height - bottom));
        Send<void, NSRect>(clip, Sel("setFrame:"), frame);
        // Keeps the position within the new limits.
        Send<void, NSPoint>(clip, Sel("scrollToPoint:"), Send<NSPoint>(clip, Sel("scrollPosition")));
    }
    Send<void, BOOL>(self, Sel("setNeedsDisplay:"), YES);
}

// Sends tile as a message so that an override in a subclass is used.
void Retile(id self)
{
    Send<void>(self, Sel("tile"));
}

id InitWithFrame(id self, SEL selector, NSRect frame)
{
    const objc_super super = {self, NSViewClass()};
    self = SendSuper<id, NSRect>(&super, selector, frame);
    // Makes a clip filling the bounds when super's init left none. setContentView: adds it as a
    // subview, which holds it, so the alloc reference is released.
    if (self != nullptr && Clip(self) == nullptr)
    {
        const NSRect bounds = Send<NSRect>(self, Sel("bounds"));
        id clip = Send<id, NSRect>(Send<id>(NSClipViewClass(), Sel("alloc")), Sel("initWithFrame:"), bounds);
        Send<void, id>(self, Sel("setContentView:"), clip);
        Send<void>(clip, Sel("release"));
    }
    return self;
}

void Dealloc(id self, SEL)
{
    delete StateOf<ScrollModel>(self, kState);
    object_setInstanceVariable(self, kState, nullptr);
    DeallocAs(self, NSViewClass());
}

void SetFrame(id self, SEL selector, NSRect frame)
{
    const objc_super super = {self, NSViewClass()};
    SendSuper<void, NSRect>(&super, selector, frame);
    Retile(self);
}

void SetFrameSize(id self, SEL selector, NSSize size)
{
    const objc_super super = {self, NSViewClass()};
    SendSuper<void, NSSize>(&super, selector, size);
    Retile(self);
}

id ContentView(id self, SEL)
{
    return Clip(self);
}

void SetContentView(id self, SEL, id clip)
{
    id old = Clip(self);
    if (clip == old)
        return;
    // The model drops the old clip before it leaves its superview and takes the new one only after
    // addSubview:, so Clip never answers a view that is not a subview.
    Model(self)->clip = nullptr;
    if (old != nullptr)
        Send<void>(old, Sel("removeFromSuperview"));
    if (clip != nullptr)
    {
        Send<void, id>(self, Sel("addSubview:"), clip);
        Model(self)->clip = clip;
    }
    Retile(self);
}

id DocumentView(id self, SEL)
{
    return Document(self);
}

void SetDocumentView(id self, SEL, id view)
{
    // Without a clip the view is not kept anywhere; the retile still runs.
    if (id clip = Clip(self))
        Send<void, id>(clip, Sel("setDocumentView:"), view);
    Retile(self);
}

NSRect DocumentVisibleRect(id self, SEL)
{
    id clip = Clip(self);
    return clip != nullptr ? Send<NSRect>(clip, Sel("documentVisibleRect")) : CGRectZero;
}

void SetHasVerticalScroller(id self, SEL, BOOL has)
{
    Model(self)->hasVertical = has == YES;
    Retile(self);
}

BOOL HasVerticalScroller(id self, SEL)
{
    return Model(self)->hasVertical ? YES : NO;
}

void SetHasHorizontalScroller(id self, SEL, BOOL has)
{
    Model(self)->hasHorizontal = has == YES;
    Retile(self);
}

BOOL HasHorizontalScroller(id self, SEL)
{
    return Model(self)->hasHorizontal ? YES : NO;
}

void SetAutohidesScrollers(id self, SEL, BOOL autohides)
{
    Model(self)->autohides = autohides == YES;
    Retile(self);
}

BOOL AutohidesScrollers(id self, SEL)
{
    return Model(self)->autohides ? YES : NO;
}

void SetVerticalLineScroll(id self, SEL, CGFloat amount)
{
    Model(self)->verticalLine = amount;
}

CGFloat VerticalLineScroll(id self, SEL)
{
    return Model(self)->verticalLine;
}

void SetHorizontalLineScroll(id self, SEL, CGFloat amount)
{
    Model(self)->horizontalLine = amount;
}

CGFloat HorizontalLineScroll(id self, SEL)
{
    return Model(self)->horizontalLine;
}

// Sets both line amounts; no retile follows, since tile does not read them.
void SetLineScroll(id self, SEL, CGFloat amount)
{
    Model(self)->verticalLine = amount;
    Model(self)->horizontalLine = amount;
}

void ScrollWheel(id self, SEL, id event)
{
    id clip = Clip(self);
    if (event == nullptr || clip == nullptr)
        return;
    const double dx = Send<CGFloat>(event, Sel("deltaX"));
    const double dy = Send<CGFloat>(event, Sel("deltaY"));
    // Non-finite deltas are ignored, so the scroll position never becomes NaN or infinite.
    if (!std::isfinite(dx) || !std::isfinite(dy))
        return;
    NSPoint position = Send<NSPoint>(clip, Sel("scrollPosition"));
    const bool flipped = Send<BOOL>(clip, Sel("isFlipped")) == YES;
    // Example: deltaX 1 and deltaY 2 with line amounts of 10 move x by -10 and y by +20, or y by
    // -20 when the clip is flipped. The retile afterwards redraws the knobs.
    position.x -= dx * Model(self)->horizontalLine;
    position.y += (flipped ? -dy : dy) * Model(self)->verticalLine;
    Send<void, NSPoint>(clip, Sel("scrollToPoint:"), position);
    Retile(self);
}

// The knob's start and length along a track, after the visible part of the document.
void Knob(double track, double visibleStart, double visibleLength, double documentLength, double& start, double& length)
{
    // A document that fits, or has no length, makes the knob fill the whole track.
    if (documentLength <= 0 || visibleLength >= documentLength)
    {
        start = 0;
        length = track;
        return;
    }
    // Example: track 100 and 50 visible of 200 starting at 75 give length round(25) = 25 and start
    // round(75 x 75 / 150) = 38. The knob is never shorter than 8.
    length = std::max(8.0, std::round(track * visibleLength / documentLength));
    start = std::round((track - length) * visibleStart / (documentLength - visibleLength));
}

void DrawRect(id self, SEL, NSRect)
{
    CGContextRef context = ControlLook::CurrentPort();
    ScrollModel* model = Model(self);
    if (context == nullptr || (!model->showsVertical && !model->showsHorizontal))
        return;
    const NSRect bounds = Send<NSRect>(self, Sel("bounds"));
    id document = Document(self);
    const NSSize size = document != nullptr ? Send<NSRect>(document, Sel("frame")).size : CGSizeZero;
    const NSRect visible = DocumentVisibleRect(self, nullptr);
    const bool documentFlipped = document != nullptr && Send<BOOL>(document, Sel("isFlipped")) == YES;
    const ControlLook::Rgb knobColor{0.62, 0.62, 0.62, 1};
    CGContextSaveGState(context);
    CGContextClipToRect(context, bounds);
    const double bottom = model->showsHorizontal ? kScrollerWidth : 0;
    if (model->showsVertical)
    {
        // The vertical track runs up the right edge, above the horizontal track.
        const NSRect track =
            CGRectMake(bounds.size.width - kScrollerWidth, bottom, kScrollerWidth, bounds.size.height - bottom);
        ControlLook::DrawBezel(context, track, false);
        // From the top of the document.
        const double fromTop =
            documentFlipped ? visible.origin.y : size.height - visible.origin.y - visible.size.height;
        // Example: an unflipped document 200 high showing y 50 to 100 is 100 from the top. The
        // track is inset 2 at each end, and the knob is laid from its top downward.
        double start = 0, length = 0;
        Knob(track.size.height - 4, fromTop, visible.size.height, size.height, start, length);
        ControlLook::FillRect(context,
                              CGRectMake(track.origin.x + 3, track.origin.y + track.size.height - 2 - start - length,
                                         kScrollerWidth - 6, length),
                              knobColor);
    }
    if (model->showsHorizontal)
    {
        const double width = bounds.size.width - (model->showsVertical ? kScrollerWidth : 0);
        const NSRect track = CGRectMake(0, 0, width, kScrollerWidth);
        ControlLook::DrawBezel(context, track, false);
        double start = 0, length = 0;
        Knob(track.size.width - 4, visible.origin.x, visible.size.width, size.width, start, length);
        // The horizontal knob runs from the left, inset 2, inside a track that stops short of the
        // vertical scroller.
        ControlLook::FillRect(context, CGRectMake(2 + start, 3, length, kScrollerWidth - 6), knobColor);
    }
    CGContextRestoreGState(context);
}

void AddMembers(Class cls)
{
    AddMethod(cls, "initWithFrame:", &InitWithFrame);
    AddMethod(cls, "dealloc", &Dealloc);
    AddMethod(cls, "setFrame:", &SetFrame);
    AddMethod(cls, "setFrameSize:", &SetFrameSize);
    AddMethod(cls, "contentView", &ContentView);
    AddMethod(cls, "setContentView:", &SetContentView);
    AddMethod(cls, "documentView", &DocumentView);
    AddMethod(cls, "setDocumentView:", &SetDocumentView);
    AddMethod(cls, "documentVisibleRect", &DocumentVisibleRect);
    AddMethod(cls, "setHasVerticalScroller:", &SetHasVerticalScroller);
    AddMethod(cls, "hasVerticalScroller", &HasVerticalScroller);
    AddMethod(cls, "setHasHorizontalScroller:", &SetHasHorizontalScroller);
    AddMethod(cls, "hasHorizontalScroller", &HasHorizontalScroller);
    AddMethod(cls, "setAutohidesScrollers:", &SetAutohidesScrollers);
    AddMethod(cls, "autohidesScrollers", &AutohidesScrollers);
    AddMethod(cls, "setVerticalLineScroll:", &SetVerticalLineScroll);
    AddMethod(cls, "verticalLineScroll", &VerticalLineScroll);
    AddMethod(cls, "setHorizontalLineScroll:", &SetHorizontalLineScroll);
    AddMethod(cls, "horizontalLineScroll", &HorizontalLineScroll);
    AddMethod(cls, "setLineScroll:", &SetLineScroll);
    AddMethod(cls, "tile", &Tile);
    AddMethod(cls, "scrollWheel:", &ScrollWheel);
    AddMethod(cls, "drawRect:", &DrawRect);
}

// Forces registration as the library loads.
const Class g_registeredAtLoad = NSScrollViewClass();

} // namespace

Class NSScrollViewClass()
{
    static const Class cls = MakeClass(NSViewClass(), "NSScrollView", &AddMembers, kState);
    return cls;
}

} // namespace Platform::AppKit
