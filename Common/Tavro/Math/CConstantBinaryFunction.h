#pragma once

#include "Tavro/Math/IBinaryFunction.h"

namespace Tavro::Math {

// A function of two variables that returns its value for every (x, y). Stored as the float
// "value"; a factory-made object holds 0.
// Owns nothing; no lock (see IFunction for the threading rules).
class CConstantBinaryFunction : public virtual IBinaryFunction
{
public:
    static constexpr const char* GUID = "{D21815E0-885C-4996-B493-90E08E953055}";

    explicit CConstantBinaryFunction(float value = 0.0f) : m_value(value) {}
    ~CConstantBinaryFunction() override {}

    // Writes the float "value"; returns the stream's result.
    bool Serialize(Serialization::IWriteDataStream& stream) const override;

    const char* GetTypeId() const override { return GUID; }
    float Evaluate(float /*x*/, float /*y*/) const override { return m_value; }
    IBinaryFunction* Clone() const override { return new CConstantBinaryFunction(m_value); }

    // Reads the float "value"; without it, false and the value is kept.
    bool DeSerialize(const Serialization::IReadDataStream& stream) override;

    // Affects this object only, never its clones.
    void SetValue(float value) { m_value = value; }

private:
    float m_value;
};

} // namespace Tavro::Math
