// Test entry point: every test runs in the classic "C" locale, as the files it reads do.
#include <clocale>

#include <gtest/gtest.h>

// Leaks the leak checker does not report: the buffers that Mesa's off-screen renderer keeps
// for reuse until the process ends (it never frees them). Mesa's libraries only; our own
// allocations never pass through them.
extern "C" __attribute__((used)) const char* __lsan_default_suppressions()
{
    return "leak:libOSMesa.so\n";
}

int main(int argc, char** argv)
{
    std::setlocale(LC_ALL, "C");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
