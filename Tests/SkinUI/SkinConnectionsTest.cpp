// The eight bindings of widgets to model objects by id: bound in the link phase to an object
// of the right kind, refused with the exact message (the placeholder kept) otherwise, and
// every target back on its placeholder after the skin is disconnected, each disconnect
// command run once.
#include "Tavro/CoreUtilities/CMemMessageLog.h"
#include "Tavro/DataModel/Objects/CAction.h"
#include "Tavro/DataModel/Objects/CCaptureCurve.h"
#include "Tavro/DataModel/Objects/CCaptureParam.h"
#include "Tavro/DataModel/Objects/CCaptureString.h"
#include "Tavro/DataModel/Objects/CCaptureSurface.h"
#include "Tavro/DataModel/Objects/IConstParamInfo.h"
#include "Tavro/SkinEngine/Language/CSkinParser.h"
#include "Tavro/SkinEngine/Model/CSkinModelFactory.h"
#include "Tavro/SkinEngine/Model/GetTypedObject.h"
#include "Tavro/SkinEngine/UI/CGUISkinData.h"
#include "Tavro/SkinEngine/UI/SkinConnections.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Tavro;
using namespace Tavro::SkinEngine::SkinModelTypes;
using DataModel::Objects::IConstAction;
using DataModel::Objects::IConstParamInfo;
using SkinEngine::CGUISkinData;
using SkinEngine::CSkinModelFactory;
using SkinEngine::ISkinModel;
using SkinEngine::ISkinUI;

// A widget bound to one model object: what it follows now and how often it was rebound.
class IBinding
{
public:
    // Virtual, since the fixture owns every binding through a unique_ptr<IBinding>.
    virtual ~IBinding() = default;
    // Queues the connection to id through the helper under test.
    virtual void Queue(CSkinModelFactory& factory, ISkinUI& skinUI, const char* id) = 0;
    // Returns the followed object's address as void*, so bindings of every kind compare alike with
    // the placeholder and with Object.
    virtual const void* Bound() const = 0;
    // Each call of the widget's setter counts, whether it binds an object or puts the placeholder
    // back.
    virtual int Rebinds() const = 0;
    // The object id names, seen as this binding's kind.
    virtual const void* Object(ISkinModel& model, const char* id) const = 0;
};

// A widget of a TIConnect kind, built on the placeholder as its element builds it.
template <class TObject>
class TConnectBinding : public IBinding, public Core::TIConnect<TObject>
{
public:
    using THelper = void (*)(CSkinModelFactory&, ISkinUI&, Core::TIConnect<TObject>&, const char*);

    // Starting on the placeholder is not a rebind, so Rebinds counts only calls made by the queued
    // connection and by disconnecting.
    TConnectBinding(THelper helper, TObject& placeholder) : m_helper(helper), m_bound(&placeholder) {}

    void Connect(TObject* object) override
    {
        m_bound = object;
        ++m_rebinds;
    }
    void Queue(CSkinModelFactory& factory, ISkinUI& skinUI, const char* id) override
    {
        // The helper only queues; Bound stays on the placeholder until the factory's link phase
        // runs.
        m_helper(factory, skinUI, *this, id);
    }
    const void* Bound() const override { return m_bound; }
    int Rebinds() const override { return m_rebinds; }
    const void* Object(ISkinModel& model, const char* id) const override
    {
        // Finds, by id in the model's objects and seen as TObject, the object the test expects a
        // successful connection to hand over.
        return SkinEngine::GetTypedObject<TObject>(model.GetObjects(), id, false);
    }

private:
    THelper m_helper;
    TObject* m_bound;
    int m_rebinds = 0;
};

// A viewer configuration: it follows a parameter description, which it only reads.
class CConfigBinding : public IBinding
{
public:
    // Begins on the unknown parameter's description, which the row gives as the placeholder.
    explicit CConfigBinding(const IConstParamInfo& placeholder) : m_bound(&placeholder) {}

    void SetParamInfo(const IConstParamInfo& info)
    {
        m_bound = &info;
        ++m_rebinds;
    }
    void Queue(CSkinModelFactory& factory, ISkinUI& skinUI, const char* id) override
    {
        // The helper takes the whole widget; since the test expects the same rebind counts for
        // this row, binding and disconnecting must reach SetParamInfo.
        SkinEngine::SkinConnections::ConnectParamInfo(factory, skinUI, *this, id);
    }
    const void* Bound() const override { return m_bound; }
    int Rebinds() const override { return m_rebinds; }
    const void* Object(ISkinModel& model, const char* id) const override
    {
        return SkinEngine::GetTypedObject<const IConstParamInfo>(model.GetObjects(), id, false);
    }

private:
    const IConstParamInfo* m_bound;
    int m_rebinds = 0;
};

// word is the kind's name inside the wrong-type error; right names an object of this kind, and
// wrong names an existing object of another kind.
struct SRow
{
    const char* word;
    const char* right;
    const char* wrong;
    // A new widget of the row's kind on the model's placeholder, and that placeholder.
    std::function<std::unique_ptr<IBinding>(ISkinModel&)> make;
    std::function<const void*(ISkinModel&)> placeholder;
};

// The placeholder function serves twice: it gives each new widget its first target, and it gives
// the address that every refused or disconnected widget must follow.
template <class TObject>
SRow ConnectRow(const char* word, const char* right, const char* wrong,
                typename TConnectBinding<TObject>::THelper helper, TObject& (*placeholder)(ISkinModel&))
{
    return SRow{word, right, wrong,
                [helper, placeholder](ISkinModel& model) {
                    return std::make_unique<TConnectBinding<TObject>>(helper, placeholder(model));
                },
                [placeholder](ISkinModel& model) { return static_cast<const void*>(&placeholder(model)); }};
}

namespace Connections = SkinEngine::SkinConnections;

// These are each kind's placeholder in the model; the writable and read-only variants come from
// the same model getter, seen through different interfaces.
IParamObject& UnknownParam(ISkinModel& model)
{
    return model.GetUnknownParam();
}
IConstParamObject& UnknownConstParam(ISkinModel& model)
{
    return model.GetUnknownParam();
}
IConstCurveObject& UnknownCurve(ISkinModel& model)
{
    return model.GetUnknownCurve();
}
IConstSurfaceObject& UnknownSurface(ISkinModel& model)
{
    return model.GetUnknownSurface();
}
IStringObject& UnknownString(ISkinModel& model)
{
    return model.GetUnknownString();
}
IConstStringObject& UnknownConstString(ISkinModel& model)
{
    return model.GetUnknownString();
}
IConstAction& UnknownAction(ISkinModel& model)
{
    return model.GetUnknownAction();
}

std::vector<SRow> Rows()
{
    // Each wrong id exists but is of another kind, e.g. "constParam" for a writable parameter, so
    // the refusal must be the wrong-type message and not the missing-object one.
    return {
        ConnectRow<IParamObject>("parameter", "param", "constParam", Connections::ConnectParam, UnknownParam),
        ConnectRow<IConstParamObject>("read only parameter", "constParam", "string", Connections::ConnectConstParam,
                                      UnknownConstParam),
        ConnectRow<IConstCurveObject>("read only curve", "curve", "param", Connections::ConnectCurve, UnknownCurve),
        ConnectRow<IConstSurfaceObject>("read only surface", "surface", "curve", Connections::ConnectSurface,
                                        UnknownSurface),
        ConnectRow<IStringObject>("string", "string", "constString", Connections::ConnectString, UnknownString),
        ConnectRow<IConstStringObject>("read only string", "constString", "param", Connections::ConnectConstString,
                                       UnknownConstString),
        SRow{"parameter info", "param.info", "string",
             [](ISkinModel& model) { return std::make_unique<CConfigBinding>(model.GetUnknownParam().GetInfo()); },
             [](ISkinModel& model) { return static_cast<const void*>(&model.GetUnknownParam().GetInfo()); }},
        ConnectRow<IConstAction>("action", "action", "param", Connections::ConnectAction, UnknownAction),
    };
}

// The texts of the errors of log, in order.
std::vector<std::string> Errors(const CoreUtilities::CMemMessageLog& log)
{
    // Only kind 0 entries count, so any warnings or information the link phase logs do not affect
    // the comparison.
    std::vector<std::string> errors;
    for (int32_t i = 0; i < log.GetEntryCount(); ++i)
    {
        if (log.GetEntry(i).kind == 0)
            errors.emplace_back(log.GetEntry(i).text.GetString());
    }
    return errors;
}

// One object of every kind in a skin's model, and a model factory whose link phase runs the
// queued connections. The widgets outlive the skin record, whose destruction disconnects.
class SkinConnections : public ::testing::Test
{
protected:
    // The log is declared first because the parser, the skin record and the factory all write to
    // it; the factory works on the skin record's model.
    SkinConnections()
        : m_parser(&m_log),
          m_skin(nullptr, nullptr, &m_log),
          m_factory(&m_log, &m_parser, m_skin.GetModel(), nullptr)
    {
        ISkinModel& model = *m_skin.GetModel();
        model.AddParam("param", new DataModel::Objects::CCaptureParam(), 3, 1); // with "param.info"
        model.AddConstParam("constParam", new DataModel::Objects::CCaptureParam(), 1, 1);
        model.AddConstCurve("curve", new DataModel::Objects::CCaptureCurve(), 1, 1);
        model.AddConstSurface("surface", new DataModel::Objects::CCaptureSurface(), 1, 1);
        model.AddString("string", new DataModel::Objects::CCaptureString(), 1, 1);
        model.AddConstString("constString", new DataModel::Objects::CCaptureString(), 1, 1);
        model.AddAction("action", new DataModel::Objects::CAction(nullptr, false), 1);
        // Clears whatever adding the objects logged, so only what the connections report is left.
        m_log.Clear();
    }

    // Queues a new widget of the row bound to id.
    IBinding& Bind(const SRow& row, const char* id)
    {
        // Each widget lives on the heap, so the reference returned stays valid when later Bind
        // calls grow m_widgets.
        m_widgets.push_back(row.make(*m_skin.GetModel()));
        m_widgets.back()->Queue(m_factory, m_skin, id);
        return *m_widgets.back();
    }

    CoreUtilities::CMemMessageLog m_log;
    SkinEngine::CSkinParser m_parser;
    // Declared before m_skin, so members destroyed in reverse order take the skin record down
    // first, while every widget it disconnects still exists.
    std::vector<std::unique_ptr<IBinding>> m_widgets;
    CGUISkinData m_skin;
    CSkinModelFactory m_factory;
};

TEST_F(SkinConnections, EachKindBindsInTheLinkPhaseReportsRefusalsAndFallsBackOnDisconnect)
{
    // The unknown ids include an empty id and a 64 KiB one, and each must name itself in its own
    // missing-object error.
    const std::string longId(64 * 1024, 'x');
    const char invalidUtf8[] = "\xC3\x28\xFF\xFE";
    const char* unknownIds[] = {"nosuch", "", longId.c_str(), invalidUtf8};
    // All rows share one skin record and one factory; widgets of earlier rows stay in m_widgets,
    // already disconnected.
    for (const SRow& row : Rows())
    {
        SCOPED_TRACE(row.word);
        // Clears the log so each row compares only the errors of its own link phase.
        m_log.Clear();
        ISkinModel& model = *m_skin.GetModel();
        const void* placeholder = row.placeholder(model);
        IBinding& right = Bind(row, row.right);
        IBinding& twin = Bind(row, row.right);
        IBinding& wrong = Bind(row, row.wrong);
        std::vector<IBinding*> unknown;
        for (const char* id : unknownIds)
            unknown.push_back(&Bind(row, id));
        // A null id is refused without any error message, since the expected list has no entry for
        // it.
        IBinding& missing = Bind(row, nullptr);
        EXPECT_EQ(placeholder, right.Bound()) << "nothing binds before the link phase";

        // OnModelEnd is the link phase: it runs every queued connection.
        EXPECT_FALSE(m_factory.OnModelEnd()) << "a refused id fails the link phase";
        // The expected errors are one wrong-type error, then one missing-object error per unknown
        // id, in queue order, each prefixed by its id.
        std::vector<std::string> expected = {std::string(row.wrong) + ": Unknown " + row.word +
                                             " identifier (wrong object type)."};
        for (const char* id : unknownIds)
            expected.push_back(std::string(id) + ": Unknown identifier (object does not exist).");
        EXPECT_EQ(expected, Errors(m_log));

        // ASSERT_NE stops the row if the right id does not resolve, so the next checks never
        // compare against a null object.
        ASSERT_NE(nullptr, right.Object(model, row.right));
        EXPECT_EQ(right.Object(model, row.right), right.Bound());
        EXPECT_EQ(right.Object(model, row.right), twin.Bound()) << "two widgets on one id";
        for (IBinding* refused : {&wrong, unknown[0], unknown[1], unknown[2], unknown[3], &missing})
        {
            EXPECT_EQ(placeholder, refused->Bound()) << "a refused id keeps the placeholder";
            // No rebind at all: the placeholder these widgets show is the one they got at
            // construction.
            EXPECT_EQ(0, refused->Rebinds());
        }

        // The second Disconnect must find no commands left; the counts below would be one higher
        // if it ran them again.
        m_skin.Disconnect();
        m_skin.Disconnect();
        for (IBinding* widget : {&right, &twin, &wrong, unknown[0], unknown[1], unknown[2], unknown[3], &missing})
            EXPECT_EQ(placeholder, widget->Bound()) << "disconnected widgets follow the placeholder";
        EXPECT_EQ(2, right.Rebinds()) << "bound once, disconnected once";
        // Refused widgets get a disconnect command too, even though they were never bound.
        EXPECT_EQ(1, wrong.Rebinds()) << "each disconnect command runs once";
        EXPECT_EQ(1, missing.Rebinds());
    }
}

} // namespace
