/*
 * Builds and destroys the items of a MODEL-language collection. It keeps the recorded body and a
 * serialized copy of the parser state. Each CreateItem checks the shared load budget, then replays
 * the body into a new CSkinModelCollectionItem. The replay goes through a throwaway parser and
 * model factory, and the slot stores what the replay spent so that DestroyItem can refund it. Grow
 * and Shrink only resize the slot vector; items are made and deleted by index.
 */
#include "Tavro/SkinEngine/Model/CSkinModelCollectionItemFactory.h"

#include "Tavro/Containers/CNamedAttributes.h"
#include "Tavro/CoreUtilities/CMemMessageLog.h"
#include "Tavro/SkinEngine/ISkinModel.h"
#include "Tavro/SkinEngine/Language/CSkinLoadBudget.h"
#include "Tavro/SkinEngine/Language/CTemplateNode.h"
#include "Tavro/SkinEngine/Language/IParsedTemplate.h"
#include "Tavro/SkinEngine/Language/IParsedTemplateInstance.h"
#include "Tavro/SkinEngine/Language/ISkinDynamicObjectsDictionary.h"
#include "Tavro/SkinEngine/Language/SkinLanguageLimits.h"
#include "Tavro/SkinEngine/Model/CSkinCollectionItemCharge.h"
#include "Tavro/SkinEngine/Model/CSkinModelCollectionItem.h"
#include "Tavro/SkinEngine/Model/CSkinModelFactory.h"

namespace Tavro::SkinEngine {

CSkinModelCollectionItemFactory::CSkinModelCollectionItemFactory(ISkinModel* parent, IParsedTemplate* body,
                                                                 const CSkinParser::CPublicState& state,
                                                                 std::shared_ptr<CSkinLoadBudget> budget)
    : m_parent(parent),
      m_body(body),
      m_budget(std::move(budget))
{
    // The state is only borrowed for the constructor, so it is serialized here; each replay later
    // deserializes its own parser from this copy.
    state.Serialize(m_parserState);
    // With no shared budget, this factory gets its own budget with the standard element limit.
    if (!m_budget)
        m_budget = std::make_shared<CSkinLoadBudget>(kMaxLoadElements);
}

CSkinModelCollectionItemFactory::~CSkinModelCollectionItemFactory() = default;

bool CSkinModelCollectionItemFactory::HasContent(const IParsedTemplate& body)
{
    // A body that is not a CTemplateNode counts as having content; only a template node with zero
    // children is empty.
    const auto* node = dynamic_cast<const CTemplateNode*>(&body);
    return node == nullptr || node->GetChildCount() > 0;
}

void CSkinModelCollectionItemFactory::Grow(int delta)
{
    // A zero or negative delta leaves the vector as it is; new slots start with no item and no
    // cost.
    if (delta > 0)
        m_items.resize(m_items.size() + static_cast<size_t>(delta));
}

void CSkinModelCollectionItemFactory::Shrink(int delta)
{
    // Shrinking below zero is ignored as a whole. For example, with 3 slots a delta of -5 changes
    // nothing, while -2 leaves 1 slot.
    if (delta < 0 && static_cast<int>(m_items.size()) + delta >= 0)
        m_items.resize(m_items.size() - static_cast<size_t>(-delta));
}

bool CSkinModelCollectionItemFactory::CreateItem(int index, const Containers::IConstNamedAttributes& attributes)
{
    SSlot& slot = m_items[static_cast<size_t>(index)];
    // The budget is checked before anything is allocated, so a refused item leaves the slot empty
    // and the budget untouched.
    if (!CSkinCollectionItemCharge::CanAfford(*m_budget))
    {
        CSkinCollectionItemCharge::LogRefusal(m_parent->GetObjects().GetMessageLog(), index, *m_budget);
        return false;
    }

    auto* item = new CSkinModelCollectionItem(m_parent);
    CSkinCollectionItemCharge charge(*m_budget);
    {
        CoreUtilities::CMemMessageLog log;
        CSkinParser parser(&log);
        parser.m_publicState.Deserialize(m_parserState);
        parser.SetLoadBudget(m_budget.get());
        // The model factory targets the item's model and exposes into the parent. Its handlers are
        // registered by its constructor, so the replay's elements reach it without a Parse call.
        CSkinModelFactory factory(&log, &parser, &item->GetModel(), m_parent);
        factory.SetItemBudget(m_budget);
        factory.OnModel(Containers::CNamedAttributes());
        // The returned instance is deleted at once; what stays is what the replay added to the
        // item's model through the factory's handlers.
        delete m_body->CreateInstance(attributes, parser);
        // Closing the MODEL runs the link phase, which adds the item's objects to the parent's
        // dictionary.
        factory.OnModelEnd();
    }
    slot.item = item;
    slot.cost = charge.End();
    return true;
}

void CSkinModelCollectionItemFactory::DestroyItem(int index)
{
    SSlot& slot = m_items[static_cast<size_t>(index)];
    delete slot.item;
    slot.item = nullptr;
    // Refunding a slot that holds no item gives back 0, because its cost is 0.
    m_budget->Refund(slot.cost);
    slot.cost = 0;
}

} // namespace Tavro::SkinEngine
