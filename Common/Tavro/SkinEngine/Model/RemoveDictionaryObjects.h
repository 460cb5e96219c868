#pragma once

namespace Tavro::SkinEngine {

class ISkinModel;

namespace SkinModel {

// Takes out of target (ISkinModel::RemoveObject: every set, state notifications) each id of
// source's objects dictionary under which target holds the very same object. An id that
// target holds for another object (an item whose expose was refused as a duplicate) is left
// alone, so the other object keeps its entries, persistence and exposure. Neither model's
// objects are disconnected or deleted. Thread: the one of the two models.
void RemoveDictionaryObjects(ISkinModel& target, ISkinModel& source);

} // namespace SkinModel
} // namespace Tavro::SkinEngine
