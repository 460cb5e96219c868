// The run-time class machinery: image-prefixed names, allocation and registration, the fixed
// method encodings, and the lookup of a view's owner.
#include "Tavro/GUI/OSX/CViewAdapterMap.h"
#include "Tavro/GUI/OSX/RuntimeClasses.h"
#include "Tavro/System/CModulePath.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

using namespace Tavro::GUI;

namespace {

using Platform::Foundation::Sel;

std::string ExpectedPrefix()
{
    // The toolkit's code is linked into this executable, so its image is the executable's.
    Tavro::System::CModulePath module(reinterpret_cast<const void*>(&ExpectedPrefix));
    char text[64];
    std::snprintf(text, sizeof text, "%p_", module.GetBaseAddress());
    return text;
}

std::unique_ptr<char[]> FullName(const char* name)
{
    return std::unique_ptr<char[]>(MakeRuntimeClassName(name));
}

TEST(RuntimeClasses, NamesCarryTheImageLoadAddress)
{
    std::unique_ptr<char[]> first = FullName("CWidget");
    std::unique_ptr<char[]> second = FullName("CWidget");
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(ExpectedPrefix() + "CWidget", first.get());
    EXPECT_STREQ(first.get(), second.get());
    EXPECT_NE(first.get(), second.get());
    EXPECT_EQ(ExpectedPrefix(), FullName("").get());
    EXPECT_EQ(nullptr, MakeRuntimeClassName(nullptr));
}

TEST(RuntimeClasses, AllocationDerivesFromTheNamedClassOrNSObject)
{
    Class root = objc_getClass("NSObject");
    ASSERT_NE(nullptr, root);

    std::unique_ptr<char[]> plainName = FullName("AllocationPlain");
    Class plain = AllocateRuntimeClass(plainName.get(), nullptr);
    ASSERT_NE(nullptr, plain);
    EXPECT_EQ(root, class_getSuperclass(plain));
    EXPECT_TRUE(RegisterRuntimeClass(plain));

    std::unique_ptr<char[]> derivedName = FullName("AllocationDerived");
    Class derived = AllocateRuntimeClass(derivedName.get(), plainName.get());
    ASSERT_NE(nullptr, derived);
    EXPECT_EQ(plain, class_getSuperclass(derived));
    EXPECT_TRUE(RegisterRuntimeClass(derived));

    // Bad input: no name, a name taken, a superclass nobody registered (which would otherwise
    // make a root class that answers nothing).
    EXPECT_EQ(nullptr, AllocateRuntimeClass(nullptr, "NSObject"));
    EXPECT_EQ(nullptr, AllocateRuntimeClass(plainName.get(), nullptr));
    std::unique_ptr<char[]> orphanName = FullName("AllocationOrphan");
    EXPECT_EQ(nullptr, AllocateRuntimeClass(orphanName.get(), "NoSuchClassAnywhere"));
    EXPECT_FALSE(RegisterRuntimeClass(nullptr));
}

TEST(RuntimeClasses, RegisteredClassesAreFoundAndKeptForUnload)
{
    std::unique_ptr<char[]> name = FullName("RegistryEntry");
    EXPECT_EQ(nullptr, objc_getClass(name.get()));
    Class cls = AllocateRuntimeClass(name.get(), nullptr);
    ASSERT_TRUE(RegisterRuntimeClass(cls));

    // The second user of the same logical name finds the class instead of making another.
    EXPECT_EQ(cls, objc_getClass(name.get()));
    CRuntimeClassRegistry& registry = GetRuntimeClassRegistry();
    registry.GetLock().Lock();
    auto found = registry.GetClasses().find(Tavro::Core::CCharString(name.get()));
    const bool listed = found != registry.GetClasses().end() && found->second == cls;
    registry.GetLock().Unlock();
    EXPECT_TRUE(listed);
}

// One implementation per signature; each records that it ran and answers something telling.
int g_calls = 0;
void NoArgument(id, SEL)
{
    ++g_calls;
}
BOOL BoolResult(id, SEL)
{
    ++g_calls;
    return YES;
}
void ObjectArgument(id, SEL, id object)
{
    g_calls += object != nullptr ? 1 : 100;
}
void BoolArgument(id, SEL, BOOL value)
{
    g_calls += value;
}
void CBoolArgument(id, SEL, bool value)
{
    g_calls += value ? 1 : 100;
}
BOOL ObjectToBool(id, SEL, id)
{
    ++g_calls;
    return YES;
}
id PointToObject(id self, SEL, CGPoint point)
{
    g_calls += static_cast<int>(point.x);
    return self;
}
void RectArgument(id, SEL, CGRect rect)
{
    g_calls += static_cast<int>(rect.size.height);
}

TEST(RuntimeClasses, MethodsOfEverySignatureAnswerTypedSends)
{
    std::unique_ptr<char[]> name = FullName("EverySignature");
    Class cls = AllocateRuntimeClass(name.get(), nullptr);
    ASSERT_NE(nullptr, cls);
    AddMethod(cls, Sel("viewDidHide"), &NoArgument);
    AddMethod(cls, Sel("isOpaque"), &BoolResult);
    AddMethod(cls, Sel("mouseDown:"), &ObjectArgument);
    AddMethod(cls, Sel("frwExtSetShouldNotMoveWhileResize:"), &BoolArgument);
    AddMethod(cls, Sel("setEnabled:"), &CBoolArgument);
    AddMethod(cls, Sel("acceptsFirstMouse:"), &ObjectToBool);
    AddMethod(cls, Sel("hitTest:"), &PointToObject);
    AddMethod(cls, Sel("drawRect:"), &RectArgument);
    ASSERT_TRUE(RegisterRuntimeClass(cls));

    id object = class_createInstance(cls, 0);
    ASSERT_NE(nullptr, object);
    // Debug builds of the run time stop the process when a send's types differ from the
    // encoding a method was added with, so these sends also check the encodings.
    g_calls = 0;
    Send<void>(object, Sel("viewDidHide"));
    EXPECT_EQ(YES, Send<BOOL>(object, Sel("isOpaque")));
    Send<void, id>(object, Sel("mouseDown:"), object);
    Send<void, BOOL>(object, Sel("frwExtSetShouldNotMoveWhileResize:"), YES);
    Send<void, BOOL>(object, Sel("setEnabled:"), YES);
    EXPECT_EQ(YES, (Send<BOOL, id>(object, Sel("acceptsFirstMouse:"), nil)));
    EXPECT_EQ(object, (Send<id, CGPoint>(object, Sel("hitTest:"), CGPoint{10, 0})));
    Send<void, CGRect>(object, Sel("drawRect:"), CGRect{{0, 0}, {0, 20}});
    EXPECT_EQ(1 + 1 + 1 + 1 + 1 + 1 + 10 + 20, g_calls);
    Send<void>(object, Sel("release"));
}

// Stands for the framework object behind a view; only its address matters here.
struct COwnerStandIn
{
    int unused = 0;
};

Class OwnedViewClass()
{
    std::unique_ptr<char[]> name = FullName("OwnedView");
    Class cls = objc_getClass(name.get());
    if (cls == nullptr)
    {
        cls = AllocateRuntimeClass(name.get(), nullptr);
        class_addIvar(cls, kWidgetBaseMemberName, 8, 3, "^{CWidgetBase=}");
        RegisterRuntimeClass(cls);
    }
    return cls;
}

TEST(RuntimeClasses, ViewOwnerComesFromTheMemberThenTheAdapterMap)
{
    COwnerStandIn memberOwner;
    COwnerStandIn adapterOwner;
    auto* viaMember = reinterpret_cast<CWidgetBase*>(&memberOwner);
    auto* viaAdapter = reinterpret_cast<CWidgetBase*>(&adapterOwner);

    id owned = class_createInstance(OwnedViewClass(), 0);
    id foreign = class_createInstance(objc_getClass("NSObject"), 0);
    ASSERT_NE(nullptr, owned);
    ASSERT_NE(nullptr, foreign);

    // Neither a member value nor an adopter: no owner.
    EXPECT_EQ(nullptr, FindViewOwner(owned));
    EXPECT_EQ(nullptr, FindViewOwner(foreign));
    EXPECT_EQ(nullptr, FindViewOwner(nil));

    CViewAdapterMap& adapters = GetViewAdapterMap();
    adapters.Insert(owned, viaAdapter);
    adapters.Insert(foreign, viaAdapter);
    EXPECT_EQ(viaAdapter, FindViewOwner(owned)); // the member is still null
    EXPECT_EQ(viaAdapter, FindViewOwner(foreign));

    object_setInstanceVariable(owned, kWidgetBaseMemberName, viaMember);
    EXPECT_EQ(viaMember, FindViewOwner(owned)); // the member wins over the map

    adapters.Erase(owned);
    adapters.Erase(foreign);
    EXPECT_EQ(nullptr, FindViewOwner(foreign));
    EXPECT_EQ(viaMember, FindViewOwner(owned));

    Send<void>(owned, Sel("release"));
    Send<void>(foreign, Sel("release"));
}

TEST(RuntimeClasses, AdapterMapKeepsTheFirstAdopter)
{
    CViewAdapterMap map;
    COwnerStandIn first;
    COwnerStandIn second;
    id view = reinterpret_cast<id>(&first); // only the pointer value is used as a key
    EXPECT_EQ(nullptr, map.Find(view));
    map.Insert(view, reinterpret_cast<CWidgetBase*>(&first));
    map.Insert(view, reinterpret_cast<CWidgetBase*>(&second));
    EXPECT_EQ(reinterpret_cast<CWidgetBase*>(&first), map.Find(view));
    map.Erase(view);
    EXPECT_EQ(nullptr, map.Find(view));
    map.Erase(view); // erasing an absent view is harmless
}

} // namespace
