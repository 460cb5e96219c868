#pragma once

#include "Tavro/Core/CCharString.h"

#include <cstdint>

namespace Tavro::Core {

// Cuts a string into the texts between one separator character. The tokenizer is itself the
// current token. Empty tokens are yielded between adjacent separators, before a leading
// separator and after a trailing one; an empty source yields no token at all:
// with ',', "a,,b" gives "a", "", "b"; ",a" gives "", "a"; "a,b," gives "a", "b", "".
//
//     CStringTokenizer tokens(text, ',');
//     for (tokens.First(); !tokens.IsEnd(); tokens.Next())
//         Use(tokens.GetToken());
//
// The source must outlive the tokenizer and stay unchanged while it is used (it is read in
// place). One thread at a time.
class CStringTokenizer : public CCharString
{
public:
    // The token is empty, the position 0, the flags clear: call First before reading.
    CStringTokenizer(const CCharString& source, char separator);
    // A temporary source would be gone before the first token is read.
    CStringTokenizer(CCharString&& source, char separator) = delete;
    CStringTokenizer(const char* source, char separator) = delete;

    // Starts over and moves to the first token (sets the end flag at once for an empty
    // source).
    void First();
    // Moves to the next token, or past the last one (then IsEnd is true and the token empty).
    void Next();
    bool IsEnd() const { return m_end; }
    const CCharString& GetToken() const { return *this; }

private:
    const CCharString* m_source;
    char m_separator;
    // Index of the separator before the next token; -1 before the first token.
    int32_t m_position = 0;
    bool m_started = false;
    bool m_end = false;
};

} // namespace Tavro::Core
