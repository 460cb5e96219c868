#pragma once

#include "Tavro/Core/CCharString.h"
#include "Tavro/GUI/OSX/CWidget.h"

namespace Tavro::GUI::OpenGL {

namespace Private {
class COpenGLWidgetBaseMethods;
}

// A native widget drawn with OpenGL: its view (run-time class "<prefix>COpenGLWidgetBase_NSView")
// owns an OpenGL context, and the subclass's view set-up and rendering run with that context
// current. Nothing is painted through Core Graphics.
//
// The context. Made when the view is created, from the first of three pixel formats the
// system gives (accelerated and double-buffered with a 32-bit depth buffer: with 4 samples,
// with 2 samples, without multisampling), and kept until the widget is destroyed (a view made
// again gets a new one). It is attached to the view lazily, at the view's first lockFocus (and
// again whenever it was detached): the view set-up runs then, and again after every frame
// change. Every GL call happens between MakeCurrent and ClearCurrent; the context is never
// left current.
//
// Without a pixel format (none of the three lists is served) there is no context: the widget
// then skips the view set-up and the rendering, reports empty strings and makes no GL call.
// The same holds whenever the context cannot be made current (before it is attached, or
// while the view has no width or no height).
//
// The vendor, renderer and version strings are read once the context is current on the view
// (the platform answers them only then); empty until that first attachment.
//
// Ownership: the context, released in the destructor after it lets go of the view. The view
// is held by its superview as for every native widget; DestroyNative detaches the context
// from it first, so that the view goes with its superview's release.
// Threads: the thread that created the view (the GUI thread); no lock.
class COpenGLWidgetBase : public CWidget
{
public:
    COpenGLWidgetBase();
    // clearDrawable and release of the context, then the native widget's destruction.
    ~COpenGLWidgetBase() override;

    // ---- the context

    // makeCurrentContext. True when the context is current on the calling thread afterwards;
    // false without a context, before it is attached to the view, or while the view is
    // empty (no GL call may follow then, only ClearCurrent).
    bool MakeCurrent();
    // Leaves nothing current on the calling thread (clearCurrentContext).
    void ClearCurrent();

    // The strings GL answered for GL_VENDOR, GL_RENDERER and GL_VERSION; "" (never null)
    // until they were read, and without a context.
    const char* GetVendor() const;
    const char* GetRenderer() const;
    const char* GetVersion() const;

    // Detaches the context from the view, then CWidgetBase's.
    void DestroyNative() override;

protected:
    // ---- what subclasses implement, called with the context current

    // The viewport, the projection and the fixed GL state for the view's current size.
    virtual void SetupView() = 0;
    // Draws the frame.
    virtual void Render() = 0;

    // ---- overrides of the native widget

    // CWidget's class, plus lockFocus and the owner variable "m_COpenGLWidgetBaseMember".
    Class CreateRuntimeClass(Class superclass, const char* name) override;
    // An NSView of the class "COpenGLWidgetBase" in the parent's view, pointing back here.
    bool CreateNativeView(IWidget& parent) override;
    // The pixel format and the context (a previous context goes first), then CWidget's.
    bool OnNativeCreate(const IWindowCreateEvent& event) override;
    // Render into the context and flush it into the view's window.
    void OnDraw(const GUI::Private::COSXNativeDrawEvent& event) override;
    // CWidget's, then the context takes the new size and the view is set up again.
    void OnFrameChanged() override;
    // CWidget's, then the context follows the view.
    bool OnMovedToWindow(const GUI::Private::COSXNativeEvent& event) override;

private:
    friend class Private::COpenGLWidgetBaseMethods;

    // lockFocus of the view (with its owner): the native lockFocus, then the attachment of
    // the context when the view is not yet its view, then update.
    void OnLockFocus(const GUI::Private::COSXNativeEvent& event);
    // Makes the pixel format and the context; null when no list gives a format.
    static id CreateContext();
    // Reads the three strings when the context is current and they were not read yet.
    void ReadStrings();
    void ReleaseContext();

    // Owned.
    id m_context = nullptr;
    Core::CCharString m_vendor;
    Core::CCharString m_version;
    Core::CCharString m_renderer;
};

} // namespace Tavro::GUI::OpenGL
