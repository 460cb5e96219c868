// A mouse event dispatched into a light-widget tree: the position moves by the offset, every
// other answer is the source's.
#include "Tavro/GUI/CTranslatedMouseEvent.h"
#include "Tavro/GUI/OSX/CDummyEvent.h"

#include <gtest/gtest.h>

using namespace Tavro::GUI;
using Tavro::Core::C2DPoint;

namespace {

// Fixed answers that differ from any default: position (30, 40), only modifier 1 down, only button
// 2 down, so each forwarded query shows whether it reached the source.
class CFixedMouseEvent : public virtual IMouseEvent
{
public:
    const INativeEvent& GetNativeEvent() const override { return m_native; }
    C2DPoint GetPosition() const override { return C2DPoint(30, 40); }
    bool IsModifierKeyDown(int modifier) const override { return modifier == 1; }
    bool IsButtonDown(int button) const override { return button == 2; }
    bool IsAnyButtonDown() const override { return true; }

    Private::CDummyEvent m_native;
};

TEST(TranslatedMouseEvent, MovesThePositionAndForwardsTheRest)
{
    CFixedMouseEvent source;
    CTranslatedMouseEvent event(source);
    EXPECT_EQ(C2DPoint(30, 40), event.GetPosition());

    // The offset is the host's position negated, so the translated position is (30 - 10, 40 - 25)
    // = (20, 15).
    C2DPoint hostPosition(10, 25);
    hostPosition.Negate();
    event.SetOffset(hostPosition);
    EXPECT_EQ(C2DPoint(20, 15), event.GetPosition());

    EXPECT_FALSE(event.IsModifierKeyDown(0));
    EXPECT_TRUE(event.IsModifierKeyDown(1));
    EXPECT_TRUE(event.IsButtonDown(2));
    EXPECT_FALSE(event.IsButtonDown(0));
    EXPECT_TRUE(event.IsAnyButtonDown());
    // The same address shows the native event handed out is the source's own object.
    EXPECT_EQ(&source.m_native, &static_cast<const INativeEvent&>(event.GetNativeEvent()));
}

} // namespace
