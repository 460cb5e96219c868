/*
 * Adds the listener to the provider on construction and detaches it on destruction; a null
 * provider skips both, so nothing is registered.
 */
#include "Tavro/CoreUtilities/CCallbackHelper.h"

#include "Tavro/Core/IEventProvider.h"

namespace Tavro {
namespace CoreUtilities {

CCallbackHelper::CCallbackHelper(Core::IEventProvider* provider, Core::ICommand* listener)
    : m_provider(provider),
      m_listener(listener)
{
    if (m_provider != nullptr)
    {
        m_provider->AddListener(m_listener);
    }
}

CCallbackHelper::~CCallbackHelper()
{
    if (m_provider != nullptr)
    {
        m_provider->DetachListener(m_listener);
    }
}

} // namespace CoreUtilities
} // namespace Tavro
