#pragma once

#include "Tavro/DataModel/Objects/CParamInfo.h"
#include "Tavro/DataModel/Objects/CParamValueToText.h"

namespace Tavro::DataModel::Objects {

// The template formatter with placeholders for the parameter itself, read from a copy of
// its description:
//   {value}                  the value, by the number formatting of CParamValueToText
//   {min} {max} {default}    the range and default, by the same number formatting
//   {unit} {name} {comment}  the texts (nothing when null)
//   {text_value}             the value through the description's own formatter (for an
//                            enumeration, its label)
// The usual display template is "{text_value} {unit}".
//
// The description starts blank (type 2, empty texts, range 0 to 0, default 0) until
// SetParamInfo. One thread at a time.
class CParamDataToText : public CParamValueToText
{
public:
    // As CParamValueToText, with the blank description.
    CParamDataToText(const char* numberFormat, bool siSuffix, const char* contentTemplate);
    CParamDataToText(const CParamDataToText&) = delete;
    CParamDataToText& operator=(const CParamDataToText&) = delete;
    ~CParamDataToText() override;

    // ---- formatting

    // ToText is the base's template expansion, with the placeholders above.

    // The formatting settings only: the clone's description is blank until its own
    // SetParamInfo.
    IParamValueToText* Clone() const override;

    // ---- the data source

    // Copies every field of info (with a clone of its formatter) into the embedded
    // description, then fires this formatter's changed event.
    void SetParamInfo(const IConstParamInfo& info);
    const IConstParamInfo& GetParamInfo() const { return m_paramInfo; }

protected:
    bool ExpandPlaceholder(const char* token, int32_t length, float value, Core::CCharString& out) const override;

private:
    // The settings of other, with a blank description.
    explicit CParamDataToText(const CParamValueToText& settings);

    CParamInfo m_paramInfo;
};

} // namespace Tavro::DataModel::Objects
