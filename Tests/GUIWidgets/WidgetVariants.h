// The widgets that come as an image widget and an invisible twin, for the tables that run the
// same rows over both.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <tuple>

namespace GUIWidgetsTest {

enum class EVariant
{
    Image,
    Invisible
};

inline const char* VariantName(EVariant variant)
{
    return variant == EVariant::Image ? "Image" : "Invisible";
}

// Both variants, as test parameters.
inline auto BothVariants()
{
    return ::testing::Values(EVariant::Image, EVariant::Invisible);
}

// A test name for a test run over both variants: "Image".
inline std::string VariantTestName(const ::testing::TestParamInfo<EVariant>& info)
{
    return VariantName(info.param);
}

// A test name for a row of a table run over both variants: "Image_RowName".
template <class TRow>
std::string VariantRowName(const ::testing::TestParamInfo<std::tuple<EVariant, TRow>>& info)
{
    return std::string(VariantName(std::get<0>(info.param))) + "_" + std::get<1>(info.param).name;
}

} // namespace GUIWidgetsTest
