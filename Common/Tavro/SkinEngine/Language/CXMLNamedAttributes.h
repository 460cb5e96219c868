#pragma once

#include "Tavro/Containers/CNamedAttributes.h"

#include <xercesc/util/XercesDefs.hpp>

namespace Tavro::SkinEngine {

// The attributes of one element as the XML reader hands them over, converted to UTF-8 text.
// The skin parser fills one per element start.
class CXMLNamedAttributes : public Tavro::Containers::CNamedAttributes
{
public:
    CXMLNamedAttributes();
    ~CXMLNamedAttributes() override;

    // Inserts the pair, or gives an existing name the new value. Text that cannot be converted
    // reads as "". Needs the XML library initialised.
    virtual void AddXMLAttribute(const XMLCh* name, const XMLCh* value);
};

} // namespace Tavro::SkinEngine
