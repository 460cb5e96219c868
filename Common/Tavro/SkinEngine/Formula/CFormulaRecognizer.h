#pragma once

#include <cstddef>

// The runtime's and the generated recognizers' types, kept out of this header: the generated
// headers define macros such as OR, STRING and FLOAT, so only .cpp files include them.
struct ANTLR3_BASE_TREE_struct;
struct ANTLR3_INPUT_STREAM_struct;
struct ANTLR3_COMMON_TOKEN_STREAM_struct;
struct FormulaLexer_Ctx_struct;
struct FormulaParser_Ctx_struct;

namespace Tavro::SkinEngine {

// Runs one formula text through the generated lexer and parser and holds the tree while
// the caller reads it. The calling sequence is the runtime's: an 8-bit input stream over the
// text in place (named after the text itself), the lexer, a common token stream, the parser
// and its rule "formula". The tree's nodes belong to the parser's tree adaptor, so the tree
// lives exactly as long as this object; the destructor frees the parser, the token stream,
// the lexer and the input stream, in that order.
//
// Validity is the parser's count of syntax errors alone: text that the lexer cannot turn
// into tokens is dropped by its recovery and the remaining tokens are parsed (5.+1 parses as
// the formula 1). The runtime's diagnostics are discarded; nothing reads them, and the
// error counts are kept as the runtime counts them.
//
// The recognizer is recursive descent, so a text that fails PassesPreCheck is not run at all
// and counts as one syntax error.
//
// Any thread: every recognizer has its own stream, lexer and parser; nothing is shared.
class CFormulaRecognizer
{
public:
    // Longest text run through the recognizer, in bytes (the terminating zero not counted).
    static constexpr std::size_t MaxLength = 4096;
    // Deepest nesting of parentheses run through the recognizer.
    static constexpr int MaxNesting = 64;

    // False for a null text, a text longer than MaxLength and a text whose parentheses nest
    // deeper than MaxNesting. Every parenthesis counts, also one inside a string literal.
    static bool PassesPreCheck(const char* text);

    // Recognizes text (zero-terminated, read in place: it must stay unchanged while this
    // object lives). Allocates; never throws.
    explicit CFormulaRecognizer(const char* text);
    ~CFormulaRecognizer();

    CFormulaRecognizer(const CFormulaRecognizer&) = delete;
    CFormulaRecognizer& operator=(const CFormulaRecognizer&) = delete;

    // True when the text passed the pre-check, the runtime could allocate everything and the
    // parser counted no syntax error.
    bool IsValid() const { return m_parsed && m_syntaxErrors == 0; }

    // The parser's error count; 1 when the text was refused by the pre-check or the runtime
    // could not allocate.
    unsigned GetSyntaxErrorCount() const { return m_parsed ? m_syntaxErrors : 1; }

    // The tree of rule "formula", owned by this object. Null when the parser did not run;
    // after a syntax error it may hold the runtime's error nodes, which callers must not
    // give a meaning to.
    ANTLR3_BASE_TREE_struct* GetTree() const { return m_tree; }

private:
    ANTLR3_INPUT_STREAM_struct* m_input = nullptr;
    FormulaLexer_Ctx_struct* m_lexer = nullptr;
    ANTLR3_COMMON_TOKEN_STREAM_struct* m_tokens = nullptr;
    FormulaParser_Ctx_struct* m_parser = nullptr;
    ANTLR3_BASE_TREE_struct* m_tree = nullptr;
    bool m_parsed = false;
    unsigned m_syntaxErrors = 0;
};

} // namespace Tavro::SkinEngine
