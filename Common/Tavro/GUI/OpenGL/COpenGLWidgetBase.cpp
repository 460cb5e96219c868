/*
 * Ties an NSOpenGLContext to a run-time NSView subclass and runs the subclass's SetupView and
 * Render through it. The view class gets a lockFocus method and an instance variable pointing back
 * to the widget, and LockFocus forwards to OnLockFocus only while that pointer is set and the view
 * still has an owner. OnNativeCreate makes the context without a drawable. OnLockFocus attaches it
 * and reads the GL strings. OnFrameChanged and OnDraw wrap set-up and rendering between
 * MakeCurrent and ClearCurrent. ReleaseContext empties the strings, so a later context reads them
 * again.
 */
#include "Tavro/GUI/OpenGL/COpenGLWidgetBase.h"

#include "Tavro/GUI/IWidget.h"
#include "Tavro/GUI/OSX/COSXNativeDrawEvent.h"
#include "Tavro/GUI/OSX/COSXNativeEvent.h"
#include "Tavro/GUI/OSX/RuntimeClasses.h"

#include "Platform/OpenGL/OpenGL.h"

namespace Tavro::GUI::OpenGL {

namespace {

// The instance variable's name, used by class_addIvar, SetOwner and LockFocus alike, so all three
// must agree on it.
constexpr const char* kOwnerMemberName = "m_COpenGLWidgetBaseMember";
constexpr const char* kViewClassName = "COpenGLWidgetBase";

using Platform::Foundation::Sel;

Class ContextClass()
{
    return objc_getClass("NSOpenGLContext");
}

// The pixel formats asked for, best first: multisampled with 4, then 2 samples, then none.
const NSOpenGLPixelFormatAttribute kMultisample4[] = {NSOpenGLPFAAccelerated,
                                                      NSOpenGLPFADoubleBuffer,
                                                      NSOpenGLPFANoRecovery,
                                                      NSOpenGLPFADepthSize,
                                                      32,
                                                      NSOpenGLPFASampleBuffers,
                                                      1,
                                                      NSOpenGLPFASamples,
                                                      4,
                                                      0};
const NSOpenGLPixelFormatAttribute kMultisample2[] = {NSOpenGLPFAAccelerated,
                                                      NSOpenGLPFADoubleBuffer,
                                                      NSOpenGLPFANoRecovery,
                                                      NSOpenGLPFADepthSize,
                                                      32,
                                                      NSOpenGLPFASampleBuffers,
                                                      1,
                                                      NSOpenGLPFASamples,
                                                      2,
                                                      0};
const NSOpenGLPixelFormatAttribute kPlain[] = {NSOpenGLPFAAccelerated, NSOpenGLPFADoubleBuffer, NSOpenGLPFADepthSize,
                                               32, 0};

void CopyGLString(GLenum name, Core::CCharString& into)
{
    const GLubyte* text = glGetString(name);
    // glGetString answers null when it cannot give the string; the empty string is kept then, so
    // the getters never return null.
    into = text != nullptr ? reinterpret_cast<const char*>(text) : "";
}

} // namespace

namespace Private {

// The method that the OpenGL view class adds to those of CWidget.
class COpenGLWidgetBaseMethods
{
public:
    static void AddViewMethods(Class cls)
    {
        AddMethod(cls, Sel("lockFocus"), &LockFocus);
        // The alignment argument is a power of two given as its log, so 3 asks for 8-byte
        // alignment of the pointer-sized variable.
        class_addIvar(cls, kOwnerMemberName, sizeof(void*), 3, "^{COpenGLWidgetBase=}");
    }

    static void SetOwner(id view, COpenGLWidgetBase* owner)
    {
        object_setInstanceVariable(view, kOwnerMemberName, owner);
    }

private:
    static void LockFocus(id self, SEL cmd)
    {
        void* owner = nullptr;
        // owner starts null, so a variable that is not read leaves the view treated as ownerless.
        object_getInstanceVariable(self, kOwnerMemberName, &owner);
        GUI::Private::COSXNativeEvent native(self, cmd);
        // A view its widget let go of (DestroyNative) keeps the variable but has no owner.
        if (owner == nullptr || FindViewOwner(self) == nullptr)
        {
            // Without an owner the view falls back to the superclass's lockFocus and behaves as a
            // plain view.
            native.CallDefault(CWidgetBase::GetViewSuperclass(self));
            return;
        }
        static_cast<COpenGLWidgetBase*>(owner)->OnLockFocus(native);
    }
};

} // namespace Private

// ---- construction

COpenGLWidgetBase::COpenGLWidgetBase() = default;

COpenGLWidgetBase::~COpenGLWidgetBase()
{
    // The context is detached and released first; clearing the owner afterwards keeps a surviving
    // view's lockFocus from reaching this destroyed object.
    ReleaseContext();
    // The view may outlive the widget (someone else holds it): its lockFocus must not lead here.
    if (id view = static_cast<id>(GetNativeHandle()))
        Private::COpenGLWidgetBaseMethods::SetOwner(view, nullptr);
}

// ---- the context

bool COpenGLWidgetBase::MakeCurrent()
{
    if (m_context == nullptr)
        return false;
    Send<void>(m_context, Sel("makeCurrentContext"));
    // makeCurrentContext returns nothing, so success is read back by comparing the class's
    // currentContext with this context.
    return Send<id>(ContextClass(), Sel("currentContext")) == m_context;
}

void COpenGLWidgetBase::ClearCurrent()
{
    Send<void>(ContextClass(), Sel("clearCurrentContext"));
}

const char* COpenGLWidgetBase::GetVendor() const
{
    return m_vendor.GetString();
}

const char* COpenGLWidgetBase::GetRenderer() const
{
    return m_renderer.GetString();
}

const char* COpenGLWidgetBase::GetVersion() const
{
    return m_version.GetString();
}

void COpenGLWidgetBase::DestroyNative()
{
    // The context holds the view it draws into: let go of it, so the view goes with its
    // superview's release instead of lingering without its widget.
    if (m_context != nullptr)
        Send<void>(m_context, Sel("clearDrawable"));
    // The context itself survives; if the view locks focus again, OnLockFocus sees a different
    // view and attaches the context anew.
    CWidget::DestroyNative();
}

// ---- overrides of the native widget

Class COpenGLWidgetBase::CreateRuntimeClass(Class superclass, const char* name)
{
    Class cls = CWidget::CreateRuntimeClass(superclass, name);
    // A class the base could not make gets no methods, and the null is passed on.
    if (cls != nullptr)
        Private::COpenGLWidgetBaseMethods::AddViewMethods(cls);
    return cls;
}

bool COpenGLWidgetBase::CreateNativeView(IWidget& parent)
{
    const bool created = CreateView(parent.GetNativeHandle(), objc_getClass("NSView"), kViewClassName);
    // The back pointer is set whenever a handle exists, even if CreateView reported failure.
    if (id view = static_cast<id>(GetNativeHandle()))
        Private::COpenGLWidgetBaseMethods::SetOwner(view, this);
    return created;
}

bool COpenGLWidgetBase::OnNativeCreate(const IWindowCreateEvent& event)
{
    // Releasing first keeps a view made again from holding two contexts, and empties the strings
    // so they are read for the new one.
    ReleaseContext();
    m_context = CreateContext();
    if (m_context != nullptr)
    {
        // Keeping the fresh context without a drawable makes OnLockFocus's view comparison fail,
        // which triggers the attachment and the first SetupView.
        Send<void>(m_context, Sel("clearDrawable"));
        // Platforms that answer the strings without a drawable answer them here; this one
        // waits until the view is attached (OnLockFocus).
        if (MakeCurrent())
            ReadStrings();
        // Runs whether or not MakeCurrent succeeded, so the context is never left current.
        ClearCurrent();
    }
    return CWidget::OnNativeCreate(event);
}

void COpenGLWidgetBase::OnDraw(const GUI::Private::COSXNativeDrawEvent&)
{
    if (m_context == nullptr)
        return;
    if (MakeCurrent())
    {
        Render();
        // flushBuffer presents the double-buffered frame, and only after a frame that actually
        // rendered.
        Send<void>(m_context, Sel("flushBuffer"));
    }
    ClearCurrent();
}

void COpenGLWidgetBase::OnFrameChanged()
{
    CWidget::OnFrameChanged();
    if (m_context == nullptr)
        return;
    // update lets the context take the view's new frame before SetupView reads the size.
    Send<void>(m_context, Sel("update"));
    // A view of no width or height has nothing to set up until it grows again.
    if (MakeCurrent())
        SetupView();
    ClearCurrent();
}

bool COpenGLWidgetBase::OnMovedToWindow(const GUI::Private::COSXNativeEvent& event)
{
    const bool answer = CWidget::OnMovedToWindow(event);
    // The view enters its first window while it is being made, before the context exists.
    if (m_context != nullptr)
        Send<void>(m_context, Sel("update"));
    return answer;
}

// ---- private

void COpenGLWidgetBase::OnLockFocus(const GUI::Private::COSXNativeEvent& event)
{
    // The native lockFocus runs before any attachment.
    CallDefault(event);
    id view = static_cast<id>(GetNativeHandle());
    if (m_context == nullptr || view == nullptr)
        return;
    // Only the first lockFocus, or one after the context lost its view, attaches; later ones just
    // update.
    if (Send<id>(m_context, Sel("view")) != view)
    {
        Send<void, id>(m_context, Sel("setView:"), view);
        if (MakeCurrent())
        {
            // Strings already read for this context stay as they are (ReadStrings returns early).
            ReadStrings();
            SetupView();
        }
        ClearCurrent();
    }
    Send<void>(m_context, Sel("update"));
}

id COpenGLWidgetBase::CreateContext()
{
    id format = nullptr;
    for (const NSOpenGLPixelFormatAttribute* attributes : {kMultisample4, kMultisample2, kPlain})
    {
        format = Send<id>(objc_getClass("NSOpenGLPixelFormat"), Sel("alloc"));
        // initWithAttributes: answers null for an unsupported list, and the loop then tries the
        // next one.
        format = Send<id, const NSOpenGLPixelFormatAttribute*>(format, Sel("initWithAttributes:"), attributes);
        if (format != nullptr)
            break;
    }
    if (format == nullptr)
        return nullptr;
    id context = Send<id>(ContextClass(), Sel("alloc"));
    // The context may be null as well; callers treat that exactly like a missing pixel format.
    context = Send<id, id, id>(context, Sel("initWithFormat:shareContext:"), format, nullptr);
    // The format is released once the context has been made from it.
    Send<void>(format, Sel("release"));
    return context;
}

void COpenGLWidgetBase::ReadStrings()
{
    // Any non-empty string means this context was already read; ReleaseContext empties all three,
    // so each new context reads them once.
    if (m_vendor.GetLength() > 0 || m_renderer.GetLength() > 0 || m_version.GetLength() > 0)
        return;
    CopyGLString(GL_VENDOR, m_vendor);
    CopyGLString(GL_RENDERER, m_renderer);
    CopyGLString(GL_VERSION, m_version);
}

void COpenGLWidgetBase::ReleaseContext()
{
    if (m_context == nullptr)
        return;
    // The drawable is let go of before the release, and m_context is nulled so a second call does
    // nothing.
    Send<void>(m_context, Sel("clearDrawable"));
    Send<void>(m_context, Sel("release"));
    m_context = nullptr;
    m_vendor = "";
    m_renderer = "";
    m_version = "";
}

} // namespace Tavro::GUI::OpenGL
