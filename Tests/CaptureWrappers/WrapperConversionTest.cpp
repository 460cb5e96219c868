// How values cross the wrapper: the float a setter is given for bool, int, enumeration and
// float properties, and the float a getter's value is read as.

#include <climits>
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "CaptureWrappers/FakeTarget.h"

namespace Tavro::Tests {
namespace {

// Selects which of the four wrappers in Wrappers a conversion case goes through.
enum class EKind
{
    eFloat,
    eBool,
    eInt,
    eEnum
};

// One conversion row: the setter test passes value to SetValue and compares the target with
// written, while the getter test stores value in the target and compares the read float with
// written.
struct CConversionCase
{
    const char* name;
    EKind kind;
    double value;   // given to SetValue (as a float), or stored in the target for reading
    double written; // what the target received (bool as 0 or 1, enumeration as its number)
};

// GoogleTest prints a failing parameter through this overload, so the report shows just the row's
// name.
void PrintTo(const CConversionCase& c, std::ostream* out)
{
    *out << c.name;
}

// One target with four wrappers on it; target is declared first, and members are initialised in
// declaration order, so it exists before the wrappers take its address.
class Wrappers
{
public:
    // The level getter is taken from CFakeTargetBase, so a read that returns m_level proves the
    // virtual call reaches CFakeTarget's override; no change members or sources are given, so each
    // wrapper only gets and sets.
    Wrappers()
        : level(&target, &CFakeTargetBase::GetLevel, &CFakeTarget::SetLevel, nullptr, nullptr, nullptr, nullptr,
                nullptr),
          flag(&target, &CFakeTarget::GetFlag, &CFakeTarget::SetFlag, nullptr, nullptr, nullptr, nullptr, nullptr),
          number(&target, &CFakeTarget::GetNumber, &CFakeTarget::SetNumber, nullptr, nullptr, nullptr, nullptr,
                 nullptr),
          kind(&target, &CFakeTarget::GetKind, &CFakeTarget::SetKind, nullptr, nullptr, nullptr, nullptr, nullptr)
    {
    }

    // Hands back the common float interface, so every property kind is driven through the same
    // float SetValue and GetValue.
    DataModel::TICaptureObject<float, IConstParamInfo>& For(EKind which)
    {
        switch (which)
        {
        case EKind::eFloat:
            return level;
        case EKind::eBool:
            return flag;
        case EKind::eInt:
            return number;
        case EKind::eEnum:
        // Values outside the four named kinds fall through to the enumeration wrapper.
        default:
            return kind;
        }
    }

    // Reads the field a case wrote back as a double: the bool as 0 or 1, and the enumeration
    // through uint32_t as its number, so kind 7 gives 7.0.
    double Written(EKind which) const
    {
        switch (which)
        {
        case EKind::eFloat:
            return target.m_level;
        case EKind::eBool:
            return target.m_flag ? 1.0 : 0.0;
        case EKind::eInt:
            return target.m_number;
        case EKind::eEnum:
        default:
            return static_cast<double>(static_cast<uint32_t>(target.m_kind));
        }
    }

    CFakeTarget target;
    CLevelWrapper level;
    CFlagWrapper flag;
    CNumberWrapper number;
    CKindWrapper kind;
};

class SetterConversion : public ::testing::TestWithParam<CConversionCase>
{
};

TEST_P(SetterConversion, HandsTheSetterTheConvertedValue)
{
    const CConversionCase& c = GetParam();
    Wrappers wrappers;
    // Start away from every expected value, so each row proves that the setter ran.
    wrappers.target.m_level = 77.0f;
    wrappers.target.m_flag = true;
    wrappers.target.m_number = 77;
    wrappers.target.m_kind = static_cast<EFakeKind>(7);
    // A row expecting true would pass with the flag already true even if the setter never ran, so
    // for those rows the flag starts false; for BoolHalfIsTrue the 0.5 must turn false into true.
    if (c.kind == EKind::eBool && c.written == 1.0)
    {
        wrappers.target.m_flag = false;
    }
    // For IntTruncatesTwoPointNine, 2.9 reaches SetValue as a float and the number field must end
    // as 2.
    wrappers.For(c.kind).SetValue(static_cast<float>(c.value));
    // The comparison is exact: FloatUnchanged stores -0.3f in both value and written, so the two
    // doubles hold the same float and match bit for bit.
    EXPECT_EQ(wrappers.Written(c.kind), c.written);
}

const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();

// Each row expects truncation toward zero for int and enumeration properties, NaN to give 0, and
// values beyond the int range to clamp: 2147483648 is one past INT_MAX and gives INT_MAX, while
// -2147483648 fits exactly and gives INT_MIN.
INSTANTIATE_TEST_SUITE_P(
    Cases, SetterConversion,
    ::testing::Values(CConversionCase{"FloatUnchanged", EKind::eFloat, -0.3f, -0.3f},
                      CConversionCase{"BoolHalfIsTrue", EKind::eBool, 0.5f, 1.0},
                      CConversionCase{"BoolMinusOneIsTrue", EKind::eBool, -1.0f, 1.0},
                      CConversionCase{"BoolZeroIsFalse", EKind::eBool, 0.0f, 0.0},
                      CConversionCase{"BoolNegativeZeroIsFalse", EKind::eBool, -0.0f, 0.0},
                      CConversionCase{"IntTruncatesMinusPointSeven", EKind::eInt, -0.7f, 0.0},
                      CConversionCase{"IntTruncatesTwoPointNine", EKind::eInt, 2.9f, 2.0},
                      CConversionCase{"IntTruncatesMinusTwoPointNine", EKind::eInt, -2.9f, -2.0},
                      CConversionCase{"IntNaNIsZero", EKind::eInt, kNaN, 0.0},
                      CConversionCase{"IntInfinitySaturates", EKind::eInt, kInf, INT_MAX},
                      CConversionCase{"IntMinusInfinitySaturates", EKind::eInt, -kInf, INT_MIN},
                      CConversionCase{"IntTwoToTheThirtyOneSaturates", EKind::eInt, 2147483648.0f, INT_MAX},
                      CConversionCase{"IntMinusTwoToTheThirtyOneFits", EKind::eInt, -2147483648.0f, INT_MIN},
                      CConversionCase{"IntHugeNegativeSaturates", EKind::eInt, -1e20f, INT_MIN},
                      CConversionCase{"EnumTwoPointNineNineIsTwo", EKind::eEnum, 2.99f, 2.0},
                      CConversionCase{"EnumOnePointNineIsOne", EKind::eEnum, 1.9f, 1.0},
                      CConversionCase{"EnumNaNIsZero", EKind::eEnum, kNaN, 0.0}),
    [](const ::testing::TestParamInfo<CConversionCase>& info) { return info.param.name; });

class GetterConversion : public ::testing::TestWithParam<CConversionCase>
{
};

TEST_P(GetterConversion, ReadsTheTargetAsAFloat)
{
    const CConversionCase& c = GetParam();
    Wrappers wrappers;
    switch (c.kind)
    {
    case EKind::eFloat:
        wrappers.target.m_level = static_cast<float>(c.value);
        break;
    case EKind::eBool:
        // Any nonzero value stores true, so TrueIsOne keeps the flag true.
        wrappers.target.m_flag = c.value != 0.0;
        break;
    case EKind::eInt:
        // 16777217 fits an int exactly, but a float has a 24-bit significand, so the row expects
        // the read value to be the nearest float, 16777216.
        wrappers.target.m_number = static_cast<int>(c.value);
        break;
    case EKind::eEnum:
        wrappers.target.m_kind = static_cast<EFakeKind>(static_cast<uint32_t>(c.value));
        break;
    }
    // GetValue returns a float; widening it to double is exact, so the comparison with written
    // stays exact.
    EXPECT_EQ(static_cast<double>(wrappers.For(c.kind).GetValue()), c.written);
}

INSTANTIATE_TEST_SUITE_P(Cases, GetterConversion,
                         ::testing::Values(CConversionCase{"FloatAsReturned", EKind::eFloat, 0.125f, 0.125},
                                           CConversionCase{"TrueIsOne", EKind::eBool, 1.0f, 1.0},
                                           CConversionCase{"FalseIsZero", EKind::eBool, 0.0f, 0.0},
                                           CConversionCase{"NegativeInt", EKind::eInt, -3.0f, -3.0},
                                           CConversionCase{"IntBeyondTwoToTheTwentyFourIsTheNearestFloat", EKind::eInt,
                                                           16777217.0, 16777216.0},
                                           CConversionCase{"EnumeratorTwo", EKind::eEnum, 2.0f, 2.0}),
                         [](const ::testing::TestParamInfo<CConversionCase>& info) { return info.param.name; });

// A target that keeps an enumeration as an int, with an int getter and setter, as the layout's
// alignments do.
class CIntKindTarget
{
public:
    int GetKind() const { return m_kind; }
    void SetKind(int kind) { m_kind = kind; }

    int m_kind = 0;
};

TEST(GetterConversion, AnEnumerationKeptAsAnIntReadsAsItsUnsignedNumber)
{
    CIntKindTarget target;
    // The enumeration value type sits over int getter and setter members, with int as the setter
    // type, so the wrapper converts both ways between the enumeration and the int.
    DataModel::TCaptureValueWrapper<CIntKindTarget, IConstParamInfo, CParamInfo, EFakeKind, int, Core::CEventProvider>
        kind(&target, &CIntKindTarget::GetKind, &CIntKindTarget::SetKind, nullptr, nullptr, nullptr, nullptr, nullptr);
    // 2.9 truncates to 2 on its way to the int setter.
    kind.SetValue(2.9f);
    EXPECT_EQ(target.m_kind, 2);
    EXPECT_EQ(kind.GetValue(), 2.0f);
    // No enumerator carries -1; it is read as the unsigned 32-bit number, like any enumeration.
    target.m_kind = -1;
    // -1 as an unsigned 32-bit number is 4294967295, which a float cannot hold; the nearest float
    // is 4294967296.
    EXPECT_EQ(kind.GetValue(), 4294967296.0f);
}

} // namespace
} // namespace Tavro::Tests
