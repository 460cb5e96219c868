#pragma once

#include <type_traits>

#include "Tavro/Math/FunctionsLibrary.h"
#include "Tavro/Math/IBinaryFunction.h"

namespace Tavro::Math {

namespace Detail {

// The class GUID of the function object over each library function of two variables.
// Only the functions of FunctionsLibrary have one.
template <float (*Function)(float, float)>
struct TBinaryFunctionClassGUID;

#define TAVRO_MATH_CLASS_GUID(function, guid)                                                                          \
    template <>                                                                                                        \
    struct TBinaryFunctionClassGUID<&FunctionsLibrary::function>                                                       \
    {                                                                                                                  \
        static constexpr const char* GUID = guid;                                                                      \
    };

TAVRO_MATH_CLASS_GUID(Average, "{9038848C-7E52-4f6e-AE4A-ED90434DA85A}")
TAVRO_MATH_CLASS_GUID(Max, "{B48E24EF-CB0D-4bc6-B55E-370474A89CE7}")
TAVRO_MATH_CLASS_GUID(Min, "{95C6E20A-3D3C-4087-AE9E-33900A0BE55C}")
TAVRO_MATH_CLASS_GUID(Sum, "{A5E6BA89-DBC5-4659-BCAB-6CAD11C0FDB3}")
TAVRO_MATH_CLASS_GUID(Difference, "{B32E9916-D75D-4a9f-B240-C07B49A87E16}")
TAVRO_MATH_CLASS_GUID(Product, "{6CD1764A-CCA1-4872-B522-E5D286388A08}")
TAVRO_MATH_CLASS_GUID(Power, "{F9BD87B6-6B43-4678-BF35-84EB34DC47C2}")
TAVRO_MATH_CLASS_GUID(Division, "{B5669294-5F80-4c67-B405-5D4B61363532}")
TAVRO_MATH_CLASS_GUID(Module, "{5300A115-1DD0-4694-B21A-6D6E1232AF8A}")
TAVRO_MATH_CLASS_GUID(Distance, "{9704DD1D-629D-45ea-AB62-D54657D47EC9}")
TAVRO_MATH_CLASS_GUID(Equality, "{63B8D979-D152-438a-87B6-B48231AA2B6E}")
TAVRO_MATH_CLASS_GUID(NotEqual, "{BA4B3571-18B4-41af-90BE-C43889CFB186}")
TAVRO_MATH_CLASS_GUID(LowerThan, "{A8DC6D2E-36B4-4c13-859A-A79594E40ABA}")
TAVRO_MATH_CLASS_GUID(LowerThanEqual, "{AEE0F237-8EEC-43fc-B440-EFA3DC05AA2E}")
TAVRO_MATH_CLASS_GUID(GreaterThan, "{7C4EE5B2-03D0-4d5c-A040-35E565535C0A}")
TAVRO_MATH_CLASS_GUID(GreaterThanEqual, "{1840E00F-B2A7-46e7-B48B-79ECC2E61AEA}")
TAVRO_MATH_CLASS_GUID(And, "{CB069C1A-0CF5-46e2-B43F-E0DDDCDC739F}")
TAVRO_MATH_CLASS_GUID(Or, "{31547569-62DE-4f2d-817B-E272ACD7E188}")
TAVRO_MATH_CLASS_GUID(X, "{665E9CCB-3130-40d1-A010-CF45501EF826}")
TAVRO_MATH_CLASS_GUID(Y, "{5B8476AC-CC3B-4cd5-9F3B-3AB71CE7E2D0}")

#undef TAVRO_MATH_CLASS_GUID

} // namespace Detail

// A library function of two variables as a function object: one class per function of
// FunctionsLibrary, for example TBinaryFunction<&FunctionsLibrary::Average>. The twin of
// TFunction, except that it derives from IBinaryFunction non-virtually.
//
// Stateless: stored and rebuilt entirely through its class GUID (an empty "content").
// Registered under (GUID, GUID) and (GUID, IBinaryFunction::GUID).
// Any thread: every operation is constant and takes no lock, on the shared instance too.
template <float (*Function)(float, float)>
class TBinaryFunction : public IBinaryFunction
{
public:
    static constexpr const char* GUID = Detail::TBinaryFunctionClassGUID<Function>::GUID;

    TBinaryFunction() {}
    ~TBinaryFunction() override {}

    // Writes nothing.
    bool Serialize(Serialization::IWriteDataStream& /*stream*/) const override { return true; }

    const char* GetTypeId() const override { return GUID; }

    // The library function of (x, y), in that order, with all its edge behaviour.
    float Evaluate(float x, float y) const override { return Function(x, y); }

    // A new, separate object (never the shared one), so a clone may always be deleted.
    IBinaryFunction* Clone() const override { return new TBinaryFunction(); }

    // Reads nothing, so content written by any version is accepted.
    bool DeSerialize(const Serialization::IReadDataStream& /*stream*/) override { return true; }

    // The process-wide object of this class, built on the first call (safe against
    // concurrent first calls) and destroyed with the module's statics. Never null; holders
    // borrow it and never delete it, and must not use it after static destruction.
    // Module and Distance offer none: their objects come from the factory or by cloning.
    static const IBinaryFunction* GetInstance()
    {
        static_assert(!IsFunction<&FunctionsLibrary::Module>() && !IsFunction<&FunctionsLibrary::Distance>(),
                      "Module and Distance have no shared instance");
        static const TBinaryFunction instance;
        return &instance;
    }

private:
    // Compares template arguments, which, unlike function addresses, the compiler can
    // always decide at compile time.
    template <float (*Other)(float, float)>
    static constexpr bool IsFunction()
    {
        using Pointer = float (*)(float, float);
        return std::is_same_v<std::integral_constant<Pointer, Function>, std::integral_constant<Pointer, Other>>;
    }
};

} // namespace Tavro::Math
