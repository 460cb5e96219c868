#pragma once

#include "Platform/Foundation/ObjCRuntime.h"
#include "Tavro/GUI/GUIForward.h"
#include "Tavro/GUI/OSX/CRegisteredObjects.h"
#include "Tavro/GUI/OSX/CRuntimeClassRegistry.h"

#include <functional>

// The shared machinery of the toolkit's run-time native classes. No native class is declared
// in the source: each is allocated while the program runs as a subclass of a native class,
// given C functions as methods and instance variables pointing back to the framework object,
// registered, and disposed of when the image unloads. Class names carry the image's load
// address as prefix, so two images of the system in one process never share a class.
//
// The pattern every user follows: MakeRuntimeClassName of the logical name; objc_getClass of
// it (created earlier by this image: use it); otherwise AllocateRuntimeClass, the AddMethod
// functions and class_addIvar (8 bytes, alignment exponent 3), then RegisterRuntimeClass.
// FindOrMakeRuntimeClass runs it, leaving the allocation and the members to its caller.
//
// Threads: any; the registries take their own locks.
namespace Tavro::GUI {

// The instance variable of the toolkit's view classes that holds the owning CWidgetBase*.
inline constexpr const char* kWidgetBaseMemberName = "m_GUIWidgetBaseMember";

// The image prefix ("%p_" of the load address of the image holding this code) followed by
// name, as a new array the caller deletes with delete[]; null for a null name. The prefix is
// computed once per process, on first use.
char* MakeRuntimeClassName(const char* name);

// A new class pair named name deriving from the registered class superclassName (NSObject
// when superclassName is null), not registered yet. Null for a null name, a name already
// taken, or a superclass name that names no registered class.
Class AllocateRuntimeClass(const char* name, const char* superclassName);

// Registers the class pair and enters it in the class registry, which disposes of it when
// the image unloads. false, taking no lock, for a null class.
bool RegisterRuntimeClass(Class cls);

// The class named MakeRuntimeClassName(name) when this image made it before; else the class
// that make allocates under that full name and gives its members, registered. Null for a
// null name and when make answers null. The image makes one class at a time: the lookup, make
// and the registration run under one recursive lock (make may make another class).
Class FindOrMakeRuntimeClass(const char* name, const std::function<Class(const char* fullName)>& make);

// class_addMethod with the fixed type encoding of each signature.
void AddMethod(Class cls, SEL selector, void (*implementation)(id, SEL));         // "v@:"
void AddMethod(Class cls, SEL selector, BOOL (*implementation)(id, SEL));         // "c@:"
void AddMethod(Class cls, SEL selector, void (*implementation)(id, SEL, id));     // "v@:@"
void AddMethod(Class cls, SEL selector, void (*implementation)(id, SEL, BOOL));   // "v@:c"
void AddMethod(Class cls, SEL selector, void (*implementation)(id, SEL, bool));   // "v@:B"
void AddMethod(Class cls, SEL selector, BOOL (*implementation)(id, SEL, id));     // "c@:@"
void AddMethod(Class cls, SEL selector, id (*implementation)(id, SEL, CGPoint));  // "@@:{CGPoint=dd}"
void AddMethod(Class cls, SEL selector, void (*implementation)(id, SEL, CGRect)); // "v@:{CGRect=...}"

// The framework object that owns a native view: its "m_GUIWidgetBaseMember" when its class
// has that variable and it is not null, else the object that adopted the view (the
// view-adapter map), else null. Null for nil.
CWidgetBase* FindViewOwner(id object);

// FindViewOwner seen as its IWidget face; null when there is no owner. Defined with
// CWidgetBase, whose IWidget face it needs.
IWidget* FindViewWidget(id object);

} // namespace Tavro::GUI
