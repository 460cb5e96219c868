/*
 * Keeps an undo list of snapshots of the target, each written against the current snapshot so that
 * unchanged values are shared. Undo and Redo move m_current back and forth and let the target read
 * the snapshot they land on. Record adds a step only when something changed, cutting any redo
 * branch and trimming the oldest entries past m_maximum. The undo and redo events are notified
 * only when CanUndo or CanRedo actually flips.
 */
#include "Tavro/Serialization/CIncrementalHistoryManager.h"

#include "Tavro/Serialization/CIncrementalMemDataObject.h"
#include "Tavro/Serialization/ISerializable.h"

namespace Tavro::Serialization {

CIncrementalHistoryManager::CIncrementalHistoryManager(ISerializable* target) : m_target(target)
{
}

CIncrementalHistoryManager::~CIncrementalHistoryManager()
{
    Clear();
}

bool CIncrementalHistoryManager::CanRedo() const
{
    return m_current + 1 < static_cast<int>(m_snapshots.size());
}

bool CIncrementalHistoryManager::CanUndo() const
{
    return !m_snapshots.empty() && m_current > 0;
}

void CIncrementalHistoryManager::Undo()
{
    if (!CanUndo() || m_target == nullptr)
        return;
    // Captured before the move so the redo event fires only when redo turns from impossible to
    // possible.
    const bool couldRedo = CanRedo();
    --m_current;
    m_target->DeSerialize(*m_snapshots[static_cast<size_t>(m_current)]);
    if (!CanUndo())
        m_undoEvent.Notify();
    if (!couldRedo)
        m_redoEvent.Notify();
}

void CIncrementalHistoryManager::Redo()
{
    if (!CanRedo() || m_target == nullptr)
        return;
    const bool couldUndo = CanUndo();
    ++m_current;
    m_target->DeSerialize(*m_snapshots[static_cast<size_t>(m_current)]);
    if (!CanRedo())
        m_redoEvent.Notify();
    if (!couldUndo)
        m_undoEvent.Notify();
}

void CIncrementalHistoryManager::Record()
{
    const bool couldRedo = CanRedo();
    const bool couldUndo = CanUndo();
    if (m_target == nullptr)
        return;

    // The new snapshot is compared with the current one, not the newest, so after an Undo it is
    // checked against the state being edited.
    CIncrementalMemDataObject* current = m_current >= 0 ? m_snapshots[static_cast<size_t>(m_current)].get() : nullptr;
    std::unique_ptr<CIncrementalMemDataObject> snapshot(new CIncrementalMemDataObject(current));
    m_target->Serialize(*snapshot);
    if (snapshot->IsUnchanged())
        return; // nothing changed: no step, and a redo branch survives

    // The redo branch ends here.
    while (static_cast<int>(m_snapshots.size()) > m_current + 1)
    {
        m_snapshots.pop_back();
        --m_count;
    }
    m_snapshots.push_back(std::move(snapshot));
    m_current = static_cast<int>(m_snapshots.size()) - 1;
    ++m_count;

    // With a maximum of 2, [A,B] at index 1 plus C gives [B,C] at index 1 once A is erased. With a
    // maximum of 0 the list empties and m_current becomes -1.
    while (m_maximum != -1 && m_count > m_maximum && !m_snapshots.empty())
    {
        m_snapshots.erase(m_snapshots.begin());
        --m_count;
        // The oldest is gone, and with it what the new oldest was compared with.
        if (!m_snapshots.empty())
            m_snapshots.front()->ForgetPrevious();
        m_current = m_current > 0 ? m_current - 1 : (m_snapshots.empty() ? -1 : 0);
    }

    if (!couldUndo && CanUndo())
        m_undoEvent.Notify();
    if (couldRedo)
        m_redoEvent.Notify();
}

void CIncrementalHistoryManager::UpdateCurrent()
{
    if (m_target == nullptr)
        return;
    if (m_current < 0)
    {
        Record();
        return;
    }
    CIncrementalMemDataObject& current = *m_snapshots[static_cast<size_t>(m_current)];
    // The current snapshot is rewritten in place against its own previous one; no step is added
    // and its position stays the same.
    current.Clear();
    current.ResetUnchanged();
    m_target->Serialize(current);
}

void CIncrementalHistoryManager::Clear()
{
    const bool couldRedo = CanRedo();
    const bool couldUndo = CanUndo();
    // Newest first: a snapshot is never left pointing at a deleted previous one.
    while (!m_snapshots.empty())
        m_snapshots.pop_back();
    m_current = -1;
    m_count = 0;
    if (couldRedo)
        m_redoEvent.Notify();
    if (couldUndo)
        m_undoEvent.Notify();
}

} // namespace Tavro::Serialization
