#pragma once

#include "Tavro/Containers/TIConstValueIterator.h"
#include "Tavro/Math/IBinaryFunction.h"
#include "Tavro/Math/IFunction.h"

namespace Tavro::Math {

// A function object of kind T (IConstant, IFunction or IBinaryFunction) built from a formula
// whose unknown names became parameters of three kinds: constants (a bare name), functions of
// one variable (a call with one argument) and functions of two variables (a call with two).
// Parameters are set by name; a name may be a parameter of several kinds at once.
//
// No lock: the setters change values and targets inside the function, so they must not
// overlap an evaluation on another thread.
template <class T>
class TIParametrizedFunction
{
public:
    // The function, owned by this object: evaluate it, never delete it.
    virtual T* GetFunction() = 0;
    // Sets every occurrence of the constant parameter name to value (also when unchanged);
    // false for a null or unknown name, changing nothing.
    virtual bool SetConstantParameter(const char* name, float value) = 0;
    // Makes every occurrence of the function parameter name apply one new clone of function,
    // releasing the clone of the previous call; the caller keeps function. False for a null or
    // unknown name, changing nothing.
    virtual bool SetFunctionParameter(const char* name, const IFunction& function) = 0;
    // The same for the parameters that are functions of two variables.
    virtual bool SetBinaryFunctionParameter(const char* name, const IBinaryFunction& function) = 0;
    // New iterators over the parameter names of each kind, each name once, in no specified
    // order; the caller deletes them. They read the names in place, so they are valid while
    // this object lives. Start with First.
    virtual Containers::TIConstValueIterator<const char*>* CreateConstantParametersIterator() const = 0;
    virtual Containers::TIConstValueIterator<const char*>* CreateFunctionParametersIterator() const = 0;
    virtual Containers::TIConstValueIterator<const char*>* CreateBinaryFunctionParametersIterator() const = 0;

    virtual ~TIParametrizedFunction() {}
};

} // namespace Tavro::Math
