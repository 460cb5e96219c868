#pragma once

#include <vector>

#include "Tavro/Math/IBinaryFunction.h"
#include "Tavro/Math/IFunction.h"
#include "Tavro/Serialization/ISerializable.h"
#include "Tavro/Serialization/TSerializableNamedValue.h"
#include "Tavro/SkinEngine/Model/CSkinModel.h"
#include "Tavro/SkinEngine/Model/TNamedFunctionState.h"

namespace Tavro::SkinEngine {

// The record of a skin model's persistent values (CSkinModel::GetState fills it,
// CSkinModel::SetState applies it): five lists of named items, each kept in the order the
// items were added.
//
// Stored form: "version" (int, 2), then the lists as objects "paramStates" (prefix "param"),
// "curveStates" ("curve"), "surfaceStates" ("surface"), "stringStates" ("string") and
// "collectionCountStates" ("collection"). Each list object holds <prefix>Count and the items
// <prefix>0, <prefix>1, ... each with "name" and "value": a float, a function (polymorphic
// member), a function of two variables, a text, an int count.
//
// Reading empties the record first. "collectionCountStates" is read only when "version" is 2
// or more (an older record restores no collection count). Within a list, items are kept while
// every read so far succeeded; after the first failure the rest are read but dropped and the
// read fails; a list with a count above the stored-count bound is read empty and fails. A curve
// or surface item stored without a function is kept without one (the model keeps that
// object's value); one whose function cannot be made or read fails.
//
// Ownership: the record owns the functions of its curve and surface items; Clear and the
// destructor delete them. Not copyable. One thread at a time.
class CSkinModel::CState : public virtual Serialization::ISerializable
{
public:
    using CParamState = Serialization::TSerializableNamedValue<float>;
    using CCurveState = TNamedFunctionState<Math::IFunction>;
    using CSurfaceState = TNamedFunctionState<Math::IBinaryFunction>;
    using CStringState = Serialization::TSerializableNamedValue<char*>;
    using CCollectionCountState = Serialization::TSerializableNamedValue<int>;

    CState() = default;
    CState(const CState&) = delete;
    CState& operator=(const CState&) = delete;
    ~CState() override;

    // Writes "version" 2 and the five lists; true when every write succeeded.
    bool Serialize(Serialization::IWriteDataStream& stream) const override;
    // Clear, then reads as described above; true when "version" aside every list object
    // (the collection counts only from version 2 on) was read whole. What could be read is
    // kept either way.
    bool DeSerialize(const Serialization::IReadDataStream& stream) override;

    // Deletes every item (with its function) and empties the five lists.
    void Clear();

    // ---- items, appended at the end of their list
    void AddParamState(const char* name, float value);
    // Takes ownership of function (may be null: an item without a function).
    void AddCurveState(const char* name, Math::IFunction* function);
    void AddSurfaceState(const char* name, Math::IBinaryFunction* function);
    void AddStringState(const char* name, const char* text);
    // name is the collection's id followed by ".count".
    void AddCollectionCountState(const char* name, int count);

    const std::vector<CParamState>& GetParamStates() const { return m_paramStates; }
    const std::vector<CCurveState>& GetCurveStates() const { return m_curveStates; }
    const std::vector<CSurfaceState>& GetSurfaceStates() const { return m_surfaceStates; }
    const std::vector<CStringState>& GetStringStates() const { return m_stringStates; }
    const std::vector<CCollectionCountState>& GetCollectionCountStates() const { return m_collectionCountStates; }

private:
    std::vector<CParamState> m_paramStates;
    std::vector<CCurveState> m_curveStates;
    std::vector<CSurfaceState> m_surfaceStates;
    std::vector<CStringState> m_stringStates;
    std::vector<CCollectionCountState> m_collectionCountStates;
};

} // namespace Tavro::SkinEngine
