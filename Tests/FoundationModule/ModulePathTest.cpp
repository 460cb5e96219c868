// The module path: which loaded file holds a piece of code, for code in a shared library, in
// the executable, and for an address that no module holds.
#include "Tavro/System/CModulePath.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

extern "C" int TavroTestModuleFunction();

using Tavro::System::CModulePath;

namespace {

std::string RealPath(const char* path)
{
    char* resolved = realpath(path, nullptr);
    std::string result = resolved != nullptr ? resolved : "<unresolved>";
    std::free(resolved);
    return result;
}

int FunctionInTheExecutable()
{
    return 7;
}

TEST(ModulePath, FindsTheSharedLibraryThatHoldsAFunction)
{
    ASSERT_EQ(42, TavroTestModuleFunction());
    const CModulePath module(reinterpret_cast<const void*>(&TavroTestModuleFunction));
    EXPECT_EQ(RealPath(TAVRO_TEST_MODULE_FILE), module.GetPath());
    EXPECT_EQ('/', module.GetPath()[0]) << "the path is absolute";
    EXPECT_STREQ("libTavroTestModule.so", module.GetFileName());
    ASSERT_NE(nullptr, module.GetBaseAddress());
    EXPECT_LE(reinterpret_cast<const char*>(module.GetBaseAddress()),
              reinterpret_cast<const char*>(&TavroTestModuleFunction));

    const CModulePath framework;
    EXPECT_NE(module.GetBaseAddress(), framework.GetBaseAddress());
}

// The framework is linked into the test executable, so its own code, like any function of the
// executable, is found in the executable's real file (not the name it was started by).
TEST(ModulePath, FindsTheExecutableForItsOwnCode)
{
    const std::string executable = RealPath("/proc/self/exe");
    const CModulePath framework;
    EXPECT_EQ(executable, framework.GetPath());
    EXPECT_NE(nullptr, framework.GetBaseAddress());
    EXPECT_STREQ("FoundationModuleTests", framework.GetFileName());

    const CModulePath function(reinterpret_cast<const void*>(&FunctionInTheExecutable));
    EXPECT_EQ(executable, function.GetPath());
    EXPECT_EQ(framework.GetBaseAddress(), function.GetBaseAddress());
}

TEST(ModulePath, FallsBackToTheExecutableWhenNoModuleHoldsTheAddress)
{
    int onTheStack = 0;
    const CModulePath nowhere(&onTheStack);
    EXPECT_EQ(RealPath("/proc/self/exe"), nowhere.GetPath());
    EXPECT_EQ(nullptr, nowhere.GetBaseAddress());
}

} // namespace
