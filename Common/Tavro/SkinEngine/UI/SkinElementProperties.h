#pragma once

#include "Tavro/Containers/INamedAttributes.h"
#include "Tavro/Core/IEventProvider.h"
#include "Tavro/DataModel/Objects/CEnumToText.h"
#include "Tavro/DataModel/Objects/CParamInfo.h"
#include "Tavro/DataModel/Templates/TCaptureValueWrapper.h"
#include "Tavro/DataModel/Templates/TConstCaptureValueWrapper.h"
#include "Tavro/SkinEngine/ISkinModel.h"
#include "Tavro/SkinEngine/Model/CSkinModelFactory.h"
#include "Tavro/SkinEngine/Model/DescribeProperty.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

// Attribute readers and property registrations shared by the element handlers:
// bounded numbers and counts, colours, and the drawer, view and 3-D object properties that
// the elements publish as skin-model parameters (each described as the exposed-property rule
// wants: name, range, value texts, default, then type).
namespace Tavro::SkinEngine::SkinElementProperties {

// Counts the elements allocate or loop over are kept within these.
constexpr int kMaxPositionsCount = 65536;
constexpr int kDefaultPositionsCount = 1024;
constexpr int kMaxSubdivisions = 1000;
// Sizes and margins in pixels.
constexpr int kMaxPixels = 16384;
constexpr int kMaxMargin = kMaxPixels;

constexpr int kBooleanType = 0;
constexpr int kIntegerType = 1;
constexpr int kNumberType = 2;

// What a published property says of itself.
struct SPropertyRange
{
    float minValue;
    float maxValue;
    // Value texts separated by ';' (null: none), numbered from firstLabel.
    const char* labels;
    int firstLabel;
    int type;
};

constexpr SPropertyRange kExtraPixelsRange{0.0f, 2147483648.0f, nullptr, 0, kIntegerType};
constexpr SPropertyRange kPositionsCountRange{0.0f, 2147483648.0f, nullptr, 0, kIntegerType};
constexpr SPropertyRange kGraphStyleRange{0.0f, 1.0f, "Dots;Curve", 0, kIntegerType};

// The attribute's leading decimal number; the default when absent, unreadable or not finite.
inline float ReadNumber(const Containers::IConstNamedAttributes& attributes, const char* name, float defaultValue)
{
    const char* text = attributes.GetAttribute(name);
    if (text == nullptr)
        return defaultValue;
    char* end = nullptr;
    const double value = std::strtod(text, &end);
    if (end == text || !std::isfinite(value) || std::fabs(value) > 3.0e38)
        return defaultValue;
    return static_cast<float>(value);
}

// An integer attribute within 0..maximum (a negative one gives 0); the default when absent or
// without a digit.
inline int ReadCount(const Containers::IConstNamedAttributes& attributes, const char* name, int defaultValue,
                     int maximum)
{
    return std::clamp(CSkinModelFactory::ReadIntAttribute(attributes, name, defaultValue), 0, maximum);
}

// "width" or "height": -1 when absent or -1 (automatic), else within 0..kMaxPixels.
inline int ReadDimension(const Containers::IConstNamedAttributes& attributes, const char* name)
{
    const int value = CSkinModelFactory::ReadIntAttribute(attributes, name, -1);
    return value == -1 ? -1 : std::clamp(value, 0, kMaxPixels);
}

template <class TWrapper>
void Describe(TWrapper& wrapper, const char* name, const SPropertyRange& range, float current)
{
    DataModel::Objects::CParamInfo info;
    const bool fromZero = range.firstLabel == 0;
    DescribeProperty(info, name, range.minValue, range.maxValue, fromZero ? range.labels : nullptr, current,
                     range.type);
    if (!fromZero && range.labels != nullptr)
    {
        // Texts numbered from another first value: set, then the default and type again as
        // a description built in that order has them.
        info.SetValueToText(new DataModel::Objects::CEnumToText(range.labels, range.firstLabel), true);
        info.SetDefaultValue(current);
        info.SetType(range.type);
    }
    wrapper.GetWritableInfo().CopyFrom(info);
}

// A read-write property of target registered under name, owned by the model; false when the
// model refuses the name.
template <class TTarget, class TValue>
bool ExposeValue(ISkinModel& model, const char* name, int flags, TTarget& target,
                 typename DataModel::TCaptureValueWrapper<TTarget, DataModel::Objects::IConstParamInfo,
                                                          DataModel::Objects::CParamInfo, TValue, TValue,
                                                          Core::CEventProvider>::TGetter getter,
                 void (TTarget::*setter)(TValue), Core::IEventProvider* changed, Core::IEventProvider* captureBegin,
                 Core::IEventProvider* captureEnd, const SPropertyRange& range)
{
    using TWrapper =
        DataModel::TCaptureValueWrapper<TTarget, DataModel::Objects::IConstParamInfo, DataModel::Objects::CParamInfo,
                                        TValue, TValue, Core::CEventProvider>;
    auto* wrapper = new TWrapper(&target, getter, setter, nullptr, nullptr, changed, captureBegin, captureEnd);
    Describe(*wrapper, name, range, wrapper->GetValue());
    return model.AddParamDisconnectable(name, wrapper, flags, 1);
}

// A read-only property of target registered under name, owned by the model.
template <class TTarget, class TValue>
bool ExposeConstValue(ISkinModel& model, const char* name, int flags, TTarget& target,
                      typename DataModel::TConstCaptureValueWrapper<TTarget, DataModel::Objects::IConstParamInfo,
                                                                    DataModel::Objects::CParamInfo, TValue,
                                                                    Core::CEventProvider>::TGetter getter,
                      Core::IEventProvider* changed, const SPropertyRange& range)
{
    using TWrapper = DataModel::TConstCaptureValueWrapper<TTarget, DataModel::Objects::IConstParamInfo,
                                                          DataModel::Objects::CParamInfo, TValue, Core::CEventProvider>;
    auto* wrapper = new TWrapper(&target, getter, changed, nullptr, nullptr);
    Describe(*wrapper, name, range, wrapper->GetValue());
    return model.AddConstParamDisconnectable(name, wrapper, flags, 1);
}

} // namespace Tavro::SkinEngine::SkinElementProperties
