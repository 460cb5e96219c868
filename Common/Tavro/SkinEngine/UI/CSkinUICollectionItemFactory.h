#pragma once

#include "Tavro/Serialization/CMemDataObject.h"
#include "Tavro/SkinEngine/Language/CSkinParser.h"
#include "Tavro/SkinEngine/Model/ISkinCollectionItemFactory.h"
#include "Tavro/SkinEngine/UI/CSkinUIElementsHandler.h"

#include <memory>
#include <vector>

namespace Tavro::GUI {
class CResourcesManager;
}

namespace Tavro::SkinEngine {

class CSkinLoadBudget;
class CSkinUICollectionItem;
class IParsedTemplate;
class ISkinUI;
class ISkinWidgetOpenList;

// The item factory of a COLLECTION or FOREACH written in the SKIN part: keeps the recorded
// body and, per item, replays it through a fresh parser and element handler into a skin UI
// data of the item's own (CSkinUICollectionItem), whose model exposes its objects into the
// parent's. The parser gets the stored root folder and current file, so file attributes in
// the body resolve as in the file that held the element.
//
// Placement. The handler states hold one entry more than the count: entry 0 is the state in
// force where the element stood (container, group cell, table, font, text colour, previous
// sibling), entry i + 1 the state after item i. Each item starts where the previous one
// ended, so the items' widgets and cells follow each other in the enclosing container and
// group, before whatever the skin placed after the element. Each count change deactivates
// the group cell of entry 0 first (Grow) and gives it its activity back at the end (Shrink):
// a batch of items costs that cell one layout.
//
// Opens. While the skin is being built the factory holds the builder's open list, and the
// items' native widgets wait there for the builder to open them after its link phase; the
// builder then detaches the list (SetOpenList with null) and later items open their widgets
// at the end of their own build. Destroying an item cancels the opens of its widgets still
// queued in the list (CGUISkinData::CancelWidgetOpens, keyed by widget), so none runs on a
// widget that is gone.
//
// Reports. Each item is built on a message log of its own, which the parent's objects
// dictionary also logs into meanwhile (so a reference of the body that names nothing is the
// item's error, not the window's). A replay that logged an error shows the parse report of
// that item alone (no parent window, warnings and information included); the item is kept
// with what it built.
//
// Limits. Every item is charged to the load's item budget (CSkinCollectionItemCharge: a fixed
// overhead plus its replay); an item that would pass it is not created (CreateItem answers
// false, the collection lowers its count to the items made) and the error goes to the log of
// the parent model's objects dictionary, when it has one. A destroyed item gives its charge
// back.
//
// Ownership: owns the body and the items; the collection destroys every item (DestroyItem)
// before it deletes the factory. GUI thread only.
class CSkinUICollectionItemFactory : public virtual ISkinCollectionItemFactory,
                                     public virtual CSkinUIElementsHandler::IOpenListClient
{
public:
    // parent: the skin UI whose model receives the items' objects, not owned. body: owned.
    // resources: the builder's resources manager, handed to each item's handler. state: the
    // handler state in force where the element stood, copied. parserState: read now. budget:
    // shared by every item factory of one load; null gives the factory a budget of its own.
    CSkinUICollectionItemFactory(ISkinUI* parent, IParsedTemplate* body, GUI::CResourcesManager* resources,
                                 const CSkinUIElementsHandler::CHandlerState& state,
                                 const CSkinParser::CPublicState& parserState,
                                 std::shared_ptr<CSkinLoadBudget> budget = nullptr);
    // Deletes the body and leaves the builder it is attached to; the items are already gone.
    ~CSkinUICollectionItemFactory() override;

    CSkinUICollectionItemFactory(const CSkinUICollectionItemFactory&) = delete;
    CSkinUICollectionItemFactory& operator=(const CSkinUICollectionItemFactory&) = delete;

    // ---- set-up

    // The list the items queue their widget opens in (not owned); null: each item's handler
    // opens them at the end of its build. Null also ends the attachment to the builder.
    void SetOpenList(ISkinWidgetOpenList* openList) override;
    // Registers the factory with the handler whose build detaches it (AddItemFactory); the
    // factory leaves that handler's list when it is deleted first.
    void AttachToBuilder(CSkinUIElementsHandler& builder);
    // The further elements every item's handler registers (not owned; null: none).
    void SetElementExtension(CSkinUIElementsHandler::IElementExtension* extension) { m_extension = extension; }

    // ---- ISkinCollectionItemFactory

    int32_t GetCount() const override { return static_cast<int32_t>(m_items.size()); }
    void Grow(int delta) override;
    bool CreateItem(int index, const Containers::IConstNamedAttributes& attributes) override;
    void DestroyItem(int index) override;
    ISkinCollectionItem* GetItem(int index) override;
    void Shrink(int delta) override;

private:
    struct SSlot
    {
        CSkinUICollectionItem* item = nullptr; // owned
        int cost = 0;                          // budget units its build spent
    };

    // The group cell of handler state 0 as a layout cell, or null.
    Layout::ILayoutCell* GetContainerCell() const;

    ISkinUI* m_parent;
    std::unique_ptr<IParsedTemplate> m_body;
    GUI::CResourcesManager* m_resources;
    Serialization::CMemDataObject m_parserState;
    bool m_savedActivity = false;
    ISkinWidgetOpenList* m_openList = nullptr;
    std::vector<CSkinUIElementsHandler::CHandlerState> m_states;
    std::vector<SSlot> m_items;
    std::shared_ptr<CSkinLoadBudget> m_budget;
    CSkinUIElementsHandler* m_builder = nullptr;
    CSkinUIElementsHandler::IElementExtension* m_extension = nullptr;
};

} // namespace Tavro::SkinEngine
