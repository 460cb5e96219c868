/*
 * Implements the drawing calls of a context. Each public call finds the Context payload, reports
 * its name and raw arguments to the optional recorder, then changes the state or draws. Path
 * points are transformed by the current transform as they are added, so paths are held in device
 * space. Fill, Stroke, image and mask drawing each get a cairo context from a CGDrawTarget sized
 * to the area they may touch, and paint with the state's colour and alpha. Save and restore copy
 * the whole GState (transform, colours, width, alpha, antialiasing and clip), but neither the
 * current path nor the text matrix.
 */
#include "Platform/CoreGraphics/CGContext.h"

#include "Platform/CoreGraphics/CGDrawTarget.h"
#include "Platform/CoreGraphics/CGObjects.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

using namespace CGPrivate;

namespace CGPrivate {

CGRect Path::Bounds() const
{
    // Callers test for an empty path before asking for bounds.
    if (elements.empty())
        return CGRectNull;
    // Only element points are counted; each Close element repeats its subpath's start, so it adds
    // nothing new.
    double x0 = elements[0].point.x, x1 = x0, y0 = elements[0].point.y, y1 = y0;
    for (const Element& e : elements)
    {
        x0 = std::min(x0, e.point.x);
        x1 = std::max(x1, e.point.x);
        y0 = std::min(y0, e.point.y);
        y1 = std::max(y1, e.point.y);
    }
    return CGRectMake(x0, y0, x1 - x0, y1 - y0);
}

} // namespace CGPrivate

namespace {

void Record(Context& c, const char* call, std::initializer_list<CGFloat> arguments = {})
{
    // The recorder sees the arguments before any validation, so values the call later ignores,
    // such as a negative line width, are still recorded.
    if (c.recorder)
        c.recorder(c.recorderInfo, call, arguments.begin(), arguments.size());
}

// Masks longer than this on either side are ignored.
constexpr size_t kMaxMaskSide = 16384;

bool Finite(CGFloat v)
{
    return std::isfinite(v);
}

bool Finite(const CGRect& r)
{
    return Finite(r.origin.x) && Finite(r.origin.y) && Finite(r.size.width) && Finite(r.size.height);
}

// Whether drawing under t can place anything: finite and invertible.
bool Usable(const CGAffineTransform& t)
{
    // A zero determinant collapses the plane onto a line, as with a scale of (0, 1), so nothing
    // can be placed and the clip bounds cannot be mapped back.
    const double det = t.a * t.d - t.b * t.c;
    return Finite(t.a) && Finite(t.b) && Finite(t.c) && Finite(t.d) && Finite(t.tx) && Finite(t.ty) &&
           std::isfinite(det) && det != 0;
}

CGFloat Unit(CGFloat v, CGFloat fallback)
{
    // NaN keeps the fallback. SetAlpha passes the current alpha, so NaN leaves alpha unchanged;
    // colour components fall back to 0.
    return std::isnan(v) ? fallback : std::clamp(v, 0.0, 1.0);
}

void SetColor(CGFloat (&color)[4], CGFloat red, CGFloat green, CGFloat blue, CGFloat alpha)
{
    color[0] = Unit(red, 0);
    color[1] = Unit(green, 0);
    color[2] = Unit(blue, 0);
    color[3] = Unit(alpha, 0);
}

void AddPoint(Context& c, Path& path, Path::Op op, CGFloat x, CGFloat y)
{
    // Points are transformed when they are added, so a later change to the transform does not move
    // them. Example: moving to (1, 1) under a scale of 2 stores (2, 2).
    const CGPoint p = CGPointApplyAffineTransform(CGPointMake(x, y), c.state.ctm);
    if (!Finite(p.x) || !Finite(p.y))
        path.valid = false;
    // The start of the subpath is remembered so that a later close can return to it.
    if (op == Path::Op::Move)
        path.start = p;
    path.elements.push_back({op, p});
    path.hasCurrentPoint = true;
}

void AddRectTo(Context& c, Path& path, const CGRect& r)
{
    AddPoint(c, path, Path::Op::Move, r.origin.x, r.origin.y);
    AddPoint(c, path, Path::Op::Line, r.origin.x + r.size.width, r.origin.y);
    AddPoint(c, path, Path::Op::Line, r.origin.x + r.size.width, r.origin.y + r.size.height);
    AddPoint(c, path, Path::Op::Line, r.origin.x, r.origin.y + r.size.height);
    // The close element reuses the start point, which is already in device space, so it is not
    // transformed a second time.
    path.elements.push_back({Path::Op::Close, path.start});
}

void SetSource(cairo_t* cairo, const CGFloat (&color)[4], CGFloat alpha)
{
    // The state alpha multiplies the colour's own alpha. Example: a colour alpha of 0.5 with a
    // state alpha of 0.5 paints at 0.25.
    cairo_set_source_rgba(cairo, color[0], color[1], color[2], color[3] * alpha);
}

void Fill(Context& c, const Path& path)
{
    if (!path.valid || path.Empty() || !Usable(c.state.ctm))
        return;
    // A fill never reaches past its points, so the target needs only the path's device bounds.
    CGDrawTarget target(c, path.Bounds());
    if (!target.Cairo())
        return;
    target.AppendDevicePath(path);
    // With the nonzero winding rule, overlapping subpaths that run the same way stay filled.
    cairo_set_fill_rule(target.Cairo(), CAIRO_FILL_RULE_WINDING);
    SetSource(target.Cairo(), c.state.fill, c.state.alpha);
    cairo_fill(target.Cairo());
}

void Stroke(Context& c, const Path& path)
{
    const CGAffineTransform& t = c.state.ctm;
    // A width of 0 passes SetLineWidth but draws nothing here.
    if (!path.valid || path.Empty() || !Usable(t) || !(c.state.lineWidth > 0))
        return;
    // Reach of the pen around the path: half the width, up to five widths at a mitred corner.
    const double scale = std::hypot(t.a, t.b) + std::hypot(t.c, t.d);
    const double reach = 5 * c.state.lineWidth * scale + 1;
    if (!std::isfinite(reach))
        return;
    CGDrawTarget target(c, CGRectInset(path.Bounds(), -reach, -reach));
    if (!target.Cairo())
        return;
    target.AppendDevicePath(path);
    // The transform is set only after the path is in place, so that cairo measures the pen's width
    // under t; a scale of 2 then doubles the stroke.
    target.SetUserTransform(t);
    cairo_set_line_width(target.Cairo(), c.state.lineWidth);
    cairo_set_line_cap(target.Cairo(), CAIRO_LINE_CAP_BUTT);
    cairo_set_line_join(target.Cairo(), CAIRO_LINE_JOIN_MITER);
    cairo_set_miter_limit(target.Cairo(), 10);
    SetSource(target.Cairo(), c.state.stroke, c.state.alpha);
    cairo_stroke(target.Cairo());
}

bool IsWholePixelRectangle(const Path& path)
{
    // Move, three lines and a close along the axes, every coordinate whole.
    if (path.elements.size() != 5 || path.elements[4].op != Path::Op::Close)
        return false;
    for (int i = 0; i < 4; ++i)
    {
        const CGPoint& p = path.elements[size_t(i)].point;
        // For i = 3, q wraps to element 0, so the closing side is checked too. Each side must hold
        // x or y fixed, so a rotated rectangle fails.
        const CGPoint& q = path.elements[size_t((i + 1) % 4)].point;
        if (p.x != std::floor(p.x) || p.y != std::floor(p.y) || (p.x != q.x && p.y != q.y))
            return false;
    }
    return true;
}

void AddClip(Context& c, const Path& path)
{
    GState& s = c.state;
    if (!path.valid || path.Empty())
    {
        // An invalid or empty path leaves empty clip bounds, so the clip covers nothing.
        s.clipBounds = CGRectZero;
        return;
    }
    // The bounds only ever shrink; restoring a saved state is the only way to widen them again.
    const CGRect bounds = CGRectIntersection(s.clipBounds, path.Bounds());
    s.clipBounds = CGRectIsNull(bounds) ? CGRectZero : bounds;
    // A rectangle along the pixel edges is wholly described by the clip bounds.
    if (!CGRectIsEmpty(s.clipBounds) && !IsWholePixelRectangle(path))
        s.clips.push_back(path);
}

} // namespace

namespace CGPrivate {

void DrawSurfaceInRect(Context& c, CGRect rect, cairo_surface_t* surface, size_t width, size_t height)
{
    const CGAffineTransform& t = c.state.ctm;
    // Standardizing lets a negative width or height flip the origin instead of being rejected.
    rect = CGRectStandardize(rect);
    if (!Finite(rect) || rect.size.width <= 0 || rect.size.height <= 0 || !Usable(t) || width == 0 || height == 0)
        return;
    CGDrawTarget target(c, CGRectApplyAffineTransform(rect, t));
    cairo_t* cairo = target.Cairo();
    if (!cairo)
        return;
    target.SetUserTransform(t);
    // The rect is clipped in user space under t, so the padded edges of the pattern cannot paint
    // outside it.
    cairo_rectangle(cairo, rect.origin.x, rect.origin.y, rect.size.width, rect.size.height);
    cairo_clip(cairo);

    // User space to image pixels, the image's top row at the top (maximum y) of rect.
    const double sx = double(width) / rect.size.width;
    const double sy = double(height) / rect.size.height;
    cairo_matrix_t toImage;
    cairo_matrix_init(&toImage, sx, 0, 0, -sy, -rect.origin.x * sx, (rect.origin.y + rect.size.height) * sy);

    // Image pixels to device pixels: a whole-pixel translation copies the bytes unchanged.
    cairo_matrix_t toDevice = toImage;
    cairo_matrix_invert(&toDevice);
    const cairo_matrix_t user = target.UserMatrix(t);
    cairo_matrix_multiply(&toDevice, &toDevice, &user);
    const bool copy = toDevice.xx == 1 && toDevice.yy == 1 && toDevice.xy == 0 && toDevice.yx == 0 &&
                      toDevice.x0 == std::floor(toDevice.x0) && toDevice.y0 == std::floor(toDevice.y0);

    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(surface);
    cairo_pattern_set_matrix(pattern, &toImage);
    cairo_pattern_set_filter(pattern, copy ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_BILINEAR);
    // Pad extension repeats the edge pixels, so bilinear sampling at the border does not fade to
    // transparent.
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
    cairo_set_source(cairo, pattern);
    cairo_paint_with_alpha(cairo, c.state.alpha);
    cairo_pattern_destroy(pattern);
}

} // namespace CGPrivate

extern "C" {

CFTypeID CGContextGetTypeID(void)
{
    return ContextType();
}

CGContextRef CGContextRetain(CGContextRef c)
{
    return ContextOf(c) ? static_cast<CGContextRef>(const_cast<void*>(CFRetain(c))) : nullptr;
}

void CGContextRelease(CGContextRef c)
{
    if (ContextOf(c))
        CFRelease(c);
}

void CGContextSetRecorder(CGContextRef c, CGContextRecorderFunction function, void* info)
{
    if (Context* context = ContextOf(c))
    {
        context->recorder = function;
        // info is cleared along with the function, so no stale pointer is kept.
        context->recorderInfo = function ? info : nullptr;
    }
}

// --- Graphics state --------------------------------------------------------------------------

void CGContextSaveGState(CGContextRef c)
{
    if (Context* context = ContextOf(c))
    {
        Record(*context, "SaveGState");
        context->saved.push_back(context->state);
    }
}

void CGContextRestoreGState(CGContextRef c)
{
    Context* context = ContextOf(c);
    if (!context)
        return;
    Record(*context, "RestoreGState");
    // An unbalanced restore is still recorded but changes nothing.
    if (context->saved.empty())
        return;
    context->state = std::move(context->saved.back());
    context->saved.pop_back();
}

// --- Transform -------------------------------------------------------------------------------

void CGContextTranslateCTM(CGContextRef c, CGFloat tx, CGFloat ty)
{
    if (Context* context = ContextOf(c))
    {
        Record(*context, "TranslateCTM", {tx, ty});
        // The translation acts in the current user space; it is applied before the existing
        // transform.
        context->state.ctm = CGAffineTransformTranslate(context->state.ctm, tx, ty);
    }
}

void CGContextScaleCTM(CGContextRef c, CGFloat sx, CGFloat sy)
{
    if (Context* context = ContextOf(c))
    {
        Record(*context, "ScaleCTM", {sx, sy});
        context->state.ctm = CGAffineTransformScale(context->state.ctm, sx, sy);
    }
}

void CGContextRotateCTM(CGContextRef c, CGFloat angle)
{
    if (Context* context = ContextOf(c))
    {
        Record(*context, "RotateCTM", {angle});
        context->state.ctm = CGAffineTransformRotate(context->state.ctm, angle);
    }
}

void CGContextConcatCTM(CGContextRef c, CGAffineTransform t)
{
    if (Context* context = ContextOf(c))
    {
        Record(*context, "ConcatCTM", {t.a, t.b, t.c, t.d, t.tx, t.ty});
        // t is concatenated first, so it acts in user space before the current transform.
        context->state.ctm = CGAffineTransformConcat(t, context->state.ctm);
    }
}

CGAffineTransform CGContextGetCTM(CGContextRef c)
{
    const Context* context = ContextOf(c);
    return context ? context->state.ctm : CGAffineTransformIdentity;
}

// --- Drawing attributes ----------------------------------------------------------------------

void CGContextSetLineWidth(CGContextRef c, CGFloat width)
{
    Context* context = ContextOf(c);
    if (!context)
        return;
    Record(*context, "SetLineWidth", {width});
    // A negative, NaN or infinite width is ignored and keeps the previous width.
    if (std::isfinite(width) && width >= 0)
        context->state.lineWidth = width;
}

void CGContextSetAlpha(CGContextRef c, CGFloat alpha)
{
    if (Context* context = ContextOf(c))
    {
        Record(*context, "SetAlpha", {alpha});
        // An out-of-range alpha is clamped; NaN leaves the alpha unchanged.
        context->state.alpha = Unit(alpha, context->state.alpha);
    }
}

void CGContextSetShouldAntialias(CGContextRef c, bool shouldAntialias)
{
    if (Context* context = ContextOf(c))
    {
        Record(*context, "SetShouldAntialias", {shouldAntialias ? 1.0 : 0.0});
        context->state.antialias = shouldAntialias;
    }
}

void CGContextSetRGBStrokeColor(CGContextRef c, CGFloat red, CGFloat green, CGFloat blue, CGFloat alpha)
{
    if (Context* context = ContextOf(c))
    {
        Record(*context, "SetRGBStrokeColor", {red, green, blue, alpha});
        SetColor(context->state.stroke, red, green, blue, alpha);
    }
}

void CGContextSetRGBFillColor(CGContextRef c, CGFloat red, CGFloat green, CGFloat blue, CGFloat alpha)
{
    if (Context* context = ContextOf(c))
    {
        Record(*context, "SetRGBFillColor", {red, green, blue, alpha});
        SetColor(context->state.fill, red, green, blue, alpha);
    }
}

void CGContextSetFillColorWithColor(CGContextRef c, CGColorRef color)
{
    // Reading four values relies on every CGColor holding exactly four components.
    const CGFloat* v = CGColorGetComponents(color);
    Context* context = ContextOf(c);
    if (!context || !v)
        return;
    Record(*context, "SetFillColorWithColor", {v[0], v[1], v[2], v[3]});
    SetColor(context->state.fill, v[0], v[1], v[2], v[3]);
}

// --- Paths -----------------------------------------------------------------------------------

void CGContextBeginPath(CGContextRef c)
{
    if (Context* context = ContextOf(c))
    {
        Record(*context, "BeginPath");
        context->path.Clear();
    }
}

void CGContextMoveToPoint(CGContextRef c, CGFloat x, CGFloat y)
{
    if (Context* context = ContextOf(c))
    {
        Record(*context, "MoveToPoint", {x, y});
        AddPoint(*context, context->path, Path::Op::Move, x, y);
    }
}

void CGContextAddLineToPoint(CGContextRef c, CGFloat x, CGFloat y)
{
    if (Context* context = ContextOf(c))
    {
        Record(*context, "AddLineToPoint", {x, y});
        Path& path = context->path;
        // A line with no current point starts a new subpath instead of drawing.
        AddPoint(*context, path, path.hasCurrentPoint ? Path::Op::Line : Path::Op::Move, x, y);
    }
}

void CGContextAddRect(CGContextRef c, CGRect rect)
{
    if (Context* context = ContextOf(c))
    {
        Record(*context, "AddRect", {rect.origin.x, rect.origin.y, rect.size.width, rect.size.height});
        AddRectTo(*context, context->path, rect);
    }
}

void CGContextClosePath(CGContextRef c)
{
    Context* context = ContextOf(c);
    if (!context)
        return;
    Record(*context, "ClosePath");
    Path& path = context->path;
    if (path.hasCurrentPoint)
        path.elements.push_back({Path::Op::Close, path.start});
}

// --- Painting --------------------------------------------------------------------------------

void CGContextDrawPath(CGContextRef c, CGPathDrawingMode mode)
{
    Context* context = ContextOf(c);
    if (!context)
        return;
    Record(*context, "DrawPath", {double(mode)});
    // Fill runs before stroke, so the stroke lies on top.
    if (mode == kCGPathFill || mode == kCGPathFillStroke)
        Fill(*context, context->path);
    if (mode == kCGPathStroke || mode == kCGPathFillStroke)
        Stroke(*context, context->path);
    // The path is cleared even when nothing was drawn, for example when the path was invalid.
    context->path.Clear();
}

void CGContextStrokePath(CGContextRef c)
{
    Context* context = ContextOf(c);
    if (!context)
        return;
    Record(*context, "StrokePath");
    Stroke(*context, context->path);
    context->path.Clear();
}

void CGContextFillPath(CGContextRef c)
{
    Context* context = ContextOf(c);
    if (!context)
        return;
    Record(*context, "FillPath");
    Fill(*context, context->path);
    context->path.Clear();
}

void CGContextFillRect(CGContextRef c, CGRect rect)
{
    Context* context = ContextOf(c);
    if (!context)
        return;
    Record(*context, "FillRect", {rect.origin.x, rect.origin.y, rect.size.width, rect.size.height});
    // A local path is used, so the context's current path survives this call.
    Path path;
    AddRectTo(*context, path, rect);
    Fill(*context, path);
}

void CGContextStrokeRect(CGContextRef c, CGRect rect)
{
    Context* context = ContextOf(c);
    if (!context)
        return;
    Record(*context, "StrokeRect", {rect.origin.x, rect.origin.y, rect.size.width, rect.size.height});
    Path path;
    AddRectTo(*context, path, rect);
    Stroke(*context, path);
}

void CGContextStrokeLineSegments(CGContextRef c, const CGPoint* points, size_t count)
{
    Context* context = ContextOf(c);
    if (!context)
        return;
    if (context->recorder)
    {
        std::vector<CGFloat> arguments;
        // A null array is recorded with no arguments.
        for (size_t i = 0; points && i < count; ++i)
        {
            arguments.push_back(points[i].x);
            arguments.push_back(points[i].y);
        }
        context->recorder(context->recorderInfo, "StrokeLineSegments", arguments.data(), arguments.size());
    }
    // The current path is discarded before the points are checked, so even a null array clears it.
    context->path.Clear();
    if (!points)
        return;
    Path path;
    // Points pair up into segments, and an odd last point is dropped. Example: count 5 gives two
    // segments.
    for (size_t i = 0; i + 1 < count; i += 2)
    {
        AddPoint(*context, path, Path::Op::Move, points[i].x, points[i].y);
        AddPoint(*context, path, Path::Op::Line, points[i + 1].x, points[i + 1].y);
    }
    Stroke(*context, path);
}

// --- Clipping --------------------------------------------------------------------------------

void CGContextClipToRect(CGContextRef c, CGRect rect)
{
    Context* context = ContextOf(c);
    if (!context)
        return;
    Record(*context, "ClipToRect", {rect.origin.x, rect.origin.y, rect.size.width, rect.size.height});
    Path path;
    // A non-finite rect or an unusable transform leaves the path empty, and AddClip then clips
    // everything away.
    if (Finite(rect) && Usable(context->state.ctm))
        AddRectTo(*context, path, CGRectStandardize(rect));
    AddClip(*context, path);
}

void CGContextClip(CGContextRef c)
{
    Context* context = ContextOf(c);
    if (!context)
        return;
    Record(*context, "Clip");
    AddClip(*context, context->path);
    context->path.Clear();
}

CGRect CGContextGetClipBoundingBox(CGContextRef c)
{
    const Context* context = ContextOf(c);
    // The device-space bounds are mapped back through the inverse transform. Example: bounds (0,
    // 0, 100, 100) under a scale of 2 give (0, 0, 50, 50).
    if (!context || CGRectIsEmpty(context->state.clipBounds) || !Usable(context->state.ctm))
        return CGRectZero;
    return CGRectApplyAffineTransform(context->state.clipBounds, CGAffineTransformInvert(context->state.ctm));
}

// --- Images ----------------------------------------------------------------------------------

void CGContextDrawImage(CGContextRef c, CGRect rect, CGImageRef image)
{
    Context* context = ContextOf(c);
    if (!context)
        return;
    Record(*context, "DrawImage", {rect.origin.x, rect.origin.y, rect.size.width, rect.size.height});
    // A null image or an object that is not an image draws nothing, but the call is still
    // recorded.
    if (const Image* i = ImageOf(image))
        DrawSurfaceInRect(*context, rect, i->surface, i->width, i->height);
}

void CGContextFillDeviceMask(CGContextRef c, const uint8_t* mask, size_t width, size_t height, size_t bytesPerRow,
                             long x, long y)
{
    Context* context = ContextOf(c);
    if (!context)
        return;
    Record(*context, "FillDeviceMask", {double(width), double(height), double(x), double(y)});
    if (!mask || width == 0 || height == 0 || bytesPerRow < width || width > kMaxMaskSide || height > kMaxMaskSide)
        return;
    CGDrawTarget target(*context, CGRectMake(double(x), double(y), double(width), double(height)));
    if (!target.Cairo())
        return;
    // The A8 surface has its own stride, which can differ from bytesPerRow, so the mask is copied
    // one byte at a time.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, int(width), int(height));
    if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS)
    {
        uint8_t* out = cairo_image_surface_get_data(surface);
        const auto stride = size_t(cairo_image_surface_get_stride(surface));
        const bool aliased = !context->state.antialias;
        for (size_t row = 0; row < height; ++row)
            for (size_t column = 0; column < width; ++column)
            {
                const uint8_t v = mask[row * bytesPerRow + column];
                // Without antialiasing, coverage is thresholded. Example: 127 becomes 0 and 128
                // becomes 255.
                out[row * stride + column] = aliased ? (v >= 128 ? 255 : 0) : v;
            }
        // Cairo must be told that the surface's memory was written directly before it reads it.
        cairo_surface_mark_dirty(surface);
        // The mask's top-left corner in device space: its top row lies at y + height.
        const CGPoint topLeft = CGPointMake(double(x), double(y) + double(height));
        // x and y are device coordinates, so the identity user matrix maps the top-left corner
        // straight into the target's cairo space, where the mask is placed unscaled.
        const cairo_matrix_t device = target.UserMatrix(CGAffineTransformIdentity);
        double cx = topLeft.x, cy = topLeft.y;
        cairo_matrix_transform_point(&device, &cx, &cy);
        SetSource(target.Cairo(), context->state.fill, context->state.alpha);
        cairo_mask_surface(target.Cairo(), surface, cx, cy);
    }
    cairo_surface_destroy(surface);
}

// --- Text placement --------------------------------------------------------------------------

void CGContextSetTextMatrix(CGContextRef c, CGAffineTransform t)
{
    if (Context* context = ContextOf(c))
    {
        Record(*context, "SetTextMatrix", {t.a, t.b, t.c, t.d, t.tx, t.ty});
        // The text matrix lives outside GState, so saving and restoring the state leave it alone.
        context->textMatrix = t; // its translation is the text position
    }
}

CGAffineTransform CGContextGetTextMatrix(CGContextRef c)
{
    const Context* context = ContextOf(c);
    return context ? context->textMatrix : CGAffineTransformIdentity;
}

void CGContextSetTextPosition(CGContextRef c, CGFloat x, CGFloat y)
{
    if (Context* context = ContextOf(c))
    {
        Record(*context, "SetTextPosition", {x, y});
        // Only the translation changes; the linear part of the text matrix is kept.
        context->textMatrix.tx = x;
        context->textMatrix.ty = y;
    }
}

CGPoint CGContextGetTextPosition(CGContextRef c)
{
    const Context* context = ContextOf(c);
    return context ? CGPointMake(context->textMatrix.tx, context->textMatrix.ty) : CGPointZero;
}

} // extern "C"
