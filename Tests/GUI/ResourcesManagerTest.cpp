// The resources manager: one instance, the picture cache released with or without the
// pictures still in use, cursors by kind and by name, the shared font manager.
#include "Tavro/GUI/CBitmapLightWidget.h"
#include "Tavro/GUI/CCursor.h"
#include "Tavro/GUI/CResourcesManager.h"
#include "Tavro/Graphics/CDIBBitmap.h"
#include "Tavro/Graphics/CFontManager.h"
#include "Tavro/Graphics/IAdaptedDrawSurface.h"
#include "Tavro/Graphics/IImage.h"
#include "Tavro/Graphics/ISharedImage.h"

#include "Platform/AppKit/NSApplication.h"
#include "Platform/AppKit/NSCursor.h"
#include "Platform/CoreGraphics/CoreGraphics.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <unistd.h>

using namespace Tavro;
using GUI::CResourcesManager;
using Core::C2DRectangle;
using Core::C2DSize;

namespace {

// Writes a flat red picture of 3 x 2 pixels as a PNG file.
bool WritePicture(const std::string& path)
{
    // A 3x2 bitmap with 32 bits per pixel is filled red, converted to an image and written as PNG;
    // a failed write returns false.
    Graphics::CDIBBitmap bitmap(C2DSize(3, 2), 32);
    {
        std::unique_ptr<Graphics::IAdaptedDrawSurface> surface(bitmap.NewDrawSurface());
        surface->SetBrushColor(Graphics::CRGBColor(255, 0, 0));
        surface->FillRectangle(C2DRectangle(0, 0, 3, 2));
    }
    std::unique_ptr<Graphics::IImage> image(bitmap.CreateImage());
    return CGImageWritePNGFile(image->GetPlatformImage(), path.c_str());
}

TEST(ResourcesManager, IsOneInstance)
{
    EXPECT_EQ(&CResourcesManager::GetInstance(), &CResourcesManager::GetInstance());
    // The manager hands out the process-wide shared font manager, not a copy of it.
    EXPECT_EQ(&Graphics::GetSharedFontManager(), &CResourcesManager::GetFontManager());
}

// Two pictures are loaded; a bitmap light widget's drawer keeps a share of the first, nothing
// keeps the second. Then both files go, so a picture released from the cache cannot come back.
TEST(ResourcesManager, ClearKeepsOrReleasesThePicturesInUse)
{
    // The field all is the argument passed to Clear; usedStaysCached is whether the picture in use
    // can still be looked up afterwards.
    struct Case
    {
        bool all;
        bool usedStaysCached;
    };
    for (const Case& c : {Case{false, true}, Case{true, false}})
    {
        SCOPED_TRACE(c.all ? "Clear(true)" : "Clear(false)");
        CResourcesManager& manager = CResourcesManager::GetInstance();
        // Starts from an empty cache so pictures left by earlier cases cannot change the result.
        manager.Clear(true);
        char folderTemplate[] = "/tmp/resources-manager-XXXXXX";
        // mkdtemp replaces the XXXXXX in place with a unique name, which is why the template is a
        // writable array.
        const std::string folder = mkdtemp(folderTemplate);
        const std::string used = folder + "/used.png", unused = folder + "/unused.png";
        ASSERT_TRUE(WritePicture(used) && WritePicture(unused));

        GUI::LightWidgets::CBitmapLightWidget widget;
        {
            // Both pointers are released at the end of this block, leaving the widget's drawer as
            // the only holder of a share, and only of the first picture.
            std::unique_ptr<Graphics::ISharedImage> picture(manager.GetPictureCache().GetImage(used.c_str()));
            std::unique_ptr<Graphics::ISharedImage> other(manager.GetPictureCache().GetImage(unused.c_str()));
            ASSERT_TRUE(picture && other);
            widget.m_graphics.SetImage(*picture, nullptr);
            widget.m_graphics.FitSizeToImage();
        }
        // With the files gone, a later lookup can succeed only if the cache still holds the
        // picture.
        std::remove(used.c_str());
        std::remove(unused.c_str());
        rmdir(folder.c_str());

        // Clear(false) keeps a picture that is still shared elsewhere; Clear(true) releases every
        // picture.
        manager.Clear(c.all);
        std::unique_ptr<Graphics::ISharedImage> usedAgain(manager.GetPictureCache().GetImage(used.c_str()));
        std::unique_ptr<Graphics::ISharedImage> unusedAgain(manager.GetPictureCache().GetImage(unused.c_str()));
        EXPECT_EQ(c.usedStaysCached, usedAgain != nullptr);
        // Nothing holds the second picture, so either kind of clearing drops it.
        EXPECT_EQ(nullptr, unusedAgain);

        // The drawer's own share stays valid either way.
        Graphics::CDIBBitmap target(C2DSize(3, 2), 32);
        {
            std::unique_ptr<Graphics::IAdaptedDrawSurface> surface(target.NewDrawSurface());
            widget.GetRecursiveGraphics()->Draw(*surface, nullptr);
        }
        // Read as a little-endian word, the blue, green, red, alpha bytes give 0xAARRGGBB, so
        // 0xFFFF0000 is opaque red, the colour the picture was written with.
        EXPECT_EQ(0xFFFF0000u, static_cast<const uint32_t*>(target.GetBits())[0]);
        // Empties the cache again so the next case and later tests start clean.
        manager.Clear(true);
    }
}

TEST(ResourcesManager, CursorsByKindAreNewObjectsAndNamedCursorsDoNotExist)
{
    // Initialises AppKit so cursors can be created from a test process that is not an application.
    NSApplicationLoad();
    struct Case
    {
        int kind;
        const char* name;
    };
    // Each case pairs a kind with the system cursor name it should produce; 0 and the negative
    // kind both expect the arrow cursor.
    for (const Case& c : {Case{12, "IBeamCursor"}, Case{3, "arrowCursor"}, Case{0, "arrowCursor"},
                          Case{13, "openHandCursor"}, Case{-5, "arrowCursor"}})
    {
        SCOPED_TRACE(c.kind);
        std::unique_ptr<GUI::CCursor> first(CResourcesManager::CreateCursor(c.kind));
        std::unique_ptr<GUI::CCursor> second(CResourcesManager::CreateCursor(c.kind));
        ASSERT_TRUE(first && second);
        // Each call returns a new wrapper object, yet both wrap the same native cursor, as the
        // handle check below shows.
        EXPECT_NE(first.get(), second.get());
        EXPECT_EQ(c.name, Platform::AppKit::CursorName(static_cast<id>(first->GetNativeHandle())));
        EXPECT_EQ(first->GetNativeHandle(), second->GetNativeHandle());
    }
    // Lookup by name returns nullptr both for an unknown name and for a null one.
    EXPECT_EQ(nullptr, CResourcesManager::CreateCursorByName("hand"));
    EXPECT_EQ(nullptr, CResourcesManager::CreateCursorByName(nullptr));
}

} // namespace
