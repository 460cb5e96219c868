/*
 * Implements the skin page: a path text box and a Browse button that opens a file dialog filtered
 * to xml files and writes the choice into the lent path. When a flag is lent, a "Use global skin"
 * check box feeds a reversed link that disables the path box and the button while the flag is on.
 * The link, the flag value and the check box are made with the page and kept until the destructor.
 * The enable values and the root's children are made in OnCreate and removed by ReleaseContent.
 */
#include "Tavro/Audio/Plugin/GUI/CSkinSettingsPane.h"

#include "Tavro/Core/CFilePath.h"
#include "Tavro/DataModel/CBool.h"
#include "Tavro/DataModel/CCaptureText.h"
#include "Tavro/DataModel/GUIWidgets/CGUISysParamCheckBox.h"
#include "Tavro/DataModel/Objects/CMultipleCaptureParamLink.h"
#include "Tavro/GUI/OSX/CFileOpenDialog.h"
#include "Tavro/Layout/CGroupLayoutCell.h"
#include "Tavro/Layout/CLayoutOptions.h"
#include "Tavro/Layout/ELayoutType.h"

namespace Tavro::Audio::Plugin {

namespace {

constexpr int kOwned = 1;
const Core::C2DSize kPathBoxSize(450, 20);

} // namespace

CSkinSettingsPane::CSkinSettingsPane(DataModel::CCaptureText* path, DataModel::CBool* flag)
    : m_path(path),
      m_pathBox(path)
{
    // The browse listener is tied to the page's lifetime, not the view's, and is detached in the
    // destructor.
    m_browseButton.GetClickedEvent().AddListener(&m_browseCommand);
    // With a null flag, m_enableLink, m_flagValue and m_checkBox stay null. OnCreate and
    // AddEnableTarget test m_enableLink to skip everything tied to them.
    if (flag == nullptr)
        return;
    m_enableLink = std::make_unique<DataModel::Objects::CMultipleCaptureParamLink>();
    m_enableLink->SetEnabled(true);
    m_enableLink->SetReverse(true);
    m_flagValue.reset(NewFlagValue(*flag));
    m_enableLink->AddSource(m_flagValue.get());
    m_checkBox = std::make_unique<DataModel::GUIWidgets::CGUISysParamCheckBox>(*m_flagValue);
}

CSkinSettingsPane::~CSkinSettingsPane()
{
    // HideContent comes first, so the pane drops the content. ReleaseContent then clears the
    // link's targets while the link still exists. The flag value goes last, because both the link
    // and the check box refer to it.
    HideContent();
    m_browseButton.GetClickedEvent().DetachListener(&m_browseCommand);
    ReleaseContent();
    m_enableLink.reset();
    m_checkBox.reset();
    m_flagValue.reset();
}

bool CSkinSettingsPane::OnCreate(const GUI::IWindowCreateEvent& event)
{
    CWidgetEventsTarget::OnCreate(event);
    // A failed ShowContent still returns true and leaves the page empty.
    if (!ShowContent())
        return true;
    GUI::ILightWidget& root = GetContentRoot();
    // main lives only for this call; FitContent lays it out before it goes.
    Layout::CGroupLayoutCell main(0, 0, 15, 5, 5, Layout::eLayoutColumn);

    if (m_enableLink != nullptr)
    {
        auto* row = new Layout::CGroupLayoutCell(0, 0, 0, 0, 5, Layout::eLayoutRow);
        main.AddCell(row, LeftOptions(), kOwned);
        m_checkBox->CreateInWidget(GetContent());
        m_checkBox->Invalidate();
        AddWidgetCell(*row, *m_checkBox, Layout::CLayoutOptions());
        m_checkBoxLabel.m_text.SetValue("Use global skin");
        // The label is a member of the page, so it is added with 0 instead of kOwned.
        root.AddChild(&m_checkBoxLabel, 0);
        AddLightWidgetCell(*row, m_checkBoxLabel, Layout::CLayoutOptions());
    }
    // One spacing below the check box row, also without it.
    main.AddCell(new Layout::CGroupLayoutCell(0, 0, 0, 0, 0, Layout::eLayoutColumn), Layout::CLayoutOptions(), kOwned);

    m_pathLabel.m_text.SetValue("Skin file path:");
    root.AddChild(&m_pathLabel, 0);
    AddLightWidgetCell(main, m_pathLabel, LeftOptions());

    auto* row = new Layout::CGroupLayoutCell(0, 0, 0, 0, 10, Layout::eLayoutRow);
    main.AddCell(row, LeftOptions(), kOwned);
    m_pathBox.CreateInWidget(GetContent());
    // The size is set after the view exists and before the cell reads it, so the layout sees 450 x
    // 20.
    m_pathBox.SetSize(kPathBoxSize);
    m_pathBox.Invalidate();
    // Only the path box and the button become targets; the check box stays enabled.
    AddEnableTarget(m_pathBox);
    AddWidgetCell(*row, m_pathBox, Layout::CLayoutOptions());
    m_browseButton.CreateInWidget(GetContent());
    m_browseButton.SetTitle("Browse...");
    m_browseButton.Invalidate();
    AddEnableTarget(m_browseButton);
    AddWidgetCell(*row, m_browseButton, Layout::CLayoutOptions());

    FitContent(main);
    return true;
}

void CSkinSettingsPane::OnDestroy(const GUI::IEvent& event)
{
    ReleaseContent();
    CWidgetEventsTarget::OnDestroy(event);
}

void CSkinSettingsPane::ReleaseContent()
{
    // Each target is replaced by null before its value is deleted, so the link keeps no pointer to
    // it. Without a link, m_enableValues is always empty, so m_enableLink is never dereferenced
    // here.
    for (auto& value : m_enableValues)
        m_enableLink->ReplaceTarget(value.get(), nullptr);
    m_enableValues.clear();
    GetContentRoot().RemoveAllChildren();
}

void CSkinSettingsPane::AddEnableTarget(GUI::IWidget& widget)
{
    if (m_enableLink == nullptr)
        return;
    m_enableValues.emplace_back(NewEnableValue(widget, nullptr));
    m_enableLink->AddTarget(m_enableValues.back().get());
}

void CSkinSettingsPane::OnBrowse()
{
    GUI::Dialogs::CFileOpenDialog dialog;
    dialog.AddFileType("Skin Files (*.xml)", "xml");
    // With a null path, or a value that does not exist on disk, the dialog opens without an
    // initial path.
    const char* current = m_path != nullptr ? m_path->GetValue() : nullptr;
    if (current != nullptr && Core::CFilePath::Exists(current))
        dialog.SetInitialPath(current);
    char* chosen = nullptr;
    if (dialog.Run(this, &chosen) && m_path != nullptr)
        m_path->SetValue(chosen);
    // chosen is freed whether or not Run succeeded; it reaches m_path only on success.
    delete[] chosen;
}

} // namespace Tavro::Audio::Plugin
