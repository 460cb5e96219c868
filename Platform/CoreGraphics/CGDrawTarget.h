// Core Graphics stand-in, private: one drawing call's cairo context over the part of a
// context's memory that the call may touch.
#pragma once

#include "Platform/CoreGraphics/CGObjects.h"

namespace CGPrivate {

// Over 32-bit memory that cairo can use as it is, the cairo context draws straight into it
// (marked dirty before, flushed after). Over any other layout it draws into a 32-bit shadow of
// the touched rectangle, read from the memory first and written back when the target ends.
// The context's clip is applied. Cairo() is null when nothing can be drawn (a layout that
// draws nothing, an area outside the clip or the bounds).
class CGDrawTarget
{
public:
    // area: device-space rectangle (origin bottom left) that the call may touch.
    CGDrawTarget(Context& context, CGRect area);
    ~CGDrawTarget();
    CGDrawTarget(const CGDrawTarget&) = delete;
    CGDrawTarget& operator=(const CGDrawTarget&) = delete;

    cairo_t* Cairo() const { return m_cairo; }

    // cairo's transform set to device space, then a path appended in it.
    void AppendDevicePath(const Path& path);
    // cairo's transform set to user space under transform (user to device).
    void SetUserTransform(const CGAffineTransform& transform);
    // The same transform as a cairo matrix.
    cairo_matrix_t UserMatrix(const CGAffineTransform& transform) const;

private:
    void ReadShadow();
    void WriteShadow();

    Context& m_context;
    cairo_surface_t* m_shadow = nullptr;
    cairo_t* m_cairo = nullptr;
    // The touched rectangle in memory coordinates (row 0 the top row).
    int m_x = 0;
    int m_y = 0;
    int m_width = 0;
    int m_height = 0;
    // Where memory pixel (0, 0) lies in cairo's device space: (0, 0) straight, (-m_x, -m_y)
    // in a shadow.
    double m_offsetX = 0;
    double m_offsetY = 0;
};

} // namespace CGPrivate
