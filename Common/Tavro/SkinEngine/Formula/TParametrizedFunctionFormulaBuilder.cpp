#include "Tavro/SkinEngine/Formula/TParametrizedFunctionFormulaBuilder.h"

#include <memory>

using namespace Tavro::Math;

template <class T>
T* TParametrizedFunctionFormulaBuilder<T>::BuildParam(Node* node)
{
    if (T* built = Plain::BuildParam(node))
        return built;
    const char* name = Plain::GetParamName(node);
    if (name == nullptr || *name == '\0' || m_target == nullptr)
        return nullptr;
    auto& occurrences = m_target->m_constants[name];
    auto constant = std::make_unique<typename TParametrizedFunction<T>::Constant>(0.0f);
    occurrences.push_back(constant.get());
    return constant.release();
}

template <class T>
T* TParametrizedFunctionFormulaBuilder<T>::BuildUnaryCall(Node* node)
{
    const char* name = Plain::GetCallName(node, 1);
    // A built-in name is built once, as a built-in: trying it again as a parameter after an
    // invalid argument would build every argument twice per level, which grows exponentially
    // with the nesting of calls, and fail all the same.
    if (name == nullptr || *name == '\0' || m_target == nullptr || Plain::IsLibraryCall(name, 1))
        return Plain::BuildUnaryCall(node);
    auto& occurrences = m_target->m_functions[name];
    auto proxy = std::make_unique<CFunctionProxy>();
    occurrences.push_back(proxy.get());
    return Plain::ApplyFunction(node, proxy.release());
}

template <class T>
T* TParametrizedFunctionFormulaBuilder<T>::BuildBinaryCall(Node* node)
{
    const char* name = Plain::GetCallName(node, 2);
    if (name == nullptr || *name == '\0' || m_target == nullptr || Plain::IsLibraryCall(name, 2))
        return Plain::BuildBinaryCall(node);
    auto& occurrences = m_target->m_binaryFunctions[name];
    auto proxy = std::make_unique<CBinaryFunctionProxy>();
    occurrences.push_back(proxy.get());
    return Plain::Combine(node, proxy.release());
}

template class TParametrizedFunctionFormulaBuilder<IConstant>;
template class TParametrizedFunctionFormulaBuilder<IFunction>;
template class TParametrizedFunctionFormulaBuilder<IBinaryFunction>;
