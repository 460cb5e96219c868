#include "Tavro/Math/CConstant.h"

#include "Tavro/Runtime/CObjectsFactory.h"
#include "Tavro/Runtime/TObjectFactory.h"
#include "Tavro/Serialization/IReadDataStream.h"
#include "Tavro/Serialization/IWriteDataStream.h"

namespace Tavro::Math {

namespace {

Runtime::TObjectFactory<CConstant, CConstant> s_factoryAsClass;
Runtime::TObjectFactory<CConstant, IConstant> s_factoryAsInterface;

// Registered before the program runs, so a stored constant can be rebuilt from its GUID.
const bool s_registeredAsClass = Runtime::RegisterFactory(CConstant::GUID, CConstant::GUID, &s_factoryAsClass);
const bool s_registeredAsInterface = Runtime::RegisterFactory(CConstant::GUID, IConstant::GUID, &s_factoryAsInterface);

} // namespace

bool CConstant::Serialize(Serialization::IWriteDataStream& stream) const
{
    return stream.WriteFloat("value", m_value);
}

bool CConstant::DeSerialize(const Serialization::IReadDataStream& stream)
{
    // Read into a local so that a failed read can never leave a half-written value.
    float value = m_value;
    if (!stream.ReadFloat("value", value))
        return false;
    m_value = value;
    return true;
}

} // namespace Tavro::Math
