#pragma once

#include "Tavro/Math/IConstant.h"

namespace Tavro::Math {

// A constant value. Stored as the float "value"; a factory-made object holds 0.
// Owns nothing; no lock (see IFunction for the threading rules).
class CConstant : public virtual IConstant
{
public:
    static constexpr const char* GUID = "{8794ACBA-1CC8-4ab8-902F-3A2C352E66CE}";

    explicit CConstant(float value = 0.0f) : m_value(value) {}
    ~CConstant() override {}

    // Writes the float "value"; returns the stream's result.
    bool Serialize(Serialization::IWriteDataStream& stream) const override;

    const char* GetTypeId() const override { return GUID; }
    float GetValue() const override { return m_value; }
    IConstant* Clone() const override { return new CConstant(m_value); }

    // Reads the float "value"; without it, false and the value is kept.
    bool DeSerialize(const Serialization::IReadDataStream& stream) override;

    // Formula builders bind a named parameter to every constant that stands for it.
    // Affects this object only, never its clones.
    void SetValue(float value) { m_value = value; }

private:
    float m_value;
};

} // namespace Tavro::Math
