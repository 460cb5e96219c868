/*
 * Implements the save panel as a run-time NSObject subclass whose PanelState, made on first use,
 * holds the title, the package flag, the allowed extensions and the result of the last run.
 * runModalForDirectory:file: goes through RunFilePanel. RunFilePanel describes the panel to the
 * headless answer handler inside the modal-panel run-loop mode, then stores the answer back into
 * the state for filename.
 */
#include "Platform/AppKit/NSSavePanel.h"

#include "Platform/AppKit/ObjectSupport.h"
#include "Platform/Headless/AnswerHandlers.h"

namespace {

using namespace Platform::AppKit::ObjectSupport;

struct PanelState
{
    // Keeps a nil title apart from an empty one; hasFilename does the same for the result.
    bool hasTitle = false;
    std::string title;
    bool treatsFilePackagesAsDirectories = false;
    std::vector<std::string> allowedTypes;
    bool hasFilename = false;
    std::string filename;
};

// A fresh state for an object that init did not reach (alloc alone).
PanelState& StateOf(id self)
{
    PanelState* state = State<PanelState>(self);
    if (state == nullptr)
    {
        state = new PanelState;
        SetState(self, state);
    }
    return *state;
}

id Init(id self, SEL)
{
    StateOf(self);
    return self;
}

void SetTitle(id self, SEL, id title)
{
    PanelState& state = StateOf(self);
    state.hasTitle = title != nullptr;
    state.title = TextOf(title);
}

id Title(id self, SEL)
{
    const PanelState& state = StateOf(self);
    return state.hasTitle ? AutoreleasedString(state.title) : nullptr;
}

void SetTreatsFilePackagesAsDirectories(id self, SEL, BOOL treats)
{
    StateOf(self).treatsFilePackagesAsDirectories = treats != NO;
}

BOOL TreatsFilePackagesAsDirectories(id self, SEL)
{
    return StateOf(self).treatsFilePackagesAsDirectories ? YES : NO;
}

void SetAllowedFileTypes(id self, SEL, id types)
{
    StateOf(self).allowedTypes = TextsOf(types);
}

// An empty list answers nil; otherwise a new array of autoreleased strings comes back in the
// stored order.
id AllowedFileTypes(id self, SEL)
{
    const PanelState& state = StateOf(self);
    if (state.allowedTypes.empty())
        return nullptr;
    id array = Send<id, NSUInteger>(objc_getClass("NSMutableArray"), Sel("arrayWithCapacity:"),
                                    static_cast<NSUInteger>(state.allowedTypes.size()));
    for (const std::string& type : state.allowedTypes)
        Send<void, id>(array, Sel("addObject:"), AutoreleasedString(type));
    return array;
}

// Uses the types stored by setAllowedFileTypes:; RunFilePanel takes them as an argument so that a
// caller can pass types for one run.
NSInteger RunModalForDirectoryFile(id self, SEL, id directory, id file)
{
    return Platform::AppKit::RunFilePanel(self, directory, file, StateOf(self).allowedTypes);
}

id Filename(id self, SEL)
{
    const PanelState& state = StateOf(self);
    return state.hasFilename ? AutoreleasedString(state.filename) : nullptr;
}

// Deleting the null state of an object that never got one does nothing.
void Dealloc(id self, SEL)
{
    delete State<PanelState>(self);
    DeallocAsObject(self);
}

void AddMembers(Class cls)
{
    AddMethod(cls, "init", &Init);
    AddMethod(cls, "setTitle:", &SetTitle);
    AddMethod(cls, "title", &Title);
    AddMethod(cls, "setTreatsFilePackagesAsDirectories:", &SetTreatsFilePackagesAsDirectories);
    AddMethod(cls, "treatsFilePackagesAsDirectories", &TreatsFilePackagesAsDirectories);
    AddMethod(cls, "setAllowedFileTypes:", &SetAllowedFileTypes);
    AddMethod(cls, "allowedFileTypes", &AllowedFileTypes);
    AddMethod(cls, "runModalForDirectory:file:", &RunModalForDirectoryFile);
    AddMethod(cls, "filename", &Filename);
    AddMethod(cls, "dealloc", &Dealloc);
}

// Registered as the library loads, so that the class is found by name before any use.
const Class g_registered = Platform::AppKit::SavePanelClass();

} // namespace

namespace Platform::AppKit {

Class SavePanelClass()
{
    static Class cls = MakeClass(objc_getClass("NSObject"), "NSSavePanel", &AddMembers);
    return cls;
}

NSInteger RunFilePanel(id panel, id directory, id file, const std::vector<std::string>& types)
{
    // Anything that is not a save panel or one of its subclasses is cancelled without asking the
    // handler.
    if (!Send<BOOL, Class>(panel, Sel("isKindOfClass:"), SavePanelClass()))
        return NSModalResponseCancel;
    const ScopedPool pool;
    // The retain keeps the panel, and with it the state reference below, alive even if the handler
    // releases it.
    Retain(panel);
    PanelState& state = StateOf(panel);
    // Clearing the old result first makes filename answer nil after a cancelled run.
    state.hasFilename = false;
    state.filename.clear();
    Platform::Headless::ShownPanel shown;
    shown.panel = panel;
    // The open-panel class is looked up by name; while it is not registered, every panel is shown
    // as a save panel.
    const Class openPanel = objc_getClass("NSOpenPanel");
    shown.kind = openPanel != nullptr && Send<BOOL, Class>(panel, Sel("isKindOfClass:"), openPanel)
                     ? Platform::Headless::PanelKind::Open
                     : Platform::Headless::PanelKind::Save;
    shown.title = state.title;
    shown.directory = TextOf(directory);
    shown.file = TextOf(file);
    shown.types = types;
    shown.treatsFilePackagesAsDirectories = state.treatsFilePackagesAsDirectories;
    Platform::Headless::PanelAnswer answer;
    RunInsideMode(kCFRunLoopModalPanelMode, [&] { answer = Platform::Headless::AnswerPanel(shown); });
    // The path is stored even on Cancel, but hasFilename then keeps filename at nil.
    state.hasFilename = answer.ok;
    state.filename = answer.path;
    Release(panel);
    return answer.ok ? NSModalResponseOK : NSModalResponseCancel;
}

} // namespace Platform::AppKit
