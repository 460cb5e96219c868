#pragma once

#include "Tavro/Core/IEventProvider.h"
#include "Tavro/DataModel/IConstObjectInfo.h"
#include "Tavro/DataModel/Objects/IConstCurveInfo.h"

namespace Tavro::Math {
class IFunction;
}

namespace Tavro::DataModel::Objects {

// A curve reachable only through copies: the producer may change it on another thread, so a
// reader never holds the curve itself but asks for a copy whenever the value-changed event
// has told it of a change. The plug-in's output curves reach the user interface this way.
class IConstCurveFactory
{
public:
    // The curve's description; GetInfo returns the same object, typed.
    virtual const IConstObjectInfo& GetObjectInfo() const = 0;
    virtual const IConstCurveInfo& GetInfo() const = 0;

    // A new copy of the current curve, never null; the caller owns it. The implementation
    // locks its own data while copying, so any thread may call it.
    virtual Math::IFunction* CreateCurve() const = 0;

    // Fired whenever the curve changes, possibly on another thread than the reader's.
    virtual Core::IEventProvider& GetValueChangedEvent() const = 0;

    virtual ~IConstCurveFactory() = default;
};

} // namespace Tavro::DataModel::Objects
