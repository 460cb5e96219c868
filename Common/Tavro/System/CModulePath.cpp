#include "Tavro/System/CModulePath.h"

#include "Platform/Foundation/ModuleInfo.h"

#include <cstring>

namespace Tavro::System {

namespace {

// Any function of this file lies in the module that holds the framework.
void FrameworkCodeAnchor()
{
}

} // namespace

CModulePath::CModulePath(const void* address)
{
    if (address == nullptr)
        address = reinterpret_cast<const void*>(&FrameworkCodeAnchor);
    if (!Platform::Foundation::FindModuleOfAddress(address, m_baseAddress, m_path))
    {
        m_baseAddress = nullptr;
        m_path = Platform::Foundation::CopyExecutablePath();
    }
}

CModulePath::~CModulePath()
{
    delete[] m_path;
}

const char* CModulePath::GetFileName() const
{
    if (m_path == nullptr)
        return "";
    const char* slash = std::strrchr(m_path, '/');
    return slash != nullptr ? slash + 1 : m_path;
}

} // namespace Tavro::System
