#pragma once

// OpenGL views, headless. Stand-in for the platform's OpenGL pixel format and context classes,
// rendering with Mesa's off-screen renderer (OSMesa): each context owns one OSMesa context
// with a 32-bit B, G, R, A colour buffer (and the depth buffer its pixel format asked for) the
// size of its view, and flushBuffer copies that buffer into the view's part of its window's
// backing bitmap. The GL 1.x and GLU entry points are Mesa's own (OpenGL.h includes them).
//
// Messages (Send, ObjCRuntime.h) of the class "NSOpenGLPixelFormat":
//   -initWithAttributes:(const NSOpenGLPixelFormatAttribute*) -> id
//        a list of attributes ended by 0: the flags NSOpenGLPFAAccelerated,
//        NSOpenGLPFADoubleBuffer and NSOpenGLPFANoRecovery, and NSOpenGLPFADepthSize,
//        NSOpenGLPFASampleBuffers and NSOpenGLPFASamples each followed by its value.
//        Multisampling is accepted and ignored (the renderer has one sample per pixel); a depth
//        size is served by the closest depth buffer Mesa has (up to 24 bits). nil (the
//        receiver released) for a null list, an attribute not named here, a value missing at
//        the end of the list (a value of 0 reads as the end: leave such an attribute out), a
//        depth size above 32, when the renderer cannot be loaded, and while the refusal switch
//        below counts.
//
// Messages of the class "NSOpenGLContext" (main thread or one thread at a time per context):
//   -initWithFormat:(id)format shareContext:(id)share -> id
//        a new context with the format's depth buffer, sharing display lists and textures
//        with share (nil: none); nil (the receiver released) for a nil format or one that is
//        not an NSOpenGLPixelFormat (or when the renderer cannot be loaded).
//   -setView:(id) / -view -> id
//        attaches the context to a view (retained until another view, nil or clearDrawable
//        replaces it, so a context never outlives the view it draws into) and sizes the colour
//        buffer to the view's bounds, as update does.
//   -update
//        sizes the colour buffer to the view's bounds again (whole pixels, rounded); a new
//        size starts cleared. When the receiver is current on the calling thread it stays
//        current on the new buffer (nothing is current any more when the size became zero).
//   -makeCurrentContext
//        makes the receiver the calling thread's current context. Without a view, or with a
//        view of zero width or height, nothing is current afterwards on the calling thread, so
//        the GL calls that follow do nothing (glGetString answers null).
//   +clearCurrentContext
//        nothing is current on the calling thread afterwards; GL calls do nothing.
//   +currentContext -> id
//        the context current on the calling thread (not retained), nil when nothing is:
//        what code asks after makeCurrentContext before it makes GL calls.
//   -flushBuffer
//        finishes the receiver's rendering and copies its colour buffer into the part of the
//        view that is visible in its window's backing bitmap, the buffer's bottom row at the
//        view's bottom, alpha 255. Nothing without a view or outside a window. The pixels go
//        straight into the bitmap: the view's alpha value plays no part. The current context
//        of the calling thread is the same afterwards.
//   -clearDrawable
//        detaches the view (released) and frees the colour buffer; when the receiver is current
//        on the calling thread, nothing is current afterwards. A second call does nothing.
// Releasing a context that is current on the calling thread leaves nothing current; release
// a context current on another thread only after that thread cleared it.
//
// The library loads Mesa's OSMesa when the first pixel format or context is made
// (MesaLibrary.h), links GLU, and never the dispatching libGL or libOpenGL: with those loaded
// ahead of OSMesa, every GL call would silently do nothing.

#include "Platform/Foundation/ObjCRuntime.h"

#include <cstdint>

typedef uint32_t NSOpenGLPixelFormatAttribute;

enum : NSOpenGLPixelFormatAttribute
{
    NSOpenGLPFADoubleBuffer = 5,
    NSOpenGLPFADepthSize = 12,
    NSOpenGLPFASampleBuffers = 55,
    NSOpenGLPFASamples = 56,
    NSOpenGLPFANoRecovery = 72,
    NSOpenGLPFAAccelerated = 73
};

namespace Platform::OpenGL {

// Test switch: the next count calls of initWithAttributes: refuse whatever list they get (a
// machine without a matching pixel format); 0 or a negative count ends the refusals. Any
// thread.
void RefuseNextPixelFormatsForTesting(int count);

} // namespace Platform::OpenGL
