/*
 * Gives one drawing call a cairo context over the pixels it may touch. The constructor clips the
 * call's area to the clip bounds and the context, turns it into a rectangle in memory rows, and
 * then either marks that rectangle dirty on the context's own surface or reads it into a 32-bit
 * shadow surface. The destructor destroys the cairo context and then flushes the surface or writes
 * the shadow back. AppendDevicePath and UserMatrix map bottom-up device space to cairo's top-down
 * space, shifted by the shadow offset.
 */
#include "Platform/CoreGraphics/CGDrawTarget.h"

#include <cmath>

namespace CGPrivate {

CGDrawTarget::CGDrawTarget(Context& context, CGRect area) : m_context(context)
{
    // RGBA64 memory gets no target, so Cairo() stays null and the call draws nothing.
    if (context.layout == Layout::RGBA64)
        return;
    const CGRect bounds = CGRectMake(0, 0, double(context.width), double(context.height));
    const CGRect touched =
        CGRectIntegral(CGRectIntersection(CGRectIntersection(area, context.state.clipBounds), bounds));
    if (CGRectIsEmpty(touched))
        return;
    // Flips the device rectangle to memory rows. For a context 100 high with a touched rectangle
    // at y 10, height 20: m_y = 100 - 10 - 20 = 70, so rows 70 to 89 are touched.
    m_x = static_cast<int>(touched.origin.x);
    m_width = static_cast<int>(touched.size.width);
    m_height = static_cast<int>(touched.size.height);
    m_y = static_cast<int>(context.height) - static_cast<int>(touched.origin.y) - m_height;

    cairo_surface_t* surface = context.surface;
    if (surface)
    {
        cairo_surface_mark_dirty_rectangle(surface, m_x, m_y, m_width, m_height);
    }
    else
    {
        m_shadow = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, m_width, m_height);
        // On failure m_cairo stays null; the destructor destroys the error surface without writing
        // anything back.
        if (cairo_surface_status(m_shadow) != CAIRO_STATUS_SUCCESS)
            return;
        ReadShadow();
        surface = m_shadow;
        // Memory pixel (m_x, m_y) becomes shadow pixel (0, 0), so paths and transforms are shifted
        // by the offset.
        m_offsetX = -m_x;
        m_offsetY = -m_y;
    }
    m_cairo = cairo_create(surface);
    cairo_set_antialias(m_cairo, context.state.antialias ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
    // The touched rectangle holds every clip rectangle with whole-pixel edges (those are kept
    // only in the clip bounds); the other clip paths are applied one by one.
    cairo_rectangle(m_cairo, m_x + m_offsetX, m_y + m_offsetY, m_width, m_height);
    cairo_clip(m_cairo);
    for (const Path& clip : context.state.clips)
    {
        AppendDevicePath(clip);
        // cairo_clip uses the current fill rule, so it is set before each clip.
        cairo_set_fill_rule(m_cairo, CAIRO_FILL_RULE_WINDING);
        cairo_clip(m_cairo);
    }
}

CGDrawTarget::~CGDrawTarget()
{
    // The cairo context is destroyed first, so its drawing is finished before the pixels are
    // flushed or copied back.
    if (m_cairo)
        cairo_destroy(m_cairo);
    if (m_shadow)
    {
        if (cairo_surface_status(m_shadow) == CAIRO_STATUS_SUCCESS)
        {
            cairo_surface_flush(m_shadow);
            WriteShadow();
        }
        cairo_surface_destroy(m_shadow);
    }
    else if (m_context.surface && m_width > 0)
    {
        cairo_surface_flush(m_context.surface);
    }
}

void CGDrawTarget::ReadShadow()
{
    uint8_t* shadow = cairo_image_surface_get_data(m_shadow);
    const int stride = cairo_image_surface_get_stride(m_shadow);
    for (int y = 0; y < m_height; ++y)
    {
        const uint8_t* row = m_context.data + size_t(m_y + y) * m_context.bytesPerRow;
        auto* out = reinterpret_cast<uint32_t*>(shadow + size_t(y) * size_t(stride));
        ReadPixels(m_context.layout, row, size_t(m_x), size_t(m_width), out);
    }
    // The pixels were written behind cairo's back, so cairo must be told before it draws on them.
    cairo_surface_mark_dirty(m_shadow);
}

void CGDrawTarget::WriteShadow()
{
    const uint8_t* shadow = cairo_image_surface_get_data(m_shadow);
    const int stride = cairo_image_surface_get_stride(m_shadow);
    for (int y = 0; y < m_height; ++y)
    {
        uint8_t* row = m_context.data + size_t(m_y + y) * m_context.bytesPerRow;
        const auto* in = reinterpret_cast<const uint32_t*>(shadow + size_t(y) * size_t(stride));
        WritePixels(m_context.layout, row, size_t(m_x), size_t(m_width), in);
    }
}

void CGDrawTarget::AppendDevicePath(const Path& path)
{
    // The identity matrix makes the stored device-space points count as pixels. new_path drops any
    // earlier path.
    cairo_identity_matrix(m_cairo);
    cairo_new_path(m_cairo);
    const double height = double(m_context.height);
    for (const Path::Element& e : path.elements)
    {
        const double x = e.point.x + m_offsetX;
        // For example, with height 100 and no offset, device y 0 (the bottom edge) becomes cairo y
        // 100.
        const double y = height - e.point.y + m_offsetY;
        switch (e.op)
        {
        case Path::Op::Move:
            cairo_move_to(m_cairo, x, y);
            break;
        case Path::Op::Line:
            cairo_line_to(m_cairo, x, y);
            break;
        case Path::Op::Close:
            cairo_close_path(m_cairo);
            break;
        }
    }
}

cairo_matrix_t CGDrawTarget::UserMatrix(const CGAffineTransform& t) const
{
    // Device y grows upward from the bottom row; cairo's grows downward from the top row.
    cairo_matrix_t m;
    // Negating b and d and taking ty from the height flips y. With the identity and height 100,
    // user (0, 0) maps to cairo (0, 100), the bottom-left corner.
    cairo_matrix_init(&m, t.a, -t.b, t.c, -t.d, t.tx + m_offsetX, double(m_context.height) - t.ty + m_offsetY);
    return m;
}

void CGDrawTarget::SetUserTransform(const CGAffineTransform& transform)
{
    const cairo_matrix_t m = UserMatrix(transform);
    cairo_set_matrix(m_cairo, &m);
}

} // namespace CGPrivate
