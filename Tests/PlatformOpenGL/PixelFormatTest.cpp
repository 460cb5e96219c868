// Pixel formats: which attribute lists give a format, what depth buffer the format's context
// gets, and the refusal switch that lets the OpenGL widget's fallback be tested.

#include "PlatformOpenGL/GLTestObjects.h"

#include "Platform/OpenGL/OpenGL.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Tavro::Test {
namespace {

// The depth bits that a context of format renders with (-1 without a context).
GLint DepthBitsOf(id format)
{
    id context = NewContextWithFormat(format);
    if (context == nullptr)
        return -1;
    id view = NewSizedView(4, 4);
    SetView(context, view);
    MakeCurrent(context);
    GLint bits = -1;
    glGetIntegerv(GL_DEPTH_BITS, &bits);
    ClearCurrent();
    Release(context);
    Release(view);
    return bits;
}

struct AttributeCase
{
    const char* name;
    std::vector<NSOpenGLPixelFormatAttribute> attributes; // without the ending 0
    GLint depthBits;                                      // -1: no format
};

// The three lists of the OpenGL widget come first.
const AttributeCase kAttributeCases[] = {
    {"WidgetFirstChoice", {73, 5, 72, 12, 32, 55, 1, 56, 4}, 24},
    {"WidgetSecondChoice", {73, 5, 72, 12, 32, 55, 1, 56, 2}, 24},
    {"WidgetThirdChoice", {73, 5, 12, 32}, 24},
    {"EmptyListHasNoDepthBuffer", {}, 0},
    {"DepthSixteen", {NSOpenGLPFADepthSize, 16}, 16},
    // A value of 0 cannot be told from the list's end, which a short list would leave out.
    {"ZeroValueReadAsTheEnd", {NSOpenGLPFADoubleBuffer, NSOpenGLPFADepthSize, 0}, -1},
    {"UnknownAttribute", {NSOpenGLPFADoubleBuffer, 99}, -1},
    {"UnknownAttributeAfterKnownOnes", {73, 5, 12, 24, 8, 8}, -1},
    {"DepthSizeWithoutValue", {NSOpenGLPFADoubleBuffer, NSOpenGLPFADepthSize}, -1},
    {"SamplesWithoutValue", {NSOpenGLPFASamples}, -1},
    {"DepthDeeperThanAnyBuffer", {NSOpenGLPFADepthSize, 64}, -1},
};

void PrintTo(const AttributeCase& c, std::ostream* out)
{
    *out << c.name;
}

class PixelFormatAttributes : public ::testing::TestWithParam<AttributeCase>
{
};

TEST_P(PixelFormatAttributes, GiveAFormatWithTheDepthBufferAskedForOrNone)
{
    const AttributeCase& c = GetParam();
    id format = NewPixelFormat(c.attributes);
    if (c.depthBits < 0)
    {
        EXPECT_EQ(format, nullptr);
        return;
    }
    ASSERT_NE(format, nullptr);
    EXPECT_EQ(DepthBitsOf(format), c.depthBits);
    Release(format);
}

INSTANTIATE_TEST_SUITE_P(Lists, PixelFormatAttributes, ::testing::ValuesIn(kAttributeCases),
                         [](const ::testing::TestParamInfo<AttributeCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(PixelFormat, NullListAndNilFormatGiveNothing)
{
    id format = Send<id>(objc_getClass("NSOpenGLPixelFormat"), sel_registerName("alloc"));
    format = Send<id, const NSOpenGLPixelFormatAttribute*>(format, sel_registerName("initWithAttributes:"), nullptr);
    EXPECT_EQ(format, nullptr);
    EXPECT_EQ(NewContextWithFormat(nullptr), nullptr);
    // An object that is not a pixel format is no format either.
    id notAFormat = NewSizedView(4, 4);
    EXPECT_EQ(NewContextWithFormat(notAFormat), nullptr);
    Release(notAFormat);
}

// The widget's fallback: try its lists in order until one gives a format; the index of the
// list that did, or -1.
int FirstFormatOfWidgetLists()
{
    const std::vector<NSOpenGLPixelFormatAttribute> lists[] = {
        {73, 5, 72, 12, 32, 55, 1, 56, 4}, {73, 5, 72, 12, 32, 55, 1, 56, 2}, {73, 5, 12, 32}};
    for (int i = 0; i < 3; ++i)
        if (id format = NewPixelFormat(lists[i]))
        {
            Release(format);
            return i;
        }
    return -1;
}

TEST(PixelFormat, RefusalSwitchRefusesExactlyTheNextLists)
{
    const struct
    {
        int refusals;
        int chosen;
    } cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, -1}, {-4, 0}};
    for (const auto& c : cases)
    {
        Platform::OpenGL::RefuseNextPixelFormatsForTesting(c.refusals);
        EXPECT_EQ(FirstFormatOfWidgetLists(), c.chosen) << c.refusals << " refusals";
        // The refusals are used up: the next list is accepted again.
        id format = NewPixelFormat({});
        EXPECT_NE(format, nullptr) << "after " << c.refusals << " refusals";
        Release(format);
    }
    Platform::OpenGL::RefuseNextPixelFormatsForTesting(5);
    Platform::OpenGL::RefuseNextPixelFormatsForTesting(0);
    EXPECT_EQ(FirstFormatOfWidgetLists(), 0) << "a count of 0 ends the refusals";
}

} // namespace
} // namespace Tavro::Test
