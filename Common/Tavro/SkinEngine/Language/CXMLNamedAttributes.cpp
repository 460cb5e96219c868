/*
 * Feeds XML attribute pairs into a named-attribute set as UTF-8 text.
 */
#include "Tavro/SkinEngine/Language/CXMLNamedAttributes.h"

#include "Tavro/SkinEngine/Language/XercesText.h"

namespace Tavro::SkinEngine {

CXMLNamedAttributes::CXMLNamedAttributes() = default;

CXMLNamedAttributes::~CXMLNamedAttributes() = default;

void CXMLNamedAttributes::AddXMLAttribute(const XMLCh* name, const XMLCh* value)
{
    // The converted temporaries live until the end of this statement, so both GetString pointers
    // stay valid through SetAttribute.
    SetAttribute(XercesText::ToUtf8(name).GetString(), XercesText::ToUtf8(value).GetString());
}

} // namespace Tavro::SkinEngine
