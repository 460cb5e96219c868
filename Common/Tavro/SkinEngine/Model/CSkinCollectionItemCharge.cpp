#include "Tavro/SkinEngine/Model/CSkinCollectionItemCharge.h"

#include "Tavro/Core/CCharString.h"
#include "Tavro/Core/IMessageLog.h"
#include "Tavro/SkinEngine/Language/CSkinLoadBudget.h"
#include "Tavro/SkinEngine/Model/SkinCollectionLimits.h"

namespace Tavro::SkinEngine {

namespace {
// What the items created inside the replay that is running on this thread spent: an item's
// own cost leaves out that of the nested items its replay created, which give theirs back
// when they are destroyed.
thread_local int t_nestedItemsCost = 0;
} // namespace

bool CSkinCollectionItemCharge::CanAfford(const CSkinLoadBudget& budget)
{
    return budget.GetLimit() - budget.GetSpent() >= kSkinCollectionItemOverhead;
}

void CSkinCollectionItemCharge::LogRefusal(Core::IMessageLog* log, int index, const CSkinLoadBudget& budget)
{
    if (log == nullptr)
        return;
    Core::CCharString text;
    text.Format("Collection item %d not created: the collection items of this model reached the limit of %d "
                "elements.",
                index, budget.GetLimit());
    log->Log(Core::IMessageLog::eError, text.GetString(), 0);
}

CSkinCollectionItemCharge::CSkinCollectionItemCharge(CSkinLoadBudget& budget)
    : m_budget(budget),
      m_spentBefore(budget.GetSpent()),
      m_outerNestedCost(t_nestedItemsCost)
{
    for (int i = 0; i < kSkinCollectionItemOverhead; ++i)
        m_budget.Consume();
    t_nestedItemsCost = 0;
}

int CSkinCollectionItemCharge::End()
{
    const int total = m_budget.GetSpent() - m_spentBefore;
    const int own = total - t_nestedItemsCost;
    t_nestedItemsCost = m_outerNestedCost + total;
    return own;
}

} // namespace Tavro::SkinEngine
