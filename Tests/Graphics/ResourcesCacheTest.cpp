// The graphic resources cache: one load per file, shares handed out, absent pictures
// remembered, composed keys of picture and mask, grey mouse masks, and both release modes.
// Pictures are written into a temporary folder, so a test can remove a file and see whether
// the cache still holds it.
#include "Platform/CoreGraphics/CoreGraphics.h"
#include "Tavro/Graphics/CDIBBitmap.h"
#include "Tavro/Graphics/CGraphicResourcesManager.h"
#include "Tavro/Graphics/IAdaptedDrawSurface.h"
#include "Tavro/Graphics/ISharedBitmap.h"
#include "Tavro/Graphics/ISharedImage.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include <unistd.h>

using namespace Tavro::Graphics;
using Tavro::Core::C2DRectangle;
using Tavro::Core::C2DSize;

namespace {

// The constructor makes a unique temporary folder and writes two 30x20 pictures into it. The
// destructor removes only those two files and then rmdir's the folder. rmdir does not remove a
// non-empty folder, so any test that writes an extra file removes it itself.
struct PictureFolder
{
    PictureFolder()
    {
        // mkdtemp replaces the trailing XXXXXX in place, which is why this is a writable array and
        // not a string literal.
        char name[] = "/tmp/tavro-resources-XXXXXX";
        folder = mkdtemp(name);
        Write("picture.png", C2DSize(30, 20), CRGBColor(200, 100, 50));
        Write("mask.png", C2DSize(30, 20), CRGBColor(255, 255, 255));
    }
    ~PictureFolder()
    {
        for (const char* file : {"picture.png", "mask.png"})
            std::remove(Path(file).c_str());
        rmdir(folder.c_str());
    }
    std::string Path(const char* file) const { return folder + "/" + file; }
    // Fills a bitmap with one colour and saves it as PNG. Because ASSERT_TRUE sits in a void
    // helper, a failed save returns only from Write, not from the calling test.
    void Write(const char* file, C2DSize size, CRGBColor color) const
    {
        CDIBBitmap bitmap(size, 32);
        {
            std::unique_ptr<IAdaptedDrawSurface> surface(bitmap.NewDrawSurface());
            surface->SetBrushColor(color);
            surface->FillRectangle(C2DRectangle(0, 0, size.cx, size.cy));
        }
        std::unique_ptr<IImage> image(bitmap.CreateImage());
        ASSERT_TRUE(CGImageWritePNGFile(image->GetPlatformImage(), Path(file).c_str()));
    }
    void Remove(const char* file) const { std::remove(Path(file).c_str()); }

    std::string folder;
};

TEST(ResourcesCache, OneLoadPerFileAndSharesForEveryCaller)
{
    PictureFolder f;
    CGraphicResourcesManager cache;
    const std::string picture = f.Path("picture.png");
    // Each call returns its own ISharedImage object, but both share one platform image loaded a
    // single time.
    std::unique_ptr<ISharedImage> first(cache.GetImage(picture.c_str()));
    std::unique_ptr<ISharedImage> second(cache.GetImage(picture.c_str()));
    ASSERT_NE(nullptr, first);
    EXPECT_NE(first.get(), second.get());
    EXPECT_EQ(first->GetPlatformImage(), second->GetPlatformImage());
    EXPECT_EQ(3, first->GetShareCount()) << "the cache's share and the two results";

    // The file is deleted and a partial release runs, yet the entry survives because callers still
    // share it. The third lookup is served from the cache, not from disk.
    f.Remove("picture.png");
    cache.ReleaseResources(false);
    std::unique_ptr<ISharedImage> third(cache.GetImage(picture.c_str()));
    EXPECT_NE(nullptr, third) << "still shared by callers, so still cached";
    first.reset();
    second.reset();
    third.reset();
    // Once every caller has dropped its share, a partial release frees the entry. With the file
    // gone, the next lookup finds nothing.
    cache.ReleaseResources(false);
    EXPECT_EQ(nullptr, cache.GetImage(picture.c_str())) << "released, and the file is gone";
}

TEST(ResourcesCache, AbsentPicturesAreRememberedUntilEverythingIsReleased)
{
    PictureFolder f;
    CGraphicResourcesManager cache;
    const std::string late = f.Path("late.png");
    // The first lookup records late.png as absent. Writing the file afterwards does not change the
    // answer until a full release.
    EXPECT_EQ(nullptr, cache.GetImage(late.c_str()));
    f.Write("late.png", C2DSize(4, 4), CRGBColor(1, 2, 3));
    EXPECT_EQ(nullptr, cache.GetImage(late.c_str())) << "remembered as absent";
    cache.ReleaseResources(false);
    EXPECT_EQ(nullptr, cache.GetImage(late.c_str())) << "absent entries survive a partial release";
    // A full release also forgets absent entries, so the next lookup reads from disk again.
    cache.ReleaseResources(true);
    std::unique_ptr<ISharedImage> found(cache.GetImage(late.c_str()));
    EXPECT_NE(nullptr, found) << "loaded after a full release";
    // Removed here so the destructor's rmdir finds an empty folder.
    f.Remove("late.png");
    EXPECT_EQ(nullptr, cache.GetImage(""));
    EXPECT_EQ(nullptr, cache.GetImage(nullptr));
    EXPECT_EQ(nullptr, cache.GetMaskBitmap(""));
}

TEST(ResourcesCache, ComposedKeysOfPictureAndMask)
{
    PictureFolder f;
    CGraphicResourcesManager cache;
    const std::string picture = f.Path("picture.png"), mask = f.Path("mask.png"), missing = f.Path("none.png");

    // With an empty mask path the call acts as GetImage, so only the cache and this caller share
    // the result.
    std::unique_ptr<ISharedImage> plain(cache.GetComposedResource(picture.c_str(), ""));
    ASSERT_NE(nullptr, plain);
    EXPECT_EQ(2, plain->GetShareCount()) << "an empty mask path is GetImage: cache and caller";

    // A missing mask gives the plain picture, unmasked.
    std::unique_ptr<ISharedImage> unmasked(cache.GetComposedResource(picture.c_str(), missing.c_str()));
    ASSERT_NE(nullptr, unmasked);
    EXPECT_EQ(plain->GetPlatformImage(), unmasked->GetPlatformImage());

    // A missing picture with an existing mask is remembered as absent under the composed key.
    EXPECT_EQ(nullptr, cache.GetComposedResource(missing.c_str(), mask.c_str()));
    // Creating none.png now does not help: the composed key was already recorded as absent.
    f.Write("none.png", C2DSize(2, 2), CRGBColor(0, 0, 0));
    EXPECT_EQ(nullptr, cache.GetComposedResource(missing.c_str(), mask.c_str()));

    // An existing mask gives a newly composed platform image, distinct from the plain picture.
    std::unique_ptr<ISharedImage> masked(cache.GetComposedResource(picture.c_str(), mask.c_str()));
    ASSERT_NE(nullptr, masked);
    EXPECT_NE(plain->GetPlatformImage(), masked->GetPlatformImage());
    std::unique_ptr<ISharedImage> again(cache.GetComposedResource(picture.c_str(), mask.c_str()));
    EXPECT_EQ(masked->GetPlatformImage(), again->GetPlatformImage()) << "composed once, then shared";
    // Three shares: the cache's, masked's and again's.
    EXPECT_EQ(3, again->GetShareCount());
    // Removed so the folder is empty when the destructor calls rmdir.
    f.Remove("none.png");
}

TEST(ResourcesCache, MaskBitmapsAreGreyAndRenderedOnce)
{
    PictureFolder f;
    CGraphicResourcesManager cache;
    const std::string picture = f.Path("picture.png");
    // The mask bitmap keeps the picture's 30x20 size but has 8 bits per pixel.
    std::unique_ptr<ISharedBitmap> first(cache.GetMaskBitmap(picture.c_str()));
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(30, first->GetSize().cx);
    EXPECT_EQ(20, first->GetSize().cy);
    // The first grey byte should be (200 + 200 + 50) / 4 = 112, using integer division.
    EXPECT_EQ(8, first->GetBitsPerPixel());
    // (R + 2 G + B) / 4 of (200, 100, 50).
    EXPECT_EQ((200 + 2 * 100 + 50) / 4, static_cast<const uint8_t*>(first->GetBits())[0]);
    std::unique_ptr<ISharedBitmap> second(cache.GetMaskBitmap(picture.c_str()));
    // The same GetBits pointer shows the second call shares the cached pixels instead of rendering
    // them again.
    EXPECT_EQ(first->GetBits(), second->GetBits()) << "a share of the same pixels";
    EXPECT_EQ(3, second->GetShareCount());
    EXPECT_EQ(nullptr, cache.GetMaskBitmap(f.Path("none.png").c_str()));
    cache.ReleaseResources(true);
    // After the full release the count drops from 3 to 2: the cache has dropped its share, while
    // first and second keep theirs.
    EXPECT_EQ(2, first->GetShareCount()) << "callers keep their shares after a full release";
}

} // namespace
