// Two images of the toolkit in one process (the stereo and the mono plug-in): one logical
// class name gives each image its own class, and unloading one image detaches its adopting
// objects, then disposes of its classes only; views adopted by an image get their own class
// back when it unloads.
#include <gtest/gtest.h>

#include "Platform/AppKit/NSApplication.h"
#include "Platform/Foundation/AutoreleasePool.h"
#include "Platform/Foundation/ObjCRuntime.h"

#include <dlfcn.h>

#include <string>
#include <vector>

namespace {

using TGetClass = Class (*)(const char*);
using TDetachCallback = void (*)(void*, int);
using TAddAdapter = void (*)(const char*, TDetachCallback, void*);
using TAdoptView = int (*)(id);

struct CImage
{
    explicit CImage(const char* path)
    {
        handle = dlopen(path, RTLD_NOW | RTLD_LOCAL);
        if (handle != nullptr)
        {
            getClass = reinterpret_cast<TGetClass>(dlsym(handle, "ToolkitImage_GetClass"));
            addAdapter = reinterpret_cast<TAddAdapter>(dlsym(handle, "ToolkitImage_AddAdapter"));
            adoptView = reinterpret_cast<TAdoptView>(dlsym(handle, "ToolkitImage_AdoptView"));
        }
    }

    void* handle = nullptr;
    TGetClass getClass = nullptr;
    TAddAdapter addAdapter = nullptr;
    TAdoptView adoptView = nullptr;
};

using Platform::Foundation::Sel;

id NewView(CGRect frame)
{
    return Send<id, CGRect>(Send<id>(objc_getClass("NSView"), Sel("alloc")), Sel("initWithFrame:"), frame);
}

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

TEST(TwoImages, UnloadingAnImageGivesTheViewsItAdoptedTheirOwnClassBack)
{
    NSApplicationLoad();
    void* pool = Platform::Foundation::AutoreleasePoolPush();
    id parent = NewView(CGRect{{0, 0}, {200, 200}});
    id child = NewView(CGRect{{10, 10}, {50, 50}});
    Send<void, id>(parent, Sel("addSubview:"), child);
    Class viewClass = objc_getClass("NSView");

    CImage a(TAVRO_GUI_IMAGE_A);
    ASSERT_NE(nullptr, a.handle) << dlerror();
    ASSERT_NE(nullptr, a.adoptView);
    EXPECT_EQ(1, a.adoptView(parent));
    EXPECT_EQ(1, a.adoptView(child));
    EXPECT_EQ(1, a.adoptView(child)); // the same adapter: nothing changes
    const std::string adoptedName = class_getName(object_getClass(child));
    EXPECT_NE(std::string::npos, adoptedName.find("_GUIWidgetAdapter_NSView")) << adoptedName;
    EXPECT_EQ(class_getSuperclass(object_getClass(child)), viewClass);

    ASSERT_EQ(0, dlclose(a.handle));
    EXPECT_EQ(viewClass, object_getClass(parent));
    EXPECT_EQ(viewClass, object_getClass(child));
    EXPECT_EQ(nullptr, objc_getClass(adoptedName.c_str())) << "the adapter class went with its image";
    // The views work on as plain views: nothing follows their frames any more.
    Send<void, CGSize>(parent, Sel("setFrameSize:"), CGSize{300, 300});
    EXPECT_EQ(parent, Send<id>(child, Sel("superview")));

    Send<void>(child, Sel("release"));
    Send<void>(parent, Sel("release"));
    Platform::Foundation::AutoreleasePoolPop(pool);
}

} // namespace
