#include "Tavro/SkinEngine/Model/CSkinModelReferences.h"

#include "Tavro/Core/IMessageLog.h"
#include "Tavro/SkinEngine/Model/ISkinModelReference.h"

namespace Tavro::SkinEngine {

CSkinModelReferences::CSkinModelReferences(ISkinModel& placeholders)
    : m_placeholders(placeholders), m_alive(std::make_shared<bool>(true))
{
}

CSkinModelReferences::~CSkinModelReferences()
{
    Clear();
}

CSkinModelReferences::SGroup::SGroup(CSkinModelReferences* owner, ISkinDynamicObjectsDictionary* dictionary,
                                     const char* id)
    : owner(owner), dictionary(dictionary), id(id), removedListener(this, &SGroup::OnRemoved)
{
}

CSkinModelReferences::SDictionary::SDictionary(CSkinModelReferences* owner, ISkinDynamicObjectsDictionary* dictionary)
    : owner(owner), dictionary(dictionary), addedListener(this, &SDictionary::OnAdded)
{
}

CSkinModelReferences::SDictionary& CSkinModelReferences::Follow(ISkinDynamicObjectsDictionary& dictionary)
{
    for (const std::unique_ptr<SDictionary>& followed : m_dictionaries)
    {
        if (followed->dictionary == &dictionary)
            return *followed;
    }
    m_dictionaries.push_back(std::make_unique<SDictionary>(this, &dictionary));
    dictionary.GetAddedEvent().AddListener(&m_dictionaries.back()->addedListener);
    return *m_dictionaries.back();
}

void CSkinModelReferences::Keep(ISkinModelReference* reference, ISkinDynamicObjectsDictionary& dictionary)
{
    std::unique_ptr<ISkinModelReference> owned(reference);
    if (!owned || owned->GetId() == nullptr)
        return;
    SDictionary& followed = Follow(dictionary);
    std::unique_ptr<SGroup>& group = followed.groups[Core::CCharString(owned->GetId())];
    if (!group)
    {
        group = std::make_unique<SGroup>(this, &dictionary, owned->GetId());
        dictionary.GetRemovedEvent().AddListener(&group->removedListener);
    }
    group->references.push_back(std::move(owned));
}

void CSkinModelReferences::Clear()
{
    *m_alive = false;
    m_alive = std::make_shared<bool>(true);
    std::vector<std::unique_ptr<SDictionary>> dictionaries;
    dictionaries.swap(m_dictionaries);
    for (const std::unique_ptr<SDictionary>& followed : dictionaries)
    {
        followed->dictionary->GetAddedEvent().DetachListener(&followed->addedListener);
        for (const auto& group : followed->groups)
            followed->dictionary->GetRemovedEvent().DetachListener(&group.second->removedListener);
    }
}

int CSkinModelReferences::GetCount() const
{
    int count = 0;
    for (const std::unique_ptr<SDictionary>& followed : m_dictionaries)
    {
        for (const auto& group : followed->groups)
            count += static_cast<int>(group.second->references.size());
    }
    return count;
}

void CSkinModelReferences::SGroup::OnRemoved(TEntry& entry)
{
    if (!id.Equals(entry.id))
        return;
    const std::shared_ptr<bool> alive = owner->m_alive;
    // Read before anything runs: the group may be gone when the last release returns.
    ISkinModel& placeholders = owner->m_placeholders;
    bool released = false;
    for (size_t i = 0; i < references.size(); ++i)
    {
        ISkinModelReference& reference = *references[i];
        if (!reference.IsBound())
            continue;
        released = true;
        reference.Release(placeholders);
        if (!*alive)
            return;
    }
    if (!released)
        return;
    if (Core::IMessageLog* log = dictionary->GetMessageLog())
    {
        Core::CCharString text;
        text.Format("'%s' : object removed, the references to it fall back to the placeholder.", id.GetString());
        log->Log(Core::IMessageLog::eInformation, text.GetString(), 0);
    }
}

void CSkinModelReferences::SDictionary::OnAdded(TEntry& entry)
{
    const auto found = groups.find(Core::CCharString(entry.id));
    if (found == groups.end())
        return;
    const std::shared_ptr<bool> alive = owner->m_alive;
    SGroup& group = *found->second;
    for (size_t i = 0; i < group.references.size(); ++i)
    {
        ISkinModelReference& reference = *group.references[i];
        if (!reference.IsBound())
            reference.Rebind();
        if (!*alive)
            return;
    }
}

} // namespace Tavro::SkinEngine
