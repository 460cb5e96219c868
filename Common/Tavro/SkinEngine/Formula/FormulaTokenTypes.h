#pragma once

namespace Tavro::SkinEngine::FormulaToken {

// The token types of the formula language, which are also the node types of its trees.
// The generated recognizers define the same numbers as macros (OR, STRING, FLOAT ...) that
// clash with ordinary C++ names, so C++ code uses these; CFormulaRecognizer.cpp proves at
// compile time that both agree. The end of input is -1.
enum Type : int
{
    Param = 4,  // imaginary: PARAM over the IDENT leaf of a bare name
    Negate = 5, // imaginary: unary minus over its operand
    String = 6,
    Or = 7,         // "||" or "or"
    And = 8,        // "&&" or "and"
    Equals = 9,     // "=" or "=="
    NotEquals = 10, // "!=" or "<>"
    LowerThan = 11,
    LowerThanEqual = 12,
    GreaterThan = 13,
    GreaterThanEqual = 14,
    Plus = 15,
    Minus = 16, // always two operands in a tree; unary minus is Negate
    Mult = 17,
    Div = 18,
    Mod = 19,
    Pow = 20,
    Not = 21, // "!" or "not", one operand
    Integer = 22,
    Float = 23,
    DateTime = 24,
    Boolean = 25,
    Ident = 26,                  // a call in a tree: the name, its arguments as children
    EscapeSequenceFragment = 27, // lexer fragments, never tokens
    UnicodeEscapeFragment = 28,
    HexDigitFragment = 29,
    WhiteSpace = 30, // hidden channel
    OpenParenthesis = 31,
    CloseParenthesis = 32,
    Comma = 33,
};

// The channel of white-space tokens; the parser never sees them.
constexpr unsigned HiddenChannel = 99;

} // namespace Tavro::SkinEngine::FormulaToken
