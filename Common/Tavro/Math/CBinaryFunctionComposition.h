#pragma once

#include "Tavro/Core/TOwnershipWithClone.h"
#include "Tavro/Math/IBinaryFunction.h"
#include "Tavro/Math/IFunction.h"

namespace Tavro::Math {

// A function of one variable applied to the result of a function of two variables:
// f(x, y) = function(binaryFunction(x, y)).
//
// Ownership: each member has its own flag (owned members are deleted when replaced by a
// read and when the composition goes). Neither member is ever null while the object is
// evaluated or written. No lock: DeSerialize must not overlap an evaluation.
class CBinaryFunctionComposition : public virtual IBinaryFunction
{
public:
    static constexpr const char* GUID = "{D9BEEC6F-C530-46c7-A19C-FF009E5E2C26}";

    // The factory-made object: the shared Identity and Average objects, borrowed
    // (it evaluates to (x + y) / 2).
    CBinaryFunctionComposition();
    // Both members with the same flag; neither may be null.
    CBinaryFunctionComposition(const IFunction* function, const IBinaryFunction* binaryFunction, bool owned);
    ~CBinaryFunctionComposition() override;

    CBinaryFunctionComposition(const CBinaryFunctionComposition&) = delete;
    CBinaryFunctionComposition& operator=(const CBinaryFunctionComposition&) = delete;

    // Writes the polymorphic members "function" then "binaryFunction"; both are attempted,
    // true only when both were written.
    bool Serialize(Serialization::IWriteDataStream& stream) const override;

    const char* GetTypeId() const override { return GUID; }

    // function(binaryFunction(x, y)); the inner function runs first.
    float Evaluate(float x, float y) const override
    {
        return m_function.Get()->Evaluate(m_binaryFunction.Get()->Evaluate(x, y));
    }

    // A new composition holding clones of both members, owned.
    IBinaryFunction* Clone() const override;

    // Reads "function" then "binaryFunction" (the second even when the first failed); each
    // member read is held owned. A member that cannot be read, or is stored as null, falls
    // back to the shared Identity or Average object, borrowed. True only when both were read.
    bool DeSerialize(const Serialization::IReadDataStream& stream) override;

private:
    Core::TOwnershipWithClone<const IFunction> m_function;
    Core::TOwnershipWithClone<const IBinaryFunction> m_binaryFunction;
};

} // namespace Tavro::Math
