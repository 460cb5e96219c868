/*
 * Adopts a view made outside the toolkit by giving it a run-time subclass that carries
 * CWidgetBase's methods, then enters the adapter in the view-adapter map and the list of adapters.
 * GetRuntimeClass records the view's own class so that CallDefault and GiveViewBack can reach it.
 * An adapter ends in one of three ways: the view's dealloc (OnNativeDealloc, which deletes it),
 * DestroyNative (which lets the view go and keeps the adapter), or Detach from the list.
 * GetWidgetForView returns the existing owner of a view or makes an adapter for it.
 */
#include "Tavro/GUI/OSX/CWidgetAdapter.h"

#include "Tavro/GUI/OSX/CDummyEvent.h"
#include "Tavro/GUI/OSX/COSXNativeEvent.h"
#include "Tavro/GUI/OSX/CRegisteredObjects.h"
#include "Tavro/GUI/OSX/CViewAdapterMap.h"
#include "Tavro/GUI/OSX/OSXApplication.h"
#include "Tavro/GUI/OSX/OSXCasts.h"
#include "Tavro/GUI/OSX/OSXViews.h"
#include "Tavro/GUI/OSX/RuntimeClasses.h"

namespace Tavro::GUI {

namespace {

constexpr const char* kAdapterClassName = "GUIWidgetAdapter";

} // namespace

CWidgetAdapter::CWidgetAdapter(id nativeObject)
{
    id view = static_cast<id>(OSXGUIUtils::AsView(nativeObject));
    // The owner check keeps a second adapter from subclassing a view that is already adopted,
    // which would stack run-time classes.
    if (view != nullptr && FindViewOwner(view) == nullptr)
    {
        // Read before the class swap, because afterwards canBecomeKeyView is answered by the added
        // method from this stored flag.
        SetCanBecomeKeyView(Send<BOOL>(view, sel_registerName("canBecomeKeyView")) != NO);
        // GetRuntimeClass stores the view's current class as the superclass even when it returns
        // null.
        Class adapterClass = GetRuntimeClass(object_getClass(view), kAdapterClassName);
        if (adapterClass != nullptr && object_setClass(view, adapterClass) != nullptr)
        {
            // Until the map insert below, the added methods find no owner and use their fallbacks;
            // Dealloc, for example, goes straight to the superclass.
            SetNativeHandle(view);
            BindToThread(static_cast<id>(OSXGUIUtils::GetCurrentThread()));
            InstallObservers();
            GetViewAdapterMap().Insert(view, this);
        }
    }
    // Runs even without a view, so the first frame-change comparison starts from a defined size.
    SetLastSize(GetSize());
    GetRegisteredObjects().Add(static_cast<IObjectAdapter*>(this));
}

CWidgetAdapter::~CWidgetAdapter()
{
    // Only reached without a view, unless someone deleted a toolkit-owned adapter: the view
    // must not keep a class and a map entry that lead here.
    if (GetNativeHandle() != nullptr)
        Detach();
    GetRegisteredObjects().Remove(static_cast<IObjectAdapter*>(this));
}

void CWidgetAdapter::ReservedHook()
{
}

void CWidgetAdapter::SetOffscreenType(int)
{
}

void CWidgetAdapter::SetSize(const Core::C2DSize& size)
{
    CWidgetRoot::SetSize(size);
}

void CWidgetAdapter::DestroyNative()
{
    id view = static_cast<id>(GetNativeHandle());
    if (view == nullptr)
        return;
    // Given back before its removal: a removal that deallocates the view must not reach this
    // adapter, which would delete itself under this very call.
    NotifyNativeDestroyed();
    Private::CDummyEvent empty;
    OnNativeDestroy(empty);
    Detach();
    OSXGUIUtils::RemoveView(view);
}

void CWidgetAdapter::Detach()
{
    RemoveObservers();
    GiveViewBack();
    SetNativeHandle(nullptr);
}

void CWidgetAdapter::OnNativeDealloc(const Private::COSXNativeEvent& event)
{
    // The class is restored first, because the base handler's CallDefault sends dealloc to the
    // superclass and the view must run its own dealloc, not the subclass's.
    GiveViewBack();
    CWidgetBase::OnNativeDealloc(event);
    SetNativeHandle(nullptr);
    GetRegisteredObjects().Remove(static_cast<IObjectAdapter*>(this));
    // Must stay last: no member may be touched after it. The destructor then finds no handle and
    // skips Detach.
    delete this;
}

void CWidgetAdapter::GiveViewBack()
{
    id view = static_cast<id>(GetNativeHandle());
    if (view == nullptr)
        return;
    // Without a recorded superclass the view keeps the run-time class, and only its map entry is
    // removed.
    if (GetSuperclass() != nullptr)
        object_setClass(view, GetSuperclass());
    GetViewAdapterMap().Erase(view);
}

IWidget* GetWidgetForView(void* nativeView)
{
    id view = static_cast<id>(OSXGUIUtils::AsView(nativeView));
    if (view == nullptr)
        return nullptr;
    if (IWidget* widget = FindViewWidget(view))
        return widget;
    // A view that cannot be adopted yields a new adapter without a view on each call.
    return new CWidgetAdapter(view);
}

} // namespace Tavro::GUI
