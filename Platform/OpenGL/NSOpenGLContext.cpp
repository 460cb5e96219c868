// The context: one OSMesa context rendering into a colour buffer of our own, the size of the
// view. OSMesa binds a context and a buffer to the calling thread together, so "current" here
// means bound by OSMesa, and a context without a buffer to bind cannot be current.

#include "Platform/Foundation/ObjCRuntime.h"
#include "Platform/OpenGL/NSOpenGL.h"

#include "Platform/Headless/WindowServer.h"
#include "Platform/OpenGL/MesaLibrary.h"
#include "Platform/OpenGL/WindowPixelCopy.h"


#include <cmath>
#include <cstdint>
#include <vector>

namespace {

using Platform::Foundation::Sel;

struct ContextState
{
    OSMesaContext mesa = nullptr;
    id view = nullptr;           // retained
    std::vector<uint8_t> pixels; // B, G, R, A; row 0 the bottom row
    size_t width = 0;
    size_t height = 0;
};

// The context current on this thread: the one OSMesa has bound here, or nil.
thread_local id t_current = nullptr;

ContextState* State(id context)
{
    void* state = nullptr;
    object_getInstanceVariable(context, "_state", &state);
    return static_cast<ContextState*>(state);
}

void ClearCurrent()
{
    // Something is current only once a context was made, so Mesa is loaded then.
    if (t_current != nullptr)
        Platform::OpenGL::LoadedMesa()->OSMesaMakeCurrent(nullptr, nullptr, 0, 0, 0);
    t_current = nullptr;
}

// Binds context (nil: nothing) to the calling thread; false, with nothing bound, when the
// context has no buffer to render into.
bool Bind(id context)
{
    ContextState* state = context != nullptr ? State(context) : nullptr;
    if (state == nullptr || state->mesa == nullptr || state->width == 0 || state->height == 0)
    {
        ClearCurrent();
        return false;
    }
    // A context with a renderer context exists only once Mesa is loaded.
    if (!Platform::OpenGL::LoadedMesa()->OSMesaMakeCurrent(state->mesa, state->pixels.data(), GL_UNSIGNED_BYTE,
                                                           static_cast<GLsizei>(state->width),
                                                           static_cast<GLsizei>(state->height)))
    {
        ClearCurrent();
        return false;
    }
    t_current = context;
    return true;
}

// The view's size in whole pixels; zero when there is no view or it does not answer bounds.
void ViewSize(id view, size_t& width, size_t& height)
{
    width = height = 0;
    if (view == nullptr || !class_respondsToSelector(object_getClass(view), Sel("bounds")))
        return;
    const CGRect bounds = Send<CGRect>(view, Sel("bounds"));
    // Beyond this a buffer could not be allocated anyway; OSMesa's own limit is far below.
    constexpr double kLargest = 16384.0;
    auto pixelsOf = [&](double extent) {
        if (!(extent > 0.0))
            return size_t{0};
        return static_cast<size_t>(std::floor(std::fmin(extent, kLargest) + 0.5));
    };
    width = pixelsOf(bounds.size.width);
    height = pixelsOf(bounds.size.height);
}

void Resize(id self, ContextState* state)
{
    size_t width = 0, height = 0;
    ViewSize(state->view, width, height);
    if (width == state->width && height == state->height)
        return;
    state->width = width;
    state->height = height;
    state->pixels.assign(width * height * 4, 0);
    if (t_current == self)
        Bind(self);
}

id InitWithFormat(id self, SEL, id format, id share)
{
    void* depthSize = nullptr;
    Class formatClass = objc_getClass("NSOpenGLPixelFormat");
    if (format == nullptr || !Send<BOOL, Class>(format, Sel("isKindOfClass:"), formatClass) ||
        !Platform::OpenGL::LoadMesa())
    {
        Send<void>(self, Sel("release"));
        return nullptr;
    }
    object_getInstanceVariable(format, "_depthSize", &depthSize);
    ContextState* shared = share != nullptr && Send<BOOL, Class>(share, Sel("isKindOfClass:"), object_getClass(self))
                               ? State(share)
                               : nullptr;
    auto* state = new ContextState;
    state->mesa = Platform::OpenGL::LoadedMesa()->OSMesaCreateContextExt(
        OSMESA_BGRA, static_cast<GLint>(reinterpret_cast<intptr_t>(depthSize)), 0, 0,
        shared != nullptr ? shared->mesa : nullptr);
    object_setInstanceVariable(self, "_state", state);
    if (state->mesa == nullptr)
    {
        Send<void>(self, Sel("release"));
        return nullptr;
    }
    return self;
}

void Dealloc(id self, SEL)
{
    if (ContextState* state = State(self))
    {
        if (t_current == self)
            ClearCurrent();
        Send<void>(state->view, Sel("release"));
        if (state->mesa != nullptr)
            Platform::OpenGL::LoadedMesa()->OSMesaDestroyContext(state->mesa);
        delete state;
        object_setInstanceVariable(self, "_state", nullptr);
    }
    const objc_super super = {self, objc_getClass("NSObject")};
    SendSuper<void>(&super, Sel("dealloc"));
}

void SetView(id self, SEL, id view)
{
    ContextState* state = State(self);
    if (state == nullptr)
        return;
    if (view != state->view)
    {
        Send<id>(view, Sel("retain"));
        Send<void>(state->view, Sel("release"));
        state->view = view;
    }
    Resize(self, state);
}

id View(id self, SEL)
{
    ContextState* state = State(self);
    return state != nullptr ? state->view : nullptr;
}

void Update(id self, SEL)
{
    if (ContextState* state = State(self))
        Resize(self, state);
}

void MakeCurrentContext(id self, SEL)
{
    ContextState* state = State(self);
    Bind(state != nullptr && state->view != nullptr ? self : nullptr);
}

void ClearCurrentContext(id, SEL)
{
    ClearCurrent();
}

id CurrentContext(id, SEL)
{
    return t_current;
}

void ClearDrawable(id self, SEL)
{
    ContextState* state = State(self);
    if (t_current == self)
        ClearCurrent();
    if (state == nullptr)
        return;
    Send<void>(state->view, Sel("release"));
    state->view = nullptr;
    state->pixels.clear();
    state->pixels.shrink_to_fit();
    state->width = state->height = 0;
}

// Copies the finished buffer into the view's window (below).
void CopyIntoWindow(id view, const ContextState& state);

void FlushBuffer(id self, SEL)
{
    ContextState* state = State(self);
    if (state == nullptr || state->view == nullptr || state->width == 0 || state->height == 0)
        return;
    // OSMesa writes into our buffer when the rendering finishes, which needs the context
    // bound; whatever the thread had bound is bound again afterwards.
    const id previous = t_current;
    if (previous != self && !Bind(self))
    {
        Bind(previous);
        return;
    }
    glFinish();
    if (previous != self)
        Bind(previous);
    CopyIntoWindow(state->view, *state);
}

const bool g_registered = [] {
    Class cls = objc_allocateClassPair(objc_getClass("NSObject"), "NSOpenGLContext", 0);
    class_addIvar(cls, "_state", sizeof(void*), 3, "^v");
    class_addMethod(cls, Sel("initWithFormat:shareContext:"), reinterpret_cast<IMP>(&InitWithFormat), "@@:@@");
    class_addMethod(cls, Sel("dealloc"), reinterpret_cast<IMP>(&Dealloc), "v@:");
    class_addMethod(cls, Sel("setView:"), reinterpret_cast<IMP>(&SetView), "v@:@");
    class_addMethod(cls, Sel("view"), reinterpret_cast<IMP>(&View), "@@:");
    class_addMethod(cls, Sel("update"), reinterpret_cast<IMP>(&Update), "v@:");
    class_addMethod(cls, Sel("makeCurrentContext"), reinterpret_cast<IMP>(&MakeCurrentContext), "v@:");
    class_addMethod(cls, Sel("flushBuffer"), reinterpret_cast<IMP>(&FlushBuffer), "v@:");
    class_addMethod(cls, Sel("clearDrawable"), reinterpret_cast<IMP>(&ClearDrawable), "v@:");
    class_addMethod(object_getClass(reinterpret_cast<id>(cls)), Sel("clearCurrentContext"),
                    reinterpret_cast<IMP>(&ClearCurrentContext), "v@:");
    class_addMethod(object_getClass(reinterpret_cast<id>(cls)), Sel("currentContext"),
                    reinterpret_cast<IMP>(&CurrentContext), "@@:");
    objc_registerClassPair(cls);
    return true;
}();

void CopyIntoWindow(id view, const ContextState& state)
{
    if (!class_respondsToSelector(object_getClass(view), Sel("window")))
        return;
    const Platform::Headless::BackingBitmap bitmap =
        Platform::Headless::WindowBackingBitmap(Send<id>(view, Sel("window")));
    if (bitmap.pixels == nullptr)
        return;
    // Window base coordinates have their origin at the bottom left of the content area, as
    // the bitmap does (counting rows from its bottom). Flipped or not, the view's bounds
    // converted there have their origin at the view's bottom left, where GL's row 0 goes.
    const SEL toWindow = Sel("convertRect:toView:");
    const CGRect place = Send<CGRect, CGRect, id>(view, toWindow, Send<CGRect>(view, Sel("bounds")), nullptr);
    const CGRect visible = Send<CGRect, CGRect, id>(view, toWindow, Send<CGRect>(view, Sel("visibleRect")), nullptr);
    // A view that far off (or at a NaN) shows nothing of itself anyway.
    constexpr double kFarOff = 1e9;
    if (!(std::fabs(place.origin.x) < kFarOff) || !(std::fabs(place.origin.y) < kFarOff))
        return;
    Platform::OpenGL::CopyToWindowBitmap(state.pixels.data(), state.width, state.height,
                                         static_cast<long>(std::floor(place.origin.x + 0.5)),
                                         static_cast<long>(std::floor(place.origin.y + 0.5)), visible, bitmap.pixels,
                                         bitmap.width, bitmap.height, bitmap.bytesPerRow);
}

} // namespace
