#pragma once

namespace Tavro::SkinEngine {

// The work one skin load may do, counted in dispatched elements (read from files or replayed).
// A parser has one of its own; the parsers built for the items of a skin collection share the
// budget of the parser that loads the skin, so a collection cannot multiply a load without
// bound. Not synchronised: the parsers sharing a budget run on one thread.
class CSkinLoadBudget
{
public:
    // limit: the elements one load may dispatch.
    explicit CSkinLoadBudget(int limit);

    // Counts one element; false once the limit has been passed.
    bool Consume();
    // True the first time it is asked after the budget ran out, so that one load reports the
    // exhaustion once.
    bool TakeExhaustionReport();
    // Gives back units spent earlier (work that was undone, such as a collection item that
    // was destroyed); the spent count never goes below 0. Once something is left, a later
    // exhaustion is reported again.
    void Refund(int units);
    // A new load: nothing spent, nothing reported.
    void Reset();

    int GetSpent() const { return m_spent; }
    int GetLimit() const { return m_limit; }

private:
    int m_limit;
    int m_spent = 0;
    bool m_reported = false;
};

} // namespace Tavro::SkinEngine
