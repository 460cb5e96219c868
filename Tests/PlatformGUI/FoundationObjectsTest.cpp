// The built-in objects over the run time: reference counting and autorelease pools (per
// thread), strings, numbers and arrays, and bridging with Core Foundation.
#include "Common/Tavro/GUI/OSX/CScopedAutoreleasePool.h"
#include "Platform/CoreFoundation/CFArray.h"
#include "Platform/CoreFoundation/CFExtension.h"
#include "Platform/CoreFoundation/CFForeignObject.h"
#include "Platform/CoreFoundation/CFString.h"
#include "Platform/Foundation/AutoreleasePool.h"
#include "Platform/Foundation/ObjCRuntime.h"

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using Platform::Foundation::Sel;

// Objects of "Tracked" record their deallocation, by the tag in their variable, in one log;
// threads use tags of their own hundred.
std::mutex g_logLock;
std::vector<int> g_deallocated;

void ClearLog()
{
    std::lock_guard<std::mutex> guard(g_logLock);
    g_deallocated.clear();
}

std::vector<int> Deallocated(int base = 0)
{
    std::lock_guard<std::mutex> guard(g_logLock);
    std::vector<int> tags;
    for (int tag : g_deallocated)
        if (tag >= base && tag < base + 100)
            tags.push_back(tag);
    return tags;
}

Class TrackedClass()
{
    static Class cls = [] {
        Class c = objc_allocateClassPair(objc_getClass("NSObject"), "FoundationTest_Tracked", 0);
        class_addIvar(c, "m_tag", sizeof(void*), 3, "q");
        auto dealloc = +[](id self, SEL cmd) {
            void* tag = nullptr;
            object_getInstanceVariable(self, "m_tag", &tag);
            {
                std::lock_guard<std::mutex> guard(g_logLock);
                g_deallocated.push_back(static_cast<int>(reinterpret_cast<intptr_t>(tag)));
            }
            const objc_super super = {self, objc_getClass("NSObject")};
            SendSuper<void>(&super, cmd);
        };
        class_addMethod(c, Sel("dealloc"), reinterpret_cast<IMP>(dealloc), "v@:");
        objc_registerClassPair(c);
        return c;
    }();
    return cls;
}

id Tracked(int tag)
{
    id object = Send<id>(Send<id>(TrackedClass(), Sel("alloc")), Sel("init"));
    object_setInstanceVariable(object, "m_tag", reinterpret_cast<void*>(static_cast<intptr_t>(tag)));
    return object;
}

NSUInteger RetainCount(id object)
{
    return Send<NSUInteger>(object, Sel("retainCount"));
}

// Retains, releases and nested pools, as one thread runs them; returns the order of the
// deallocations, each checked at the point where it must have happened.
std::vector<int> RunPoolScenario(int base)
{
    void* outer = Platform::Foundation::AutoreleasePoolPush();
    id kept = Tracked(base + 1);
    id inOuter = Send<id>(Tracked(base + 2), Sel("autorelease"));
    EXPECT_EQ(kept, Send<id>(kept, Sel("retain")));
    EXPECT_EQ(2u, RetainCount(kept));
    Send<id>(kept, Sel("autorelease")); // balances the retain when the outer pool drains

    void* inner = Platform::Foundation::AutoreleasePoolPush();
    Send<id>(Tracked(base + 3), Sel("autorelease"));
    Send<id>(Tracked(base + 4), Sel("autorelease"));
    void* innermost = Platform::Foundation::AutoreleasePoolPush(); // left open on purpose
    Send<id>(Tracked(base + 5), Sel("autorelease"));
    EXPECT_TRUE(Deallocated(base).empty());
    // Closing the inner pool closes the innermost one too; last autoreleased goes first.
    Platform::Foundation::AutoreleasePoolPop(inner);
    EXPECT_EQ((std::vector<int>{base + 5, base + 4, base + 3}), Deallocated(base));
    Platform::Foundation::AutoreleasePoolPop(innermost); // already drained: nothing more

    EXPECT_EQ(1u, RetainCount(inOuter));
    Platform::Foundation::AutoreleasePoolPop(outer);
    EXPECT_EQ(1u, RetainCount(kept));
    Send<void>(kept, Sel("release"));
    return Deallocated(base);
}

TEST(AutoreleasePools, NestedPoolsReleaseInOrderOnEachThread)
{
    ClearLog();
    const std::vector<int> expected = {5, 4, 3, 2, 1};
    std::vector<int> other;
    std::thread worker([&other] { other = RunPoolScenario(100); });
    const std::vector<int> mine = RunPoolScenario(0);
    worker.join();
    EXPECT_EQ(expected, mine);
    EXPECT_EQ((std::vector<int>{105, 104, 103, 102, 101}), other);
}

TEST(AutoreleasePools, APoolStillOpenWhenItsThreadEndsIsDrained)
{
    ClearLog();
    std::thread worker([] {
        Platform::Foundation::AutoreleasePoolPush();
        Send<id>(Tracked(7), Sel("autorelease"));
    });
    worker.join();
    EXPECT_EQ((std::vector<int>{7}), Deallocated());
}

TEST(AutoreleasePools, ReleaseDuringDeallocAutoreleasesIntoTheDrainingPool)
{
    // An object whose dealloc autoreleases another: the pool being drained takes it too.
    static Class cls = [] {
        Class c = objc_allocateClassPair(TrackedClass(), "FoundationTest_Chained", 0);
        auto dealloc = +[](id self, SEL cmd) {
            Send<id>(Tracked(99), Sel("autorelease"));
            const objc_super super = {self, TrackedClass()};
            SendSuper<void>(&super, cmd);
        };
        class_addMethod(c, Sel("dealloc"), reinterpret_cast<IMP>(dealloc), "v@:");
        objc_registerClassPair(c);
        return c;
    }();
    ClearLog();
    {
        Tavro::GUI::CScopedAutoreleasePool pool;
        id chained = Send<id>(Send<id>(cls, Sel("alloc")), Sel("init"));
        object_setInstanceVariable(chained, "m_tag", reinterpret_cast<void*>(intptr_t{1}));
        Send<id>(chained, Sel("autorelease"));
    }
    EXPECT_EQ((std::vector<int>{1, 99}), Deallocated());
}

// A pushed pool is a mark in the same stack as the pool objects: the two nest in either
// order, closing an outer one drains and closes the inner ones, and a pushed pool belongs to
// its thread (another thread's pop drains nothing there).
TEST(AutoreleasePools, PushedPoolsAndPoolObjectsShareOneStackPerThread)
{
    ClearLog();
    void* outer = Platform::Foundation::AutoreleasePoolPush();
    Send<id>(Tracked(1), Sel("autorelease"));
    id object = Send<id>(Send<id>(objc_getClass("NSAutoreleasePool"), Sel("alloc")), Sel("init"));
    Send<id>(Tracked(2), Sel("autorelease"));
    void* inner = Platform::Foundation::AutoreleasePoolPush();
    Send<id>(Tracked(3), Sel("autorelease"));

    std::thread other([inner] { Platform::Foundation::AutoreleasePoolPop(inner); });
    other.join();
    EXPECT_TRUE(Deallocated().empty()) << "a pop on another thread drains nothing";

    Send<void>(object, Sel("release")); // closes the pushed pool inside it too
    EXPECT_EQ((std::vector<int>{3, 2}), Deallocated());
    Platform::Foundation::AutoreleasePoolPop(inner); // already drained: nothing more
    EXPECT_EQ((std::vector<int>{3, 2}), Deallocated());
    Platform::Foundation::AutoreleasePoolPop(outer);
    EXPECT_EQ((std::vector<int>{3, 2, 1}), Deallocated());

    // A pool object inside a pushed pool is drained with it (its owner still releases it).
    outer = Platform::Foundation::AutoreleasePoolPush();
    object = Send<id>(Send<id>(objc_getClass("NSAutoreleasePool"), Sel("alloc")), Sel("init"));
    Send<id>(Tracked(4), Sel("autorelease"));
    Platform::Foundation::AutoreleasePoolPop(outer);
    EXPECT_EQ((std::vector<int>{3, 2, 1, 4}), Deallocated());
    Send<void>(object, Sel("release"));
    EXPECT_EQ((std::vector<int>{3, 2, 1, 4}), Deallocated());
    void* next = Platform::Foundation::AutoreleasePoolPush();
    EXPECT_NE(next, outer) << "every push has a token of its own";
    Platform::Foundation::AutoreleasePoolPop(next);
    Platform::Foundation::AutoreleasePoolPop(nullptr);
}

TEST(AutoreleasePools, ScopedPoolDrainsAtTheEndOfItsScope)
{
    ClearLog();
    {
        Tavro::GUI::CScopedAutoreleasePool outer;
        Send<id>(Tracked(1), Sel("autorelease"));
        {
            Tavro::GUI::CScopedAutoreleasePool inner;
            Send<id>(Tracked(2), Sel("autorelease"));
        }
        EXPECT_EQ((std::vector<int>{2}), Deallocated());
    }
    EXPECT_EQ((std::vector<int>{2, 1}), Deallocated());
    Platform::Foundation::AutoreleasePoolPop(nullptr);
}

TEST(FoundationStrings, UTF8InUTF16UnitsOut)
{
    const struct
    {
        const char* text;
        std::vector<unsigned short> units;
    } cases[] = {
        {"", {}},
        {"Ab", {'A', 'b'}},
        {"\xC3\xA9", {0xE9}},                   // é
        {"\xE2\x82\xAC!", {0x20AC, '!'}},       // € !
        {"\xF0\x9D\x84\x9E", {0xD834, 0xDD1E}}, // a clef above U+FFFF: two units
    };
    Tavro::GUI::CScopedAutoreleasePool pool;
    for (const auto& c : cases)
    {
        id string = Send<id, const char*>(objc_getClass("NSString"), Sel("stringWithUTF8String:"), c.text);
        ASSERT_NE(nullptr, string) << c.text;
        EXPECT_STREQ(c.text, Send<const char*>(string, Sel("UTF8String")));
        ASSERT_EQ(c.units.size(), Send<NSUInteger>(string, Sel("length"))) << c.text;
        for (size_t i = 0; i < c.units.size(); ++i)
            EXPECT_EQ(c.units[i], (Send<unsigned short, NSUInteger>(string, Sel("characterAtIndex:"), i)));
        EXPECT_EQ(0, (Send<unsigned short, NSUInteger>(string, Sel("characterAtIndex:"), c.units.size())));
    }
    // No string for no text or for bytes that are not UTF-8.
    for (const char* bad : {static_cast<const char*>(nullptr), "\xC3", "\xED\xA0\x80", "\xC0\xAF"})
        EXPECT_EQ(nullptr, (Send<id, const char*>(objc_getClass("NSString"), Sel("stringWithUTF8String:"), bad)));
}

TEST(FoundationCollections, ArraysRetainTheirObjectsAndReleaseThemWhenDeallocated)
{
    ClearLog();
    id a = Tracked(1);
    id b = Tracked(2);
    id array =
        Send<id, NSUInteger>(Send<id>(objc_getClass("NSMutableArray"), Sel("alloc")), Sel("initWithCapacity:"), 4);
    Send<void, id>(array, Sel("addObject:"), a);
    Send<void, id>(array, Sel("addObject:"), b);
    Send<void, id>(array, Sel("addObject:"), nil); // refused
    EXPECT_EQ(2u, Send<NSUInteger>(array, Sel("count")));
    EXPECT_EQ(b, (Send<id, NSUInteger>(array, Sel("objectAtIndex:"), 1)));
    EXPECT_EQ(nullptr, (Send<id, NSUInteger>(array, Sel("objectAtIndex:"), 2)));
    EXPECT_EQ(2u, RetainCount(a));
    EXPECT_EQ(YES, (Send<BOOL, Class>(array, Sel("isKindOfClass:"), objc_getClass("NSArray"))));
    Send<void>(a, Sel("release"));
    Send<void>(b, Sel("release"));
    EXPECT_TRUE(Deallocated().empty());
    Send<void>(array, Sel("release"));
    EXPECT_EQ((std::vector<int>{1, 2}), Deallocated());

    Tavro::GUI::CScopedAutoreleasePool pool;
    id number = Send<id, int>(objc_getClass("NSNumber"), Sel("numberWithInt:"), -7);
    EXPECT_EQ(-7, Send<int>(number, Sel("intValue")));
    EXPECT_EQ(0u, Send<NSUInteger>(Send<id>(objc_getClass("NSArray"), Sel("array")), Sel("count")));
}

TEST(CoreFoundationBridge, CFRetainAndCFReleaseSendRetainAndRelease)
{
    ClearLog();
    id object = Tracked(5);
    const CFTypeRef cf = object;
    EXPECT_EQ(cf, CFRetain(cf));
    EXPECT_EQ(2, CFGetRetainCount(cf));
    EXPECT_EQ(CFForeignObjectGetTypeID(), CFGetTypeID(cf));
    EXPECT_EQ(0, CFStringGetLength(static_cast<CFStringRef>(cf))); // not a string
    CFRelease(cf);
    EXPECT_TRUE(Deallocated().empty());
    // A CF array holds its elements with CFRetain; the last CFRelease runs dealloc.
    const void* values[] = {cf};
    CFArrayRef array = CFArrayCreate(nullptr, values, 1, &kCFTypeArrayCallBacks);
    Send<void>(object, Sel("release"));
    EXPECT_TRUE(Deallocated().empty());
    CFRelease(array);
    EXPECT_EQ((std::vector<int>{5}), Deallocated());
}

TEST(CoreFoundationBridge, CFObjectsAnswerClassQueriesThroughTheirBridgeClass)
{
    CFStringRef text = CFStringCreateWithCString(nullptr, "bridged", kCFStringEncodingUTF8);
    id asObject = const_cast<id>(reinterpret_cast<const objc_object*>(text));
    Class bridge = object_getClass(asObject);
    ASSERT_NE(nullptr, bridge);
    EXPECT_EQ(YES, (Send<BOOL, Class>(asObject, Sel("isKindOfClass:"), objc_getClass("CFTypeBridge"))));
    EXPECT_EQ(NO, (Send<BOOL, Class>(asObject, Sel("isKindOfClass:"), objc_getClass("NSString"))));
    EXPECT_EQ(nullptr, object_setClass(asObject, objc_getClass("NSObject")));
    EXPECT_EQ(nullptr, object_getInstanceVariable(asObject, "_state", nullptr));

    // retain, release and autorelease reach Core Foundation's count.
    Send<id>(asObject, Sel("retain"));
    EXPECT_EQ(2, CFGetRetainCount(text));
    {
        Tavro::GUI::CScopedAutoreleasePool pool;
        Send<id>(asObject, Sel("autorelease"));
        EXPECT_EQ(2, CFGetRetainCount(text));
    }
    EXPECT_EQ(1, CFGetRetainCount(text));

    // A type can answer as another class (a font as a font object, say).
    Class named = objc_allocateClassPair(objc_getClass("CFTypeBridge"), "FoundationTest_BridgedString", 0);
    class_addMethod(named, Sel("kind"), reinterpret_cast<IMP>(+[](id, SEL) -> int { return 3; }), "i@:");
    objc_registerClassPair(named);
    Platform::Foundation::SetBridgeClass(CFStringGetTypeID(), named);
    EXPECT_EQ(named, object_getClass(asObject));
    EXPECT_EQ(3, Send<int>(asObject, Sel("kind")));
    EXPECT_EQ(nullptr, class_createInstance(named, 0));
    Platform::Foundation::SetBridgeClass(CFStringGetTypeID(), nil);
    EXPECT_EQ(bridge, object_getClass(asObject));
    CFRelease(text);
}

TEST(CoreFoundationBridge, ATypeRegisteredByNameAnswersAsTheClassGivenForTheName)
{
    // The class is named before the type exists, as a library that does not link the type's
    // library does; a class given for the type ID wins, and nil removes the name's class.
    Class byName = objc_allocateClassPair(objc_getClass("CFTypeBridge"), "FoundationTest_ByTypeName", 0);
    objc_registerClassPair(byName);
    Class byID = objc_allocateClassPair(objc_getClass("CFTypeBridge"), "FoundationTest_ByTypeID", 0);
    objc_registerClassPair(byID);
    Platform::Foundation::SetBridgeClassForTypeName("FoundationTestNamedType", byName);
    static const CFExtensionTypeInfo info = {"FoundationTestNamedType", nullptr, nullptr, nullptr};
    const CFTypeID type = CFExtensionRegisterType(&info);
    ASSERT_NE(0u, type);
    CFTypeRef object = CFExtensionCreateObject(type, nullptr);
    id asObject = const_cast<id>(reinterpret_cast<const objc_object*>(object));
    EXPECT_EQ(byName, object_getClass(asObject));
    Platform::Foundation::SetBridgeClass(type, byID);
    EXPECT_EQ(byID, object_getClass(asObject));
    Platform::Foundation::SetBridgeClass(type, nil);
    EXPECT_EQ(byName, object_getClass(asObject));
    Platform::Foundation::SetBridgeClassForTypeName("FoundationTestNamedType", nil);
    const Class fallback = object_getClass(asObject);
    EXPECT_NE(byName, fallback);
    EXPECT_EQ(YES, (Send<BOOL, Class>(asObject, Sel("isKindOfClass:"), objc_getClass("CFTypeBridge"))));
    CFRelease(object);
}

} // namespace
