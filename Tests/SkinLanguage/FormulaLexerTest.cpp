// The generated formula lexer: token types, texts, channels and its error recovery.

#include "FormulaTestSupport.h"

#include "Tavro/SkinEngine/Formula/FormulaTokenTypes.h"

#include <gtest/gtest.h>

#include <string>

// Last: the generated headers define macros named like tokens.
#include "FormulaLexer.h"
#include "FormulaParser.h"

namespace {

using FormulaTest::Printable;
using FormulaTest::TokenName;

// Installed as displayRecognitionError so lexer errors print nothing; the lexer still counts them
// in its errorCount.
void DiscardDiagnostic(pANTLR3_BASE_RECOGNIZER, pANTLR3_UINT8*)
{
}

struct SLexed
{
    std::string tokens;  // "TYPE:text" of the default-channel tokens, blank-separated
    std::string hidden;  // the same for the hidden channel
    unsigned errors = 0; // the lexer's own error count
};

// Drives the lexer alone, as the token stream would, over the bytes of text.
SLexed Lex(const std::string& text)
{
    auto* bytes = reinterpret_cast<pANTLR3_UINT8>(const_cast<char*>(text.c_str()));
    pANTLR3_INPUT_STREAM input =
        antlr3StringStreamNew(bytes, ANTLR3_ENC_8BIT, static_cast<ANTLR3_UINT32>(text.size()), bytes);
    pFormulaLexer lexer = FormulaLexerNew(input);
    lexer->pLexer->rec->displayRecognitionError = DiscardDiagnostic;
    pANTLR3_TOKEN_SOURCE source = TOKENSOURCE(lexer);

    SLexed result;
    // One token is pulled per pass. The 2 * size + 1 bound stops a lexer that never reaches EOF;
    // for example, the 5 characters of "1 ? 2" allow at most 12 pulls.
    for (int guard = 0; guard <= 2 * static_cast<int>(text.size()) + 1; ++guard)
    {
        pANTLR3_COMMON_TOKEN token = source->nextToken(source);
        // EOF ends the walk and is not listed.
        if (token->getType(token) == ANTLR3_TOKEN_EOF)
            break;
        const int type = static_cast<int>(token->getType(token));
        // Tokens on the HIDDEN channel, which is white space here, go to hidden; all others go to
        // tokens.
        std::string& list = token->getChannel(token) == HIDDEN ? result.hidden : result.tokens;
        if (!list.empty())
            list += ' ';
        // Each entry reads as type name, colon, matched text, e.g. "IDENT:x".
        list += TokenName(type) + ":" + reinterpret_cast<const char*>(token->getText(token)->chars);
    }
    // Read before the lexer is freed.
    result.errors = lexer->pLexer->rec->state->errorCount;
    // Freed in reverse order of creation: lexer first, then its input.
    lexer->free(lexer);
    input->close(input);
    return result;
}

// Builds a parser only to read its tokenNames table and compares it entry by entry with
// FormulaTest::TokenNames. This keeps TokenName printing the same names the parser's diagnostics
// use.
TEST(FormulaLexer, TokenNameTableIsTheParsersDiagnosticTable)
{
    std::string text = "1";
    auto* bytes = reinterpret_cast<pANTLR3_UINT8>(text.data());
    pANTLR3_INPUT_STREAM input = antlr3StringStreamNew(bytes, ANTLR3_ENC_8BIT, 1, bytes);
    pFormulaLexer lexer = FormulaLexerNew(input);
    pANTLR3_COMMON_TOKEN_STREAM tokens = antlr3CommonTokenStreamSourceNew(1025, TOKENSOURCE(lexer));
    pFormulaParser parser = FormulaParserNew(tokens);

    pANTLR3_UINT8* names = parser->pParser->rec->state->tokenNames;
    ASSERT_NE(names, nullptr);
    // Only the first TokenTypeCount entries are compared.
    for (int type = 0; type < FormulaTest::TokenTypeCount; ++type)
        EXPECT_STREQ(reinterpret_cast<const char*>(names[type]), FormulaTest::TokenNames[type]) << "type " << type;

    parser->free(parser);
    tokens->free(tokens);
    lexer->free(lexer);
    input->close(input);
}

struct STokenRow
{
    std::string text;
    const char* tokens;
    // The lexer's own error count expected after the whole text.
    unsigned errors;
};

// gtest prints each row through this, with raw bytes escaped by Printable.
std::ostream& operator<<(std::ostream& out, const STokenRow& row)
{
    return out << '"' << Printable(row.text) << '"';
}

class FormulaTokens : public testing::TestWithParam<STokenRow>
{
};

TEST_P(FormulaTokens, LexesToTheseTokens)
{
    const STokenRow& row = GetParam();
    const SLexed lexed = Lex(row.text);
    EXPECT_EQ(lexed.tokens, row.tokens);
    EXPECT_EQ(lexed.errors, row.errors);
}

// The longest operator wins at each position: "a===b" gives "==" then "=", and "<>=" gives "<>"
// then "=".
INSTANTIATE_TEST_SUITE_P(
    Operators, FormulaTokens,
    testing::Values(STokenRow{"x or y", "IDENT:x OR:or IDENT:y", 0}, STokenRow{"xory", "IDENT:xory", 0},
                    STokenRow{"x||y", "IDENT:x OR:|| IDENT:y", 0},
                    STokenRow{"a and b&&c", "IDENT:a AND:and IDENT:b AND:&& IDENT:c", 0},
                    STokenRow{"not(a)", "NOT:not '(':( IDENT:a ')':)", 0}, STokenRow{"nota", "IDENT:nota", 0},
                    STokenRow{"!a", "NOT:! IDENT:a", 0}, STokenRow{"a!=b", "IDENT:a NOTEQUALS:!= IDENT:b", 0},
                    STokenRow{"a! =b", "IDENT:a NOT:! EQUALS:= IDENT:b", 0},
                    STokenRow{"a<>b", "IDENT:a NOTEQUALS:<> IDENT:b", 0},
                    STokenRow{"a<=b>=c<d>e", "IDENT:a LTEQ:<= IDENT:b GTEQ:>= IDENT:c LTH:< IDENT:d GT:> IDENT:e", 0},
                    STokenRow{"a=b==c", "IDENT:a EQUALS:= IDENT:b EQUALS:== IDENT:c", 0},
                    STokenRow{"a===b", "IDENT:a EQUALS:== EQUALS:= IDENT:b", 0},
                    STokenRow{"+-*/%^(),", "PLUS:+ MINUS:- MULT:* DIV:/ MOD:% POW:^ '(':( ')':) ',':,", 0},
                    STokenRow{"<>=", "NOTEQUALS:<> EQUALS:=", 0}));

// "1.5.2" splits into FLOAT 1.5 and FLOAT .2, and "1e5" has no exponent form, giving INTEGER 1
// then IDENT e5.
INSTANTIATE_TEST_SUITE_P(
    Literals, FormulaTokens,
    testing::Values(STokenRow{"1.5", "FLOAT:1.5", 0}, STokenRow{".5", "FLOAT:.5", 0}, STokenRow{"15", "INTEGER:15", 0},
                    STokenRow{"1.5.2", "FLOAT:1.5 FLOAT:.2", 0}, STokenRow{"2x", "INTEGER:2 IDENT:x", 0},
                    STokenRow{"007", "INTEGER:007", 0}, STokenRow{"1e5", "INTEGER:1 IDENT:e5", 0},
                    STokenRow{"true false", "BOOLEAN:true BOOLEAN:false", 0},
                    STokenRow{"'it\\'s'", "STRING:'it\\'s'", 0},
                    STokenRow{"'\\n\\r\\t\\\\\\u00aF'", "STRING:'\\n\\r\\t\\\\\\u00aF'", 0},
                    STokenRow{"''", "STRING:''", 0}, STokenRow{"'a(b) \"#\"'", "STRING:'a(b) \"#\"'", 0},
                    STokenRow{"#2024-01-31 12:00#", "DATETIME:#2024-01-31 12:00#", 0},
                    STokenRow{"#a\tb'c#", "DATETIME:#a\tb'c#", 0}, STokenRow{"##", "DATETIME:##", 0},
                    STokenRow{"'\xe9\xff'", "STRING:'\xe9\xff'", 0},
                    STokenRow{"#\x80\x7f#", "DATETIME:#\x80\x7f#", 0}));

// Keywords are lower case and whole words: followed by a name character they are names.
INSTANTIATE_TEST_SUITE_P(Names, FormulaTokens,
                         testing::Values(STokenRow{"TRUE", "IDENT:TRUE", 0}, STokenRow{"True", "IDENT:True", 0},
                                         STokenRow{"true_x", "IDENT:true_x", 0}, STokenRow{"true1", "IDENT:true1", 0},
                                         STokenRow{"falsey", "IDENT:falsey", 0}, STokenRow{"order", "IDENT:order", 0},
                                         STokenRow{"notes", "IDENT:notes", 0}, STokenRow{"and.x", "IDENT:and.x", 0},
                                         STokenRow{"OR", "IDENT:OR", 0}, STokenRow{"no", "IDENT:no", 0},
                                         STokenRow{"an", "IDENT:an", 0}, STokenRow{"tru", "IDENT:tru", 0},
                                         STokenRow{"not$", "IDENT:not$", 0}, STokenRow{"a.b", "IDENT:a.b", 0},
                                         STokenRow{"$x$", "IDENT:$x$", 0}, STokenRow{"_9", "IDENT:_9", 0},
                                         STokenRow{"or(", "OR:or '(':(", 0},
                                         STokenRow{"true)", "BOOLEAN:true ')':)", 0}));

// A lexical error drops what the failing rule consumed, the character a test failed on
// and one more; no token comes of it and only the lexer counts it.
INSTANTIATE_TEST_SUITE_P(
    Recovery, FormulaTokens,
    testing::Values(STokenRow{"1 ? 2", "INTEGER:1 INTEGER:2", 1}, STokenRow{"1 | 2", "INTEGER:1", 1},
                    STokenRow{"a & b", "IDENT:a", 1}, STokenRow{"5.+1", "INTEGER:1", 1}, STokenRow{"5.", "", 1},
                    STokenRow{"@", "", 1}, STokenRow{"2@", "INTEGER:2", 1}, STokenRow{"a[1]", "IDENT:a INTEGER:1", 2},
                    STokenRow{"1\v2", "INTEGER:1 INTEGER:2", 1}, STokenRow{"x\xe9y", "IDENT:x IDENT:y", 1},
                    STokenRow{"'abc", "", 1}, STokenRow{"#abc", "", 1},
                    // The failed escape drops the rest of its literal; the closing quote then opens a
                    // literal that never closes.
                    STokenRow{"'\\q' + 1", "", 2}, STokenRow{"'\\u12G4' 5", "", 2}, STokenRow{"'a\x01z' 7", "", 2},
                    STokenRow{"'a\x01' 7", "INTEGER:7", 1}));

// Each white-space character becomes its own WS token on the hidden channel; neighbouring ones are
// not merged.
TEST(FormulaLexer, EveryWhiteSpaceCharacterIsAHiddenTokenOfItsOwn)
{
    const SLexed lexed = Lex(" \t\n\f\r");
    EXPECT_EQ(lexed.tokens, "");
    EXPECT_EQ(lexed.hidden, "WS:  WS:\t WS:\n WS:\f WS:\r");
    EXPECT_EQ(lexed.errors, 0u);
}

} // namespace
