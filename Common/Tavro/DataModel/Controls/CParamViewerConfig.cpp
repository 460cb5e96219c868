/*
 * Maps between a parameter's value and a normalized position for one axis of a viewer. UpdateRange
 * caches the description's range and reruns whenever the description fires its changed event. The
 * presentation setters store reverse, response curve, log scale, zoom, offset and positions, and
 * fire the changed event. FromNormalized runs a position through the zoom window, quantisation to
 * the positions count, the direct response function, the linear or log scale and the parameter
 * type. ToNormalized takes a value back through the inverse function in the opposite order.
 */
#include "Tavro/DataModel/Controls/CParamViewerConfig.h"

#include <cmath>

#include "Tavro/Core/CIntSaturation.h"
#include "Tavro/DataModel/EParamValueCurve.h"
#include "Tavro/DataModel/Objects/IConstParamInfo.h"
#include "Tavro/DataModel/ResponseCurves.h"
#include "Tavro/Math/IFunction.h"

namespace Tavro::DataModel::Controls {

namespace {

// The type that keeps any positions count asked for and returns mapped values without rounding.
constexpr int kFloatType = 2;

bool IsTwoStateType(int type)
{
    return type == 0 || type == 3;
}

} // namespace

CParamViewerConfig::CParamViewerConfig(const Objects::IConstParamInfo& info)
    : m_info(&info),
      m_descriptionListener(this, &CParamViewerConfig::UpdateRange)
{
    // Both response functions are set before SetParamInfo fires its first events.
    GetResponseCurveFunctions(eParamValueCurveLinear, &m_direct, &m_inverse);
    SetParamInfo(info);
}

CParamViewerConfig::~CParamViewerConfig()
{
    m_info->GetChangedEvent().DetachListener(&m_descriptionListener);
}

// ---- description

void CParamViewerConfig::SetParamInfo(const Objects::IConstParamInfo& info)
{
    m_info->GetChangedEvent().DetachListener(&m_descriptionListener);
    m_info = &info;
    m_info->GetChangedEvent().AddListener(&m_descriptionListener);
    UpdateRange();
    m_paramInfoChangedEvent.Notify();
}

void CParamViewerConfig::UpdateRange()
{
    // An unset count (-1) takes the natural count, and a larger one is lowered to it: stored 11
    // with a new integer range 0 to 4 becomes 5.
    int count = m_storedPositionsCount;
    const int natural = GetNaturalPositionsCount();
    if (count == -1)
        count = natural;
    else if (natural != -1 && natural < count)
        count = natural;
    StorePositionsCount(count);

    m_min = m_info->GetMinValue();
    m_max = m_info->GetMaxValue();
    m_inverseRange = 0.0f;
    m_inverseLogRange = 0.0f;
    // A zero range leaves the inverse range 0, so ToNormalized then gives every value p = 0 before
    // the inverse curve.
    const float range = m_max - m_min;
    if (range != 0.0f)
        m_inverseRange = 1.0f / range;
    // The ratio keeps its last value while the minimum is 0: only log scale reads it, and a
    // minimum of 0 maps everything to 0 there anyway.
    if (m_min != 0.0f)
    {
        // For min 20 and max 20000: ratio 1000, inverse log range 1 / ln 1000 ≈ 0.1448.
        m_ratio = m_max / m_min;
        if (m_ratio != 1.0f)
            m_inverseLogRange = 1.0f / std::log(m_ratio);
    }

    m_changedEvent.Notify();
}

// ---- presentation

void CParamViewerConfig::SetReverse(bool reverse)
{
    if (reverse == m_reverse)
        return;
    m_reverse = reverse;
    m_reverseChangedEvent.Notify();
    m_changedEvent.Notify();
}

void CParamViewerConfig::SetResponseCurve(int kind)
{
    GetResponseCurveFunctions(kind, &m_direct, &m_inverse);
    m_changedEvent.Notify();
}

void CParamViewerConfig::SetResponseFunctions(const Math::IFunction* direct, const Math::IFunction* inverse)
{
    const Math::IFunction* identity = nullptr;
    GetResponseCurveFunctions(eParamValueCurveLinear, &identity, nullptr);
    m_direct = direct != nullptr ? direct : identity;
    m_inverse = inverse != nullptr ? inverse : identity;
    m_changedEvent.Notify();
}

void CParamViewerConfig::SetLogScale(bool logScale)
{
    if (logScale == m_logScale)
        return;
    m_logScale = logScale;
    m_changedEvent.Notify();
}

void CParamViewerConfig::SetZoom(float zoom)
{
    if (std::isnan(zoom) || zoom == m_zoom)
        return;
    // The equality test runs before the clamp, so a value that clamps to the current zoom still
    // fires both events.
    if (!(zoom >= 1.0f))
        zoom = 1.0f;
    else if (zoom > kMaxZoom)
        zoom = kMaxZoom;
    m_zoom = zoom;
    // The shift keeps the window around the offset at any zoom. At zoom 4 and offset 0.5 the shift
    // is 1.5, so FromNormalized maps position 0 to (0 + 1.5) / 4 = 0.375 and position 1 to 0.625.
    m_windowShift = (m_zoom - 1.0f) * m_offset;
    m_inverseZoom = 1.0f / m_zoom;
    m_zoomChangedEvent.Notify();
    m_changedEvent.Notify();
}

void CParamViewerConfig::SetOffset(float offset)
{
    // Infinite and NaN offsets are refused; finite offsets are stored without a range limit.
    if (!std::isfinite(offset) || offset == m_offset)
        return;
    m_offset = offset;
    m_windowShift = (m_zoom - 1.0f) * m_offset;
    m_offsetChangedEvent.Notify();
    m_changedEvent.Notify();
}

void CParamViewerConfig::SetAbsolutePositions(bool absolute)
{
    if (absolute == m_absolutePositions)
        return;
    m_absolutePositions = absolute;
    m_changedEvent.Notify();
}

// ---- positions

int CParamViewerConfig::GetNaturalPositionsCount() const
{
    const int type = m_info->GetType();
    if (IsTwoStateType(type))
        return 2;
    if (type != 1)
        return -1;

    // Integer parameters get one position per whole value: range 0 to 127 gives 128, and range
    // -0.5 to 2 gives 3.5, truncated to 3. NaN or a count of -1 or less means no natural count
    // (-1).
    const float count = (m_info->GetMaxValue() + 1.0f) - m_info->GetMinValue();
    if (std::isnan(count) || count <= -1.0f)
        return -1;
    if (count >= static_cast<float>(kMaxPositionsCount))
        return kMaxPositionsCount;
    return Core::CIntSaturation::Truncate(count);
}

void CParamViewerConfig::SetPositionsCount(int count)
{
    const int before = m_storedPositionsCount;
    StorePositionsCount(count);
    if (m_storedPositionsCount != before)
        m_changedEvent.Notify();
}

void CParamViewerConfig::StorePositionsCount(int count)
{
    // Non-float types cap the count at the natural count, and a negative request takes it: asking
    // a two-state parameter for 5 stores 2.
    if (m_info->GetType() != kFloatType)
    {
        const int natural = GetNaturalPositionsCount();
        if (count > natural || count < 0)
            count = natural;
    }
    // 0 becomes one position, and any negative becomes -1, the unset count.
    if (count > kMaxPositionsCount)
        count = kMaxPositionsCount;
    else if (count == 0)
        count = 1;
    else if (count < 0)
        count = -1;
    m_storedPositionsCount = count;
}

void CParamViewerConfig::ResetPositionsCount()
{
    SetPositionsCount(GetNaturalPositionsCount());
}

int CParamViewerConfig::GetPositionsCount() const
{
    if (m_absolutePositions || m_storedPositionsCount < 0)
        return m_storedPositionsCount;
    // Window-relative positions scale with the zoom: stored 11 at zoom 4 gives (10 * 4) + 1 = 41.
    const float total = static_cast<float>(m_storedPositionsCount - 1) * m_zoom + 1.0f;
    if (total >= static_cast<float>(kMaxPositionsCount))
        return kMaxPositionsCount;
    return Core::CIntSaturation::Truncate(total);
}

float CParamViewerConfig::GetVisiblePositionsCount() const
{
    if (m_storedPositionsCount < 0)
        return -1.0f;
    // Divides the zoom back out: 41 at zoom 4 gives (40 / 4) + 1 = 11 visible positions.
    return static_cast<float>(GetPositionsCount() - 1) * m_inverseZoom + 1.0f;
}

// ---- conversions

float CParamViewerConfig::Quantize(float position, int count)
{
    // The rounding of the drawers: the product in single precision, the half added in double,
    // truncated toward zero.
    const float steps = static_cast<float>(count - 1);
    // For position 0.26 and count 11: 0.26 * 10 = 2.6, plus 0.5 is 3.1, truncated to 3, giving
    // 0.3. Truncation toward zero makes -2.6 round to -2.
    const double step = std::trunc(static_cast<double>(position * steps) + 0.5);
    return static_cast<float>(step) / steps;
}

float CParamViewerConfig::FromNormalized(float position) const
{
    // The position is placed inside the zoom window before quantisation. A single position always
    // maps to 0.
    float u = (position + m_windowShift) * m_inverseZoom;
    const int count = GetPositionsCount();
    if (count > 1)
        u = Quantize(u, count);
    else if (count == 1)
        u = 0.0f;

    // Reverse is applied after quantisation and before the direct curve.
    const float p = m_direct->Evaluate(m_reverse ? 1.0f - u : u);
    float value;
    if (m_logScale)
        value = m_min == 0.0f ? 0.0f : m_min * std::pow(m_ratio, p);
    else
        value = m_min + (m_max - m_min) * p;

    const int type = m_info->GetType();
    if (type == kFloatType)
        return value;
    if (IsTwoStateType(type))
    {
        const float low = m_info->GetMinValue();
        const float high = m_info->GetMaxValue();
        // Values above the midpoint take the maximum; the midpoint itself and below take the
        // minimum.
        return value > (low + high) / 2.0f ? high : low;
    }
    const double exact = value;
    // Rounds half away from zero: 2.5 gives 3 and -2.5 gives -3.
    return static_cast<float>(exact > 0.0 ? std::trunc(exact + 0.5) : std::trunc(exact - 0.5));
}

float CParamViewerConfig::ToNormalized(bool clamp, float value) const
{
    float p;
    if (m_logScale)
        p = m_min == 0.0f ? 0.0f : std::log(value / m_min) * m_inverseLogRange;
    else
        p = (value - m_min) * m_inverseRange;

    // This is the reverse of FromNormalized: scale, inverse curve, reverse, quantisation, then the
    // zoom window.
    float y = m_inverse->Evaluate(p);
    if (m_reverse)
        y = 1.0f - y;

    if (m_storedPositionsCount != -1)
    {
        const int count = GetPositionsCount();
        if (count > 1)
            y = Quantize(y, count);
        else
            y = static_cast<float>(std::trunc(static_cast<double>(static_cast<float>(count - 1) * y) + 0.5));
    }

    // Inverts u = (x + shift) / zoom from FromNormalized.
    float x = y * m_zoom - m_windowShift;
    if (clamp)
    {
        // Written so that a position that is not a number clamps to 1.
        if (!(x < 1.0f))
            x = 1.0f;
        if (!(x > 0.0f))
            x = 0.0f;
    }
    return x;
}

float CParamViewerConfig::GetNormalizedDefault(bool clamp) const
{
    return ToNormalized(clamp, m_info->GetDefaultValue());
}

float CParamViewerConfig::GetNormalizedLow(bool clamp) const
{
    // Under reverse the maximum is the value shown at the low end, so Low asks for the maximum and
    // High for the minimum.
    return ToNormalized(clamp, m_reverse ? m_info->GetMaxValue() : m_info->GetMinValue());
}

float CParamViewerConfig::GetNormalizedHigh(bool clamp) const
{
    return ToNormalized(clamp, m_reverse ? m_info->GetMinValue() : m_info->GetMaxValue());
}

} // namespace Tavro::DataModel::Controls
