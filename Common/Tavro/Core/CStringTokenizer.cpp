/*
 * Splits the source in place: First resets and steps to the first token, and each Next copies the
 * text up to the next separator into this string.
 */
#include "Tavro/Core/CStringTokenizer.h"

namespace Tavro::Core {

CStringTokenizer::CStringTokenizer(const CCharString& source, char separator)
    : m_source(&source),
      m_separator(separator)
{
}

void CStringTokenizer::First()
{
    const int32_t length = m_source->GetLength();
    Clear(false);
    if (length == 0)
    {
        m_end = true;
        m_position = length + 1;
        return;
    }
    m_started = true;
    m_end = false;
    if (m_source->GetString()[0] == m_separator)
    {
        // The text before a leading separator is an empty first token.
        m_position = 0;
        return;
    }
    // -1 stands for a separator before index 0, so Next starts reading at index 0.
    m_position = -1;
    Next();
}

void CStringTokenizer::Next()
{
    const int32_t length = m_source->GetLength();
    const int32_t from = m_position;
    if (from >= length)
    {
        m_started = false;
        Clear(false);
        m_end = true;
        m_position = length + 1;
        return;
    }
    // With "a,", from 1 finds no separator, next becomes 2, and the trailing token is empty.
    int32_t next = m_source->Find(m_separator, from + 1);
    if (next < 0)
        next = length;
    m_position = next;
    if (next > from + 1)
        AssignSubString(*m_source, from + 1, next - 1, false);
    else
        Clear(false);
}

} // namespace Tavro::Core
