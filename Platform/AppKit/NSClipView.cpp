/*
 * Implements NSClipView at run time: a ClipModel reached through the _clipViewState variable
 * records the document subview and the scroll position. Every read of the document goes through
 * Document, which forgets it once it has left this view. Every position change goes through Place,
 * which clamps the point to the document's size less the clip's and moves the document's frame
 * origin to the negated point before redisplaying. setDocumentView: swaps the subview and resets
 * the position to (0, 0).
 */
#include "Platform/AppKit/NSClipView.h"

#include "Platform/AppKit/AppKitRuntime.h"

#include <algorithm>
#include <cmath>

namespace Platform::AppKit {
namespace {

using namespace Runtime;

constexpr const char* kState = "_clipViewState";

struct ClipModel
{
    id document = nullptr; // a subview (held by the subview list)
    NSPoint position = CGPointZero;
};

ClipModel* Model(id self)
{
    return MadeStateOf<ClipModel>(self, kState);
}

// The document view, while it is still a subview.
id Document(id self)
{
    ClipModel* model = Model(self);
    // A document removed from this view by other code is forgotten here, so later calls never act
    // on a view that is no longer a subview.
    if (model->document != nullptr && Send<id>(model->document, Sel("superview")) != self)
        model->document = nullptr;
    return model->document;
}

double Limit(double value, double documentExtent, double clipExtent)
{
    // The largest position: a document 500 wide in a clip 200 wide gives 300, so x 350 becomes 300
    // and x -10 becomes 0; a smaller document gives 0.
    const double most = std::max(0.0, documentExtent - clipExtent);
    // Infinite and NaN positions go to 0.
    if (!std::isfinite(value))
        return 0;
    return std::clamp(value, 0.0, most);
}

void Place(id self, NSPoint position)
{
    ClipModel* model = Model(self);
    id document = Document(self);
    if (document == nullptr)
    {
        // Without a document, the position is only reset and nothing is moved or redrawn.
        model->position = CGPointZero;
        return;
    }
    const NSSize clip = Send<NSRect>(self, Sel("bounds")).size;
    const NSSize size = Send<NSRect>(document, Sel("frame")).size;
    model->position =
        CGPointMake(Limit(position.x, size.width, clip.width), Limit(position.y, size.height, clip.height));
    // The document moves opposite the position: a position of (0, 120) puts its frame origin at
    // (0, -120), while the clip's bounds stay at the origin.
    Send<void, NSPoint>(document, Sel("setFrameOrigin:"), CGPointMake(-model->position.x, -model->position.y));
    Send<void, BOOL>(self, Sel("setNeedsDisplay:"), YES);
}

void Dealloc(id self, SEL)
{
    delete StateOf<ClipModel>(self, kState);
    object_setInstanceVariable(self, kState, nullptr);
    DeallocAs(self, NSViewClass());
}

id DocumentView(id self, SEL)
{
    return Document(self);
}

void SetDocumentView(id self, SEL, id view)
{
    id old = Document(self);
    // The same non-nil view changes nothing; nil while no document is set still resets the
    // position.
    if (old == view && view != nullptr)
        return;
    // Cleared before removeFromSuperview, so the model never holds a view that has already left
    // the subview list.
    Model(self)->document = nullptr;
    if (old != nullptr)
        Send<void>(old, Sel("removeFromSuperview"));
    if (view != nullptr)
    {
        Send<void, id>(self, Sel("addSubview:"), view);
        // Recorded after addSubview:, so that Document's superview check finds it in place.
        Model(self)->document = view;
    }
    Place(self, CGPointZero);
}

void ScrollToPoint(id self, SEL, NSPoint point)
{
    Place(self, point);
}

NSPoint ScrollPosition(id self, SEL)
{
    // Called for its effect of forgetting a detached document; the stored position is answered as
    // it is.
    Document(self);
    return Model(self)->position;
}

NSRect DocumentVisibleRect(id self, SEL)
{
    id document = Document(self);
    if (document == nullptr)
        return CGRectZero;
    const NSRect bounds = Send<NSRect>(self, Sel("bounds"));
    // The clip's bounds in document coordinates, cut to the document's bounds, so a document
    // smaller than the clip yields only its own area.
    const NSRect inDocument = Send<NSRect, NSRect, id>(self, Sel("convertRect:toView:"), bounds, document);
    return CGRectIntersection(inDocument, Send<NSRect>(document, Sel("bounds")));
}

void AddMembers(Class cls)
{
    AddMethod(cls, "dealloc", &Dealloc);
    AddMethod(cls, "documentView", &DocumentView);
    AddMethod(cls, "setDocumentView:", &SetDocumentView);
    AddMethod(cls, "scrollToPoint:", &ScrollToPoint);
    AddMethod(cls, "scrollPosition", &ScrollPosition);
    AddMethod(cls, "documentVisibleRect", &DocumentVisibleRect);
}

const Class g_registeredAtLoad = NSClipViewClass();

} // namespace

Class NSClipViewClass()
{
    // A subclass of NSView that carries the ClipModel variable.
    static const Class cls = MakeClass(NSViewClass(), "NSClipView", &AddMembers, kState);
    return cls;
}

} // namespace Platform::AppKit
