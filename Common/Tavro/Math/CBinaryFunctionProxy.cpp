/*
 * Implements the retargetable two-variable proxy and registers its factory under the proxy GUID
 * and the IBinaryFunction GUID. A null constructor argument or a failed read installs the shared
 * Average object with flag 0. Evaluation therefore always has a target, and the shared object is
 * never deleted.
 */
#include "Tavro/Math/CBinaryFunctionProxy.h"

#include "Tavro/Math/FunctionMember.h"
#include "Tavro/Math/TBinaryFunction.h"
#include "Tavro/Runtime/CObjectsFactory.h"
#include "Tavro/Runtime/TObjectFactory.h"
#include "Tavro/Serialization/CTypeSerializer.h"
#include "Tavro/Serialization/IReadDataStream.h"
#include "Tavro/Serialization/IWriteDataStream.h"

namespace Tavro::Math {

namespace {

Runtime::TObjectFactory<CBinaryFunctionProxy, CBinaryFunctionProxy> s_factoryAsClass;
Runtime::TObjectFactory<CBinaryFunctionProxy, IBinaryFunction> s_factoryAsInterface;

// Registered before the program runs, so a stored formula can rebuild its proxies.
const bool s_registeredAsClass =
    Runtime::RegisterFactory(CBinaryFunctionProxy::GUID, CBinaryFunctionProxy::GUID, &s_factoryAsClass);
const bool s_registeredAsInterface =
    Runtime::RegisterFactory(CBinaryFunctionProxy::GUID, IBinaryFunction::GUID, &s_factoryAsInterface);

const IBinaryFunction* DefaultTarget()
{
    return TBinaryFunction<&FunctionsLibrary::Average>::GetInstance();
}

} // namespace

CBinaryFunctionProxy::CBinaryFunctionProxy(const IBinaryFunction* target, bool owned)
    : m_target(target != nullptr ? target : DefaultTarget(), target != nullptr && owned ? 1 : 0)
{
}

CBinaryFunctionProxy::~CBinaryFunctionProxy()
{
}

bool CBinaryFunctionProxy::Serialize(Serialization::IWriteDataStream& stream) const
{
    return stream.WriteObject("value", Serialization::CTypeSerializer(m_target.Get()));
}

IBinaryFunction* CBinaryFunctionProxy::Clone() const
{
    // Cloning the target instead of sharing it keeps the copy independent of this proxy, which may
    // later delete an owned target in SetFunction.
    return new CBinaryFunctionProxy(m_target.Get()->Clone(), true);
}

bool CBinaryFunctionProxy::DeSerialize(const Serialization::IReadDataStream& stream)
{
    IBinaryFunction* object = FunctionMember::Read<IBinaryFunction>(stream, "value");
    if (object != nullptr)
    {
        m_target.Set(object, 1);
        return true;
    }
    m_target.Set(DefaultTarget(), 0);
    return false;
}

void CBinaryFunctionProxy::SetFunction(const IBinaryFunction* target, bool owned)
{
    m_target.Set(target, owned ? 1 : 0);
}

} // namespace Tavro::Math
