#pragma once

#include "Tavro/Core/TOwnershipWithClone.h"
#include "Tavro/Math/IConstant.h"
#include "Tavro/Math/IFunction.h"

namespace Tavro::Math {

// A function of one variable applied to a constant: value = function(constFunction).
//
// Ownership: each member has its own flag (owned members are deleted when replaced by a
// read and when the composition goes). Neither member is ever null while the object is
// evaluated or written. No lock: DeSerialize must not overlap an evaluation.
class CConstantComposition : public virtual IConstant
{
public:
    static constexpr const char* GUID = "{83F37E7C-0ABF-4083-9F35-DD6310CC0951}";

    // The factory-made object: a new Identity object and a new constant 0, both owned (its
    // value is 0).
    CConstantComposition();
    // Both members with the same flag; neither may be null.
    CConstantComposition(const IFunction* function, const IConstant* constFunction, bool owned);
    ~CConstantComposition() override;

    CConstantComposition(const CConstantComposition&) = delete;
    CConstantComposition& operator=(const CConstantComposition&) = delete;

    // Writes the polymorphic members "function" then "constFunction"; both are attempted,
    // true only when both were written.
    bool Serialize(Serialization::IWriteDataStream& stream) const override;

    const char* GetTypeId() const override { return GUID; }

    // function(constFunction).
    float GetValue() const override { return m_function.Get()->Evaluate(m_constFunction.Get()->GetValue()); }

    // A new composition holding clones of both members, owned.
    IConstant* Clone() const override;

    // Reads "function" then "constFunction" (the second even when the first failed); each
    // member read is held owned. A member that cannot be read, or is stored as null, falls
    // back to the shared Identity object (borrowed) or a new constant 0 (owned). True only
    // when both were read.
    bool DeSerialize(const Serialization::IReadDataStream& stream) override;

private:
    Core::TOwnershipWithClone<const IFunction> m_function;
    Core::TOwnershipWithClone<const IConstant> m_constFunction;
};

} // namespace Tavro::Math
