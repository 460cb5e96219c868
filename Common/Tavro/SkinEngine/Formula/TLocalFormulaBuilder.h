#pragma once

#include "Tavro/Math/IBinaryFunction.h"
#include "Tavro/Math/IConstant.h"
#include "Tavro/Math/IFunction.h"

struct ANTLR3_BASE_TREE_struct;

// Turns the tree of a valid formula (CFormulaRecognizer) into a function object of kind T:
// Tavro::Math::IConstant, IFunction or IBinaryFunction. Build dispatches on the node type and
// goes through the four virtual operations at every depth, so a derived builder decides how
// names and calls are built everywhere in the tree.
//
// Every operation returns a new object owned by the caller, or null when the node is invalid
// (a string, a date, the remainder operator, an unknown name or call); a null anywhere makes
// every enclosing node null, and whatever was built below it is released. Library functions
// are taken as clones of their process-wide instances, and every composite owns its parts, so
// a built tree shares nothing and is destroyed by deleting its root.
//
// Builders live on the stack for one formula and are never deleted through this class.
// Any thread. Allocates; an allocation failure propagates as std::bad_alloc with nothing
// leaked.
template <class T>
class TLocalFormulaBuilder
{
public:
    using Node = ANTLR3_BASE_TREE_struct;

    // The value of node, or null.
    T* Build(Node* node);

    // A PARAM node: a name used as a value.
    virtual T* BuildParam(Node* node) = 0;
    // Applies function to the node's single child; takes ownership of function (deleted when
    // the node is invalid).
    virtual T* ApplyFunction(Node* node, Tavro::Math::IFunction* function);
    // A call with one argument: the built-in functions of one variable (exp, log, cosh, sinh,
    // tanh, sqrt, cos, sin, tan, floor, ceil, round, abs).
    virtual T* BuildUnaryCall(Node* node);
    // A call with two arguments: min and max.
    virtual T* BuildBinaryCall(Node* node);

protected:
    TLocalFormulaBuilder() = default;
    ~TLocalFormulaBuilder() = default;
    TLocalFormulaBuilder(const TLocalFormulaBuilder&) = default;
    TLocalFormulaBuilder& operator=(const TLocalFormulaBuilder&) = default;

    // The name under a PARAM node: its single child's text; null when the node has another
    // shape or the child no text.
    static const char* GetParamName(Node* node);
    // The name of a call with count arguments; null when the node has another count or no
    // text.
    static const char* GetCallName(Node* node, unsigned count);
    // True when name is a built-in function of count arguments.
    static bool IsLibraryCall(const char* name, unsigned count);
    // A new constant of kind T.
    static T* MakeConstant(float value);
    // "pi" as a constant of kind T (the float nearest to pi); null for any other name.
    static T* BuildPi(const char* name);
    // op(child 0, child 1) of a node with exactly two children; takes ownership of op.
    T* Combine(Node* node, Tavro::Math::IBinaryFunction* op);
};
