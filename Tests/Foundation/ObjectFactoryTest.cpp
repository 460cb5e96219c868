/*
 * Checks how objects are created by class and interface GUID pairs. A TObjectFactory makes its
 * class only when asked for its exact pair, and returns the object already pointing at the
 * interface that was asked for. A CObjectsFactory registry maps each pair to one factory, refuses
 * a second factory for a pair that is taken, and forwards Create and CreateByClass to the factory
 * it stored. The process-wide registry is filled from static initialisers through RegisterFactory
 * and read through CreateObject, and CDynamicObject keeps interface holders keyed by interface
 * GUID. CSquare::s_alive counts live squares, so each test can check that every object it made was
 * destroyed exactly once.
 */
#include "Tavro/Runtime/CObjectsFactory.h"

#include "Tavro/Core/TOwnership.h"
#include "Tavro/Runtime/CDynamicObject.h"
#include "Tavro/Runtime/IRTTypeInfo.h"
#include "Tavro/Runtime/TObjectFactory.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

using Tavro::Core::TOwnership;
using Tavro::Runtime::CDynamicObject;
using Tavro::Runtime::CObjectsFactory;
using Tavro::Runtime::IObjectFactory;
using Tavro::Runtime::TObjectFactory;

namespace {

// Two interfaces and a class that implements both, with a count of live objects.
class IShape
{
public:
    // Lookups compare these texts exactly, so a copy in another letter case names nothing, as
    // LookupsAreExactPairsWithCaseSensitiveGuids shows.
    static constexpr const char* GUID = "{6A1F0C3E-9B2D-4e7a-8C55-0D3B2E9F7A10}";
    virtual ~IShape() {}
    virtual int Corners() const = 0;
};

class IColoured
{
public:
    static constexpr const char* GUID = "{6A1F0C3E-9B2D-4e7a-8C55-0D3B2E9F7A11}";
    virtual ~IColoured() {}
    virtual int Colour() const = 0;
};

// With virtual bases, the IShape and IColoured subobjects cannot both share the CSquare address.
// This lets the tests detect a void* that points at the wrong face of the object.
class CSquare : public virtual IShape, public virtual IColoured
{
public:
    static constexpr const char* GUID = "{6A1F0C3E-9B2D-4e7a-8C55-0D3B2E9F7A12}";
    // Raised by each constructor and lowered by each destructor. Tests compare it to zero at the
    // end, so a leaked or double-deleted square shows up as a nonzero count.
    static int s_alive;
    CSquare() { ++s_alive; }
    ~CSquare() override { --s_alive; }
    int Corners() const override { return 4; }
    int Colour() const override { return 7; }
};
int CSquare::s_alive = 0;

// A factory that records what it was asked for and makes nothing.
class CRecordingFactory : public IObjectFactory
{
public:
    // Logs the pair as "class|interface" and returns null. A test can then tell which registered
    // factory the registry forwarded to, and with which arguments.
    void* Create(const char* classId, const char* interfaceId) override
    {
        calls.push_back(std::string(classId) + "|" + interfaceId);
        return nullptr;
    }
    // Forwards with the class GUID in both places, so a by-class call is logged as "class|class".
    void* CreateByClass(const char* classId) override { return Create(classId, classId); }
    std::vector<std::string> calls;
};

// ----- TObjectFactory ------------------------------------------------------------------------

TEST(ObjectFactoryTest, TemplateFactoryMakesItsClassOnlyForItsOwnPair)
{
    TObjectFactory<CSquare, IShape> asShape;
    void* made = asShape.Create(CSquare::GUID, IShape::GUID);
    ASSERT_NE(made, nullptr);
    IShape* shape = static_cast<IShape*>(made);
    EXPECT_EQ(shape->Corners(), 4);
    delete shape;

    // This factory answers only for CSquare as IShape. A different interface, a swapped class id
    // or a null class all give null.
    EXPECT_EQ(asShape.Create(CSquare::GUID, IColoured::GUID), nullptr);
    EXPECT_EQ(asShape.Create(IShape::GUID, IShape::GUID), nullptr);
    // CreateByClass asks for the class as itself, which an IShape factory does not serve; the
    // class-as-class factory below does.
    EXPECT_EQ(asShape.CreateByClass(CSquare::GUID), nullptr);
    EXPECT_EQ(asShape.Create(nullptr, IShape::GUID), nullptr);

    TObjectFactory<CSquare, CSquare> asItself;
    CSquare* square = static_cast<CSquare*>(asItself.CreateByClass(CSquare::GUID));
    ASSERT_NE(square, nullptr);
    delete square;
    asItself.Touch();
    // Both squares made here were deleted, so the count is back to zero.
    EXPECT_EQ(CSquare::s_alive, 0);
}

TEST(ObjectFactoryTest, ObjectComesBackAsTheInterfaceThatWasAskedFor)
{
    // With virtual bases the two faces sit at different addresses: the void* must already be
    // the asked-for interface.
    CObjectsFactory registry;
    TObjectFactory<CSquare, IColoured> asColoured;
    ASSERT_TRUE(registry.Register(CSquare::GUID, IColoured::GUID, &asColoured));
    // The registry forwards to asColoured and the result is cast straight to IColoured*. Colour()
    // returning 7 through it shows the pointer already sits on the IColoured subobject.
    IColoured* coloured = static_cast<IColoured*>(registry.Create(CSquare::GUID, IColoured::GUID));
    ASSERT_NE(coloured, nullptr);
    EXPECT_EQ(coloured->Colour(), 7);
    delete coloured;
    EXPECT_EQ(CSquare::s_alive, 0);
}

// ----- The registry --------------------------------------------------------------------------

TEST(ObjectFactoryTest, DuplicateRegistrationIsRefusedAndTheFirstFactoryStays)
{
    CObjectsFactory registry;
    CRecordingFactory first;
    CRecordingFactory second;
    EXPECT_TRUE(registry.Register(CSquare::GUID, IShape::GUID, &first));
    // The refused Register leaves first in place, so the count stays 1.
    EXPECT_FALSE(registry.Register(CSquare::GUID, IShape::GUID, &second));
    EXPECT_EQ(registry.GetCount(), 1);

    // Create reaches only first, which logs one call and returns null; second is never called.
    EXPECT_EQ(registry.Create(CSquare::GUID, IShape::GUID), nullptr);
    ASSERT_EQ(first.calls.size(), 1u);
    EXPECT_EQ(first.calls[0], std::string(CSquare::GUID) + "|" + IShape::GUID);
    EXPECT_TRUE(second.calls.empty());

    // The same class under another interface is another pair.
    EXPECT_TRUE(registry.Register(CSquare::GUID, IColoured::GUID, &second));
    EXPECT_EQ(registry.GetCount(), 2);
    // The pair now belongs to second, so a null factory for it is refused as well.
    EXPECT_FALSE(registry.Register(CSquare::GUID, IColoured::GUID, nullptr));
}

TEST(ObjectFactoryTest, LookupsAreExactPairsWithCaseSensitiveGuids)
{
    CObjectsFactory registry;
    TObjectFactory<CSquare, CSquare> asItself;
    TObjectFactory<CSquare, IShape> asShape;
    registry.Register(CSquare::GUID, CSquare::GUID, &asItself);
    registry.Register(CSquare::GUID, IShape::GUID, &asShape);

    struct CCase
    {
        const char* label;
        const char* classId;
        const char* interfaceId;
        bool made;
    };
    // Each case changes one thing about a registered pair: the letter case of either GUID, the
    // order, the class, or a null on either side. Only the two exact pairs make an object.
    const CCase cases[] = {
        {"as itself", CSquare::GUID, CSquare::GUID, true},
        {"as shape", CSquare::GUID, IShape::GUID, true},
        {"interface not registered for it", CSquare::GUID, IColoured::GUID, false},
        {"class in lower case", "{6a1f0c3e-9b2d-4e7a-8c55-0d3b2e9f7a12}", IShape::GUID, false},
        {"interface in upper case", CSquare::GUID, "{6A1F0C3E-9B2D-4E7A-8C55-0D3B2E9F7A10}", false},
        {"pair reversed", IShape::GUID, CSquare::GUID, false},
        {"unknown class", "{00000000-0000-0000-0000-000000000000}", IShape::GUID, false},
        {"null class", nullptr, IShape::GUID, false},
        {"null interface", CSquare::GUID, nullptr, false},
    };
    for (const CCase& c : cases)
    {
        SCOPED_TRACE(c.label);
        void* made = registry.Create(c.classId, c.interfaceId);
        EXPECT_EQ(made != nullptr, c.made);
        // The pointer is the face that was asked for, so it is deleted through that type: IShape*
        // for the IShape pair, CSquare* for the class-as-itself pair.
        if (made != nullptr && c.interfaceId == IShape::GUID)
            delete static_cast<IShape*>(made);
        else if (made != nullptr)
            delete static_cast<CSquare*>(made);
    }
    // CreateByClass finds the class-as-itself pair, while a lower-case copy of the class GUID
    // finds nothing.
    CSquare* square = static_cast<CSquare*>(registry.CreateByClass(CSquare::GUID));
    ASSERT_NE(square, nullptr);
    delete square;
    EXPECT_EQ(registry.CreateByClass("{6a1f0c3e-9b2d-4e7a-8c55-0d3b2e9f7a12}"), nullptr);
    EXPECT_EQ(CSquare::s_alive, 0);
}

// Registered the way every creatable class is: static factories, from a static initialiser.
TObjectFactory<CSquare, CSquare> s_squareFactory;
TObjectFactory<CSquare, IShape> s_squareAsShapeFactory;
// Namespace-scope initialisers run before the tests in this file can use them. The bools keep each
// registration's result for the test below to check.
const bool s_squareRegistered = Tavro::Runtime::RegisterFactory(CSquare::GUID, CSquare::GUID, &s_squareFactory);
const bool s_squareAsShapeRegistered =
    Tavro::Runtime::RegisterFactory(CSquare::GUID, IShape::GUID, &s_squareAsShapeFactory);

TEST(ObjectFactoryTest, StaticRegistrationReachesTheProcessRegistry)
{
    EXPECT_TRUE(s_squareRegistered);
    EXPECT_TRUE(s_squareAsShapeRegistered);
    // Instance hands out one shared registry object on every call.
    EXPECT_EQ(&CObjectsFactory::Instance(), &CObjectsFactory::Instance());
    // The IShape pair is already held by s_squareAsShapeFactory, so another factory for it is
    // refused.
    EXPECT_FALSE(Tavro::Runtime::RegisterFactory(CSquare::GUID, IShape::GUID, &s_squareFactory));

    IShape* shape = static_cast<IShape*>(Tavro::Runtime::CreateObject(CSquare::GUID, IShape::GUID));
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->Corners(), 4);
    delete shape;
    // No factory for CSquare as IColoured is registered in this file, so CreateObject returns
    // null.
    EXPECT_EQ(Tavro::Runtime::CreateObject(CSquare::GUID, IColoured::GUID), nullptr);
    EXPECT_EQ(CSquare::s_alive, 0);
}

// ----- CDynamicObject ------------------------------------------------------------------------

TEST(DynamicObjectTest, ReportsItsTypeAndHandsOutFacesByInterfaceGuid)
{
    CDynamicObject object;
    EXPECT_STREQ(object.GetTypeInfo().GetName(), "CDynamicObject");
    EXPECT_STREQ(object.GetTypeInfo().GetId(), "{333790A5-1B99-4191-9302-B44A3503D4E4}");
    // A temporary object reports the very same type-info object, so the info is shared by the
    // class rather than held per instance.
    EXPECT_EQ(&object.GetTypeInfo(), &CDynamicObject().GetTypeInfo());

    CSquare square;
    // The second argument 0 leaves square unowned, so destroying object will not delete this stack
    // variable. The next test passes 1 for holders that do own their object.
    EXPECT_TRUE(object.AddObject(new TOwnership<IShape>(&square, 0), IShape::GUID));
    EXPECT_TRUE(object.AddObject(new TOwnership<IColoured>(&square, 0), IColoured::GUID));

    IShape* shape = static_cast<IShape*>(object.GetObject(IShape::GUID));
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->Corners(), 4);
    const CDynamicObject& constObject = object;
    // The const overload of GetObject finds the same holders.
    const IColoured* coloured = static_cast<const IColoured*>(constObject.GetObject(IColoured::GUID));
    ASSERT_NE(coloured, nullptr);
    EXPECT_EQ(coloured->Colour(), 7);

    // Keys are matched with case, and only interface GUIDs that were added are found. A class GUID
    // or a null key gives null.
    EXPECT_EQ(object.GetObject("{6a1f0c3e-9b2d-4e7a-8c55-0d3b2e9f7a10}"), nullptr);
    EXPECT_EQ(object.GetObject(CSquare::GUID), nullptr);
    EXPECT_EQ(constObject.GetObject(nullptr), nullptr);
}

TEST(DynamicObjectTest, DuplicateKeyDestroysTheNewHolderAndKeepsTheFirst)
{
    // first lives outside the block so that it outlasts object, whose holder for it does not own
    // it.
    CSquare first;
    {
        CDynamicObject object;
        EXPECT_TRUE(object.AddObject(new TOwnership<IShape>(&first, 0), IShape::GUID));
        EXPECT_EQ(CSquare::s_alive, 1);
        // Owned by its holder: destroyed with it when the key is refused.
        EXPECT_FALSE(object.AddObject(new TOwnership<IShape>(new CSquare(), 1), IShape::GUID));
        EXPECT_EQ(CSquare::s_alive, 1);
        EXPECT_EQ(object.GetObject(IShape::GUID), static_cast<IShape*>(&first));
        // A null key is refused and its owning holder destroyed, taking its new square with it. A
        // null holder is refused outright; the count stays 1 either way.
        EXPECT_FALSE(object.AddObject(new TOwnership<IShape>(new CSquare(), 1), nullptr));
        EXPECT_FALSE(object.AddObject(nullptr, IColoured::GUID));
        EXPECT_EQ(CSquare::s_alive, 1);

        // The owned square is accepted, so two squares are alive until object leaves the block.
        EXPECT_TRUE(object.AddObject(new TOwnership<IColoured>(new CSquare(), 1), IColoured::GUID));
        EXPECT_EQ(CSquare::s_alive, 2);
    }
    // The owned face died with the object; the face that was not owned lives on.
    EXPECT_EQ(CSquare::s_alive, 1);
}

} // namespace
