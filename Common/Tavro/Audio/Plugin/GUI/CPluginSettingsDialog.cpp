/*
 * Builds the settings window when it is created. OnCreate shows a build cursor, lets the base
 * create the content view, and has BuildContent lay out the tab widget with its pages and the Ok
 * and Cancel buttons, then size the window around them. DoModal resets the result and runs the
 * modal loop; OnOk and OnCancel set the result and destroy the native window, and OnDestroy takes
 * the pages out of the tab widget. The panes edit the caller's objects directly; the dialog keeps
 * references to the two CC collections only to decide which pages to add.
 */
#include "Tavro/Audio/Plugin/GUI/CPluginSettingsDialog.h"

#include "Tavro/GUI/CCursor.h"
#include "Tavro/GUI/CResourcesManager.h"
#include "Tavro/GUI/CWidgetLayoutCell.h"
#include "Tavro/GUI/OSX/GUIUtils.h"
#include "Tavro/Layout/CGroupLayoutCell.h"
#include "Tavro/Layout/CLayoutOptions.h"
#include "Tavro/Layout/ELayoutType.h"

#include <memory>

namespace Tavro::Audio::Plugin {

namespace {

// The toolkit's cursor shown while the content is built.
constexpr int kBuildCursorKind = 11;
// The ownership argument given to AddCell with each newly made cell.
constexpr int kOwned = 1;
constexpr int kAlignRight = 2;

// A cell of its own (margins 0, spacing 0, column) for widget, added to group with options.
void AddWidgetCell(Layout::IGroupLayoutCell& group, GUI::IWidget& widget, const Layout::CLayoutOptions& options)
{
    // The cell is created here and handed to group as owned.
    group.AddCell(new GUI::CWidgetLayoutCell(widget, 0, 0, 0, Layout::eLayoutColumn), options, kOwned);
}

} // namespace

CPluginSettingsDialog::CPluginSettingsDialog(const IConstMIDICCMessage* message, DataModel::CCaptureText* skinPath,
                                             const CParams& inputParams, CMIDICCSettingsPane::CSettings& inputSettings,
                                             const CParams& outputParams,
                                             CMIDICCSettingsPane::CSettings& outputSettings,
                                             CAutomationSettingsPane::CSettings& automationSettings,
                                             DataModel::CBool* useGlobalSkin, DataModel::CBool* inputUseDefault,
                                             DataModel::CBool* outputUseDefault, DataModel::CBool* automationUseDefault)
    : GUI::CWidgetEventsTarget(&CWindow::GetEventsTarget()),
      m_skinPane(skinPath, useGlobalSkin),
      m_inputPane(message, inputParams, inputSettings, inputUseDefault),
      m_outputPane(message, outputParams, outputSettings, outputUseDefault),
      m_automationPane(outputParams, automationSettings, automationUseDefault),
      m_inputSettings(inputSettings),
      m_outputSettings(outputSettings)
{
    // The output pane is the same pane type as the input pane, switched to output here.
    m_outputPane.SetOutput(true);
    // Escape ends the loop without OnOk, so the result stays false.
    SetCloseOnEscape(true);
}

CPluginSettingsDialog::~CPluginSettingsDialog()
{
    // Removes the listeners that BuildContent added before the buttons go away.
    m_okButton.GetClickedEvent().RemoveListener(m_okListener, true);
    m_cancelButton.GetClickedEvent().RemoveListener(m_cancelListener, true);
}

bool CPluginSettingsDialog::DoModal()
{
    // Reset first, because Escape and the close box never reach OnOk or OnCancel.
    m_result = false;
    RunModal();
    return m_result;
}

bool CPluginSettingsDialog::OnCreate(const GUI::IWindowCreateEvent& event)
{
    // Remembered so the previous cursor comes back even when there is no content view.
    void* const previousCursor = GUI::GetCurrentNativeCursor();
    // The unique_ptr frees the cursor on return; when none is created, the current cursor stays.
    const std::unique_ptr<GUI::CCursor> buildCursor(GUI::CResourcesManager::CreateCursor(kBuildCursorKind));
    if (buildCursor)
        GUI::SetNativeCursor(buildCursor->GetNativeHandle());

    GUI::CWidgetEventsTarget::OnCreate(event);
    GUI::IWidget* contentView = GetContentView();
    if (contentView != nullptr)
        BuildContent(*contentView);

    GUI::SetNativeCursor(previousCursor);
    // Without a content view nothing was built, and the creation fails.
    return contentView != nullptr;
}

void CPluginSettingsDialog::OnDestroy(const GUI::IEvent& event)
{
    // The pages are the dialog's own pane members; they are taken out of the tab widget before the
    // window goes.
    m_tabWidget.RemoveAllPages();
    GUI::CWidgetEventsTarget::OnDestroy(event);
}

bool CPluginSettingsDialog::CreateNative(void* nativeParent)
{
    return CreateWindow(nativeParent);
}

void CPluginSettingsDialog::BuildContent(GUI::IWidget& contentView)
{
    // A local layout that places the widgets once here and is gone when BuildContent returns.
    GUI::CWidgetLayoutCell main(contentView, 4, 4, 4, Layout::eLayoutColumn);
    main.SetAutoWidth(true);
    main.SetAutoHeight(true);

    m_tabWidget.CreateInWidget(contentView);
    AddWidgetCell(main, m_tabWidget, Layout::CLayoutOptions());
    // Sized before the pages come in: the tab view fits the page it shows to its content
    // area when the page is added or selected, never later.
    m_tabWidget.SetSize(s_tabWidgetSize);
    AddPage(m_skinPane, "Skin");
    // An empty list gets no page: with no output settings neither MIDI Output nor Automation
    // Output appears, since the automation settings follow the outputs.
    if (m_inputSettings.GetCount() > 0)
        AddPage(m_inputPane, "MIDI Input");
    if (m_outputSettings.GetCount() > 0)
    {
        AddPage(m_outputPane, "MIDI Output");
        AddPage(m_automationPane, "Automation Output");
    }

    m_okButton.CreateInWidget(contentView);
    m_okButton.SetTitle("Ok");
    m_cancelButton.CreateInWidget(contentView);
    m_cancelButton.SetTitle("Cancel");
    auto* buttons = new Layout::CGroupLayoutCell(0, 0, 2, 2, 5, Layout::eLayoutRow);
    AddWidgetCell(*buttons, m_okButton, Layout::CLayoutOptions());
    AddWidgetCell(*buttons, m_cancelButton, Layout::CLayoutOptions());
    Layout::CLayoutOptions right;
    right.SetHorizontalAlignment(kAlignRight);
    main.AddCell(buttons, right, kOwned);

    main.RefreshPosition();
    // The window's content area takes the size of what it holds.
    const Core::C2DSize content = main.GetSize();
    const Core::C2DSize frame = GetSize();
    const Core::C2DSize area = GetFrameSize();
    // The frame adds the border and title around the content area. Example: content 400x300, frame
    // 420x340 and area 400x318 give a window of 420x322.
    SetSize(Core::C2DSize(content.cx + frame.cx - area.cx, content.cy + frame.cy - area.cy));

    // Once per dialog: a window created again keeps the listeners of the first creation.
    if (m_okListener == nullptr)
    {
        // Made once per dialog; the destructor takes it off the button again.
        m_okListener = new Core::TCommand<CPluginSettingsDialog>(this, &CPluginSettingsDialog::OnOk);
        m_okButton.GetClickedEvent().AddListener(m_okListener);
    }
    if (m_cancelListener == nullptr)
    {
        m_cancelListener = new Core::TCommand<CPluginSettingsDialog>(this, &CPluginSettingsDialog::OnCancel);
        m_cancelButton.GetClickedEvent().AddListener(m_cancelListener);
    }
}

void CPluginSettingsDialog::AddPage(GUI::CWidget& page, const char* label)
{
    // Each page takes the fixed page size before it is created, so the tab widget, already sized,
    // fits it when it is added.
    page.SetSize(s_pageSize);
    page.CreateInWidget(m_tabWidget);
    m_tabWidget.AddPage(&page, label);
}

void CPluginSettingsDialog::OnOk()
{
    m_result = true;
    // Destroying the native window ends RunModal, so DoModal answers true.
    DestroyNative();
}

void CPluginSettingsDialog::OnCancel()
{
    m_result = false;
    DestroyNative();
}

} // namespace Tavro::Audio::Plugin
