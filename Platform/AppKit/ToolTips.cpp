/*
 * Keeps each view's tooltip rectangles in a global map keyed by the view, and adds the three
 * NSView tooltip messages that edit that map. A view is watched while its list is non-empty, and
 * each tip watches its owner once, so an owner with three tips has a count of three. ObjectGone,
 * registered with the watch at static initialization, sets departed owners to nil and drops a
 * departed view's list. ToolTipAt walks a view's list from the back, so the latest rectangle
 * containing the point decides, and asks that rectangle's owner for the text.
 */
#include "Platform/AppKit/ToolTips.h"

#include "Platform/AppKit/AppKitRuntime.h"
#include "Platform/AppKit/ObjectSupport.h"
#include "Platform/AppKit/ObjectWatch.h"

#include <cmath>
#include <unordered_map>
#include <vector>

namespace Platform::AppKit {
namespace {

using namespace Runtime;

struct ToolTip
{
    NSInteger tag = 0;
    CGRect rect = CGRectZero;
    id owner = nullptr; // not retained; nil once deallocated
    void* userData = nullptr;
};

std::unordered_map<id, std::vector<ToolTip>> g_toolTips;
// Pre-incremented before use, so the first tag is 1 and 0 stays free as the failure return of
// AddToolTipRect.
NSInteger g_lastTag = 0;

bool Usable(CGRect rect)
{
    return std::isfinite(rect.origin.x) && std::isfinite(rect.origin.y) && std::isfinite(rect.size.width) &&
           std::isfinite(rect.size.height) && rect.size.width >= 0 && rect.size.height >= 0;
}

void Forget(id view, std::vector<ToolTip>& tips, size_t index)
{
    // An owner that ObjectGone already set to nil unwatches nothing, because nil is never counted.
    UnwatchObject(tips[index].owner);
    tips.erase(tips.begin() + long(index));
    if (tips.empty())
    {
        g_toolTips.erase(view);
        UnwatchObject(view);
    }
}

NSInteger AddToolTipRect(id self, SEL, CGRect rect, id owner, void* userData)
{
    if (owner == nullptr || !Usable(rect))
        return 0;
    std::vector<ToolTip>& tips = g_toolTips[self];
    if (tips.empty())
        WatchObject(self);
    WatchObject(owner);
    tips.push_back(ToolTip{++g_lastTag, rect, owner, userData});
    return g_lastTag;
}

void RemoveToolTip(id self, SEL, NSInteger tag)
{
    const auto it = g_toolTips.find(self);
    if (it == g_toolTips.end())
        return;
    std::vector<ToolTip>& tips = it->second;
    for (size_t i = 0; i < tips.size(); ++i)
        if (tips[i].tag == tag)
        {
            Forget(self, tips, i);
            return;
        }
}

void RemoveAllToolTips(id self, SEL)
{
    const auto it = g_toolTips.find(self);
    if (it == g_toolTips.end())
        return;
    for (const ToolTip& tip : it->second)
        UnwatchObject(tip.owner);
    g_toolTips.erase(it);
    UnwatchObject(self);
}

// A watched owner that goes is never asked again; a view that goes takes its list along.
void ObjectGone(id object)
{
    for (auto& [view, tips] : g_toolTips)
        for (ToolTip& tip : tips)
            if (tip.owner == object)
                tip.owner = nullptr;
    const auto it = g_toolTips.find(object);
    if (it == g_toolTips.end())
        return;
    // The view's own count was already erased by the watch before this handler ran, so unlike
    // RemoveAllToolTips there is no UnwatchObject for the view here.
    for (const ToolTip& tip : it->second)
        UnwatchObject(tip.owner);
    g_toolTips.erase(it);
}

const bool g_goneHandlerAdded = [] {
    AddGoneHandler(&ObjectGone);
    return true;
}();

} // namespace

void AddToolTipMethods(Class viewClass)
{
    AddMethod(viewClass, "addToolTipRect:owner:userData:", &AddToolTipRect);
    AddMethod(viewClass, "removeToolTip:", &RemoveToolTip);
    AddMethod(viewClass, "removeAllToolTips", &RemoveAllToolTips);
}

std::optional<std::string> ToolTipAt(id view, CGPoint point)
{
    const auto it = g_toolTips.find(view);
    if (it == g_toolTips.end())
        return std::nullopt;
    const std::vector<ToolTip>& tips = it->second;
    for (size_t i = tips.size(); i-- > 0;)
    {
        const ToolTip& tip = tips[i];
        if (!CGRectContainsPoint(tip.rect, point))
            continue;
        id owner = tip.owner;
        SEL selector = Sel("view:stringForToolTip:point:userData:");
        // The front-most containing tip decides even when its owner is gone or does not answer:
        // the result is then no text, and tips underneath are not tried.
        if (owner == nullptr || !ObjectSupport::Responds(owner, selector))
            return std::nullopt;
        ObjectSupport::ScopedPool pool;
        // Both objects are retained for the duration of the callback so that neither can be
        // deallocated while it runs; the pool is created first so it is still open while TextOf
        // reads the returned string.
        Send<id>(owner, Sel("retain"));
        Send<id>(view, Sel("retain"));
        id text = Send<id, id, NSInteger, CGPoint, void*>(owner, selector, view, tip.tag, point, tip.userData);
        std::optional<std::string> result;
        if (text != nullptr)
            result = ObjectSupport::TextOf(text);
        Send<void>(view, Sel("release"));
        Send<void>(owner, Sel("release"));
        return result;
    }
    return std::nullopt;
}

} // namespace Platform::AppKit
