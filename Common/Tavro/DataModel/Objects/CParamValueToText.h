#pragma once

#include "Tavro/Core/CCharString.h"
#include "Tavro/Core/CEventProvider.h"
#include "Tavro/DataModel/Objects/IParamValueToText.h"

#include <cstdint>

namespace Tavro::DataModel::Objects {

// The template formatter: expands a template such as "{value} Hz", where "{value}" is the
// value printed with a number format ("%.2f"), optionally reduced to a number of significant
// digits and scaled with an SI prefix (k M G T, m, the micro sign as the single byte 0xB5,
// p).
//
// Template expansion: "{{" prints one "{"; a token runs from a "{" to the first "}" after
// it and is replaced when it names a placeholder of the formatter, copied unchanged
// otherwise; a "{" without a closing "}" and a lone "}" are copied as they are.
//
// Number formats: text around at most one conversion of a double ("%", flags "-+ #0",
// width and precision of at most two digits each, an optional "l", then one of "fFeEgGaA");
// "%%" prints "%". Such formats print into a fixed buffer that always holds them. Any other
// format (a second conversion, "%s", "*", longer widths...) cannot be given a double safely,
// so the number is then printed with "%.2f" instead.
//
// One thread at a time; the changed event fires synchronously in the setters.
class CParamValueToText : public virtual IParamValueToText
{
public:
    // Null texts store empty texts. Significant digits start at -1 (no rounding).
    CParamValueToText(const char* numberFormat, bool siSuffix, const char* contentTemplate);
    // Copies the settings; the copy has its own event, with no listener.
    CParamValueToText(const CParamValueToText& other);
    CParamValueToText& operator=(const CParamValueToText&) = delete;
    ~CParamValueToText() override;

    // ---- formatting

    // The template with "{value}" as the only placeholder.
    void ToText(char** out, float value) const override;
    // A copy of the settings, owned by the caller.
    IParamValueToText* Clone() const override;

    // Appends the value to out: rounded to the significant digits (when above 0), scaled
    // with its SI prefix (when the suffix is on), printed with the number format, prefix
    // appended without a space.
    void FormatNumber(float value, Core::CCharString& out) const;

    // ---- settings: each fires the changed event only when the setting changes (texts
    // compared as strings, null as "").

    void SetContent(const char* contentTemplate);
    void SetValueFormat(const char* numberFormat);
    void SetValueSuffix(bool siSuffix);
    // 0 or less: no rounding.
    void SetSignificantDigits(int digits);

    const char* GetContent() const { return m_template.GetString(); }
    const char* GetValueFormat() const { return m_numberFormat.GetString(); }
    bool GetValueSuffix() const { return m_siSuffix; }
    int GetSignificantDigits() const { return m_significantDigits; }

    // ---- notifications

    Core::IEventProvider& GetChangedEvent() const;

protected:
    // Appends the expansion of the template to out, asking ExpandPlaceholder for every
    // token.
    void ExpandTemplate(float value, Core::CCharString& out) const;

    // Appends the expansion of token (length characters from its "{" to its "}", both
    // included) and returns true when the token is a placeholder of this formatter; false
    // leaves out unchanged.
    virtual bool ExpandPlaceholder(const char* token, int32_t length, float value, Core::CCharString& out) const;

    // True when the token (length characters) is exactly name; case counts.
    static bool IsToken(const char* token, int32_t length, const char* name);

    // Fires the changed event.
    void NotifyChanged() const { m_changedEvent.Notify(); }

    // Hands out the text of out as a new array (a one-byte "" when empty).
    static char* DetachText(Core::CCharString& out);

private:
    Core::CCharString m_template;
    Core::CCharString m_numberFormat;
    bool m_siSuffix;
    mutable Core::CEventProvider m_changedEvent;
    int m_significantDigits;
};

} // namespace Tavro::DataModel::Objects
