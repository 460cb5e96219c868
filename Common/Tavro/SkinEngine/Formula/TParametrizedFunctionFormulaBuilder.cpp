#include "Tavro/SkinEngine/Formula/TParametrizedFunctionFormulaBuilder.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace Tavro::Math;

namespace {

// A new object listed as one more occurrence of name in table; the caller owns it.
template <class Object, class... Arguments>
Object* NewOccurrence(std::map<std::string, std::vector<Object*>>& table, const char* name, Arguments... arguments)
{
    auto& occurrences = table[name];
    auto object = std::make_unique<Object>(arguments...);
    occurrences.push_back(object.get());
    return object.release();
}

} // namespace

template <class T>
T* TParametrizedFunctionFormulaBuilder<T>::BuildParam(Node* node)
{
    if (T* built = Plain::BuildParam(node))
        return built;
    const char* name = Plain::GetParamName(node);
    if (name == nullptr || *name == '\0' || m_target == nullptr)
        return nullptr;
    return NewOccurrence<typename TParametrizedFunction<T>::Constant>(m_target->m_constants, name, 0.0f);
}

template <class T>
const char* TParametrizedFunctionFormulaBuilder<T>::GetCallParameterName(Node* node, unsigned count) const
{
    // A built-in name is built once, as a built-in: trying it again as a parameter after an
    // invalid argument would build every argument twice per level, which grows exponentially
    // with the nesting of calls, and fail all the same.
    const char* name = Plain::GetCallName(node, count);
    if (name == nullptr || *name == '\0' || m_target == nullptr || Plain::IsLibraryCall(name, count))
        return nullptr;
    return name;
}

template <class T>
T* TParametrizedFunctionFormulaBuilder<T>::BuildUnaryCall(Node* node)
{
    const char* name = GetCallParameterName(node, 1);
    if (name == nullptr)
        return Plain::BuildUnaryCall(node);
    return Plain::ApplyFunction(node, NewOccurrence(m_target->m_functions, name));
}

template <class T>
T* TParametrizedFunctionFormulaBuilder<T>::BuildBinaryCall(Node* node)
{
    const char* name = GetCallParameterName(node, 2);
    if (name == nullptr)
        return Plain::BuildBinaryCall(node);
    return Plain::Combine(node, NewOccurrence(m_target->m_binaryFunctions, name));
}

template class TParametrizedFunctionFormulaBuilder<IConstant>;
template class TParametrizedFunctionFormulaBuilder<IFunction>;
template class TParametrizedFunctionFormulaBuilder<IBinaryFunction>;
