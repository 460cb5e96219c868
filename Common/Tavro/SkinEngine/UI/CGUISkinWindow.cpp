#include "Tavro/SkinEngine/UI/CGUISkinWindow.h"

#include "Tavro/Core/IRefreshTime.h"
#include "Tavro/Core/TOwnership.h"
#include "Tavro/GUI/CResourcesManager.h"
#include "Tavro/GUI/IMouseEvent.h"
#include "Tavro/GUI/ISizeEvent.h"
#include "Tavro/GUI/OSX/GUIUtils.h"
#include "Tavro/Graphics/I2DGraphics.h"
#include "Tavro/Runtime/CDynamicObject.h"
#include "Tavro/Serialization/IHistoryManager.h"
#include "Tavro/Serialization/IReadDataStream.h"
#include "Tavro/Serialization/IWriteDataStream.h"
#include "Tavro/SkinEngine/UI/ShowSkinParsingReport.h"

namespace Tavro::SkinEngine {

namespace {

constexpr int kError = 0;
constexpr int kStateVersion = 2;
constexpr int kModelThreadPeriodMs = 50;
// A skin that asks for no size still gets a window the user can find and right-click.
constexpr int kMinimumSide = 20;
constexpr int kControlModifier = 2;

// The native alpha of a skin opacity: 0 still shows about 14 %, 1 gives 255.5 / 255, which
// the window takes as opaque. Single precision, as the window takes it.
float NativeAlpha(float opacity)
{
    return (220.0f * opacity + 35.5f) * 0.003921569f;
}

} // namespace

CGUISkinWindow::CGUISkinWindow()
    : GUI::CWidgetEventsTarget(&CWidget::GetEventsTarget()),
      GUI::CMouseTarget(&CWidget::GetMouseTarget()),
      m_threadedTimer(&GetThreadInvoker(), false),
      m_timerSerializer(&GetTimerProvider()),
      m_invokerSerializer(&GetThreadInvoker(), &m_timerSerializer, kModelThreadPeriodMs),
      m_skinData(&m_timerSerializer, &m_invokerSerializer, &m_log),
      m_parser(&m_log),
      m_factory(&m_log, &m_parser, this, &GUI::CResourcesManager::GetInstance())
{
    m_skinData.GetCaptureBeginEvent().AttachListener(&m_clearDirtyCommand);
    m_skinData.GetCaptureEndEvent().AttachListener(&m_captureEndCommand);
}

CGUISkinWindow::~CGUISkinWindow()
{
    m_skinData.GetCaptureBeginEvent().DetachListener(&m_clearDirtyCommand);
    m_skinData.GetCaptureEndEvent().DetachListener(&m_captureEndCommand);
    UnloadSkin();
    m_graphics.reset();
    GUI::CResourcesManager::GetInstance().Clear(false);
    // Nothing of the skin is registered any more; make sure the serializer is not either,
    // whichever provider it was on.
    m_timerSerializer.SetEnabled(false);
}

// ---- loading ------------------------------------------------------------------------------

bool CGUISkinWindow::Load(GUI::IWidget& parent, const char* path, bool visible)
{
    m_skinFilePath = Core::CCharString(path == nullptr ? "" : path);
    Show(visible);
    return CreateInWidget(parent);
}

ISkinModelExposure* CGUISkinWindow::PreParseSkin(const char* path)
{
    const bool parsed = m_factory.PreParse(path);
    const int32_t errors = m_log.CountKind(kError);
    ShowReport();
    m_log.Clear();
    return parsed && errors == 0 ? &Model().GetExposure() : nullptr;
}

bool CGUISkinWindow::LoadSkin(const GUI::IWindowCreateEvent& event)
{
    // Each skin starts opaque; the native window follows only when the skin sets a value.
    m_opacity = 1.0f;
    bool result = GUI::CWidgetEventsTarget::OnCreate(event);
    SetAutoFocus(false);
    if (result)
    {
        // The skin's MODEL attributes may set the period of the batched cross-thread
        // invocations through this object ("model_thread_refresh_time").
        auto* modelThread = new Runtime::CDynamicObject();
        modelThread->AddObject(new Core::TOwnership<Core::IRefreshTime>(&m_invokerSerializer, 0),
                               Core::IRefreshTime::GUID);
        Model().GetObjects().Add("model_thread", modelThread, 1);

        const bool parsed = m_factory.Parse(m_skinFilePath.GetString());
        const int32_t errors = m_log.CountKind(kError);
        ShowReport();
        const Core::C2DSize size = GetSize();
        if (size.cx == 0 || size.cy == 0)
            SetSize(Core::C2DSize(kMinimumSide, kMinimumSide));

        result = parsed && errors == 0;
        m_log.Clear();
        if (result)
        {
            GUI::CResourcesManager::GetInstance().Clear(false);
            Model().SetState(m_modelState);
            Model().GetStateChangedEvent().AddListener(&m_modelStateCommand);
            Model().GetNotifiedStateChangedEvent().AddListener(&m_markDirtyCommand);
            m_invokerSerializer.Start();
            if (m_skinData.GetRefreshPriority() != 0)
                m_threadedTimer.SetEnabled(true);
            m_loaded = true;
            m_loadedEvent.Notify();
        }
        // A failed load is taken apart by the destroy event the toolkit raises next.
    }
    m_parser.ResetElementHandlers();
    m_parser.ClearFileExistsCache();
    m_factory.ResetHandlerState();
    return result;
}

void CGUISkinWindow::UnloadSkin()
{
    m_threadedTimer.SetEnabled(false);
    m_invokerSerializer.Stop();
    m_invokerSerializer.ClearQueue();
    Model().GetStateChangedEvent().DetachListener(&m_modelStateCommand);
    Model().GetNotifiedStateChangedEvent().DetachListener(&m_markDirtyCommand);
    m_skinData.Clear();
    // What the objects queued while they were being destroyed must never run.
    m_invokerSerializer.ClearQueue();
    if (m_loaded)
    {
        m_loaded = false;
        m_loadedEvent.Notify();
    }
}

void CGUISkinWindow::ShowReport()
{
    if (m_showReport)
        ShowSkinParsingReport(m_log, this, m_showWarnings, m_showInfo);
}

// ---- events target ------------------------------------------------------------------------

bool CGUISkinWindow::OnCreate(const GUI::IWindowCreateEvent& event)
{
    return LoadSkin(event);
}

void CGUISkinWindow::OnDestroy(const GUI::IEvent& event)
{
    // Only a loaded skin's values are worth keeping: a failed skin's model would replace the
    // values of the previous skin (and those restored from the plug-in state) with its own.
    if (m_loaded && GetNativeHandle() != nullptr)
        Model().GetState(m_modelState);
    GUI::CWidgetEventsTarget::OnDestroy(event);
    UnloadSkin();
}

bool CGUISkinWindow::OnClose(const GUI::IEvent& event)
{
    OnMovedIntoWindow(event);
    return false;
}

void CGUISkinWindow::OnMovedIntoWindow(const GUI::IEvent& event)
{
    GUI::CWidgetEventsTarget::OnClose(event);
    SetOpacity(m_opacity);
}

void CGUISkinWindow::OnSize(const GUI::ISizeEvent& event)
{
    GUI::CWidgetEventsTarget::OnSize(event);
    if (m_graphics != nullptr)
        m_graphics->SetSize(event.GetSize());
}

// ---- mouse target -------------------------------------------------------------------------

void CGUISkinWindow::OnRightClick(const GUI::IMouseEvent& /*event*/)
{
    if (m_menuCommand != nullptr)
        m_menuCommand->Execute();
}

void CGUISkinWindow::OnLeftClick(const GUI::IMouseEvent& event)
{
    if (event.IsModifierKeyDown(kControlModifier) && m_menuCommand != nullptr)
        m_menuCommand->Execute();
}

// ---- state --------------------------------------------------------------------------------

bool CGUISkinWindow::Serialize(Serialization::IWriteDataStream& stream) const
{
    // As in OnDestroy, only a loaded skin's values: while a load runs (its report box is
    // modal, and a host's save can arrive in it) the half-built model must not replace them.
    if (m_loaded && GetNativeHandle() != nullptr)
        m_skinData.GetSkinModel().GetState(m_modelState);
    stream.WriteInt("version", kStateVersion);
    stream.WriteObject("state", m_modelState);
    return true;
}

bool CGUISkinWindow::DeSerialize(const Serialization::IReadDataStream& stream)
{
    int version = 0;
    const bool result = stream.ReadInt("version", version);
    if (version >= 2)
    {
        // Emptied first: a missing "state", or one of another kind, leaves no values; of a
        // damaged one the record keeps the items it could read.
        m_modelState.Clear();
        stream.ReadObject("state", m_modelState);
    }
    else
    {
        // Older plug-in states stored the record's fields inline.
        m_modelState.DeSerialize(stream);
    }
    Model().GetNotifiedStateChangedEvent().DetachListener(&m_markDirtyCommand);
    Model().SetState(m_modelState);
    Model().GetNotifiedStateChangedEvent().AddListener(&m_markDirtyCommand);
    return result;
}

void CGUISkinWindow::OnModelStateChanged()
{
    // Listeners never run inside the model's own notification: the event is posted.
    if (IsCreated())
        GetThreadInvoker().InvokeAsync(new Core::TCommand<CGUISkinWindow>(this, &CGUISkinWindow::NotifyStateChanged),
                                       true);
}

void CGUISkinWindow::NotifyStateChanged()
{
    m_stateChangedEvent.Notify();
}

void CGUISkinWindow::MarkStateDirty()
{
    m_stateDirty = true;
}

void CGUISkinWindow::ClearStateDirty()
{
    m_stateDirty = false;
}

void CGUISkinWindow::OnCaptureEnd()
{
    if (!m_stateDirty)
        return;
    m_stateDirty = false;
    if (m_historyManager != nullptr)
        m_historyManager->Record();
}

// ---- texts --------------------------------------------------------------------------------

namespace {
void StoreText(Core::CCharString& target, const char* text)
{
    target = Core::CCharString(text == nullptr ? "" : text);
}
} // namespace

void CGUISkinWindow::SetAuthor(const char* author)
{
    StoreText(m_author, author);
}

void CGUISkinWindow::SetComment(const char* comment)
{
    StoreText(m_comment, comment);
}

void CGUISkinWindow::SetName(const char* name)
{
    StoreText(m_name, name);
}

void CGUISkinWindow::SetLanguageVersion(const char* version)
{
    StoreText(m_languageVersion, version);
}

void CGUISkinWindow::SetSupportedLanguageVersion(const char* version)
{
    StoreText(m_supportedLanguageVersion, version);
}

// ---- window settings ----------------------------------------------------------------------

void CGUISkinWindow::SetRefreshPriority(int priority)
{
    if (priority == m_skinData.GetRefreshPriority())
        return;
    m_skinData.SetRefreshPriority(priority);
    const bool threaded = static_cast<unsigned>(priority - 1) <= 1u;
    m_timerSerializer.SetTimerProvider(threaded ? static_cast<System::ITimerProvider*>(&m_threadedTimer)
                                                : &GetTimerProvider());
}

void CGUISkinWindow::SetBackground(Graphics::I2DGraphics* background)
{
    if (background == nullptr)
        return;
    m_graphics.reset(background);
    m_graphics->SetSize(GetSize());
    Invalidate();
}

void CGUISkinWindow::SetOpacity(float opacity)
{
    const float previous = m_opacity;
    m_opacity = opacity;
    void* window = GetNativeWindow();
    if (window == nullptr)
        return;
    GUI::SetWindowOpacity(window, NativeAlpha(opacity));
    if (opacity != previous)
        m_opacityChangedEvent.Notify();
}

float CGUISkinWindow::GetOpacity() const
{
    void* window = GetNativeWindow();
    if (window != nullptr && GUI::IsWindowOpaque(window))
        return 1.0f;
    return m_opacity;
}

void CGUISkinWindow::ReapplyOpacity()
{
    SetOpacity(m_opacity);
}

} // namespace Tavro::SkinEngine
