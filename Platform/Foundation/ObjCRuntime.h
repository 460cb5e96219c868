#pragma once

// The object run time. Stand-in for the run time of the system the framework was written for,
// in plain C++17: classes are created, given methods (C functions) and instance variables and
// registered while the program runs; objects are blocks whose first word is their class;
// messages are sent with the typed `Send` and `SendSuper` templates below in place of the
// platform's untyped send function (see README.md for the rewrite of a call site).
//
// A selector (the name of a message) is the address of the one interned copy of its name, so
// two registrations of the same name give the same selector and selectors compare by pointer.
//
// Every class is itself an object whose class is its metaclass, which holds the class
// methods; the metaclass chain ends in the root class, so class objects answer the root's
// instance methods too. Core Foundation objects may be used as objects: they answer through a
// bridge class per CF type (SetBridgeClass), and CFRetain/CFRelease of a run-time object send
// it retain/release.
//
// Threads: classes may be created, registered and disposed of from any thread (the class table
// has a lock); looking a method up takes no lock once the class's cache holds it. Reference
// counts are atomic; changing an object's class is one atomic store.
//
// Bad input never crashes: null names, classes, selectors or objects answer nil, NO or
// nothing. Sending a message that the receiver's class does not answer is a programming fault
// and aborts, naming the class and the selector; so does, in debug builds (without NDEBUG), a
// send whose C++ signature does not match the encoding the method was added with.

#include "Platform/CoreGraphics/CGGeometry.h"

#include <cstddef>
#include <cstring>
#include <string>
#include <type_traits>

struct objc_object;
struct objc_class;
struct objc_selector;
struct objc_ivar;
typedef struct objc_object* id;
typedef struct objc_class* Class;
typedef struct objc_selector* SEL;
typedef struct objc_ivar* Ivar;
// A method's implementation: called as R (*)(id self, SEL _cmd, arguments...), cast to that
// type when it is added and when it is called.
typedef void (*IMP)(void);
typedef signed char BOOL;
typedef long NSInteger;
typedef unsigned long NSUInteger;

#define YES ((BOOL)1)
#define NO ((BOOL)0)
#define nil nullptr
#define Nil nullptr

// The receiver of a super call: the object, and the class at which the method lookup starts
// (its own methods included).
struct objc_super
{
    id receiver;
    Class super_class;
};

// --- Selectors ---

// The selector of name (registered on first use); null for a null name. Any thread.
SEL sel_registerName(const char* name);

// The name of a selector; null for a null selector. The text lives as long as the process.
const char* sel_getName(SEL selector);

// --- Classes ---

// The registered class of that name; nil for a null or unknown name (a class allocated but
// not registered yet is not found).
Class objc_getClass(const char* name);

// A new class deriving from superclass (nil makes a new root class) and its metaclass, not
// registered yet: add methods and instance variables, then objc_registerClassPair. nil for a
// null name, a name already taken (registered or being built) or an unregistered superclass.
// extraBytes (storage at the end of the class object on the platform) is accepted and unused.
Class objc_allocateClassPair(Class superclass, const char* name, size_t extraBytes);

// Makes a class allocated with objc_allocateClassPair usable and findable by name. Nothing for
// nil or a class already registered.
void objc_registerClassPair(Class cls);

// Destroys a class and its metaclass. Refused (the class stays, a message is logged once per
// class) while an object still has this class, while another class derives from it, and for
// the built-in classes. Nothing for nil.
void objc_disposeClassPair(Class cls);

// Adds a method: the implementation and its type encoding (return type, "@:" for the receiver
// and the selector, then each argument; e.g. "v@:@"), kept for the send check. NO for a null
// class, selector, implementation or encoding and for a selector the class itself already has
// (an inherited one is overridden). Allowed after registration too; to add a class method,
// pass the metaclass (object_getClass of the class).
BOOL class_addMethod(Class cls, SEL name, IMP implementation, const char* types);

// Adds an instance variable of size bytes aligned to 1 << alignment. NO for a null class or
// name, a registered class or a metaclass, and for a name the class or a superclass has.
BOOL class_addIvar(Class cls, const char* name, size_t size, unsigned char alignment, const char* types);

// The class's name; null for nil.
const char* class_getName(Class cls);

// The superclass; nil for nil and for a root class.
Class class_getSuperclass(Class cls);

// Whether instances of cls answer the selector (its own methods or inherited ones). NO for nil.
BOOL class_respondsToSelector(Class cls, SEL selector);

// A new instance of a registered class: instance variables zeroed, reference count 1 (the
// caller's). nil for nil, an unregistered class, a metaclass or a bridge class.
id class_createInstance(Class cls, size_t extraBytes);

// --- Objects ---

// The class of an object (a class's class is its metaclass; a Core Foundation object answers
// its bridge class); nil for nil.
Class object_getClass(id object);

// Gives object another class and returns the one it had. nil and no change for a nil object
// or class, an unregistered class, a Core Foundation object, or a class whose instances need
// more bytes than the object has.
Class object_setClass(id object, Class cls);

// Stores value in the named instance variable (the variable's size, at most a pointer's, is
// copied) and returns the variable; nil when the object or name is null or the object's class
// has no such variable.
Ivar object_setInstanceVariable(id object, const char* name, void* value);

// Reads the named instance variable into *outValue and returns the variable; when there is
// none (or the object or name is null) returns nil and sets *outValue to null.
Ivar object_getInstanceVariable(id object, const char* name, void** outValue);

// --- Typed sends ---

namespace Platform::Foundation {

// The selector of a method name (sel_registerName): the one short spelling that the toolkit,
// the stand-ins and the tools share. Any thread.
inline SEL Sel(const char* name)
{
    return sel_registerName(name);
}

// The class used for Core Foundation objects of typeID when they are sent messages; nil
// restores the default, a subclass of the built-in "CFTypeBridge" class made for the type.
// The class should derive from "CFTypeBridge" (whose retain, release, autorelease and
// retainCount go to Core Foundation). Any thread.
void SetBridgeClass(unsigned long typeID, Class cls);

// The same for the Core Foundation type registered (CFExtension.h) under typeName, whenever
// it is registered, so that a library can name the class of another library's objects
// without linking it. A class set by SetBridgeClass for the type ID wins; nil removes the
// name's class. Any thread.
void SetBridgeClassForTypeName(const char* typeName, Class cls);

// A function told of every object that the root class's dealloc is about to free, on the
// thread that frees it, while the object is still whole (its subclasses' deallocs have run).
// Used by libraries that keep objects without retaining them (tracking-area and tooltip
// owners) to forget them. At most 8 per process; adding the same function twice adds it
// once. Any thread.
using DeallocObserver = void (*)(id object);
void AddDeallocObserver(DeallocObserver observer);

namespace Detail {

// The run-time type code of each C++ type that crosses a send.
template <class T, class Enable = void>
struct ObjCTypeCode;
#define TAVRO_OBJC_TYPE_CODE(T, code)                                                                                  \
    template <>                                                                                                        \
    struct ObjCTypeCode<T>                                                                                             \
    {                                                                                                                  \
        static constexpr const char* kCode = code;                                                                     \
    }
TAVRO_OBJC_TYPE_CODE(void, "v");
TAVRO_OBJC_TYPE_CODE(id, "@");
TAVRO_OBJC_TYPE_CODE(Class, "#");
TAVRO_OBJC_TYPE_CODE(SEL, ":");
TAVRO_OBJC_TYPE_CODE(signed char, "c");
TAVRO_OBJC_TYPE_CODE(char, "c");
TAVRO_OBJC_TYPE_CODE(unsigned char, "C");
TAVRO_OBJC_TYPE_CODE(bool, "B");
TAVRO_OBJC_TYPE_CODE(short, "s");
TAVRO_OBJC_TYPE_CODE(unsigned short, "S");
TAVRO_OBJC_TYPE_CODE(int, "i");
TAVRO_OBJC_TYPE_CODE(unsigned int, "I");
TAVRO_OBJC_TYPE_CODE(long, "q");
TAVRO_OBJC_TYPE_CODE(unsigned long, "Q");
TAVRO_OBJC_TYPE_CODE(long long, "q");
TAVRO_OBJC_TYPE_CODE(unsigned long long, "Q");
TAVRO_OBJC_TYPE_CODE(float, "f");
TAVRO_OBJC_TYPE_CODE(double, "d");
TAVRO_OBJC_TYPE_CODE(const char*, "r*");
TAVRO_OBJC_TYPE_CODE(char*, "*");
TAVRO_OBJC_TYPE_CODE(CGPoint, "{CGPoint=dd}");
TAVRO_OBJC_TYPE_CODE(CGSize, "{CGSize=dd}");
TAVRO_OBJC_TYPE_CODE(CGRect, "{CGRect={CGPoint=dd}{CGSize=dd}}");
#undef TAVRO_OBJC_TYPE_CODE
// Any other pointer (framework objects, opaque data): the platform's "^" family.
template <class T>
struct ObjCTypeCode<
    T*, std::enable_if_t<
            !std::is_same_v<std::remove_cv_t<T>, char> && !std::is_same_v<std::remove_cv_t<T>, objc_object> &&
            !std::is_same_v<std::remove_cv_t<T>, objc_class> && !std::is_same_v<std::remove_cv_t<T>, objc_selector>>>
{
    static constexpr const char* kCode = "^v";
};

// The encoding of a send's signature, built once per signature.
template <class R, class... A>
const char* SignatureTypes()
{
    static const std::string types =
        std::string(ObjCTypeCode<R>::kCode) + "@:" + (std::string() + ... + ObjCTypeCode<A>::kCode);
    return types.c_str();
}

// What a send answers without calling anything: nothing, or a zeroed R.
template <class R>
R Zero()
{
    if constexpr (!std::is_void_v<R>)
        return R{};
}

#ifdef NDEBUG
inline constexpr bool kCheckSends = false;
#else
inline constexpr bool kCheckSends = true;
#endif

// The implementation of selector for an object of class cls, looked up from cls upwards; null
// for a null class or selector. Aborts, naming the class and the selector, when the class
// has no such method; in debug builds, also when callTypes (null: unchecked) does not match
// the method's encoding.
IMP LookUpForSend(Class cls, SEL selector, const char* callTypes, bool isSuper);

// The class that a send to object looks up in (object_getClass).
Class ClassForSend(id object);

} // namespace Detail
} // namespace Platform::Foundation

// Sends selector to receiver with args, calling the implementation as R (*)(id, SEL, A...).
// A call site of the platform's cast send function, ((R (*)(id, SEL, A1, A2))send)(o, s, a1,
// a2), becomes Send<R, A1, A2>(o, s, a1, a2). A nil receiver or a null selector answers a
// zeroed R without calling anything.
template <class R, class... A>
R Send(id receiver, SEL selector, A... args)
{
    namespace D = Platform::Foundation::Detail;
    if (receiver == nullptr)
        return D::Zero<R>();
    const char* callTypes = D::kCheckSends ? D::SignatureTypes<R, A...>() : nullptr;
    IMP imp = D::LookUpForSend(D::ClassForSend(receiver), selector, callTypes, false);
    if (imp == nullptr)
        return D::Zero<R>();
    return reinterpret_cast<R (*)(id, SEL, A...)>(imp)(receiver, selector, args...);
}

// The same for a super call: the lookup starts at super->super_class and the implementation
// runs on super->receiver. A null super, receiver, class or selector answers a zeroed R.
template <class R, class... A>
R SendSuper(const objc_super* super, SEL selector, A... args)
{
    namespace D = Platform::Foundation::Detail;
    if (super == nullptr || super->receiver == nullptr || super->super_class == nullptr)
        return D::Zero<R>();
    const char* callTypes = D::kCheckSends ? D::SignatureTypes<R, A...>() : nullptr;
    IMP imp = D::LookUpForSend(super->super_class, selector, callTypes, true);
    if (imp == nullptr)
        return D::Zero<R>();
    return reinterpret_cast<R (*)(id, SEL, A...)>(imp)(super->receiver, selector, args...);
}

// A class method: the same send with the class object as receiver.
template <class R, class... A>
R Send(Class receiver, SEL selector, A... args)
{
    return Send<R, A...>(reinterpret_cast<id>(receiver), selector, args...);
}
