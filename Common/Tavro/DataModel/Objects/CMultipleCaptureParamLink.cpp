/*
 * Combines source parameters into one value and writes it to the targets. Update first checks the
 * trigger range, then Compute runs the mux function over the raw sources or over reused normalized
 * copies. Compute then applies the response function, the clamp and the reverse. Update writes the
 * result into each target except the ones it skips, denormalizing when needed. The option setters
 * call Update directly.
 */
#include "Tavro/DataModel/Objects/CMultipleCaptureParamLink.h"

#include "Tavro/Containers/TStdConstIterator.h"
#include "Tavro/DataModel/Objects/IConstParamInfo.h"
#include "Tavro/Math/FunctionsLibrary.h"
#include "Tavro/Math/IFunction.h"
#include "Tavro/Math/TFunction.h"

namespace Tavro::DataModel::Objects {

namespace {

typedef CMultipleCaptureParamLink::COperandIterator COperandIterator;
namespace Library = Math::FunctionsLibrary;

struct CPointerToReference
{
    // Lets the operand iterator present each owned TValue through the read-only value interface
    // that the mux functions take.
    static const Core::TIConstValue<float>& Get(const std::unique_ptr<Core::TValue<float>>& value) { return *value; }
};

// Used both for the operands and for the trigger test, so both work in the same relative space.
float Normalized(const CMultipleCaptureParamLink::CSource& param)
{
    const IConstParamInfo& info = param.GetInfo();
    return Library::Normalize(param.GetValue(), info.GetMinValue(), info.GetMaxValue());
}

// The running result is replaced by every operand (the first again included) for which
// replace(operand, result) holds.
template <class Replace>
float Select(COperandIterator& operands, Replace replace)
{
    operands.First();
    if (operands.IsEnd())
        return 0.0f;
    // The loop starts at the first operand again, and comparing it with itself never replaces it.
    // Example: 3, 7, 5 with ">" gives 3, then 7, then keeps 7.
    float result = operands.GetCurrent().GetValue();
    for (; !operands.IsEnd(); operands.Next())
    {
        const float value = operands.GetCurrent().GetValue();
        if (replace(value, result))
            result = value;
    }
    return result;
}

// 1 while holds(previous, next) for every pair of neighbours, 0 at the first pair that fails.
template <class Holds>
float OrderTest(COperandIterator& operands, Holds holds)
{
    operands.First();
    // Nothing to compare: every comparison holds. Update never gets here without operands,
    // but a direct caller must not read past the end.
    if (operands.IsEnd())
        return 1.0f;
    float previous = operands.GetCurrent().GetValue();
    // Each operand is compared only with its neighbour. Example: 1, 2, 2 fails "<" at the pair 2,
    // 2 and gives 0, but passes "<=" and gives 1.
    for (operands.Next(); !operands.IsEnd(); operands.Next())
    {
        const float next = operands.GetCurrent().GetValue();
        if (!holds(previous, next))
            return 0.0f;
        previous = next;
    }
    return 1.0f;
}

} // namespace

CMultipleCaptureParamLink::CMultipleCaptureParamLink()
    : m_responseFunction(Math::TFunction<&Library::Identity>::GetInstance())
{
}

CMultipleCaptureParamLink::~CMultipleCaptureParamLink() = default;

// ---- options

void CMultipleCaptureParamLink::SetMuxFunction(TMuxFunction function)
{
    m_muxFunction = function;
    if (IsEnabled() && !m_modifyOnly)
        Update(nullptr);
}

void CMultipleCaptureParamLink::SetNormalized(bool normalized)
{
    if (normalized == m_normalized)
        return;
    m_normalized = normalized;
    if (IsEnabled() && !m_modifyOnly)
        Update(nullptr);
}

void CMultipleCaptureParamLink::SetReverse(bool reverse)
{
    if (reverse == m_reverse)
        return;
    m_reverse = reverse;
    if (IsEnabled() && !m_modifyOnly)
        Update(nullptr);
    // Fired after the recompute, so listeners see the targets already written with the new
    // direction when the link is enabled.
    m_reverseChangedEvent.Notify();
}

bool CMultipleCaptureParamLink::IsInTriggerRange(const CSource* param) const
{
    if (param == nullptr)
        return true;
    // The bounds are compared in the space that Update combines in: relative to the range when
    // normalized, raw otherwise.
    const float v = m_normalized ? Normalized(*param) : param->GetValue();
    return (!m_hasTriggerMin || v >= m_triggerMin) && (!m_hasTriggerMax || v <= m_triggerMax);
}

// ---- mux functions

float CMultipleCaptureParamLink::MuxMax(COperandIterator& operands)
{
    return Select(operands, [](float value, float result) { return value > result; });
}

float CMultipleCaptureParamLink::MuxMin(COperandIterator& operands)
{
    return Select(operands, [](float value, float result) { return value < result; });
}

float CMultipleCaptureParamLink::MuxMean(COperandIterator& operands)
{
    float sum = 0.0f;
    int32_t count = 0;
    for (operands.First(); !operands.IsEnd(); operands.Next())
    {
        sum += operands.GetCurrent().GetValue();
        ++count;
    }
    // Without operands, 0 is returned instead of dividing by zero.
    return count == 0 ? 0.0f : sum / static_cast<float>(count);
}

float CMultipleCaptureParamLink::MuxNegativeMax(COperandIterator& operands)
{
    // The negation comes after the selection. Example: operands 2 and 5 give -5, not the larger of
    // -2 and -5.
    return -MuxMax(operands);
}

float CMultipleCaptureParamLink::MuxNegativeMin(COperandIterator& operands)
{
    return -MuxMin(operands);
}

float CMultipleCaptureParamLink::MuxNegativeMean(COperandIterator& operands)
{
    return -MuxMean(operands);
}

float CMultipleCaptureParamLink::MuxIncreasing(COperandIterator& operands)
{
    return OrderTest(operands, [](float previous, float next) { return previous < next; });
}

float CMultipleCaptureParamLink::MuxNonDecreasing(COperandIterator& operands)
{
    return OrderTest(operands, [](float previous, float next) { return previous <= next; });
}

float CMultipleCaptureParamLink::MuxDecreasing(COperandIterator& operands)
{
    return OrderTest(operands, [](float previous, float next) { return previous > next; });
}

float CMultipleCaptureParamLink::MuxNonIncreasing(COperandIterator& operands)
{
    return OrderTest(operands, [](float previous, float next) { return previous >= next; });
}

float CMultipleCaptureParamLink::MuxAllEqual(COperandIterator& operands)
{
    return OrderTest(operands, [](float previous, float next) { return previous == next; });
}

// ---- update

void CMultipleCaptureParamLink::Update(CSource* changed)
{
    // Checked first, so a change outside the range leaves every target untouched. An update with
    // no changed source always passes this check.
    if (!IsInTriggerRange(changed))
        return;
    if (GetSources().empty() || m_muxFunction == nullptr)
        return;
    // Computed once for all targets; the targets differ only in how it is denormalized.
    const float y = Compute();
    const bool hasTrigger = m_hasTriggerMin || m_hasTriggerMax;
    // By index: a target's listeners may add targets while this runs.
    const std::vector<CTarget*>& targets = GetTargets();
    for (size_t i = 0; i < targets.size(); ++i)
    {
        CTarget* target = targets[i];
        if (changed != nullptr)
        {
            if (IsSameObject(target, changed))
                continue;
        }
        else if (hasTrigger && IsInTriggerRange(target))
        {
            // Such a target counts as one of the sources that set the value.
            continue;
        }
        if (m_normalized)
        {
            const IConstParamInfo& info = target->GetInfo();
            // Writes y at the same relative position in this target's own range, which may differ
            // from the sources' ranges.
            target->SetValue(Library::Denormalize(y, info.GetMinValue(), info.GetMaxValue()));
        }
        else
        {
            target->SetValue(y);
        }
    }
}

void CMultipleCaptureParamLink::OnDisconnected()
{
    // Cleared on disconnect; Compute builds the slots again as sources come back.
    m_normalizedOperands.clear();
}

float CMultipleCaptureParamLink::Compute()
{
    const CItems& sources = GetSources();
    float m;
    if (m_normalized)
    {
        const size_t count = sources.size();
        // Sized to the source count, keeping existing slots so that later updates reuse their
        // TValue objects.
        if (m_normalizedOperands.size() > count)
            m_normalizedOperands.resize(count);
        while (m_normalizedOperands.size() < count)
            m_normalizedOperands.push_back(std::make_unique<Core::TValue<float>>());
        for (size_t i = 0; i < count; ++i)
            m_normalizedOperands[i]->SetValue(Normalized(*sources[i].m_source));
        Containers::TStdConstIterator<Core::TIConstValue<float>, std::vector<std::unique_ptr<Core::TValue<float>>>,
                                      CPointerToReference>
            operands(m_normalizedOperands);
        // Both branches hand the mux function the same iterator interface: normalized copies here,
        // the sources themselves below.
        m = m_muxFunction(operands);
    }
    else
    {
        Containers::TStdConstIterator<Core::TIConstValue<float>, CItems, CItemToValue> operands(sources);
        m = m_muxFunction(operands);
    }
    // Maps the mux result; the response is the identity by default.
    float y = m_responseFunction->Evaluate(m);
    if (m_normalized)
    {
        // Written this way round so that a NaN becomes 1.
        if (!(y <= 1.0f))
            y = 1.0f;
        // Example: a response of 1.3 becomes 1, -0.2 becomes 0 and NaN becomes 1. Reversed
        // afterwards, those give 0, 1 and 0.
        if (y < 0.0f)
            y = 0.0f;
    }
    // Applied to raw values as well. Example: a raw 40 becomes -39.
    if (m_reverse)
        y = 1.0f - y;
    return y;
}

} // namespace Tavro::DataModel::Objects
