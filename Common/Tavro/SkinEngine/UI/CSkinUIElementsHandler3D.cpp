// The 3-D view elements of CSkinUIElementsHandler: "VIEW_3D" makes an OpenGL view on a new
// composite root, publishes its ratios, its transform and the OpenGL strings, and may keep its
// viewpoint with the skin model's persistent state; "COLOR_SURFACE_3D", "XY_CURVES_3D" and
// "GRID_3D" add objects to the current 3-D container, and nest to make children.
#include "Tavro/SkinEngine/UI/CSkinUIElementsHandler.h"
#include "Tavro/SkinEngine/UI/SkinElementProperties.h"

#include "Tavro/Core/CCapture.h"
#include "Tavro/Core/CCharString.h"
#include "Tavro/Core/TArgReturnCommand.h"
#include "Tavro/Core/TReturnCommand.h"
#include "Tavro/DataModel/Controls/CCurveViewer.h"
#include "Tavro/DataModel/Controls/CParamViewerConfig.h"
#include "Tavro/DataModel/Controls/CSurfaceViewer.h"
#include "Tavro/DataModel/GUIWidgets/C3DColorSurface.h"
#include "Tavro/DataModel/GUIWidgets/C3DGrid.h"
#include "Tavro/DataModel/GUIWidgets/C3DXYZCurves.h"
#include "Tavro/DataModel/Objects/CStringInfo.h"
#include "Tavro/GUI/CWidgetLayoutCell.h"
#include "Tavro/GUI/OpenGL/C3DCompositeObject.h"
#include "Tavro/GUI/OpenGL/CGUI3DObjectViewer.h"
#include "Tavro/SkinEngine/ISkinModel.h"
#include "Tavro/SkinEngine/Model/SkinAttributes.h"
#include "Tavro/SkinEngine/UI/ISkinUI.h"

namespace Tavro::SkinEngine {

using Containers::IConstNamedAttributes;
using GUI::OpenGL::CGUI3DObjectViewer;
using GUI::OpenGL::COpenGLWidget;
using GUI::OpenGL::I3DObject;
namespace GUIWidgets = DataModel::GUIWidgets;
using namespace SkinElementProperties;

namespace {

using TStartCommand = Core::TArgReturnCommand<CSkinUIElementsHandler, bool, const IConstNamedAttributes&>;
using TEndCommand = Core::TReturnCommand<CSkinUIElementsHandler, bool>;
using TStringWrapper =
    DataModel::TConstCaptureValueWrapper<CGUI3DObjectViewer, DataModel::Objects::IConstStringInfo,
                                         DataModel::Objects::CStringInfo, const char*, Core::CEventProvider>;

// Turns the 3-D elements of a skin into an OpenGL view and the objects drawn in it.
// Register3DElements binds each element name to a start handler and an end handler. OnView3D
// creates a composite root, pushes it as the current 3-D container and wraps it in a viewer; with
// an id it also publishes ratios, transform and OpenGL strings to the target model. Each object
// handler adds its object to the current container and pushes it, so nested elements become its
// children. Every start path pushes exactly one 3-D container entry, even on error, so the
// matching end handler's pop stays balanced.
constexpr int kError = 0;
// The OpenGL strings are registered with these flags whatever the exposure says of them.
constexpr int kStringFlags = 7;

// Ranges handed to ExposeValue to describe the published properties; the attributes read below are
// not checked against them. The default depth of -2 lies inside kDepthRange's -20 to 0.
constexpr SPropertyRange kRatioRange{0.0f, 1.0f, nullptr, 0, kNumberType};
constexpr SPropertyRange kRotationRange{-180.0f, 180.0f, nullptr, 0, kNumberType};
constexpr SPropertyRange kTranslationRange{-10.0f, 10.0f, nullptr, 0, kNumberType};
constexpr SPropertyRange kDepthRange{-20.0f, 0.0f, nullptr, 0, kNumberType};
constexpr SPropertyRange kOpacityRange{0.0f, 1.0f, nullptr, 0, kNumberType};
// Points (0) lies below the range: the property covers wireframe and solid.
constexpr SPropertyRange kDrawStyleRange{1.0f, 2.0f, "wireframe;solid", 1, kIntegerType};

// One published view property: its suffix, its accessors and its change event.
struct SViewProperty
{
    // Property name after the id; GetPropertyExposure adds the dot, so id "view" and "x_ratio"
    // give "view.x_ratio".
    const char* suffix;
    float (COpenGLWidget::*getter)() const;
    void (COpenGLWidget::*setter)(float);
    // Getter of the widget's change event, called on the view when the row is exposed; null for
    // the ratios, whose exposures get no change event.
    Core::IEventProvider& (COpenGLWidget::*changed)();
    // Bound to one of the file-scope ranges above, which outlive every table that refers to them.
    const SPropertyRange& range;
};

// Adds object to container, makes it the container of the objects nested in its element, and
// reads its common attributes.
bool Nest3DObject(CSkinUIElementsHandler& handler, I3DObject& container, I3DObject* object,
                  const IConstNamedAttributes& attributes)
{
    // The object is attached and pushed before its attributes are read, and pushed even when
    // reading fails, so Close3DObject always has this entry to pop. The result reflects only the
    // attribute reading.
    container.AddChild(object);
    handler.Push3DContainer(object);
    return handler.Read3DObjectAttributes(*object, attributes);
}

} // namespace

// Each start command calls a member with the element's attributes and returns its bool; end
// commands take no arguments. All three object elements share Close3DObject, since their only
// cleanup is the pop.
void CSkinUIElementsHandler::Register3DElements()
{
    CSkinParser& p = *m_parser;
    p.SetStartElementHandler("VIEW_3D", new TStartCommand(this, &CSkinUIElementsHandler::OnView3D));
    p.SetEndElementHandler("VIEW_3D", new TEndCommand(this, &CSkinUIElementsHandler::CloseView3D));
    const struct
    {
        const char* element;
        bool (CSkinUIElementsHandler::*open)(const IConstNamedAttributes&);
    } objects[] = {
        {"COLOR_SURFACE_3D", &CSkinUIElementsHandler::OnColorSurface3D},
        {"XY_CURVES_3D", &CSkinUIElementsHandler::OnXYCurves3D},
        {"GRID_3D", &CSkinUIElementsHandler::OnGrid3D},
    };
    // An object element added to the table gets its start handler from its row and Close3DObject
    // as its end handler.
    for (const auto& row : objects)
    {
        p.SetStartElementHandler(row.element, new TStartCommand(this, row.open));
        p.SetEndElementHandler(row.element, new TEndCommand(this, &CSkinUIElementsHandler::Close3DObject));
    }
}

// ---- the view ----------------------------------------------------------------------------------

bool CSkinUIElementsHandler::OnView3D(const IConstNamedAttributes& attributes)
{
    // Pushed before the nesting check, so the style is pushed on the refusal path as well.
    PushStyle(attributes);
    // Views do not nest: a non-null current 3-D container means this element sits inside another
    // view's elements.
    if (GetCurrent3DContainer() != nullptr)
    {
        Log(kError, "Cannot instantiate a 3D viewer within another");
        // What the close pops, pushed again unchanged, so the enclosing view keeps its own.
        m_groupCells.push_back(GetCurrentGroup());
        PushContainer(GetCurrentNativeContainer(), GetCurrentLightContainer());
        Push3DContainer(GetCurrent3DContainer());
        // Nothing is created on refusal; the pushed entries let the element's close run its usual
        // pops.
        return false;
    }
    // The root is the container for every object element nested here, and is pushed before the
    // viewer is built so those elements find it.
    auto* root = new GUI::OpenGL::C3DCompositeObject();
    Push3DContainer(root);
    auto* view = new CGUI3DObjectViewer(root);

    // Ratios default to 1 and the initial translation to (0, 0, -2) with no rotation; each value
    // is set as read.
    view->SetXRatio(ReadNumber(attributes, "x_ratio", 1.0f));
    view->SetYRatio(ReadNumber(attributes, "y_ratio", 1.0f));
    view->SetZRatio(ReadNumber(attributes, "z_ratio", 1.0f));
    view->SetInitialTranslationX(ReadNumber(attributes, "transform.tx", 0.0f));
    view->SetInitialTranslationY(ReadNumber(attributes, "transform.ty", 0.0f));
    view->SetInitialTranslationZ(ReadNumber(attributes, "transform.tz", -2.0f));
    view->SetInitialRotationX(ReadNumber(attributes, "transform.rx", 0.0f));
    view->SetInitialRotationY(ReadNumber(attributes, "transform.ry", 0.0f));
    view->SetInitialRotationZ(ReadNumber(attributes, "transform.rz", 0.0f));
    view->ResetTransform();

    // A negative dimension gives a size of 0 here and is also handed to InsertSystemWidget through
    // its width < 0 and height < 0 arguments.
    const int width = ReadDimension(attributes, "width");
    const int height = ReadDimension(attributes, "height");
    const Core::C2DSize size(width < 0 ? 0 : width, height < 0 ? 0 : height);
    view->SetSize(size);
    // Only the exact text "true" turns it on; it affects the transform names, never the ratios.
    const bool persistent = SkinAttributes::IsAttributeEqual(attributes, "persistent_viewpoint", "true");

    bool result = true;
    const char* id = attributes.GetAttribute("id");
    // Every published name is built from the id, so without one nothing below is published and
    // only the widget attributes are read.
    if (id != nullptr && *id != '\0')
    {
        ISkinModel& model = m_modelFactory.GetTargetModel();
        Core::CCharString name;
        const SViewProperty ratios[] = {
            {"x_ratio", &COpenGLWidget::GetXRatio, &COpenGLWidget::SetXRatio, nullptr, kRatioRange},
            {"y_ratio", &COpenGLWidget::GetYRatio, &COpenGLWidget::SetYRatio, nullptr, kRatioRange},
            {"z_ratio", &COpenGLWidget::GetZRatio, &COpenGLWidget::SetZRatio, nullptr, kRatioRange},
        };
        for (const SViewProperty& ratio : ratios)
        {
            // Zero flags means the skin does not expose this ratio. ExposeValue comes before
            // result in the &&, so it always runs: a failure makes the element fail without
            // skipping later properties.
            if (const int flags = GetPropertyExposure(attributes, ratio.suffix, name))
                result = ExposeValue<COpenGLWidget, float>(model, name.GetString(), flags, *view, ratio.getter,
                                                           ratio.setter, nullptr, nullptr, nullptr, ratio.range) &&
                         result;
        }

        // The view's manipulation is a gesture of the skin, as a control's edit is.
        Core::CCapture& capture = view->GetCapture();
        // Registered before the transform exposures, whose begin and end events are taken from
        // this capture.
        m_skinUI->AddCaptureSource(&capture);
        const SViewProperty transform[] = {
            {"transform.rx", &COpenGLWidget::GetRotationX, &COpenGLWidget::SetRotationX,
             &COpenGLWidget::GetRotationXChangedEvent, kRotationRange},
            {"transform.ry", &COpenGLWidget::GetRotationY, &COpenGLWidget::SetRotationY,
             &COpenGLWidget::GetRotationYChangedEvent, kRotationRange},
            {"transform.rz", &COpenGLWidget::GetRotationZ, &COpenGLWidget::SetRotationZ,
             &COpenGLWidget::GetRotationZChangedEvent, kRotationRange},
            {"transform.tx", &COpenGLWidget::GetTranslationX, &COpenGLWidget::SetTranslationX,
             &COpenGLWidget::GetTranslationXChangedEvent, kTranslationRange},
            {"transform.ty", &COpenGLWidget::GetTranslationY, &COpenGLWidget::SetTranslationY,
             &COpenGLWidget::GetTranslationYChangedEvent, kTranslationRange},
            {"transform.tz", &COpenGLWidget::GetTranslationZ, &COpenGLWidget::SetTranslationZ,
             &COpenGLWidget::GetTranslationZChangedEvent, kDepthRange},
        };
        for (const SViewProperty& property : transform)
        {
            const int flags = GetPropertyExposure(attributes, property.suffix, name);
            if (flags == 0)
                continue;
            // The change event is fetched by calling the row's member getter on the view, so the
            // model follows the changes the view reports as well as values it sets.
            result = ExposeValue<COpenGLWidget, float>(model, name.GetString(), flags, *view, property.getter,
                                                       property.setter, &((*view).*property.changed)(),
                                                       &capture.GetCaptureBeginEvent(), &capture.GetCaptureEndEvent(),
                                                       property.range) &&
                     result;
            // Only exposed transform names are made persistent, and only when persistent_viewpoint
            // is "true"; ratios never are.
            if (persistent)
                m_modelFactory.AddPersistentId(name.GetString());
        }

        const struct
        {
            const char* suffix;
            const char* (GUI::OpenGL::COpenGLWidgetBase::*getter)() const;
        } strings[] = {
            {".vendor", &GUI::OpenGL::COpenGLWidgetBase::GetVendor},
            {".renderer", &GUI::OpenGL::COpenGLWidgetBase::GetRenderer},
            {".version", &GUI::OpenGL::COpenGLWidgetBase::GetVersion},
        };
        for (const auto& string : strings)
        {
            // The name is rebuilt from the id on each pass because Append grows it in place; these
            // suffixes carry their own dot, so id "view" gives "view.vendor".
            name = id;
            name.Append(string.suffix);
            // The strings are published for every view with an id, with the fixed kStringFlags and
            // no exposure lookup; the wrapper reads each through the view's getter.
            auto* wrapper = new TStringWrapper(view, string.getter, nullptr, nullptr, nullptr);
            wrapper->GetWritableInfo().SetName(name.GetString());
            result = model.AddConstStringDisconnectable(name.GetString(), wrapper, kStringFlags, 1) && result;
        }
    }

    // Read whether or not the view has an id, and folded into the result after the publications.
    result = ReadWidgetAttributes(static_cast<GUI::IWidget&>(*view), attributes) && result;
    // A native widget of its own, without an adapter; the view is the container of its element.
    const bool inserted =
        InsertSystemWidget(static_cast<GUI::ICreatableWidget*>(view), attributes, size, width < 0, height < 0, true);
    // The element succeeds only if the insertion and every earlier step succeeded.
    return inserted && result;
}

// Pops the root, or on the refusal path the re-pushed outer container, before the widget is
// closed.
bool CSkinUIElementsHandler::CloseView3D()
{
    Pop3DContainer();
    return CloseWidget();
}

// Pops the entry pushed by the object's start handler, which is null when the object was refused.
bool CSkinUIElementsHandler::Close3DObject()
{
    Pop3DContainer();
    return true;
}

// ---- the 3-D objects ---------------------------------------------------------------------------

I3DObject* CSkinUIElementsHandler::Get3DObjectContainer()
{
    // When there is no container it logs, pushes a null entry and returns null, so the caller
    // returns false and its close still has an entry to pop.
    I3DObject* container = GetCurrent3DContainer();
    if (container == nullptr)
    {
        Log(kError, "Cannot create 3D Object outside of a 3D Viewer");
        // The element's close pops what it pushed: an empty entry.
        Push3DContainer(nullptr);
    }
    return container;
}

bool CSkinUIElementsHandler::Read3DObjectAttributes(I3DObject& object, const IConstNamedAttributes& attributes)
{
    // Opacity is clamped, so 1.5 becomes 1 and -0.2 becomes 0; the object stays visible unless
    // visible is exactly "false", and sits at the origin when no position is given.
    object.SetOpacity(std::clamp(ReadNumber(attributes, "opacity", 1.0f), 0.0f, 1.0f));
    object.SetVisible(!SkinAttributes::IsAttributeEqual(attributes, "visible", "false"));
    const float position[3] = {ReadNumber(attributes, "x_position", 0.0f), ReadNumber(attributes, "y_position", 0.0f),
                               ReadNumber(attributes, "z_position", 0.0f)};
    object.SetPosition(position);

    bool result = true;
    Core::CCharString name;
    // The names use the object's own id, so "opacity" publishes "<id>.opacity" with kOpacityRange;
    // visibility is published as a boolean labelled "false;true".
    if (const int flags = GetPropertyExposure(attributes, "opacity", name))
        result = ExposeValue<I3DObject, float>(m_modelFactory.GetTargetModel(), name.GetString(), flags, object,
                                               &I3DObject::GetOpacity, &I3DObject::SetOpacity, nullptr, nullptr,
                                               nullptr, kOpacityRange) &&
                 result;
    if (const int flags = GetPropertyExposure(attributes, "visible", name))
        result = ExposeBoolean<I3DObject>(object, &I3DObject::IsVisible, &I3DObject::SetVisible, name.GetString(),
                                          flags, "false;true") &&
                 result;
    return result;
}

bool CSkinUIElementsHandler::OnColorSurface3D(const IConstNamedAttributes& attributes)
{
    I3DObject* container = Get3DObjectContainer();
    if (container == nullptr)
        return false;
    // The surface starts on the model's unknown-surface placeholder until ConnectSurface binds the
    // surface the attributes name.
    auto* surface = new GUIWidgets::C3DColorSurface(m_skinUI->GetModel()->GetUnknownSurface());
    bool result = Nest3DObject(*this, *container, surface, attributes);
    ConnectSurface(surface->GetViewer(), attributes);
    // An empty prefix, so the viewer attributes are read under their plain names.
    result = ReadSurfaceViewerAttributes(surface->GetViewer(), attributes, "") && result;
    // The low colour defaults to black and the high colour to white.
    surface->SetLowColor(CSkinUIElementsHandler::ReadColor(attributes, "low_color", Graphics::CRGBColor(0, 0, 0)));
    surface->SetHighColor(
        CSkinUIElementsHandler::ReadColor(attributes, "high_color", Graphics::CRGBColor(255, 255, 255)));
    // Read with an empty prefix: "points" gives 0, "wireframe" 1, and anything else, absent
    // included, 2.
    surface->SetDrawStyle(ReadDrawStyle(attributes, ""));
    Core::CCharString name;
    if (const int flags = GetPropertyExposure(attributes, "draw_style", name))
        result = ExposeValue<GUIWidgets::C3DColorSurface, int>(m_modelFactory.GetTargetModel(), name.GetString(), flags,
                                                               *surface, &GUIWidgets::C3DColorSurface::GetDrawStyle,
                                                               &GUIWidgets::C3DColorSurface::SetDrawStyle, nullptr,
                                                               nullptr, nullptr, kDrawStyleRange) &&
                 result;
    return result;
}

bool CSkinUIElementsHandler::OnXYCurves3D(const IConstNamedAttributes& attributes)
{
    I3DObject* container = Get3DObjectContainer();
    if (container == nullptr)
        return false;
    ISkinModel& placeholders = *m_skinUI->GetModel();
    // Both axes start on the unknown-curve placeholder until ConnectCurve binds the curves named
    // by the x_ and y_ attributes.
    auto* curves = new GUIWidgets::C3DXYZCurves(placeholders.GetUnknownCurve(), placeholders.GetUnknownCurve());
    bool result = Nest3DObject(*this, *container, curves, attributes);
    ConnectCurve(curves->GetXViewer(), attributes, "x_");
    ConnectCurve(curves->GetYViewer(), attributes, "y_");
    // The viewer settings use other prefixes than the connections, so "x_curve.zoom" sets the zoom
    // of the x viewer.
    result = ReadCurveViewerAttributes(curves->GetXViewer(), attributes, "x_curve.") && result;
    result = ReadCurveViewerAttributes(curves->GetYViewer(), attributes, "y_curve.") && result;
    // 3-D objects push no style: the text colour is the enclosing element's.
    curves->SetColor(CSkinUIElementsHandler::ReadColor(attributes, "color",
                                                       CSkinUIElementsHandler::ToRGBColor(GetCurrentTextColor())));
    curves->SetPositionsCount(ReadCount(attributes, "positions_count", kDefaultPositionsCount, kMaxPositionsCount));
    Core::CCharString name;
    // Published as "<id>.positions_count" with kPositionsCountRange when exposed.
    if (const int flags = GetPropertyExposure(attributes, "positions_count", name))
        result = ExposeValue<GUIWidgets::C3DXYZCurves, int>(m_modelFactory.GetTargetModel(), name.GetString(), flags,
                                                            *curves, &GUIWidgets::C3DXYZCurves::GetPositionsCount,
                                                            &GUIWidgets::C3DXYZCurves::SetPositionsCount, nullptr,
                                                            nullptr, nullptr, kPositionsCountRange) &&
                 result;
    return result;
}

bool CSkinUIElementsHandler::OnGrid3D(const IConstNamedAttributes& attributes)
{
    I3DObject* container = Get3DObjectContainer();
    if (container == nullptr)
        return false;
    // One placeholder parameter stands in for all three axes until ConnectParamInfo binds each
    // one.
    const DataModel::Objects::IConstParamInfo& unknown = m_skinUI->GetModel()->GetUnknownParam().GetInfo();
    auto* grid = new GUIWidgets::C3DGrid(unknown, unknown, unknown);
    bool result = Nest3DObject(*this, *container, grid, attributes);
    // The rows hold references to the grid's own configs, so reading through a row configures the
    // grid; each axis is read under its prefix, e.g. "x_zoom", and then connected.
    const struct
    {
        const char* prefix;
        DataModel::Controls::CParamViewerConfig& config;
    } axes[] = {{"x_", grid->GetXConfig()}, {"y_", grid->GetYConfig()}, {"z_", grid->GetZConfig()}};
    for (const auto& axis : axes)
    {
        result = ReadViewerConfigAttributes(axis.config, attributes, axis.prefix) && result;
        ConnectParamInfo(axis.config, attributes, axis.prefix);
    }
    return result;
}

} // namespace Tavro::SkinEngine
