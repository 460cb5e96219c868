#include "Tavro/GUI/OSX/CLightWidgetAdapter.h"

#include "Tavro/Containers/TI2WaysIterator.h"
#include "Tavro/GUI/CTranslatedMouseEvent.h"
#include "Tavro/GUI/IEnableEvent.h"
#include "Tavro/GUI/ILightWidget.h"
#include "Tavro/GUI/IMouseEvent.h"
#include "Tavro/GUI/ISizeEvent.h"
#include "Tavro/GUI/OSX/CDummyEvent.h"
#include "Tavro/GUI/OSX/CEvent.h"
#include "Tavro/Graphics/I2DGraphics.h"

#include <memory>

namespace Tavro::GUI {

using Core::C2DPoint;
using Core::C2DRectangle;
using Core::C2DSize;

namespace {

// Whether kept is the leaving widget or lies below it. Only pointers are compared on the way
// up, and GetParent is asked of widgets that are not the leaving one: the leaving widget may
// be inside its destructor.
bool LiesBelow(const ILightWidget* kept, const ILightWidget& leaving)
{
    for (const ILightWidget* widget = kept; widget != nullptr; widget = widget->GetParent())
    {
        if (widget == &leaving)
            return true;
    }
    return false;
}

// The event seen from the widget's top-left corner.
void TranslateFor(CTranslatedMouseEvent& event, const ILightWidget& widget)
{
    const C2DPoint position = widget.GetHostPosition();
    event.SetOffset(C2DPoint(-position.x, -position.y));
}

} // namespace

// ---- search --------------------------------------------------------------------------------

ILightWidget* FindLightWidgetAt(ILightWidget& root, const C2DPoint& point)
{
    if (!root.IsReallyVisible())
        return nullptr;
    std::unique_ptr<Containers::TI2WaysIterator<ILightWidget>> children(root.CreateChildrenIterator());
    for (children->Last(); !children->IsDone(); children->Previous())
    {
        ILightWidget* child = children->Current();
        if (!child->IsReallyVisible())
            continue;
        const C2DPoint position = child->GetPosition();
        const C2DSize size = child->GetGraphics()->GetSize();
        // Strict on every side, unlike the half-open rectangle test of the geometry types.
        if (!(position.x < point.x && point.x < position.x + size.cx && position.y < point.y &&
              point.y < position.y + size.cy))
            continue;
        if (ILightWidget* found = FindLightWidgetAt(*child, C2DPoint(point.x - position.x, point.y - position.y)))
            return found;
    }
    if (root.IsEnabled() && root.IsMouseSensitive() && root.HitTest(point))
        return &root;
    return nullptr;
}

// ---- input manager -------------------------------------------------------------------------

ILightWidget* CLightWidgetAdapter::CInputManager::SetFocus(ILightWidget* widget)
{
    ILightWidget* previous = m_focus;
    m_focus = widget;
    Private::CDummyEvent event;
    if (widget != previous && previous != nullptr)
    {
        previous->GetInternalKeyboardTarget()->OnFocusLost(event);
        // The widget that lost the focus may have handed it elsewhere meanwhile, or the new
        // focus widget may have left the tree: then there is nothing more to tell it.
        if (m_focus != widget)
            return previous;
    }
    // The native view holds the keyboard focus exactly while there is a focus widget.
    const bool wantsNativeFocus = widget != nullptr;
    if (m_adapter->HasFocus() != wantsNativeFocus)
    {
        // The native view reports the change through the keyboard target. While it reports
        // the loss of its focus it still counts as focused, and asking it again to give the
        // focus up would come straight back here.
        if (!m_nativeFocusLeaving)
            m_adapter->SetFocus(wantsNativeFocus);
    }
    else if (widget != nullptr)
    {
        widget->GetInternalKeyboardTarget()->OnFocusGained(event);
    }
    return previous;
}

ILightWidget* CLightWidgetAdapter::CInputManager::GetFocus() const
{
    return m_focus;
}

ILightWidget* CLightWidgetAdapter::CInputManager::SetCapture(ILightWidget* widget)
{
    ILightWidget* previous = m_capture;
    m_capture = widget;
    return previous;
}

ILightWidget* CLightWidgetAdapter::CInputManager::GetCapture() const
{
    return m_capture;
}

bool CLightWidgetAdapter::CInputManager::IsCaptured(const ILightWidget* widget) const
{
    return widget == m_capture;
}

void CLightWidgetAdapter::CInputManager::OnLightWidgetRemoved(ILightWidget& widget)
{
    if (LiesBelow(m_focus, widget))
        m_focus = nullptr;
    if (LiesBelow(m_capture, widget))
        m_capture = nullptr;
    m_adapter->m_mouseTarget.Forget(widget);
}

void CLightWidgetAdapter::CInputManager::OnLightWidgetLeaving(ILightWidget& widget)
{
    // Each widget is asked again after the previous one's handlers ran: they may have moved
    // the pointer's, the capture's or the focus's widget elsewhere.
    CMouseTarget& mouse = m_adapter->m_mouseTarget;
    if (ILightWidget* hover = mouse.m_hover; LiesBelow(hover, widget))
    {
        mouse.m_hover = nullptr;
        Private::CDummyEvent event;
        hover->GetInternalMouseTarget()->OnMouseLeave(event);
    }
    if (LiesBelow(m_capture, widget))
        m_capture = nullptr;
    if (LiesBelow(m_focus, widget))
        SetFocus(nullptr);
    OnLightWidgetRemoved(widget);
}

// ---- mouse target --------------------------------------------------------------------------

// A widget the routing hands one event to in several calls: when a call makes it leave the
// tree (or destroys it), the removal hook clears the watch and the routing stops calling it.
// Watches live on the routing's stack and link themselves into the target for exactly their
// own lifetime (the destructor unlinks), which an optimising compiler's dangling-pointer
// check cannot see.
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ >= 12
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdangling-pointer"
#endif
class CLightWidgetAdapter::CMouseTarget::CWatch
{
public:
    CWatch(CMouseTarget& target, ILightWidget* widget) : m_target(target), m_widget(widget), m_outer(target.m_watches)
    {
        m_target.m_watches = this;
    }
    ~CWatch() { m_target.m_watches = m_outer; }
    CWatch(const CWatch&) = delete;
    CWatch& operator=(const CWatch&) = delete;

    ILightWidget* Get() const { return m_widget; }

private:
    friend class CMouseTarget;

    CMouseTarget& m_target;
    ILightWidget* m_widget;
    CWatch* m_outer;
};
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ >= 12
#pragma GCC diagnostic pop
#endif

void CLightWidgetAdapter::CMouseTarget::OnLeftButtonDown(const IMouseEvent& event)
{
    OnButtonDown(event, EButton::kLeft);
}

void CLightWidgetAdapter::CMouseTarget::OnLeftButtonUp(const IMouseEvent& event)
{
    OnButtonUp(event, EButton::kLeft);
}

void CLightWidgetAdapter::CMouseTarget::OnLeftClick(const IMouseEvent&)
{
}

void CLightWidgetAdapter::CMouseTarget::OnLeftDoubleClick(const IMouseEvent& event)
{
    if (ILightWidget* target = CaptureOrFound(event))
    {
        CTranslatedMouseEvent translated(event);
        TranslateFor(translated, *target);
        target->GetInternalMouseTarget()->OnLeftDoubleClick(translated);
    }
}

void CLightWidgetAdapter::CMouseTarget::OnRightButtonDown(const IMouseEvent& event)
{
    OnButtonDown(event, EButton::kRight);
}

void CLightWidgetAdapter::CMouseTarget::OnRightButtonUp(const IMouseEvent& event)
{
    OnButtonUp(event, EButton::kRight);
}

void CLightWidgetAdapter::CMouseTarget::OnRightClick(const IMouseEvent&)
{
}

void CLightWidgetAdapter::CMouseTarget::OnRightDoubleClick(const IMouseEvent& event)
{
    if (ILightWidget* target = CaptureOrFound(event))
    {
        CTranslatedMouseEvent translated(event);
        TranslateFor(translated, *target);
        target->GetInternalMouseTarget()->OnRightDoubleClick(translated);
    }
}

void CLightWidgetAdapter::CMouseTarget::OnMouseEnter(const IMouseEvent& event)
{
    m_hover = nullptr;
    ILightWidget* target = Found(event);
    if (target == nullptr)
        return;
    CTranslatedMouseEvent translated(event);
    TranslateFor(translated, *target);
    // Known as the hover widget before it hears of it, so that leaving the tree meanwhile
    // clears it again.
    m_hover = target;
    target->GetInternalMouseTarget()->OnMouseEnter(translated);
}

void CLightWidgetAdapter::CMouseTarget::OnMouseMove(const IMouseEvent& event)
{
    CWatch target(*this, CaptureOrFound(event));
    CTranslatedMouseEvent translated(event);
    if (target.Get() != nullptr)
        TranslateFor(translated, *target.Get());

    // A captured widget that the pointer left.
    if (target.Get() != nullptr && m_inputManager->IsCaptured(target.Get()) && target.Get()->IsMouseOver() &&
        !target.Get()->HitTest(translated.GetPosition()))
    {
        m_hover = nullptr;
        target.Get()->GetInternalMouseTarget()->OnMouseLeave(translated);
    }

    if (m_hover != nullptr)
    {
        if (m_hover == target.Get())
        {
            target.Get()->GetInternalMouseTarget()->OnMouseMove(translated);
            return;
        }
        // The widget left behind hears of it before the next one is entered.
        ILightWidget* left = m_hover;
        m_hover = nullptr;
        Private::CEvent plain(event.GetNativeEvent());
        left->GetInternalMouseTarget()->OnMouseLeave(plain);
    }

    ILightWidget* widget = target.Get();
    if (widget == nullptr)
    {
        m_hover = nullptr;
        return;
    }
    if (m_inputManager->IsCaptured(widget) && !widget->HitTest(translated.GetPosition()))
    {
        widget->GetInternalMouseTarget()->OnMouseMove(translated);
        return;
    }
    m_hover = widget;
    widget->GetInternalMouseTarget()->OnMouseEnter(translated);
}

void CLightWidgetAdapter::CMouseTarget::OnMouseHover(const IMouseEvent& event)
{
    if (ILightWidget* target = Found(event))
    {
        CTranslatedMouseEvent translated(event);
        TranslateFor(translated, *target);
        target->GetInternalMouseTarget()->OnMouseHover(translated);
    }
}

void CLightWidgetAdapter::CMouseTarget::OnMouseLeave(const IEvent& event)
{
    DropHit();
    ILightWidget* left = m_hover;
    m_hover = nullptr;
    if (left != nullptr)
        left->GetInternalMouseTarget()->OnMouseLeave(event);
}

void CLightWidgetAdapter::CMouseTarget::OnMouseDrag(const IMouseEvent& event)
{
    DropHit();
    CWatch capture(*this, m_inputManager->GetCapture());
    if (capture.Get() == nullptr)
        return;
    CTranslatedMouseEvent translated(event);
    TranslateFor(translated, *capture.Get());

    if (m_hover == nullptr && capture.Get()->HitTest(translated.GetPosition()))
    {
        m_hover = capture.Get();
        capture.Get()->GetInternalMouseTarget()->OnMouseEnter(translated);
        if (capture.Get() == nullptr)
            return;
    }
    // The capture widget receives every drag, wherever the pointer is.
    capture.Get()->GetInternalMouseTarget()->OnMouseDrag(translated);
    if (capture.Get() == nullptr)
        return;
    if (m_hover != nullptr && capture.Get()->IsMouseOver() && !capture.Get()->HitTest(translated.GetPosition()))
    {
        m_hover = nullptr;
        capture.Get()->GetInternalMouseTarget()->OnMouseLeave(translated);
    }
}

void CLightWidgetAdapter::CMouseTarget::OnMouseWheel(const IMouseWheelEvent& event)
{
    DropHit();
    if (ILightWidget* focus = m_inputManager->GetFocus())
        focus->GetInternalMouseTarget()->OnMouseWheel(event);
}

void CLightWidgetAdapter::CMouseTarget::OnButtonDown(const IMouseEvent& event, EButton button)
{
    ILightWidget* target = PressTarget(event);
    m_inputManager->SetCapture(target);
    if (target == nullptr)
        return;
    CTranslatedMouseEvent translated(event);
    TranslateFor(translated, *target);
    if (button == EButton::kLeft)
        target->GetInternalMouseTarget()->OnLeftButtonDown(translated);
    else
        target->GetInternalMouseTarget()->OnRightButtonDown(translated);
}

void CLightWidgetAdapter::CMouseTarget::OnButtonUp(const IMouseEvent& event, EButton button)
{
    CWatch target(*this, CaptureOrFound(event));
    if (target.Get() != nullptr)
    {
        // Only the widget that took the press makes a click of the release, wherever it is.
        const bool captured = m_inputManager->IsCaptured(target.Get());
        CTranslatedMouseEvent translated(event);
        TranslateFor(translated, *target.Get());
        IMouseTarget* internal = target.Get()->GetInternalMouseTarget();
        if (button == EButton::kLeft)
            internal->OnLeftButtonUp(translated);
        else
            internal->OnRightButtonUp(translated);
        if (captured && target.Get() != nullptr)
        {
            if (button == EButton::kLeft)
                internal->OnLeftClick(translated);
            else
                internal->OnRightClick(translated);
        }
    }
    if (!event.IsAnyButtonDown())
        m_inputManager->SetCapture(nullptr);
}

ILightWidget* CLightWidgetAdapter::CMouseTarget::CaptureOrFound(const IMouseEvent& event)
{
    DropHit();
    if (ILightWidget* capture = m_inputManager->GetCapture())
        return capture;
    return Found(event);
}

ILightWidget* CLightWidgetAdapter::CMouseTarget::Found(const IMouseEvent& event)
{
    DropHit();
    return m_root != nullptr ? FindLightWidgetAt(*m_root, event.GetPosition()) : nullptr;
}

ILightWidget* CLightWidgetAdapter::CMouseTarget::PressTarget(const IMouseEvent& event)
{
    const bool kept = m_hitKept && m_hitPoint == event.GetPosition();
    ILightWidget* hit = m_hit;
    DropHit();
    if (ILightWidget* capture = m_inputManager->GetCapture())
        return capture;
    return kept ? hit : Found(event);
}

void CLightWidgetAdapter::CMouseTarget::KeepHit(const C2DPoint& point, ILightWidget* widget)
{
    m_hitKept = true;
    m_hitPoint = point;
    m_hit = widget;
}

void CLightWidgetAdapter::CMouseTarget::DropHit()
{
    m_hitKept = false;
    m_hit = nullptr;
}

void CLightWidgetAdapter::CMouseTarget::Forget(const ILightWidget& widget)
{
    // Whatever left may have uncovered another widget at the kept point.
    DropHit();
    if (LiesBelow(m_hover, widget))
        m_hover = nullptr;
    for (CWatch* watch = m_watches; watch != nullptr; watch = watch->m_outer)
    {
        if (LiesBelow(watch->m_widget, widget))
            watch->m_widget = nullptr;
    }
}

// ---- keyboard target -----------------------------------------------------------------------

void CLightWidgetAdapter::CKeyboardTarget::OnKeyDown(const IKeyEvent& event)
{
    if (IKeyboardTarget* target = FocusTarget())
        target->OnKeyDown(event);
}

void CLightWidgetAdapter::CKeyboardTarget::OnKeyUp(const IKeyEvent& event)
{
    if (IKeyboardTarget* target = FocusTarget())
        target->OnKeyUp(event);
}

void CLightWidgetAdapter::CKeyboardTarget::OnModifierKey(const IKeyEvent& event)
{
    if (IKeyboardTarget* target = FocusTarget())
        target->OnModifierKey(event);
}

bool CLightWidgetAdapter::CKeyboardTarget::WantsKey(const IKeyEvent& event)
{
    IKeyboardTarget* target = FocusTarget();
    return target != nullptr && target->WantsKey(event);
}

void CLightWidgetAdapter::CKeyboardTarget::OnFocusGained(const IEvent& event)
{
    if (IKeyboardTarget* target = FocusTarget())
        target->OnFocusGained(event);
}

void CLightWidgetAdapter::CKeyboardTarget::OnFocusLost(const IEvent&)
{
    const bool leaving = m_inputManager->m_nativeFocusLeaving;
    m_inputManager->m_nativeFocusLeaving = true;
    m_inputManager->SetFocus(nullptr);
    m_inputManager->m_nativeFocusLeaving = leaving;
}

IKeyboardTarget* CLightWidgetAdapter::CKeyboardTarget::FocusTarget() const
{
    ILightWidget* focus = m_inputManager->GetFocus();
    return focus != nullptr ? focus->GetInternalKeyboardTarget() : nullptr;
}

// ---- adapter -------------------------------------------------------------------------------

CLightWidgetAdapter::CLightWidgetAdapter(ILightWidget* root, int ownership)
    : CWidgetEventsTarget(&CWidget::GetEventsTarget()),
      m_root(root, ownership),
      m_mouseTarget(root, &m_inputManager)
{
    SetOffscreenType(2);
    root->AttachToHost(this, &m_inputManager);
    root->GetEnabledChangedEvent().AddListener(&m_enabledCommand);
    root->GetGraphics()->GetSizeChangedEvent().AttachListener(&m_sizeCommand);
    SetSize(root->GetGraphics()->GetSize());
    SetEnabled(root->IsEnabled());
}

CLightWidgetAdapter::~CLightWidgetAdapter()
{
    ILightWidget* root = m_root.Get();
    if (root == nullptr)
        return;
    root->GetGraphics()->GetSizeChangedEvent().DetachListener(&m_sizeCommand);
    root->GetEnabledChangedEvent().DetachListener(&m_enabledCommand);
    const int ownership = m_root.GetOwned();
    // The adapter forgets the root first: nothing reached while it goes finds it here.
    m_root.SetOwned(0);
    m_root.Set(nullptr, 0);
    m_mouseTarget.m_root = nullptr;
    if (ownership == 1)
    {
        // The input manager still exists: the root announces its leaving to it.
        delete root;
    }
    else if (root->GetParent() == nullptr && root->GetInputManager() == &m_inputManager)
    {
        // A borrowed root must not keep pointing at this host and its manager; one that has
        // joined another tree meanwhile is left there.
        root->AttachToHost(nullptr, nullptr);
    }
}

void CLightWidgetAdapter::SetMouseSensitive(bool sensitive)
{
    if (ILightWidget* root = m_root.Get())
        root->SetMouseSensitive(sensitive);
    CWidget::SetMouseSensitive(sensitive);
}

void CLightWidgetAdapter::SetCursor(const ICursor* cursor)
{
    if (ILightWidget* root = m_root.Get())
        root->SetCursor(cursor);
}

ICursor* CLightWidgetAdapter::GetCursor() const
{
    ILightWidget* hover = m_mouseTarget.GetHoverWidget();
    return hover != nullptr ? hover->GetCursor() : nullptr;
}

bool CLightWidgetAdapter::HitTestPoint(const C2DPoint& point)
{
    m_mouseTarget.DropHit();
    ILightWidget* root = m_root.Get();
    if (!IsMouseSensitive() || root == nullptr)
        return false;
    ILightWidget* found = FindLightWidgetAt(*root, point);
    m_mouseTarget.KeepHit(point, found);
    return found != nullptr;
}

void CLightWidgetAdapter::InvalidateRect(const C2DRectangle& rectangle)
{
    m_mouseTarget.DropHit();
    CWidget::InvalidateRect(rectangle);
}

Graphics::I2DGraphics* CLightWidgetAdapter::GetGraphics()
{
    ILightWidget* root = m_root.Get();
    return root != nullptr ? root->GetRecursiveGraphics() : nullptr;
}

IWidgetEventsTarget& CLightWidgetAdapter::GetEventsTarget()
{
    return static_cast<CWidgetEventsTarget&>(*this);
}

IMouseTarget& CLightWidgetAdapter::GetMouseTarget()
{
    return m_mouseTarget;
}

IKeyboardTarget& CLightWidgetAdapter::GetKeyboardTarget()
{
    return m_keyboardTarget;
}

ILightWidget* CLightWidgetAdapter::GetLightWidget() const
{
    return const_cast<ILightWidget*>(m_root.Get());
}

void CLightWidgetAdapter::OnSize(const ISizeEvent& event)
{
    if (ILightWidget* root = m_root.Get())
        root->GetGraphics()->SetSize(event.GetSize());
    CWidgetEventsTarget::OnSize(event);
}

void CLightWidgetAdapter::OnEnable(const IEnableEvent& event)
{
    if (ILightWidget* root = m_root.Get())
        root->SetEnabled(event.IsEnabled());
    CWidgetEventsTarget::OnEnable(event);
}

bool CLightWidgetAdapter::CreateNativeView(IWidget& parent)
{
    return CreateCustomView(parent);
}

void CLightWidgetAdapter::OnRootSizeChanged()
{
    if (ILightWidget* root = m_root.Get())
        SetSize(root->GetGraphics()->GetSize());
}

void CLightWidgetAdapter::OnRootEnabledChanged()
{
    if (ILightWidget* root = m_root.Get())
        SetEnabled(root->IsEnabled());
}

} // namespace Tavro::GUI
