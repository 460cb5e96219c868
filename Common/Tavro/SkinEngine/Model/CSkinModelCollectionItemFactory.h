#pragma once

#include <memory>
#include <vector>

#include "Tavro/Serialization/CMemDataObject.h"
#include "Tavro/SkinEngine/Language/CSkinParser.h"
#include "Tavro/SkinEngine/Model/ISkinCollectionItemFactory.h"

namespace Tavro::SkinEngine {

class CSkinLoadBudget;
class IParsedTemplate;
class ISkinCollectionItem;
class ISkinModel;

// The item factory of a COLLECTION or FOREACH of the MODEL language: keeps the recorded body
// and, per item, replays it into a skin model of the item's own (CSkinModelCollectionItem)
// through a fresh parser and model factory whose expose-to model is the parent, so that the
// link phase exposes the item's objects into the parent under their replayed ids. The parser
// gets the stored root folder and current file (file attributes resolve as in the file that
// held the element) and counts its replay against the shared item budget. Messages of a
// replay are dropped.
//
// Every item costs the budget a fixed overhead besides its replayed elements. An item that
// would pass the budget is not created (CreateItem answers false, and the collection lowers
// its count to the items made), and the error goes to the parent's objects dictionary log when it has one. A destroyed item
// gives back to the budget what its replay spent.
//
// Owns the body and the items; the collection destroys every item (DestroyItem) before it
// deletes the factory. Thread: the one of the parent model.
class CSkinModelCollectionItemFactory : public virtual ISkinCollectionItemFactory
{
public:
    // parent: not owned. body: owned. state: read now. budget: shared by every item factory
    // of one top-level model; null gives the factory a budget of its own.
    CSkinModelCollectionItemFactory(ISkinModel* parent, IParsedTemplate* body, const CSkinParser::CPublicState& state,
                                    std::shared_ptr<CSkinLoadBudget> budget = nullptr);
    // Deletes the body; the items are already gone.
    ~CSkinModelCollectionItemFactory() override;

    CSkinModelCollectionItemFactory(const CSkinModelCollectionItemFactory&) = delete;
    CSkinModelCollectionItemFactory& operator=(const CSkinModelCollectionItemFactory&) = delete;

    int32_t GetCount() const override { return static_cast<int32_t>(m_items.size()); }
    void Grow(int delta) override;
    bool CreateItem(int index, const Containers::IConstNamedAttributes& attributes) override;
    void DestroyItem(int index) override;
    ISkinCollectionItem* GetItem(int index) override { return m_items[static_cast<size_t>(index)].item; }
    void Shrink(int delta) override;

    // Whether a recording holds at least one element: an empty one makes no item factory.
    static bool HasContent(const IParsedTemplate& body);

private:
    struct SSlot
    {
        ISkinCollectionItem* item = nullptr; // owned
        int cost = 0;                        // budget units its replay spent
    };

    std::vector<SSlot> m_items;
    ISkinModel* m_parent;
    std::unique_ptr<IParsedTemplate> m_body;
    Serialization::CMemDataObject m_parserState;
    std::shared_ptr<CSkinLoadBudget> m_budget;
};

} // namespace Tavro::SkinEngine
