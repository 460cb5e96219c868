/*
 * Records how a skin collection drives its item factory. The factory keeps a vector of item slots
 * that Grow and Shrink resize and CreateItem and DestroyItem fill and empty; each item writes its
 * own disconnect and destruction, and the recorder listens to a collection's two count events. All
 * of them append to a journal held by reference, which must outlive them.
 */
#pragma once

// An item factory and event listeners that write what a skin collection asks of them to one
// journal, labelled with the collection they belong to ("c.grow(3)", "c.new 2 {...}",
// "c.-2" for a disconnect, "c.~2" for a destruction), so that the order of the steps across
// several collections can be compared as one text.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "SkinModelTestSupport.h"
#include "Tavro/Containers/CNamedAttributes.h"
#include "Tavro/Containers/TIConstValueIterator.h"
#include "Tavro/Core/TIArgCommand.h"
#include "Tavro/SkinEngine/Model/CSkinCollectionBase.h"
#include "Tavro/SkinEngine/Model/ISkinCollectionItem.h"
#include "Tavro/SkinEngine/Model/ISkinCollectionItemFactory.h"

namespace Tavro::Tests {

class CRecordingItem : public SkinEngine::ISkinCollectionItem
{
public:
    CRecordingItem(std::string label, int index, CJournal& journal)
        : m_label(std::move(label)),
          m_index(std::to_string(index)),
          m_journal(journal)
    {
    }
    ~CRecordingItem() override { m_journal.push_back(m_label + ".~" + m_index); }
    void Disconnect() override { m_journal.push_back(m_label + ".-" + m_index); }

private:
    std::string m_label;
    std::string m_index;
    CJournal& m_journal;
};

// The attributes sorted by name, as "{a=1 b=2}".
inline std::string AttributesText(const Containers::IConstNamedAttributes& attributes)
{
    // The names iterator is held in a unique_ptr, which deletes it on return.
    std::unique_ptr<Containers::TIConstValueIterator<const char*>> names(attributes.CreateNamesIterator());
    std::vector<std::string> pairs;
    for (names->First(); !names->IsEnd(); names->Next())
        pairs.push_back(std::string(names->GetValue()) + "=" + attributes.GetAttribute(names->GetValue()));
    // Sorted so that the text does not depend on the iteration order of the attributes.
    std::sort(pairs.begin(), pairs.end());
    std::string text;
    for (const std::string& pair : pairs)
        text += (text.empty() ? "" : " ") + pair;
    return "{" + text + "}";
}

class CRecordingItemFactory : public SkinEngine::ISkinCollectionItemFactory
{
public:
    CRecordingItemFactory(std::string label, CJournal& journal, bool recordAttributes = true)
        : m_label(std::move(label)),
          m_journal(journal),
          m_recordAttributes(recordAttributes)
    {
    }
    // Deletes any items still in their slots before writing "factory~", so that entry is always
    // the factory's last; slots the collection already emptied are null and add nothing.
    ~CRecordingItemFactory() override
    {
        for (CRecordingItem* item : m_items)
            delete item;
        m_journal.push_back(m_label + ".factory~");
    }

    // Counts slots, not built items; the tests compare it with the collection's count.
    int32_t GetCount() const override { return static_cast<int32_t>(m_items.size()); }
    // A negative delta is only recorded; the slots stay until the matching Shrink, after the items
    // have been destroyed.
    void Grow(int delta) override
    {
        m_journal.push_back(m_label + ".grow(" + std::to_string(delta) + ")");
        if (delta > 0)
            m_items.resize(m_items.size() + delta, nullptr);
    }
    bool CreateItem(int index, const Containers::IConstNamedAttributes& attributes) override
    {
        std::string entry = m_label + ".new " + std::to_string(index);
        if (m_recordAttributes)
            entry += " " + AttributesText(attributes);
        m_journal.push_back(entry);
        // The attempt is recorded before the refusal, so a refused index still appears as "new",
        // and its slot stays null.
        if (m_refuseFrom >= 0 && index >= m_refuseFrom)
            return false;
        // at() throws std::out_of_range for an index outside the slots made by Grow.
        m_items.at(index) = new CRecordingItem(m_label, index, m_journal);
        return true;
    }
    // Items from index on are refused (negative: none).
    void RefuseFrom(int index) { m_refuseFrom = index; }
    void DestroyItem(int index) override
    {
        delete m_items.at(index);
        // Emptied so that Shrink's check passes and the destructor does not delete the item again.
        m_items.at(index) = nullptr;
    }
    SkinEngine::ISkinCollectionItem* GetItem(int index) override { return m_items.at(index); }
    // A positive delta only closes a growth and is recorded; a negative one drops the last slots,
    // each of which must be empty. For example, 5 slots with delta -3 check slots 2, 3 and 4, then
    // keep 2.
    void Shrink(int delta) override
    {
        m_journal.push_back(m_label + ".shrink(" + std::to_string(delta) + ")");
        if (delta < 0)
        {
            for (size_t i = m_items.size() + delta; i < m_items.size(); ++i)
                EXPECT_EQ(nullptr, m_items[i]) << "a slot given back still holds its item";
            m_items.resize(m_items.size() + delta);
        }
    }

private:
    std::string m_label;
    CJournal& m_journal;
    bool m_recordAttributes;
    std::vector<CRecordingItem*> m_items;
    int m_refuseFrom = -1;
};

// Writes "<label>.changing(n)" and "<label>.changed" for the two count events of a collection
// it is attached to; detaches itself when destroyed first.
class CCountEventRecorder
{
public:
    CCountEventRecorder(std::string label, CJournal& journal)
        : m_changing(*this),
          m_changed(*this),
          m_label(std::move(label)),
          m_journal(journal)
    {
    }
    ~CCountEventRecorder() { Detach(); }

    void Attach(const DataModel::IConstCollection& collection)
    {
        m_collection = &collection;
        collection.GetCountChangingEvent().AddListener(&m_changing);
        collection.GetCountChangedEvent().AddListener(&m_changed);
    }
    void Detach()
    {
        // Returns when not attached, so a Detach after Forget or a second Detach does nothing.
        if (m_collection == nullptr)
            return;
        m_collection->GetCountChangingEvent().DetachListener(&m_changing);
        m_collection->GetCountChangedEvent().DetachListener(&m_changed);
        m_collection = nullptr;
    }
    // The collection is gone (its destruction was recorded): nothing to detach from.
    void Forget() { m_collection = nullptr; }

private:
    struct SChanging : Core::TIArgCommand<int>
    {
        explicit SChanging(CCountEventRecorder& owner) : owner(owner) {}
        // Receives the count about to be set, which can differ from the final one: a growth to 6
        // cut short by a refusal records changing(6) and ends at 3.
        void Execute(int count) override
        {
            owner.m_journal.push_back(owner.m_label + ".changing(" + std::to_string(count) + ")");
        }
        CCountEventRecorder& owner;
    };
    struct SChanged : Core::ICommand
    {
        explicit SChanged(CCountEventRecorder& owner) : owner(owner) {}
        void Execute() override { owner.m_journal.push_back(owner.m_label + ".changed"); }
        CCountEventRecorder& owner;
    };

    SChanging m_changing;
    SChanged m_changed;
    std::string m_label;
    CJournal& m_journal;
    // Kept only to detach the listeners later; null while not attached.
    const DataModel::IConstCollection* m_collection = nullptr;
};

} // namespace Tavro::Tests
