#pragma once

#include "Tavro/Core/ICommand.h"
#include "Tavro/Core/IEventProvider.h"
#include "Tavro/Core/TCommand.h"

namespace Tavro::DataModel::Objects::CaptureInputListeners {

// The subscriptions of an object that follows a capture object (its input): a value listener
// that the follower keeps as a member, and a capture-begin and a capture-end listener made
// for each connection. Used by the objects that read a function at a point.

// Subscribes valueListener to the input's value-changed event and new commands calling
// onBegin and onEnd on owner to its capture events; the new commands are stored in
// beginListener and endListener, for Unsubscribe to delete.
template <class I, class T>
void Subscribe(I& input, Core::ICommand& valueListener, Core::ICommand*& beginListener, Core::ICommand*& endListener,
               T* owner, void (T::*onBegin)(), void (T::*onEnd)())
{
    input.GetValueChangedEvent().AddListener(&valueListener);
    beginListener = new Core::TCommand<T>(owner, onBegin);
    endListener = new Core::TCommand<T>(owner, onEnd);
    input.GetCaptureBeginEvent().AddListener(beginListener);
    input.GetCaptureEndEvent().AddListener(endListener);
}

// Undoes Subscribe: detaches valueListener (kept) and removes and deletes the capture
// listeners, leaving both pointers null.
template <class I>
void Unsubscribe(I& input, Core::ICommand& valueListener, Core::ICommand*& beginListener, Core::ICommand*& endListener)
{
    input.GetValueChangedEvent().DetachListener(&valueListener);
    input.GetCaptureBeginEvent().RemoveListener(beginListener, true);
    input.GetCaptureEndEvent().RemoveListener(endListener, true);
}

} // namespace Tavro::DataModel::Objects::CaptureInputListeners
