#pragma once

#include "Tavro/Serialization/IDeSerialize.h"
#include "Tavro/Serialization/ISerialize.h"

namespace Tavro::Serialization {

// Both directions of persistence. The bases are virtual: a class may reach them along
// several paths (a function interface and a settings interface, for example).
class ISerializable : public virtual ISerialize, public virtual IDeSerialize
{
public:
    ~ISerializable() override {}
};

} // namespace Tavro::Serialization
