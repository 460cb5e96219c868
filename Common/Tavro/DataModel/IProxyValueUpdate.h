#pragma once

namespace Tavro::DataModel {

// The one operation every capture-object proxy offers: publish a value change that the
// proxy has heard of but not yet passed on. Timer proxies run it on each tick; any holder of
// this face may run it earlier to flush a pending change at once.
class IProxyValueUpdate
{
public:
    // The proxy's own thread (for timer proxies, the timer provider's thread): fires the
    // proxy's value-changed event when a source change is pending, else does nothing.
    virtual void UpdateValue() = 0;

    virtual ~IProxyValueUpdate() = default;
};

} // namespace Tavro::DataModel
