// The counted process-wide instance: created by the first acquired holder, shared by the
// others, deleted with the last; an object with a Start operation is started on creation.

#include <memory>

#include <gtest/gtest.h>

#include "Tavro/Core/TSingletonInstance.h"
#include "Tavro/System/CCriticalSection.h"

namespace Tavro::Tests {
namespace {

// Counts constructions and destructions in static counters that persist for the whole process, so
// tests compare against values captured at their start rather than against zero.
struct CPlainObject
{
    CPlainObject() { ++s_created; }
    ~CPlainObject() { ++s_deleted; }
    static inline int s_created = 0;
    static inline int s_deleted = 0;
};

// Start returns true and counts its calls, which lets a test see how often the holder starts the
// shared object.
struct CStartableObject
{
    bool Start()
    {
        ++m_starts;
        return true;
    }
    int m_starts = 0;
};

using CPlainHolder = Core::TSingletonInstance<CPlainObject, System::CCriticalSection>;
using CStartableHolder = Core::TSingletonInstance<CStartableObject, System::CCriticalSection>;

TEST(SingletonInstanceTest, FirstAcquiredHolderCreatesAndLastDeletes)
{
    // The counters may already be non-zero from earlier tests, so only the differences from these
    // snapshots are checked.
    const int created = CPlainObject::s_created;
    const int deleted = CPlainObject::s_deleted;
    {
        CPlainHolder unused; // never acquired: counts nothing, deletes nothing
    }
    auto first = std::make_unique<CPlainHolder>();
    auto second = std::make_unique<CPlainHolder>();
    // Constructing holders creates nothing: there is no instance until the first Acquire.
    EXPECT_EQ(nullptr, CPlainHolder::GetInstance());
    EXPECT_FALSE(first->IsAcquired());

    CPlainObject* object = first->Acquire();
    ASSERT_NE(nullptr, object);
    EXPECT_TRUE(first->IsAcquired());
    // A second Acquire on the same holder returns the same object and does not count twice: the
    // use count stays 1.
    EXPECT_EQ(object, first->Acquire());
    EXPECT_EQ(1, CPlainHolder::GetUseCount());
    EXPECT_EQ(object, second->Acquire());
    EXPECT_EQ(2, CPlainHolder::GetUseCount());
    EXPECT_EQ(created + 1, CPlainObject::s_created);

    // Releasing one of two holders drops the count from 2 to 1, and the object stays alive for the
    // other holder.
    first.reset();
    EXPECT_EQ(object, CPlainHolder::GetInstance());
    EXPECT_EQ(deleted, CPlainObject::s_deleted);
    second.reset();
    EXPECT_EQ(nullptr, CPlainHolder::GetInstance());
    EXPECT_EQ(0, CPlainHolder::GetUseCount());
    EXPECT_EQ(deleted + 1, CPlainObject::s_deleted);

    // Once the last holder has gone, the next Acquire builds a new object, so the creation count
    // moves from created + 1 to created + 2.
    CPlainHolder again;
    EXPECT_NE(nullptr, again.Acquire());
    EXPECT_EQ(created + 2, CPlainObject::s_created);
}

TEST(SingletonInstanceTest, StartableObjectIsStartedOnceWhenCreated)
{
    CStartableHolder first;
    CStartableHolder second;
    CStartableObject* object = first.Acquire();
    ASSERT_NE(nullptr, object);
    // The second holder shares the already started object, so Start is not called again and
    // m_starts stays 1.
    second.Acquire();
    EXPECT_EQ(1, object->m_starts);
}

} // namespace
} // namespace Tavro::Tests
