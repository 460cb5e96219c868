/*
 * Drives the generated lexer and parser over one formula text. PassesPreCheck screens the text
 * first. The constructor then creates the input stream, lexer, token stream and parser in turn,
 * each from the one before, and runs rule formula to record the tree and the error count. The
 * destructor frees them in reverse.
 */
#include "Tavro/SkinEngine/Formula/CFormulaRecognizer.h"

#include "Tavro/SkinEngine/Formula/FormulaTokenTypes.h"

#include <cstring>

// Last: the generated headers define macros named like tokens (and redefine EOF).
#include "FormulaLexer.h"
#include "FormulaParser.h"

namespace Tavro::SkinEngine {

namespace {

// The numbers of FormulaTokenTypes.h are the numbers the tool generated from the grammar.
static_assert(FormulaToken::Param == PARAM && FormulaToken::Negate == NEGATE);
static_assert(FormulaToken::String == STRING);
static_assert(FormulaToken::Or == OR && FormulaToken::And == AND);
static_assert(FormulaToken::Equals == EQUALS && FormulaToken::NotEquals == NOTEQUALS);
static_assert(FormulaToken::LowerThan == LTH && FormulaToken::LowerThanEqual == LTEQ);
static_assert(FormulaToken::GreaterThan == GT && FormulaToken::GreaterThanEqual == GTEQ);
static_assert(FormulaToken::Plus == PLUS && FormulaToken::Minus == MINUS);
static_assert(FormulaToken::Mult == MULT && FormulaToken::Div == DIV && FormulaToken::Mod == MOD);
static_assert(FormulaToken::Pow == POW && FormulaToken::Not == NOT);
static_assert(FormulaToken::Integer == INTEGER && FormulaToken::Float == FLOAT);
static_assert(FormulaToken::DateTime == DATETIME && FormulaToken::Boolean == BOOLEAN);
static_assert(FormulaToken::Ident == IDENT);
static_assert(FormulaToken::EscapeSequenceFragment == EscapeSequence);
static_assert(FormulaToken::UnicodeEscapeFragment == UnicodeEscape && FormulaToken::HexDigitFragment == HexDigit);
static_assert(FormulaToken::WhiteSpace == WS);
static_assert(FormulaToken::OpenParenthesis == T__31);
static_assert(FormulaToken::CloseParenthesis == T__32);
static_assert(FormulaToken::Comma == T__33);
static_assert(FormulaToken::HiddenChannel == HIDDEN);

// The size hint of the lexer, the parser (both generated) and the token stream.
static_assert(ANTLR3_SIZE_HINT == 1025);

// Has the signature of displayRecognitionError and does nothing, so no message is printed;
// counting the errors is left to the runtime.
void DiscardDiagnostic(pANTLR3_BASE_RECOGNIZER, pANTLR3_UINT8*)
{
}

} // namespace

bool CFormulaRecognizer::PassesPreCheck(const char* text)
{
    if (text == nullptr)
        return false;
    int depth = 0;
    std::size_t length = 0;
    // Stops at the first byte past MaxLength, so a long text is refused without being scanned to
    // its end: a 4096-byte text passes, and byte 4097 refuses.
    for (const char* c = text; *c != '\0'; ++c)
    {
        if (++length > MaxLength)
            return false;
        // depth is the number of opening parentheses seen minus closing ones. A 65th open
        // parenthesis that is still unclosed takes it to 65 and refuses the text, while 64 '('
        // followed by 64 ')' passes.
        if (*c == '(' && ++depth > MaxNesting)
            return false;
        if (*c == ')')
            --depth;
    }
    return true;
}

CFormulaRecognizer::CFormulaRecognizer(const char* text)
{
    // Every early return in this constructor leaves m_parsed false, so IsValid is false and
    // GetSyntaxErrorCount reports 1. Members not yet set stay null, so the destructor frees only
    // what was made.
    if (!PassesPreCheck(text))
        return;
    // The runtime takes a non-const byte pointer; the same pointer also serves as the stream's
    // name.
    auto* bytes = reinterpret_cast<pANTLR3_UINT8>(const_cast<char*>(text));
    m_input = antlr3StringStreamNew(bytes, ANTLR3_ENC_8BIT, static_cast<ANTLR3_UINT32>(std::strlen(text)), bytes);
    if (m_input == nullptr)
        return;
    m_lexer = FormulaLexerNew(m_input);
    if (m_lexer == nullptr)
        return;
    // The hook is replaced before any input is consumed, so no lexer diagnostic is shown; the
    // parser's hook is replaced the same way below.
    m_lexer->pLexer->rec->displayRecognitionError = DiscardDiagnostic;
    m_tokens = antlr3CommonTokenStreamSourceNew(ANTLR3_SIZE_HINT, TOKENSOURCE(m_lexer));
    if (m_tokens == nullptr)
        return;
    m_parser = FormulaParserNew(m_tokens);
    if (m_parser == nullptr)
        return;
    m_parser->pParser->rec->displayRecognitionError = DiscardDiagnostic;

    // errorCount is read only after the rule returns, so it covers the whole text. m_parsed is set
    // only here, once every allocation has succeeded.
    const FormulaParser_formula_return result = m_parser->formula(m_parser);
    m_tree = result.tree;
    m_syntaxErrors = m_parser->pParser->rec->state->errorCount;
    m_parsed = true;
}

CFormulaRecognizer::~CFormulaRecognizer()
{
    // Reverse of creation order: each object is freed before the one it was built from. The null
    // checks cover a constructor that stopped early.
    if (m_parser != nullptr)
        m_parser->free(m_parser);
    if (m_tokens != nullptr)
        m_tokens->free(m_tokens);
    if (m_lexer != nullptr)
        m_lexer->free(m_lexer);
    if (m_input != nullptr)
        m_input->close(m_input);
}

} // namespace Tavro::SkinEngine
