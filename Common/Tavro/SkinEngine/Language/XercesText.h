#pragma once

#include "Tavro/Core/CCharString.h"

#include <xercesc/util/XercesDefs.hpp>

namespace Tavro::SkinEngine::XercesText {

// The XML library's text as UTF-8; "" for null or for text that cannot be converted. Needs the
// library initialised.
Tavro::Core::CCharString ToUtf8(const XMLCh* text);

} // namespace Tavro::SkinEngine::XercesText
