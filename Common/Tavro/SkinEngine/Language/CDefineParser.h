#pragma once

#include "Tavro/Containers/CNamedAttributes.h"
#include "Tavro/Core/CCharString.h"
#include "Tavro/Serialization/ISerializable.h"

#include <memory>
#include <unordered_map>

namespace Tavro::Core {
class IMessageLog;
}

namespace Tavro::SkinEngine {

// The element definitions of one top-level skin parse. A definition gives an element name a
// base type and default attributes: after <DEFINE><BIG_KNOB base_type="KNOB" image="big.png"/>
// </DEFINE>, every BIG_KNOB element is handled as a KNOB whose image is big.png unless it gives
// its own. Names compare case-sensitively.
//
// Messages (kind, level 0), only when a log is set:
//   error   "<name>: invalid definition, the mandatory 'base_type' attribute is not defined"
//   error   "<name>: base_type cannot be the same as the defined element name."
//   warning "<name>: this element has already been defined. The new definition overrides the
//            previous one."
//
// Serialised as the int "itemsCount" and one object "item<i>" per definition: the string
// "name" (the element name) and the object "value" (the attribute set, "base_type" included).
// Thread: the one that runs the skin parser.
class CDefineParser : public virtual Tavro::Serialization::ISerializable
{
public:
    // log: may be null (nothing is reported); not owned.
    explicit CDefineParser(Tavro::Core::IMessageLog* log);
    ~CDefineParser() override;

    CDefineParser(const CDefineParser&) = delete;
    CDefineParser& operator=(const CDefineParser&) = delete;

    // ---- definitions ---------------------------------------------------------------------
    // Defines name from the attributes of its DEFINE child; a name already defined receives
    // the given attributes over its own (merge, with the warning, and without the base_type
    // checks).
    virtual void Define(const char* name, const Tavro::Containers::IConstNamedAttributes& attributes);
    // Enters a new definition: it needs a "base_type" that differs from name (else the error,
    // and nothing is defined). Every attribute is copied, "base_type" included.
    virtual void AddDefinition(const char* name, const Tavro::Containers::IConstNamedAttributes& attributes);
    // Removes the definition of name; nothing, and no message, when it is not defined.
    void Undefine(const char* name);
    void ClearDefinitions();

    // ---- use -----------------------------------------------------------------------------
    // The definition's "base_type", or null when name is not defined (or its definition, a
    // merged or read one, has none).
    const char* GetBaseType(const char* name) const;
    // Completes an element: adds every attribute of name's definition that the element lacks
    // (an attribute present with an empty value counts as present) and returns the base type.
    // Null, attributes unchanged, when name is not defined.
    const char* Resolve(const char* name, Tavro::Containers::INamedAttributes& attributes) const;

    // ---- persistence ---------------------------------------------------------------------
    // False as soon as one item cannot be written.
    bool Serialize(Tavro::Serialization::IWriteDataStream& stream) const override;
    // Adds the definitions read to those present; a name already defined keeps its earlier
    // definition. False without "itemsCount", for a negative or absurd count, or at the first
    // item that cannot be read (the items read before it stay).
    bool DeSerialize(const Tavro::Serialization::IReadDataStream& stream) override;

private:
    const Tavro::Containers::CNamedAttributes* FindDefinition(const char* name) const;
    void Log(int32_t kind, const char* name, const char* text) const;

    Tavro::Core::IMessageLog* m_log;
    std::unordered_map<Tavro::Core::CCharString, std::unique_ptr<Tavro::Containers::CNamedAttributes>,
                       Tavro::Core::CCharStringHash, Tavro::Core::CCharStringEquals>
        m_definitions;
};

} // namespace Tavro::SkinEngine
