/*
 * Share wraps the same holder in a new bitmap object, so every share works on one platform bitmap.
 * The share count is read from that holder.
 */
#include "Tavro/Graphics/CSharedBitmap.h"

#include "Tavro/Graphics/CPlatformObjectHolder.h"

namespace Tavro::Graphics {

CSharedBitmap::CSharedBitmap(CGContextRef context) : CBitmap(context)
{
}

CSharedBitmap::CSharedBitmap(CPlatformObjectHolder* holder) : CBitmap(holder)
{
}

ISharedBitmap* CSharedBitmap::Share() const
{
    return new CSharedBitmap(m_holder);
}

ISharedBitmap* CSharedBitmap::Share()
{
    return new CSharedBitmap(m_holder);
}

int CSharedBitmap::GetShareCount() const
{
    return m_holder->GetCount();
}

} // namespace Tavro::Graphics
