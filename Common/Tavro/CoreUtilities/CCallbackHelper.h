#pragma once

namespace Tavro {
namespace Core {
class ICommand;
class IEventProvider;
} // namespace Core

namespace CoreUtilities {

// Ties a listener's registration to the lifetime of this object: the constructor adds the
// listener to the provider, the destructor detaches it. Owns neither; both must outlive the
// helper. Construct and destroy it on the provider's thread. A null provider registers
// nothing.
class CCallbackHelper
{
public:
    CCallbackHelper(Core::IEventProvider* provider, Core::ICommand* listener);
    CCallbackHelper(const CCallbackHelper&) = delete;
    CCallbackHelper& operator=(const CCallbackHelper&) = delete;

    ~CCallbackHelper();

private:
    Core::IEventProvider* m_provider;
    Core::ICommand* m_listener;
};

} // namespace CoreUtilities
} // namespace Tavro
