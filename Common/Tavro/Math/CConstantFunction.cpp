#include "Tavro/Math/CConstantFunction.h"

#include "Tavro/Runtime/CObjectsFactory.h"
#include "Tavro/Runtime/TObjectFactory.h"
#include "Tavro/Serialization/IReadDataStream.h"
#include "Tavro/Serialization/IWriteDataStream.h"

namespace Tavro::Math {

namespace {

Runtime::TObjectFactory<CConstantFunction, CConstantFunction> s_factoryAsClass;
Runtime::TObjectFactory<CConstantFunction, IFunction> s_factoryAsInterface;

// Registered before the program runs, so a stored constant can be rebuilt from its GUID.
const bool s_registeredAsClass =
    Runtime::RegisterFactory(CConstantFunction::GUID, CConstantFunction::GUID, &s_factoryAsClass);
const bool s_registeredAsInterface =
    Runtime::RegisterFactory(CConstantFunction::GUID, IFunction::GUID, &s_factoryAsInterface);

} // namespace

bool CConstantFunction::Serialize(Serialization::IWriteDataStream& stream) const
{
    return stream.WriteFloat("value", m_value);
}

bool CConstantFunction::DeSerialize(const Serialization::IReadDataStream& stream)
{
    // Read into a local so that a failed read can never leave a half-written value.
    float value = m_value;
    if (!stream.ReadFloat("value", value))
        return false;
    m_value = value;
    return true;
}

} // namespace Tavro::Math
