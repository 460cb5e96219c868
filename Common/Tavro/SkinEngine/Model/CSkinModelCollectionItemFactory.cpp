#include "Tavro/SkinEngine/Model/CSkinModelCollectionItemFactory.h"

#include "Tavro/Containers/CNamedAttributes.h"
#include "Tavro/Core/CCharString.h"
#include "Tavro/Core/IMessageLog.h"
#include "Tavro/CoreUtilities/CMemMessageLog.h"
#include "Tavro/SkinEngine/ISkinModel.h"
#include "Tavro/SkinEngine/Language/CSkinLoadBudget.h"
#include "Tavro/SkinEngine/Language/CTemplateNode.h"
#include "Tavro/SkinEngine/Language/IParsedTemplate.h"
#include "Tavro/SkinEngine/Language/IParsedTemplateInstance.h"
#include "Tavro/SkinEngine/Language/ISkinDynamicObjectsDictionary.h"
#include "Tavro/SkinEngine/Language/SkinLanguageLimits.h"
#include "Tavro/SkinEngine/Model/CSkinModelCollectionItem.h"
#include "Tavro/SkinEngine/Model/CSkinModelFactory.h"

namespace Tavro::SkinEngine {

namespace {
// What the items created inside the replay that is running on this thread spent: an item's
// own cost leaves out that of the nested items its replay created, which give theirs back
// when they are destroyed.
thread_local int t_nestedItemsCost = 0;

// What an item costs besides the elements its replay dispatches: its model, parser and
// factory weigh about as much as a hundred elements, so one load's items stay in the
// thousands however small their bodies are.
constexpr int kItemOverhead = 100;
} // namespace

CSkinModelCollectionItemFactory::CSkinModelCollectionItemFactory(ISkinModel* parent, IParsedTemplate* body,
                                                                 const CSkinParser::CPublicState& state,
                                                                 std::shared_ptr<CSkinLoadBudget> budget)
    : m_parent(parent),
      m_body(body),
      m_budget(std::move(budget))
{
    state.Serialize(m_parserState);
    if (!m_budget)
        m_budget = std::make_shared<CSkinLoadBudget>(kMaxLoadElements);
}

CSkinModelCollectionItemFactory::~CSkinModelCollectionItemFactory() = default;

bool CSkinModelCollectionItemFactory::HasContent(const IParsedTemplate& body)
{
    const auto* node = dynamic_cast<const CTemplateNode*>(&body);
    return node == nullptr || node->GetChildCount() > 0;
}

void CSkinModelCollectionItemFactory::Grow(int delta)
{
    if (delta > 0)
        m_items.resize(m_items.size() + static_cast<size_t>(delta));
}

void CSkinModelCollectionItemFactory::Shrink(int delta)
{
    if (delta < 0 && static_cast<int>(m_items.size()) + delta >= 0)
        m_items.resize(m_items.size() - static_cast<size_t>(-delta));
}

bool CSkinModelCollectionItemFactory::CreateItem(int index, const Containers::IConstNamedAttributes& attributes)
{
    SSlot& slot = m_items[static_cast<size_t>(index)];
    if (m_budget->GetLimit() - m_budget->GetSpent() < kItemOverhead)
    {
        if (Core::IMessageLog* log = m_parent->GetObjects().GetMessageLog())
        {
            Core::CCharString text;
            text.Format("Collection item %d not created: the collection items of this model reached the limit of "
                        "%d elements.",
                        index, m_budget->GetLimit());
            log->Log(Core::IMessageLog::eError, text.GetString(), 0);
        }
        return false;
    }

    auto* item = new CSkinModelCollectionItem(m_parent);
    const int spentBefore = m_budget->GetSpent();
    for (int i = 0; i < kItemOverhead; ++i)
        m_budget->Consume();
    const int outerNestedCost = t_nestedItemsCost;
    t_nestedItemsCost = 0;
    {
        CoreUtilities::CMemMessageLog log;
        CSkinParser parser(&log);
        parser.m_publicState.Deserialize(m_parserState);
        parser.SetLoadBudget(m_budget.get());
        CSkinModelFactory factory(&log, &parser, &item->GetModel(), m_parent);
        factory.SetItemBudget(m_budget);
        factory.OnModel(Containers::CNamedAttributes());
        delete m_body->CreateInstance(attributes, parser);
        factory.OnModelEnd();
    }
    const int total = m_budget->GetSpent() - spentBefore;
    slot.item = item;
    slot.cost = total - t_nestedItemsCost;
    t_nestedItemsCost = outerNestedCost + total;
    return true;
}

void CSkinModelCollectionItemFactory::DestroyItem(int index)
{
    SSlot& slot = m_items[static_cast<size_t>(index)];
    delete slot.item;
    slot.item = nullptr;
    m_budget->Refund(slot.cost);
    slot.cost = 0;
}

} // namespace Tavro::SkinEngine
