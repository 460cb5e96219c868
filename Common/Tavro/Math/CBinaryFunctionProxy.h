#pragma once

#include "Tavro/Core/TOwnershipWithClone.h"
#include "Tavro/Math/IBinaryFunction.h"

namespace Tavro::Math {

// Stands in for a function of two variables that may be replaced after the proxy has been
// built into a larger expression: a formula keeps the proxy, and binding a named function
// parameter later retargets every proxy of that name without rebuilding the formula.
//
// Ownership: the target is owned or borrowed as its flag says; an owned target is deleted
// when it is replaced and when the proxy goes. Several proxies may share one target with
// only one of them owning it. The target is never null.
// No lock: SetFunction and DeSerialize must not overlap an evaluation on another thread.
class CBinaryFunctionProxy : public virtual IBinaryFunction
{
public:
    static constexpr const char* GUID = "{3F409A8F-20F5-4531-80DA-99441215C125}";

    // A null target is replaced by the shared Average object, borrowed (owned is then
    // ignored). The factory-made proxy is CBinaryFunctionProxy(): Average, borrowed.
    explicit CBinaryFunctionProxy(const IBinaryFunction* target = nullptr, bool owned = false);
    ~CBinaryFunctionProxy() override;

    CBinaryFunctionProxy(const CBinaryFunctionProxy&) = delete;
    CBinaryFunctionProxy& operator=(const CBinaryFunctionProxy&) = delete;

    // Writes the target as the polymorphic member "value"; the stream's result.
    bool Serialize(Serialization::IWriteDataStream& stream) const override;

    const char* GetTypeId() const override { return GUID; }

    // target(x, y).
    float Evaluate(float x, float y) const override { return m_target.Get()->Evaluate(x, y); }

    // A new proxy holding its own clone of the target, owned.
    IBinaryFunction* Clone() const override;

    // Reads "value" as an IBinaryFunction and holds it, owned. An unreadable or null member
    // installs the shared Average object, borrowed, and returns false.
    bool DeSerialize(const Serialization::IReadDataStream& stream) override;

    // Deletes the current target when owned, then holds target with the given flag.
    // target must not be null.
    void SetFunction(const IBinaryFunction* target, bool owned);

private:
    Core::TOwnershipWithClone<const IBinaryFunction> m_target;
};

} // namespace Tavro::Math
