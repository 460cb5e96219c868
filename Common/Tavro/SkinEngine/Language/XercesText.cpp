/*
 * Converts the XML library's UTF-16 text into a UTF-8 string through the library's transcoder.
 */
#include "Tavro/SkinEngine/Language/XercesText.h"

#include <xercesc/util/TransService.hpp>

namespace Tavro::SkinEngine::XercesText {

Tavro::Core::CCharString ToUtf8(const XMLCh* text)
{
    if (text == nullptr)
        return Tavro::Core::CCharString("");
    try
    {
        xercesc::TranscodeToStr utf8(text, "UTF-8");
        return Tavro::Core::CCharString(reinterpret_cast<const char*>(utf8.str()));
    }
    catch (...)
    {
        return Tavro::Core::CCharString("");
    }
}

} // namespace Tavro::SkinEngine::XercesText
