/*
 * Keeps the captured inputs as bits of one mask, and fires begin or end only when the mask leaves
 * or returns to zero.
 */
#include "Tavro/DataModel/Objects/CMergedCapture.h"

namespace Tavro::DataModel::Objects {

void CMergedCapture::InputBegan(int input)
{
    const bool was = IsCaptured();
    m_captured |= uint32_t{1} << input;
    if (!was)
        m_captureBegin.Notify();
}

void CMergedCapture::InputEnded(int input)
{
    const bool was = IsCaptured();
    m_captured &= ~(uint32_t{1} << input);
    if (was && !IsCaptured())
        m_captureEnd.Notify();
}

} // namespace Tavro::DataModel::Objects
