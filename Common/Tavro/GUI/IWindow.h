#pragma once

#include "Tavro/GUI/IObject.h"
#include "Tavro/GUI/ISystemObject.h"

namespace Tavro::GUI {

class CDefaultButtonManager;

// A top-level native window owned by a framework object.
//
// Coordinates are those of the screen: origin at the top-left corner of the first screen, y
// downwards. The position is the top-left corner of the window's frame and the size that of
// the whole frame, title bar included; ISystemObject::GetFrameSize is the content area.
// GetNativeWindow of a window answers its parent window.
//
// Before the native window exists (and again after it went away) every operation acts on
// stored state; creation applies the stored position, size, visibility, title, opacity and
// default button. Windows deliver no close request: closing never asks first.
//
// Threads: the thread that created the window object (the GUI thread); other threads go
// through ISystemObject::GetThreadInvoker. No lock.
class IWindow : public virtual IObject, public virtual ISystemObject
{
public:
    // The native window; null before creation and after the native window went away.
    virtual void* GetNativeHandle() const = 0;
    // Puts the window above all ordinary windows and makes it key.
    virtual void RaiseAboveAll() = 0;
    // Keeps the title (UTF-8; null is kept as empty) and shows it.
    virtual void SetTitle(const char* utf8) = 0;
    // The title as UTF-8 (read back from the native window while it exists), never null;
    // valid until the next SetTitle or GetTitle on this window.
    virtual const char* GetTitle() const = 0;
    // The widget of the native content view (the owning framework widget, or an adapter of
    // the toolkit that callers never delete); null without a native window.
    virtual IWidget* GetContentView() const = 0;
    // Makes a widget the window's content: its view becomes the content view when both exist
    // (the content area taking the view's size), and from then on the content area follows
    // the widget's size, the frame keeping its top edge (nothing is resized while the window
    // has no native window). owned 1: the window deletes the widget when it is replaced and
    // with the window; a borrowed widget must outlive the window or be replaced first, as the
    // window listens to its size-changed event. The content must not be null: a null content
    // is ignored.
    virtual void SetContent(IWidget* content, int owned) = 0;
    // The window's default-button manager, which lives as long as the window.
    virtual CDefaultButtonManager& GetDefaultButtonManager() = 0;
    // Closes the window when Escape is pressed in it (initially false).
    virtual void SetCloseOnEscape(bool closeOnEscape) = 0;
};

} // namespace Tavro::GUI
