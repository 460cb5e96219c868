#pragma once

namespace Tavro::Core {
class IMessageLog;
}

namespace Tavro::SkinEngine {

class CSkinLoadBudget;

// The charge of one collection item against the item budget that every item factory of one
// load shares (model and UI items alike): kSkinCollectionItemOverhead, then every element the
// item's replay dispatches, less what the items of nested collections made inside that replay
// spent, since those give theirs back when they are destroyed. An item factory makes one
// around the build of each item and keeps the result of End, which it refunds when it
// destroys the item.
//
// Items nest on one thread only (a replay runs inside the replay that builds its collection):
// the cost of the nested items is carried per thread. Not copyable; made on the stack.
class CSkinCollectionItemCharge
{
public:
    // Whether budget still has room for one item's overhead.
    static bool CanAfford(const CSkinLoadBudget& budget);
    // The error "Collection item <index> not created: ..." naming the budget's limit; nothing
    // without a log.
    static void LogRefusal(Core::IMessageLog* log, int index, const CSkinLoadBudget& budget);

    // Consumes the overhead; what is dispatched on this thread until End counts for this item.
    // budget must outlive the charge.
    explicit CSkinCollectionItemCharge(CSkinLoadBudget& budget);
    CSkinCollectionItemCharge(const CSkinCollectionItemCharge&) = delete;
    CSkinCollectionItemCharge& operator=(const CSkinCollectionItemCharge&) = delete;

    // Ends the charge (call once): the item's own cost, overhead included.
    int End();

private:
    CSkinLoadBudget& m_budget;
    int m_spentBefore;
    int m_outerNestedCost;
};

} // namespace Tavro::SkinEngine
