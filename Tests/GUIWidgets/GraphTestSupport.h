#pragma once

// What the tests of the graph widgets share: curves described in one call, curve functions
// from lambdas, a 32-bit canvas whose pixels and picture the tests read, and a surface that
// logs the primitives a drawer issues.

#include <algorithm>
#include <functional>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GUIWidgets/GUIWidgetsTestSupport.h"
#include "Platform/CoreGraphics/CoreGraphics.h"
#include "Tavro/Core/C2DFloatPoint.h"
#include "Tavro/Core/C2DPoint.h"
#include "Tavro/DataModel/Objects/CCaptureCurve.h"
#include "Tavro/DataModel/Objects/CParamInfo.h"
#include "Tavro/Graphics/CBitmapSurface.h"
#include "Tavro/Graphics/CDrawSurface.h"
#include "Tavro/Math/CConstantFunction.h"

namespace Tavro::Tests {

using GUIWidgetsTest::kFloatType;
using GUIWidgetsTest::kIntType;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

inline void Describe(DataModel::Objects::CParamInfo& info, int type, float minValue, float maxValue, float defaultValue)
{
    info.SetType(type);
    info.SetMinValue(minValue);
    info.SetMaxValue(maxValue);
    info.SetDefaultValue(defaultValue);
}

// Names the rows of a parameterised table after their name field.
struct CCaseName
{
    template <class T>
    std::string operator()(const ::testing::TestParamInfo<T>& info) const
    {
        return info.param.name;
    }
};

// A curve function given by a lambda (kept by every clone).
class CLambdaFunction : public Math::CConstantFunction
{
public:
    explicit CLambdaFunction(std::function<float(float)> function) : m_function(std::move(function)) {}
    float Evaluate(float x) const override { return m_function(x); }
    Math::IFunction* Clone() const override { return new CLambdaFunction(m_function); }

private:
    std::function<float(float)> m_function;
};

// A curve over x in 0..1 and y in 0..1 (float axes, both defaults at their minimum) showing
// function.
inline void DescribeCurve(DataModel::Objects::CCaptureCurve& curve, std::function<float(float)> function,
                          float yDefault = 0.0f)
{
    Describe(curve.GetCurveInfo().GetWritableXInfo(), kFloatType, 0, 1, 0);
    Describe(curve.GetCurveInfo().GetWritableYInfo(), kFloatType, 0, 1, yDefault);
    curve.SetValue(CLambdaFunction(std::move(function)));
}

// The two kinds of draw surface over a bitmap context: the bitmap surface (origin reported as
// the sum of the moves) and the plain Core Graphics surface (origin reported negated).
enum class ESurfaceKind
{
    kBitmap,
    kCoreGraphics
};

// A flipped 32-bit bitmap context over memory the test owns (so AddressSanitizer sees any
// write outside it), white at first, with a surface of the asked kind drawn into it (the
// software bitmap surface unless told).
class CCanvas
{
public:
    CCanvas(int width, int height, ESurfaceKind kind = ESurfaceKind::kBitmap)
        : m_width(width),
          m_height(height),
          m_memory(size_t(4 * width * height), 0xFF)
    {
        CGColorSpaceRef space = CGColorSpaceCreateDeviceRGB();
        m_context =
            CGBitmapContextCreate(m_memory.data(), size_t(width), size_t(height), 8, size_t(4 * width), space, 0x2002);
        CGColorSpaceRelease(space);
        // Flipped as the library's bitmaps are, text upright.
        CGContextSetTextMatrix(m_context, CGAffineTransformMake(1, 0, 0, -1, 0, 0));
        CGContextTranslateCTM(m_context, 0, height);
        CGContextScaleCTM(m_context, 1, -1);
        if (kind == ESurfaceKind::kBitmap)
            m_surface.reset(Graphics::CBitmapSurface::CreateForContext(CGContextRetain(m_context)));
        else
            m_surface.reset(new Graphics::CDrawSurface(CGContextRetain(m_context)));
    }
    ~CCanvas()
    {
        m_surface.reset();
        CGContextRelease(m_context);
    }

    Graphics::IDrawSurface& Surface() { return *m_surface; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }

    // Red, green and blue of a pixel, packed as 0xRRGGBB.
    unsigned Pixel(int x, int y) const
    {
        const uint8_t* p = m_memory.data() + 4 * (size_t(y) * size_t(m_width) + size_t(x));
        return unsigned(p[2]) << 16 | unsigned(p[1]) << 8 | p[0];
    }
    bool Ink(int x, int y) const { return Pixel(x, y) != 0xFFFFFF; }
    // How much darker than white a pixel is, 0 to 255 (the darkest channel).
    int Coverage(int x, int y) const
    {
        const unsigned p = Pixel(x, y);
        const unsigned darkest = std::min({p >> 16 & 0xFF, p >> 8 & 0xFF, p & 0xFF});
        return 255 - int(darkest);
    }

    // The columns of a row, or the rows of a column, whose pixel is exactly color.
    std::vector<int> ColumnsOf(int row, unsigned color) const
    {
        std::vector<int> columns;
        for (int x = 0; x < m_width; ++x)
            if (Pixel(x, row) == color)
                columns.push_back(x);
        return columns;
    }
    std::vector<int> RowsOf(int column, unsigned color) const
    {
        std::vector<int> rows;
        for (int y = 0; y < m_height; ++y)
            if (Pixel(column, y) == color)
                rows.push_back(y);
        return rows;
    }
    int InkCount() const
    {
        int count = 0;
        for (int y = 0; y < m_height; ++y)
            for (int x = 0; x < m_width; ++x)
                count += Ink(x, y) ? 1 : 0;
        return count;
    }

    // The picture so far; released by the caller.
    CGImageRef Image() const { return CGBitmapContextCreateImage(m_context); }

private:
    int m_width;
    int m_height;
    std::vector<uint8_t> m_memory;
    CGContextRef m_context = nullptr;
    std::unique_ptr<Graphics::IAdaptedDrawSurface> m_surface;
};

// A surface without a context that logs the drawing primitives, each as "Name(x,y ...)"; the
// pen settings are not logged.
class CPrimitiveLogSurface : public Graphics::CDrawSurface
{
public:
    CPrimitiveLogSurface() : CDrawSurface(nullptr) {}

    void DrawLine(const Core::C2DPoint& from, const Core::C2DPoint& to) override { Log("Line", {from, to}); }
    void DrawPolyline(const Core::C2DPoint* points, int count) override
    {
        Log("Polyline", std::vector<Core::C2DPoint>(points, points + count));
    }
    void DrawPoint(const Core::C2DPoint& point) override { Log("Point", {point}); }
    void DrawPoints(const Core::C2DPoint* points, int count) override
    {
        Log("Points", std::vector<Core::C2DPoint>(points, points + count));
    }
    void DrawLine(const Core::C2DFloatPoint& from, const Core::C2DFloatPoint& to) override
    {
        LogFloat("FLine", {from, to});
    }
    void DrawPolyline(const Core::C2DFloatPoint* points, int count) override
    {
        LogFloat("FPolyline", std::vector<Core::C2DFloatPoint>(points, points + count));
    }
    void DrawPoint(const Core::C2DFloatPoint& point) override { LogFloat("FPoint", {point}); }
    void DrawPoints(const Core::C2DFloatPoint* points, int count) override
    {
        LogFloat("FPoints", std::vector<Core::C2DFloatPoint>(points, points + count));
    }

    // Every call with its points, and the points of every call in order.
    std::vector<std::string> calls;
    std::vector<std::vector<Core::C2DFloatPoint>> points;

    std::string Calls() const
    {
        std::string text;
        for (const std::string& call : calls)
            text += (text.empty() ? "" : " ") + call;
        return text;
    }

private:
    void Log(const char* name, const std::vector<Core::C2DPoint>& given)
    {
        std::vector<Core::C2DFloatPoint> asFloat;
        for (const Core::C2DPoint& p : given)
            asFloat.emplace_back(float(p.x), float(p.y));
        LogFloat(name, asFloat);
    }
    void LogFloat(const char* name, const std::vector<Core::C2DFloatPoint>& given)
    {
        std::ostringstream text;
        text << name << "(" << given.size() << ")";
        calls.push_back(text.str());
        points.push_back(given);
    }
};

// A surface without a context that logs each text drawn with the place of its rectangle's
// top-left corner, as "text@x,y", following the origin through MoveOrigin, SaveState and
// RestoreState.
class CTextLogSurface : public Graphics::CDrawSurface
{
public:
    CTextLogSurface() : CDrawSurface(nullptr) {}

    void MoveOrigin(const Core::C2DPoint& offset) override
    {
        m_origin.x += offset.x;
        m_origin.y += offset.y;
    }
    Core::C2DPoint GetOrigin() const override { return m_origin; }
    void SaveState() override { m_saved.push_back(m_origin); }
    void RestoreState() override
    {
        if (m_saved.empty())
            return;
        m_origin = m_saved.back();
        m_saved.pop_back();
    }
    void DrawText(const char* text, const Core::C2DRectangle& rectangle, const Graphics::CTextFormat&) override
    {
        texts.push_back(text);
        places.emplace_back(m_origin.x + rectangle.x, m_origin.y + rectangle.y);
    }

    std::vector<std::string> texts;
    std::vector<Core::C2DPoint> places;

    // The places along one axis, in drawing order.
    std::vector<int> Xs() const
    {
        std::vector<int> xs;
        for (const auto& p : places)
            xs.push_back(p.x);
        return xs;
    }
    std::vector<int> Ys() const
    {
        std::vector<int> ys;
        for (const auto& p : places)
            ys.push_back(p.y);
        return ys;
    }
    size_t Depth() const { return m_saved.size(); }

private:
    Core::C2DPoint m_origin{0, 0};
    std::vector<Core::C2DPoint> m_saved;
};

} // namespace Tavro::Tests
