#include "Tavro/DataModel/Objects/CParamValueToText.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

namespace Tavro::DataModel::Objects {

namespace {

// Room for any number a usable format prints: up to 39 integer digits of a float, a sign, a
// point, 99 decimals and a 99-character width all fit. Longer literal text around the
// conversion is printed through a heap buffer of the exact size.
constexpr int kNumberBufferSize = 256;

// Printed with instead of a format that cannot take a double safely.
const char* const kFallbackNumberFormat = "%.2f";

// The micro sign of the Latin-1 and Mac Roman character sets: one byte, as the fonts of the
// skins expect.
const char* const kMicroSign = "\xB5";

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// True when format holds at most one conversion and that conversion takes one double, with
// widths and precisions short enough for the number buffer. Formats come from skins, so a
// "%s" or a second conversion must never reach printf.
bool IsUsableNumberFormat(const char* format)
{
    int conversions = 0;
    for (const char* p = format; *p != '\0'; ++p)
    {
        if (*p != '%')
            continue;
        ++p;
        if (*p == '%')
            continue;
        while (*p != '\0' && std::strchr("-+ #0", *p) != nullptr)
            ++p;
        int digits = 0;
        while (IsDigit(*p))
        {
            ++p;
            ++digits;
        }
        if (digits > 2)
            return false;
        if (*p == '.')
        {
            ++p;
            digits = 0;
            while (IsDigit(*p))
            {
                ++p;
                ++digits;
            }
            if (digits > 2)
                return false;
        }
        if (*p == 'l')
            ++p;
        if (*p == '\0' || std::strchr("fFeEgGaA", *p) == nullptr)
            return false;
        if (++conversions > 1)
            return false;
    }
    return true;
}

// Appends value printed with format (already checked) to out.
void AppendPrinted(const char* format, double value, Core::CCharString& out)
{
    char buffer[kNumberBufferSize];
    const int written = std::snprintf(buffer, sizeof buffer, format, value);
    if (written < 0)
        return;
    if (written < kNumberBufferSize)
    {
        out.AppendChars(buffer, written);
        return;
    }
    const std::unique_ptr<char[]> large(new char[static_cast<size_t>(written) + 1]);
    const int again = std::snprintf(large.get(), static_cast<size_t>(written) + 1, format, value);
    if (again > 0)
        out.AppendChars(large.get(), again < written ? again : written);
}

} // namespace

CParamValueToText::CParamValueToText(const char* numberFormat, bool siSuffix, const char* contentTemplate)
    : m_siSuffix(siSuffix),
      m_significantDigits(-1)
{
    m_template.Assign(contentTemplate);
    m_numberFormat.Assign(numberFormat);
}

CParamValueToText::CParamValueToText(const CParamValueToText& other)
    : IParamValueToText(),
      m_template(other.m_template),
      m_numberFormat(other.m_numberFormat),
      m_siSuffix(other.m_siSuffix),
      m_significantDigits(other.m_significantDigits)
{
}

CParamValueToText::~CParamValueToText() = default;

void CParamValueToText::ToText(char** out, float value) const
{
    Core::CCharString text;
    ExpandTemplate(value, text);
    *out = DetachText(text);
}

IParamValueToText* CParamValueToText::Clone() const
{
    return new CParamValueToText(*this);
}

void CParamValueToText::FormatNumber(float value, Core::CCharString& out) const
{
    float v = value;

    // Significant digits. Infinities have no digits to keep and stay as they are.
    const int n = m_significantDigits;
    if (n > 0 && v != 0.0f && std::isfinite(v))
    {
        const double magnitude = v < 0.0f ? -static_cast<double>(v) : static_cast<double>(v);
        const double t = std::trunc(std::log10(magnitude) + 1.0);
        const double e = std::pow(10.0, static_cast<double>(n) - t);
        const double scaled = magnitude * e;
        // More digits than a double holds: the value is already as exact as it can be.
        if (std::isfinite(scaled))
        {
            const double rounded = std::floor(scaled + 0.5) / e;
            v = static_cast<float>(v < 0.0f ? -rounded : rounded);
        }
    }

    // SI prefix, from the decimal exponent truncated toward zero.
    const char* prefix = nullptr;
    if (m_siSuffix && v > 0.0f && std::isfinite(v))
    {
        const int k = static_cast<int>(std::trunc(log10f(v)));
        const int q = k / 3;
        switch (q)
        {
        case 1:
            prefix = "k";
            break;
        case 2:
            prefix = "M";
            break;
        case 3:
            prefix = "G";
            break;
        case 4:
            prefix = "T";
            break;
        case -1:
            prefix = "m";
            break;
        case -2:
            prefix = kMicroSign;
            break;
        case -3:
            prefix = "p";
            break;
        default:
            break;
        }
        if (prefix != nullptr)
            v = v * powf(10.0f, static_cast<float>(-3 * q));
    }

    const char* format = m_numberFormat.GetString();
    if (!IsUsableNumberFormat(format))
        format = kFallbackNumberFormat;
    AppendPrinted(format, static_cast<double>(v), out);
    if (prefix != nullptr)
        out.Append(prefix);
}

void CParamValueToText::SetContent(const char* contentTemplate)
{
    if (m_template.Equals(contentTemplate))
        return;
    m_template.Assign(contentTemplate);
    m_changedEvent.Notify();
}

void CParamValueToText::SetValueFormat(const char* numberFormat)
{
    if (m_numberFormat.Equals(numberFormat))
        return;
    m_numberFormat.Assign(numberFormat);
    m_changedEvent.Notify();
}

void CParamValueToText::SetValueSuffix(bool siSuffix)
{
    if (siSuffix == m_siSuffix)
        return;
    m_siSuffix = siSuffix;
    m_changedEvent.Notify();
}

void CParamValueToText::SetSignificantDigits(int digits)
{
    if (digits == m_significantDigits)
        return;
    m_significantDigits = digits;
    m_changedEvent.Notify();
}

Core::IEventProvider& CParamValueToText::GetChangedEvent() const
{
    return m_changedEvent;
}

void CParamValueToText::ExpandTemplate(float value, Core::CCharString& out) const
{
    const char* read = m_template.GetString();
    for (;;)
    {
        const char* open = std::strchr(read, '{');
        if (open == nullptr)
        {
            out.Append(read);
            return;
        }
        out.AppendChars(read, static_cast<int32_t>(open - read));
        if (open[1] == '{')
        {
            out.AppendChars("{", 1);
            read = open + 2;
            continue;
        }
        const char* close = std::strchr(open + 1, '}');
        if (close == nullptr)
        {
            out.Append(open);
            return;
        }
        const int32_t length = static_cast<int32_t>(close - open) + 1;
        if (!ExpandPlaceholder(open, length, value, out))
            out.AppendChars(open, length);
        read = close + 1;
    }
}

bool CParamValueToText::ExpandPlaceholder(const char* token, int32_t length, float value, Core::CCharString& out) const
{
    if (!IsToken(token, length, "{value}"))
        return false;
    FormatNumber(value, out);
    return true;
}

bool CParamValueToText::IsToken(const char* token, int32_t length, const char* name)
{
    return static_cast<size_t>(length) == std::strlen(name) &&
           std::memcmp(token, name, static_cast<size_t>(length)) == 0;
}

char* CParamValueToText::DetachText(Core::CCharString& out)
{
    if (out.GetLength() == 0)
    {
        char* empty = new char[1];
        empty[0] = '\0';
        return empty;
    }
    return out.Detach();
}

} // namespace Tavro::DataModel::Objects
