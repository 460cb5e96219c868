// Helpers shared by the graphics tests: a context recorder that writes the calls as text, a
// draw surface that logs the picture copies it is asked for; flat-colour pictures come from
// Support/GUI/FlatPicture.h.
#pragma once

#include "Support/GUI/FlatPicture.h"

#include "Platform/CoreGraphics/CoreGraphics.h"
#include "Tavro/Graphics/CDIBBitmap.h"
#include "Tavro/Graphics/CDrawSurface.h"
#include "Tavro/Graphics/IAdaptedDrawSurface.h"
#include "Tavro/Graphics/ISharedImage.h"

#include <memory>
#include <sstream>
#include <string>

namespace Tavro::Test {

// A CGContextSetRecorder function; info is the std::ostringstream written to, each call as
// "Name(a,b,...) ".
inline void RecordContextCall(void* info, const char* call, const CGFloat* arguments, size_t count)
{
    auto& log = *static_cast<std::ostringstream*>(info);
    log << call << "(";
    for (size_t i = 0; i < count; ++i)
        log << (i ? "," : "") << arguments[i];
    log << ") ";
}

// A surface without a context that logs the image and bitmap copies it is asked for, as
// "Image(fromX,fromY->toX,toY WxH) ", "Alpha(... opacity) ", "Bitmap(...) " and "AlphaBitmap(...) ".
class CCopyLogSurface : public Graphics::CDrawSurface
{
public:
    CCopyLogSurface() : CDrawSurface(nullptr) {}
    void DrawImage(const Graphics::IImage&, const Core::C2DPoint& from, const Core::C2DPoint& to,
                   const Core::C2DSize& size) override
    {
        Copy("Image", from, to, size, -1);
    }
    void DrawAlphaImage(const Graphics::IImage&, const Core::C2DPoint& from, const Core::C2DPoint& to,
                        const Core::C2DSize& size, unsigned char opacity) override
    {
        Copy("Alpha", from, to, size, opacity);
    }
    void DrawBitmap(const Graphics::IBitmap&, const Core::C2DPoint& from, const Core::C2DPoint& to,
                    const Core::C2DSize& size) override
    {
        Copy("Bitmap", from, to, size, -1);
    }
    void DrawAlphaBitmap(const Graphics::IBitmap&, const Core::C2DPoint& from, const Core::C2DPoint& to,
                         const Core::C2DSize& size, unsigned char opacity) override
    {
        Copy("AlphaBitmap", from, to, size, opacity);
    }
    // The log so far, which is then emptied.
    std::string Take()
    {
        std::string text = m_log.str();
        m_log.str("");
        return text;
    }

private:
    void Copy(const char* what, const Core::C2DPoint& from, const Core::C2DPoint& to, const Core::C2DSize& size,
              int opacity)
    {
        m_log << what << "(" << from.x << "," << from.y << "->" << to.x << "," << to.y << " " << size.cx << "x"
              << size.cy;
        if (opacity >= 0)
            m_log << " " << opacity;
        m_log << ") ";
    }

    std::ostringstream m_log;
};

} // namespace Tavro::Test
