#pragma once

#include "Tavro/Math/FunctionsLibrary.h"
#include "Tavro/Math/IFunction.h"

namespace Tavro::Math {

namespace Detail {

// The class GUID of the function object over each library function of one variable. A
// stored model names the object by this text, so it is fixed per function.
// Only the functions of FunctionsLibrary have one.
template <float (*Function)(float)>
struct TFunctionClassGUID;

#define TAVRO_MATH_CLASS_GUID(function, guid)                                                                          \
    template <>                                                                                                        \
    struct TFunctionClassGUID<&FunctionsLibrary::function>                                                             \
    {                                                                                                                  \
        static constexpr const char* GUID = guid;                                                                      \
    };

TAVRO_MATH_CLASS_GUID(Identity, "{83A9F6B1-2360-44f2-9EA2-C0A75A47A554}")
TAVRO_MATH_CLASS_GUID(Negate, "{69196412-EAD8-45aa-B0F6-BD128B2E5E8E}")
TAVRO_MATH_CLASS_GUID(Square, "{F31A0DDB-1670-420a-AA0B-4AED41271DBC}")
TAVRO_MATH_CLASS_GUID(SquareRoot, "{9BA5267D-D300-4315-8C25-BDF46423F139}")
TAVRO_MATH_CLASS_GUID(Exp, "{40211AEA-B310-4254-BE94-B7E5B99CE707}")
TAVRO_MATH_CLASS_GUID(Log, "{7367BBAB-A156-48b9-A512-4F1912C56839}")
TAVRO_MATH_CLASS_GUID(NormExp, "{FB1F81BF-F8E7-40ba-8EBE-403988A2E994}")
TAVRO_MATH_CLASS_GUID(NormLog, "{94E073D9-BACD-49be-B08C-A70980F5E84E}")
TAVRO_MATH_CLASS_GUID(NormExp1, "{8D0E0F88-5C79-4f48-AD24-1C6BE1A8904B}")
TAVRO_MATH_CLASS_GUID(NormLog1, "{10DF14BD-357A-4458-905B-369AD2FD8B21}")
TAVRO_MATH_CLASS_GUID(NormExp2, "{47C095AC-4502-4b60-97D3-B3D3F3A7A87A}")
TAVRO_MATH_CLASS_GUID(NormLog2, "{716AB1B3-FEA8-4dec-B3EA-99B1CCDF852D}")
TAVRO_MATH_CLASS_GUID(NormExp3, "{F9CA1474-22AE-400b-AFC8-D9A077738A81}")
TAVRO_MATH_CLASS_GUID(NormLog3, "{7F4CF089-3DF2-40e4-83F3-736603B40160}")
TAVRO_MATH_CLASS_GUID(TodB, "{9C5BC273-DBD2-4900-B2C7-BAA8A4284487}")
TAVRO_MATH_CLASS_GUID(FromdB, "{18C4A2D7-BD79-486a-B12E-B21F32FBBF0F}")
TAVRO_MATH_CLASS_GUID(Not, "{F6D3F1CB-9FC7-414e-A0EF-A5D60928AC52}")
TAVRO_MATH_CLASS_GUID(Cos, "{8D84EA0E-1D78-4169-96A2-A6C37A8ACD46}")
TAVRO_MATH_CLASS_GUID(Sin, "{50F1B4E0-13CD-42b1-AD49-4D63F0CF2432}")
TAVRO_MATH_CLASS_GUID(Tan, "{4E0F4888-B561-4e5a-9563-315B667D1E18}")
TAVRO_MATH_CLASS_GUID(Cosh, "{83C7C189-D7BB-4b92-899F-892D82545E44}")
TAVRO_MATH_CLASS_GUID(Sinh, "{07429AE8-D018-4df8-B2F3-C9534773818F}")
TAVRO_MATH_CLASS_GUID(Tanh, "{37350F24-0D6A-43ac-BAF2-EC78838DA237}")
TAVRO_MATH_CLASS_GUID(Floor, "{D40F8690-718C-4618-8C0F-0557C0DE4093}")
TAVRO_MATH_CLASS_GUID(Ceil, "{BC7532AE-67AC-4498-9173-B49FBADBBCD8}")
TAVRO_MATH_CLASS_GUID(Round, "{D5FB4F0A-614D-422e-877F-87FB9894ADCB}")
TAVRO_MATH_CLASS_GUID(Abs, "{7D162F87-5903-4052-9DE6-1A40211A5812}")

#undef TAVRO_MATH_CLASS_GUID

} // namespace Detail

// A library function of one variable as a function object: one class per function of
// FunctionsLibrary, for example TFunction<&FunctionsLibrary::Identity>.
//
// Stateless: nothing to store, so it is stored and rebuilt entirely through its class GUID
// (an empty "content"). Registered under (GUID, GUID) and (GUID, IFunction::GUID).
// Any thread: every operation is constant and takes no lock, on the shared instance too.
template <float (*Function)(float)>
class TFunction : public virtual IFunction
{
public:
    static constexpr const char* GUID = Detail::TFunctionClassGUID<Function>::GUID;

    TFunction() {}
    ~TFunction() override {}

    // Writes nothing.
    bool Serialize(Serialization::IWriteDataStream& /*stream*/) const override { return true; }

    const char* GetTypeId() const override { return GUID; }

    // The library function of x, with all its edge behaviour; nothing else.
    float Evaluate(float x) const override { return Function(x); }

    // A new, separate object (never the shared one), so a clone may always be deleted.
    IFunction* Clone() const override { return new TFunction(); }

    // Reads nothing, so content written by any version is accepted.
    bool DeSerialize(const Serialization::IReadDataStream& /*stream*/) override { return true; }

    // The process-wide object of this class, built on the first call (safe against
    // concurrent first calls) and destroyed with the module's statics. Never null; holders
    // borrow it and never delete it, and must not use it after static destruction.
    static const IFunction* GetInstance()
    {
        static const TFunction instance;
        return &instance;
    }
};

} // namespace Tavro::Math
