#pragma once

namespace Tavro {
namespace Core {

// A connection point: binds the implementation to a target of type T. Null unbinds. The
// implementation does not own the target; the caller keeps it alive while connected.
template <class T>
class TIConnect
{
public:
    virtual void Connect(T* target) = 0;

    virtual ~TIConnect() = default;
};

} // namespace Core
} // namespace Tavro
