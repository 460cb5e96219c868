#pragma once

namespace Tavro {
namespace Core {

// Only a virtual destructor: lets an owner keep a list of objects of unrelated classes and
// destroy them all (see TDestroyAdapter).
class IDestroy
{
public:
    virtual ~IDestroy() = default;
};

} // namespace Core
} // namespace Tavro
