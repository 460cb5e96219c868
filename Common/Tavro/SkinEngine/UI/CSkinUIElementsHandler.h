#pragma once

#include "Tavro/Containers/INamedAttributes.h"
#include "Tavro/Core/C2DSize.h"
#include "Tavro/Graphics/CRGBColor.h"
#include "Tavro/Graphics/CSharedFont.h"
#include "Tavro/SkinEngine/Language/CSkinParser.h"
#include "Tavro/SkinEngine/Model/CSkinModelFactory.h"
#include "Tavro/DataModel/Objects/CParamInfo.h"
#include "Tavro/DataModel/Templates/TCaptureValueWrapper.h"
#include "Tavro/SkinEngine/UI/ISkinWidgetOpenList.h"
#include "Tavro/SkinEngine/UI/InstallStateImage.h"
#include "Tavro/SkinEngine/UI/TOpenWidgetCommand.h"
#include "Tavro/SkinEngine/UI/SkinConnections.h"

#include <cstring>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

namespace Tavro::DataModel::Controls {
class CParamControl;
class IParamViewer;
class IParamViewerConfig;
} // namespace Tavro::DataModel::Controls
namespace Tavro::Graphics {
class CTextDrawer;
class CFont;
class I2DGraphics;
class IFontDescription;
class ISharedBitmap;
class ISharedImage;
} // namespace Tavro::Graphics
namespace Tavro::GUI {
class CCursor;
class CLightWidgetAdapter;
class ICreatableWidget;
class CLightWidgetLayoutCell;
class CResourcesManager;
class CWidgetLayoutCell;
class IChildCreate;
class ILightWidget;
class IObject;
class IWidget;
class IWidgetBase;
namespace OpenGL {
class I3DObject;
}
namespace Widgets {
class CTextEditBoxBase;
class CTooltipBase;
} // namespace Widgets
} // namespace Tavro::GUI
namespace Tavro::Layout {
class CTableLayoutCell;
class IGroupLayoutCell;
class ILayoutCell;
class ITableLayoutRow;
class ILayoutOptions;
class CGroupLayoutCell;
} // namespace Tavro::Layout

namespace Tavro::SkinEngine {

class ISkinUI;

// Turns the widget elements of a skin into widgets, one open and one close handler per element
// registered with the skin parser, and keeps what nested elements inherit: the layout group
// and table new cells go into, the widget container new widgets go into, the 3-D container,
// the font and the text colour. Each of those is a stack; its current value is the top, or
// the base state's value while the stack is empty. The base state is what the SKIN element
// (or, for a collection item, the state captured where the collection was) installs.
//
// Native widgets are not opened while the skin is parsed: their opens are queued in the open
// list (keyed by widget) and run by BuildWidgets after the link phase, parents first, each
// native view placed just above the native sibling closed before it. The connections of
// widgets to model objects are queued on the model factory's links and run in the link phase.
//
// Exposed properties: a widget, configuration or control property is published as a skin
// model parameter named by the element's "id", a point and the property, only when the element
// has a non-empty id and the model's exposure asks for that name; the model owns the wrapper
// and disconnects it before the widgets go.
//
// Ownership: the handler owns the queued open commands, the model factory and the tooltip
// font; the skin UI owns every widget, light widget, root cell and disconnect command the
// handlers make. The parser, log, skin UI and resources manager must outlive the handler.
// GUI thread only.
class CSkinUIElementsHandler : public virtual ISkinWidgetOpenList
{
public:
    // What nested elements inherit, copied by value (the font copies its description).
    class CHandlerState
    {
    public:
        // Every pointer null, the toolkit's default GUI font at weight 400 without underline,
        // text colour 0 (black), light mode on.
        CHandlerState();

        Layout::IGroupLayoutCell* groupCell = nullptr;
        Layout::ILayoutCell* insertionPoint = nullptr;
        Layout::CTableLayoutCell* table = nullptr;
        Layout::ITableLayoutRow* currentRow = nullptr;
        GUI::IWidget* nativeContainer = nullptr;
        GUI::ILightWidget* lightContainer = nullptr;
        GUI::IWidget* previousNativeSibling = nullptr;
        GUI::ILightWidget* previousLightSibling = nullptr;
        GUI::OpenGL::I3DObject* container3D = nullptr;
        Graphics::CSharedFont font;
        // 24-bit RGB: red in bits 16-23, green in 8-15, blue in 0-7.
        int textColor = 0;
        // Widgets may be window-less light widgets.
        bool lightMode = true;
    };

    // The collection item factories made at FOREACH and COLLECTION closes queue the opens of
    // their items into this handler's open list until the build; the build detaches them.
    class IOpenListClient
    {
    public:
        // Null: the client's items open their widgets through their own handlers; the
        // handler that registered the client has let go of it.
        virtual void SetOpenList(ISkinWidgetOpenList* openList) = 0;
        virtual ~IOpenListClient() = default;
    };

    // Elements beyond the built-in ones, registered on every handler of one skin: the skin
    // window's and those of its collection items, which get it through their item factories.
    class IElementExtension
    {
    public:
        // Registers the further elements' handlers on parser for handler (the elements work
        // on that handler's state and skin UI).
        virtual void RegisterElements(CSkinUIElementsHandler& handler, CSkinParser& parser) = 0;
        virtual ~IElementExtension() = default;
    };

    // outerSkinUI: null for a skin window's own handler; for a collection item's handler, the
    // skin UI whose model receives the item's exposures.
    CSkinUIElementsHandler(Core::IMessageLog* log, CSkinParser* parser, ISkinUI* skinUI,
                           GUI::CResourcesManager* resources, ISkinUI* outerSkinUI);
    ~CSkinUIElementsHandler() override;

    CSkinUIElementsHandler(const CSkinUIElementsHandler&) = delete;
    CSkinUIElementsHandler& operator=(const CSkinUIElementsHandler&) = delete;

    // ---- ISkinWidgetOpenList
    void AddOpenListItem(GUI::IChildCreate* key, Core::ICommand* command) override;
    void RemoveOpenListItem(GUI::IChildCreate* key) override;

    // ---- registration
    // The widget elements of the parse pass (after the model factory's own elements).
    void RegisterElements();
    // The model factory's pre-parse handlers, then the id declarations of the widget elements.
    void RegisterModelElements();

    // ---- passes and state
    // Null selects the handler itself.
    void SetOpenList(ISkinWidgetOpenList* openList);
    // The handler whose build runs the opens queued in a list set by SetOpenList (not owned;
    // null: this one). The item factories made here attach to it, so that they keep the list
    // (and cancel their items' opens in it) until those opens ran, past this handler's build.
    void SetOpenListOwner(CSkinUIElementsHandler* owner) { m_openListOwner = owner; }
    void SetActivateOnBuild(bool activate);
    // The base state with the current previous sibling and, read again, the insertion point
    // and current row.
    CHandlerState SaveState() const;
    void RestoreState(const CHandlerState& state);
    // The state in force inside the element being closed.
    CHandlerState CaptureState() const;
    // The MODEL open handler on attributes; a collection item copies the outer refresh priority.
    bool CreateModelObjects(const Containers::IConstNamedAttributes& attributes);
    // The link phase, the layout activity of the base group, the queued opens in order.
    bool BuildWidgets();
    // Deletes the queued opens unrun; empties the stacks; resets the model factory.
    void Clear();
    // Base state := default, previous sibling := none, then Clear.
    void ResetState();
    // The collection item factory is detached from the open list at the next build, or by
    // Clear, whichever comes first.
    void AddItemFactory(IOpenListClient* factory);
    // Forgets a factory that goes before it was detached.
    void RemoveItemFactory(IOpenListClient* factory);
    // Registers the extension's elements now and at every later RegisterElements, and hands
    // it to the item factories made at COLLECTION and FOREACH closes. Not owned: it must
    // outlive the handler and the skin's collections. Null: none from now on.
    void SetElementExtension(IElementExtension* extension);

    CSkinModelFactory& GetModelFactory() { return m_modelFactory; }
    ISkinUI& GetSkinUI() const { return *m_skinUI; }
    CSkinParser& GetParser() const { return *m_parser; }
    const CHandlerState& GetBaseState() const { return m_baseState; }
    CHandlerState& GetBaseState() { return m_baseState; }

    // ---- current state
    const Graphics::CSharedFont& GetCurrentFont() const;
    int GetCurrentTextColor() const;
    Layout::IGroupLayoutCell* GetCurrentGroup() const;
    GUI::IWidget* GetCurrentNativeContainer() const;
    GUI::ILightWidget* GetCurrentLightContainer() const;
    GUI::OpenGL::I3DObject* GetCurrent3DContainer() const;

    // ---- stacks
    void PushStyle(const Containers::IConstNamedAttributes& attributes);
    // Pops the font, text colour and group cell stacks, each when not empty.
    void PopElementState();
    // Previous sibling := the top container (popped), or the base state's when empty.
    void PopContainer();
    void PushContainer(GUI::IWidget* native, GUI::ILightWidget* light);
    void Push3DContainer(GUI::OpenGL::I3DObject* container);
    void Pop3DContainer();
    void PushTable(Layout::CTableLayoutCell* table);
    void PopTable();
    Layout::CTableLayoutCell* GetCurrentTable() const;

    // ---- cells and insertion
    // An element's size in pixels within 0 and 16384 a side, so that the layout's sums of sizes
    // and margins stay far inside the int range.
    static int ClampSide(int pixels);
    // Adds cell to the current group (recorded as a root cell when that is the base group)
    // and pushes it as the current group.
    bool AddCell(Layout::ILayoutCell* cell, const Containers::IConstNamedAttributes& attributes);
    // The placement of a cell in its group: alignment, fixed position, "%" size ratios, flex,
    // and their exposed properties. True at once without options.
    bool ReadCellAttributes(Layout::ILayoutOptions* options, const Containers::IConstNamedAttributes& attributes);
    // Content alignment and display of every group, table and widget cell, with the margin,
    // alignment and display properties.
    bool ReadGroupCellAttributes(Layout::IGroupLayoutCell& cell, const Containers::IConstNamedAttributes& attributes);
    // The group cell attributes, then the "layout_type" and "spacing" properties.
    bool ReadGroupAttributes(Layout::CGroupLayoutCell& group, const Containers::IConstNamedAttributes& attributes);
    // COLUMN (1), ROW (0), LAYER_STACK (2) and CELL (from "layout_type").
    bool OpenLayoutGroup(const Containers::IConstNamedAttributes& attributes, int orientation);
    GUI::CLightWidgetLayoutCell* CreateLightWidgetCell(GUI::ILightWidget& widget,
                                                       const Containers::IConstNamedAttributes& attributes,
                                                       const Core::C2DSize& fixedSize, bool autoWidth, bool autoHeight,
                                                       bool useFixedSize);
    GUI::CWidgetLayoutCell* CreateWidgetCell(GUI::IWidget& widget, const Containers::IConstNamedAttributes& attributes,
                                             const Core::C2DSize& fixedSize, bool autoWidth, bool autoHeight,
                                             bool useFixedSize);
    // Puts a new light widget (owned from now on) into the current container: as a light
    // child, or native through a CLightWidgetAdapter (no light container, light mode off, or
    // "system_widget" "true").
    bool InsertWidget(GUI::ILightWidget* widget, const Containers::IConstNamedAttributes& attributes,
                      bool mouseSensitiveByDefault, const Core::C2DSize& fixedSize, bool autoWidth, bool autoHeight,
                      bool useFixedSize);
    bool InsertNativeWidget(GUI::CLightWidgetAdapter* adapter, const Containers::IConstNamedAttributes& attributes,
                            const Core::C2DSize& fixedSize, bool autoWidth, bool autoHeight, bool useFixedSize);
    // Puts a native widget that needs no adapter (owned by the skin UI from now on) into the
    // current container: its cell, positioned through the enclosing light container, its
    // deferred open, and the widget pushed as the container of the element's children. False
    // when no cell was made; the widget is still recorded and pushed.
    bool InsertSystemWidget(GUI::ICreatableWidget* widget, const Containers::IConstNamedAttributes& attributes,
                            const Core::C2DSize& size, bool autoWidth, bool autoHeight, bool useFixedSize);
    // The common close of a widget element: pops its container and its element state.
    bool CloseWidget();
    // Queues the deferred open of a native widget (both its creation and its widget face) in
    // the current container, above the previous native sibling; nothing is queued when there
    // is no container.
    template <class TWidget>
    void ScheduleWidgetOpen(TWidget* widget);

    // ---- connections (queued for the link phase; the disconnect puts the placeholder back)
    // Each reads prefix + the id attribute; a missing attribute logs the warning
    // "<ELEMENT>, missing '<attribute>'", binds nothing and keeps the placeholder.
    void ConnectParam(Core::TIConnect<SkinModelTypes::IParamObject>& target,
                      const Containers::IConstNamedAttributes& attributes, const char* prefix);
    void ConnectConstParam(Core::TIConnect<SkinModelTypes::IConstParamObject>& target,
                           const Containers::IConstNamedAttributes& attributes);
    void ConnectString(Core::TIConnect<SkinModelTypes::IStringObject>& target,
                       const Containers::IConstNamedAttributes& attributes, const char* prefix);
    void ConnectConstString(Core::TIConnect<SkinModelTypes::IConstStringObject>& target,
                            const Containers::IConstNamedAttributes& attributes, const char* prefix);
    void ConnectCurve(Core::TIConnect<SkinModelTypes::IConstCurveObject>& target,
                      const Containers::IConstNamedAttributes& attributes, const char* prefix);
    void ConnectSurface(Core::TIConnect<SkinModelTypes::IConstSurfaceObject>& target,
                        const Containers::IConstNamedAttributes& attributes);
    // "action", else "action_id".
    void ConnectAction(Core::TIConnect<DataModel::Objects::IConstAction>& target,
                       const Containers::IConstNamedAttributes& attributes);
    template <class TConfig>
    void ConnectParamInfo(TConfig& config, const Containers::IConstNamedAttributes& attributes, const char* prefix)
    {
        const char* id = ReadConnectionId(attributes, prefix, "param_info_id");
        if (id != nullptr)
            SkinConnections::ConnectParamInfo(m_modelFactory, *m_skinUI, config, id);
    }

    // ---- style and widget attributes
    // "#RRGGBB" (the hexadecimal number after the first character, as stored skins write it,
    // red in bits 16-23); defaultColor when absent or without a '#'.
    static Graphics::CRGBColor ReadColor(const Containers::IConstNamedAttributes& attributes, const char* name,
                                         const Graphics::CRGBColor& defaultColor);
    // 24-bit RGB (red in bits 16-23) as a colour.
    static Graphics::CRGBColor ToRGBColor(int color);
    void ReadFontAttributes(Graphics::IFontDescription& font, const Containers::IConstNamedAttributes& attributes);
    bool ReadTextFormat(Graphics::CTextDrawer& drawer, const Containers::IConstNamedAttributes& attributes);
    // "dash" 1, "dot" 2, "dash_dot" 3, "dash_dot_dot" 4, else 0.
    static int ReadPenStyle(const Containers::IConstNamedAttributes& attributes, const char* name);
    // prefix + "draw_style": "points" 0, "wireframe" 1, else 2.
    static int ReadDrawStyle(const Containers::IConstNamedAttributes& attributes, const char* prefix);
    // The native form (adapters and other native widgets) and the light form.
    bool ReadWidgetAttributes(GUI::IWidget& widget, const Containers::IConstNamedAttributes& attributes);
    bool ReadWidgetAttributes(GUI::ILightWidget& widget, const Containers::IConstNamedAttributes& attributes);
    // A new cursor the caller owns, or null (with a warning for an unknown name or file).
    GUI::CCursor* ReadCursor(const Containers::IConstNamedAttributes& attributes);
    // The image of the attribute named by the name parts (with its "_mask" variant) and its
    // mouse mask ("_mouse" "_mask" variant); true when a mask file was found. The caller owns
    // what it receives.
    bool LoadImageAttribute(const Containers::IConstNamedAttributes& attributes, const CSkinParser::TNameParts& parts,
                            std::unique_ptr<Graphics::ISharedImage>& image,
                            std::unique_ptr<Graphics::ISharedBitmap>& mouseMask);
    bool LoadImage(const Containers::IConstNamedAttributes& attributes, const char* name,
                   std::unique_ptr<Graphics::ISharedImage>& image, std::unique_ptr<Graphics::ISharedBitmap>& mouseMask);
    // One state image into the catalogue of target (a CImageCatalog or a graphic with the
    // same setters): the attribute name + suffix at index state. False when there is no image.
    template <class TTarget>
    bool SetStateImage(TTarget& target, int state, const Containers::IConstNamedAttributes& attributes,
                       const char* name, const char* suffix);
    // The first count state images of the attribute name into target, in the order normal (1),
    // "_disabled" (0), "_hover" (3), "_focus" (2), "_pushed" (4); a state without a file keeps
    // no image of its own.
    template <class TTarget>
    void SetStateImages(TTarget& target, const Containers::IConstNamedAttributes& attributes, const char* name,
                        int count);
    // The native text box attributes (colours, border, font, live update only with
    // "change_on_type" "true", the widget attributes, 100 x 20 by default), then the box
    // inserted with InsertSystemWidget.
    bool ReadTextEditBoxAttributes(GUI::Widgets::CTextEditBoxBase& box,
                                   const Containers::IConstNamedAttributes& attributes);

    // ---- parameter elements (open handlers; the close is CloseWidget)
    struct SElementHandler
    {
        const char* element;
        bool (CSkinUIElementsHandler::*open)(const Containers::IConstNamedAttributes&);
    };
    // Every parameter element with its open handler, as registered for the parse pass.
    static const std::vector<SElementHandler>& GetParamElements();
    bool OnImageParamKnob(const Containers::IConstNamedAttributes& attributes);
    bool OnImageParamSlider(const Containers::IConstNamedAttributes& attributes);
    bool OnImageParamMeter(const Containers::IConstNamedAttributes& attributes);
    bool OnImageParamLinearMeter(const Containers::IConstNamedAttributes& attributes);
    bool OnImageParamButton(const Containers::IConstNamedAttributes& attributes);
    bool OnInvisibleParamButton(const Containers::IConstNamedAttributes& attributes);
    bool OnImageParamToggleSwitch(const Containers::IConstNamedAttributes& attributes);
    bool OnInvisibleParamToggleSwitch(const Containers::IConstNamedAttributes& attributes);
    bool OnImageParamMenuButton(const Containers::IConstNamedAttributes& attributes);
    bool OnInvisibleParamMenuButton(const Containers::IConstNamedAttributes& attributes);
    bool OnImageActionButton(const Containers::IConstNamedAttributes& attributes);
    bool OnInvisibleActionButton(const Containers::IConstNamedAttributes& attributes);
    bool OnParamText(const Containers::IConstNamedAttributes& attributes);
    bool OnParamTextControl(const Containers::IConstNamedAttributes& attributes);
    bool OnParamTextEditBox(const Containers::IConstNamedAttributes& attributes);

    // ---- text and image elements (open handlers; the close is CloseWidget)
    static const std::vector<SElementHandler>& GetTextAndImageElements();
    bool OnText(const Containers::IConstNamedAttributes& attributes);
    bool OnTextField(const Containers::IConstNamedAttributes& attributes);
    bool OnTextEditBox(const Containers::IConstNamedAttributes& attributes);
    bool OnImage(const Containers::IConstNamedAttributes& attributes);
    bool OnImageGroupBox(const Containers::IConstNamedAttributes& attributes);

    // ---- pad and joystick elements (open handlers; the close is CloseWidget)
    static const std::vector<SElementHandler>& GetPadElements();
    bool OnXYParamPad(const Containers::IConstNamedAttributes& attributes);
    bool OnXYZParamScratchPad(const Containers::IConstNamedAttributes& attributes);
    bool OnXYZImageParamJoystick(const Containers::IConstNamedAttributes& attributes);
    bool OnXYZoomSelectPad(const Containers::IConstNamedAttributes& attributes);

    // ---- tooltips and fonts (elements without a close of their own)
    bool OnTooltip(const Containers::IConstNamedAttributes& attributes);
    bool OnParamTooltip(const Containers::IConstNamedAttributes& attributes);
    bool OnLoadFont(const Containers::IConstNamedAttributes& attributes);
    // Colours, delay, show time, show-on-click, and a font of the tooltip's own: the handler's
    // tooltip font (the default description) changed by the element's font attributes.
    void ReadTooltipStyle(GUI::Widgets::CTooltipBase& tooltip, const Containers::IConstNamedAttributes& attributes);
    // Queues the deferred open of a tooltip window in the current light container, else the
    // current native container; nothing is queued when there is none.
    void ScheduleWindowOpen(GUI::IChildCreate* window);

    // ---- value exposures and viewer configuration
    bool ExposeControlValue(DataModel::Controls::CParamControl& control,
                            const Containers::IConstNamedAttributes& attributes, const char* prefix);
    bool ExposeViewerValue(DataModel::Controls::IParamViewer& viewer,
                           const Containers::IConstNamedAttributes& attributes);
    bool ReadParamControlAttributes(DataModel::Controls::CParamControl& control,
                                    const Containers::IConstNamedAttributes& attributes, const char* prefix);
    // The configuration attributes with the prefix (null: empty) and, with an id, the
    // positions count, zoom and offset properties.
    bool ReadViewerConfigAttributes(DataModel::Controls::IParamViewerConfig& config,
                                    const Containers::IConstNamedAttributes& attributes, const char* prefix);

    // A curve viewer (GetXConfig, GetYConfig, IsVertical, SetVertical): its x and y
    // configurations with the prefix followed by "x_" and "y_", then "orientation" (never
    // prefixed) and the property id + "." + prefix + "orientation".
    template <class TCurveViewer>
    bool ReadCurveViewerAttributes(TCurveViewer& viewer, const Containers::IConstNamedAttributes& attributes,
                                   const char* prefix);
    // A surface viewer (GetXConfig, GetYConfig, GetZConfig): its three configurations.
    template <class TSurfaceViewer>
    bool ReadSurfaceViewerAttributes(TSurfaceViewer& viewer, const Containers::IConstNamedAttributes& attributes,
                                     const char* prefix);

    // ---- graph, grid and scale elements (open handlers; each closed like every widget element)
    bool OnCurveGraph(const Containers::IConstNamedAttributes& attributes);
    bool OnXYCurvesGraph(const Containers::IConstNamedAttributes& attributes);
    bool OnSurfaceColorMap2DPlot(const Containers::IConstNamedAttributes& attributes);
    bool OnCurveGrid(const Containers::IConstNamedAttributes& attributes);
    bool OnCurveXScale(const Containers::IConstNamedAttributes& attributes);
    bool OnCurveYScale(const Containers::IConstNamedAttributes& attributes);
    bool OnGrid(const Containers::IConstNamedAttributes& attributes);
    bool OnRuler(const Containers::IConstNamedAttributes& attributes);
    bool OnColorScale(const Containers::IConstNamedAttributes& attributes);

    // ---- 3-D view elements (open handlers)
    bool OnView3D(const Containers::IConstNamedAttributes& attributes);
    bool OnColorSurface3D(const Containers::IConstNamedAttributes& attributes);
    bool OnXYCurves3D(const Containers::IConstNamedAttributes& attributes);
    bool OnGrid3D(const Containers::IConstNamedAttributes& attributes);
    // "opacity", "visible" and the position of a 3-D object, then its ".opacity" and
    // ".visible" properties; false when the model refused one of them.
    bool Read3DObjectAttributes(GUI::OpenGL::I3DObject& object, const Containers::IConstNamedAttributes& attributes);

private:
    // Registers a read-write boolean property (0 to 1, labels from 0, no value-changed source)
    // of target under name with flags, owned by the model; false when the model refuses it.
    template <class TTarget>
    bool ExposeBoolean(TTarget& target, bool (TTarget::*getter)() const, void (TTarget::*setter)(bool),
                       const char* name, int flags, const char* labels);
    // "<id>.visible" of a widget cell (shows and hides the widget in its place), when the
    // skin refers to it; false when the model refuses it.
    template <class TCell>
    bool ExposeCellVisibility(TCell& cell, const Containers::IConstNamedAttributes& attributes);
    // prefix + suffix (a null prefix is empty).
    static Core::CCharString Prefixed(const char* prefix, const char* suffix);
    // Describes the wrapper (its writable description given apart) and registers it.
    bool ExposeBooleanParam(DataModel::TICaptureObjectWrapper<float, DataModel::Objects::IConstParamInfo>* wrapper,
                            DataModel::Objects::CParamInfo& description, const char* name, int flags,
                            const char* labels, bool current);

    using TContainer = std::pair<GUI::IWidget*, GUI::ILightWidget*>;
    using TOpenItem = std::pair<GUI::IChildCreate*, std::unique_ptr<Core::ICommand>>;

    // prefix + name, or null with the warning "<ELEMENT>, missing '<attribute>'".
    const char* ReadConnectionId(const Containers::IConstNamedAttributes& attributes, const char* prefix,
                                 const char* name);
    // The exposure flags of id + "." + property (0 without an id or when nothing refers to it).
    int GetPropertyExposure(const Containers::IConstNamedAttributes& attributes, const char* property,
                            Core::CCharString& name) const;
    // Layout element handlers.
    bool OpenColumn(const Containers::IConstNamedAttributes& attributes);
    bool OpenRow(const Containers::IConstNamedAttributes& attributes);
    bool OpenLayerStack(const Containers::IConstNamedAttributes& attributes);
    bool OpenCell(const Containers::IConstNamedAttributes& attributes);
    bool OpenTable(const Containers::IConstNamedAttributes& attributes);
    bool OpenTableRow(const Containers::IConstNamedAttributes& attributes);
    bool CloseGroup();
    bool CloseTable();
    // COLLECTION and FOREACH closes: the recorded body becomes the UI item factory of the
    // collection the open made; nothing recorded, or no collection made, gives none.
    bool CloseCollection();
    bool CloseForEach();
    bool MakeItemFactory(bool forEach);
    // Detaches every registered item factory from the open list (each then forgets this
    // handler) and empties the list.
    void DetachItemFactories();
    bool CloseTableRow();
    void RegisterLayoutElements();
    // Each element's open handler, with the common widget close.
    void RegisterWidgetElements(const std::vector<SElementHandler>& elements);
    void RegisterTooltipAndFontElements();
    // One axis of a pad: its attribute prefix and its control.
    struct SPadAxis
    {
        const char* prefix;
        DataModel::Controls::CParamControl& control;
    };
    // Queues the binding of each axis whose "<prefix>param_id" is present; when none is, logs
    // the warning "<ELEMENT>, not connected to any parameter " + axesText (null: no warning).
    void BindPadAxes(std::initializer_list<SPadAxis> axes, const Containers::IConstNamedAttributes& attributes,
                     const char* axesText);
    // The control attributes of every axis with its prefix, bound or not.
    bool ReadPadControlAttributes(std::initializer_list<SPadAxis> axes,
                                  const Containers::IConstNamedAttributes& attributes);
    // The pad's drawer sized by "width" and "height" (-1: 0, following the layout), then the
    // pad inserted as an invisible widget.
    bool InsertPad(GUI::ILightWidget* pad, const Containers::IConstNamedAttributes& attributes);
    // The size of a text widget from "width" and "height" (-1: from the text, which the drawer
    // then follows; word break off without a width), and the widget inserted with it.
    bool InsertTextWidget(GUI::ILightWidget* widget, Graphics::CTextDrawer& drawer,
                          const Containers::IConstNamedAttributes& attributes, bool mouseSensitiveByDefault);
    // An invisible widget, sized by "width" and "height": a dimension not given (or -1) is
    // automatic, a negative one a fixed 0.
    bool InsertInvisibleWidget(GUI::ILightWidget* widget, const Containers::IConstNamedAttributes& attributes);
    // The cell, its host container and the deferred open of a native widget; the cell or null.
    GUI::CWidgetLayoutCell* PlaceNativeWidget(GUI::ICreatableWidget& widget,
                                              const Containers::IConstNamedAttributes& attributes,
                                              const Core::C2DSize& size, bool autoWidth, bool autoHeight,
                                              bool useFixedSize);
    // Auto size on, switched off by a "width" or "height" read as other than -1, which then
    // gives the fixed size.
    static void ReadFixedSize(Layout::IGroupLayoutCell& cell, const Containers::IConstNamedAttributes& attributes);

    // The first steps of both forms: cursor, "visible" and "auto_focus".
    void ReadPresentationAttributes(GUI::IWidgetBase& widget, const Containers::IConstNamedAttributes& attributes);
    // The common part of both forms after the form's own steps: enabled, opacity, exposures.
    bool ReadCommonWidgetAttributes(GUI::IObject& object, GUI::IWidgetBase& widget,
                                    const Containers::IConstNamedAttributes& attributes);
    void Log(int kind, const char* text);
    // The graph, grid and scale elements and the 3-D view elements of the parse pass.
    void RegisterGraphElements();
    void Register3DElements();
    // The closes of VIEW_3D (its 3-D container, then as every widget) and of a 3-D object
    // (its 3-D container only).
    bool CloseView3D();
    bool Close3DObject();
    // The grid attributes of a grid drawer (origin, lines and subdivisions).
    template <class TGrid>
    void ReadGridAttributes(TGrid& grid, const Containers::IConstNamedAttributes& attributes);
    // Drawer size from "width" and "height" (absent: 0 and automatic), then the insertion,
    // not mouse sensitive unless "mouse_sensitive" is "true".
    bool InsertGraphWidget(GUI::ILightWidget* widget, Graphics::I2DGraphics& drawer,
                           const Containers::IConstNamedAttributes& attributes);
    // ".x_extra_pixels" and ".y_extra_pixels" of a plot's drawer.
    template <class TDrawer>
    bool ExposeExtraPixels(TDrawer& drawer, Core::IEventProvider& changed,
                           const Containers::IConstNamedAttributes& attributes);
    // The 3-D container for a new 3-D object, or null with the error of an object outside a view.
    GUI::OpenGL::I3DObject* Get3DObjectContainer();

    // Pre-parse handlers: each declares the ids its element's attributes name.
    bool DeclareStringId(const Containers::IConstNamedAttributes& attributes);
    bool DeclareParamId(const Containers::IConstNamedAttributes& attributes);
    bool DeclareXYZParamIds(const Containers::IConstNamedAttributes& attributes);
    bool DeclareZoomSelectPadIds(const Containers::IConstNamedAttributes& attributes);
    bool DeclareParamInfoId(const Containers::IConstNamedAttributes& attributes);
    bool DeclareXYZParamInfoIds(const Containers::IConstNamedAttributes& attributes);
    bool DeclareCurveId(const Containers::IConstNamedAttributes& attributes);
    bool DeclareSurfaceId(const Containers::IConstNamedAttributes& attributes);
    bool DeclareActionIds(const Containers::IConstNamedAttributes& attributes);
    bool DeclareXYCurveIds(const Containers::IConstNamedAttributes& attributes);
    bool DeclareView3DIds(const Containers::IConstNamedAttributes& attributes);
    // attribute prefix + name for each prefix.
    void DeclarePrefixedIds(const Containers::IConstNamedAttributes& attributes, const char* name,
                            std::initializer_list<const char*> prefixes);

    std::unique_ptr<Graphics::ISharedImage> LoadStateImage(const Containers::IConstNamedAttributes& attributes,
                                                           const char* name, const char* suffix,
                                                           std::unique_ptr<Graphics::ISharedBitmap>& mouseMask,
                                                           bool& withMask);

    CSkinParser* m_parser;
    std::vector<Layout::IGroupLayoutCell*> m_groupCells;
    std::vector<Layout::CTableLayoutCell*> m_tables;
    std::vector<GUI::OpenGL::I3DObject*> m_containers3D;
    std::vector<TContainer> m_containers;
    std::vector<Graphics::CSharedFont> m_fonts;
    std::vector<int> m_textColors;
    TContainer m_previousSibling{nullptr, nullptr};
    std::vector<TOpenItem> m_openList;
    std::vector<IOpenListClient*> m_itemFactories;
    Core::IMessageLog* m_log;
    GUI::CResourcesManager* m_resources;
    CSkinModelFactory m_modelFactory;
    ISkinUI* m_skinUI;
    ISkinUI* m_outerSkinUI;
    ISkinWidgetOpenList* m_openListInUse;
    CSkinUIElementsHandler* m_openListOwner = nullptr;
    bool m_activateOnBuild = true;
    IElementExtension* m_extension = nullptr;
    CHandlerState m_baseState;
    // Made at the first tooltip; every tooltip's font starts from its description.
    std::unique_ptr<Graphics::CFont> m_tooltipFont;
};

template <class TWidget>
void CSkinUIElementsHandler::ScheduleWidgetOpen(TWidget* widget)
{
    Core::ICommand* command = nullptr;
    if (GUI::ILightWidget* light = GetCurrentLightContainer())
        command = new TOpenWidgetCommand<GUI::ILightWidget>(widget, light, m_previousSibling.first);
    else if (GUI::IWidget* parent = GetCurrentNativeContainer())
        command = new TOpenWidgetCommand<GUI::IWidget>(widget, parent, m_previousSibling.first);
    if (command != nullptr)
        m_openListInUse->AddOpenListItem(widget, command);
}

template <class TTarget>
bool CSkinUIElementsHandler::ExposeBoolean(TTarget& target, bool (TTarget::*getter)() const,
                                           void (TTarget::*setter)(bool), const char* name, int flags,
                                           const char* labels)
{
    using TWrapper = DataModel::TCaptureValueWrapper<TTarget, DataModel::Objects::IConstParamInfo,
                                                     DataModel::Objects::CParamInfo, bool, bool, Core::CEventProvider>;
    auto* wrapper = new TWrapper(&target, getter, setter, nullptr, nullptr, nullptr, nullptr, nullptr);
    return ExposeBooleanParam(wrapper, wrapper->GetWritableInfo(), name, flags, labels, (target.*getter)());
}

template <class TCell>
bool CSkinUIElementsHandler::ExposeCellVisibility(TCell& cell, const Containers::IConstNamedAttributes& attributes)
{
    Core::CCharString name;
    const int flags = GetPropertyExposure(attributes, "visible", name);
    return flags == 0 || ExposeBoolean<TCell>(cell, &TCell::IsWidgetVisible, &TCell::SetWidgetVisible, name.GetString(),
                                              flags, "Hide;Show");
}

template <class TCurveViewer>
bool CSkinUIElementsHandler::ReadCurveViewerAttributes(TCurveViewer& viewer,
                                                       const Containers::IConstNamedAttributes& attributes,
                                                       const char* prefix)
{
    bool result = ReadViewerConfigAttributes(viewer.GetXConfig(), attributes, Prefixed(prefix, "x_").GetString());
    result = ReadViewerConfigAttributes(viewer.GetYConfig(), attributes, Prefixed(prefix, "y_").GetString()) && result;
    const char* orientation = attributes.GetAttribute("orientation");
    viewer.SetVertical(orientation != nullptr && std::strcmp(orientation, "vertical") == 0);
    Core::CCharString name;
    if (const int flags = GetPropertyExposure(attributes, Prefixed(prefix, "orientation").GetString(), name))
    {
        result = ExposeBoolean<TCurveViewer>(viewer, &TCurveViewer::IsVertical, &TCurveViewer::SetVertical,
                                             name.GetString(), flags, "horizontal;vertical") &&
                 result;
    }
    return result;
}

template <class TSurfaceViewer>
bool CSkinUIElementsHandler::ReadSurfaceViewerAttributes(TSurfaceViewer& viewer,
                                                         const Containers::IConstNamedAttributes& attributes,
                                                         const char* prefix)
{
    bool result = ReadViewerConfigAttributes(viewer.GetXConfig(), attributes, Prefixed(prefix, "x_").GetString());
    result = ReadViewerConfigAttributes(viewer.GetYConfig(), attributes, Prefixed(prefix, "y_").GetString()) && result;
    result = ReadViewerConfigAttributes(viewer.GetZConfig(), attributes, Prefixed(prefix, "z_").GetString()) && result;
    return result;
}

template <class TTarget>
bool CSkinUIElementsHandler::SetStateImage(TTarget& target, int state,
                                           const Containers::IConstNamedAttributes& attributes, const char* name,
                                           const char* suffix)
{
    std::unique_ptr<Graphics::ISharedBitmap> mouseMask;
    bool withMask = false;
    std::unique_ptr<Graphics::ISharedImage> image = LoadStateImage(attributes, name, suffix, mouseMask, withMask);
    return InstallStateImage(target, state, std::move(image), std::move(mouseMask), withMask);
}

template <class TTarget>
void CSkinUIElementsHandler::SetStateImages(TTarget& target, const Containers::IConstNamedAttributes& attributes,
                                            const char* name, int count)
{
    static const struct
    {
        int state;
        const char* suffix;
    } kStates[] = {{1, ""}, {0, "_disabled"}, {3, "_hover"}, {2, "_focus"}, {4, "_pushed"}};
    for (int i = 0; i < count && i < static_cast<int>(std::size(kStates)); ++i)
        SetStateImage(target, kStates[i].state, attributes, name, kStates[i].suffix);
}

} // namespace Tavro::SkinEngine
