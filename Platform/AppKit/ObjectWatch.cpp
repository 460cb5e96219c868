/*
 * Counts watch requests per object and keeps up to four handler functions, both in one
 * never-destroyed record behind a single mutex. WatchObject installs the run time's dealloc
 * observer on first use, then raises the object's count. UnwatchObject lowers it and drops the
 * entry at zero. On deallocation, ObjectDeallocating erases the object's entry and, only if one
 * existed, calls each registered handler.
 */
#include "Platform/AppKit/ObjectWatch.h"

#include <array>
#include <mutex>
#include <unordered_map>

namespace Platform::AppKit {
namespace {

struct Watch
{
    std::mutex lock;
    std::unordered_map<id, int> counts;
    std::array<GoneHandler, 4> handlers{};
    size_t handlerCount = 0;
};

Watch& TheWatch()
{
    static Watch* watch = new Watch; // never destroyed: objects die at exit too
    return *watch;
}

void ObjectDeallocating(id object)
{
    Watch& watch = TheWatch();
    std::array<GoneHandler, 4> handlers{};
    {
        std::lock_guard<std::mutex> guard(watch.lock);
        if (watch.counts.erase(object) == 0)
            return;
        // The handlers are copied under the lock and called after it is released, so a handler may
        // call WatchObject or UnwatchObject without blocking on the same mutex.
        handlers = watch.handlers;
    }
    for (GoneHandler handler : handlers)
        if (handler != nullptr)
            handler(object);
}

void Install()
{
    static const bool installed = [] {
        Platform::Foundation::AddDeallocObserver(&ObjectDeallocating);
        return true;
    }();
    (void)installed;
}

} // namespace

void WatchObject(id object)
{
    if (object == nullptr)
        return;
    Install();
    Watch& watch = TheWatch();
    std::lock_guard<std::mutex> guard(watch.lock);
    ++watch.counts[object];
}

void UnwatchObject(id object)
{
    Watch& watch = TheWatch();
    std::lock_guard<std::mutex> guard(watch.lock);
    const auto it = watch.counts.find(object);
    if (it != watch.counts.end() && --it->second <= 0)
        watch.counts.erase(it);
}

void AddGoneHandler(GoneHandler handler)
{
    Watch& watch = TheWatch();
    std::lock_guard<std::mutex> guard(watch.lock);
    // A handler that is already registered is ignored, and so is a fifth handler once all four
    // slots are taken.
    for (size_t i = 0; i < watch.handlerCount; ++i)
        if (watch.handlers[i] == handler)
            return;
    if (watch.handlerCount < watch.handlers.size())
        watch.handlers[watch.handlerCount++] = handler;
}

} // namespace Platform::AppKit
