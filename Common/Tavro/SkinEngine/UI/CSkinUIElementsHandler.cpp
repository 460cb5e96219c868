/*
 * Turns the skin language's UI elements into widgets, layout cells and connections, on top of a
 * model factory that handles the model elements. It keeps stacks of the current group cell, table,
 * native and light containers, 3D container, font and text colour over a base state; each getter
 * falls back to the base state when its stack is empty. A build runs CreateModelObjects, then the
 * parser's pass, then BuildWidgets. BuildWidgets ends the model, sets the base group's activity,
 * runs the widget opens queued in this handler's own list and detaches the item factories
 * registered during the build. SaveState and RestoreState let collection items continue where the
 * previous item stopped, and CaptureState records the state where a collection element stands.
 */
#include "Tavro/SkinEngine/UI/CSkinUIElementsHandler.h"

#include "Tavro/Core/CCharString.h"
#include "Tavro/Core/IMessageLog.h"
#include "Tavro/Core/TArgReturnCommand.h"
#include "Tavro/Core/TReturnCommand.h"
#include "Tavro/GUI/OSX/CLightWidgetAdapter.h"
#include "Tavro/GUI/CLightWidgetLayoutCell.h"
#include "Tavro/GUI/CResourcesManager.h"
#include "Tavro/GUI/CWidgetLayoutCell.h"
#include "Tavro/GUI/ILightWidget.h"
#include "Tavro/Graphics/CFont.h"
#include "Tavro/Graphics/DefaultFonts.h"
#include "Tavro/Layout/CLayoutOptions.h"
#include "Tavro/Layout/CTableLayoutCell.h"
#include "Tavro/Layout/IGroupLayoutCell.h"
#include "Tavro/SkinEngine/Language/IParsedTemplate.h"
#include "Tavro/SkinEngine/Model/CSkinModelCollectionItemFactory.h"
#include "Tavro/SkinEngine/Model/ISkinModelExposure.h"
#include "Tavro/SkinEngine/Model/SkinAttributes.h"
#include "Tavro/SkinEngine/UI/CSkinUICollectionItemFactory.h"
#include "Tavro/SkinEngine/UI/ISkinUI.h"

#include <algorithm>

namespace Tavro::SkinEngine {

using Containers::IConstNamedAttributes;

namespace {

using TStartCommand = Core::TArgReturnCommand<CSkinUIElementsHandler, bool, const IConstNamedAttributes&>;
using TEndCommand = Core::TReturnCommand<CSkinUIElementsHandler, bool>;

constexpr int kWarning = 1;
constexpr int kInformation = 2;

// The widget-cell orientation of "layout_type": "row" 0, "layer_stack" 2, else 1 (column).
int ReadOrientation(const IConstNamedAttributes& attributes)
{
    if (SkinAttributes::IsAttributeEqual(attributes, "layout_type", "row"))
        return 0;
    if (SkinAttributes::IsAttributeEqual(attributes, "layout_type", "layer_stack"))
        return 2;
    return 1;
}

template <class TCell>
void SetCellSize(TCell& cell, const Core::C2DSize& fixedSize, bool autoWidth, bool autoHeight, bool useFixedSize)
{
    cell.SetAutoWidth(autoWidth);
    cell.SetAutoHeight(autoHeight);
    // The fixed size is applied only when asked for and when at least one axis is not automatic.
    // Example: autoWidth and autoHeight both true never set a fixed size, even with useFixedSize.
    if ((!autoWidth || !autoHeight) && useFixedSize)
        cell.SetFixedSize(fixedSize);
}

} // namespace

CSkinUIElementsHandler::CHandlerState::CHandlerState()
    : font(GUI::CResourcesManager::GetFontManager(), Graphics::GetDefaultFontDescription())
{
    // The default font description is narrowed to weight 400 with no underline, so every fresh
    // base state starts with those.
    font.SetWeight(400);
    font.SetUnderline(false);
}

CSkinUIElementsHandler::CSkinUIElementsHandler(Core::IMessageLog* log, CSkinParser* parser, ISkinUI* skinUI,
                                               GUI::CResourcesManager* resources, ISkinUI* outerSkinUI)
    : m_parser(parser),
      m_log(log),
      m_resources(resources),
      m_modelFactory(log, parser, skinUI->GetModel(), nullptr),
      m_skinUI(skinUI),
      m_outerSkinUI(outerSkinUI),
      m_openListInUse(this)
{
    // Inside a collection item, the item model's objects are exposed into the outer skin UI's
    // model, where the rest of the skin can refer to them.
    if (outerSkinUI != nullptr)
        m_modelFactory.SetExposeModel(outerSkinUI->GetModel());
    // The model factory is reset before registration starts. The destructor clears again, which
    // drops any queued opens without running them.
    Clear();
    RegisterElements();
}

CSkinUIElementsHandler::~CSkinUIElementsHandler()
{
    Clear();
}

void CSkinUIElementsHandler::Log(int kind, const char* text)
{
    // With no log, messages are dropped.
    if (m_log != nullptr)
        m_log->Log(kind, text, 0);
}

// ---- open list --------------------------------------------------------------------------------

void CSkinUIElementsHandler::AddOpenListItem(GUI::IChildCreate* key, Core::ICommand* command)
{
    // The list takes ownership of the command. The key is the widget to be opened, which is what
    // RemoveOpenListItem matches on.
    m_openList.emplace_back(key, std::unique_ptr<Core::ICommand>(command));
}

void CSkinUIElementsHandler::RemoveOpenListItem(GUI::IChildCreate* key)
{
    // Only the first entry with that key is removed; if a key was queued twice, its later entries
    // stay.
    for (auto item = m_openList.begin(); item != m_openList.end(); ++item)
    {
        if (item->first == key)
        {
            m_openList.erase(item);
            return;
        }
    }
}

void CSkinUIElementsHandler::SetOpenList(ISkinWidgetOpenList* openList)
{
    // Null selects this handler's own list, so m_openListInUse is never null and always names
    // where the next open is queued.
    m_openListInUse = openList != nullptr ? openList : this;
}

void CSkinUIElementsHandler::SetActivateOnBuild(bool activate)
{
    m_activateOnBuild = activate;
}

void CSkinUIElementsHandler::AddItemFactory(IOpenListClient* factory)
{
    // Null is ignored, so DetachItemFactories never calls through a null pointer.
    if (factory != nullptr)
        m_itemFactories.push_back(factory);
}

void CSkinUIElementsHandler::RemoveItemFactory(IOpenListClient* factory)
{
    // Every registration of that factory is removed, duplicates included.
    m_itemFactories.erase(std::remove(m_itemFactories.begin(), m_itemFactories.end(), factory), m_itemFactories.end());
}

void CSkinUIElementsHandler::DetachItemFactories()
{
    // SetOpenList(null) ends a factory's registration: the list is taken first.
    std::vector<IOpenListClient*> factories;
    // Swapping first means a factory's SetOpenList, or a RemoveItemFactory from a factory's
    // destructor, finds an empty member list instead of the vector being iterated.
    factories.swap(m_itemFactories);
    for (IOpenListClient* factory : factories)
        factory->SetOpenList(nullptr);
}

void CSkinUIElementsHandler::SetElementExtension(IElementExtension* extension)
{
    m_extension = extension;
    // An extension set after construction registers its elements at once; one set before
    // RegisterElements is registered there.
    if (m_extension != nullptr)
        m_extension->RegisterElements(*this, *m_parser);
}

// ---- registration -----------------------------------------------------------------------------

void CSkinUIElementsHandler::RegisterElements()
{
    // The model factory's own elements (MODEL, the object and link elements, COLLECTION and
    // FOREACH, whose bodies it records) come first; the widget elements join them here.
    m_modelFactory.RegisterHandlers();
    // COLLECTION and FOREACH open as in the model; their bodies become UI item factories.
    m_parser->SetEndElementHandler("COLLECTION", new TEndCommand(this, &CSkinUIElementsHandler::CloseCollection));
    m_parser->SetEndElementHandler("FOREACH", new TEndCommand(this, &CSkinUIElementsHandler::CloseForEach));
    RegisterLayoutElements();
    RegisterWidgetElements(GetParamElements());
    RegisterWidgetElements(GetTextAndImageElements());
    RegisterWidgetElements(GetPadElements());
    RegisterTooltipAndFontElements();
    RegisterGraphElements();
    Register3DElements();
    // The extension registers last, after every built-in element.
    if (m_extension != nullptr)
        m_extension->RegisterElements(*this, *m_parser);
}

void CSkinUIElementsHandler::RegisterModelElements()
{
    // This is the pre-parse set: the model factory's pre-parse handlers, then one start handler
    // per widget element. Each of these only exposes the ids the element connects to and builds
    // nothing, so the exposure collects every model name the skin refers to.
    m_modelFactory.RegisterPreParseHandlers();
    CSkinParser& p = *m_parser;
    const struct
    {
        std::initializer_list<const char*> elements;
        bool (CSkinUIElementsHandler::*handler)(const IConstNamedAttributes&);
    } rows[] = {
        {{"TEXT", "TEXT_FIELD", "TEXT_EDIT_BOX", "TOOLTIP"}, &CSkinUIElementsHandler::DeclareStringId},
        {{"IMAGE_PARAM_BUTTON", "IMAGE_PARAM_TOGGLE_SWITCH", "INVISIBLE_PARAM_TOGGLE_SWITCH", "IMAGE_PARAM_SLIDER",
          "IMAGE_PARAM_METER", "IMAGE_PARAM_LINEAR_METER", "IMAGE_PARAM_KNOB", "IMAGE_PARAM_MENU_BUTTON",
          "INVISIBLE_PARAM_MENU_BUTTON", "PARAM_TEXT", "PARAM_TEXT_EDIT_BOX", "INVISIBLE_PARAM_BUTTON",
          "PARAM_TEXT_CONTROL", "PARAM_TOOLTIP"},
         &CSkinUIElementsHandler::DeclareParamId},
        {{"XYZ_PARAM_SCRATCH_PAD", "XYZ_IMAGE_PARAM_JOYSTICK", "XY_PARAM_PAD"},
         &CSkinUIElementsHandler::DeclareXYZParamIds},
        {{"XY_ZOOM_SELECT_PAD"}, &CSkinUIElementsHandler::DeclareZoomSelectPadIds},
        {{"COLOR_SCALE", "RULER"}, &CSkinUIElementsHandler::DeclareParamInfoId},
        {{"GRID", "GRID_3D"}, &CSkinUIElementsHandler::DeclareXYZParamInfoIds},
        {{"CURVE_GRAPH", "CURVE_GRID", "CURVE_XSCALE", "CURVE_YSCALE"}, &CSkinUIElementsHandler::DeclareCurveId},
        {{"SURFACE_COLORMAP_2DPLOT", "COLOR_SURFACE_3D"}, &CSkinUIElementsHandler::DeclareSurfaceId},
        {{"IMAGE_ACTION_BUTTON", "INVISIBLE_ACTION_BUTTON"}, &CSkinUIElementsHandler::DeclareActionIds},
        {{"XY_CURVES_GRAPH", "XY_CURVES_3D"}, &CSkinUIElementsHandler::DeclareXYCurveIds},
        {{"VIEW_3D"}, &CSkinUIElementsHandler::DeclareView3DIds},
    };
    // Each element name gets its own command bound to this handler and the row's method, so for
    // example GRID and GRID_3D share a method but not a command.
    for (const auto& row : rows)
    {
        for (const char* element : row.elements)
            p.SetStartElementHandler(element, new TStartCommand(this, row.handler));
    }
}

void CSkinUIElementsHandler::DeclarePrefixedIds(const IConstNamedAttributes& attributes, const char* name,
                                                std::initializer_list<const char*> prefixes)
{
    for (const char* prefix : prefixes)
    {
        // Example: prefixes x_, y_ and z_ with param_id expose x_param_id, y_param_id and
        // z_param_id.
        Core::CCharString attribute(prefix);
        attribute.Append(name);
        m_modelFactory.ExposeAttributeId(attributes, attribute.GetString());
    }
}

bool CSkinUIElementsHandler::DeclareStringId(const IConstNamedAttributes& attributes)
{
    m_modelFactory.ExposeAttributeId(attributes, "string_id");
    return true;
}

bool CSkinUIElementsHandler::DeclareParamId(const IConstNamedAttributes& attributes)
{
    m_modelFactory.ExposeAttributeId(attributes, "param_id");
    return true;
}

bool CSkinUIElementsHandler::DeclareXYZParamIds(const IConstNamedAttributes& attributes)
{
    DeclarePrefixedIds(attributes, "param_id", {"x_", "y_", "z_"});
    return true;
}

bool CSkinUIElementsHandler::DeclareZoomSelectPadIds(const IConstNamedAttributes& attributes)
{
    DeclarePrefixedIds(attributes, "param_id", {"x_", "y_"});
    // For XY_ZOOM_SELECT_PAD this exposes six attributes in all: x_param_id and y_param_id, then
    // the two zoom and two offset ids.
    for (const char* name : {"x_zoom_param_id", "y_zoom_param_id", "x_offset_param_id", "y_offset_param_id"})
        m_modelFactory.ExposeAttributeId(attributes, name);
    return true;
}

bool CSkinUIElementsHandler::DeclareParamInfoId(const IConstNamedAttributes& attributes)
{
    m_modelFactory.ExposeAttributeId(attributes, "param_info_id");
    return true;
}

bool CSkinUIElementsHandler::DeclareXYZParamInfoIds(const IConstNamedAttributes& attributes)
{
    DeclarePrefixedIds(attributes, "param_info_id", {"x_", "y_", "z_"});
    return true;
}

bool CSkinUIElementsHandler::DeclareCurveId(const IConstNamedAttributes& attributes)
{
    m_modelFactory.ExposeAttributeId(attributes, "curve_id");
    return true;
}

bool CSkinUIElementsHandler::DeclareSurfaceId(const IConstNamedAttributes& attributes)
{
    m_modelFactory.ExposeAttributeId(attributes, "surface_id");
    return true;
}

bool CSkinUIElementsHandler::DeclareActionIds(const IConstNamedAttributes& attributes)
{
    m_modelFactory.ExposeAttributeId(attributes, "action_id");
    // Both attribute names are exposed because ConnectAction reads action first and falls back to
    // action_id.
    m_modelFactory.ExposeAttributeId(attributes, "action");
    return true;
}

bool CSkinUIElementsHandler::DeclareXYCurveIds(const IConstNamedAttributes& attributes)
{
    DeclarePrefixedIds(attributes, "curve_id", {"x_", "y_"});
    return true;
}

bool CSkinUIElementsHandler::DeclareView3DIds(const IConstNamedAttributes& attributes)
{
    const char* id = attributes.GetAttribute("id");
    // Only a view with a non-empty id and persistent_viewpoint true exposes names. Returning true
    // keeps the pre-parse going either way.
    if (id == nullptr || *id == '\0' || !SkinAttributes::IsAttributeEqual(attributes, "persistent_viewpoint", "true"))
        return true;
    for (const char* suffix :
         {".transform.tx", ".transform.ty", ".transform.tz", ".transform.rx", ".transform.ry", ".transform.rz"})
    {
        // Example: id cam exposes the six names cam.transform.tx through cam.transform.rz.
        Core::CCharString name(id);
        name.Append(suffix);
        m_modelFactory.GetExposure().Expose(name.GetString());
    }
    return true;
}

// ---- state ------------------------------------------------------------------------------------

CSkinUIElementsHandler::CHandlerState CSkinUIElementsHandler::SaveState() const
{
    // Unlike CaptureState, this takes the containers, font and colour from the base state, not
    // from the stacks. A collection item's handler thus saves what it started from plus its last
    // sibling and where its group and table now stand.
    CHandlerState state = m_baseState;
    state.previousNativeSibling = m_previousSibling.first;
    state.previousLightSibling = m_previousSibling.second;
    // The insertion point and the current row are read from the live cells, so the next item
    // inserts after this item's cells and rows.
    if (state.groupCell != nullptr)
        state.insertionPoint = state.groupCell->GetInsertionPoint();
    if (state.table != nullptr)
        state.currentRow = state.table->GetCurrentRow();
    return state;
}

void CSkinUIElementsHandler::RestoreState(const CHandlerState& state)
{
    m_baseState = state;
    // Restoring moves the group's insertion point and the table's current row back, so cells added
    // next land where the saved state left off.
    if (state.groupCell != nullptr)
        state.groupCell->SetInsertionPoint(state.insertionPoint);
    if (state.table != nullptr)
        state.table->SetCurrentRow(state.currentRow);
    m_previousSibling = {state.previousNativeSibling, state.previousLightSibling};
}

CSkinUIElementsHandler::CHandlerState CSkinUIElementsHandler::CaptureState() const
{
    // Each current value is the top of its stack, or the base state's value when that stack is
    // empty.
    CHandlerState state = m_baseState;
    state.groupCell = GetCurrentGroup();
    state.table = GetCurrentTable();
    state.nativeContainer = GetCurrentNativeContainer();
    state.lightContainer = GetCurrentLightContainer();
    state.container3D = GetCurrent3DContainer();
    state.font = GetCurrentFont();
    state.textColor = GetCurrentTextColor();
    state.previousNativeSibling = m_previousSibling.first;
    state.previousLightSibling = m_previousSibling.second;
    state.insertionPoint = state.groupCell != nullptr ? state.groupCell->GetInsertionPoint() : nullptr;
    state.currentRow = state.table != nullptr ? state.table->GetCurrentRow() : nullptr;
    return state;
}

bool CSkinUIElementsHandler::CreateModelObjects(const IConstNamedAttributes& attributes)
{
    const bool result = m_modelFactory.OnModel(attributes);
    // An item's model takes the outer skin UI's refresh priority, so its timers tick the same way
    // as the window's.
    if (m_outerSkinUI != nullptr)
        m_skinUI->SetRefreshPriority(m_outerSkinUI->GetRefreshPriority());
    return result;
}

bool CSkinUIElementsHandler::BuildWidgets()
{
    const bool result = m_modelFactory.OnModelEnd();
    // Only the base group is touched. For a collection item, activity stays false here, and the
    // factory's Shrink restores the container's saved activity once for the whole batch.
    if (m_baseState.groupCell != nullptr)
        m_baseState.groupCell->SetActive(m_activateOnBuild);
    Log(kInformation, "Building widgets...");
    // An open may not add to the list; whatever is queued meanwhile waits for the next build.
    std::vector<TOpenItem> items;
    items.swap(m_openList);
    for (TOpenItem& item : items)
    {
        item.second->Execute();
        item.second.reset();
    }
    // Detaching comes last: from now on, factories made during this build queue their items' opens
    // in the items' own handlers, which run them at the end of each item's build.
    DetachItemFactories();
    return result;
}

void CSkinUIElementsHandler::Clear()
{
    // Queued opens are dropped unrun and every stack is emptied. The base state and the previous
    // sibling stay; only ResetState resets those.
    m_openList.clear();
    m_groupCells.clear();
    m_tables.clear();
    m_containers3D.clear();
    m_containers.clear();
    m_fonts.clear();
    m_textColors.clear();
    DetachItemFactories();
    m_modelFactory.Reset();
}

void CSkinUIElementsHandler::ResetState()
{
    m_baseState = CHandlerState();
    m_previousSibling = {nullptr, nullptr};
    Clear();
}

// ---- collections -------------------------------------------------------------------------------

bool CSkinUIElementsHandler::CloseCollection()
{
    return MakeItemFactory(false);
}

bool CSkinUIElementsHandler::CloseForEach()
{
    return MakeItemFactory(true);
}

bool CSkinUIElementsHandler::MakeItemFactory(bool forEach)
{
    // The parser hands over the body recorded since the element opened. The unique_ptr deletes it
    // on any early return below.
    std::unique_ptr<IParsedTemplate> body(m_parser->EndContentRecording(nullptr));
    // An open that failed before making its collection leaves none pending: a factory handed
    // over would be deleted at once, and must not stay registered for the build.
    const bool pending = forEach ? m_modelFactory.HasPendingForEach() : m_modelFactory.HasPendingCollection();
    // An empty body, or a missing one, leaves the collection without an item factory, the same as
    // a failed open.
    if (body == nullptr || !CSkinModelCollectionItemFactory::HasContent(*body) || !pending)
    {
        // The collection, if any, is no longer pending: it keeps no item factory.
        return forEach ? m_modelFactory.SetForEachItemFactory(nullptr)
                       : m_modelFactory.SetCollectionItemFactory(nullptr);
    }
    // Items of nested collections hang directly under the skin window's record.
    ISkinUI* parent = m_outerSkinUI != nullptr ? m_outerSkinUI : m_skinUI;
    // The factory starts from the state where the element stands now, so its items insert there.
    // It also shares the model factory's item budget with the other factories of the load.
    auto* factory = new CSkinUICollectionItemFactory(parent, body.release(), m_resources, CaptureState(),
                                                     m_parser->m_publicState, m_modelFactory.GetItemBudget());
    factory->SetElementExtension(m_extension);
    factory->SetOpenList(m_openListInUse);
    // The opens of its items wait where this handler's wait: in a list of another handler
    // (the window's, while it is being built) they outlive this handler's build.
    const bool ownList = m_openListInUse == this || m_openListOwner == nullptr;
    factory->AttachToBuilder(ownList ? *this : *m_openListOwner);
    return forEach ? m_modelFactory.SetForEachItemFactory(factory) : m_modelFactory.SetCollectionItemFactory(factory);
}

// ---- current values and stacks ----------------------------------------------------------------

const Graphics::CSharedFont& CSkinUIElementsHandler::GetCurrentFont() const
{
    return m_fonts.empty() ? m_baseState.font : m_fonts.back();
}

int CSkinUIElementsHandler::GetCurrentTextColor() const
{
    return m_textColors.empty() ? m_baseState.textColor : m_textColors.back();
}

Layout::IGroupLayoutCell* CSkinUIElementsHandler::GetCurrentGroup() const
{
    return m_groupCells.empty() ? m_baseState.groupCell : m_groupCells.back();
}

Layout::CTableLayoutCell* CSkinUIElementsHandler::GetCurrentTable() const
{
    return m_tables.empty() ? m_baseState.table : m_tables.back();
}

GUI::IWidget* CSkinUIElementsHandler::GetCurrentNativeContainer() const
{
    // Native and light containers share one stack of pairs. A light widget pushes a null native
    // part, so the current native container is null inside light widgets.
    return m_containers.empty() ? m_baseState.nativeContainer : m_containers.back().first;
}

GUI::ILightWidget* CSkinUIElementsHandler::GetCurrentLightContainer() const
{
    return m_containers.empty() ? m_baseState.lightContainer : m_containers.back().second;
}

GUI::OpenGL::I3DObject* CSkinUIElementsHandler::GetCurrent3DContainer() const
{
    return m_containers3D.empty() ? m_baseState.container3D : m_containers3D.back();
}

void CSkinUIElementsHandler::PopElementState()
{
    if (!m_fonts.empty())
        m_fonts.pop_back();
    if (!m_textColors.empty())
        m_textColors.pop_back();
    if (!m_groupCells.empty())
        m_groupCells.pop_back();
}

void CSkinUIElementsHandler::PushContainer(GUI::IWidget* native, GUI::ILightWidget* light)
{
    m_containers.emplace_back(native, light);
}

void CSkinUIElementsHandler::PopContainer()
{
    if (m_containers.empty())
    {
        // With no container pushed, the previous sibling falls back to the one stored in the base
        // state.
        m_previousSibling = {m_baseState.previousNativeSibling, m_baseState.previousLightSibling};
        return;
    }
    // The container just closed becomes the previous sibling, so the next widget is placed after
    // it.
    m_previousSibling = m_containers.back();
    m_containers.pop_back();
}

void CSkinUIElementsHandler::Push3DContainer(GUI::OpenGL::I3DObject* container)
{
    m_containers3D.push_back(container);
}

void CSkinUIElementsHandler::Pop3DContainer()
{
    if (!m_containers3D.empty())
        m_containers3D.pop_back();
}

void CSkinUIElementsHandler::PushTable(Layout::CTableLayoutCell* table)
{
    m_tables.push_back(table);
}

void CSkinUIElementsHandler::PopTable()
{
    if (!m_tables.empty())
        m_tables.pop_back();
}

// ---- cells and insertion ----------------------------------------------------------------------

GUI::CLightWidgetLayoutCell* CSkinUIElementsHandler::CreateLightWidgetCell(GUI::ILightWidget& widget,
                                                                           const IConstNamedAttributes& attributes,
                                                                           const Core::C2DSize& fixedSize,
                                                                           bool autoWidth, bool autoHeight,
                                                                           bool useFixedSize)
{
    // h_margin and v_margin default to margin, and margin defaults to 0. Example: margin 4 with
    // v_margin 2 gives a horizontal margin of 4 and a vertical margin of 2.
    const int margin = CSkinModelFactory::ReadIntAttribute(attributes, "margin", 0);
    auto* cell = new GUI::CLightWidgetLayoutCell(
        widget, CSkinModelFactory::ReadIntAttribute(attributes, "h_margin", margin),
        CSkinModelFactory::ReadIntAttribute(attributes, "v_margin", margin),
        CSkinModelFactory::ReadIntAttribute(attributes, "spacing", 0), ReadOrientation(attributes));
    SetCellSize(*cell, fixedSize, autoWidth, autoHeight, useFixedSize);
    // ReadGroupAttributes and AddCell both run even when the other fails, and either failure
    // answers null.
    const bool ok = ReadGroupAttributes(*cell, attributes);
    if (!(AddCell(cell, attributes) && ok))
        return nullptr;
    return ExposeCellVisibility(*cell, attributes) ? cell : nullptr;
}

GUI::CWidgetLayoutCell* CSkinUIElementsHandler::CreateWidgetCell(GUI::IWidget& widget,
                                                                 const IConstNamedAttributes& attributes,
                                                                 const Core::C2DSize& fixedSize, bool autoWidth,
                                                                 bool autoHeight, bool useFixedSize)
{
    const int margin = CSkinModelFactory::ReadIntAttribute(attributes, "margin", 0);
    auto* cell = new GUI::CWidgetLayoutCell(widget, CSkinModelFactory::ReadIntAttribute(attributes, "h_margin", margin),
                                            CSkinModelFactory::ReadIntAttribute(attributes, "v_margin", margin),
                                            CSkinModelFactory::ReadIntAttribute(attributes, "spacing", 0),
                                            ReadOrientation(attributes));
    SetCellSize(*cell, fixedSize, autoWidth, autoHeight, useFixedSize);
    const bool ok = ReadGroupAttributes(*cell, attributes);
    if (!(AddCell(cell, attributes) && ok))
        return nullptr;
    return ExposeCellVisibility(*cell, attributes) ? cell : nullptr;
}

bool CSkinUIElementsHandler::InsertWidget(GUI::ILightWidget* widget, const IConstNamedAttributes& attributes,
                                          bool mouseSensitiveByDefault, const Core::C2DSize& fixedSize, bool autoWidth,
                                          bool autoHeight, bool useFixedSize)
{
    // Example: when sensitive by default, the widget is sensitive unless mouse_sensitive equals
    // false; otherwise mouse_sensitive must equal true.
    const bool mouseSensitive = mouseSensitiveByDefault
                                    ? !SkinAttributes::IsAttributeEqual(attributes, "mouse_sensitive", "false")
                                    : SkinAttributes::IsAttributeEqual(attributes, "mouse_sensitive", "true");
    // On the light widget, never on an adapter that wraps it: an adapter that is not mouse
    // sensitive refuses every click, also those meant for the light widgets drawn inside it
    // (the skin's background is inserted insensitive, and every light widget of the skin lives
    // in its adapter).
    widget->SetMouseSensitive(mouseSensitive);
    GUI::ILightWidget* lightParent = GetCurrentLightContainer();
    // An adapter wraps the light widget when there is no light container, when the base state is
    // not in light mode, or when system_widget is true. The adapter is then the native widget
    // placed in the layout.
    if (lightParent == nullptr || !m_baseState.lightMode ||
        SkinAttributes::IsAttributeEqual(attributes, "system_widget", "true"))
    {
        auto* adapter = new GUI::CLightWidgetAdapter(widget, 1);
        m_skinUI->AddWidget(adapter);
        const bool attributesRead = ReadWidgetAttributes(static_cast<GUI::IWidget&>(*adapter), attributes);
        const bool inserted = InsertNativeWidget(adapter, attributes, fixedSize, autoWidth, autoHeight, useFixedSize);
        return attributesRead && inserted;
    }
    const bool attributesRead = ReadWidgetAttributes(*widget, attributes);
    GUI::CLightWidgetLayoutCell* cell =
        CreateLightWidgetCell(*widget, attributes, fixedSize, autoWidth, autoHeight, useFixedSize);
    // Inside a light container, the widget becomes that container's child and the container for
    // the element's own children, with a null native part.
    lightParent->AddChild(widget, 1);
    m_skinUI->AddLightWidget(widget);
    PushContainer(nullptr, widget);
    return attributesRead && cell != nullptr;
}

GUI::CWidgetLayoutCell* CSkinUIElementsHandler::PlaceNativeWidget(GUI::ICreatableWidget& widget,
                                                                  const IConstNamedAttributes& attributes,
                                                                  const Core::C2DSize& size, bool autoWidth,
                                                                  bool autoHeight, bool useFixedSize)
{
    GUI::CWidgetLayoutCell* cell = CreateWidgetCell(widget, attributes, size, autoWidth, autoHeight, useFixedSize);
    // A native widget inside a light widget lives in that widget's host: the cell positions it
    // through the light container.
    if (cell != nullptr)
        cell->SetHostContainer(GetCurrentLightContainer());
    // The open is scheduled even when no cell could be made, so the widget is still opened.
    ScheduleWidgetOpen(&widget);
    return cell;
}

bool CSkinUIElementsHandler::InsertNativeWidget(GUI::CLightWidgetAdapter* adapter,
                                                const IConstNamedAttributes& attributes, const Core::C2DSize& fixedSize,
                                                bool autoWidth, bool autoHeight, bool useFixedSize)
{
    GUI::CWidgetLayoutCell* cell =
        PlaceNativeWidget(*adapter, attributes, fixedSize, autoWidth, autoHeight, useFixedSize);
    // The element's children go into the adapter's light widget, with the adapter as their native
    // container.
    PushContainer(adapter, adapter->GetLightWidget());
    return cell != nullptr;
}

bool CSkinUIElementsHandler::InsertSystemWidget(GUI::ICreatableWidget* widget, const IConstNamedAttributes& attributes,
                                                const Core::C2DSize& size, bool autoWidth, bool autoHeight,
                                                bool useFixedSize)
{
    GUI::CWidgetLayoutCell* cell = PlaceNativeWidget(*widget, attributes, size, autoWidth, autoHeight, useFixedSize);
    m_skinUI->AddWidget(widget);
    // The element's children go into the native widget itself.
    PushContainer(widget, nullptr);
    return cell != nullptr;
}

bool CSkinUIElementsHandler::CloseWidget()
{
    // Closing a widget pops its container, which becomes the previous sibling, then pops the font,
    // colour and group stacks.
    PopContainer();
    PopElementState();
    return true;
}

// ---- connections ------------------------------------------------------------------------------

const char* CSkinUIElementsHandler::ReadConnectionId(const IConstNamedAttributes& attributes, const char* prefix,
                                                     const char* name)
{
    Core::CCharString attribute(prefix);
    attribute.Append(name);
    const char* id = attributes.GetAttribute(attribute.GetString());
    if (id == nullptr)
    {
        Core::CCharString text(m_parser->GetCurrentElementName());
        text.Append(", missing '");
        text.Append(attribute.GetString());
        text.Append("'");
        Log(kWarning, text.GetString());
    }
    return id;
}

void CSkinUIElementsHandler::ConnectParam(Core::TIConnect<SkinModelTypes::IParamObject>& target,
                                          const IConstNamedAttributes& attributes, const char* prefix)
{
    // A connection is made only when the attribute exists. Resolving the id itself is left to
    // SkinConnections with the model factory and this skin UI.
    if (const char* id = ReadConnectionId(attributes, prefix, "param_id"))
        SkinConnections::ConnectParam(m_modelFactory, *m_skinUI, target, id);
}

void CSkinUIElementsHandler::ConnectConstParam(Core::TIConnect<SkinModelTypes::IConstParamObject>& target,
                                               const IConstNamedAttributes& attributes)
{
    if (const char* id = ReadConnectionId(attributes, nullptr, "param_id"))
        SkinConnections::ConnectConstParam(m_modelFactory, *m_skinUI, target, id);
}

void CSkinUIElementsHandler::ConnectString(Core::TIConnect<SkinModelTypes::IStringObject>& target,
                                           const IConstNamedAttributes& attributes, const char* prefix)
{
    if (const char* id = ReadConnectionId(attributes, prefix, "string_id"))
        SkinConnections::ConnectString(m_modelFactory, *m_skinUI, target, id);
}

void CSkinUIElementsHandler::ConnectConstString(Core::TIConnect<SkinModelTypes::IConstStringObject>& target,
                                                const IConstNamedAttributes& attributes, const char* prefix)
{
    if (const char* id = ReadConnectionId(attributes, prefix, "string_id"))
        SkinConnections::ConnectConstString(m_modelFactory, *m_skinUI, target, id);
}

void CSkinUIElementsHandler::ConnectCurve(Core::TIConnect<SkinModelTypes::IConstCurveObject>& target,
                                          const IConstNamedAttributes& attributes, const char* prefix)
{
    if (const char* id = ReadConnectionId(attributes, prefix, "curve_id"))
        SkinConnections::ConnectCurve(m_modelFactory, *m_skinUI, target, id);
}

void CSkinUIElementsHandler::ConnectSurface(Core::TIConnect<SkinModelTypes::IConstSurfaceObject>& target,
                                            const IConstNamedAttributes& attributes)
{
    if (const char* id = ReadConnectionId(attributes, nullptr, "surface_id"))
        SkinConnections::ConnectSurface(m_modelFactory, *m_skinUI, target, id);
}

void CSkinUIElementsHandler::ConnectAction(Core::TIConnect<DataModel::Objects::IConstAction>& target,
                                           const IConstNamedAttributes& attributes)
{
    // action is read silently first. Only when it is absent does action_id go through
    // ReadConnectionId, so the warning names action_id.
    const char* id = attributes.GetAttribute("action");
    if (id == nullptr)
        id = ReadConnectionId(attributes, nullptr, "action_id");
    if (id != nullptr)
        SkinConnections::ConnectAction(m_modelFactory, *m_skinUI, target, id);
}

} // namespace Tavro::SkinEngine
