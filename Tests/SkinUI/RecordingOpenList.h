// An open list as the element handler keeps it: (key, owned command) in order, the first item
// of a key cancelled by RemoveOpenListItem. Records the keys cancelled.
#pragma once

#include "Tavro/Core/ICommand.h"
#include "Tavro/SkinEngine/UI/ISkinWidgetOpenList.h"

#include <memory>
#include <utility>
#include <vector>

namespace SkinUITest {

class CRecordingOpenList : public Tavro::SkinEngine::ISkinWidgetOpenList
{
public:
    void AddOpenListItem(Tavro::GUI::IChildCreate* key, Tavro::Core::ICommand* command) override
    {
        m_items.emplace_back(key, std::unique_ptr<Tavro::Core::ICommand>(command));
    }
    void RemoveOpenListItem(Tavro::GUI::IChildCreate* key) override
    {
        cancelled.push_back(key);
        for (auto item = m_items.begin(); item != m_items.end(); ++item)
        {
            if (item->first == key)
            {
                m_items.erase(item);
                return;
            }
        }
    }
    // Runs and deletes every queued command, in order.
    void Build()
    {
        std::vector<std::pair<Tavro::GUI::IChildCreate*, std::unique_ptr<Tavro::Core::ICommand>>> items;
        items.swap(m_items);
        for (auto& item : items)
            item.second->Execute();
    }
    // The keys still queued, in order.
    std::vector<Tavro::GUI::IChildCreate*> Keys() const
    {
        std::vector<Tavro::GUI::IChildCreate*> keys;
        for (const auto& item : m_items)
            keys.push_back(item.first);
        return keys;
    }

    std::vector<Tavro::GUI::IChildCreate*> cancelled;

private:
    std::vector<std::pair<Tavro::GUI::IChildCreate*, std::unique_ptr<Tavro::Core::ICommand>>> m_items;
};

} // namespace SkinUITest
