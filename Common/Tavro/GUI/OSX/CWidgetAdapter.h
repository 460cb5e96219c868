#pragma once

#include "Tavro/GUI/OSX/CWidgetBase.h"
#include "Tavro/GUI/OSX/IObjectAdapter.h"

namespace Tavro::GUI {

// A native widget over a view that the toolkit did not create (a host's view, a window's
// content view, a subview made natively). It adopts the view by giving it a run-time subclass
// of the view's own class ("<prefix>GUIWidgetAdapter_<class>", the methods of CWidgetBase and
// no instance variables), found through the view-adapter map, so that the view's callbacks
// reach the toolkit: input and the rest go on to the view's own class (CallDefault) after the
// toolkit has seen them, and the view keeps its own drawing.
//
// Ownership: an adapter belongs to the toolkit, never to its callers (GetWidgetForView). It
// lives until its view is deallocated (the view gets its own class back before its own
// dealloc runs; the adapter leaves the map and the list of adapters and deletes itself) or
// until the image unloads (the list detaches it: the view gets its own class back; then the
// list deletes it). DestroyNative gives the view back and removes it from its superview; the
// adapter then stays, without a view, until unload.
//
// Threads: the thread that adopted the view; the map and list take their own locks.
class CWidgetAdapter : public CWidgetBase, private virtual IObjectAdapter
{
public:
    // Adopts a view that has no owner yet; an owned view or an object that is not a view
    // leaves the adapter without a view (it is listed all the same).
    explicit CWidgetAdapter(id nativeObject);
    // Leaves the list of adapters; the view was let go before.
    ~CWidgetAdapter() override;

    // Nothing.
    void ReservedHook() override;
    // Nothing: the view keeps its own drawing.
    void SetOffscreenType(int type) override;
    // That of CWidgetRoot.
    void SetSize(const Core::C2DSize& size) override;
    // Gives the view back (see Detach), removes it from its superview inside an autorelease
    // pool and reports it gone (native destroyed, OnNativeDestroy). The view, no longer
    // adopted, is deallocated (or lives on) without calling back.
    void DestroyNative() override;

    // IObjectAdapter: observers off, the view's own class back, out of the view-adapter map,
    // the view forgotten. Nothing without a view.
    void Detach() override;

protected:
    // The view's own class first, then out of the map and CWidgetBase's deallocation (whose
    // CallDefault reaches the view's own dealloc), then out of the list, and the adapter
    // deletes itself.
    void OnNativeDealloc(const Private::COSXNativeEvent& event) override;

private:
    // Gives the view its own class back and takes it out of the map.
    void GiveViewBack();
};

// The widget of a native view: null for null and for an object that is not a view; the
// owning framework widget (FindViewWidget); otherwise a new CWidgetAdapter adopting the view
// (the same adapter every later time). The caller never deletes the answer. GUI thread.
IWidget* GetWidgetForView(void* nativeView);

} // namespace Tavro::GUI
