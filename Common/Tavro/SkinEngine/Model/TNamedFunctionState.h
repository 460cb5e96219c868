#pragma once

#include "Tavro/Serialization/IDeSerialize.h"
#include "Tavro/Serialization/IReadDataStream.h"
#include "Tavro/Serialization/TSerializableNamedTypedPointer.h"

namespace Tavro::SkinEngine {

// One curve or surface item of a skin model state: a name and a function (I is IFunction or
// IBinaryFunction), stored as "name" and "value" (the function as a polymorphic member).
//
// Unlike the plain named pointer it reads a stored empty function ("isNull" true) as a valid
// item without a function, which the model skips when the state is applied: one empty item
// must not fail the whole list, and with it the record, losing every other stored value. An
// item whose name, type or content cannot be read still fails.
//
// Copies share the function; the state that holds the items deletes the functions.
template <class I>
class TNamedFunctionState : public Serialization::TSerializableNamedTypedPointer<I>
{
    using TBase = Serialization::TSerializableNamedTypedPointer<I>;

public:
    TNamedFunctionState() = default;
    TNamedFunctionState(const char* name, I* function) : TBase(name, function) {}

    bool DeSerialize(const Serialization::IReadDataStream& stream) override
    {
        if (TBase::DeSerialize(stream))
            return true;
        return this->GetObject() == nullptr && HasName(stream) && HoldsEmptyFunction(stream);
    }

private:
    // Reads the polymorphic member's "isNull" flag only.
    class CEmptyFunctionProbe : public virtual Serialization::IDeSerialize
    {
    public:
        bool DeSerialize(const Serialization::IReadDataStream& stream) override
        {
            bool isNull = false;
            return stream.ReadBool("isNull", isNull) && isNull;
        }
    };

    static bool HasName(const Serialization::IReadDataStream& stream)
    {
        char* text = nullptr;
        const bool read = stream.ReadString("name", text);
        delete[] text;
        return read;
    }

    static bool HoldsEmptyFunction(const Serialization::IReadDataStream& stream)
    {
        CEmptyFunctionProbe probe;
        return stream.ReadObject("value", probe);
    }
};

// An item read from a stored list but not kept must not leave its function without owner.
template <class I>
void DiscardUnkeptElement(TNamedFunctionState<I>& element)
{
    element.DestroyObject();
}

} // namespace Tavro::SkinEngine
