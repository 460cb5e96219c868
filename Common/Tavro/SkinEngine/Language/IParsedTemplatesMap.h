#pragma once

#include "Tavro/Serialization/ISerializable.h"

namespace Tavro::SkinEngine {

class IParsedTemplate;

// Recorded templates by id (case-sensitive).
//
// Serialised as the int "itemsCount" and one object "item<i>" per template: the string "name"
// (the id) and the object "value" (the template's tree).
class IParsedTemplatesMap : public virtual Tavro::Serialization::ISerializable
{
public:
    // The template, which the map keeps, or null.
    virtual IParsedTemplate* Find(const char* name) = 0;
    // Takes the template out of the map; the caller owns and deletes it. Null when absent.
    virtual IParsedTemplate* Detach(const char* name) = 0;

    ~IParsedTemplatesMap() override {}
};

} // namespace Tavro::SkinEngine
