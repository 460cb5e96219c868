#pragma once

#include "Tavro/Math/IFunction.h"

namespace Tavro::Math {

// A function of one variable that returns its value for every x (NaN and infinities
// included). Stored as the float "value"; a factory-made object holds 0.
// Owns nothing; no lock (see IFunction for the threading rules).
class CConstantFunction : public virtual IFunction
{
public:
    static constexpr const char* GUID = "{72E2E475-5248-41cb-BBE2-9E1F1E4BAF30}";

    explicit CConstantFunction(float value = 0.0f) : m_value(value) {}
    ~CConstantFunction() override {}

    // Writes the float "value"; returns the stream's result.
    bool Serialize(Serialization::IWriteDataStream& stream) const override;

    const char* GetTypeId() const override { return GUID; }
    float Evaluate(float /*x*/) const override { return m_value; }
    IFunction* Clone() const override { return new CConstantFunction(m_value); }

    // Reads the float "value"; without it, false and the value is kept.
    bool DeSerialize(const Serialization::IReadDataStream& stream) override;

    // Affects this object only, never its clones.
    void SetValue(float value) { m_value = value; }

private:
    float m_value;
};

} // namespace Tavro::Math
