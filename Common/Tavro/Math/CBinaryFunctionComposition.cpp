/*
 * Builds, copies and stores the composition function(binaryFunction(x, y)), and registers it with
 * the object factory under its own GUID and under the IBinaryFunction GUID, so a stored formula
 * can be rebuilt by either name. Both members live in ownership holders whose flag (1 owned, 0
 * borrowed) decides whether the holder deletes them. The defaults are the shared Identity and
 * Average objects, always held borrowed. Serialize and DeSerialize handle the members by name in
 * the same order, and reading falls back to a default one member at a time.
 */
#include "Tavro/Math/CBinaryFunctionComposition.h"

#include "Tavro/Math/FunctionMember.h"
#include "Tavro/Math/TBinaryFunction.h"
#include "Tavro/Math/TFunction.h"
#include "Tavro/Runtime/CObjectsFactory.h"
#include "Tavro/Runtime/TObjectFactory.h"
#include "Tavro/Serialization/CTypeSerializer.h"
#include "Tavro/Serialization/IReadDataStream.h"
#include "Tavro/Serialization/IWriteDataStream.h"

namespace Tavro::Math {

namespace {

Runtime::TObjectFactory<CBinaryFunctionComposition, CBinaryFunctionComposition> s_factoryAsClass;
Runtime::TObjectFactory<CBinaryFunctionComposition, IBinaryFunction> s_factoryAsInterface;

// Registered before the program runs, so a stored formula can rebuild its compositions.
const bool s_registeredAsClass =
    Runtime::RegisterFactory(CBinaryFunctionComposition::GUID, CBinaryFunctionComposition::GUID, &s_factoryAsClass);
const bool s_registeredAsInterface =
    Runtime::RegisterFactory(CBinaryFunctionComposition::GUID, IBinaryFunction::GUID, &s_factoryAsInterface);

// Shared instances, held with flag 0 everywhere in this file, so no holder ever deletes them.
const IFunction* DefaultFunction()
{
    return TFunction<&FunctionsLibrary::Identity>::GetInstance();
}

const IBinaryFunction* DefaultBinaryFunction()
{
    return TBinaryFunction<&FunctionsLibrary::Average>::GetInstance();
}

// Reads the polymorphic member name into holder: the object read, owned, or the borrowed
// fallback when it cannot be read (or is stored as null).
template <class I>
bool ReadMember(const Serialization::IReadDataStream& stream, const char* name,
                Core::TOwnershipWithClone<const I>& holder, const I* fallback)
{
    I* object = FunctionMember::Read<I>(stream, name);
    if (object != nullptr)
    {
        holder.Set(object, 1);
        return true;
    }
    // The fallback is borrowed, because flag 1 would let this holder delete the shared instance.
    holder.Set(fallback, 0);
    return false;
}

} // namespace

CBinaryFunctionComposition::CBinaryFunctionComposition()
    : m_function(DefaultFunction(), 0),
      m_binaryFunction(DefaultBinaryFunction(), 0)
{
}

CBinaryFunctionComposition::CBinaryFunctionComposition(const IFunction* function, const IBinaryFunction* binaryFunction,
                                                       bool owned)
    : m_function(function, owned ? 1 : 0),
      m_binaryFunction(binaryFunction, owned ? 1 : 0)
{
}

CBinaryFunctionComposition::~CBinaryFunctionComposition()
{
}

bool CBinaryFunctionComposition::Serialize(Serialization::IWriteDataStream& stream) const
{
    // Each result goes into its own variable so the second member is still written when the first
    // failed; one && expression would skip it.
    const bool functionWritten = stream.WriteObject("function", Serialization::CTypeSerializer(m_function.Get()));
    const bool binaryFunctionWritten =
        stream.WriteObject("binaryFunction", Serialization::CTypeSerializer(m_binaryFunction.Get()));
    return functionWritten && binaryFunctionWritten;
}

IBinaryFunction* CBinaryFunctionComposition::Clone() const
{
    // The clones are new objects even when the members are the borrowed shared defaults, so the
    // copy owns both.
    return new CBinaryFunctionComposition(m_function.Get()->Clone(), m_binaryFunction.Get()->Clone(), true);
}

bool CBinaryFunctionComposition::DeSerialize(const Serialization::IReadDataStream& stream)
{
    const bool functionRead = ReadMember(stream, "function", m_function, DefaultFunction());
    const bool binaryFunctionRead = ReadMember(stream, "binaryFunction", m_binaryFunction, DefaultBinaryFunction());
    return functionRead && binaryFunctionRead;
}

} // namespace Tavro::Math
