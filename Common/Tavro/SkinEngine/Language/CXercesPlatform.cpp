/*
 * Counts the process's uses of the XML library under one mutex, initialising it on the first
 * Acquire and terminating it on the last Release.
 */
#include "Tavro/SkinEngine/Language/CXercesPlatform.h"

#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/XMLException.hpp>

#include <mutex>

namespace Tavro::SkinEngine {

namespace {

std::mutex& Mutex()
{
    // A function-local static is constructed on first use, and that construction is thread-safe.
    static std::mutex mutex;
    return mutex;
}

int s_uses = 0;

} // namespace

bool CXercesPlatform::Acquire()
{
    std::lock_guard<std::mutex> lock(Mutex());
    if (s_uses == 0)
    {
        try
        {
            xercesc::XMLPlatformUtils::Initialize("en_US");
        }
        catch (const xercesc::XMLException&)
        {
            // On failure s_uses is not incremented, so a later Acquire tries to initialise again.
            return false;
        }
        catch (...)
        {
            return false;
        }
    }
    ++s_uses;
    return true;
}

void CXercesPlatform::Release()
{
    std::lock_guard<std::mutex> lock(Mutex());
    // An unmatched Release is ignored, so the count cannot go negative.
    if (s_uses == 0)
        return;
    if (--s_uses == 0)
        xercesc::XMLPlatformUtils::Terminate();
}

} // namespace Tavro::SkinEngine
