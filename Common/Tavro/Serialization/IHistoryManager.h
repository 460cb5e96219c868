#pragma once

namespace Tavro::Core {
class IEventProvider;
}

namespace Tavro::Serialization {

// Undo and redo over whole states of a target. The two events tell listeners that CanUndo
// or CanRedo may have changed; they ask again when notified. Main thread.
class IHistoryManager
{
public:
    virtual bool CanRedo() const = 0;
    virtual bool CanUndo() const = 0;
    virtual void Redo() = 0;
    virtual void Undo() = 0;
    // Captures the target's present state as a new undo step (nothing when it is unchanged).
    virtual void Record() = 0;
    // Rewrites the current step from the target's present state without a new step.
    virtual void UpdateCurrent() = 0;
    virtual void Clear() = 0;
    virtual Tavro::Core::IEventProvider& GetRedoStateChangedEvent() = 0;
    virtual Tavro::Core::IEventProvider& GetUndoStateChangedEvent() = 0;

    virtual ~IHistoryManager() {}
};

} // namespace Tavro::Serialization
