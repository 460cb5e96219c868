// Every reader whose length comes from a stored count, fed the same damaged and edge counts:
// a negative count is an empty list, a count above the bound fails without looping or
// allocating for it, and a count larger than what follows reads what is there.
#include "Tavro/Serialization/StoredCount.h"

#include "Tavro/Containers/CNamedAttributes.h"
#include "Tavro/Core/CStepGrowthStrategy.h"
#include "Tavro/Core/TDynamicVector.h"
#include "Tavro/Core/TMemoryCopier.h"
#include "Tavro/Serialization/CMemDataObject.h"
#include "Tavro/Serialization/CNamedAttributesDeSerializer.h"
#include "Tavro/Serialization/CNamedAttributesSerializer.h"
#include "Tavro/Serialization/TDynamicVectorDeSerializer.h"
#include "Tavro/Serialization/TSerializableNamedValue.h"
#include "Tavro/Serialization/TStdContainerDeSerializer.h"
#include "Tavro/Serialization/TVectorSerializer.h"

#include <climits>
#include <functional>
#include <list>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using namespace Tavro::Serialization;

namespace {

using CFloatVector =
    Tavro::Core::TDynamicVector<float, Tavro::Core::CStepGrowthStrategy, Tavro::Core::TMemoryCopier<float>>;
using CNamedInts = std::list<TSerializableNamedValue<int>>;

// One reader under test: writes two items "a" and "b" and then the given count into a
// stream, reads the stream into a target that already holds one entry "old", and describes
// the target afterwards as "name=value" texts in a stable order.
struct CReader
{
    const char* name;
    std::function<void(CMemDataObject& stream, int count)> store;
    std::function<bool(const CMemDataObject& stream, std::vector<std::string>& contents)> read;
};

std::vector<CReader> Readers()
{
    return {
        {"memory data object",
         [](CMemDataObject& stream, int count) {
             CMemDataObject items;
             items.WriteInt("a", 1);
             items.WriteInt("b", 2);
             items.Serialize(stream);
             stream.WriteInt("ItemsCount", count);
         },
         [](const CMemDataObject& stream, std::vector<std::string>& contents) {
             CMemDataObject target;
             target.WriteInt("old", 0);
             const bool ok = target.DeSerialize(stream);
             std::map<std::string, int> sorted;
             for (const char* name : {"old", "a", "b"})
             {
                 int value = 0;
                 if (target.ReadInt(name, value))
                     sorted[name] = value;
             }
             EXPECT_EQ(static_cast<int>(sorted.size()), target.GetCount()) << "no other item";
             for (const auto& entry : sorted)
                 contents.push_back(entry.first + "=" + std::to_string(entry.second));
             return ok;
         }},
        {"named attributes",
         [](CMemDataObject& stream, int count) {
             Tavro::Containers::CNamedAttributes pairs;
             pairs.SetAttribute("a", "1");
             pairs.SetAttribute("b", "2");
             CNamedAttributesSerializer(&pairs).Serialize(stream);
             stream.WriteInt("count", count);
         },
         [](const CMemDataObject& stream, std::vector<std::string>& contents) {
             Tavro::Containers::CNamedAttributes target;
             target.SetAttribute("old", "0");
             const bool ok = CNamedAttributesDeSerializer(&target).DeSerialize(stream);
             std::map<std::string, std::string> sorted;
             auto* names = target.CreateNamesIterator();
             for (names->First(); !names->IsEnd(); names->Next())
                 sorted[names->GetValue()] = target.GetAttribute(names->GetValue());
             delete names;
             for (const auto& entry : sorted)
                 contents.push_back(entry.first + "=" + entry.second);
             return ok;
         }},
        {"standard list",
         [](CMemDataObject& stream, int count) {
             stream.WriteObject("item0", TSerializableNamedValue<int>("a", 1));
             stream.WriteObject("item1", TSerializableNamedValue<int>("b", 2));
             stream.WriteInt("itemCount", count);
         },
         [](const CMemDataObject& stream, std::vector<std::string>& contents) {
             CNamedInts target = {TSerializableNamedValue<int>("old", 0)};
             const bool ok = TStdContainerDeSerializer<TSerializableNamedValue<int>, CNamedInts>(&target, "item")
                                 .DeSerialize(stream);
             for (const auto& entry : target)
                 contents.push_back(std::string(entry.GetName()) + "=" + std::to_string(entry.GetValue()));
             return ok;
         }},
        {"dynamic vector",
         [](CMemDataObject& stream, int count) {
             CFloatVector values(Tavro::Core::CStepGrowthStrategy(1));
             values.SetCount(2, true);
             values[0] = 1.0f;
             values[1] = 2.0f;
             TVectorSerializer<CFloatVector>(&values, "value").Serialize(stream);
             stream.WriteInt("valueCount", count);
         },
         [](const CMemDataObject& stream, std::vector<std::string>& contents) {
             CFloatVector target(Tavro::Core::CStepGrowthStrategy(1));
             target.SetCount(1, true);
             target[0] = 0.0f;
             const bool ok = TDynamicVectorDeSerializer<CFloatVector>(&target, "value").DeSerialize(stream);
             // The elements that were stored, then the count: a vector sized to the bound
             // holds a million elements, those after the stored ones never written.
             for (int i = 0; i < target.GetCount() && i < 2; ++i)
                 contents.push_back(std::to_string(i) + "=" + std::to_string(static_cast<int>(target[i])));
             contents.push_back("count=" + std::to_string(target.GetCount()));
             return ok;
         }},
    };
}

struct CCountCase
{
    const char* what;
    int count;
    bool ok;
    // What each reader's target holds afterwards, in the order of Readers().
    std::vector<std::vector<std::string>> contents;
};

TEST(StoredCounts, EveryReaderTreatsNegativeHugeAndShortCountsAlike)
{
    const std::vector<std::string> none;
    const std::vector<std::string> emptyVector = {"count=0"};
    const std::vector<std::string> appended = {"old=0", "a=1", "b=2"};
    const CCountCase cases[] = {
        // A negative count is an empty list: the targets that a read replaces end empty (the
        // standard list is appended to, never replaced).
        {"negative", -1, true, {none, none, {"old=0"}, emptyVector}},
        {"most negative", INT_MIN, true, {none, none, {"old=0"}, emptyVector}},
        {"zero", 0, true, {none, none, {"old=0"}, emptyVector}},
        // More items announced than stored: the stored ones are read, the read fails. The
        // attribute map sets the empty name for every item it could not read.
        {"more than follows", 3, false, {{"a=1", "b=2"}, {"=", "a=1", "b=2"}, appended, {"0=1", "1=2", "count=3"}}},
        {"the bound",
         kMaxStoredCount,
         false,
         {{"a=1", "b=2"}, {"=", "a=1", "b=2"}, appended, {"0=1", "1=2", "count=1000000"}}},
        // Above the bound nothing is read, and the targets that a read replaces end empty.
        {"above the bound", kMaxStoredCount + 1, false, {none, none, {"old=0"}, emptyVector}},
        {"largest int", INT_MAX, false, {none, none, {"old=0"}, emptyVector}},
    };
    const std::vector<CReader> readers = Readers();
    for (const CCountCase& c : cases)
    {
        for (size_t r = 0; r < readers.size(); ++r)
        {
            SCOPED_TRACE(std::string(c.what) + ", " + readers[r].name);
            CMemDataObject stream;
            readers[r].store(stream, c.count);
            std::vector<std::string> contents;
            EXPECT_EQ(c.ok, readers[r].read(stream, contents));
            EXPECT_EQ(c.contents[r], contents);
        }
    }
}

} // namespace
