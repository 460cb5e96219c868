#pragma once

#include "Tavro/Serialization/ISerializable.h"

namespace Tavro::Serialization {

// A persistent object whose concrete class is known only at run time. Its class GUID is
// stored beside its values so that a reader can recreate it through the object factory.
class ITypeSerializable : public virtual ISerializable
{
public:
    ~ITypeSerializable() override {}

    // The class GUID text of the concrete class, exactly as registered (letter case
    // included). Static storage: valid for the life of the process. Null means "no type":
    // the polymorphic member writer then stores the member as present but untyped.
    virtual const char* GetTypeId() const = 0;
};

} // namespace Tavro::Serialization
