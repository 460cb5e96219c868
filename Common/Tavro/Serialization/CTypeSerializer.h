#pragma once

#include "Tavro/Serialization/ISerialize.h"

namespace Tavro::Serialization {

class ITypeSerializable;

// Writes a polymorphic member: "isNull" (bool); unless null, "type" (the class GUID that
// GetTypeId returns) and "content" (the object's own values). Read it back with
// TRuntimeDeSerializer. Does not own the object; copyable, so vectors can hold it.
class CTypeSerializer : public virtual ISerialize
{
public:
    explicit CTypeSerializer(const ITypeSerializable* object = nullptr) : m_object(object) {}
    CTypeSerializer(const CTypeSerializer&) = default;
    CTypeSerializer& operator=(const CTypeSerializer&) = default;
    ~CTypeSerializer() override {}

    // A null object writes only "isNull" = true. An object without a type id writes only
    // "isNull" = false and succeeds.
    bool Serialize(IWriteDataStream& stream) const override;

    const ITypeSerializable* GetObject() const { return m_object; }
    void SetObject(const ITypeSerializable* object) { m_object = object; }

private:
    const ITypeSerializable* m_object;
};

} // namespace Tavro::Serialization
