#include <gtest/gtest.h>

#include "Tavro/Runtime/CObjectsFactory.h"

namespace {

// The data model registers no class of its own. This binary links Foundation, Math and the
// data model, so the registry holds the start-up table without the plug-in core's MIDI
// setting: 130 - 1 registrations. (Tests/Registry checks the full table.)
TEST(DataModelRegistry, AddsNoRegistrationToFoundationAndMath)
{
    EXPECT_EQ(129, Tavro::Runtime::CObjectsFactory::Instance().GetCount());
}

} // namespace
