// The state-image installer over an already loaded image: an alpha image at 255 with a mask,
// a normal image without, nothing without an image; the installer's own image and mouse mask
// are released in every case (AddressSanitizer's leak check), and an index beyond the
// catalogue changes nothing.
#include "Graphics/GraphicsTestSupport.h"

#include "Tavro/Graphics/CDIBBitmap.h"
#include "Tavro/Graphics/CImageCatalog.h"
#include "Tavro/SkinEngine/UI/InstallStateImage.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

namespace {

using Tavro::Core::C2DPoint;
using Tavro::Core::C2DRectangle;
using Tavro::Core::C2DSize;
using Tavro::Graphics::CDIBBitmap;
using Tavro::Graphics::CImageCatalog;
using Tavro::Graphics::ISharedBitmap;
using Tavro::Graphics::ISharedImage;
using Tavro::SkinEngine::InstallStateImage;

struct SInstallCase
{
    const char* what;
    bool image;
    bool mouseMask;
    bool withMask;
    int index;
    bool installed;
    // What drawing each of the catalogue's five slots copies, in slot order.
    const char* drawn;
};

const SInstallCase kInstallCases[] = {
    {"a masked image is an alpha image at 255", true, true, true, 3, true, "Alpha(0,0->0,0 8x6 255) "},
    {"an image without a mask is a normal image", true, false, false, 1, true, "Image(0,0->0,0 8x6) "},
    {"no image leaves the slot", false, true, true, 2, false, ""},
    {"no image and no mouse mask", false, false, false, 2, false, ""},
    {"an index beyond the catalogue", true, true, false, 5, true, ""},
    {"a negative index", true, false, true, -1, true, ""},
};

// Names the case in failure messages and test lists.
void PrintTo(const SInstallCase& c, std::ostream* os)
{
    *os << c.what;
}

class InstallStateImageTest : public ::testing::TestWithParam<SInstallCase>
{
};

TEST_P(InstallStateImageTest, FillsOneSlotAndKeepsNoShareOfItsOwn)
{
    const SInstallCase& c = GetParam();
    auto picture = Tavro::Test::FlatPicture(C2DSize(8, 6));
    CDIBBitmap mask(C2DSize(8, 6), 32);
    CImageCatalog catalog(5);

    const bool installed =
        InstallStateImage(catalog, c.index, std::unique_ptr<ISharedImage>(c.image ? picture->Share() : nullptr),
                          std::unique_ptr<ISharedBitmap>(c.mouseMask ? mask.Share() : nullptr), c.withMask);
    EXPECT_EQ(c.installed, installed);

    Tavro::Test::CCopyLogSurface surface;
    int filled = 0;
    for (int slot = 0; slot < catalog.GetCount(); ++slot)
    {
        catalog.DrawImage(slot, surface, C2DRectangle(0, 0, 8, 6), C2DPoint(0, 0));
        filled += catalog.GetImage(slot) != nullptr ? 1 : 0;
    }
    EXPECT_EQ(c.drawn, surface.Take());
    EXPECT_EQ(filled + 1, picture->GetShareCount()) << "the slot's share and ours only";
    const bool maskKept = filled == 1 && c.mouseMask;
    EXPECT_EQ(maskKept ? 2 : 1, mask.GetShareCount()) << "the slot's share of the mouse mask and ours only";
}

INSTANTIATE_TEST_SUITE_P(Cases, InstallStateImageTest, ::testing::ValuesIn(kInstallCases));

} // namespace
