// A function that lives in a shared library of its own, so that a test can ask which module
// holds it.
extern "C" __attribute__((visibility("default"))) int TavroTestModuleFunction()
{
    return 42;
}
