/*
 * Tests the object-description classes: the plain object description, the string description and
 * the product description. The tests check when each one fires its changed event and how each one
 * stores null texts. The object and string descriptions read null as an empty text. The product
 * description keeps null as null and copies it as null. Copy operations are expected to fire once,
 * after every text is in place, and copying a description into itself must keep its texts. The
 * fixture attaches a recording listener in its constructor and detaches it in its destructor.
 */
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "DataModel/DataModelTestSupport.h"
#include "Support/RecordingListener.h"
#include "Tavro/Core/IEventProvider.h"
#include "Tavro/DataModel/CObjectInfo.h"
#include "Tavro/DataModel/Objects/CProductInfo.h"
#include "Tavro/DataModel/Objects/CStringInfo.h"

using DataModelTest::Str;
using Tavro::DataModel::CObjectInfo;
using Tavro::DataModel::IConstObjectInfo;
using Tavro::DataModel::Objects::CProductInfo;
using Tavro::DataModel::Objects::CStringInfo;
using Tavro::DataModel::Objects::IConstProductInfo;
using Tavro::DataModel::Objects::IConstStringInfo;
using Tavro::Tests::CRecordingListener;

namespace {

// A string description "name" / "comment" / "default" with a listener on its event.
class StringInfoFixture : public ::testing::Test
{
protected:
    // All three texts are set before the listener is attached, so these setup writes are not
    // counted and each test starts from a count of zero.
    StringInfoFixture()
    {
        info.SetName("name");
        info.SetComment("comment");
        info.SetDefaultValue("default");
        info.GetChangedEvent().AddListener(&listener);
    }
    // Detaching in the destructor body runs before either member is destroyed, so the event never
    // points at a dead listener.
    ~StringInfoFixture() override { info.GetChangedEvent().DetachListener(&listener); }

    CStringInfo info;
    CRecordingListener listener;
};

// One row of the notification table: a label for SCOPED_TRACE, an action to run on the fixture's
// description, and the number of changed-event firings expected from it.
struct NotificationCase
{
    const char* name;
    std::function<void(CStringInfo&)> action;
    int expectedFirings;
};

TEST_F(StringInfoFixture, EverySetterFiresAsSpecified)
{
    CStringInfo other;
    other.SetName("other");
    // Every text setter is expected to fire, even with the stored text or null. Every copy form,
    // including a copy into itself, fires once. Two calls fire twice, so notifications are never
    // merged.
    const NotificationCase cases[] = {
        {"SetName with the stored text", [](CStringInfo& i) { i.SetName("name"); }, 1},
        {"SetName with a new text", [](CStringInfo& i) { i.SetName("x"); }, 1},
        {"SetName null", [](CStringInfo& i) { i.SetName(nullptr); }, 1},
        {"SetComment with the stored text", [](CStringInfo& i) { i.SetComment("comment"); }, 1},
        {"SetDefaultValue with the stored text", [](CStringInfo& i) { i.SetDefaultValue("default"); }, 1},
        {"SetDefaultValue null", [](CStringInfo& i) { i.SetDefaultValue(nullptr); }, 1},
        {"CopyFrom a string description",
         [&](CStringInfo& i) { i.CopyFrom(static_cast<const IConstStringInfo&>(other)); }, 1},
        {"CopyFrom an object description",
         [&](CStringInfo& i) { i.CopyFrom(static_cast<const IConstObjectInfo&>(other)); }, 1},
        {"assignment", [&](CStringInfo& i) { i = other; }, 1},
        {"CopyFrom itself", [](CStringInfo& i) { i.CopyFrom(static_cast<const IConstStringInfo&>(i)); }, 1},
        {"two SetName calls",
         [](CStringInfo& i) {
             i.SetName("a");
             i.SetName("a");
         },
         2},
    };
    // The cases run in order on one object, so each action sees the texts left by the earlier
    // ones. ResetCount clears only the firing count.
    for (const NotificationCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        listener.ResetCount();
        c.action(info);
        EXPECT_EQ(c.expectedFirings, listener.GetCount());
    }
}

TEST(ObjectInfo, NullTextsReadAsEmptyNeverNull)
{
    // A description built from two nulls must still hand out non-null empty texts.
    CObjectInfo info(nullptr, nullptr);
    ASSERT_NE(nullptr, info.GetName());
    ASSERT_NE(nullptr, info.GetComment());
    EXPECT_STREQ("", info.GetName());
    EXPECT_STREQ("", info.GetComment());

    info.SetName("a");
    info.SetName(nullptr);
    EXPECT_STREQ("", info.GetName());

    CStringInfo string;
    EXPECT_STREQ("", string.GetName());
    EXPECT_STREQ("", string.GetDefaultValue());
    string.SetDefaultValue("x");
    string.SetDefaultValue(nullptr);
    EXPECT_STREQ("", string.GetDefaultValue());
}

TEST(ObjectInfo, CopyFromFiresOnceAfterBothTextsAreCopied)
{
    CObjectInfo source("new name", "new comment");
    CObjectInfo target("old name", "old comment");
    std::string seen;
    CRecordingListener listener;
    // The action runs while the event fires and records the texts the target holds at that moment.
    listener.SetAction([&] { seen = std::string(target.GetName()) + "|" + target.GetComment(); });
    target.GetChangedEvent().AddListener(&listener);

    target.CopyFrom(source);

    // A count of one, together with both new texts being visible, shows that CopyFrom notifies
    // once, after both fields are written, rather than once per field.
    EXPECT_EQ(1, listener.GetCount());
    EXPECT_EQ("new name|new comment", seen);
    target.GetChangedEvent().DetachListener(&listener);
}

TEST_F(StringInfoFixture, CopyFromFiresOnceWithAllThreeTextsUpdated)
{
    CStringInfo source;
    source.SetName("n2");
    source.SetComment("c2");
    source.SetDefaultValue("d2");
    std::string seen;
    listener.SetAction(
        [&] { seen = std::string(info.GetName()) + "|" + info.GetComment() + "|" + info.GetDefaultValue(); });

    // Same check with three texts. A listener firing between fields would record a mix such as
    // "n2|comment|default".
    info.CopyFrom(static_cast<const IConstStringInfo&>(source));

    EXPECT_EQ(1, listener.GetCount());
    EXPECT_EQ("n2|c2|d2", seen);
}

TEST_F(StringInfoFixture, CopyIntoItselfKeepsEveryText)
{
    // There are three self-copies: assignment through a reference to the object, CopyFrom through
    // the object interface, and SetName with its own stored pointer. Each must read its source
    // before releasing it, and each fires once, which gives a count of 3.
    CStringInfo& same = info;
    info = same;
    info.CopyFrom(static_cast<const IConstObjectInfo&>(info));
    info.SetName(info.GetName());

    EXPECT_STREQ("name", info.GetName());
    EXPECT_STREQ("comment", info.GetComment());
    EXPECT_STREQ("default", info.GetDefaultValue());
    EXPECT_EQ(3, listener.GetCount());
}

TEST(ProductInfo, KeepsNullTextsAndCopiesThemAsNull)
{
    // Unlike the other descriptions, the product description keeps a null version as null.
    const CProductInfo info("StereoFlanger", nullptr, "notice", "comment");
    EXPECT_STREQ("StereoFlanger", info.GetName());
    EXPECT_EQ(nullptr, info.GetVersion());
    EXPECT_STREQ("notice", info.GetLegalNotice());
    EXPECT_STREQ("comment", info.GetComment());

    const CProductInfo copy(info);
    EXPECT_EQ(nullptr, copy.GetVersion());
    EXPECT_STREQ("StereoFlanger", copy.GetName());
    // The pointers differ, so the copy holds its own buffer rather than sharing the original's.
    EXPECT_NE(info.GetName(), copy.GetName());

    const CProductInfo fromInterface(static_cast<const IConstProductInfo&>(info));
    EXPECT_EQ(nullptr, fromInterface.GetVersion());
    EXPECT_STREQ("comment", fromInterface.GetComment());

    // With all four texts null, every getter returns null.
    const CProductInfo allNull(nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(nullptr, allNull.GetName());
    EXPECT_EQ(nullptr, allNull.GetComment());
    EXPECT_EQ(nullptr, allNull.GetLegalNotice());
}

TEST(ProductInfo, FallbackDescriptionReadsEmptyTexts)
{
    // Empty texts stay empty when read through the product interface.
    const CProductInfo fallback("", "", "", "");
    const IConstProductInfo& info = fallback;
    EXPECT_EQ("", Str(info.GetName()));
    EXPECT_EQ("", Str(info.GetVersion()));
    EXPECT_EQ("", Str(info.GetLegalNotice()));
    EXPECT_EQ("", Str(info.GetComment()));
}

TEST(ProductInfo, CopiesTheTextsItIsGiven)
{
    char name[] = "MonoFlanger";
    const CProductInfo info(name, "2.63", "notice", "comment");
    // Changing the caller's buffer after construction leaves the stored name as it was, so the
    // constructor copied the text.
    name[0] = 'X';
    EXPECT_STREQ("MonoFlanger", info.GetName());
    EXPECT_STREQ("2.63", info.GetVersion());
}

} // namespace
