#include "Tavro/DataModel/Objects/CEnumToText.h"

#include "Tavro/Core/CStringTokenizer.h"

#include <cmath>
#include <cstring>

namespace Tavro::DataModel::Objects {

namespace {

const char* const kOutOfBounds = "Out Of Bounds";

char* NewCopy(const char* text)
{
    const size_t size = std::strlen(text) + 1;
    char* copy = new char[size];
    std::memcpy(copy, text, size);
    return copy;
}

} // namespace

CEnumToText::CEnumToText(const char* labels, int firstValue)
    : m_labels(Core::CStepGrowthStrategy(1)),
      m_firstValue(firstValue)
{
    SetLabels(labels, firstValue);
}

CEnumToText::~CEnumToText() = default;

void CEnumToText::ToText(char** out, float value) const
{
    // Rounding with floor keeps negative values on their own label (trunc(-1 + 0.5) would
    // give 0). The index stays in double so that huge values cannot overflow an int.
    const double index = std::floor(static_cast<double>(value) + 0.5) - m_firstValue;
    if (index >= 0.0 && index < static_cast<double>(m_labels.GetCount()))
        *out = NewCopy(m_labels[static_cast<int32_t>(index)].GetString());
    else
        *out = NewCopy(kOutOfBounds);
}

IParamValueToText* CEnumToText::Clone() const
{
    CEnumToText* clone = new CEnumToText(nullptr, m_firstValue);
    const int32_t count = m_labels.GetCount();
    clone->m_labels.SetCount(count);
    for (int32_t i = 0; i < count; ++i)
        clone->m_labels[i] = m_labels[i];
    return clone;
}

void CEnumToText::SetLabels(const char* labels, int firstValue)
{
    // The tokenizer reads its source in place, and labels may point into a label of this
    // formatter, so the text is copied before the list is rebuilt.
    const Core::CCharString source(labels);
    Core::CStringTokenizer tokens(source, ';');

    int32_t count = 0;
    for (tokens.First(); !tokens.IsEnd(); tokens.Next())
        ++count;

    m_labels.SetCount(count, true);
    int32_t i = 0;
    for (tokens.First(); !tokens.IsEnd(); tokens.Next())
        m_labels[i++] = tokens.GetToken();
    m_firstValue = firstValue;
}

} // namespace Tavro::DataModel::Objects
