#pragma once

#include "Tavro/Math/FunctionMember.h"
#include "Tavro/Math/IBinaryFunction.h"
#include "Tavro/Math/TBinaryFunction.h"
#include "Tavro/Serialization/CTypeSerializer.h"
#include "Tavro/Serialization/IReadDataStream.h"
#include "Tavro/Serialization/IWriteDataStream.h"

namespace Tavro::Math {

// Two function objects of the same interface I (IFunction, IBinaryFunction or IConstant)
// joined by a function of two variables: result = combineFunction(func1(args), func2(args)),
// func1 always evaluated first. The formula builders make one per operator between two
// sub-formulas. CFunctionsCombination, CBinaryFunctionsCombination and
// CConstantsCombination are its only classes.
//
// Ownership: one flag for all three members; when it is set the combination deletes them
// when it is destroyed or reads new ones. After DeSerialize it always owns them.
// Invariant: no member is ever null (the constructors' callers pass real objects).
// No lock: DeSerialize must not overlap an evaluation on another thread.
template <class I>
class TNFunctionsCombination : public virtual I
{
public:
    TNFunctionsCombination(const I* func1, const I* func2, const IBinaryFunction* combineFunction, bool owned)
        : m_func1(func1),
          m_func2(func2),
          m_combineFunction(combineFunction),
          m_owned(owned)
    {
    }

    TNFunctionsCombination(const TNFunctionsCombination&) = delete;
    TNFunctionsCombination& operator=(const TNFunctionsCombination&) = delete;

    // Writes the polymorphic members "func1", "func2" and "combineFunction", in that order;
    // all three are attempted, true only when all were written.
    bool Serialize(Serialization::IWriteDataStream& stream) const override
    {
        using Serialization::CTypeSerializer;
        const bool func1Written = stream.WriteObject("func1", CTypeSerializer(m_func1));
        const bool func2Written = stream.WriteObject("func2", CTypeSerializer(m_func2));
        const bool combineWritten = stream.WriteObject("combineFunction", CTypeSerializer(m_combineFunction));
        return func1Written && func2Written && combineWritten;
    }

    ~TNFunctionsCombination() override { DeleteOwned(); }

    // Reads "func1", "func2" (as I) and "combineFunction" (as IBinaryFunction); all three are
    // attempted. A member that cannot be read, or is stored as null, is replaced by its
    // default: CreateDefaultFunction for the operands, a new Average object for the
    // combining function. Every member is then a new object, owned. True only when all
    // three were read.
    bool DeSerialize(const Serialization::IReadDataStream& stream) override
    {
        DeleteOwned();
        m_func1 = nullptr;
        m_func2 = nullptr;
        m_combineFunction = nullptr;

        const bool func1Read = ReadMember<I>(stream, "func1", m_func1);
        if (!func1Read)
            m_func1 = CreateDefaultFunction();
        const bool func2Read = ReadMember<I>(stream, "func2", m_func2);
        if (!func2Read)
            m_func2 = CreateDefaultFunction();
        const bool combineRead = ReadMember<IBinaryFunction>(stream, "combineFunction", m_combineFunction);
        if (!combineRead)
            m_combineFunction = CreateDefaultCombineFunction();
        m_owned = true;
        return func1Read && func2Read && combineRead;
    }

    // A new default operand, owned by the caller.
    virtual I* CreateDefaultFunction() const = 0;

protected:
    // A new Average object: the combining function that a failed read installs.
    static IBinaryFunction* CreateDefaultCombineFunction()
    {
        return TBinaryFunction<&FunctionsLibrary::Average>::GetInstance()->Clone();
    }

    const I* m_func1;
    const I* m_func2;
    const IBinaryFunction* m_combineFunction;
    bool m_owned;

private:
    void DeleteOwned()
    {
        if (!m_owned)
            return;
        delete m_func1;
        delete m_func2;
        delete m_combineFunction;
    }

    // A member that cannot be read (or is stored as null) leaves target untouched.
    template <class J>
    static bool ReadMember(const Serialization::IReadDataStream& stream, const char* name, const J*& target)
    {
        const J* object = FunctionMember::Read<J>(stream, name);
        if (object == nullptr)
            return false;
        target = object;
        return true;
    }
};

} // namespace Tavro::Math
