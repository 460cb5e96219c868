// Objects of types registered by other stand-ins: they behave as CF objects (counts, type IDs,
// equality, hashing, containers) and hand their payload back to the type's finalizer once.
#include "Platform/CoreFoundation/CFExtension.h"

#include "Platform/CoreFoundation/CoreFoundation.h"

#include <gtest/gtest.h>

namespace {

// A heap payload handed to an object. finalized points at a counter that the finalizer increments,
// so tests can count finalizations.
struct Payload
{
    int value;
    int* finalized;
};

// The finalizer for ValueType records the call and deletes the payload, so each payload must come
// from new and be finalized once.
void FinalizePayload(void* payload)
{
    auto* p = static_cast<Payload*>(payload);
    ++*p->finalized;
    delete p;
}

Boolean EqualPayloads(const void* a, const void* b)
{
    return static_cast<const Payload*>(a)->value == static_cast<const Payload*>(b)->value;
}

CFHashCode HashPayload(const void* payload)
{
    // Equal values give equal hashes, which keeps the hash consistent with EqualPayloads.
    return static_cast<CFHashCode>(static_cast<const Payload*>(payload)->value);
}

CFTypeID ValueType()
{
    // Function-local statics register the type only on the first call, and later calls return the
    // same ID. The taken-name test relies on this, since a second registration of TestValue gives
    // 0.
    static const CFExtensionTypeInfo info = {"TestValue", FinalizePayload, EqualPayloads, HashPayload};
    static const CFTypeID type = CFExtensionRegisterType(&info);
    return type;
}

CFTypeID IdentityType()
{
    // With no callbacks, objects of this type compare by identity and have no finalizer, so a null
    // payload is allowed.
    static const CFExtensionTypeInfo info = {"TestIdentity", nullptr, nullptr, nullptr};
    static const CFTypeID type = CFExtensionRegisterType(&info);
    return type;
}

TEST(CFExtensionTest, RegistrationRefusesBadOrTakenNames)
{
    // Registration returns 0 on failure, so a valid ID is nonzero and differs from the built-in
    // type IDs.
    ASSERT_NE(ValueType(), 0u);
    EXPECT_NE(ValueType(), CFStringGetTypeID());
    EXPECT_STREQ(CFExtensionGetTypeName(ValueType()), "TestValue");

    const CFExtensionTypeInfo taken = {"TestValue", nullptr, nullptr, nullptr};
    const CFExtensionTypeInfo unnamed = {nullptr, nullptr, nullptr, nullptr};
    const CFExtensionTypeInfo empty = {"", nullptr, nullptr, nullptr};
    // A name already registered, a null name, an empty name and a null info each yield 0.
    EXPECT_EQ(CFExtensionRegisterType(&taken), 0u);
    EXPECT_EQ(CFExtensionRegisterType(&unnamed), 0u);
    EXPECT_EQ(CFExtensionRegisterType(&empty), 0u);
    EXPECT_EQ(CFExtensionRegisterType(nullptr), 0u);
    EXPECT_EQ(CFExtensionGetTypeName(0), nullptr);
    // Names are known only for registered extension types, not for 0 or a built-in type.
    EXPECT_EQ(CFExtensionGetTypeName(CFStringGetTypeID()), nullptr);
}

TEST(CFExtensionTest, LastReleaseFinalizesThePayloadOnce)
{
    int finalized = 0;
    CFTypeRef object = CFExtensionCreateObject(ValueType(), new Payload{7, &finalized});
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(CFGetTypeID(object), ValueType());
    EXPECT_EQ(CFGetRetainCount(object), 1);

    CFMutableArrayRef array = CFArrayCreateMutable(nullptr, 0, &kCFTypeArrayCallBacks);
    CFArrayAppendValue(array, object);
    // The array's retain keeps the object alive, so the finalizer has not run yet.
    CFRelease(object);
    EXPECT_EQ(finalized, 0);
    // GetPayload checks the object against the given type and returns the pointer handed to
    // CreateObject.
    auto* payload = static_cast<Payload*>(CFExtensionGetPayload(CFArrayGetValueAtIndex(array, 0), ValueType()));
    ASSERT_NE(payload, nullptr);
    EXPECT_EQ(payload->value, 7);
    CFRelease(array);
    EXPECT_EQ(finalized, 1);
}

TEST(CFExtensionTest, PayloadIsOnlyGivenForItsOwnType)
{
    int finalized = 0;
    CFTypeRef object = CFExtensionCreateObject(ValueType(), new Payload{1, &finalized});
    CFStringRef string = CFStringCreateWithCString(nullptr, "text", kCFStringEncodingUTF8);
    EXPECT_EQ(CFExtensionGetPayload(object, IdentityType()), nullptr);
    EXPECT_EQ(CFExtensionGetPayload(string, ValueType()), nullptr);
    EXPECT_EQ(CFExtensionGetPayload(nullptr, ValueType()), nullptr);
    EXPECT_EQ(CFExtensionGetPayload(object, CFStringGetTypeID()), nullptr);
    // Creation needs a registered extension type, so 0, a built-in type and an ID beyond the
    // registered ones all fail.
    EXPECT_EQ(CFExtensionCreateObject(0, nullptr), nullptr);
    EXPECT_EQ(CFExtensionCreateObject(CFStringGetTypeID(), nullptr), nullptr);
    EXPECT_EQ(CFExtensionCreateObject(ValueType() + 100, nullptr), nullptr);
    CFRelease(string);
    CFRelease(object);
    // Only the one created object had a payload to finalize.
    EXPECT_EQ(finalized, 1);
}

TEST(CFExtensionTest, EqualityAndHashFollowTheTypeCallbacks)
{
    int finalized = 0;
    CFTypeRef a = CFExtensionCreateObject(ValueType(), new Payload{3, &finalized});
    CFTypeRef b = CFExtensionCreateObject(ValueType(), new Payload{3, &finalized});
    CFTypeRef c = CFExtensionCreateObject(ValueType(), new Payload{4, &finalized});
    CFTypeRef d = CFExtensionCreateObject(IdentityType(), nullptr);
    CFTypeRef e = CFExtensionCreateObject(IdentityType(), nullptr);
    EXPECT_TRUE(CFEqual(a, b));
    EXPECT_EQ(CFHash(a), CFHash(b));
    EXPECT_FALSE(CFEqual(a, c));
    // Without an equality callback, two distinct objects are unequal even though both payloads are
    // null, yet each object equals itself.
    EXPECT_FALSE(CFEqual(d, e));
    EXPECT_TRUE(CFEqual(d, d));
    // Objects of different types compare unequal.
    EXPECT_FALSE(CFEqual(a, d));
    for (CFTypeRef object : {a, b, c, d, e})
        CFRelease(object);
    // The three ValueType payloads were finalized, and IdentityType objects have no finalizer to
    // count.
    EXPECT_EQ(finalized, 3);
}

} // namespace
