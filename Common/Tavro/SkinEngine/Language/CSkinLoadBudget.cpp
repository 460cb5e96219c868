/*
 * Counts work against a fixed limit: Consume charges one unit until the limit is reached,
 * TakeExhaustionReport allows one report per exhaustion, and Refund or Reset reopen the budget.
 */
#include "Tavro/SkinEngine/Language/CSkinLoadBudget.h"

namespace Tavro::SkinEngine {

CSkinLoadBudget::CSkinLoadBudget(int limit) : m_limit(limit)
{
}

bool CSkinLoadBudget::Consume()
{
    if (m_spent >= m_limit)
        return false;
    ++m_spent;
    return true;
}

bool CSkinLoadBudget::TakeExhaustionReport()
{
    if (m_spent < m_limit || m_reported)
        return false;
    m_reported = true;
    return true;
}

void CSkinLoadBudget::Refund(int units)
{
    if (units <= 0)
        return;
    // Clamps at zero: with 3 spent, Refund(5) leaves 0, not -2.
    m_spent = units >= m_spent ? 0 : m_spent - units;
    if (m_spent < m_limit)
        m_reported = false;
}

void CSkinLoadBudget::Reset()
{
    m_spent = 0;
    m_reported = false;
}

} // namespace Tavro::SkinEngine
