// The capture-value wrappers over toolkit targets that the skin UI builder builds: every row
// whose target exists is instantiated in full here (with the read-only base of each writable
// row), and each is built as its creator will build it (local description, wrapper on the
// heap, description copied in) over real layout cells, widget and light-widget cells, layout
// options, 3-D objects, OpenGL views and 3-D viewers, or over a widget double for the widget
// interfaces.

#include "Tavro/Core/Align.h"
#include "Tavro/Core/CEventProvider.h"
#include "Tavro/Core/TArgEventProvider.h"
#include "Tavro/DataModel/Objects/CEnumToText.h"
#include "Tavro/DataModel/Objects/CParamInfo.h"
#include "Tavro/DataModel/Objects/CStringInfo.h"
#include "Tavro/DataModel/Templates/TCaptureValueWrapper.h"
#include "Tavro/DataModel/Templates/TConstCaptureValueWrapper.h"
#include "Tavro/GUI/CLightWidgetLayoutCell.h"
#include "Tavro/GUI/CWidgetLayoutCell.h"
#include "Tavro/GUI/IWidgetBase.h"
#include "Tavro/GUI/OSX/CCustomWidget.h"
#include "Tavro/GUI/OSX/CScopedAutoreleasePool.h"
#include "Tavro/GUI/OpenGL/C3DCompositeObject.h"
#include "Tavro/GUI/OpenGL/CGUI3DObjectViewer.h"
#include "Tavro/GUI/OpenGL/COpenGLWidget.h"
#include "Tavro/GUI/OpenGL/I3DObject.h"
#include "Tavro/Layout/CGroupLayoutCell.h"
#include "Tavro/Layout/CLayoutOptions.h"
#include "Tavro/Layout/ELayoutType.h"
#include "Tavro/Layout/IGroupLayoutCell.h"
#include "Tavro/Layout/ILayoutCell.h"
#include "Tavro/Layout/ILayoutOptions.h"

#include "LightWidgetFakes.h"
#include "Support/RecordingListener.h"
#include "TestWidget.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace Tavro::DataModel {

using Objects::CParamInfo;
using Objects::CStringInfo;
using Objects::IConstParamInfo;
using Objects::IConstStringInfo;

// One writable row: the wrapper and its read-only base.
#define TAVRO_WRITABLE_ROW(Target, TValue, TSet)                                                                       \
    template class TConstCaptureValueWrapper<Target, IConstParamInfo, CParamInfo, TValue, Core::CEventProvider>;       \
    template class TCaptureValueWrapper<Target, IConstParamInfo, CParamInfo, TValue, TSet, Core::CEventProvider>

// Explicitly instantiates each capture-value wrapper row over a toolkit target, then checks that
// every row, built the way its creator builds it, reads and writes its own target member.
// CToolkitTargets makes a fresh set of real targets for each test. Describe fills a local
// description, and Create puts the wrapper on the heap before copying that description in. The
// parameterised suites cover labelled rows, where Text turns a value into its label, and numeric
// rows, where the float handed in is converted to the member's type. Separate tests cover
// alignment rows that share labels, the OpenGL view's rotation with its captures, the viewer's
// text rows after a real draw, and the read-only mouse-over row.
TAVRO_WRITABLE_ROW(GUI::IObject, float, float);
TAVRO_WRITABLE_ROW(GUI::IObject, bool, bool);
TAVRO_WRITABLE_ROW(GUI::CLightWidgetLayoutCell, bool, bool);
TAVRO_WRITABLE_ROW(GUI::CWidgetLayoutCell, bool, bool);
TAVRO_WRITABLE_ROW(GUI::OpenGL::COpenGLWidget, float, float);
TAVRO_WRITABLE_ROW(GUI::OpenGL::I3DObject, float, float);
TAVRO_WRITABLE_ROW(GUI::OpenGL::I3DObject, bool, bool);
TAVRO_WRITABLE_ROW(Layout::ILayoutOptions, float, float);
// In these rows the value type is the alignment enum but the set type is int, so the wrapper's
// value type and set type differ, and both wrapper templates must compile in that form.
TAVRO_WRITABLE_ROW(Layout::ILayoutOptions, Core::Align::EHAlign, int);
TAVRO_WRITABLE_ROW(Layout::ILayoutOptions, Core::Align::EVAlign, int);
TAVRO_WRITABLE_ROW(Layout::ILayoutCell, bool, bool);
TAVRO_WRITABLE_ROW(Layout::IGroupLayoutCell, int, int);
TAVRO_WRITABLE_ROW(Layout::IGroupLayoutCell, Core::Align::EHAlign, int);
TAVRO_WRITABLE_ROW(Layout::IGroupLayoutCell, Core::Align::EVAlign, int);
TAVRO_WRITABLE_ROW(Layout::CGroupLayoutCell, int, int);
TAVRO_WRITABLE_ROW(Layout::CGroupLayoutCell, Layout::ELayoutType, int);
// Only the read-only base is instantiated here, because the mouse-over row has no setter;
// MouseOverRowFollowsTheWidget builds it directly.
template class TConstCaptureValueWrapper<GUI::IWidgetBase, IConstParamInfo, CParamInfo, bool, Core::CEventProvider>;
// A text row: string info with a const char* value, read-only, used by the viewer test over the
// renderer strings.
template class TConstCaptureValueWrapper<GUI::OpenGL::CGUI3DObjectViewer, IConstStringInfo, CStringInfo, const char*,
                                         Core::CEventProvider>;

#undef TAVRO_WRITABLE_ROW

} // namespace Tavro::DataModel

namespace Tavro::Tests {
namespace {

using DataModel::Objects::CEnumToText;
using DataModel::Objects::CParamInfo;
using DataModel::Objects::CStringInfo;
using DataModel::Objects::IConstParamInfo;
using DataModel::Objects::IConstStringInfo;
using IWrapper = DataModel::TICaptureObjectWrapper<float, IConstParamInfo>;

// Fixes the info types and the event provider, so each row below names only its target, its value
// type and its set type.
template <class Target, class TValue, class TSet>
using TRow = DataModel::TCaptureValueWrapper<Target, IConstParamInfo, CParamInfo, TValue, TSet, Core::CEventProvider>;

// The texts the skin UI builder attaches; the alignment rows of the options and of the group
// cell share theirs.
constexpr const char* kFalseTrue = "false;true";
// Labels are separated by semicolons. The label at position k names the value firstValue + k given
// to CEnumToText, so "Hide;Show" reads 0 as Hide and 1 as Show.
constexpr const char* kHideShow = "Hide;Show";
constexpr const char* kHAlignLabels = "left;center;right";
constexpr const char* kVAlignLabels = "top;center;bottom";
// The GroupLayoutType row expects eLayoutRow, eLayoutColumn and eLayoutStack to read horizontal,
// vertical and stack, in that order from its first value.
constexpr const char* kLayoutTypeLabels = "horizontal;vertical;stack";

// A widget as far as the wrappers see one: opacity, focus and mouse-over with their events.
// Every setter fires only on a real change, without a view; the test sets the mouse-over,
// which a widget of the toolkit takes from the pointer.
class CWidgetDouble : public virtual GUI::IWidgetBase
{
public:
    // The members up to GetHostPosition are inert: they return fixed values or do nothing, and
    // every event they hand out is the shared m_unused.
    void SetEnabled(bool) override {}
    bool IsEnabled() const override { return true; }
    // Every event the wrappers do not use comes back as the one m_unused provider, so nothing
    // listens to it in these tests.
    Core::IEventProvider& GetEnabledChangedEvent() const override { return m_unused; }
    Core::C2DSize GetSize() const override { return {}; }
    Core::IEventProvider& GetSizeChangedEvent() const override { return m_unused; }
    void SetSize(const Core::C2DSize&) override {}

    void* GetNativeWindow() const override { return nullptr; }
    void Show(bool) override {}
    bool IsVisible() const override { return true; }
    bool IsReallyVisible() const override { return true; }
    Core::IEventProvider& GetVisibilityChangedEvent() const override { return m_unused; }
    void SetPosition(const Core::C2DPoint&) override {}
    void Move(const Core::C2DPoint&) override {}
    Core::C2DPoint GetPosition() const override { return {}; }
    void BringToFront() override {}
    bool IsTransparent() const override { return false; }
    // Goes through Change, so setting the focus it already has fires nothing. The WidgetFocus row
    // relies on the bool conversion: 0.5 arrives as true and reads back as 1.
    void SetFocus(bool focus) override { Change(m_focus, focus, m_focusChanged); }
    bool HasFocus() const override { return m_focus; }
    Core::IEventProvider& GetFocusChangedEvent() const override { return m_focusChanged; }
    // Opacity starts at 1; the WidgetOpacity row sets 0.5, which differs and so fires
    // m_opacityChanged once.
    void SetOpacity(float opacity) override { Change(m_opacity, opacity, m_opacityChanged); }
    float GetOpacity() const override { return m_opacity; }
    Core::IEventProvider& GetOpacityChangedEvent() const override { return m_opacityChanged; }
    Core::TArgEventProvider<const GUI::IEvent&>& GetEventProvider() override { return m_events; }

    void SetAutoFocus(bool) override {}
    bool IsAutoFocus() const override { return false; }
    // Returns only what SetMouseOver last stored, starting at false, which is why the mouse-over
    // row first reads 0.
    bool IsMouseOver() const override { return m_mouseOver; }
    bool HitTest(const Core::C2DPoint&) const override { return false; }
    Core::TArgEventProvider<const Core::C2DPoint&>& GetPointEventProvider() override { return m_points; }
    Core::IEventProvider& GetMouseOverChangedEvent() const override { return m_mouseOverChanged; }
    void SetMouseSensitive(bool) override {}
    bool IsMouseSensitive() const override { return true; }
    void InvalidateRect(const Core::C2DRectangle&) override {}
    void Invalidate() override {}
    void SetCursor(const GUI::ICursor*) override {}
    GUI::ICursor* GetCursor() const override { return nullptr; }
    Core::C2DPoint GetHostPosition() const override { return {}; }

    // What the mouse-enter and -leave handling of a widget does.
    void SetMouseOver(bool over) { Change(m_mouseOver, over, m_mouseOverChanged); }

private:
    // Stores value and notifies only when it differs from field. A repeated set with the same
    // value is a no-op and fires no listener.
    template <class T>
    static void Change(T& field, T value, Core::CEventProvider& changed)
    {
        if (field != value)
        {
            field = value;
            changed.Notify();
        }
    }

    // Opacity starts at 1, and focus and mouse-over start off. The tests read these starting
    // values as each row's default.
    float m_opacity = 1.0f;
    bool m_focus = false;
    bool m_mouseOver = false;
    // Mutable because the const getters hand out non-const references to these providers for
    // listeners to attach to.
    mutable Core::CEventProvider m_opacityChanged;
    mutable Core::CEventProvider m_focusChanged;
    mutable Core::CEventProvider m_mouseOverChanged;
    mutable Core::CEventProvider m_unused;
    Core::TArgEventProvider<const GUI::IEvent&> m_events;
    Core::TArgEventProvider<const Core::C2DPoint&> m_points;
};

// The real targets: a column holding a row cell (the options are the column's record of that
// child), a 3-D object, the cells of a native widget (without its view) and of a light widget,
// an OpenGL view (without its native view), and the widget double.
struct CToolkitTargets
{
    // options takes the reference AddCell returns for row's record in column. Members are
    // initialised in declaration order, so column and row are both built before this initialiser
    // runs.
    CToolkitTargets() : options(column.AddCell(row, Layout::CLayoutOptions(), 1)) {}

    Layout::CGroupLayoutCell column{0, 0, 2, 2, 5, Layout::eLayoutColumn};
    // Starts as a row with eLayoutRow orientation, which the GroupLayoutType row reads as its
    // initial value and default.
    Layout::CGroupLayoutCell* row = new Layout::CGroupLayoutCell(0, 0, 3, 4, 6, Layout::eLayoutRow);
    // Points at the column's record of row, as returned by AddCell. It stays null only until the
    // constructor body is reached.
    Layout::ILayoutOptions* options;
    GUI::OpenGL::C3DCompositeObject object;
    GUITest::CTestWidget nativeWidget;
    // Built over nativeWidget, which is declared just before it and so constructed first.
    // Reordering these two members would hand the cell an unbuilt widget.
    GUI::CWidgetLayoutCell widgetCell{nativeWidget, 0, 0, 0, Layout::eLayoutRow};
    Test::CFlatLightWidget lightWidget;
    // Built over lightWidget, which likewise must stay declared before this cell.
    GUI::CLightWidgetLayoutCell lightWidgetCell{lightWidget, 0, 0, 0, Layout::eLayoutRow};
    GUI::OpenGL::COpenGLWidget view;
    // The widget double, whose opacity, focus and mouse-over the widget rows read and write.
    CWidgetDouble widget;
};

// Step 2 of a creator: a local description at the defaults, with the name, the range, the
// labels (owned) where given, the default, and the type last.
CParamInfo Describe(const char* name, float minimum, float maximum, float defaultValue, int type, const char* labels,
                    int firstValue)
{
    // Starts from a default-constructed description, so any field not set below keeps its default.
    CParamInfo local;
    local.SetName(name);
    local.SetMinValue(minimum);
    local.SetMaxValue(maximum);
    // With labels null, as for every numeric row, no value-to-text conversion is attached.
    if (labels != nullptr)
    {
        // The true flag marks the converter as owned by the description; the converter maps label
        // k to firstValue + k.
        local.SetValueToText(new CEnumToText(labels, firstValue), true);
    }
    local.SetDefaultValue(defaultValue);
    local.SetType(type);
    // Returned by value; Create copies it into the wrapper's own description, so this local can go
    // away afterwards.
    return local;
}

// Steps 3 and 4: the wrapper on the heap with the target, its members and its sources, then
// the description copied in.
template <class TWrapper, class... TArgs>
std::unique_ptr<IWrapper> Create(const CParamInfo& local, TArgs&&... arguments)
{
    // Forwards the target, getter, setter and event sources to the wrapper's constructor
    // unchanged.
    auto wrapper = std::make_unique<TWrapper>(std::forward<TArgs>(arguments)...);
    // The description is copied in only after construction, so the wrapper's info reads the name,
    // range, labels and type from here on.
    wrapper->GetWritableInfo().CopyFrom(local);
    // The unique_ptr to the concrete wrapper converts to one over IWrapper on return.
    return wrapper;
}

// Asks the description's value-to-text converter for the label of value.
std::string Text(const IConstParamInfo& info, float value)
{
    char* text = nullptr;
    // ToText fills text with a buffer that this function releases with delete[] once it has been
    // copied into result.
    info.GetValueToText().ToText(&text, value);
    std::string result = text;
    delete[] text;
    return result;
}

// ---- rows with labels

struct CLabelledRow
{
    // Used both as the description's name and as the test name suffix.
    const char* name;
    const char* labels;
    // The description type; the bool rows use 0 and the alignment and layout-type rows use 1.
    int type;
    // Each value the target can take, in order from the first, with the label it must read.
    std::vector<std::pair<int, const char*>> values;
    // Builds the row the way its creator does, over the given targets and the local description.
    std::function<std::unique_ptr<IWrapper>(CToolkitTargets&, const CParamInfo&)> build;
    // The target's own member, read directly.
    std::function<int(const CToolkitTargets&)> read;
};

// GoogleTest uses this to print a parameter, so a failure names the row rather than dumping its
// bytes.
void PrintTo(const CLabelledRow& row, std::ostream* out)
{
    *out << row.name;
}

class LabelledToolkitRows : public ::testing::TestWithParam<CLabelledRow>
{
};

// For each labelled row, checks the copied description, then walks every value through the wrapper
// and back from the target.
TEST_P(LabelledToolkitRows, ReachTheirOwnMemberAndReadTheirLabels)
{
    const CLabelledRow& row = GetParam();
    CToolkitTargets targets;
    // The first and last listed values become the description's minimum and maximum; for the
    // alignments that is 0 and 2.
    const int first = row.values.front().first;
    const int last = row.values.back().first;
    // Read from the target before the wrapper exists, so the default and the first GetValue must
    // both equal the target's own starting value.
    const int initial = row.read(targets);
    const std::unique_ptr<IWrapper> wrapper =
        row.build(targets, Describe(row.name, static_cast<float>(first), static_cast<float>(last),
                                    static_cast<float>(initial), row.type, row.labels, first));
    const IConstParamInfo& info = wrapper->GetInfo();
    EXPECT_STREQ(info.GetName(), row.name);
    EXPECT_EQ(info.GetType(), row.type);
    EXPECT_EQ(info.GetMinValue(), static_cast<float>(first));
    EXPECT_EQ(info.GetMaxValue(), static_cast<float>(last));
    EXPECT_EQ(info.GetDefaultValue(), static_cast<float>(initial));
    EXPECT_EQ(wrapper->GetValue(), static_cast<float>(initial));

    // Walks the values from last to first. For GroupContentHAlign this sets 2, 1 and 0 and expects
    // right, center and left.
    for (auto it = row.values.rbegin(); it != row.values.rend(); ++it)
    {
        // The wrapper takes a float and hands the converted value to the target's setter.
        wrapper->SetValue(static_cast<float>(it->first));
        EXPECT_EQ(row.read(targets), it->first) << "the setter reached the target's member";
        EXPECT_EQ(wrapper->GetValue(), static_cast<float>(it->first));
        // The label comes from the description's converter applied to the wrapper's value, so a
        // label list out of step with the values fails here.
        EXPECT_EQ(Text(info, wrapper->GetValue()), it->second);
    }

    // Truncated, not rounded: 1.9 hands 1 to the setter.
    wrapper->SetValue(static_cast<float>(first));
    wrapper->SetValue(1.9f);
    // The setter gets 1 because 1.9 converts to 1 for an int set type and to true for a bool one,
    // which both read back as 1.
    EXPECT_EQ(row.read(targets), 1);
}

using Core::Align::EHAlign;
using Core::Align::EVAlign;
using GUI::CLightWidgetLayoutCell;
using GUI::CWidgetLayoutCell;
using GUI::OpenGL::I3DObject;
using Layout::CGroupLayoutCell;
using Layout::IGroupLayoutCell;
using Layout::ILayoutCell;
using Layout::ILayoutOptions;

// Shared by the options and group-cell horizontal rows, which read the same labels for the same
// values.
const std::vector<std::pair<int, const char*>> kHAlignValues = {
    {Core::Align::eHAlignLeft, "left"}, {Core::Align::eHAlignCenter, "center"}, {Core::Align::eHAlignRight, "right"}};
const std::vector<std::pair<int, const char*>> kVAlignValues = {
    {Core::Align::eVAlignTop, "top"}, {Core::Align::eVAlignCenter, "center"}, {Core::Align::eVAlignBottom, "bottom"}};

// The name generator uses each row's name, so the names must stay unique and be valid test-name
// identifiers.
INSTANTIATE_TEST_SUITE_P(
    Rows, LabelledToolkitRows,
    ::testing::Values(
        CLabelledRow{"ObjectVisible",
                     kFalseTrue,
                     0,
                     {{0, "false"}, {1, "true"}},
                     [](CToolkitTargets& t, const CParamInfo& local) {
                         // No changed event is passed for the 3-D object, so the wrapper's own
                         // value-changed event is the only one available.
                         return Create<TRow<I3DObject, bool, bool>>(local, &t.object, &I3DObject::IsVisible,
                                                                    &I3DObject::SetVisible, nullptr, nullptr, nullptr,
                                                                    nullptr, nullptr);
                     },
                     [](const CToolkitTargets& t) { return t.object.IsVisible() ? 1 : 0; }},
        CLabelledRow{"WidgetCellShown",
                     kHideShow,
                     0,
                     {{0, "Hide"}, {1, "Show"}},
                     [](CToolkitTargets& t, const CParamInfo& local) {
                         // The getter and setter act on the cell's flag, while the read below also
                         // checks that the native widget followed it.
                         return Create<TRow<CWidgetLayoutCell, bool, bool>>(
                             local, &t.widgetCell, &CWidgetLayoutCell::IsWidgetVisible,
                             &CWidgetLayoutCell::SetWidgetVisible, nullptr, nullptr, nullptr, nullptr, nullptr);
                     },
                     [](const CToolkitTargets& t) {
                         // The cell's flag, and the widget shown or hidden with it.
                         EXPECT_EQ(t.widgetCell.IsWidgetVisible(), t.nativeWidget.IsVisible());
                         // The equality check before this runs at every read, so each value the
                         // loop sets is checked on both the cell and the widget.
                         return t.widgetCell.IsWidgetVisible() ? 1 : 0;
                     }},
        CLabelledRow{"LightWidgetCellShown",
                     kHideShow,
                     0,
                     {{0, "Hide"}, {1, "Show"}},
                     [](CToolkitTargets& t, const CParamInfo& local) {
                         // Like the native cell, but over the light widget's cell, whose widget
                         // must follow the flag too.
                         return Create<TRow<CLightWidgetLayoutCell, bool, bool>>(
                             local, &t.lightWidgetCell, &CLightWidgetLayoutCell::IsWidgetVisible,
                             &CLightWidgetLayoutCell::SetWidgetVisible, nullptr, nullptr, nullptr, nullptr, nullptr);
                     },
                     [](const CToolkitTargets& t) {
                         // The light widget's own visibility must agree with the cell's flag at
                         // every read.
                         EXPECT_EQ(t.lightWidgetCell.IsWidgetVisible(), t.lightWidget.IsVisible());
                         return t.lightWidgetCell.IsWidgetVisible() ? 1 : 0;
                     }},
        CLabelledRow{"CellDisplay",
                     kFalseTrue,
                     0,
                     {{0, "false"}, {1, "true"}},
                     [](CToolkitTargets& t, const CParamInfo& local) {
                         // row is handed over as a plain ILayoutCell, so only the cell-level
                         // visibility is reached, not anything specific to a group.
                         return Create<TRow<ILayoutCell, bool, bool>>(local, t.row, &ILayoutCell::IsVisible,
                                                                      &ILayoutCell::SetVisible, nullptr, nullptr,
                                                                      nullptr, nullptr, nullptr);
                     },
                     [](const CToolkitTargets& t) { return t.row->IsVisible() ? 1 : 0; }},
        CLabelledRow{"OptionsHAlign", kHAlignLabels, 1, kHAlignValues,
                     [](CToolkitTargets& t, const CParamInfo& local) {
                         // The options' changed event is passed as the value's event source; the
                         // shared-labels test shows it firing for every options row.
                         return Create<TRow<ILayoutOptions, EHAlign, int>>(
                             local, t.options, &ILayoutOptions::GetHorizontalAlignment,
                             &ILayoutOptions::SetHorizontalAlignment, nullptr, nullptr, &t.options->GetChangedEvent(),
                             nullptr, nullptr);
                     },
                     [](const CToolkitTargets& t) { return t.options->GetHorizontalAlignment(); }},
        CLabelledRow{"OptionsVAlign", kVAlignLabels, 1, kVAlignValues,
                     [](CToolkitTargets& t, const CParamInfo& local) {
                         // The vertical alignment uses the same options changed event as the
                         // horizontal one.
                         return Create<TRow<ILayoutOptions, EVAlign, int>>(
                             local, t.options, &ILayoutOptions::GetVerticalAlignment,
                             &ILayoutOptions::SetVerticalAlignment, nullptr, nullptr, &t.options->GetChangedEvent(),
                             nullptr, nullptr);
                     },
                     [](const CToolkitTargets& t) { return t.options->GetVerticalAlignment(); }},
        CLabelledRow{"GroupContentHAlign", kHAlignLabels, 1, kHAlignValues,
                     [](CToolkitTargets& t, const CParamInfo& local) {
                         // A group cell passes no changed event, so the wrapper fires its own
                         // value-changed event when set, as the shared-labels test expects.
                         return Create<TRow<IGroupLayoutCell, EHAlign, int>>(
                             local, t.row, &IGroupLayoutCell::GetHorizontalContentAlignment,
                             &IGroupLayoutCell::SetHorizontalContentAlignment, nullptr, nullptr, nullptr, nullptr,
                             nullptr);
                     },
                     [](const CToolkitTargets& t) { return t.row->GetHorizontalContentAlignment(); }},
        CLabelledRow{"GroupContentVAlign", kVAlignLabels, 1, kVAlignValues,
                     [](CToolkitTargets& t, const CParamInfo& local) {
                         return Create<TRow<IGroupLayoutCell, EVAlign, int>>(
                             local, t.row, &IGroupLayoutCell::GetVerticalContentAlignment,
                             &IGroupLayoutCell::SetVerticalContentAlignment, nullptr, nullptr, nullptr, nullptr,
                             nullptr);
                     },
                     [](const CToolkitTargets& t) { return t.row->GetVerticalContentAlignment(); }},
        CLabelledRow{
            "GroupLayoutType",
            kLayoutTypeLabels,
            1,
            {{Layout::eLayoutRow, "horizontal"}, {Layout::eLayoutColumn, "vertical"}, {Layout::eLayoutStack, "stack"}},
            [](CToolkitTargets& t, const CParamInfo& local) {
                // The orientation getter and setter of the concrete group cell; the values run
                // from eLayoutRow, the row's starting orientation.
                return Create<TRow<CGroupLayoutCell, Layout::ELayoutType, int>>(
                    local, t.row, &CGroupLayoutCell::GetOrientation, &CGroupLayoutCell::SetOrientation, nullptr,
                    nullptr, nullptr, nullptr, nullptr);
            },
            [](const CToolkitTargets& t) { return t.row->GetOrientation(); }}),
    [](const ::testing::TestParamInfo<CLabelledRow>& info) { return info.param.name; });

// ---- numeric rows

struct CNumericRow
{
    const char* name;
    float given;
    // Differs from given where the member's type truncates: 7.9 becomes 7 for an int margin, and
    // 0.5 becomes 1 for a bool focus.
    float stored; // what the target's member holds afterwards
    std::function<std::unique_ptr<IWrapper>(CToolkitTargets&, const CParamInfo&)> build;
    std::function<float(const CToolkitTargets&)> read;
};

void PrintTo(const CNumericRow& row, std::ostream* out)
{
    *out << row.name;
}

class NumericToolkitRows : public ::testing::TestWithParam<CNumericRow>
{
};

// Describes each numeric row with range 0 to 100, type 2 and no labels, with the target's current
// value as the default.
TEST_P(NumericToolkitRows, HandTheirMemberTheConvertedValue)
{
    const CNumericRow& row = GetParam();
    CToolkitTargets targets;
    const std::unique_ptr<IWrapper> wrapper =
        row.build(targets, Describe(row.name, 0.0f, 100.0f, row.read(targets), 2, nullptr, 0));
    wrapper->SetValue(row.given);
    // Compared exactly, so stored must be exactly representable after the round trip through the
    // member's type.
    EXPECT_EQ(row.read(targets), row.stored);
    EXPECT_EQ(wrapper->GetValue(), row.stored);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, NumericToolkitRows,
    ::testing::Values(
        CNumericRow{"ObjectOpacity", 0.25f, 0.25f,
                    [](CToolkitTargets& t, const CParamInfo& local) {
                        // The 3-D object's opacity, passed with no changed or capture events.
                        return Create<TRow<I3DObject, float, float>>(local, &t.object, &I3DObject::GetOpacity,
                                                                     &I3DObject::SetOpacity, nullptr, nullptr, nullptr,
                                                                     nullptr, nullptr);
                    },
                    [](const CToolkitTargets& t) { return t.object.GetOpacity(); }},
        CNumericRow{"ViewTranslationZ", -2.5f, -2.5f,
                    [](CToolkitTargets& t, const CParamInfo& local) {
                        using GUI::OpenGL::COpenGLWidget;
                        // Besides its changed event, the translation row takes the view capture's
                        // begin and end events, as the rotation test does.
                        return Create<TRow<COpenGLWidget, float, float>>(
                            local, &t.view, &COpenGLWidget::GetTranslationZ, &COpenGLWidget::SetTranslationZ, nullptr,
                            nullptr, &t.view.GetTranslationZChangedEvent(), &t.view.GetCapture().GetCaptureBeginEvent(),
                            &t.view.GetCapture().GetCaptureEndEvent());
                    },
                    [](const CToolkitTargets& t) { return t.view.GetTranslationZ(); }},
        CNumericRow{"ViewXRatio", 0.5f, 0.5f,
                    [](CToolkitTargets& t, const CParamInfo& local) {
                        using GUI::OpenGL::COpenGLWidget;
                        // The X ratio is passed with no events, so only the wrapper's own
                        // value-changed event can report a change.
                        return Create<TRow<COpenGLWidget, float, float>>(local, &t.view, &COpenGLWidget::GetXRatio,
                                                                         &COpenGLWidget::SetXRatio, nullptr, nullptr,
                                                                         nullptr, nullptr, nullptr);
                    },
                    [](const CToolkitTargets& t) { return t.view.GetXRatio(); }},
        CNumericRow{"OptionsWeight", 2.5f, 2.5f,
                    [](CToolkitTargets& t, const CParamInfo& local) {
                        // The options weight shares the options changed event with the alignment
                        // rows.
                        return Create<TRow<ILayoutOptions, float, float>>(
                            local, t.options, &ILayoutOptions::GetWeight, &ILayoutOptions::SetWeight, nullptr, nullptr,
                            &t.options->GetChangedEvent(), nullptr, nullptr);
                    },
                    [](const CToolkitTargets& t) { return t.options->GetWeight(); }},
        CNumericRow{"GroupMarginX", 7.9f, 7.0f,
                    [](CToolkitTargets& t, const CParamInfo& local) {
                        // The int margin truncates 7.9 to 7, which GetValue then also reports.
                        return Create<TRow<IGroupLayoutCell, int, int>>(local, t.row, &IGroupLayoutCell::GetMarginX,
                                                                        &IGroupLayoutCell::SetMarginX, nullptr, nullptr,
                                                                        nullptr, nullptr, nullptr);
                    },
                    [](const CToolkitTargets& t) { return static_cast<float>(t.row->GetMarginX()); }},
        CNumericRow{"GroupMarginY", 9.0f, 9.0f,
                    [](CToolkitTargets& t, const CParamInfo& local) {
                        // A whole number passes through the int conversion unchanged: 9.0 reads
                        // back as 9.
                        return Create<TRow<IGroupLayoutCell, int, int>>(local, t.row, &IGroupLayoutCell::GetMarginY,
                                                                        &IGroupLayoutCell::SetMarginY, nullptr, nullptr,
                                                                        nullptr, nullptr, nullptr);
                    },
                    [](const CToolkitTargets& t) { return static_cast<float>(t.row->GetMarginY()); }},
        CNumericRow{"GroupSpacing", 12.5f, 12.0f,
                    [](CToolkitTargets& t, const CParamInfo& local) {
                        // Spacing is reached through the concrete cell, and 12.5 truncates to 12.
                        return Create<TRow<CGroupLayoutCell, int, int>>(local, t.row, &CGroupLayoutCell::GetSpacing,
                                                                        &CGroupLayoutCell::SetSpacing, nullptr, nullptr,
                                                                        nullptr, nullptr, nullptr);
                    },
                    [](const CToolkitTargets& t) { return static_cast<float>(t.row->GetSpacing()); }},
        CNumericRow{"WidgetOpacity", 0.5f, 0.5f,
                    [](CToolkitTargets& t, const CParamInfo& local) {
                        // The double is handed over as a GUI::IObject, whose opacity getter and
                        // setter the wrapper calls.
                        return Create<TRow<GUI::IObject, float, float>>(
                            local, &t.widget, &GUI::IObject::GetOpacity, &GUI::IObject::SetOpacity, nullptr, nullptr,
                            &t.widget.GetOpacityChangedEvent(), nullptr, nullptr);
                    },
                    [](const CToolkitTargets& t) { return t.widget.GetOpacity(); }},
        CNumericRow{"WidgetFocus", 0.5f, 1.0f,
                    [](CToolkitTargets& t, const CParamInfo& local) {
                        // Focus is a bool member, so 0.5 is stored as true and read back as 1.
                        return Create<TRow<GUI::IObject, bool, bool>>(
                            local, &t.widget, &GUI::IObject::HasFocus, &GUI::IObject::SetFocus, nullptr, nullptr,
                            &t.widget.GetFocusChangedEvent(), nullptr, nullptr);
                    },
                    [](const CToolkitTargets& t) { return t.widget.HasFocus() ? 1.0f : 0.0f; }}),
    [](const ::testing::TestParamInfo<CNumericRow>& info) { return info.param.name; });

// ---- the shared alignment labels

TEST(ToolkitWrapperRows, OptionsAndGroupAlignmentsShareLabelsButEachReachesItsOwnMember)
{
    // Builds the four alignment rows over one set of targets, two over the options and two over
    // the row cell.
    CToolkitTargets targets;
    // Range 0 to 2, default 1, type 1, and the label list starting at 0.
    auto describe = [](const char* labels) { return Describe("align", 0, 2, 1, 1, labels, 0); };
    const std::unique_ptr<IWrapper> optionsH = Create<TRow<ILayoutOptions, EHAlign, int>>(
        describe(kHAlignLabels), targets.options, &ILayoutOptions::GetHorizontalAlignment,
        &ILayoutOptions::SetHorizontalAlignment, nullptr, nullptr, &targets.options->GetChangedEvent(), nullptr,
        nullptr);
    const std::unique_ptr<IWrapper> groupH = Create<TRow<IGroupLayoutCell, EHAlign, int>>(
        describe(kHAlignLabels), targets.row, &IGroupLayoutCell::GetHorizontalContentAlignment,
        &IGroupLayoutCell::SetHorizontalContentAlignment, nullptr, nullptr, nullptr, nullptr, nullptr);
    const std::unique_ptr<IWrapper> optionsV = Create<TRow<ILayoutOptions, EVAlign, int>>(
        describe(kVAlignLabels), targets.options, &ILayoutOptions::GetVerticalAlignment,
        &ILayoutOptions::SetVerticalAlignment, nullptr, nullptr, &targets.options->GetChangedEvent(), nullptr, nullptr);
    const std::unique_ptr<IWrapper> groupV = Create<TRow<IGroupLayoutCell, EVAlign, int>>(
        describe(kVAlignLabels), targets.row, &IGroupLayoutCell::GetVerticalContentAlignment,
        &IGroupLayoutCell::SetVerticalContentAlignment, nullptr, nullptr, nullptr, nullptr, nullptr);
    // Each of the three values must read the same label from the options row and from the matching
    // group row.
    for (float value : {0.0f, 1.0f, 2.0f})
    {
        EXPECT_EQ(Text(optionsH->GetInfo(), value), Text(groupH->GetInfo(), value));
        EXPECT_EQ(Text(optionsV->GetInfo(), value), Text(groupV->GetInfo(), value));
    }
    // Listens on one horizontal row of each kind to count who fires on each set.
    CRecordingListener optionsHChanged;
    CRecordingListener groupHChanged;
    optionsH->GetValueChangedEvent().AddListener(&optionsHChanged);
    groupH->GetValueChangedEvent().AddListener(&groupHChanged);

    // Options start centred, the row's content at the left and top.
    groupH->SetValue(2.0f);
    // The row cell's vertical content alignment moves to 2 along with the horizontal one.
    groupV->SetValue(2.0f);
    EXPECT_EQ(targets.row->GetHorizontalContentAlignment(), 2);
    EXPECT_EQ(targets.row->GetVerticalContentAlignment(), 2);
    // The options keep their starting value 1, so setting the group rows did not reach them.
    EXPECT_EQ(targets.options->GetHorizontalAlignment(), 1);
    EXPECT_EQ(targets.options->GetVerticalAlignment(), 1);
    // The options' changed event did not fire, because only the group cell was set.
    EXPECT_EQ(optionsHChanged.GetCount(), 0);
    EXPECT_EQ(groupHChanged.GetCount(), 1) << "a cell has no changed event: the wrapper fires itself";

    // Setting both options rows fires the options' one changed event twice, and optionsH's
    // listener sees both.
    optionsH->SetValue(0.0f);
    optionsV->SetValue(0.0f);
    EXPECT_EQ(targets.options->GetHorizontalAlignment(), 0);
    EXPECT_EQ(targets.options->GetVerticalAlignment(), 0);
    // The row cell keeps the 2 it was given above, so the options rows did not reach it.
    EXPECT_EQ(targets.row->GetHorizontalContentAlignment(), 2);
    EXPECT_EQ(targets.row->GetVerticalContentAlignment(), 2);
    EXPECT_EQ(optionsHChanged.GetCount(), 2) << "the options' one changed event serves every options row";
    EXPECT_EQ(groupHChanged.GetCount(), 1);
    // Each wrapper reads its own target: 0 through the options and 2 through the group cell.
    EXPECT_EQ(optionsH->GetValue(), 0.0f);
    EXPECT_EQ(groupH->GetValue(), 2.0f);

    // Detached before the listeners leave scope, so the events hold no pointer to a destroyed
    // listener.
    optionsH->GetValueChangedEvent().DetachListener(&optionsHChanged);
    groupH->GetValueChangedEvent().DetachListener(&groupHChanged);
}

// ---- the OpenGL view's rows

TEST(ToolkitWrapperRows, ViewRotationRowTakesDegreesAndFollowsTheViewsGestures)
{
    using GUI::OpenGL::COpenGLWidget;
    // The rotation row takes degrees from -180 to 180, with the view's changed event and the view
    // capture's begin and end events.
    CToolkitTargets targets;
    COpenGLWidget& view = targets.view;
    const std::unique_ptr<IWrapper> wrapper = Create<TRow<COpenGLWidget, float, float>>(
        Describe("v.transform.ry", -180, 180, 0, 2, nullptr, 0), &view, &COpenGLWidget::GetRotationY,
        &COpenGLWidget::SetRotationY, nullptr, nullptr, &view.GetRotationYChangedEvent(),
        &view.GetCapture().GetCaptureBeginEvent(), &view.GetCapture().GetCaptureEndEvent());
    CRecordingListener changed;
    CRecordingListener begun;
    CRecordingListener ended;
    wrapper->GetValueChangedEvent().AddListener(&changed);
    wrapper->GetCaptureBeginEvent().AddListener(&begun);
    wrapper->GetCaptureEndEvent().AddListener(&ended);

    // 90 degrees goes to the view's Y rotation; both checks allow a difference of 1e-5 rather than
    // comparing exactly.
    wrapper->SetValue(90.0f);
    EXPECT_NEAR(view.GetRotationY(), 90.0f, 1e-5);
    EXPECT_NEAR(wrapper->GetValue(), 90.0f, 1e-5);
    EXPECT_EQ(changed.GetCount(), 1) << "through the view's event, not the wrapper's own";
    // Setting the same 90 again leaves the count at 1.
    wrapper->SetValue(90.0f);
    EXPECT_EQ(changed.GetCount(), 1) << "the view fires on a change only";

    // A gesture on the view (a wheel turn, a drag, a reset) is one capture of the row.
    view.GetCapture().BeginCapture();
    EXPECT_TRUE(wrapper->IsCaptured());
    // Reset inside the capture: the rotation returns to 0 and its changed event fires once more.
    view.ResetTransform();
    view.GetCapture().EndCapture();
    // The capture ends with the view's, so the row is captured only between the two calls, and
    // begin and end fire once each.
    EXPECT_FALSE(wrapper->IsCaptured());
    EXPECT_EQ(begun.GetCount(), 1);
    EXPECT_EQ(ended.GetCount(), 1);
    EXPECT_EQ(changed.GetCount(), 2) << "the reset fires every transform event";
    EXPECT_EQ(wrapper->GetValue(), 0.0f);

    wrapper->GetValueChangedEvent().DetachListener(&changed);
    wrapper->GetCaptureBeginEvent().DetachListener(&begun);
    wrapper->GetCaptureEndEvent().DetachListener(&ended);
}

// Needs a real window and a host view, because the renderer strings are filled in only once the
// OpenGL view is drawn.
TEST(ToolkitWrapperRows, ViewerTextRowsReadTheRenderersStringsOnceTheViewIsDrawn)
{
    using GUI::OpenGL::CGUI3DObjectViewer;
    using GUI::OpenGL::COpenGLWidgetBase;
    using TTextRow = DataModel::TConstCaptureValueWrapper<CGUI3DObjectViewer, IConstStringInfo, CStringInfo,
                                                          const char*, Core::CEventProvider>;
    using ITextWrapper = DataModel::TIConstCaptureObjectWrapper<const char*, IConstStringInfo>;
    // Loads the application before the pool and the window are made.
    NSApplicationLoad();
    GUI::CScopedAutoreleasePool pool;
    id window = GUITest::MakeWindow({{100, 100}, {80, 60}});
    GUI::CCustomWidget host;
    host.SetSize(Core::C2DSize(80, 60));
    // The host's custom view is created in the window's content view, and the test stops here if
    // that fails.
    ASSERT_TRUE(host.CreateCustomView(Send<id>(window, GUITest::S("contentView"))));
    {
        // The viewer lives in this block, so it is destroyed before the host's native view and the
        // window are torn down.
        CGUI3DObjectViewer viewer(new GUI::OpenGL::C3DCompositeObject);
        viewer.SetSize(Core::C2DSize(40, 30));
        struct CTextRow
        {
            const char* name;
            // A pointer to a const getter of the base class; the wrapper calls it through the
            // viewer.
            const char* (COpenGLWidgetBase::*get)() const;
        };
        std::vector<std::unique_ptr<ITextWrapper>> wrappers;
        for (const CTextRow& row : {CTextRow{"v.vendor", &COpenGLWidgetBase::GetVendor},
                                    CTextRow{"v.renderer", &COpenGLWidgetBase::GetRenderer},
                                    CTextRow{"v.version", &COpenGLWidgetBase::GetVersion}})
        {
            CStringInfo local;
            local.SetName(row.name);
            // A read-only text row with no changed or capture event, so it only reads the getter
            // when asked.
            auto wrapper = std::make_unique<TTextRow>(&viewer, row.get, nullptr, nullptr, nullptr);
            wrapper->GetWritableInfo().CopyFrom(local);
            EXPECT_STREQ(wrapper->GetInfo().GetName(), row.name);
            // Before the view is drawn, each getter returns an empty string.
            EXPECT_STREQ(wrapper->GetValue(), "") << "nothing drawn yet";
            wrappers.push_back(std::move(wrapper));
        }
        ASSERT_TRUE(viewer.CreateInWidget(host));
        // Forces the window to draw, which fills in the vendor, renderer and version strings.
        Send<void>(window, GUITest::S("displayIfNeeded"));
        EXPECT_STREQ(wrappers[0]->GetValue(), viewer.GetVendor());
        EXPECT_STREQ(wrappers[1]->GetValue(), viewer.GetRenderer());
        EXPECT_STREQ(wrappers[2]->GetValue(), viewer.GetVersion());
        // The renderer string must be non-empty after the draw, so the equality checks above
        // cannot pass on two empty strings.
        EXPECT_STRNE(wrappers[1]->GetValue(), "");
        // With no capture events passed in, the row is never captured.
        EXPECT_FALSE(wrappers[1]->IsCaptured());
    }
    host.DestroyNative();
    GUITest::CloseWindow(window);
}

// ---- the read-only row

TEST(ToolkitWrapperRows, MouseOverRowFollowsTheWidget)
{
    // The read-only mouse-over row over the widget double, built as its creator builds it but
    // without Create, whose return type is the writable interface.
    CToolkitTargets targets;
    using TMouseOver =
        DataModel::TConstCaptureValueWrapper<GUI::IWidgetBase, IConstParamInfo, CParamInfo, bool, Core::CEventProvider>;
    // Passes the target, getter and the double's mouse-over changed event, with no capture events.
    auto wrapper = std::make_unique<TMouseOver>(&targets.widget, &GUI::IWidgetBase::IsMouseOver,
                                                &targets.widget.GetMouseOverChangedEvent(), nullptr, nullptr);
    // Range 0 to 1, default 0, type 0, no labels.
    wrapper->GetWritableInfo().CopyFrom(Describe("w.mouse_over", 0, 1, 0, 0, nullptr, 0));
    CRecordingListener changed;
    wrapper->GetValueChangedEvent().AddListener(&changed);

    EXPECT_EQ(wrapper->GetValue(), 0.0f);
    // Stands in for the mouse entering: the double stores true and fires its mouse-over event,
    // which the wrapper passes on once.
    targets.widget.SetMouseOver(true);
    EXPECT_EQ(wrapper->GetValue(), 1.0f);
    EXPECT_EQ(changed.GetCount(), 1);
    EXPECT_EQ(wrapper->GetInfo().GetType(), 0);

    // Detached before the listener goes out of scope.
    wrapper->GetValueChangedEvent().DetachListener(&changed);
}

} // namespace
} // namespace Tavro::Tests
