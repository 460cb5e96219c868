#pragma once

namespace Tavro::System {

// The loaded module (the plug-in's executable file, a shared library, or the host program)
// that holds a piece of code: its load address and file path, as the dynamic loader reports
// them. The plug-in finds its own file, and from it its resources, this way, even when it is
// loaded into a host. Read-only after construction; any thread.
class CModulePath
{
public:
    // address: the address of a function (cast to a data pointer), or null for the module
    // that holds the framework's own code. When the loader knows no module there, the path is
    // the main executable's and the load address null.
    explicit CModulePath(const void* address = nullptr);
    ~CModulePath();

    CModulePath(const CModulePath&) = delete;
    CModulePath& operator=(const CModulePath&) = delete;

    // The absolute path, "" when there is none.
    const char* GetPath() const { return m_path != nullptr ? m_path : ""; }
    void* GetBaseAddress() const { return m_baseAddress; }
    // Points into GetPath() just after its last "/" (the whole path without one; "" without
    // a path).
    const char* GetFileName() const;

private:
    void* m_baseAddress = nullptr;
    char* m_path = nullptr; // new[], owned
};

} // namespace Tavro::System
