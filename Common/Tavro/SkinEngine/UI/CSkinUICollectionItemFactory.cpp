/*
 * Builds and destroys the items of a collection written in the skin part by replaying its recorded
 * body, one item at a time, through a fresh parser and element handler bound to the item's own
 * skin UI data. Grow and Shrink bracket every count change: Grow deactivates the container's group
 * cell and adds slots, and Shrink gives the cell its saved activity back and drops slots. In
 * between, CreateItem fills a slot, starting from the handler state the previous item left, and
 * DestroyItem empties one and refunds its charge. The factory joins a builder's handler through
 * AttachToBuilder and leaves it either by SetOpenList(null) or in its destructor.
 */
#include "Tavro/SkinEngine/UI/CSkinUICollectionItemFactory.h"

#include "Tavro/Containers/CNamedAttributes.h"
#include "Tavro/CoreUtilities/CMemMessageLog.h"
#include "Tavro/Layout/IGroupLayoutCell.h"
#include "Tavro/SkinEngine/ISkinModel.h"
#include "Tavro/SkinEngine/Language/CSkinLoadBudget.h"
#include "Tavro/SkinEngine/Language/IParsedTemplate.h"
#include "Tavro/SkinEngine/Language/IParsedTemplateInstance.h"
#include "Tavro/SkinEngine/Language/ISkinDynamicObjectsDictionary.h"
#include "Tavro/SkinEngine/Language/SkinLanguageLimits.h"
#include "Tavro/SkinEngine/Model/CSkinCollectionItemCharge.h"
#include "Tavro/SkinEngine/UI/CSkinUICollectionItem.h"
#include "Tavro/SkinEngine/UI/ISkinUI.h"
#include "Tavro/SkinEngine/UI/ShowSkinParsingReport.h"

namespace Tavro::SkinEngine {

namespace {
constexpr int kError = 0;
} // namespace

CSkinUICollectionItemFactory::CSkinUICollectionItemFactory(ISkinUI* parent, IParsedTemplate* body,
                                                           GUI::CResourcesManager* resources,
                                                           const CSkinUIElementsHandler::CHandlerState& state,
                                                           const CSkinParser::CPublicState& parserState,
                                                           std::shared_ptr<CSkinLoadBudget> budget)
    : m_parent(parent),
      m_body(body),
      m_resources(resources),
      m_states(1, state),
      m_budget(std::move(budget))
{
    // The parser's public state is stored as a data object now. Each CreateItem can then give a
    // fresh parser the state the original parser had at the element, whatever that parser does
    // afterwards.
    parserState.Serialize(m_parserState);
    // Without a shared budget the factory gets one of its own with the load limit, so CreateItem
    // and DestroyItem always have a budget to charge and refund.
    if (!m_budget)
        m_budget = std::make_shared<CSkinLoadBudget>(kMaxLoadElements);
}

CSkinUICollectionItemFactory::~CSkinUICollectionItemFactory()
{
    // m_builder is null once the builder detached the factory through SetOpenList(null). Otherwise
    // the builder's factory list still holds this pointer, and it must lose it before the factory
    // is gone.
    if (m_builder != nullptr)
        m_builder->RemoveItemFactory(this);
}

void CSkinUICollectionItemFactory::SetOpenList(ISkinWidgetOpenList* openList)
{
    m_openList = openList;
    // A null list is how the builder ends the registration (DetachItemFactories), so the
    // destructor must not call back into that builder afterwards.
    if (openList == nullptr)
        m_builder = nullptr;
}

void CSkinUICollectionItemFactory::AttachToBuilder(CSkinUIElementsHandler& builder)
{
    m_builder = &builder;
    builder.AddItemFactory(this);
}

Layout::ILayoutCell* CSkinUICollectionItemFactory::GetContainerCell() const
{
    // Entry 0 is the state where the element stood. The emptiness check covers a Shrink that
    // removed every entry.
    return m_states.empty() ? nullptr : m_states.front().groupCell;
}

ISkinCollectionItem* CSkinUICollectionItemFactory::GetItem(int index)
{
    return m_items[static_cast<size_t>(index)].item;
}

void CSkinUICollectionItemFactory::Grow(int delta)
{
    // Every count change starts here, before any item is touched: the container lays out
    // nothing until Shrink gives it its activity back.
    if (Layout::ILayoutCell* cell = GetContainerCell())
    {
        // The activity is saved on every Grow, so the following Shrink puts back whatever the cell
        // had, even when it was already inactive.
        m_savedActivity = cell->IsActive();
        cell->SetActive(false);
    }
    // A zero or negative delta only deactivates the container; Shrink removes the slots later.
    // Example: a count going from 3 to 5 calls Grow(2), and the states go from 4 to 6 entries
    // while the items go from 3 to 5, always one state more than items.
    if (delta > 0)
    {
        m_states.resize(m_states.size() + static_cast<size_t>(delta));
        m_items.resize(m_items.size() + static_cast<size_t>(delta));
    }
}

void CSkinUICollectionItemFactory::Shrink(int delta)
{
    // An active container with changes pending lays itself out once, for the whole batch.
    if (Layout::ILayoutCell* cell = GetContainerCell())
        cell->SetActive(m_savedActivity);
    if (delta >= 0)
        return;
    // The negation is done in 64 bits, so even the most negative int gives a positive count.
    // Example: Shrink(-2) with 6 states and 5 items leaves 4 states and 3 items; the guards below
    // never shrink past empty.
    const size_t removed = static_cast<size_t>(-static_cast<int64_t>(delta));
    if (m_states.size() >= removed)
        m_states.resize(m_states.size() - removed);
    if (m_items.size() >= removed)
        m_items.resize(m_items.size() - removed);
}

bool CSkinUICollectionItemFactory::CreateItem(int index, const Containers::IConstNamedAttributes& attributes)
{
    // The budget is checked before anything is made. A refusal leaves the slot null, and the false
    // answer lets the collection lower its count.
    if (!CSkinCollectionItemCharge::CanAfford(*m_budget))
    {
        CSkinCollectionItemCharge::LogRefusal(m_parent->GetModel()->GetObjects().GetMessageLog(), index, *m_budget);
        return false;
    }

    auto* item = new CSkinUICollectionItem(m_parent);
    // The charge spans the whole replay, so slot.cost holds what this item's build spent, and
    // DestroyItem gives that amount back.
    CSkinCollectionItemCharge charge(*m_budget);
    {
        CoreUtilities::CMemMessageLog log;
        // The body's references are looked up in the parent's dictionary: what they cannot
        // find belongs to this item's report, not to the window's log.
        ISkinDynamicObjectsDictionary& objects = m_parent->GetModel()->GetObjects();
        Core::IMessageLog* const parentLog = objects.SetMessageLog(&log);
        CSkinParser parser(&log);
        parser.m_publicState.Deserialize(m_parserState);
        parser.SetLoadBudget(m_budget.get());
        CSkinUIElementsHandler handler(&log, &parser, &item->GetSkinUI(), m_resources, m_parent);
        handler.GetModelFactory().SetItemBudget(m_budget);
        handler.SetElementExtension(m_extension);
        handler.SetOpenList(m_openList);
        // When the list comes from another handler, it belongs to the builder this factory is
        // attached to. Factories nested in this item then register with that builder rather than
        // with this short-lived local handler.
        handler.SetOpenListOwner(m_openList != nullptr ? m_builder : nullptr);
        // Entry index holds the state after item index - 1, or the element's own state for index
        // 0. This item's cells and widgets therefore follow the previous item's in the container
        // and group.
        handler.RestoreState(m_states[static_cast<size_t>(index)]);
        // Grow deactivated the container; Shrink gives it its activity back.
        handler.SetActivateOnBuild(false);
        handler.CreateModelObjects(Containers::CNamedAttributes());
        // Only the replay through the parser matters here: the returned instance is deleted at
        // once.
        delete m_body->CreateInstance(attributes, parser);
        handler.BuildWidgets();
        // The state after this item is written only when the next entry exists. A later CreateItem
        // for index + 1 starts from it.
        if (static_cast<size_t>(index) + 1 < m_states.size())
            m_states[static_cast<size_t>(index) + 1] = handler.SaveState();
        // The dictionary's log is put back before the report, so later lookups log to the window
        // again.
        objects.SetMessageLog(parentLog);
        if (log.CountKind(kError) > 0)
            ShowSkinParsingReport(log, nullptr, true, true);
    }
    SSlot& slot = m_items[static_cast<size_t>(index)];
    slot.item = item;
    slot.cost = charge.End();
    return true;
}

void CSkinUICollectionItemFactory::DestroyItem(int index)
{
    SSlot& slot = m_items[static_cast<size_t>(index)];
    // Opens of the item's widgets still waiting in the builder's list are keyed by widget.
    if (m_openList != nullptr && slot.item != nullptr)
        slot.item->GetSkinUI().CancelWidgetOpens(*m_openList);
    delete slot.item;
    slot.item = nullptr;
    // A slot that was never filled has cost 0, so refunding it changes nothing.
    m_budget->Refund(slot.cost);
    slot.cost = 0;
}

} // namespace Tavro::SkinEngine
