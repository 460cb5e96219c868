/*
 * Creates the holder's empty document together with the holder; the holder's destruction frees it.
 */
#include "Tavro/Serialization/CXmlDocHolder.h"

#include <tinyxml.h>

namespace Tavro::Serialization {

CXmlDocHolder::CXmlDocHolder() : m_document(new TiXmlDocument())
{
}

// Defined here, where TiXmlDocument is a complete type, so the unique_ptr can delete it.
CXmlDocHolder::~CXmlDocHolder() = default;

} // namespace Tavro::Serialization
