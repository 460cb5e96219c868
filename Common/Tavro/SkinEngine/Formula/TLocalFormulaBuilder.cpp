/*
 * Turns a formula tree into a function object of kind T by recursive descent. Build reads each
 * node's type: numbers and booleans become constants, and operators and built-in calls go to
 * Combine or ApplyFunction, which build the children first and then wrap them with a clone of a
 * library function. Each partial result sits in a unique_ptr until the composite that takes it
 * exists, so a null child or a bad_alloc releases everything built so far. The call builders and
 * IsLibraryCall share one name table and the min/max checks, so the rule for what is built in
 * lives in one place.
 */
#include "Tavro/SkinEngine/Formula/TLocalFormulaBuilder.h"

#include "Tavro/Math/FunctionsLibrary.h"
#include "Tavro/Math/IConstant.h"
#include "Tavro/Math/TBinaryFunction.h"
#include "Tavro/Math/TFunction.h"
#include "Tavro/SkinEngine/Formula/FormulaTokenTypes.h"
#include "Tavro/SkinEngine/Formula/TFormulaKind.h"

#include <antlr3.h>

#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <memory>
#include <type_traits>

using namespace Tavro::Math;
namespace Token = Tavro::SkinEngine::FormulaToken;

namespace {

// The overload is picked by the pointer's signature: one variable gives an IFunction, two give an
// IBinaryFunction. Either way the result is a new clone of the shared instance, owned by the
// caller.
template <float (*Function)(float)>
IFunction* CloneOf()
{
    return TFunction<Function>::GetInstance()->Clone();
}

template <float (*Function)(float, float)>
IBinaryFunction* CloneOf()
{
    return TBinaryFunction<Function>::GetInstance()->Clone();
}

// Null when the node has no text. The pointer reads the ANTLR string's characters in place.
const char* TextOf(ANTLR3_BASE_TREE_struct* node)
{
    pANTLR3_STRING text = node->getText(node);
    return text == nullptr ? nullptr : reinterpret_cast<const char*>(text->chars);
}

ANTLR3_BASE_TREE_struct* ChildOf(ANTLR3_BASE_TREE_struct* node, unsigned index)
{
    return static_cast<ANTLR3_BASE_TREE_struct*>(node->getChild(node, index));
}

// Number literals follow the "C" rules whatever locale a host has set: a comma-decimal
// locale would otherwise stop "1.5" at the point. The locale object is made once.
bool ParseNumber(const char* text, double& value)
{
    // If newlocale fails this is null, and parsing falls back to strtod under whatever locale is
    // current.
    static const locale_t cLocale = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(nullptr));
    char* end = nullptr;
    value = cLocale != nullptr ? strtod_l(text, &end, cLocale) : std::strtod(text, &end);
    // Success only means at least one character was read. For "12", end moves two places; for text
    // that starts with no number, end stays at text and this returns false.
    return end != text;
}

// op(left, right), owning all three. The parts are released only once the new object holds
// them, so an allocation failure leaks nothing.
template <class T>
T* MakeCombination(std::unique_ptr<T>& left, std::unique_ptr<T>& right, std::unique_ptr<IBinaryFunction>& op)
{
    T* result = new typename TFormulaKind<T>::Combination(left.get(), right.get(), op.get(), true);
    left.release();
    right.release();
    op.release();
    return result;
}

// function(argument), owning both.
template <class T>
T* MakeComposition(std::unique_ptr<IFunction>& function, std::unique_ptr<T>& argument)
{
    // Functions of one variable compose as a list: the argument goes in slot 0 and the function in
    // slot 1, which gives function(argument(x)).
    if constexpr (std::is_same_v<T, IFunction>)
    {
        auto* result = new CFunctionsComposition(2, true);
        result->SetFunction(0, argument.release());
        result->SetFunction(1, function.release());
        return result;
    }
    else
    {
        T* result = new typename TFormulaKind<T>::Composition(function.get(), argument.get(), true);
        function.release();
        argument.release();
        return result;
    }
}

} // namespace

template <class T>
T* TLocalFormulaBuilder<T>::Build(Node* node)
{
    if (node == nullptr)
        return nullptr;
    // Each operator case passes a fresh clone to Combine or ApplyFunction. Those take ownership
    // even when the node turns out invalid.
    switch (static_cast<int>(node->getType(node)))
    {
    case Token::Param:
        return BuildParam(node);
    case Token::Negate:
        return ApplyFunction(node, CloneOf<&FunctionsLibrary::Negate>());
    case Token::Not:
        return ApplyFunction(node, CloneOf<&FunctionsLibrary::Not>());
    case Token::Or:
        return Combine(node, CloneOf<&FunctionsLibrary::Or>());
    case Token::And:
        return Combine(node, CloneOf<&FunctionsLibrary::And>());
    case Token::Equals:
        return Combine(node, CloneOf<&FunctionsLibrary::Equality>());
    case Token::NotEquals:
        return Combine(node, CloneOf<&FunctionsLibrary::NotEqual>());
    case Token::LowerThan:
        return Combine(node, CloneOf<&FunctionsLibrary::LowerThan>());
    case Token::LowerThanEqual:
        return Combine(node, CloneOf<&FunctionsLibrary::LowerThanEqual>());
    case Token::GreaterThan:
        return Combine(node, CloneOf<&FunctionsLibrary::GreaterThan>());
    case Token::GreaterThanEqual:
        return Combine(node, CloneOf<&FunctionsLibrary::GreaterThanEqual>());
    case Token::Plus:
        return Combine(node, CloneOf<&FunctionsLibrary::Sum>());
    case Token::Minus:
        return Combine(node, CloneOf<&FunctionsLibrary::Difference>());
    case Token::Mult:
        return Combine(node, CloneOf<&FunctionsLibrary::Product>());
    case Token::Div:
        return Combine(node, CloneOf<&FunctionsLibrary::Division>());
    case Token::Pow:
        return Combine(node, CloneOf<&FunctionsLibrary::Power>());
    // Both literal kinds are parsed as double and then narrowed to float, so "0.1" becomes the
    // nearest float.
    case Token::Integer:
    case Token::Float: {
        const char* text = TextOf(node);
        double value = 0.0;
        if (text == nullptr || !ParseNumber(text, value))
            return nullptr;
        return MakeConstant(static_cast<float>(value));
    }
    // true is 1 and false is 0; any other text yields null.
    case Token::Boolean: {
        const char* text = TextOf(node);
        if (text != nullptr && std::strcmp(text, "true") == 0)
            return MakeConstant(1.0f);
        if (text != nullptr && std::strcmp(text, "false") == 0)
            return MakeConstant(0.0f);
        return nullptr;
    }
    // An identifier with children is a call, and its child count picks the builder. Zero or three
    // or more children give null, because bare names arrive as Param nodes.
    case Token::Ident:
        switch (node->getChildCount(node))
        {
        case 1:
            return BuildUnaryCall(node);
        case 2:
            return BuildBinaryCall(node);
        default:
            return nullptr;
        }
    default:
        // Strings, dates and the remainder have no meaning in a formula.
        return nullptr;
    }
}

template <class T>
T* TLocalFormulaBuilder<T>::ApplyFunction(Node* node, IFunction* function)
{
    // The function is owned before any check, so every early return below deletes it.
    std::unique_ptr<IFunction> owned(function);
    if (node == nullptr || node->getChildCount(node) != 1)
        return nullptr;
    // Build itself is not virtual, but it dispatches through the virtual operations, so a derived
    // builder's rules also apply inside arguments.
    std::unique_ptr<T> argument(Build(ChildOf(node, 0)));
    if (argument == nullptr)
        return nullptr;
    return MakeComposition(owned, argument);
}

namespace {

struct SLibraryFunction
{
    const char* name;
    IFunction* (*clone)();
};

// Lookup is an exact, case-sensitive strcmp, so "cos" and "cosh" never shadow each other and "Sin"
// is unknown.
const SLibraryFunction UnaryFunctions[] = {
    {"exp", &CloneOf<&FunctionsLibrary::Exp>},   {"log", &CloneOf<&FunctionsLibrary::Log>},
    {"cosh", &CloneOf<&FunctionsLibrary::Cosh>}, {"sinh", &CloneOf<&FunctionsLibrary::Sinh>},
    {"tanh", &CloneOf<&FunctionsLibrary::Tanh>}, {"sqrt", &CloneOf<&FunctionsLibrary::SquareRoot>},
    {"cos", &CloneOf<&FunctionsLibrary::Cos>},   {"sin", &CloneOf<&FunctionsLibrary::Sin>},
    {"tan", &CloneOf<&FunctionsLibrary::Tan>},   {"floor", &CloneOf<&FunctionsLibrary::Floor>},
    {"ceil", &CloneOf<&FunctionsLibrary::Ceil>}, {"round", &CloneOf<&FunctionsLibrary::Round>},
    {"abs", &CloneOf<&FunctionsLibrary::Abs>},
};

const SLibraryFunction* FindUnary(const char* name)
{
    for (const SLibraryFunction& entry : UnaryFunctions)
    {
        if (std::strcmp(name, entry.name) == 0)
            return &entry;
    }
    return nullptr;
}

bool IsMin(const char* name)
{
    return std::strcmp(name, "min") == 0;
}
bool IsMax(const char* name)
{
    return std::strcmp(name, "max") == 0;
}

} // namespace

template <class T>
T* TLocalFormulaBuilder<T>::BuildUnaryCall(Node* node)
{
    // GetCallName checks the child count again, so a node with another count gives null instead of
    // reading a missing child.
    const char* name = GetCallName(node, 1);
    const SLibraryFunction* function = name != nullptr ? FindUnary(name) : nullptr;
    if (function == nullptr)
        return nullptr;
    return ApplyFunction(node, function->clone());
}

template <class T>
T* TLocalFormulaBuilder<T>::BuildBinaryCall(Node* node)
{
    const char* name = GetCallName(node, 2);
    if (name == nullptr)
        return nullptr;
    // Only min and max are built in here; any other two-argument name gives null, and a derived
    // builder can treat it otherwise.
    if (IsMin(name))
        return Combine(node, CloneOf<&FunctionsLibrary::Min>());
    if (IsMax(name))
        return Combine(node, CloneOf<&FunctionsLibrary::Max>());
    return nullptr;
}

template <class T>
bool TLocalFormulaBuilder<T>::IsLibraryCall(const char* name, unsigned count)
{
    // IsLibraryCall accepts exactly the names BuildUnaryCall and BuildBinaryCall build. A count of
    // 0 or above 2 is always false.
    if (name == nullptr)
        return false;
    if (count == 1)
        return FindUnary(name) != nullptr;
    return count == 2 && (IsMin(name) || IsMax(name));
}

template <class T>
const char* TLocalFormulaBuilder<T>::GetParamName(Node* node)
{
    if (node == nullptr || node->getChildCount(node) != 1)
        return nullptr;
    // A Param node has one child, and that child holds the name.
    return TextOf(ChildOf(node, 0));
}

template <class T>
const char* TLocalFormulaBuilder<T>::GetCallName(Node* node, unsigned count)
{
    if (node == nullptr || node->getChildCount(node) != count)
        return nullptr;
    return TextOf(node);
}

template <class T>
T* TLocalFormulaBuilder<T>::MakeConstant(float value)
{
    // TFormulaKind picks the type. For IFunction, this is a constant function that returns value
    // for every x.
    return new typename TFormulaKind<T>::Constant(value);
}

template <class T>
T* TLocalFormulaBuilder<T>::BuildPi(const char* name)
{
    // The float nearest to pi, 3.1415927410125732421875.
    if (name != nullptr && std::strcmp(name, "pi") == 0)
        return MakeConstant(3.14159265358979323846f);
    return nullptr;
}

template <class T>
T* TLocalFormulaBuilder<T>::Combine(Node* node, IBinaryFunction* op)
{
    // As in ApplyFunction, op is owned before the shape check so that every failure deletes it.
    std::unique_ptr<IBinaryFunction> owned(op);
    if (node == nullptr || node->getChildCount(node) != 2)
        return nullptr;
    // Left is built before right. This fixes the depth-first, left-before-right order in which a
    // derived builder meets names. If the right child fails, the finished left subtree is
    // released.
    std::unique_ptr<T> left(Build(ChildOf(node, 0)));
    if (left == nullptr)
        return nullptr;
    std::unique_ptr<T> right(Build(ChildOf(node, 1)));
    if (right == nullptr)
        return nullptr;
    return MakeCombination(left, right, owned);
}

// The template bodies live in this file, so only these three kinds can be used. Any other kind
// fails to link.
template class TLocalFormulaBuilder<IConstant>;
template class TLocalFormulaBuilder<IFunction>;
template class TLocalFormulaBuilder<IBinaryFunction>;
