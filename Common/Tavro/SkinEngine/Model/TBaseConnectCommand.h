#pragma once

#include "Tavro/Core/CCharString.h"
#include "Tavro/Core/TIReturnCommand.h"
#include "Tavro/SkinEngine/Model/GetTypedObject.h"

namespace Tavro::SkinEngine {

// A reference by id waiting to be bound: the dictionary to look the id up in, the target that
// needs the object and the target's member that receives it (TMember, whose signature the
// derived command TDerived fixes, handing the object over in its Deliver). The id is copied at
// construction; nothing else is owned, and the destructor only releases the id, so a command
// that never runs touches nothing.
//
// Execute looks the id up (logging an unknown id or a wrong kind when the dictionary has a
// log), returns false without calling the member when nothing fitting is found, otherwise
// hands the object to the member and returns true.
template <class TDerived, class Target, class Source, class TMember>
class TBaseConnectCommand : public Core::TIReturnCommand<bool>
{
public:
    // id may be null: such a command finds nothing and logs nothing.
    TBaseConnectCommand(ISkinDynamicObjectsDictionary* objects, Target* target, TMember member, const char* id)
        : m_objects(objects), m_target(target), m_member(member), m_hasId(id != nullptr), m_id(id)
    {
    }
    TBaseConnectCommand(const TBaseConnectCommand&) = delete;
    TBaseConnectCommand& operator=(const TBaseConnectCommand&) = delete;
    ~TBaseConnectCommand() override = default;

    bool Execute() override
    {
        if (m_objects == nullptr)
            return false;
        Source* source = GetTypedObject<Source>(*m_objects, GetId(), true);
        if (source == nullptr)
            return false;
        static_cast<TDerived*>(this)->Deliver(*source);
        return true;
    }

    const char* GetId() const { return m_hasId ? m_id.GetString() : nullptr; }

protected:
    // Calls the member on the target with the given arguments.
    template <class... TArgs>
    void CallMember(TArgs... arguments)
    {
        Target& target = *m_target;
        TMember member = m_member;
        (target.*member)(arguments...);
    }


    ISkinDynamicObjectsDictionary* m_objects;
    Target* m_target;
    TMember m_member;

private:
    bool m_hasId;
    Core::CCharString m_id;
};

} // namespace Tavro::SkinEngine
