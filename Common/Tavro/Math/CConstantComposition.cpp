/*
 * Implements the function-of-a-constant composition and registers it with the object factory under
 * its own GUID and under IConstant's, so stored formulas can rebuild it. Each constructor and read
 * path leaves both members set. The default constructor owns a fresh Identity clone and a constant
 * 0, and DeSerialize falls back member by member through ReadMember.
 */
#include "Tavro/Math/CConstantComposition.h"

#include "Tavro/Math/CConstant.h"
#include "Tavro/Math/FunctionMember.h"
#include "Tavro/Math/TFunction.h"
#include "Tavro/Runtime/CObjectsFactory.h"
#include "Tavro/Runtime/TObjectFactory.h"
#include "Tavro/Serialization/CTypeSerializer.h"
#include "Tavro/Serialization/IReadDataStream.h"
#include "Tavro/Serialization/IWriteDataStream.h"

namespace Tavro::Math {

namespace {

Runtime::TObjectFactory<CConstantComposition, CConstantComposition> s_factoryAsClass;
Runtime::TObjectFactory<CConstantComposition, IConstant> s_factoryAsInterface;

// Registered before the program runs, so a stored formula can rebuild its compositions.
const bool s_registeredAsClass =
    Runtime::RegisterFactory(CConstantComposition::GUID, CConstantComposition::GUID, &s_factoryAsClass);
const bool s_registeredAsInterface =
    Runtime::RegisterFactory(CConstantComposition::GUID, IConstant::GUID, &s_factoryAsInterface);

// The one shared Identity instance. The default constructor clones it so that member is owned,
// while the read fallback holds it borrowed so that no composition deletes it.
const IFunction* SharedIdentity()
{
    return TFunction<&FunctionsLibrary::Identity>::GetInstance();
}

// Reads the polymorphic member name into holder, owned; a member that cannot be read (or is
// stored as null) leaves holder as it was.
template <class I>
bool ReadMember(const Serialization::IReadDataStream& stream, const char* name,
                Core::TOwnershipWithClone<const I>& holder)
{
    I* object = FunctionMember::Read<I>(stream, name);
    if (object != nullptr)
    {
        // Flag 1: the object just read belongs to the holder.
        holder.Set(object, 1);
        return true;
    }
    return false;
}

} // namespace

CConstantComposition::CConstantComposition()
    : m_function(SharedIdentity()->Clone(), 1),
      m_constFunction(new CConstant(0.0f), 1)
{
}

CConstantComposition::CConstantComposition(const IFunction* function, const IConstant* constFunction, bool owned)
    : m_function(function, owned ? 1 : 0),
      m_constFunction(constFunction, owned ? 1 : 0)
{
}

CConstantComposition::~CConstantComposition()
{
}

bool CConstantComposition::Serialize(Serialization::IWriteDataStream& stream) const
{
    // The two results are kept in separate locals rather than one && chain, which would skip the
    // second write after a failed first one.
    const bool functionWritten = stream.WriteObject("function", Serialization::CTypeSerializer(m_function.Get()));
    const bool constFunctionWritten =
        stream.WriteObject("constFunction", Serialization::CTypeSerializer(m_constFunction.Get()));
    return functionWritten && constFunctionWritten;
}

IConstant* CConstantComposition::Clone() const
{
    // Both members are cloned whatever this object's flags are, so the copy owns everything it
    // holds.
    return new CConstantComposition(m_function.Get()->Clone(), m_constFunction.Get()->Clone(), true);
}

bool CConstantComposition::DeSerialize(const Serialization::IReadDataStream& stream)
{
    // Each fallback follows its own read, so a bad "function" still lets "constFunction" load.
    // With only a constant 5 stored, the result is false yet GetValue gives Identity(5) = 5.
    const bool functionRead = ReadMember(stream, "function", m_function);
    if (!functionRead)
        m_function.Set(SharedIdentity(), 0);
    const bool constFunctionRead = ReadMember(stream, "constFunction", m_constFunction);
    if (!constFunctionRead)
        m_constFunction.Set(new CConstant(0.0f), 1);
    return functionRead && constFunctionRead;
}

} // namespace Tavro::Math
