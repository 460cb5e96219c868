#pragma once

#include "Tavro/SkinEngine/Model/DescribeProperty.h"
#include "Tavro/SkinEngine/Model/SkinAttributes.h"

#include <cfloat>
#include <cmath>
#include <cstring>

#include "Tavro/Containers/IConstNamedAttributes.h"
#include "Tavro/Core/CCharString.h"
#include "Tavro/Core/IMessageLog.h"
#include "Tavro/DataModel/Objects/CParamInfo.h"
#include "Tavro/DataModel/Templates/TCaptureValueWrapper.h"
#include "Tavro/DataModel/Templates/TMemberGetter.h"
#include "Tavro/SkinEngine/ISkinModel.h"
#include "Tavro/SkinEngine/Model/CSkinModelFactory.h"
#include "Tavro/SkinEngine/Model/ISkinModelExposure.h"

// What the source files of CSkinModelFactory share (passes and link phase, object elements,
// link elements): the codes handed to the model, the attribute readers and the exposed
// boolean property. Included by those files only.
namespace Tavro::SkinEngine::SkinModelFactoryDetail {

// The "own" argument of the model's registrations: the model takes the object over, or not.
constexpr int kOwned = 1;
constexpr int kNotOwned = 0;
// The exposure flags of the strings the factory makes itself: the object under its id (1),
// its description objects (2) and its default value object (4).
constexpr int kObjectInfoAndDefault = 7;
// Parameter type codes (IConstParamInfo::GetType).
constexpr int kBooleanType = 0;
constexpr int kIntegerType = 1;

inline bool HasText(const char* text)
{
    return text != nullptr && *text != '\0';
}

using SkinAttributes::IsAttributeEqual;

// The attribute as a finite float; current when absent, not a number, or not finite.
inline float ReadFiniteFloat(const Containers::IConstNamedAttributes& attributes, const char* name, float current)
{
    const char* text = attributes.GetAttribute(name);
    double value = 0.0;
    if (text == nullptr || Core::CCharString::ParseDouble(text, value) == 0)
        return current;
    if (!std::isfinite(value) || std::fabs(value) > static_cast<double>(FLT_MAX))
        return current;
    return static_cast<float>(value);
}

} // namespace Tavro::SkinEngine::SkinModelFactoryDetail

namespace Tavro::SkinEngine {

template <class TTarget, class TGetter, class TSetter>
bool CSkinModelFactory::ExposeBooleanProperty(TTarget* target, const char* id, const char* property, const char* labels,
                                              TGetter getter, TSetter setter, Core::IEventProvider* changed)
{
    using DataModel::Objects::CParamInfo;
    using DataModel::Objects::IConstParamInfo;
    Core::CCharString name(id);
    name.Append(".");
    name.Append(property);
    const int flags = m_exposure->GetParamExposure(name.GetString());
    if (flags == 0)
        return true;
    // The getter may belong to a virtual base of the target: called the way the wrapper calls it.
    const bool current = DataModel::TMemberGetter<TTarget, bool>(getter)(*target);
    CParamInfo info;
    DescribeProperty(info, name.GetString(), 0.0f, 1.0f, labels, current ? 1.0f : 0.0f,
                     SkinModelFactoryDetail::kBooleanType, nullptr);
    using TWrapper =
        DataModel::TCaptureValueWrapper<TTarget, IConstParamInfo, CParamInfo, bool, bool, Core::CEventProvider>;
    auto* wrapper = new TWrapper(target, getter, setter, nullptr, nullptr, changed, nullptr, nullptr);
    wrapper->GetWritableInfo().CopyFrom(info);
    return m_target->AddParamDisconnectable(name.GetString(), wrapper, flags, SkinModelFactoryDetail::kOwned);
}

} // namespace Tavro::SkinEngine
