// libFuzzer target: arbitrary bytes (a zero-terminated copy) through the formula pre-check
// and recognizer, then a walk over the tree. A tree the recognizer calls valid must have the
// grammar's shapes: operators with two operands, NOT and NEGATE with one, PARAM over a name
// leaf, literals as leaves, calls as names over their arguments. Not part of the CI build:
// see run.sh.
#include "Tavro/SkinEngine/Formula/CFormulaRecognizer.h"
#include "Tavro/SkinEngine/Formula/FormulaTokenTypes.h"

#include <antlr3.h>

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

using Tavro::SkinEngine::CFormulaRecognizer;
namespace Token = Tavro::SkinEngine::FormulaToken;

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

// Reads every node as a builder would; checks the shapes when the formula is valid.
void Walk(pANTLR3_BASE_TREE node, bool valid)
{
    const unsigned type = node->getType(node);
    const unsigned count = node->getChildCount(node);
    pANTLR3_STRING text = node->getText(node);
    if (text != nullptr && text->chars != nullptr)
        Check(std::string(reinterpret_cast<const char*>(text->chars)).size() == text->len);
    for (unsigned i = 0; i < count; ++i)
    {
        auto child = static_cast<pANTLR3_BASE_TREE>(node->getChild(node, i));
        Check(child != nullptr);
        Walk(child, valid);
    }
    if (!valid)
        return;
    Check(text != nullptr);
    if (type >= Token::Or && type <= Token::Pow)
    {
        Check(count == 2);
    }
    else if (type == Token::Not || type == Token::Negate)
    {
        Check(count == 1);
    }
    else if (type == Token::Param)
    {
        auto name = static_cast<pANTLR3_BASE_TREE>(node->getChild(node, 0));
        Check(count == 1 && name->getType(name) == Token::Ident && name->getChildCount(name) == 0);
    }
    else if (type == Token::String || (type >= Token::Integer && type <= Token::Boolean))
    {
        Check(count == 0);
    }
    else
    {
        Check(type == Token::Ident);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const bool passes = CFormulaRecognizer::PassesPreCheck(text.c_str());
    CFormulaRecognizer recognizer(text.c_str());
    Check(passes || (!recognizer.IsValid() && recognizer.GetTree() == nullptr));
    if (recognizer.GetTree() != nullptr)
        Walk(recognizer.GetTree(), recognizer.IsValid());
    return 0;
}
