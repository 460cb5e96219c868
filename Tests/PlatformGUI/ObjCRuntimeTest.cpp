// The object run time: building classes, sending messages (with super calls and class
// swapping), instance variables, nil messaging and the faults that stop the process.
#include "Platform/Foundation/ObjCRuntime.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using Platform::Foundation::Sel;

// Class names unique to each use, so that tests never collide in the one class table.
std::string UniqueName(const char* stem)
{
    // Grows by one on each call for the whole process, so no two names from one stem repeat.
    static int counter = 0;
    return std::string(stem) + "_" + std::to_string(++counter);
}

// Allocates without registering; a null result (name taken) fails the test but is still returned,
// so the caller goes on with null.
Class Make(Class superclass, const std::string& name)
{
    Class cls = objc_allocateClassPair(superclass, name.c_str(), 0);
    EXPECT_NE(nullptr, cls) << name;
    return cls;
}

// Goes through init, so overridden init methods run; the caller owns one reference and must
// release it.
id New(Class cls)
{
    return Send<id>(Send<id>(cls, Sel("alloc")), Sel("init"));
}

// Records the order of init and dealloc calls made by the Level methods; each test clears it
// before checking.
std::vector<std::string> g_calls;

TEST(ObjCRuntimeClasses, BuildingAndRegisteringAClass)
{
    Class nsObject = objc_getClass("NSObject");
    ASSERT_NE(nullptr, nsObject);
    const std::string name = UniqueName("Built");

    Class cls = Make(nsObject, name);
    // Not findable until registered; its name is taken while it is built.
    EXPECT_EQ(nullptr, objc_getClass(name.c_str()));
    // The name is already reserved by the unregistered class.
    EXPECT_EQ(nullptr, objc_allocateClassPair(nsObject, name.c_str(), 0));
    // No instances can be created before registration.
    EXPECT_EQ(nullptr, class_createInstance(cls, 0));

    auto answer = +[](id, SEL, int x) -> int { return x * 2; };
    EXPECT_EQ(YES, class_addMethod(cls, Sel("twice:"), reinterpret_cast<IMP>(answer), "i@:i"));
    // A second method with the same selector is refused, not swapped in.
    EXPECT_EQ(NO, class_addMethod(cls, Sel("twice:"), reinterpret_cast<IMP>(answer), "i@:i"));
    // Size 8 bytes; the alignment is given as a power of two, 1 << 3 = 8 bytes.
    EXPECT_EQ(YES, class_addIvar(cls, "m_owner", 8, 3, "^v"));
    EXPECT_EQ(NO, class_addIvar(cls, "m_owner", 8, 3, "^v"));
    objc_registerClassPair(cls);
    // The instance layout is fixed once registered, so variables can no longer be added.
    EXPECT_EQ(NO, class_addIvar(cls, "m_late", 8, 3, "^v"));

    EXPECT_EQ(cls, objc_getClass(name.c_str()));
    EXPECT_EQ(nullptr, objc_allocateClassPair(nsObject, name.c_str(), 0));
    EXPECT_STREQ(name.c_str(), class_getName(cls));
    EXPECT_EQ(nsObject, class_getSuperclass(cls));
    EXPECT_EQ(YES, class_respondsToSelector(cls, Sel("twice:")));
    EXPECT_EQ(YES, class_respondsToSelector(cls, Sel("retain"))); // inherited
    EXPECT_EQ(NO, class_respondsToSelector(cls, Sel("thrice:")));

    id object = New(cls);
    EXPECT_EQ(cls, object_getClass(object));
    EXPECT_EQ(42, (Send<int, int>(object, Sel("twice:"), 21)));
    // YES for the superclass as well as for the object's own class.
    EXPECT_EQ(YES, (Send<BOOL, Class>(object, Sel("isKindOfClass:"), nsObject)));
    EXPECT_EQ(YES, (Send<BOOL, SEL>(object, Sel("respondsToSelector:"), Sel("twice:"))));
    Send<void>(object, Sel("release"));
}

TEST(ObjCRuntimeClasses, ImagePrefixesGiveDistinctClassesForOneLogicalName)
{
    // Two images of the same code name their classes after their own load addresses.
    int imageA = 0;
    int imageB = 0;
    Class classes[2];
    const void* images[2] = {&imageA, &imageB};
    for (int i = 0; i < 2; ++i)
    {
        char name[64];
        // The two locals have distinct addresses, so the two names differ though the part after
        // the prefix is the same.
        std::snprintf(name, sizeof name, "%p_CWidget_NSObject", images[i]);
        classes[i] = Make(objc_getClass("NSObject"), name);
        // Two distinct functions, so each class's "image" method tells which class answered.
        auto which = i == 0 ? +[](id, SEL) -> int { return 0; } : +[](id, SEL) -> int { return 1; };
        class_addMethod(classes[i], Sel("image"), reinterpret_cast<IMP>(which), "i@:");
        objc_registerClassPair(classes[i]);
        EXPECT_EQ(classes[i], objc_getClass(name));
    }
    ASSERT_NE(classes[0], classes[1]);
    for (int i = 0; i < 2; ++i)
    {
        id object = New(classes[i]);
        // Each object answers its own class's method: the first 0, the second 1.
        EXPECT_EQ(i, Send<int>(object, Sel("image")));
        Send<void>(object, Sel("release"));
    }
}

TEST(ObjCRuntimeClasses, BadInputAnswersNilNoOrNothing)
{
    Class nsObject = objc_getClass("NSObject");
    IMP imp = reinterpret_cast<IMP>(+[](id, SEL) {});
    EXPECT_EQ(nullptr, objc_getClass(nullptr));
    EXPECT_EQ(nullptr, objc_getClass("NoSuchClassAnywhere"));
    EXPECT_EQ(nullptr, objc_allocateClassPair(nsObject, nullptr, 0));
    EXPECT_EQ(NO, class_addMethod(nullptr, Sel("x"), imp, "v@:"));
    EXPECT_EQ(NO, class_addMethod(nsObject, nullptr, imp, "v@:"));
    EXPECT_EQ(NO, class_addMethod(nsObject, Sel("x"), nullptr, "v@:"));
    EXPECT_EQ(NO, class_addIvar(nullptr, "v", 8, 3, "^v"));
    // NSObject is registered, so it is refused as with m_late above.
    EXPECT_EQ(NO, class_addIvar(nsObject, "v", 8, 3, "^v")); // registered
    EXPECT_EQ(nullptr, class_getName(nullptr));
    EXPECT_EQ(nullptr, class_getSuperclass(nullptr));
    // NSObject is the root and has no superclass.
    EXPECT_EQ(nullptr, class_getSuperclass(nsObject));
    EXPECT_EQ(NO, class_respondsToSelector(nullptr, Sel("retain")));
    EXPECT_EQ(NO, class_respondsToSelector(nsObject, nullptr));
    EXPECT_EQ(nullptr, class_createInstance(nullptr, 0));
    EXPECT_EQ(nullptr, object_getClass(nullptr));
    EXPECT_EQ(nullptr, object_setClass(nullptr, nsObject));
    // These take null and return nothing; the test only requires that they come back.
    objc_registerClassPair(nullptr);
    objc_disposeClassPair(nullptr);
}

TEST(ObjCRuntimeClasses, DisposalWaitsForInstancesAndSubclasses)
{
    const std::string name = UniqueName("Disposable");
    Class cls = Make(objc_getClass("NSObject"), name);
    objc_registerClassPair(cls);
    Class sub = Make(cls, UniqueName("DisposableChild"));
    objc_registerClassPair(sub);
    id object = New(cls);

    // Refused while an instance is alive and a subclass is registered.
    objc_disposeClassPair(cls); // refused: an object and a subclass
    objc_disposeClassPair(cls); // refused again, logged once
    EXPECT_EQ(cls, objc_getClass(name.c_str()));
    Send<void>(object, Sel("release"));
    objc_disposeClassPair(cls); // refused: the subclass
    EXPECT_EQ(cls, objc_getClass(name.c_str()));

    objc_disposeClassPair(sub);
    // The subclass goes first; only then does cls have neither subclass nor instance, and disposal
    // succeeds.
    objc_disposeClassPair(cls);
    EXPECT_EQ(nullptr, objc_getClass(name.c_str()));
    // The name is free again.
    Class again = Make(objc_getClass("NSObject"), name);
    objc_registerClassPair(again);
    EXPECT_EQ(again, objc_getClass(name.c_str()));

    objc_disposeClassPair(objc_getClass("NSString")); // built in: never disposed of
    EXPECT_NE(nullptr, objc_getClass("NSString"));
}

// Three run-time levels over the built-in root: init and dealloc go down and up the chain
// through SendSuper, and a method overridden at every level reaches each in turn.
struct Level
{
    const char* name;
    Class cls;
};
// Each template instance reads its own entry to know its own class; starting a super call from the
// object's class instead would keep reaching the same level and never end.
Level g_levels[3];

template <int N>
id LevelInit(id self, SEL cmd)
{
    g_calls.push_back(std::string(g_levels[N].name) + ".init");
    // Starts lookup at this level's superclass, so C.init calls B.init, then A.init, then
    // NSObject's init.
    const objc_super super = {self, class_getSuperclass(g_levels[N].cls)};
    return SendSuper<id>(&super, cmd);
}

template <int N>
void LevelDealloc(id self, SEL cmd)
{
    g_calls.push_back(std::string(g_levels[N].name) + ".dealloc");
    const objc_super super = {self, class_getSuperclass(g_levels[N].cls)};
    SendSuper<void>(&super, cmd);
}

template <int N>
int LevelDepth(id self, SEL cmd)
{
    // Level A counts itself and does not go on to NSObject, which has no depth method and would
    // abort.
    if (N == 0)
        return 1;
    const objc_super super = {self, class_getSuperclass(g_levels[N].cls)};
    // On a C object: 1 + B's (1 + A's 1) = 3.
    return 1 + SendSuper<int>(&super, cmd);
}

template <int N>
void AddLevel(Class superclass, const char* name)
{
    // The name is stored before registering because the added methods read it on every call.
    g_levels[N] = {name, Make(superclass, UniqueName(name))};
    class_addMethod(g_levels[N].cls, Sel("init"), reinterpret_cast<IMP>(&LevelInit<N>), "@@:");
    class_addMethod(g_levels[N].cls, Sel("dealloc"), reinterpret_cast<IMP>(&LevelDealloc<N>), "v@:");
    class_addMethod(g_levels[N].cls, Sel("depth"), reinterpret_cast<IMP>(&LevelDepth<N>), "i@:");
    objc_registerClassPair(g_levels[N].cls);
}

TEST(ObjCRuntimeDispatch, SuperCallsReachEveryLevelAndTheBuiltInRoot)
{
    g_calls.clear();
    AddLevel<0>(objc_getClass("NSObject"), "A");
    AddLevel<1>(g_levels[0].cls, "B");
    AddLevel<2>(g_levels[1].cls, "C");

    id object = New(g_levels[2].cls);
    ASSERT_NE(nullptr, object);
    EXPECT_EQ(3, Send<int>(object, Sel("depth")));
    // A super call names the class where the lookup starts.
    const objc_super fromB = {object, g_levels[1].cls};
    // Lookup starts at B: B's depth adds one to A's 1, giving 2.
    EXPECT_EQ(2, SendSuper<int>(&fromB, Sel("depth")));

    // A retain and release pair leaves the count at one, so no dealloc runs and only the init
    // chain is logged.
    Send<id>(object, Sel("retain"));
    Send<void>(object, Sel("release"));
    EXPECT_EQ((std::vector<std::string>{"C.init", "B.init", "A.init"}), g_calls);
    g_calls.clear();
    Send<void>(object, Sel("release")); // the last one: dealloc from the top, then NSObject frees
    EXPECT_EQ((std::vector<std::string>{"C.dealloc", "B.dealloc", "A.dealloc"}), g_calls);
}

TEST(ObjCRuntimeDispatch, MethodAddedAfterUseOverridesTheCachedOne)
{
    Class base = Make(objc_getClass("NSObject"), UniqueName("CacheBase"));
    class_addMethod(base, Sel("value"), reinterpret_cast<IMP>(+[](id, SEL) -> int { return 1; }), "i@:");
    objc_registerClassPair(base);
    Class derived = Make(base, UniqueName("CacheDerived"));
    objc_registerClassPair(derived);
    id object = New(derived);
    EXPECT_EQ(1, Send<int>(object, Sel("value"))); // now cached for the derived class
    class_addMethod(derived, Sel("value"), reinterpret_cast<IMP>(+[](id, SEL) -> int { return 2; }), "i@:");
    // Adding the method to the derived class must replace the cached lookup of the base method.
    EXPECT_EQ(2, Send<int>(object, Sel("value")));
    Send<void>(object, Sel("release"));
}

TEST(ObjCRuntimeDispatch, AdoptionSwapsTheClassAndBack)
{
    // A foreign object of a class the toolkit did not make gets a run-time subclass that adds
    // methods but no variables, and later its own class again.
    Class foreign = Make(objc_getClass("NSObject"), UniqueName("ForeignView"));
    class_addMethod(foreign, Sel("draw"), reinterpret_cast<IMP>(+[](id, SEL) -> int { return 10; }), "i@:");
    objc_registerClassPair(foreign);
    Class adapter = Make(foreign, UniqueName("GUIWidgetAdapter_ForeignView"));
    auto adapted = +[](id self, SEL cmd) -> int {
        // While swapped the object's class is the adapter, so the super call reaches the foreign
        // class's draw; this holds only because nothing subclasses the adapter.
        const objc_super super = {self, class_getSuperclass(object_getClass(self))};
        return 100 + SendSuper<int>(&super, cmd);
    };
    class_addMethod(adapter, Sel("draw"), reinterpret_cast<IMP>(adapted), "i@:");
    objc_registerClassPair(adapter);
    Class bigger = Make(foreign, UniqueName("WithVariable"));
    class_addIvar(bigger, "m_extra", 8, 3, "^v");
    objc_registerClassPair(bigger);

    id view = New(foreign);
    // object_setClass answers the class the object had before.
    EXPECT_EQ(foreign, object_setClass(view, adapter));
    EXPECT_EQ(adapter, object_getClass(view));
    // The adapter's 100 plus the foreign draw's 10.
    EXPECT_EQ(110, Send<int>(view, Sel("draw")));
    objc_disposeClassPair(adapter); // refused while the view has it
    // Disposal was refused, so the adapter is still the class swapped out here.
    EXPECT_EQ(adapter, object_setClass(view, foreign));
    EXPECT_EQ(10, Send<int>(view, Sel("draw")));
    // A class whose objects need more bytes would write past this one.
    EXPECT_EQ(nullptr, object_setClass(view, bigger));
    // A refused swap leaves the class as it was.
    EXPECT_EQ(foreign, object_getClass(view));
    Send<void>(view, Sel("release"));
    // Accepted now that no object has the adapter and it has no subclass.
    objc_disposeClassPair(adapter); // no object has it any more
}

TEST(ObjCRuntimeObjects, InstanceVariablesSetReadAndMissing)
{
    Class base = Make(objc_getClass("NSObject"), UniqueName("Owned"));
    ASSERT_EQ(YES, class_addIvar(base, "m_GUIWidgetBaseMember", 8, 3, "^{CWidgetBase=}"));
    ASSERT_EQ(YES, class_addIvar(base, "m_flag", 1, 0, "c"));
    objc_registerClassPair(base);
    Class derived = Make(base, UniqueName("OwnedChild"));
    ASSERT_EQ(YES, class_addIvar(derived, "m_GUIWidgetMember", 8, 3, "^{CWidget=}"));
    objc_registerClassPair(derived);

    id object = New(derived);
    int owner = 0;
    int widget = 0;
    // Preset to a non-null address so the read is seen to overwrite it with null.
    void* value = &owner;
    // Fresh variables read as null.
    EXPECT_NE(nullptr, object_getInstanceVariable(object, "m_GUIWidgetBaseMember", &value));
    EXPECT_EQ(nullptr, value);
    EXPECT_NE(nullptr, object_setInstanceVariable(object, "m_GUIWidgetBaseMember", &owner));
    EXPECT_NE(nullptr, object_setInstanceVariable(object, "m_GUIWidgetMember", &widget));
    // 0x1FF goes into a one-byte variable; only the low byte 0xFF is stored.
    EXPECT_NE(nullptr, object_setInstanceVariable(object, "m_flag", reinterpret_cast<void*>(0x1FF)));

    const struct
    {
        const char* name;
        bool found;
        void* expected;
    } cases[] = {
        {"m_GUIWidgetBaseMember", true, &owner},                                                    // the superclass's
        {"m_GUIWidgetMember", true, &widget},      {"m_flag", true, reinterpret_cast<void*>(0xFF)}, // one byte kept
        {"m_GUIWindowBaseMember", false, nullptr}, {nullptr, false, nullptr},
    };
    for (const auto& c : cases)
    {
        // Preset to non-null: a name that is missing or null still leaves null in the output.
        void* read = &owner;
        EXPECT_EQ(c.found, object_getInstanceVariable(object, c.name, &read) != nullptr) << (c.name ? c.name : "null");
        EXPECT_EQ(c.expected, read) << (c.name ? c.name : "null");
    }
    // Setting a variable that does not exist answers null.
    EXPECT_EQ(nullptr, object_setInstanceVariable(object, "m_GUIWindowBaseMember", &owner));
    EXPECT_EQ(nullptr, object_getInstanceVariable(nullptr, "m_flag", &value));
    Send<void>(object, Sel("release"));
}

TEST(ObjCRuntimeDispatch, NilReceiversAnswerZeroes)
{
    const id none = nil;
    // Messages to nil run no method and answer zero for each result type, struct results included.
    EXPECT_EQ(0, Send<int>(none, Sel("count")));
    EXPECT_EQ(0.0, Send<double>(none, Sel("alphaValue")));
    EXPECT_EQ(NO, Send<BOOL>(none, Sel("isVisible")));
    const CGRect frame = Send<CGRect>(none, Sel("frame"));
    EXPECT_EQ(0.0, frame.origin.x);
    EXPECT_EQ(0.0, frame.origin.y);
    EXPECT_EQ(0.0, frame.size.width);
    EXPECT_EQ(0.0, frame.size.height);
    Send<void, id>(none, Sel("addSubview:"), none);
    const objc_super super = {none, objc_getClass("NSObject")};
    // A super call with a nil receiver also answers nil without running init.
    EXPECT_EQ(nullptr, SendSuper<id>(&super, Sel("init")));
}

TEST(ObjCRuntimeDispatch, StructArgumentsAndResultsPassByValue)
{
    Class cls = Make(objc_getClass("NSObject"), UniqueName("Geometry"));
    // Grows the rectangle by one on each side: origin minus 1, size plus 2.
    auto grow = +[](id, SEL, CGRect r) -> CGRect {
        return CGRectMake(r.origin.x - 1, r.origin.y - 1, r.size.width + 2, r.size.height + 2);
    };
    class_addMethod(cls, Sel("grow:"), reinterpret_cast<IMP>(grow),
                    "{CGRect={CGPoint=dd}{CGSize=dd}}@:{CGRect={CGPoint=dd}{CGSize=dd}}");
    objc_registerClassPair(cls);
    id object = New(cls);
    // (10, 20, 30, 40) comes back as (9, 19, 32, 42).
    const CGRect r = Send<CGRect, CGRect>(object, Sel("grow:"), CGRectMake(10, 20, 30, 40));
    EXPECT_EQ(9.0, r.origin.x);
    EXPECT_EQ(19.0, r.origin.y);
    EXPECT_EQ(32.0, r.size.width);
    EXPECT_EQ(42.0, r.size.height);
    Send<void>(object, Sel("release"));
}

using ObjCRuntimeDeathTest = ::testing::Test;

TEST(ObjCRuntimeDeathTest, UnknownSelectorAbortsNamingClassAndSelector)
{
    id object = New(objc_getClass("NSObject"));
    // Instance messages are reported with the class name and selector; class messages in the
    // +[Class selector] form, escaped here because the pattern is a regular expression.
    EXPECT_DEATH(Send<void>(object, Sel("noSuchMessage")), "NSObject noSuchMessage");
    EXPECT_DEATH(Send<void>(objc_getClass("NSString"), Sel("noSuchClassMessage")),
                 "\\+\\[NSString noSuchClassMessage\\]");
    Send<void>(object, Sel("release"));
}

TEST(ObjCRuntimeDeathTest, SendNotMatchingTheEncodingAborts)
{
#ifdef NDEBUG
    GTEST_SKIP() << "sends are checked in debug builds only";
#else
    Class cls = Make(objc_getClass("NSObject"), UniqueName("Encoded"));
    class_addMethod(cls, Sel("setLevel:"), reinterpret_cast<IMP>(+[](id, SEL, long) {}), "v@:q");
    class_addMethod(cls, Sel("setEnabled:"), reinterpret_cast<IMP>(+[](id, SEL, bool) {}), "v@:B");
    objc_registerClassPair(cls);
    id object = New(cls);
    // An int where the method takes a long would leave the upper half undefined.
    EXPECT_DEATH((Send<void, int>(object, Sel("setLevel:"), 13)), "setLevel:.*\"v@:q\".*\"v@:i\"");
    // A return type that differs from the encoding aborts too, even when the argument matches.
    EXPECT_DEATH((Send<int, long>(object, Sel("setLevel:"), 13)), "setLevel:");
    // Argument and result match the encoding, so this send runs.
    Send<void, long>(object, Sel("setLevel:"), 13);
    // BOOL and C bool pass alike.
    Send<void, BOOL>(object, Sel("setEnabled:"), YES);
    Send<void>(object, Sel("release"));
#endif
}

TEST(ObjCRuntimeDeathTest, OverReleaseIsCaught)
{
#ifdef NDEBUG
    GTEST_SKIP() << "deallocated objects are kept as zombies in debug builds only";
#else
    // New leaves a count of one, so the first release deallocates and the second reaches the
    // zombie.
    EXPECT_DEATH(
        {
            id object = New(objc_getClass("NSObject"));
            Send<void>(object, Sel("release"));
            Send<void>(object, Sel("release"));
        },
        "release sent to a deallocated object");
#endif
}

} // namespace
