#pragma once

#include "Tavro/Core/CCharString.h"
#include "Tavro/Core/CStepGrowthStrategy.h"
#include "Tavro/Core/TDynamicVector.h"
#include "Tavro/Core/TEqualOperatorCopier.h"
#include "Tavro/DataModel/Objects/IParamValueToText.h"

namespace Tavro::DataModel::Objects {

// The formatter of an enumeration: maps a value to a label. The value is rounded to the
// nearest integer (halves upward, also for negative values: -1.5 reads as -1) and the first
// value subtracted; an index outside the labels, and NaN, read "Out Of Bounds".
//
// One thread at a time; it has no changed event.
class CEnumToText : public virtual IParamValueToText
{
public:
    using CLabels = Core::TDynamicVector<Core::CCharString, Core::CStepGrowthStrategy,
                                         Core::TEqualOperatorCopier<Core::CCharString>>;

    // SetLabels (labels, firstValue).
    CEnumToText(const char* labels, int firstValue);
    CEnumToText(const CEnumToText&) = delete;
    CEnumToText& operator=(const CEnumToText&) = delete;
    ~CEnumToText() override;

    // ---- formatting

    void ToText(char** out, float value) const override;
    // A new formatter with a copy of the labels and the same first value.
    IParamValueToText* Clone() const override;

    // ---- labels

    // Replaces the labels by the pieces of labels between ";" separators (empty pieces
    // count: ";a" gives "" and "a", "a;" gives "a" and ""); an empty or null text gives no
    // label. Fires nothing. May allocate.
    void SetLabels(const char* labels, int firstValue);

    int32_t GetLabelsCount() const { return m_labels.GetCount(); }
    // 0 <= index < GetLabelsCount().
    const char* GetLabel(int32_t index) const { return m_labels[index].GetString(); }
    int GetFirstValue() const { return m_firstValue; }

private:
    CLabels m_labels;
    int m_firstValue;
};

} // namespace Tavro::DataModel::Objects
