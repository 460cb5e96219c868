#pragma once

#include "Tavro/Core/TOwnershipWithClone.h"
#include "Tavro/Math/IFunction.h"

namespace Tavro::Math {

// Stands in for a function of one variable that may be replaced after the proxy has been
// built into a larger expression: a formula keeps the proxy, and binding a named function
// parameter later retargets every proxy of that name without rebuilding the formula.
//
// Ownership: the target is owned or borrowed as its flag says; an owned target is deleted
// when it is replaced and when the proxy goes. Several proxies may share one target with
// only one of them owning it. The target is never null.
// No lock: SetFunction and DeSerialize must not overlap an evaluation on another thread.
class CFunctionProxy : public virtual IFunction
{
public:
    static constexpr const char* GUID = "{709DCE8B-8C2B-44c4-AF00-EF02D7F53121}";

    // A null target is replaced by the shared Identity object, borrowed (owned is then
    // ignored). The factory-made proxy is CFunctionProxy(): Identity, borrowed.
    explicit CFunctionProxy(const IFunction* target = nullptr, bool owned = false);
    ~CFunctionProxy() override;

    CFunctionProxy(const CFunctionProxy&) = delete;
    CFunctionProxy& operator=(const CFunctionProxy&) = delete;

    // Writes the target as the polymorphic member "value"; the stream's result.
    bool Serialize(Serialization::IWriteDataStream& stream) const override;

    const char* GetTypeId() const override { return GUID; }

    // target(x).
    float Evaluate(float x) const override { return m_target.Get()->Evaluate(x); }

    // A new proxy holding its own clone of the target, owned.
    IFunction* Clone() const override;

    // Reads "value" as an IFunction and holds it, owned. An unreadable or null member
    // installs the shared Identity object, borrowed, and returns false.
    bool DeSerialize(const Serialization::IReadDataStream& stream) override;

    // Deletes the current target when owned, then holds target with the given flag.
    // target must not be null.
    void SetFunction(const IFunction* target, bool owned);

private:
    Core::TOwnershipWithClone<const IFunction> m_target;
};

} // namespace Tavro::Math
