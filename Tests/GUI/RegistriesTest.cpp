// The registered-object list and the class registry: removal of every entry of an object, the
// detach-then-delete order of disposal, and the disposal of registered classes.
#include "Tavro/GUI/OSX/CRegisteredObjects.h"
#include "Tavro/GUI/OSX/RuntimeClasses.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Tavro::GUI;

namespace {

// Logs its detach and its deletion; optionally leaves the list when detached, as an adapter
// that gives its view back and forgets it does.
class CLoggingAdapter : public IObjectAdapter
{
public:
    CLoggingAdapter(std::vector<std::string>& log, std::string name, CRegisteredObjects* leaveOnDetach = nullptr)
        : m_log(log),
          m_name(std::move(name)),
          m_leaveOnDetach(leaveOnDetach)
    {
    }
    ~CLoggingAdapter() override { m_log.push_back("delete " + m_name); }

    void Detach() override
    {
        m_log.push_back("detach " + m_name);
        if (m_leaveOnDetach != nullptr)
            m_leaveOnDetach->Remove(this);
    }

private:
    std::vector<std::string>& m_log;
    std::string m_name;
    CRegisteredObjects* m_leaveOnDetach;
};

TEST(RegisteredObjects, RemoveErasesEveryEntryOfThePointer)
{
    std::vector<std::string> log;
    CLoggingAdapter a(log, "a");
    CLoggingAdapter b(log, "b");
    CRegisteredObjects objects;
    objects.Add(&a);
    objects.Add(&b);
    objects.Add(&a);
    objects.Remove(&a);
    ASSERT_EQ(1u, objects.GetObjects().size());
    EXPECT_EQ(&b, objects.GetObjects().front());
    objects.Remove(&a); // absent: nothing happens
    objects.Remove(&b);
    EXPECT_TRUE(objects.GetObjects().empty());
    EXPECT_TRUE(log.empty());
}

TEST(RegisteredObjects, DisposalDetachesThenDeletesInOrder)
{
    std::vector<std::string> log;
    CRegisteredObjects objects;
    auto* first = new CLoggingAdapter(log, "first");
    auto* twice = new CLoggingAdapter(log, "twice");
    CLoggingAdapter leaving(log, "leaving", &objects); // not deleted by the list: it left
    objects.Add(first);
    objects.Add(twice);
    objects.Add(&leaving);
    objects.Add(twice);

    objects.DisposeAll();
    const std::vector<std::string> expected = {"detach first", "delete first", "detach twice", "delete twice",
                                               "detach leaving"};
    EXPECT_EQ(expected, log);
    EXPECT_TRUE(objects.GetObjects().empty());
}

TEST(RegisteredObjects, DestroyingTheListDisposesOfWhatIsLeft)
{
    std::vector<std::string> log;
    {
        CRegisteredObjects objects;
        objects.Add(new CLoggingAdapter(log, "left over"));
    }
    const std::vector<std::string> expected = {"detach left over", "delete left over"};
    EXPECT_EQ(expected, log);
}

TEST(RuntimeClassRegistry, DisposeAllRemovesTheClassesFromTheRunTime)
{
    std::unique_ptr<char[]> name(MakeRuntimeClassName("DisposedByItsRegistry"));
    CRuntimeClassRegistry registry;
    EXPECT_FALSE(registry.Register(nullptr));
    Class cls = AllocateRuntimeClass(name.get(), nullptr);
    ASSERT_TRUE(registry.Register(cls));
    EXPECT_EQ(cls, objc_getClass(name.get()));
    EXPECT_EQ(1u, registry.GetClasses().size());

    registry.DisposeAll();
    EXPECT_EQ(nullptr, objc_getClass(name.get()));
    EXPECT_TRUE(registry.GetClasses().empty());
}

} // namespace
