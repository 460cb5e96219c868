#pragma once

// The object run time's basic types and its selectors. Stand-in for the run time of the
// system the framework was written for: objects and classes are opaque handles here, and a
// selector (the name of a message that run-time classes answer) is the address of the one
// interned copy of its name, so two registrations of the same name give the same selector and
// selectors compare by pointer.

struct objc_object;
struct objc_class;
struct objc_selector;
typedef struct objc_object* id;
typedef struct objc_class* Class;
typedef struct objc_selector* SEL;

// The selector of name (registered on first use); null for a null name. Any thread.
SEL sel_registerName(const char* name);

// The name of a selector; null for a null selector. The text lives as long as the process.
const char* sel_getName(SEL selector);
