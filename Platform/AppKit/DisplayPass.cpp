/*
 * Draws a window's view tree in two steps. Collect walks the tree depth-first, retaining each view
 * that is not skipped and whose combined alpha is above zero. DrawViewTree then, for each listed
 * view still in the window, intersects the dirty rectangles with its visible rect, and DrawView
 * runs the view's drawRect: clipped to them. A view with alpha below 1 draws into a temporary
 * layer that is composited onto the port at that alpha. The retains last the whole pass, so a
 * drawRect: that removes views cannot free ones still listed.
 */
#include "Platform/AppKit/DisplayPass.h"

#include "Platform/AppKit/AppKitRuntime.h"
#include "Platform/AppKit/NSGraphicsContext.h"
#include "Platform/CoreGraphics/CGLayer.h"

namespace Platform::AppKit {
namespace {

using namespace Runtime;

struct Item
{
    id view;      // retained for the pass
    double alpha; // the view's alpha times its ancestors'
};

void Collect(id view, double inheritedAlpha, std::vector<Item>& items)
{
    if (ViewIsSkipped(view))
        return;
    const double alpha = inheritedAlpha * ViewDrawingAlpha(view);
    // A view at zero alpha is dropped with its whole subtree, since its children multiply by the
    // same zero.
    if (alpha <= 0.0)
        return;
    // A view is pushed before its subviews, so a parent draws first, beneath its children.
    items.push_back({Send<id>(view, Sel("retain")), alpha});
    for (id subview : ViewSubviews(view))
        Collect(subview, alpha, items);
}

void ClipToRects(CGContextRef port, const std::vector<NSRect>& rects)
{
    CGContextBeginPath(port);
    for (const NSRect& r : rects)
        CGContextAddRect(port, r);
    CGContextClip(port);
}

void DrawView(id view, const std::vector<NSRect>& clip, double alpha, id graphicsContext, CGContextRef port,
              size_t width, size_t height)
{
    std::vector<NSRect> rects;
    rects.reserve(clip.size());
    // Starting from CGRectNull makes the first union equal the first rect. all becomes the
    // bounding box given to drawRect:, while rects keeps the exact pieces in the view's
    // coordinates.
    NSRect all = CGRectNull;
    for (const NSRect& r : clip)
    {
        rects.push_back(ViewRectFromBase(view, r));
        all = CGRectUnion(all, rects.back());
    }

    CGLayerRef layer = nullptr;
    id layerContext = nullptr;
    if (alpha < 1.0)
    {
        // The layer spans the whole bitmap and is drawn at the origin, so the view's drawing lands
        // where it would have landed on the port.
        layer = CGLayerCreateWithContext(port, CGSizeMake(double(width), double(height)), nullptr);
        layerContext = CreateGraphicsContext(CGLayerGetContext(layer));
    }
    SetViewDrawing(view, &rects, &clip, layerContext != nullptr ? layerContext : graphicsContext);
    Send<void>(view, Sel("lockFocus"));
    Send<void, NSRect>(view, Sel("drawRect:"), all);
    Send<void>(view, Sel("unlockFocus"));
    // The drawing state points at these local vectors, so it is cleared before they go out of
    // scope.
    SetViewDrawing(view, nullptr, nullptr, nullptr);
    if (layer != nullptr)
    {
        CGContextSaveGState(port);
        ClipToRects(port, clip);
        CGContextSetAlpha(port, alpha);
        CGContextDrawLayerAtPoint(port, CGPointZero, layer);
        CGContextRestoreGState(port);
        Send<void>(layerContext, Sel("release"));
        CGLayerRelease(layer);
    }
}

} // namespace

void DrawViewTree(id window, id contentView, const std::vector<NSRect>& dirty, id graphicsContext, CGContextRef port,
                  size_t width, size_t height)
{
    std::vector<Item> items;
    if (contentView != nullptr)
        Collect(contentView, 1.0, items);
    std::vector<NSRect> clip;
    for (const Item& item : items)
    {
        // A drawRect: may have taken this view out of the window (or hidden or moved it).
        if (Send<id>(item.view, Sel("window")) != window)
            continue;
        const NSRect visible = ViewVisibleBaseRect(item.view);
        if (CGRectIsEmpty(visible))
            continue;
        clip.clear();
        for (const NSRect& d : dirty)
        {
            const NSRect r = CGRectIntersection(d, visible);
            if (!CGRectIsEmpty(r))
                clip.push_back(r);
        }
        if (!clip.empty())
            DrawView(item.view, clip, item.alpha, graphicsContext, port, width, height);
    }
    // These releases balance the retains taken in Collect.
    for (const Item& item : items)
        Send<void>(item.view, Sel("release"));
}

} // namespace Platform::AppKit
