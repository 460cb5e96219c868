#include "Tavro/SkinEngine/UI/CGUISkinData.h"

#include "Tavro/Core/ICommand.h"
#include "Tavro/GUI/IChildCreate.h"
#include "Tavro/GUI/ILightWidget.h"
#include "Tavro/Graphics/DefaultFonts.h"
#include "Tavro/Layout/ILayoutCell.h"
#include "Tavro/Layout/ITableLayoutRow.h"
#include "Tavro/SkinEngine/UI/ISkinWidgetOpenList.h"

#include <algorithm>

namespace Tavro::SkinEngine {

namespace {

// Newest first, skipping null entries.
template <class T, class TOperation>
void ForEachNewestFirst(const std::vector<T*>& entries, TOperation operation)
{
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry)
    {
        if (*entry != nullptr)
            operation(**entry);
    }
}

// Deletes every entry newest first and empties the list.
template <class T>
void DeleteNewestFirst(std::vector<T*>& entries)
{
    std::vector<T*> taken;
    taken.swap(entries);
    for (auto entry = taken.rbegin(); entry != taken.rend(); ++entry)
        delete *entry;
}

} // namespace

// ---- capture sources

CGUISkinData::CCaptureSourceEntry::CCaptureSourceEntry(CGUISkinData& owner, Core::IConstCapture& source)
    : m_owner(owner),
      m_source(source),
      m_beginCommand(this, &CCaptureSourceEntry::OnBegin),
      m_endCommand(this, &CCaptureSourceEntry::OnEnd)
{
    m_source.GetCaptureBeginEvent().AttachListener(&m_beginCommand);
    m_source.GetCaptureEndEvent().AttachListener(&m_endCommand);
}

CGUISkinData::CCaptureSourceEntry::~CCaptureSourceEntry()
{
    m_source.GetCaptureBeginEvent().DetachListener(&m_beginCommand);
    m_source.GetCaptureEndEvent().DetachListener(&m_endCommand);
}

int CGUISkinData::CCaptureSourceEntry::TakeOpenCaptures()
{
    const int open = m_openCaptures;
    m_openCaptures = 0;
    return open;
}

void CGUISkinData::CCaptureSourceEntry::OnBegin()
{
    ++m_openCaptures;
    m_owner.OnSourceCaptureBegin();
}

void CGUISkinData::CCaptureSourceEntry::OnEnd()
{
    // An end this source never began (it was added in the middle of a gesture, or ends twice)
    // must not end another source's capture.
    if (m_openCaptures == 0)
        return;
    --m_openCaptures;
    // Last: a listener of the record's end event may remove this entry.
    m_owner.OnSourceCaptureEnd(1);
}

// ---- construction

CGUISkinData::CGUISkinData(System::ITimerProvider* timerProvider, System::IThreadInvoker* threadInvoker,
                           Core::IMessageLog* log)
    : m_model(timerProvider, threadInvoker, log)
{
}

CGUISkinData::~CGUISkinData()
{
    Clear();
}

// ---- building

void CGUISkinData::AddLoadedFont(const char* path)
{
    m_fonts.emplace_back(path);
}

void CGUISkinData::AddWidget(GUI::IChildCreate* widget)
{
    m_widgets.push_back(widget);
}

void CGUISkinData::AddLightWidget(GUI::ILightWidget* widget)
{
    m_lightWidgets.push_back(widget);
}

void CGUISkinData::AddRootCell(Layout::ILayoutCell* cell)
{
    m_rootCells.push_back(cell);
}

void CGUISkinData::AddTableCell(Layout::ITableLayoutRow* row)
{
    m_tableRows.push_back(row);
}

void CGUISkinData::AddDisconnectCommand(Core::ICommand* command)
{
    m_disconnectCommands.push_back(command);
}

void CGUISkinData::AddCaptureSource(Core::IConstCapture* source)
{
    // A null source has no events to follow.
    if (source != nullptr)
        m_captureSources.push_back(std::make_unique<CCaptureSourceEntry>(*this, *source));
}

void CGUISkinData::RemoveCaptureSource(Core::IConstCapture* source)
{
    int ended = 0;
    std::vector<std::unique_ptr<CCaptureSourceEntry>> removed;
    for (auto entry = m_captureSources.begin(); entry != m_captureSources.end();)
    {
        if (&(*entry)->GetSource() == source)
        {
            ended += (*entry)->TakeOpenCaptures();
            removed.push_back(std::move(*entry));
            entry = m_captureSources.erase(entry);
        }
        else
        {
            ++entry;
        }
    }
    // The entries stop listening before the record's end fires.
    removed.clear();
    if (ended > 0)
        OnSourceCaptureEnd(ended);
}

void CGUISkinData::OnSourceCaptureBegin()
{
    if (m_captureCount++ == 0)
        m_captureBeginEvent.Notify();
}

void CGUISkinData::OnSourceCaptureEnd(int ended)
{
    if (m_captureCount == 0)
        return;
    m_captureCount = std::max(0, m_captureCount - ended);
    if (m_captureCount == 0)
        m_captureEndEvent.Notify();
}

// ---- walks

void CGUISkinData::ForEachRootCell(const std::function<void(Layout::ILayoutCell&)>& operation) const
{
    for (Layout::ILayoutCell* cell : m_rootCells)
    {
        if (cell != nullptr)
            operation(*cell);
    }
}

void CGUISkinData::CancelWidgetOpens(ISkinWidgetOpenList& openList) const
{
    for (GUI::IChildCreate* widget : m_widgets)
    {
        if (widget != nullptr)
            openList.RemoveOpenListItem(widget);
    }
}

// ---- taking apart

void CGUISkinData::Disconnect()
{
    // The layout goes off before the model lets go: disposing the model disconnects the
    // collection items, whose cells leave the skin's layout one by one, and an active layout
    // would be laid out again for each of them (thousands of items took minutes).
    ForEachNewestFirst(m_rootCells, [](Layout::ILayoutCell& cell) { cell.SetActive(false); });
    m_model.Dispose();
    ForEachNewestFirst(m_rootCells, [](Layout::ILayoutCell& cell) { cell.RemoveFromParent(); });
    ForEachNewestFirst(m_lightWidgets, [](GUI::ILightWidget& widget) { widget.SetParent(nullptr, 1); });

    std::vector<Core::ICommand*> commands;
    commands.swap(m_disconnectCommands);
    for (Core::ICommand* command : commands)
    {
        if (command != nullptr)
            command->Execute();
        delete command;
    }
}

void CGUISkinData::Clear()
{
    m_captureSources.clear();
    m_captureCount = 0;

    Disconnect();
    m_model.Clear();

    DeleteNewestFirst(m_rootCells);
    {
        std::vector<Layout::ITableLayoutRow*> rows;
        rows.swap(m_tableRows);
        ForEachNewestFirst(rows, [](Layout::ITableLayoutRow& row) { row.Remove(); });
    }
    DeleteNewestFirst(m_widgets);
    DeleteNewestFirst(m_lightWidgets);

    std::vector<Core::CCharString> fonts;
    fonts.swap(m_fonts);
    for (const Core::CCharString& font : fonts)
        Graphics::UnloadFontFile(font.GetString());
}

} // namespace Tavro::SkinEngine
