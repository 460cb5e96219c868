#pragma once

#include "Tavro/Containers/TStdConstValueIterator.h"
#include "Tavro/Math/CBinaryFunctionProxy.h"
#include "Tavro/Math/CFunctionProxy.h"
#include "Tavro/SkinEngine/Formula/TFormulaKind.h"
#include "Tavro/SkinEngine/Formula/TIParametrizedFunction.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

template <class T>
class TParametrizedFunctionFormulaBuilder;

// The parametrized function that the formula facade returns. The builder lists every
// occurrence of a parameter in one of three tables (name to its occurrences, in the order the
// builder made them): constants of kind T, function proxies and binary function proxies. The
// occurrences belong to the function tree, which owns them through its composites; the
// tables only point at them and are filled only while the formula is built.
//
// Unset parameters: a constant is 0, a function proxy applies Identity (f(x) = x), a binary
// proxy applies Average ((a + b) / 2).
template <class T>
class TParametrizedFunction : public virtual Tavro::Math::TIParametrizedFunction<T>
{
public:
    using Constant = typename TFormulaKind<T>::Constant;

    TParametrizedFunction() = default;
    TParametrizedFunction(const TParametrizedFunction&) = delete;
    TParametrizedFunction& operator=(const TParametrizedFunction&) = delete;

    T* GetFunction() override { return m_function.get(); }

    bool SetConstantParameter(const char* name, float value) override
    {
        const std::vector<Constant*>* occurrences = Find(m_constants, name);
        if (occurrences == nullptr)
            return false;
        for (Constant* constant : *occurrences)
            constant->SetValue(value);
        return true;
    }

    bool SetFunctionParameter(const char* name, const Tavro::Math::IFunction& function) override
    {
        return SetProxies(m_functions, name, function);
    }

    bool SetBinaryFunctionParameter(const char* name, const Tavro::Math::IBinaryFunction& function) override
    {
        return SetProxies(m_binaryFunctions, name, function);
    }

    Tavro::Containers::TIConstValueIterator<const char*>* CreateConstantParametersIterator() const override
    {
        return new CNames<std::vector<Constant*>>(m_constants);
    }

    Tavro::Containers::TIConstValueIterator<const char*>* CreateFunctionParametersIterator() const override
    {
        return new CNames<std::vector<Tavro::Math::CFunctionProxy*>>(m_functions);
    }

    Tavro::Containers::TIConstValueIterator<const char*>* CreateBinaryFunctionParametersIterator() const override
    {
        return new CNames<std::vector<Tavro::Math::CBinaryFunctionProxy*>>(m_binaryFunctions);
    }

    // The tables go first (they only point into the tree), then the tree with every clone
    // that its proxies own.
    ~TParametrizedFunction() override
    {
        m_constants.clear();
        m_functions.clear();
        m_binaryFunctions.clear();
        m_function.reset();
    }

    // Deletes the function held so far and takes ownership of function.
    virtual void SetFunction(T* function) { m_function.reset(function); }

private:
    friend class TParametrizedFunctionFormulaBuilder<T>;

    template <class List>
    using CTable = std::map<std::string, List>;

    template <class List>
    struct SNameOf
    {
        static const char* Get(const typename CTable<List>::value_type& entry) { return entry.first.c_str(); }
    };

    template <class List>
    using CNames = Tavro::Containers::TStdConstValueIterator<const char*, CTable<List>, SNameOf<List>>;

    template <class List>
    static const List* Find(const CTable<List>& table, const char* name)
    {
        if (name == nullptr)
            return nullptr;
        auto found = table.find(name);
        if (found == table.end() || found->second.empty())
            return nullptr;
        return &found->second;
    }

    // One clone for all occurrences, owned by the first; every proxy releases the target it
    // owned before it takes the new one, so the previous clone is freed exactly once.
    template <class Proxy, class Function>
    static bool SetProxies(const CTable<std::vector<Proxy*>>& table, const char* name, const Function& function)
    {
        const std::vector<Proxy*>* occurrences = Find(table, name);
        if (occurrences == nullptr)
            return false;
        const Function* clone = function.Clone();
        bool owner = true;
        for (Proxy* proxy : *occurrences)
        {
            proxy->SetFunction(clone, owner);
            owner = false;
        }
        return true;
    }

    CTable<std::vector<Constant*>> m_constants;
    CTable<std::vector<Tavro::Math::CFunctionProxy*>> m_functions;
    CTable<std::vector<Tavro::Math::CBinaryFunctionProxy*>> m_binaryFunctions;
    std::unique_ptr<T> m_function;
};
