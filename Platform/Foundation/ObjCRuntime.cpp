#include "Platform/Foundation/ObjCRuntime.h"

#include <mutex>
#include <string>
#include <unordered_set>

namespace {

struct SelectorTable
{
    std::mutex lock;
    // Node-based: an interned name never moves, so its address is a stable identity.
    std::unordered_set<std::string> names;
};

SelectorTable& Table()
{
    // Never destroyed: selectors may be registered or read by static objects at exit.
    static SelectorTable* table = new SelectorTable;
    return *table;
}

} // namespace

SEL sel_registerName(const char* name)
{
    if (name == nullptr)
        return nullptr;
    SelectorTable& table = Table();
    std::lock_guard<std::mutex> guard(table.lock);
    const std::string& interned = *table.names.insert(name).first;
    return reinterpret_cast<SEL>(const_cast<char*>(interned.c_str()));
}

const char* sel_getName(SEL selector)
{
    return reinterpret_cast<const char*>(selector);
}
