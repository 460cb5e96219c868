#pragma once

#include "Tavro/Core/CCharString.h"
#include "Tavro/Core/TIReturnCommand.h"
#include "Tavro/SkinEngine/Model/GetPlaceholder.h"
#include "Tavro/SkinEngine/Model/GetTypedObject.h"
#include "Tavro/SkinEngine/Model/ISkinModelReference.h"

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
//
// After the link phase the model keeps the command as an ISkinModelReference: Release hands
// the target the model's placeholder instead of the object (TDerived::Deliver receives what
// the target held before, for targets that hold several objects), or, for a kind without a
// placeholder, has TDerived::Withdraw take the object away; Rebind looks the id up again.
template <class TDerived, class Target, class Source, class TMember>
class TBaseConnectCommand : public Core::TIReturnCommand<bool>, public ISkinModelReference
{
public:
    // id may be null: such a command finds nothing and logs nothing.
    TBaseConnectCommand(ISkinDynamicObjectsDictionary* objects, Target* target, TMember member, const char* id)
        : m_objects(objects),
          m_target(target),
          m_member(member),
          m_hasId(id != nullptr),
          m_id(id)
    {
    }
    TBaseConnectCommand(const TBaseConnectCommand&) = delete;
    TBaseConnectCommand& operator=(const TBaseConnectCommand&) = delete;
    ~TBaseConnectCommand() override = default;

    bool Execute() override { return Bind(true); }

    const char* GetId() const override { return m_hasId ? m_id.GetString() : nullptr; }

    bool IsBound() const override { return m_held != nullptr && !m_holdsPlaceholder; }

    bool Rebind() override { return !IsBound() && Bind(false); }

    void Release(ISkinModel& placeholders) override
    {
        if (!IsBound())
            return;
        Source* previous = m_held;
        Source* placeholder = TSkinModelPlaceholder<Source>::Get(placeholders);
        if (placeholder == nullptr)
        {
            m_held = nullptr;
            static_cast<TDerived*>(this)->Withdraw(*previous);
            return;
        }
        m_held = placeholder;
        m_holdsPlaceholder = true;
        static_cast<TDerived*>(this)->Deliver(previous, *placeholder);
    }

protected:
    // Calls the member on the target with the given arguments.
    template <class... TArgs>
    void CallMember(TArgs... arguments)
    {
        Target& target = *m_target;
        TMember member = m_member;
        (target.*member)(arguments...);
    }

    // A kind without a placeholder: the target keeps nothing to let go of by default.
    void Withdraw(Source&) {}

    ISkinDynamicObjectsDictionary* m_objects;
    Target* m_target;
    TMember m_member;

private:
    bool Bind(bool report)
    {
        if (m_objects == nullptr)
            return false;
        Source* source = GetTypedObject<Source>(*m_objects, GetId(), report);
        if (source == nullptr)
            return false;
        Source* previous = m_held;
        m_held = source;
        m_holdsPlaceholder = false;
        static_cast<TDerived*>(this)->Deliver(previous, *source);
        return true;
    }

    bool m_hasId;
    Core::CCharString m_id;
    Source* m_held = nullptr;        // what the target received last
    bool m_holdsPlaceholder = false; // m_held is the model's placeholder
};

} // namespace Tavro::SkinEngine
