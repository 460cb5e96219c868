// The UI factory's passes and the element handler frame over real skin files: the progress
// messages, the ids each widget element declares in the pre-parse, light against native
// insertion, the deferred opens (parents first, in file order), the open list's cancelling,
// and the connections of elements with and without their id.
#include "SkinUIBuilderFixture.h"

#include "Tavro/Containers/CNamedAttributes.h"
#include "Tavro/GUI/OSX/CLightWidgetAdapter.h"
#include "Tavro/Containers/TI2WaysIterator.h"
#include "Tavro/Core/ICommand.h"
#include "Tavro/GUI/OSX/CLightWidgetAdapter.h"

#include <algorithm>

namespace {

using namespace SkinUITest;
using Tavro::SkinEngine::SkinModelTypes::IParamObject;

// Keeps the entries of texts that also appear in wanted, in the order of texts and with any
// repeats. For example, texts {"Pre-Parsing the model...", "x", "Parsing the skin..."} with
// kProgress as wanted gives the first and third entries. This lets a test compare the progress
// messages while other kind-2 entries sit between them.
std::vector<std::string> Only(const std::vector<std::string>& texts, const std::vector<std::string>& wanted)
{
    std::vector<std::string> kept;
    for (const std::string& text : texts)
    {
        if (std::find(wanted.begin(), wanted.end(), text) != wanted.end())
            kept.push_back(text);
    }
    return kept;
}

// The progress messages a full parse logs as kind-2 entries, in the order they are expected.
const std::vector<std::string> kProgress = {"Pre-Parsing the model...", "Parsing the skin...", "Building widgets..."};

// A repeated pre-parse would show up here because Only keeps duplicates: "Pre-Parsing the
// model..." would then appear twice and the equality with kProgress would fail.
TEST_F(SkinUIBuilder, ParseRunsThePreParseOnlyWhenItHasNotRunAndReportsAFailedParse)
{
    const std::string path = m_folder.Write("skin.xml", "<SKIN><IMAGE/></SKIN>");
    ASSERT_TRUE(m_factory->Parse(path.c_str()));
    EXPECT_EQ(kProgress, Only(Entries(2), kProgress));
    EXPECT_TRUE(Entries(0).empty());

    // The log is cleared so that the second check counts only the messages of the explicit
    // PreParse followed by Parse.
    m_log.Clear();
    ASSERT_TRUE(m_factory->PreParse(path.c_str()));
    // The handler state from the first parse is reset before the same factory parses again.
    m_factory->ResetHandlerState();
    ASSERT_TRUE(m_factory->Parse(path.c_str()));
    EXPECT_EQ(kProgress, Only(Entries(2), kProgress)) << "one pre-parse only";

    // Unclosed element: the parse fails with its own message and the fatal error last; the
    // widgets built so far are taken apart with the skin record.
    m_log.Clear();
    m_factory->ResetHandlerState();
    // The first IMAGE is never closed, so the document is not well formed.
    const std::string broken = m_folder.Write("broken.xml", "<SKIN><IMAGE>\n<IMAGE/>\n</SKIN>");
    EXPECT_FALSE(m_factory->Parse(broken.c_str()));
    ASSERT_FALSE(Entries(0).empty());
    // Other kind-0 messages may come before this one, but the fatal error must be the last entry.
    EXPECT_EQ("Fatal error: skin parsing failed", Entries(0).back());
}

// One table row: the element name, the attribute text placed inside it, the ids its pre-parse must
// expose and the ids it must leave unexposed.
struct SDeclaration
{
    const char* element;
    const char* attributes;
    std::vector<const char*> declared;
    std::vector<const char*> notDeclared;
};

class PreParseDeclarations : public SkinUIBuilder, public ::testing::WithParamInterface<SDeclaration>
{
};

// Builds, for example, "<SKIN><TEXT string_id='s' .../></SKIN>" and runs only PreParse, so any
// exposure here comes from the pre-parse alone.
TEST_P(PreParseDeclarations, DeclareTheIdsTheirAttributesName)
{
    const SDeclaration& row = GetParam();
    const std::string path =
        m_folder.Write("skin.xml", std::string("<SKIN><") + row.element + " " + row.attributes + "/></SKIN>");
    ASSERT_TRUE(m_factory->PreParse(path.c_str()));
    for (const char* id : row.declared)
        EXPECT_TRUE(Model().GetExposure().IsExposed(id)) << id;
    for (const char* id : row.notDeclared)
        EXPECT_FALSE(Model().GetExposure().IsExposed(id)) << id;
}

// Every id attribute is given to every element at once, so each row shows which attributes that
// element reads and which it ignores. For TEXT only 's' is exposed, while 'p' and 'c' are not.
const char* const kAllIds = "string_id='s' param_id='p' x_param_id='xp' y_param_id='yp' z_param_id='zp' "
                            "param_info_id='i' x_param_info_id='xi' y_param_info_id='yi' z_param_info_id='zi' "
                            "curve_id='c' x_curve_id='xc' y_curve_id='yc' surface_id='sf' action_id='a1' "
                            "action='a2' x_zoom_param_id='xz' y_zoom_param_id='yz' x_offset_param_id='xo' "
                            "y_offset_param_id='yo'";

// For VIEW_3D with persistent_viewpoint='true', the six ids come from the element id plus
// ".transform." and an axis. 'TRUE' declares none of them, and an empty id declares nothing, not
// even ".transform.tx".
INSTANTIATE_TEST_SUITE_P(
    WidgetElements, PreParseDeclarations,
    ::testing::Values(SDeclaration{"TEXT", kAllIds, {"s"}, {"p", "c"}}, SDeclaration{"TOOLTIP", kAllIds, {"s"}, {"p"}},
                      SDeclaration{"TEXT_EDIT_BOX", kAllIds, {"s"}, {"p"}},
                      SDeclaration{"IMAGE_PARAM_KNOB", kAllIds, {"p"}, {"s", "xp"}},
                      SDeclaration{"PARAM_TOOLTIP", kAllIds, {"p"}, {"s"}},
                      SDeclaration{"INVISIBLE_PARAM_MENU_BUTTON", kAllIds, {"p"}, {"s"}},
                      SDeclaration{"XY_PARAM_PAD", kAllIds, {"xp", "yp", "zp"}, {"p", "xz"}},
                      SDeclaration{"XY_ZOOM_SELECT_PAD", kAllIds, {"xp", "yp", "xz", "yz", "xo", "yo"}, {"zp", "p"}},
                      SDeclaration{"RULER", kAllIds, {"i"}, {"xi", "p"}},
                      SDeclaration{"GRID_3D", kAllIds, {"xi", "yi", "zi"}, {"i"}},
                      SDeclaration{"CURVE_YSCALE", kAllIds, {"c"}, {"xc"}},
                      SDeclaration{"COLOR_SURFACE_3D", kAllIds, {"sf"}, {"c"}},
                      SDeclaration{"INVISIBLE_ACTION_BUTTON", kAllIds, {"a1", "a2"}, {"p"}},
                      SDeclaration{"XY_CURVES_3D", kAllIds, {"xc", "yc"}, {"c"}},
                      SDeclaration{"IMAGE", kAllIds, {}, {"s", "p", "c", "i"}},
                      SDeclaration{"VIEW_3D",
                                   "id='v' persistent_viewpoint='true'",
                                   {"v.transform.tx", "v.transform.ty", "v.transform.tz", "v.transform.rx",
                                    "v.transform.ry", "v.transform.rz"},
                                   {}},
                      SDeclaration{"VIEW_3D", "id='v' persistent_viewpoint='TRUE'", {}, {"v.transform.tx"}},
                      SDeclaration{"VIEW_3D", "id='' persistent_viewpoint='true'", {}, {".transform.tx"}}));

// One row: attributes for the SKIN element, attributes for the outer IMAGE 'a', and whether 'a'
// must end up as a native widget.
struct SInsertion
{
    const char* skinAttributes;
    const char* elementAttributes;
    bool native;
};

class Insertion : public SkinUIBuilder, public ::testing::WithParamInterface<SInsertion>
{
};

// The outer IMAGE 'a' holds an IMAGE 'inner', so each row checks both the element itself and a
// light child under it.
TEST_P(Insertion, AWidgetGoesNativeWithoutLightModeOrWhenItAsksForASystemWidget)
{
    const SInsertion& row = GetParam();
    ASSERT_TRUE(Load(std::string("<SKIN ") + row.skinAttributes + "><IMAGE id='a' " + row.elementAttributes +
                     "><IMAGE id='inner'/></IMAGE></SKIN>"));
    ASSERT_TRUE(m_built.count("a"));
    // The row's native flag must match whether the element built a native widget at all.
    EXPECT_EQ(row.native, m_built["a"].native != nullptr);
    if (row.native)
    {
        EXPECT_TRUE(m_built["a"].native->IsCreated());
    }
    // A light widget inside a native one joins the adapter's light tree unless light mode is off.
    EXPECT_EQ(std::string(row.skinAttributes).find("false") != std::string::npos, m_built["inner"].native != nullptr);
}

// Only the exact values 'false' for light_mode and 'true' for system_widget change the outcome;
// 'FALSE' and 'yes' leave the defaults.
INSTANTIATE_TEST_SUITE_P(LightMode, Insertion,
                         ::testing::Values(SInsertion{"", "", false}, SInsertion{"light_mode='true'", "", false},
                                           SInsertion{"light_mode='FALSE'", "", false},
                                           SInsertion{"light_mode='false'", "", true},
                                           SInsertion{"", "system_widget='true'", true},
                                           SInsertion{"", "system_widget='yes'", false}));

// Three IMAGE elements, one nested, still give the window a single subview, the root adapter, and
// that adapter has no native subviews of its own.
TEST_F(SkinUIBuilder, ByDefaultOnlyTheRootAdapterHasANativeView)
{
    ASSERT_TRUE(Load("<SKIN><IMAGE id='a'><IMAGE id='b'/></IMAGE><IMAGE id='c'/></SKIN>"));
    const std::vector<id> roots = Subviews(View(*m_windowWidget));
    ASSERT_EQ(1u, roots.size());
    EXPECT_TRUE(Subviews(roots[0]).empty());
}

// With light_mode='false' every IMAGE becomes native. Top-level views must appear under the window
// in file order (a, b, c), and a1 and a2 under a.
TEST_F(SkinUIBuilder, NativeWidgetsOpenParentsFirstInFileOrder)
{
    ASSERT_TRUE(Load("<SKIN light_mode='false'><IMAGE id='a'><IMAGE id='a1'/><IMAGE id='a2'/></IMAGE>"
                     "<IMAGE id='b'/><IMAGE id='c'/></SKIN>"));
    for (const char* name : {"a", "a1", "a2", "b", "c"})
        ASSERT_TRUE(m_built[name].native != nullptr && m_built[name].native->IsCreated()) << name;
    // The extra parentheses keep the braced list's commas from splitting the macro arguments.
    EXPECT_EQ((std::vector<id>{View(*m_built["a"].native), View(*m_built["b"].native), View(*m_built["c"].native)}),
              Subviews(View(*m_windowWidget)));
    EXPECT_EQ((std::vector<id>{View(*m_built["a1"].native), View(*m_built["a2"].native)}),
              Subviews(View(*m_built["a"].native)));
}

// A command that records whether it ran and whether it was deleted.
class CProbeCommand : public Tavro::Core::ICommand
{
public:
    // Logs "run <name>" when executed and "delete <name>" when destroyed. It keeps a reference to
    // events, so the vector must outlive every probe.
    CProbeCommand(std::vector<std::string>& events, std::string name) : m_events(events), m_name(std::move(name)) {}
    ~CProbeCommand() override { m_events.push_back("delete " + m_name); }
    void Execute() override { m_events.push_back("run " + m_name); }

private:
    std::vector<std::string>& m_events;
    std::string m_name;
};

TEST_F(SkinUIBuilder, RemovingAnOpenCancelsTheFirstItemOfItsKeyOnly)
{
    // These widgets serve only as open-list keys; the test compares their addresses.
    Tavro::GUI::CCustomWidget first, second, unknown;
    std::vector<std::string> events;
    CSkinUIElementsHandler& handler = Handler();
    // The handler is left to delete these commands: each deletion shows up as an event, and the
    // test never deletes them itself.
    handler.AddOpenListItem(&first, new CProbeCommand(events, "first#1"));
    handler.AddOpenListItem(&second, new CProbeCommand(events, "second"));
    handler.AddOpenListItem(&first, new CProbeCommand(events, "first#2"));

    // Removing a key that was never added neither runs nor deletes anything.
    handler.RemoveOpenListItem(&unknown);
    EXPECT_TRUE(events.empty());
    // Only the oldest item for &first is removed, and it is deleted without running; first#2 stays
    // queued.
    handler.RemoveOpenListItem(&first);
    EXPECT_EQ(std::vector<std::string>{"delete first#1"}, events);

    events.clear();
    handler.BuildWidgets();
    // BuildWidgets runs the remaining items in the order they were added and deletes each one
    // right after it runs.
    EXPECT_EQ((std::vector<std::string>{"run second", "delete second", "run first#2", "delete first#2"}), events);

    // Clear deletes what is queued without running it.
    events.clear();
    handler.AddOpenListItem(&first, new CProbeCommand(events, "late"));
    handler.Clear();
    EXPECT_EQ(std::vector<std::string>{"delete late"}, events);
}

// 'bare' has no param_id, so it gets exactly one kind-1 warning and no kind-0 error, and its
// control binds to the model's unknown-param placeholder.
TEST_F(SkinUIBuilder, AnElementWithoutItsIdWarnsAndStaysOnThePlaceholder)
{
    ASSERT_TRUE(Load("<SKIN><PARAM id='p'/><IMAGE_PARAM_KNOB id='bare'/><IMAGE_PARAM_KNOB id='bound' param_id='p'/>"
                     "</SKIN>"));
    EXPECT_EQ(std::vector<std::string>{"IMAGE_PARAM_KNOB, missing 'param_id'"}, Entries(1));
    EXPECT_TRUE(Entries(0).empty());
    // The comparison is by address: the control holds the model's placeholder object itself.
    EXPECT_EQ(&Model().GetUnknownParam(), &m_built["bare"].control->GetParam());
    EXPECT_EQ(Find<IParamObject>("p"), &m_built["bound"].control->GetParam());
}

// param_id='a.value' binds knob b to the value object that knob a exposes, not to p directly.
TEST_F(SkinUIBuilder, AControlBoundToAnotherControlsValueMovesInFineSteps)
{
    ASSERT_TRUE(Load("<SKIN><PARAM id='p' min='0' max='100'/>"
                     "<IMAGE_PARAM_KNOB id='a' param_id='p'/><IMAGE_PARAM_KNOB id='b' param_id='a.value'/></SKIN>"));
    IParamObject* value = Find<IParamObject>("a.value");
    ASSERT_NE(nullptr, value);
    EXPECT_EQ(2, value->GetInfo().GetType());
    EXPECT_EQ(value, &m_built["b"].control->GetParam());

    // Setting b to 0.37 moves a to the same normalized value, and p to 0 + 0.37 × (100 − 0) = 37
    // within its range.
    m_built["b"].control->SetNormalizedValue(0.37f);
    EXPECT_NEAR(0.37f, m_built["a"].control->GetNormalizedValue(), 1e-4f);
    EXPECT_NEAR(37.0f, Find<IParamObject>("p")->GetValue(), 1e-2f);
}

} // namespace

namespace {

using namespace SkinUITest;

// The state a collection body was recorded in, restored into a fresh handler for one item:
// the item's widgets join the container that surrounded the body, in its style, and the item
// takes the outer skin's refresh priority.
TEST_F(SkinUIBuilder, ACapturedStateRestoredIntoAnItemHandlerPlacesItsWidgetsInTheOuterContainer)
{
    // The container lives on the test's stack and stands in for the widget that surrounded the
    // collection body.
    Tavro::GUI::LightWidgets::CGraphicsLightWidget container(
        new Tavro::Graphics::CColorDrawer(Tavro::Graphics::CRGBColor(0, 0, 0), true), 1);
    Tavro::Containers::CNamedAttributes style;
    style.SetAttribute("text_color", "#0A0B0C");
    style.SetAttribute("font_size", "20");
    // Pushed as the current light container with no native container.
    Handler().PushContainer(nullptr, &container);
    Handler().PushStyle(style);
    // The captured state holds the container pushed above, the colour parsed from "#0A0B0C" as
    // 0x0A0B0C, and a 20-high font from font_size.
    const CSkinUIElementsHandler::CHandlerState state = Handler().CaptureState();
    EXPECT_EQ(&container, state.lightContainer);
    EXPECT_EQ(0x0A0B0C, state.textColor);
    EXPECT_EQ(20, state.font.GetHeight());
    // This is set after the capture, yet the item reports 2 below. The priority comes from the
    // outer skin passed to the item handler, not from the captured state.
    m_skin->SetRefreshPriority(2);

    // The item gets its own parser and skin data, sharing only the log with the outer skin.
    Tavro::SkinEngine::CSkinParser itemParser(&m_log);
    Tavro::SkinEngine::CGUISkinData item(nullptr, nullptr, &m_log);
    {
        // The inner scope destroys the item handler before item.Clear() runs below.
        CSkinUIElementsHandler itemHandler(&m_log, &itemParser, &item, &Tavro::GUI::CResourcesManager::GetInstance(),
                                           m_skin.get());
        itemHandler.RestoreState(state);
        itemHandler.SetActivateOnBuild(false);
        EXPECT_TRUE(itemHandler.CreateModelObjects(Tavro::Containers::CNamedAttributes()));
        EXPECT_EQ(2, item.GetRefreshPriority());
        // The child is allocated on the heap and the test never deletes it. The final check shows
        // it leaves the container once the item is cleared.
        auto* child = new Tavro::GUI::LightWidgets::CGraphicsLightWidget(
            new Tavro::Graphics::CColorDrawer(Tavro::Graphics::CRGBColor(0, 0, 0), true), 1);
        EXPECT_TRUE(itemHandler.InsertWidget(child, Tavro::Containers::CNamedAttributes(), true,
                                             Tavro::Core::C2DSize(5, 5), false, false, true));
        EXPECT_EQ(&container, child->GetParent());
        EXPECT_EQ(0x0A0B0C, itemHandler.GetCurrentTextColor());
        itemHandler.PopContainer();
        // The next item follows this one.
        EXPECT_EQ(child, itemHandler.SaveState().previousLightSibling);
        EXPECT_TRUE(itemHandler.BuildWidgets());
    }
    // Clearing the item must take its widget out of the outer container, which the empty iterator
    // checks next.
    item.Clear();
    std::unique_ptr<Tavro::Containers::TI2WaysIterator<Tavro::GUI::ILightWidget>> children(
        container.CreateChildrenIterator());
    // IsDone right after First means the container has no children left.
    children->First();
    EXPECT_TRUE(children->IsDone()) << "the item's widget went with the item";
}

} // namespace

namespace {

using namespace SkinUITest;

TEST_F(SkinUIBuilder, MouseSensitivityFollowsTheElementsDefaultUnlessTheSkinSaysOtherwise)
{
    // Only mouse_sensitive='false' turns sensitivity off; 'no' leaves the default on. 'd' is
    // native through system_widget='true'.
    ASSERT_TRUE(Load("<SKIN><IMAGE id='a'/><IMAGE id='b' mouse_sensitive='false'/><IMAGE id='c' mouse_sensitive='no'/>"
                     "<IMAGE id='d' system_widget='true' mouse_sensitive='false'/></SKIN>"));
    EXPECT_TRUE(m_built["a"].widget->IsMouseSensitive());
    EXPECT_FALSE(m_built["b"].widget->IsMouseSensitive());
    EXPECT_TRUE(m_built["c"].widget->IsMouseSensitive());
    EXPECT_FALSE(m_built["d"].widget->IsMouseSensitive());
    // The flag stays on the light widget; its adapter refuses the click because the widget does.
    auto* adapter = dynamic_cast<Tavro::GUI::CLightWidgetAdapter*>(m_built["d"].native);
    ASSERT_NE(nullptr, adapter);
    EXPECT_FALSE(adapter->HitTestPoint(Tavro::Core::C2DPoint(1, 1)));
}

} // namespace

namespace {

using namespace SkinUITest;

TEST_F(SkinUIBuilder, AWellFormedSkinLeavesEveryStackEmptyAndAResetClearsWhatAFailedOneLeft)
{
    // The outer IMAGE pushes a style and the inner one another. A well-formed skin pops both,
    // which leaves the current state equal to the base state.
    ASSERT_TRUE(Load("<SKIN text_color='#010203'><IMAGE font_size='30'><IMAGE text_color='#040506'/></IMAGE></SKIN>"));
    CSkinUIElementsHandler& handler = Handler();
    EXPECT_EQ(handler.GetBaseState().groupCell, handler.GetCurrentGroup());
    EXPECT_EQ(handler.GetBaseState().nativeContainer, handler.GetCurrentNativeContainer());
    EXPECT_EQ(handler.GetBaseState().lightContainer, handler.GetCurrentLightContainer());
    EXPECT_EQ(handler.GetBaseState().textColor, handler.GetCurrentTextColor());
    // The root SKIN's text_color '#010203', read as 0x010203, becomes the base state's colour.
    EXPECT_EQ(0x010203, handler.GetBaseState().textColor) << "the root's style is the base state's";

    // Pushes without matching pops leave the handler as an unclosed skin would.
    Tavro::GUI::LightWidgets::CGraphicsLightWidget widget(
        new Tavro::Graphics::CColorDrawer(Tavro::Graphics::CRGBColor(0, 0, 0), true), 1);
    handler.PushContainer(nullptr, &widget);
    handler.Push3DContainer(nullptr);
    handler.PushStyle(Tavro::Containers::CNamedAttributes());
    // After the reset the current light container and group are null and the text colour is 0,
    // instead of what was pushed above.
    m_factory->ResetHandlerState();
    EXPECT_EQ(nullptr, handler.GetCurrentLightContainer());
    EXPECT_EQ(nullptr, handler.GetCurrentGroup());
    EXPECT_EQ(0, handler.GetCurrentTextColor());
}

} // namespace
