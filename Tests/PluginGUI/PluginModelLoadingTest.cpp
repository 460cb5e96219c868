// The plug-in's model files ("model.model", "shared.model") and the exposure of their objects:
// to the per-instance model as references, to a skin's model through thread-marshalling
// proxies.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PluginGUITestSupport.h"
#include "Support/MessageLogMatcher.h"
#include "Support/RecordingListener.h"
#include "Tavro/Audio/Plugin/GUI/MTProxies.h"
#include "Tavro/Audio/Plugin/GUI/PluginObjects.h"
#include "Tavro/DataModel/Objects/CAction.h"
#include "Tavro/DataModel/Objects/CCaptureCurve.h"
#include "Tavro/DataModel/Objects/CCaptureString.h"
#include "Tavro/DataModel/Objects/CCaptureSurface.h"
#include "Tavro/Math/CConstantBinaryFunction.h"
#include "Tavro/Math/CConstantFunction.h"

namespace Tavro::Tests {
namespace {

namespace SkinModel = Audio::Plugin::SkinModel;
namespace Types = SkinEngine::SkinModelTypes;
namespace MT = Audio::Plugin::MTProxies;

// The fixture files sit in the folder the build names in TAVRO_PLUGIN_GUI_FIXTURES.
std::string Fixture(const char* name)
{
    return std::string(TAVRO_PLUGIN_GUI_FIXTURES) + "/" + name;
}

// Looks in the objects dictionary, which also holds objects that are not exposed.
bool HasId(const SkinEngine::ISkinModel& model, const std::string& id)
{
    return model.GetObjects().Find(id.c_str()) != nullptr;
}

// Gives -1 when the id is missing or the object has no read-only param face, a value none of the
// tests expects, so a missing object fails the comparison.
float ParamValue(SkinEngine::ISkinModel& model, const char* id)
{
    Types::IConstParamObject* param = Face<Types::IConstParamObject>(model, id);
    return param == nullptr ? -1.0f : param->GetValue();
}

// Each test gets fresh flanger connections with MIDI and two models, each with its own manual
// timers and log.
class PluginModelLoading : public ::testing::Test
{
protected:
    CFlangerConnections m_flanger;
    CTestModel m_shared;
    CTestModel m_model;
};

// The file names the model "common", sets tempo to 120, and refers to "note"; "unused" is absent,
// and no plug-in object such as midi.last_message is added to a shared model.
TEST_F(PluginModelLoading, TheSharedModelBuildsWhatItRefersToOrExposesAndNoPluginObject)
{
    ASSERT_TRUE(SkinModel::LoadSharedModel(Fixture("shared.model").c_str(), m_shared.model, m_shared.log))
        << DescribeMessages(m_shared.log);
    EXPECT_EQ(0, m_shared.log.CountKind(Core::IMessageLog::eError));
    EXPECT_STREQ("common", m_shared.model.GetName());
    EXPECT_EQ(120.0f, ParamValue(m_shared.model, "tempo"));
    EXPECT_TRUE(HasId(m_shared.model, "note"));
    EXPECT_FALSE(HasId(m_shared.model, "unused")) << "the pre-parse left it out";
    EXPECT_FALSE(HasId(m_shared.model, "midi.last_message"));
}

TEST_F(PluginModelLoading, TheOwnModelGetsThePluginObjectsAndTheSharedExportsItRefersTo)
{
    // The shared model is loaded first because LoadModel takes it as its last argument to resolve
    // references to its exports.
    ASSERT_TRUE(SkinModel::LoadSharedModel(Fixture("shared.model").c_str(), m_shared.model, m_shared.log));
    // Receives the model's change notifications; its count shows how many changes the model
    // reported.
    CRecordingListener state;
    ASSERT_TRUE(SkinModel::LoadModel(Fixture("model.model").c_str(), m_model.model, m_flanger.connections, m_model.log,
                                     &state, nullptr, &m_shared.model))
        << DescribeMessages(m_model.log);
    EXPECT_EQ(0, m_model.log.CountKind(Core::IMessageLog::eError)) << DescribeMessages(m_model.log);

    // The plug-in's inputs are added only when the file refers to them: input1 is there, input2
    // and the MIDI mapping are not.
    EXPECT_TRUE(HasId(m_model.model, "dsp.input1"));
    EXPECT_FALSE(HasId(m_model.model, "dsp.input2")) << "only what the file refers to";
    EXPECT_FALSE(HasId(m_model.model, "midi.input1.cc"));
    EXPECT_TRUE(HasId(m_model.model, "midi.last_message"));
    // The per-instance model holds the very object of the shared model, under the shared model's
    // name followed by a dot: "tempo" becomes "common.tempo".
    EXPECT_EQ(m_shared.model.GetObjects().Find("tempo"), m_model.model.GetObjects().Find("common.tempo"))
        << "the shared object itself, under its exported name";
    EXPECT_FALSE(HasId(m_model.model, "common.note")) << "nothing refers to it";
    EXPECT_EQ(120.0f, ParamValue(m_model.model, "tempo_copy"));

    // The plug-in's Gain drives the model; the change counts as a change of the model.
    m_flanger.params.Param(1).SetValue(6.0f);
    // The manual timer only fires when the test calls Tick; the input's change reaches gain_view
    // with this tick, and the state listener counts one change.
    m_model.timers.Tick();
    EXPECT_EQ(6.0f, ParamValue(m_model.model, "gain_view"));
    EXPECT_EQ(1, state.GetCount());
}

TEST_F(PluginModelLoading, AMissingFileLoadsNothingAndSaysNothing)
{
    // A path to a file that does not exist; both loaders fail without writing any message, and no
    // object is added.
    const std::string missing = Fixture("no such.model");
    EXPECT_FALSE(SkinModel::LoadSharedModel(missing.c_str(), m_shared.model, m_shared.log));
    EXPECT_FALSE(SkinModel::LoadModel(missing.c_str(), m_model.model, m_flanger.connections, m_model.log, nullptr,
                                      nullptr, nullptr));
    EXPECT_EQ(0, m_shared.log.GetEntryCount());
    EXPECT_EQ(0, m_model.log.GetEntryCount());
    EXPECT_TRUE(ObjectIds(m_model.model).empty());
}

// what names both the temporary file and the test case, and the test expects it in the error text.
struct SBadFile
{
    const char* what;
    std::string text;
};

class BadModelFiles : public ::testing::TestWithParam<SBadFile>
{
};

// A broken file fails the load with an error naming the file; nothing crashes, and a file
// that fails before the plug-in objects are made leaves the model empty.
TEST_P(BadModelFiles, FailWithAnErrorNamingTheFile)
{
    // A folder per process id, so test runs in parallel processes do not write the same files.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("plugin-gui-models-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string path = (folder / (std::string(GetParam().what) + ".model")).string();
    // The temporary stream is flushed and closed at the end of this statement, before the loaders
    // read the file.
    std::ofstream(path) << GetParam().text;

    CFlangerConnections flanger;
    CTestModel shared;
    CTestModel model;
    // The same broken file goes through both loaders; each must fail and log at least one error.
    EXPECT_FALSE(SkinModel::LoadSharedModel(path.c_str(), shared.model, shared.log));
    EXPECT_GT(shared.log.CountKind(Core::IMessageLog::eError), 0) << DescribeMessages(shared.log);
    EXPECT_FALSE(
        SkinModel::LoadModel(path.c_str(), model.model, flanger.connections, model.log, nullptr, nullptr, nullptr));
    EXPECT_GT(model.log.CountKind(Core::IMessageLog::eError), 0) << DescribeMessages(model.log);
    // The message text must contain the file's name, which ends in what.
    EXPECT_NE(std::string::npos, DescribeMessages(model.log).find(GetParam().what)) << DescribeMessages(model.log);
    model.model.Clear();
    std::filesystem::remove_all(folder);
}

// Four broken files: empty, no markup at all, a skin's root element instead of a model's, and a
// formula that cannot be parsed; each test is named by its what.
INSTANTIATE_TEST_SUITE_P(Cases, BadModelFiles,
                         ::testing::Values(SBadFile{"empty", ""}, SBadFile{"not_xml", "this is no markup <<"},
                                           SBadFile{"skin_root", "<SKIN><PARAM id=\"a\"/></SKIN>"},
                                           SBadFile{"formula", "<MODEL><FORMULA_PARAM id=\"f\" formula=\"1+*\"/>"
                                                               "<EXPOSED_OBJECTS object_ids=\"f\"/></MODEL>"}),
                         [](const ::testing::TestParamInfo<SBadFile>& info) { return std::string(info.param.what); });

// Thousands of exports of objects that do not exist: one warning each, and the model loads.
TEST_F(PluginModelLoading, ThousandsOfUnknownExportsAreWarnedOfOneByOne)
{
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("plugin-gui-exports-" + std::to_string(::getpid()) + ".model");
    // Builds the ids "p0;p1;...;p4999", each after the first preceded by a semicolon.
    std::string text = "<MODEL><EXPOSED_OBJECTS object_ids=\"";
    for (int i = 0; i < 5000; ++i)
        text += (i == 0 ? "p" : ";p") + std::to_string(i);
    std::ofstream(path) << text << "\"/></MODEL>";
    EXPECT_TRUE(SkinModel::LoadModel(path.c_str(), m_model.model, m_flanger.connections, m_model.log, nullptr, nullptr,
                                     nullptr));
    EXPECT_EQ(0, m_model.log.CountKind(Core::IMessageLog::eError));
    // Each unknown id gives one warning, 5000 in all, none is an error, the load still succeeds,
    // and nothing is exposed under the unknown ids.
    EXPECT_EQ(5000, m_model.log.CountKind(Core::IMessageLog::eWarning));
    EXPECT_EQ(nullptr, m_model.model.GetExposedObjects().Find("p0"));
    std::filesystem::remove(path);
}

// ---- exposure to a skin's model

// A plug-in model on its own "thread" (the same one here, hand-overs queued) exposing one
// object of each kind, and a skin's model receiving proxies.
class PluginObjectsExposure : public ::testing::Test
{
protected:
    // The source model is named "plugin", so its exports appear in the target as "plugin.<id>";
    // the objects made with new are handed to the model, while m_param is kept to drive the param
    // from the test.
    void SetUp() override
    {
        SkinEngine::ISkinModel& s = m_source.model;
        s.SetName("plugin");
        m_param = new DataModel::Objects::CCaptureParam();
        // A range of 0 to 10, so the values 3, 4 and 7 used below are kept as set.
        m_param->GetParamInfo().CopyFrom(DataModel::Objects::CParamInfo(2, "level", "", "", nullptr, true, 0, 10, 0));
        auto* constParam = new DataModel::Objects::CCaptureParam();
        auto* string = new DataModel::Objects::CCaptureString();
        string->SetValue("hello");
        auto* constString = new DataModel::Objects::CCaptureString();
        auto* curve = new DataModel::Objects::CCaptureCurve();
        curve->SetValue(Math::CConstantFunction(2.0f));
        auto* constCurve = new DataModel::Objects::CCaptureCurve();
        m_surface = std::make_unique<DataModel::Objects::CCaptureSurface>();
        m_surface->SetValue(Math::CConstantBinaryFunction(1.0f));
        auto* constSurface = new DataModel::Objects::CCaptureSurface();
        ASSERT_TRUE(s.AddParam("param", m_param, 1, 1));
        ASSERT_TRUE(s.AddConstParam("const_param", constParam, 1, 1));
        ASSERT_TRUE(s.AddString("string", string, 1, 1));
        ASSERT_TRUE(s.AddConstString("const_string", constString, 1, 1));
        ASSERT_TRUE(s.AddCurve("curve", curve, 1, 1));
        ASSERT_TRUE(s.AddConstCurve("const_curve", constCurve, 1, 1));
        // A writable surface is registered in a model only behind a proxy.
        ASSERT_TRUE(s.AddSurfaceRestorable("surface", new MT::CSurface(m_surface.get(), &m_invoker, &m_invoker), 1, 1));
        ASSERT_TRUE(s.AddConstSurface("const_surface", constSurface, 1, 1));
        ASSERT_TRUE(s.AddAction("action", new DataModel::Objects::CAction(nullptr, false), 1));
        for (const char* id : {"param", "const_param", "string", "const_string", "curve", "const_curve", "surface",
                               "const_surface", "action"})
            ASSERT_TRUE(s.Expose(id)) << id;
    }
    void TearDown() override
    {
        // The target, which holds proxies of the source's objects, is cleared before the source.
        m_target.model.Clear();
        m_source.model.Clear();
    }

    // Declared before the models, so the invoker and the surface are built first and destroyed
    // after the models that use them.
    CQueueInvoker m_invoker;
    std::unique_ptr<DataModel::Objects::CCaptureSurface> m_surface;
    CTestModel m_source{&m_invoker};
    CTestModel m_target{&m_invoker};
    DataModel::Objects::CCaptureParam* m_param = nullptr;
};

struct SKindCase
{
    const char* exported;
    // The writable face the proxy must offer; null when the proxy must stay read-only.
    const char* writableGuid; // null: must not be offered
    const char* constGuid;
};

// Each kind becomes a proxy of its own kind: a writable object stays writable, a read-only one
// read-only; actions are not carried over.
TEST_F(PluginObjectsExposure, EachKindBecomesAProxyOfItsKind)
{
    // A null filter carries over every exposed object.
    EXPECT_TRUE(SkinModel::ExposePluginObjects(m_target.model, m_source.model, nullptr));
    const SKindCase cases[] = {
        {"plugin.param", Types::IParamObject::GUID, Types::IConstParamObject::GUID},
        {"plugin.const_param", nullptr, Types::IConstParamObject::GUID},
        {"plugin.string", Types::IStringObject::GUID, Types::IConstStringObject::GUID},
        {"plugin.const_string", nullptr, Types::IConstStringObject::GUID},
        {"plugin.curve", Types::ICurveObject::GUID, Types::IConstCurveObject::GUID},
        {"plugin.const_curve", nullptr, Types::IConstCurveObject::GUID},
        {"plugin.surface", Types::ISurfaceObject::GUID, Types::IConstSurfaceObject::GUID},
        {"plugin.const_surface", nullptr, Types::IConstSurfaceObject::GUID},
    };
    for (const SKindCase& c : cases)
    {
        SCOPED_TRACE(c.exported);
        Runtime::IDynamicObject* object = m_target.model.GetObjects().Find(c.exported);
        ASSERT_NE(nullptr, object);
        EXPECT_NE(nullptr, object->GetObject(c.constGuid));
        // The four writable faces are checked together, so a read-only proxy must offer none of
        // them and a writable one at least one.
        EXPECT_EQ(c.writableGuid != nullptr, object->GetObject(Types::IParamObject::GUID) != nullptr ||
                                                 object->GetObject(Types::IStringObject::GUID) != nullptr ||
                                                 object->GetObject(Types::ICurveObject::GUID) != nullptr ||
                                                 object->GetObject(Types::ISurfaceObject::GUID) != nullptr);
        // c.exported + 7 skips "plugin." to give the source's own id: "plugin.param" becomes
        // "param".
        EXPECT_NE(m_source.model.GetExposedObjects().Find(c.exported + 7), object) << "a proxy, not the object";
    }
    // Actions are not carried over, so the target has no "plugin.action".
    EXPECT_FALSE(HasId(m_target.model, "plugin.action"));

    // The proxies are live: a source change is handed over, an edit reaches the source.
    m_param->SetValue(4.0f);
    // The source's change is queued on the invoker; only RunQueued hands it over to the proxy in
    // the target.
    m_invoker.RunQueued();
    EXPECT_EQ(4.0f, ParamValue(m_target.model, "plugin.param"));
    // An edit on the proxy reaches the source at once, with no queued step.
    Face<Types::IParamObject>(m_target.model, "plugin.param")->SetValue(7.0f);
    EXPECT_EQ(7.0f, m_param->GetValue());
    EXPECT_STREQ("hello", Face<Types::IConstStringObject>(m_target.model, "plugin.string")->GetValue());
    EXPECT_EQ(2.0f, Face<Types::IConstCurveObject>(m_target.model, "plugin.curve")->GetValue().Evaluate(0.0f));
}

struct SFilterCase
{
    const char* what;
    // The ids the skin refers to, and the sorted ids the target must then hold.
    std::vector<std::string> referenced;
    std::vector<std::string> expected;
};

class PluginObjectsExposureFilter : public PluginObjectsExposure, public ::testing::WithParamInterface<SFilterCase>
{
};

TEST_P(PluginObjectsExposureFilter, OnlyWhatTheSkinRefersToIsCarriedOver)
{
    // The filter exposes exactly the referenced ids, standing for what the skin refers to.
    const auto filter = Filter(GetParam().referenced);
    EXPECT_TRUE(SkinModel::ExposePluginObjects(m_target.model, m_source.model, filter.get()));
    EXPECT_EQ(GetParam().expected, ObjectIds(m_target.model));
}

// "param" without the model's name brings nothing; "plugin.param.max" brings just that id;
// "plugin.string.info" alone brings nothing; "plugin.curve.x_info" brings both axis infos of the
// curve.
INSTANTIATE_TEST_SUITE_P(Cases, PluginObjectsExposureFilter,
                         ::testing::Values(SFilterCase{"nothing", {"param"}, {}},
                                           SFilterCase{"param_max", {"plugin.param.max"}, {"plugin.param.max"}},
                                           SFilterCase{"string", {"plugin.string"}, {"plugin.string"}},
                                           SFilterCase{"string_info_only", {"plugin.string.info"}, {}},
                                           SFilterCase{"curve_x_info",
                                                       {"plugin.curve.x_info"},
                                                       {"plugin.curve.x_info", "plugin.curve.y_info"}}),
                         [](const ::testing::TestParamInfo<SFilterCase>& info) {
                             return std::string(info.param.what);
                         });

// Per-instance and shared model exporting the same name: the first registration stays.
TEST_F(PluginObjectsExposure, ThePerInstanceModelWinsANameBothExport)
{
    // A second model with the same name "plugin" that also exports "param", so both exports would
    // be named "plugin.param".
    CTestModel shared{&m_invoker};
    shared.model.SetName("plugin");
    auto* other = new DataModel::Objects::CCaptureParam();
    ASSERT_TRUE(shared.model.AddParam("param", other, 1, 1));
    ASSERT_TRUE(shared.model.Expose("param"));
    m_param->SetValue(3.0f);

    EXPECT_TRUE(SkinModel::ExposePluginObjects(m_target.model, m_source.model, nullptr));
    // The second exposure fails on the taken name with one warning and no error, and the value 3
    // set on m_param shows the first registration stayed.
    EXPECT_FALSE(SkinModel::ExposePluginObjects(m_target.model, shared.model, nullptr));
    EXPECT_EQ(3.0f, ParamValue(m_target.model, "plugin.param"));
    EXPECT_EQ(0, m_target.log.CountKind(Core::IMessageLog::eError));
    EXPECT_EQ(1, m_target.log.CountKind(Core::IMessageLog::eWarning)) << DescribeMessages(m_target.log);
    m_target.model.Clear();
}

TEST_F(PluginObjectsExposure, AModelWithoutANameExportsBareIdsAndExposeObjectsAddsReferences)
{
    // With an empty name the exports keep their bare ids, with no prefix.
    m_source.model.SetName("");
    const auto filter = Filter({"param", "curve.y_info", "string.info"});
    EXPECT_TRUE(SkinModel::ExposeObjects(m_target.model, m_source.model, filter.get()));
    // "curve.y_info" brings in "curve", while "string.info" does not bring in "string".
    EXPECT_EQ((std::vector<std::string>{"curve", "param"}), ObjectIds(m_target.model))
        << "a name followed by .info alone does not bring it in";
    // ExposeObjects adds the source's own object, not a proxy as ExposePluginObjects does.
    EXPECT_EQ(m_source.model.GetObjects().Find("param"), m_target.model.GetObjects().Find("param"));

    // Exposing again fails because every name is taken, yet logs no error.
    EXPECT_FALSE(SkinModel::ExposeObjects(m_target.model, m_source.model, filter.get())) << "taken names";
    EXPECT_EQ(0, m_target.log.CountKind(Core::IMessageLog::eError));
    // Takes the source model's objects out of the target again, leaving it empty.
    SkinModel::RemoveDictionaryObjects(m_target.model, m_source.model);
    EXPECT_TRUE(ObjectIds(m_target.model).empty());
}

} // namespace
} // namespace Tavro::Tests
