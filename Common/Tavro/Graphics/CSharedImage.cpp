/*
 * Wraps a Core Graphics image in a new holder with count 1. Each Share adds one share to that
 * holder and returns another image object over the same picture.
 */
#include "Tavro/Graphics/CSharedImage.h"

#include "Tavro/Graphics/CPlatformObjectHolder.h"

namespace Tavro::Graphics {

CSharedImage::CSharedImage(CGImageRef image) : CImage(new CPlatformObjectHolder(image))
{
}

CSharedImage::CSharedImage(CPlatformObjectHolder* holder) : CImage(holder)
{
    m_holder->AddShare();
}

ISharedImage* CSharedImage::Share() const
{
    return new CSharedImage(m_holder);
}

ISharedImage* CSharedImage::Share()
{
    return new CSharedImage(m_holder);
}

int CSharedImage::GetShareCount() const
{
    return m_holder->GetCount();
}

} // namespace Tavro::Graphics
