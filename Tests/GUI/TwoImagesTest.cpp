// Two images of the toolkit in one process (the stereo and the mono plug-in): one logical
// class name gives each image its own class, and unloading one image detaches its adopting
// objects, then disposes of its classes only.
#include <gtest/gtest.h>

#include "Platform/Foundation/ObjCRuntime.h"

#include <dlfcn.h>

#include <string>
#include <vector>

namespace {

using TGetClass = Class (*)(const char*);
using TDetachCallback = void (*)(void*, int);
using TAddAdapter = void (*)(const char*, TDetachCallback, void*);

struct CImage
{
    explicit CImage(const char* path)
    {
        handle = dlopen(path, RTLD_NOW | RTLD_LOCAL);
        if (handle != nullptr)
        {
            getClass = reinterpret_cast<TGetClass>(dlsym(handle, "ToolkitImage_GetClass"));
            addAdapter = reinterpret_cast<TAddAdapter>(dlsym(handle, "ToolkitImage_AddAdapter"));
        }
    }

    void* handle = nullptr;
    TGetClass getClass = nullptr;
    TAddAdapter addAdapter = nullptr;
};

// Whether the class was still registered each time an adapter was detached.
void RecordDetach(void* context, int classStillRegistered)
{
    static_cast<std::vector<int>*>(context)->push_back(classStillRegistered);
}

TEST(TwoImages, EachImageHasItsOwnClassesAndDisposesOnlyThose)
{
    CImage a(TAVRO_GUI_IMAGE_A);
    CImage b(TAVRO_GUI_IMAGE_B);
    ASSERT_NE(nullptr, a.handle) << dlerror();
    ASSERT_NE(nullptr, b.handle) << dlerror();
    ASSERT_NE(nullptr, a.getClass);
    ASSERT_NE(nullptr, b.addAdapter);

    Class classA = a.getClass("CWidget_NSView");
    Class classB = b.getClass("CWidget_NSView");
    ASSERT_NE(nullptr, classA);
    ASSERT_NE(nullptr, classB);
    EXPECT_NE(classA, classB);
    const std::string nameA = class_getName(classA);
    const std::string nameB = class_getName(classB);
    EXPECT_NE(nameA, nameB);
    EXPECT_EQ(classA, a.getClass("CWidget_NSView")); // made once per image

    std::vector<int> detachesA;
    std::vector<int> detachesB;
    a.addAdapter("CWidget_NSView", &RecordDetach, &detachesA);
    b.addAdapter("CWidget_NSView", &RecordDetach, &detachesB);

    ASSERT_EQ(0, dlclose(a.handle));
    // Image A's adapter was detached while its class still existed, then the class went.
    EXPECT_EQ(std::vector<int>{1}, detachesA);
    EXPECT_EQ(nullptr, objc_getClass(nameA.c_str()));
    EXPECT_TRUE(detachesB.empty());
    EXPECT_EQ(classB, objc_getClass(nameB.c_str()));

    ASSERT_EQ(0, dlclose(b.handle));
    EXPECT_EQ(std::vector<int>{1}, detachesB);
    EXPECT_EQ(nullptr, objc_getClass(nameB.c_str()));
}

} // namespace
