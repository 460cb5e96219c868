#pragma once

#include "Tavro/Core/CEventProvider.h"
#include "Tavro/Serialization/IHistoryManager.h"

#include <memory>
#include <vector>

namespace Tavro::Serialization {

class CIncrementalMemDataObject;
class ISerializable;

// The undo history of the plug-in: a list of snapshots of the target's whole state, oldest
// first, and the position of the one that matches the target now. Each snapshot shares with
// the one before it every value that did not change, so a long history stays cheap; a
// Record that changes nothing adds nothing.
//
// The first Record gives the starting state (CanUndo stays false); each later Record with a
// real change adds one undo step and cuts off any redo branch. With a maximum set, the oldest
// snapshots are dropped beyond it (a maximum of 0 keeps none).
//
// Main thread: the history and its target are used on one thread; events fire on it.
class CIncrementalHistoryManager : public IHistoryManager
{
public:
    // target: not owned, may be null (then Record, Undo, Redo and UpdateCurrent do nothing).
    explicit CIncrementalHistoryManager(ISerializable* target);
    // Clear (which may notify), then the events.
    ~CIncrementalHistoryManager() override;

    CIncrementalHistoryManager(const CIncrementalHistoryManager&) = delete;
    CIncrementalHistoryManager& operator=(const CIncrementalHistoryManager&) = delete;

    // -1 (the default): no limit. Takes effect at the next Record.
    void SetMaxCount(int maximum) { m_maximum = maximum; }
    int GetMaxCount() const { return m_maximum; }
    // Number of snapshots held.
    int GetCount() const { return m_count; }

    // ----- IHistoryManager --------------------------------------------------------------
    bool CanRedo() const override;
    bool CanUndo() const override;
    // Moves one step forward and lets the target read that snapshot (its result is not
    // looked at).
    void Redo() override;
    // Moves one step back and lets the target read that snapshot.
    void Undo() override;
    void Record() override;
    // Without a current snapshot: as Record. No event.
    void UpdateCurrent() override;
    // Deletes every snapshot; notifies the events whose state was true.
    void Clear() override;
    Tavro::Core::IEventProvider& GetRedoStateChangedEvent() override { return m_redoEvent; }
    Tavro::Core::IEventProvider& GetUndoStateChangedEvent() override { return m_undoEvent; }

private:
    std::vector<std::unique_ptr<CIncrementalMemDataObject>> m_snapshots;
    // Index into m_snapshots; -1 while the list is empty.
    int m_current = -1;
    ISerializable* m_target;
    Tavro::Core::CEventProvider m_undoEvent;
    Tavro::Core::CEventProvider m_redoEvent;
    int m_count = 0;
    int m_maximum = -1;
};

} // namespace Tavro::Serialization
