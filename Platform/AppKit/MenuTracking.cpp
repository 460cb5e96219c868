#include "Platform/AppKit/MenuTracking.h"

#include "Platform/AppKit/ObjectSupport.h"
#include "Platform/Headless/AnswerHandlers.h"

#include <vector>

namespace Platform::AppKit {
namespace {

using namespace ObjectSupport;
using Platform::Headless::ShownMenuItem;

// Sub-menus cannot contain their own menus (NSMenuItem refuses it); the bound only keeps a
// damaged model from recursing without end.
constexpr int kMaximumDepth = 64;

// What tracking keeps alive until it returns.
class Keeper
{
public:
    Keeper() = default;
    Keeper(const Keeper&) = delete;
    Keeper& operator=(const Keeper&) = delete;
    ~Keeper()
    {
        for (auto it = m_objects.rbegin(); it != m_objects.rend(); ++it)
            Release(*it);
    }
    void Keep(id object)
    {
        if (object != nullptr)
            m_objects.push_back(Retain(object));
    }

private:
    std::vector<id> m_objects;
};

// Updates menu and its sub-menus, keeps them, their items and the items' targets alive and
// describes their items.
std::vector<ShownMenuItem> Describe(id menu, int depth, Keeper& keeper)
{
    std::vector<ShownMenuItem> shown;
    if (menu == nullptr || depth > kMaximumDepth)
        return shown;
    keeper.Keep(menu);
    Send<void>(menu, Sel("update"));
    const NSInteger count = Send<NSInteger>(menu, Sel("numberOfItems"));
    for (NSInteger i = 0; i < count; ++i)
    {
        id item = Send<id, NSInteger>(menu, Sel("itemAtIndex:"), i);
        keeper.Keep(item);
        keeper.Keep(Send<id>(item, Sel("target")));
        ShownMenuItem entry;
        entry.item = item;
        entry.title = TextOf(Send<id>(item, Sel("title")));
        entry.separator = Send<BOOL>(item, Sel("isSeparatorItem")) != NO;
        entry.enabled = !entry.separator && Send<BOOL>(item, Sel("isEnabled")) != NO;
        entry.state = Send<NSInteger>(item, Sel("state"));
        id submenu = Send<id>(item, Sel("submenu"));
        entry.hasSubmenu = submenu != nullptr;
        if (submenu != nullptr)
        {
            entry.submenuTitle = TextOf(Send<id>(submenu, Sel("title")));
            entry.submenu = Describe(submenu, depth + 1, keeper);
        }
        shown.push_back(std::move(entry));
    }
    return shown;
}

// The item the path leads to, or nil when it leads nowhere the user could click.
id Resolve(id menu, const Platform::Headless::MenuChoice& path)
{
    if (path.empty())
        return nullptr;
    for (size_t step = 0; step < path.size(); ++step)
    {
        id item = Send<id, NSInteger>(menu, Sel("itemAtIndex:"), path[step]);
        if (item == nullptr || Send<BOOL>(item, Sel("isSeparatorItem")) || !Send<BOOL>(item, Sel("isEnabled")))
            return nullptr;
        id submenu = Send<id>(item, Sel("submenu"));
        if (step + 1 == path.size())
            return submenu == nullptr ? item : nullptr;
        if (submenu == nullptr)
            return nullptr;
        menu = submenu;
    }
    return nullptr;
}

} // namespace

BOOL TrackMenu(const MenuTrackingRequest& request, const std::function<void(id item)>& beforeAction)
{
    if (request.menu == nullptr)
        return NO;
    const ScopedPool pool;
    Keeper keeper;
    keeper.Keep(request.view);
    Platform::Headless::ShownMenu shown;
    shown.menu = request.menu;
    shown.title = TextOf(Send<id>(request.menu, Sel("title")));
    shown.items = Describe(request.menu, 0, keeper);
    shown.highlightedIndex = request.highlightedIndex;
    shown.frame = request.frame;
    shown.view = request.view;

    Platform::Headless::MenuChoice choice;
    RunInsideMode(kCFRunLoopEventTrackingMode, [&] { choice = Platform::Headless::AnswerMenu(shown); });

    // The handler may have changed the menu: the path is followed in the menu as it is now,
    // and what it reaches is kept alive too.
    id item = Resolve(request.menu, choice);
    if (item == nullptr)
        return NO;
    keeper.Keep(item);
    id target = Send<id>(item, Sel("target"));
    keeper.Keep(target);
    if (beforeAction)
        beforeAction(item);
    const SEL action = Send<SEL>(item, Sel("action"));
    if (action != nullptr && Responds(target, action))
        Send<void, id>(target, action, item);
    return YES;
}

} // namespace Platform::AppKit
