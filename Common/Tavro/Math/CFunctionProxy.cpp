/*
 * Implements the retargetable proxy and registers it with the object factory as itself and as an
 * IFunction. Every path that could leave the proxy without a target installs the shared Identity
 * object, borrowed, so Evaluate always has one to call.
 */
#include "Tavro/Math/CFunctionProxy.h"

#include "Tavro/Math/FunctionMember.h"
#include "Tavro/Math/TFunction.h"
#include "Tavro/Runtime/CObjectsFactory.h"
#include "Tavro/Runtime/TObjectFactory.h"
#include "Tavro/Serialization/CTypeSerializer.h"
#include "Tavro/Serialization/IReadDataStream.h"
#include "Tavro/Serialization/IWriteDataStream.h"

namespace Tavro::Math {

namespace {

Runtime::TObjectFactory<CFunctionProxy, CFunctionProxy> s_factoryAsClass;
Runtime::TObjectFactory<CFunctionProxy, IFunction> s_factoryAsInterface;

// Registered before the program runs, so a stored formula can rebuild its proxies.
const bool s_registeredAsClass =
    Runtime::RegisterFactory(CFunctionProxy::GUID, CFunctionProxy::GUID, &s_factoryAsClass);
const bool s_registeredAsInterface =
    Runtime::RegisterFactory(CFunctionProxy::GUID, IFunction::GUID, &s_factoryAsInterface);

const IFunction* DefaultTarget()
{
    return TFunction<&FunctionsLibrary::Identity>::GetInstance();
}

} // namespace

// owned counts only for a non-null target: CFunctionProxy(nullptr, true) still borrows Identity,
// since owning the shared instance would delete it together with the proxy.
CFunctionProxy::CFunctionProxy(const IFunction* target, bool owned)
    : m_target(target != nullptr ? target : DefaultTarget(), target != nullptr && owned ? 1 : 0)
{
}

CFunctionProxy::~CFunctionProxy()
{
}

bool CFunctionProxy::Serialize(Serialization::IWriteDataStream& stream) const
{
    return stream.WriteObject("value", Serialization::CTypeSerializer(m_target.Get()));
}

IFunction* CFunctionProxy::Clone() const
{
    // The clone is owned even when this proxy only borrows its target.
    return new CFunctionProxy(m_target.Get()->Clone(), true);
}

bool CFunctionProxy::DeSerialize(const Serialization::IReadDataStream& stream)
{
    IFunction* object = FunctionMember::Read<IFunction>(stream, "value");
    if (object != nullptr)
    {
        m_target.Set(object, 1);
        return true;
    }
    // A failed read still replaces the old target rather than keeping it.
    m_target.Set(DefaultTarget(), 0);
    return false;
}

void CFunctionProxy::SetFunction(const IFunction* target, bool owned)
{
    m_target.Set(target, owned ? 1 : 0);
}

} // namespace Tavro::Math
