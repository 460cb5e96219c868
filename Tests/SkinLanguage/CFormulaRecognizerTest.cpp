// The formula recognizer: the trees of the grammar, syntax errors and the pre-check.

#include "Tavro/SkinEngine/Formula/CFormulaRecognizer.h"

#include "FormulaTestSupport.h"

#include "Tavro/SkinEngine/Formula/FormulaTokenTypes.h"

#include <antlr3.h>
#include <gtest/gtest.h>

#include <string>

namespace {

using Tavro::SkinEngine::CFormulaRecognizer;
namespace FormulaToken = Tavro::SkinEngine::FormulaToken;

// Copies the node text; a node with no text renders as "<null>" instead of being dereferenced.
std::string Text(pANTLR3_BASE_TREE node)
{
    pANTLR3_STRING text = node->getText(node);
    return text == nullptr ? std::string("<null>") : reinterpret_cast<const char*>(text->chars);
}

// A bare name (PARAM over an IDENT leaf) is written as the name, a call as name[arguments],
// a literal as its text and every other node as TYPE(children).
std::string Render(pANTLR3_BASE_TREE node)
{
    // Recursive: children are rendered in order and joined by commas. For example "f(g(x), -y)"
    // becomes f[g[x],NEGATE(y)] and "a - b" becomes MINUS(a,b).
    const int type = static_cast<int>(node->getType(node));
    const int count = static_cast<int>(node->getChildCount(node));
    auto child = [node](int i) { return static_cast<pANTLR3_BASE_TREE>(node->getChild(node, i)); };
    auto children = [&] {
        std::string list;
        for (int i = 0; i < count; ++i)
            list += (i == 0 ? "" : ",") + Render(child(i));
        return list;
    };
    switch (type)
    {
    case FormulaToken::Param:
        // Only a PARAM holding exactly one childless IDENT collapses to the bare name; any other
        // PARAM shape falls through to the TYPE(children) form.
        if (count == 1 && child(0)->getType(child(0)) == FormulaToken::Ident && child(0)->getChildCount(child(0)) == 0)
            return Text(child(0));
        break;
    case FormulaToken::Ident:
        return Text(node) + "[" + children() + "]";
    case FormulaToken::String:
    case FormulaToken::Integer:
    case FormulaToken::Float:
    case FormulaToken::DateTime:
    case FormulaToken::Boolean:
        // A literal with children is not the expected shape, so it falls through and shows its
        // children.
        if (count == 0)
            return Text(node);
        break;
    default:
        break;
    }
    // TokenName comes from the test support header and gives the grammar's name for the token
    // type.
    return FormulaTest::TokenName(type) + "(" + children() + ")";
}

std::string Recognize(const char* text)
{
    CFormulaRecognizer recognizer(text);
    // An invalid recognition is reported as the text "syntax error", even when a tree exists, so
    // rows can expect it as a string.
    if (!recognizer.IsValid())
        return "syntax error";
    return Render(recognizer.GetTree());
}

struct STreeRow
{
    const char* text;
    const char* tree;
};

// Prints only the formula text, which is enough to identify a failing row.
std::ostream& operator<<(std::ostream& out, const STreeRow& row)
{
    return out << '"' << row.text << '"';
}

class FormulaTrees : public testing::TestWithParam<STreeRow>
{
};

TEST_P(FormulaTrees, ParsesToThisTree)
{
    EXPECT_EQ(Recognize(GetParam().text), GetParam().tree);
}

// All binary operators are left-associative, power and comparisons included. Binding runs from
// loosest to tightest: or, and, equality (=, ==, <>, !=), ordering, + -, * / %, ^. The two long
// rows trace the whole ladder in each direction.
INSTANTIATE_TEST_SUITE_P(
    Precedence, FormulaTrees,
    testing::Values(
        STreeRow{"a - b - c", "MINUS(MINUS(a,b),c)"}, STreeRow{"2 ^ 3 ^ 2", "POW(POW(2,3),2)"},
        STreeRow{"a or b and c", "OR(a,AND(b,c))"}, STreeRow{"a < b < c", "LTH(LTH(a,b),c)"},
        STreeRow{"a == b <> c", "NOTEQUALS(EQUALS(a,b),c)"}, STreeRow{"a % b / c * d", "MULT(DIV(MOD(a,b),c),d)"},
        STreeRow{"a or b and c = d < e + f * g ^ h", "OR(a,AND(b,EQUALS(c,LTH(d,PLUS(e,MULT(f,POW(g,h)))))))"},
        STreeRow{"a ^ b * c + d <= e != f && g || h", "OR(AND(NOTEQUALS(LTEQ(PLUS(MULT(POW(a,b),c),d),e),f),g),h)"},
        STreeRow{"a > b >= c", "GTEQ(GT(a,b),c)"}, STreeRow{"(a - b) - (c - d)", "MINUS(MINUS(a,b),MINUS(c,d))"},
        STreeRow{"a - (b - c)", "MINUS(a,MINUS(b,c))"}));

// A prefix operator applies to a primary only and binds tighter than the power.
INSTANTIATE_TEST_SUITE_P(Prefix, FormulaTrees,
                         testing::Values(STreeRow{"-2^2", "POW(NEGATE(2),2)"}, STreeRow{"2^-1", "POW(2,NEGATE(1))"},
                                         STreeRow{"2*-3", "MULT(2,NEGATE(3))"},
                                         STreeRow{"2 - -3", "MINUS(2,NEGATE(3))"},
                                         STreeRow{"-(-2)", "NEGATE(NEGATE(2))"},
                                         STreeRow{"not a = b", "EQUALS(NOT(a),b)"},
                                         STreeRow{"not (a = b)", "NOT(EQUALS(a,b))"}, STreeRow{"!f(x)", "NOT(f[x])"},
                                         STreeRow{"--2", "syntax error"}, STreeRow{"!!a", "syntax error"},
                                         STreeRow{"not not a", "syntax error"}, STreeRow{"- not a", "syntax error"},
                                         STreeRow{"+2", "syntax error"}));

// Parentheses leave no node. "NOT(a)" in capitals is a call to a function named NOT, not the
// operator. The escaped quote and the date keep their written text. An empty, missing or
// unseparated argument is an error.
INSTANTIATE_TEST_SUITE_P(NamesAndCalls, FormulaTrees,
                         testing::Values(STreeRow{"x", "x"}, STreeRow{"pi", "pi"}, STreeRow{"true", "true"},
                                         STreeRow{"(x)", "x"}, STreeRow{"((1.5))", "1.5"}, STreeRow{"f()", "f[]"},
                                         STreeRow{"min(a, 2)", "min[a,2]"}, STreeRow{"NOT(a)", "NOT[a]"},
                                         STreeRow{"f(g(x), -y, 'it\\'s', #1.1.2000#, .5, a or b)",
                                                  "f[g[x],NEGATE(y),'it\\'s',#1.1.2000#,.5,OR(a,b)]"},
                                         STreeRow{"sin(x) * gain + curve(x)", "PLUS(MULT(sin[x],gain),curve[x])"},
                                         STreeRow{"f(a,)", "syntax error"}, STreeRow{"f(,a)", "syntax error"},
                                         STreeRow{"f(a b)", "syntax error"}, STreeRow{"f(", "syntax error"},
                                         STreeRow{"(x", "syntax error"}, STreeRow{"x)", "syntax error"},
                                         STreeRow{"()", "syntax error"}));

// Two operands need an operator between them; a name may only be followed by '(', an
// operator with two operands, ')', ',' or the end.
INSTANTIATE_TEST_SUITE_P(SyntaxErrors, FormulaTrees,
                         testing::Values(STreeRow{"", "syntax error"}, STreeRow{" \t\r\n", "syntax error"},
                                         STreeRow{"1 2", "syntax error"}, STreeRow{"x y", "syntax error"},
                                         STreeRow{"x 2", "syntax error"}, STreeRow{"x 'a'", "syntax error"},
                                         STreeRow{"x not y", "syntax error"}, STreeRow{"x !", "syntax error"},
                                         STreeRow{"1 +", "syntax error"}, STreeRow{"* 1", "syntax error"},
                                         STreeRow{"1 ,2", "syntax error"}, STreeRow{"a < b <", "syntax error"}));

// Validity is the parser's alone: text the lexer drops leaves a valid formula behind.
INSTANTIATE_TEST_SUITE_P(LexicalErrorsOnly, FormulaTrees,
                         testing::Values(STreeRow{"5.+1", "1"}, STreeRow{"1 | 2", "1"}, STreeRow{"2@", "2"},
                                         STreeRow{"@", "syntax error"}));

// Operator roots keep their spelling ("or" and "||" differ), imaginary nodes carry their token
// name, a call root carries the function name and a number keeps its written form ("1.50").
TEST(FormulaTrees, NodesKeepTheOperatorAsWrittenAndNameTheImaginaryNodes)
{
    struct
    {
        const char* text;
        const char* rootText;
    } const rows[] = {
        {"a or b", "or"}, {"a || b", "||"}, {"a and b", "and"}, {"a && b", "&&"}, {"a = b", "="},
        {"a == b", "=="}, {"a <> b", "<>"}, {"a != b", "!="},   {"not a", "not"}, {"!a", "!"},
        {"-a", "NEGATE"}, {"a", "PARAM"},   {"f(a)", "f"},      {"1.50", "1.50"}, {"'x'", "'x'"},
    };
    for (const auto& row : rows)
    {
        CFormulaRecognizer recognizer(row.text);
        ASSERT_TRUE(recognizer.IsValid()) << row.text;
        EXPECT_EQ(Text(recognizer.GetTree()), row.rootText) << row.text;
    }
}

TEST(FormulaRecognizer, PreCheckRefusesLongTextsAndDeepNestingAsSyntaxErrors)
{
    std::string sum = "1";
    // Appends "+1" while it still fits, then pads with spaces, so the text is exactly MaxLength
    // bytes and the next row is one byte over.
    while (sum.size() + 2 <= CFormulaRecognizer::MaxLength)
        sum += "+1";
    sum.resize(CFormulaRecognizer::MaxLength, ' ');
    const std::string nested =
        std::string(CFormulaRecognizer::MaxNesting, '(') + "x" + std::string(CFormulaRecognizer::MaxNesting, ')');
    std::string calls = "x";
    // Each call opening counts as a nesting level, as a bare parenthesis does.
    for (int i = 0; i < CFormulaRecognizer::MaxNesting; ++i)
        calls = "f(" + calls + ")";

    struct
    {
        std::string text;
        bool passes;
        bool valid;
    } const rows[] = {
        {sum, true, true},
        {sum + " ", false, false},
        {nested, true, true},
        {"(" + nested + ")", false, false},
        {calls, true, true},
        {"f(" + calls + ")", false, false},
        {"(x)" + nested, true, false},   // a closed group does not add to the depth
        {"((x)" + nested, false, false}, // an open one does
        {"'" + std::string(CFormulaRecognizer::MaxNesting + 1, '(') + "'", false, false},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.text.substr(0, 40) + "... (" + std::to_string(row.text.size()) + " bytes)");
        EXPECT_EQ(CFormulaRecognizer::PassesPreCheck(row.text.c_str()), row.passes);
        CFormulaRecognizer recognizer(row.text.c_str());
        EXPECT_EQ(recognizer.IsValid(), row.valid);
        // A tree exists exactly when the pre-check passes, whether or not the text is valid. The
        // "(x)" row has a tree but two operands without an operator.
        EXPECT_EQ(recognizer.GetTree() != nullptr, row.passes);
        if (!row.passes)
        {
            // A refused text counts as exactly one syntax error.
            EXPECT_EQ(recognizer.GetSyntaxErrorCount(), 1u);
        }
    }
    EXPECT_FALSE(CFormulaRecognizer::PassesPreCheck(nullptr));
    // A null text fails the pre-check, so the recognizer is invalid and has no tree.
    CFormulaRecognizer nothing(nullptr);
    EXPECT_FALSE(nothing.IsValid());
    EXPECT_EQ(nothing.GetTree(), nullptr);
}

TEST(FormulaRecognizer, ErrorsAreCountedOncePerRecoveryAndTheTreeIsStillThere)
{
    CFormulaRecognizer single("1 2");
    EXPECT_EQ(single.GetSyntaxErrorCount(), 1u);
    // The error is recorded, yet recovery still leaves a tree.
    EXPECT_NE(single.GetTree(), nullptr);

    CFormulaRecognizer several("f(,) + (x");
    // Recovery may report the several faults in one or more errors, so only a lower bound is
    // checked.
    EXPECT_GE(several.GetSyntaxErrorCount(), 1u);
    EXPECT_FALSE(several.IsValid());
}

} // namespace
