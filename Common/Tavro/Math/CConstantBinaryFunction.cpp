#include "Tavro/Math/CConstantBinaryFunction.h"

#include "Tavro/Runtime/CObjectsFactory.h"
#include "Tavro/Runtime/TObjectFactory.h"
#include "Tavro/Serialization/IReadDataStream.h"
#include "Tavro/Serialization/IWriteDataStream.h"

namespace Tavro::Math {

namespace {

Runtime::TObjectFactory<CConstantBinaryFunction, CConstantBinaryFunction> s_factoryAsClass;
Runtime::TObjectFactory<CConstantBinaryFunction, IBinaryFunction> s_factoryAsInterface;

// Registered before the program runs, so a stored constant can be rebuilt from its GUID.
const bool s_registeredAsClass =
    Runtime::RegisterFactory(CConstantBinaryFunction::GUID, CConstantBinaryFunction::GUID, &s_factoryAsClass);
const bool s_registeredAsInterface =
    Runtime::RegisterFactory(CConstantBinaryFunction::GUID, IBinaryFunction::GUID, &s_factoryAsInterface);

} // namespace

bool CConstantBinaryFunction::Serialize(Serialization::IWriteDataStream& stream) const
{
    return stream.WriteFloat("value", m_value);
}

bool CConstantBinaryFunction::DeSerialize(const Serialization::IReadDataStream& stream)
{
    // Read into a local so that a failed read can never leave a half-written value.
    float value = m_value;
    if (!stream.ReadFloat("value", value))
        return false;
    m_value = value;
    return true;
}

} // namespace Tavro::Math
