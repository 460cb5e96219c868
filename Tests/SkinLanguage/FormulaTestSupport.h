/*
 * Shared helpers for the formula tests: a table of token names indexed by token type, which the
 * lexer test checks against the parser's own table; a lookup that returns "?" and the number for
 * types outside that table; and a function that turns raw bytes into printable text for test
 * names.
 */
#pragma once

#include <string>

namespace FormulaTest {

// The token-name table of the formula language, indexed by token type.
inline const char* const TokenNames[] = {
    "<invalid>",     "<EOR>",    "<DOWN>",    "<UP>",
    "PARAM",         "NEGATE",   "STRING",    "OR",
    "AND",           "EQUALS",   "NOTEQUALS", "LTH",
    "LTEQ",          "GT",       "GTEQ",      "PLUS",
    "MINUS",         "MULT",     "DIV",       "MOD",
    "POW",           "NOT",      "INTEGER",   "FLOAT",
    "DATETIME",      "BOOLEAN",  "IDENT",     "EscapeSequence",
    "UnicodeEscape", "HexDigit", "WS",        "'('",
    "')'",           "','",
};
// Derived from the table, so adding a name widens the range TokenName accepts.
constexpr int TokenTypeCount = sizeof TokenNames / sizeof TokenNames[0];

inline std::string TokenName(int type)
{
    // E.g. type 40 gives "?40", and -1 gives "?-1".
    if (type < 0 || type >= TokenTypeCount)
        return "?" + std::to_string(type);
    return TokenNames[type];
}

// Readable names for test rows that hold raw bytes.
inline std::string Printable(const std::string& text)
{
    std::string result;
    for (unsigned char c : text)
    {
        // Printable ASCII from 32 to 126 is kept as is; every other byte becomes "\x" and two
        // lowercase hex digits, e.g. byte 9 gives "\x09" from 9 >> 4 = 0 and 9 & 15 = 9.
        if (c >= 32 && c < 127)
        {
            result += static_cast<char>(c);
        }
        else
        {
            static const char digits[] = "0123456789abcdef";
            result += "\\x";
            result += digits[c >> 4];
            result += digits[c & 15];
        }
    }
    return result;
}

} // namespace FormulaTest
