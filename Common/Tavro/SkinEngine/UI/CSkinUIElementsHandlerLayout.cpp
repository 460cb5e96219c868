// The layout elements of CSkinUIElementsHandler: COLUMN, ROW, LAYER_STACK, CELL, TABLE and
// TABLE_ROW, the cell and group attributes of every cell, and the layout properties a skin
// may expose as model parameters.
#include "Tavro/SkinEngine/UI/CSkinUIElementsHandler.h"

#include "Tavro/Core/CCharString.h"
#include "Tavro/Core/IMessageLog.h"
#include "Tavro/Core/TArgReturnCommand.h"
#include "Tavro/Core/TReturnCommand.h"
#include "Tavro/DataModel/Objects/CEnumToText.h"
#include "Tavro/DataModel/Objects/CParamInfo.h"
#include "Tavro/DataModel/Objects/CParamValueToText.h"
#include "Tavro/DataModel/Templates/TCaptureValueWrapper.h"
#include "Tavro/Layout/CGroupLayoutCell.h"
#include "Tavro/Layout/CLayoutOptions.h"
#include "Tavro/Layout/CTableLayoutCell.h"
#include "Tavro/Layout/IGroupLayoutCell.h"
#include "Tavro/Layout/ILayoutOptions.h"
#include "Tavro/SkinEngine/ISkinModel.h"
#include "Tavro/SkinEngine/Model/ISkinModelExposure.h"
#include "Tavro/SkinEngine/Model/SkinAttributes.h"
#include "Tavro/SkinEngine/UI/ISkinUI.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace Tavro::SkinEngine {

using Containers::IConstNamedAttributes;
using DataModel::Objects::CParamInfo;
using DataModel::Objects::IConstParamInfo;

namespace {

using TStartCommand = Core::TArgReturnCommand<CSkinUIElementsHandler, bool, const IConstNamedAttributes&>;
using TEndCommand = Core::TReturnCommand<CSkinUIElementsHandler, bool>;

// Level passed to Log when a TABLE_ROW is outside a TABLE.
constexpr int kError = 0;
// Parameter types passed to CParamInfo::SetType for exposed layout properties.
constexpr int kBooleanType = 0;
constexpr int kIntegerType = 1;
constexpr int kNumberType = 2;

int ReadInt(const IConstNamedAttributes& attributes, const char* name, int defaultValue)
{
    return CSkinModelFactory::ReadIntAttribute(attributes, name, defaultValue);
}

// "left"/"top" 0, "right"/"bottom" 2, else centre (1).
int ReadAlignment(const IConstNamedAttributes& attributes, const char* name, const char* low, const char* high)
{
    // For example, internal_h_align="right" gives 2, and "middle" or no attribute gives 1.
    if (SkinAttributes::IsAttributeEqual(attributes, name, low))
        return 0;
    if (SkinAttributes::IsAttributeEqual(attributes, name, high))
        return 2;
    return 1;
}

// The ratio of a value "<p>%" (0.01 * p); false for anything else.
bool ReadPercent(const char* text, float& ratio)
{
    // Rejects null, empty text and any text not ending in '%'. A plain number such as "120" is
    // therefore not a ratio.
    if (text == nullptr || *text == '\0' || text[std::strlen(text) - 1] != '%')
        return false;
    char* end = nullptr;
    const double value = std::strtod(text, &end);
    // Fails when no number precedes the '%', as with "%" or "x%". For example, "25%" parses to 25
    // and gives a ratio of 0.25.
    if (end == text)
        return false;
    ratio = static_cast<float>(0.01 * value);
    return true;
}

// "flex" as a number; 0 when absent, unreadable or not finite.
float ReadWeight(const char* text)
{
    if (text == nullptr)
        return 0.0f;
    char* end = nullptr;
    const double value = std::strtod(text, &end);
    // Values beyond about 3e38 are rejected so that the cast to float below cannot leave the float
    // range.
    if (end == text || !std::isfinite(value) || std::fabs(value) > 3.0e38)
        return 0.0f;
    return static_cast<float>(value);
}

// A layout property: a value of target through its getter and setter, described by
// description name, type, range, default, and either labels or a "%.0f" number text.
struct SLayoutProperty
{
    // Attribute name of the property.
    const char* property;
    // Name given to the published parameter's description.
    const char* descriptionName;
    int type;
    float minValue;
    float maxValue;
    // Semicolon-separated value labels, or null for numeric text.
    const char* labels;
};

template <class TTarget, class TValue>
bool Expose(ISkinModel& model, const char* name, int flags, const SLayoutProperty& row, TTarget& target,
            TValue (TTarget::*getter)() const, void (TTarget::*setter)(TValue))
{
    using TWrapper =
        DataModel::TCaptureValueWrapper<TTarget, IConstParamInfo, CParamInfo, TValue, TValue, Core::CEventProvider>;
    // The wrapper reads and writes the target's value through the given getter and setter.
    auto* wrapper = new TWrapper(&target, getter, setter, nullptr, nullptr, nullptr, nullptr, nullptr);
    CParamInfo info;
    info.SetName(row.descriptionName);
    info.SetMinValue(row.minValue);
    info.SetMaxValue(row.maxValue);
    if (row.labels != nullptr)
        info.SetValueToText(new DataModel::Objects::CEnumToText(row.labels, 0), true);
    else
        info.SetValueToText(new DataModel::Objects::CParamValueToText("%.0f", false, "{value}"), true);
    // The published default is the target's value at the moment of exposure, so any attribute
    // already applied to the target becomes the default.
    info.SetDefaultValue(static_cast<float>((target.*getter)()));
    info.SetType(row.type);
    wrapper->GetWritableInfo().CopyFrom(info);
    // Returns whether the model accepted the parameter under the name from GetPropertyExposure.
    return model.AddParamDisconnectable(name, wrapper, flags, 1);
}

} // namespace

// ---- registration -----------------------------------------------------------------------------

void CSkinUIElementsHandler::RegisterLayoutElements()
{
    // Every layout element gets a start and an end handler bound to this handler object.
    CSkinParser& p = *m_parser;
    const struct
    {
        const char* element;
        bool (CSkinUIElementsHandler::*open)(const IConstNamedAttributes&);
        bool (CSkinUIElementsHandler::*close)();
    } rows[] = {
        {"COLUMN", &CSkinUIElementsHandler::OpenColumn, &CSkinUIElementsHandler::CloseGroup},
        {"ROW", &CSkinUIElementsHandler::OpenRow, &CSkinUIElementsHandler::CloseGroup},
        {"LAYER_STACK", &CSkinUIElementsHandler::OpenLayerStack, &CSkinUIElementsHandler::CloseGroup},
        {"CELL", &CSkinUIElementsHandler::OpenCell, &CSkinUIElementsHandler::CloseGroup},
        {"TABLE", &CSkinUIElementsHandler::OpenTable, &CSkinUIElementsHandler::CloseTable},
        {"TABLE_ROW", &CSkinUIElementsHandler::OpenTableRow, &CSkinUIElementsHandler::CloseTableRow},
    };
    for (const auto& row : rows)
    {
        p.SetStartElementHandler(row.element, new TStartCommand(this, row.open));
        p.SetEndElementHandler(row.element, new TEndCommand(this, row.close));
    }
}

// ---- cells ------------------------------------------------------------------------------------

bool CSkinUIElementsHandler::AddCell(Layout::ILayoutCell* cell, const IConstNamedAttributes& attributes)
{
    bool result = true;
    Layout::IGroupLayoutCell* group = GetCurrentGroup();
    if (group != nullptr)
    {
        // The cell is added with default options, and its cell attributes are then applied to the
        // options the group returns.
        Layout::ILayoutOptions* options = group->AddCell(cell, Layout::CLayoutOptions(), 1);
        result = ReadCellAttributes(options, attributes);
        // A cell added to the base state's group is also registered as a root cell of the skin UI.
        if (group == m_baseState.groupCell)
            m_skinUI->AddRootCell(cell);
    }
    else
    {
        // Added nowhere: the skin UI keeps it, so it goes with the skin.
        m_skinUI->AddRootCell(cell);
    }
    // Runs on both paths. For a cell that is not a group, dynamic_cast pushes a null pointer.
    m_groupCells.push_back(dynamic_cast<Layout::IGroupLayoutCell*>(cell));
    return result;
}

bool CSkinUIElementsHandler::ReadCellAttributes(Layout::ILayoutOptions* options,
                                                const IConstNamedAttributes& attributes)
{
    // Without options, nothing is read and the read counts as a success.
    if (options == nullptr)
        return true;
    // Only "left" or "right" (and, below, "top" or "bottom") change the alignment. Any other value
    // leaves the options' own value in place.
    if (SkinAttributes::IsAttributeEqual(attributes, "h_align", "left"))
        options->SetHorizontalAlignment(0);
    else if (SkinAttributes::IsAttributeEqual(attributes, "h_align", "right"))
        options->SetHorizontalAlignment(2);
    if (SkinAttributes::IsAttributeEqual(attributes, "v_align", "top"))
        options->SetVerticalAlignment(0);
    else if (SkinAttributes::IsAttributeEqual(attributes, "v_align", "bottom"))
        options->SetVerticalAlignment(2);
    // Positions are set only when given, so a default options object keeps its own values
    // otherwise.
    if (attributes.GetAttribute("h_position") != nullptr)
        options->SetX(ReadInt(attributes, "h_position", 0));
    if (attributes.GetAttribute("v_position") != nullptr)
        options->SetY(ReadInt(attributes, "v_position", 0));
    float ratio = 0.0f;
    // Only percentage widths and heights are read here. For example, width="50%" sets a width
    // ratio of 0.5, while width="50" sets nothing.
    if (ReadPercent(attributes.GetAttribute("width"), ratio))
        options->SetWidthRatio(ratio);
    if (ReadPercent(attributes.GetAttribute("height"), ratio))
        options->SetHeightRatio(ratio);
    // The weight is always set: it is 0 when "flex" is absent or unreadable.
    options->SetWeight(ReadWeight(attributes.GetAttribute("flex")));

    using Layout::ILayoutOptions;
    ISkinModel& model = m_modelFactory.GetTargetModel();
    Core::CCharString name;
    // The first failed exposure returns false at once, and the later properties are then not
    // exposed.
    if (const int flags = GetPropertyExposure(attributes, "h_align", name))
    {
        if (!Expose<ILayoutOptions, int>(
                model, name.GetString(), flags, {"h_align", "H Align", kIntegerType, 0, 2, "left;center;right"},
                *options, &ILayoutOptions::GetHorizontalAlignment, &ILayoutOptions::SetHorizontalAlignment))
            return false;
    }
    if (const int flags = GetPropertyExposure(attributes, "v_align", name))
    {
        if (!Expose<ILayoutOptions, int>(model, name.GetString(), flags,
                                         {"v_align", "V Align", kIntegerType, 0, 2, "top;center;bottom"}, *options,
                                         &ILayoutOptions::GetVerticalAlignment, &ILayoutOptions::SetVerticalAlignment))
            return false;
    }
    if (const int flags = GetPropertyExposure(attributes, "flex", name))
    {
        // Flex is published as a number from 0 to 100, shown as "%.0f" text.
        if (!Expose<ILayoutOptions, float>(model, name.GetString(), flags,
                                           {"flex", "Flex", kNumberType, 0, 100, nullptr}, *options,
                                           &ILayoutOptions::GetWeight, &ILayoutOptions::SetWeight))
            return false;
    }
    return true;
}

bool CSkinUIElementsHandler::ReadGroupCellAttributes(Layout::IGroupLayoutCell& cell,
                                                     const IConstNamedAttributes& attributes)
{
    // Content alignment defaults to centre on both axes when the attributes are absent.
    cell.SetContentAlignment({ReadAlignment(attributes, "internal_h_align", "left", "right"),
                              ReadAlignment(attributes, "internal_v_align", "top", "bottom")});
    // The cell is hidden only by display="false".
    cell.SetVisible(!SkinAttributes::IsAttributeEqual(attributes, "display", "false"));

    using Layout::IGroupLayoutCell;
    using Layout::ILayoutCell;
    ISkinModel& model = m_modelFactory.GetTargetModel();
    Core::CCharString name;
    if (const int flags = GetPropertyExposure(attributes, "h_margin", name))
    {
        // The range comes from "min_h_margin" and "max_h_margin", which default to -100 and 100.
        const SLayoutProperty row{"h_margin",
                                  "H Margin",
                                  kIntegerType,
                                  static_cast<float>(ReadInt(attributes, "min_h_margin", -100)),
                                  static_cast<float>(ReadInt(attributes, "max_h_margin", 100)),
                                  nullptr};
        if (!Expose<IGroupLayoutCell, int>(model, name.GetString(), flags, row, cell, &IGroupLayoutCell::GetMarginX,
                                           &IGroupLayoutCell::SetMarginX))
            return false;
    }
    if (const int flags = GetPropertyExposure(attributes, "v_margin", name))
    {
        const SLayoutProperty row{"v_margin",
                                  "V Margin",
                                  kIntegerType,
                                  static_cast<float>(ReadInt(attributes, "min_v_margin", -100)),
                                  static_cast<float>(ReadInt(attributes, "max_v_margin", 100)),
                                  nullptr};
        if (!Expose<IGroupLayoutCell, int>(model, name.GetString(), flags, row, cell, &IGroupLayoutCell::GetMarginY,
                                           &IGroupLayoutCell::SetMarginY))
            return false;
    }
    if (const int flags = GetPropertyExposure(attributes, "internal_h_align", name))
    {
        if (!Expose<IGroupLayoutCell, int>(
                model, name.GetString(), flags,
                {"internal_h_align", "Internal H-Align", kIntegerType, 0, 2, "left;center;right"}, cell,
                &IGroupLayoutCell::GetHorizontalContentAlignment, &IGroupLayoutCell::SetHorizontalContentAlignment))
            return false;
    }
    if (const int flags = GetPropertyExposure(attributes, "internal_v_align", name))
    {
        if (!Expose<IGroupLayoutCell, int>(
                model, name.GetString(), flags,
                {"internal_v_align", "Internal V-Align", kIntegerType, 0, 2, "top;center;bottom"}, cell,
                &IGroupLayoutCell::GetVerticalContentAlignment, &IGroupLayoutCell::SetVerticalContentAlignment))
            return false;
    }
    if (const int flags = GetPropertyExposure(attributes, "display", name))
    {
        // Exposed through the ILayoutCell base, because visibility is a member of that interface.
        ILayoutCell& layoutCell = cell;
        if (!Expose<ILayoutCell, bool>(model, name.GetString(), flags,
                                       {"display", "Display", kBooleanType, 0, 1, "false;true"}, layoutCell,
                                       &ILayoutCell::IsVisible, &ILayoutCell::SetVisible))
            return false;
    }
    return true;
}

bool CSkinUIElementsHandler::ReadGroupAttributes(Layout::CGroupLayoutCell& group,
                                                 const IConstNamedAttributes& attributes)
{
    // Fails as soon as the shared group-cell attributes fail, before layout_type or spacing are
    // looked at.
    if (!ReadGroupCellAttributes(group, attributes))
        return false;
    using Layout::CGroupLayoutCell;
    ISkinModel& model = m_modelFactory.GetTargetModel();
    Core::CCharString name;
    if (const int flags = GetPropertyExposure(attributes, "layout_type", name))
    {
        // The label order "horizontal;vertical;stack" matches the orientations used by OpenRow
        // (0), OpenColumn (1) and OpenLayerStack (2).
        if (!Expose<CGroupLayoutCell, int>(model, name.GetString(), flags,
                                           {"layout_type", "Layout", kIntegerType, 0, 2, "horizontal;vertical;stack"},
                                           group, &CGroupLayoutCell::GetOrientation, &CGroupLayoutCell::SetOrientation))
            return false;
    }
    if (const int flags = GetPropertyExposure(attributes, "spacing", name))
    {
        const SLayoutProperty row{"spacing",
                                  "Spacing",
                                  kIntegerType,
                                  static_cast<float>(ReadInt(attributes, "min_spacing", -100)),
                                  static_cast<float>(ReadInt(attributes, "max_spacing", 100)),
                                  nullptr};
        if (!Expose<CGroupLayoutCell, int>(model, name.GetString(), flags, row, group, &CGroupLayoutCell::GetSpacing,
                                           &CGroupLayoutCell::SetSpacing))
            return false;
    }
    return true;
}

void CSkinUIElementsHandler::ReadFixedSize(Layout::IGroupLayoutCell& cell, const IConstNamedAttributes& attributes)
{
    // -1 marks a missing dimension, which becomes automatic. For example, width="200" with no
    // height gives auto height and a fixed size of (200, -1).
    const int width = ReadInt(attributes, "width", -1);
    const int height = ReadInt(attributes, "height", -1);
    cell.SetAutoWidth(width == -1);
    cell.SetAutoHeight(height == -1);
    cell.SetFixedSize(Core::C2DSize(width, height));
}

// ---- elements ---------------------------------------------------------------------------------

bool CSkinUIElementsHandler::OpenLayoutGroup(const IConstNamedAttributes& attributes, int orientation)
{
    PushStyle(attributes);
    // "margin" is the fallback for both "h_margin" and "v_margin".
    const int margin = ReadInt(attributes, "margin", 0);
    auto* group = new Layout::CGroupLayoutCell(
        ReadInt(attributes, "width", 0), ReadInt(attributes, "height", 0), ReadInt(attributes, "h_margin", margin),
        ReadInt(attributes, "v_margin", margin), ReadInt(attributes, "spacing", 0), orientation);
    // Attributes and exposures are read before the cell joins its parent group.
    const bool ok = ReadGroupAttributes(*group, attributes);
    ReadFixedSize(*group, attributes);
    // AddCell runs even when reading failed, so the cell is still placed; the reading failure
    // still fails the element.
    return AddCell(group, attributes) && ok;
}

bool CSkinUIElementsHandler::OpenColumn(const IConstNamedAttributes& attributes)
{
    return OpenLayoutGroup(attributes, 1);
}

bool CSkinUIElementsHandler::OpenRow(const IConstNamedAttributes& attributes)
{
    return OpenLayoutGroup(attributes, 0);
}

bool CSkinUIElementsHandler::OpenLayerStack(const IConstNamedAttributes& attributes)
{
    return OpenLayoutGroup(attributes, 2);
}

bool CSkinUIElementsHandler::OpenCell(const IConstNamedAttributes& attributes)
{
    // A CELL is a column unless layout_type is "row" or "layer_stack".
    int orientation = 1;
    if (SkinAttributes::IsAttributeEqual(attributes, "layout_type", "row"))
        orientation = 0;
    else if (SkinAttributes::IsAttributeEqual(attributes, "layout_type", "layer_stack"))
        orientation = 2;
    return OpenLayoutGroup(attributes, orientation);
}

bool CSkinUIElementsHandler::OpenTable(const IConstNamedAttributes& attributes)
{
    PushStyle(attributes);
    const int margin = ReadInt(attributes, "margin", 0);
    const int spacing = ReadInt(attributes, "spacing", 0);
    // -1 marks an absent value, which falls back to "spacing". For example, spacing="4" with
    // h_spacing="8" gives a column spacing of 8 and a row spacing of 4.
    int columnSpacing = ReadInt(attributes, "h_spacing", -1);
    int rowSpacing = ReadInt(attributes, "v_spacing", -1);
    if (columnSpacing == -1)
        columnSpacing = spacing;
    if (rowSpacing == -1)
        rowSpacing = spacing;
    // The size is created as 0 by 0, and ReadFixedSize below sets the real size.
    auto* table = new Layout::CTableLayoutCell(0, 0, ReadInt(attributes, "h_margin", margin),
                                               ReadInt(attributes, "v_margin", margin), columnSpacing, rowSpacing);
    // The table is pushed before it is added, so that TABLE_ROW elements inside it find it through
    // GetCurrentTable.
    PushTable(table);
    // A failed exposure here does not fail the table.
    ReadGroupCellAttributes(*table, attributes);
    ReadFixedSize(*table, attributes);
    return AddCell(table, attributes);
}

bool CSkinUIElementsHandler::OpenTableRow(const IConstNamedAttributes& attributes)
{
    PushStyle(attributes);
    Layout::CTableLayoutCell* table = GetCurrentTable();
    if (table == nullptr)
    {
        Log(kError, "Cannot TABLE_ROW element outside a TABLE element.");
        return false;
    }
    // Both fields are -1 when "height" is absent. A percentage fills the ratio and leaves the
    // fixed height at -1. For example, "25%" gives a ratio of 0.25, while "30" gives a fixed
    // height of 30.
    Layout::CTableLayoutCell::CRowHeight row{-1.0f, -1};
    const char* height = attributes.GetAttribute("height");
    if (height != nullptr && !ReadPercent(height, row.heightRatio))
        row.fixedHeight = ReadInt(attributes, "height", -1);
    table->AddRow(row);
    // Only rows of the base state's table are handed to the skin UI.
    if (table == m_baseState.table)
        m_skinUI->AddTableCell(table->GetCurrentRow());
    return true;
}

bool CSkinUIElementsHandler::CloseGroup()
{
    PopElementState();
    return true;
}

bool CSkinUIElementsHandler::CloseTable()
{
    // The element state is popped before the table that OpenTable pushed.
    PopElementState();
    PopTable();
    return true;
}

bool CSkinUIElementsHandler::CloseTableRow()
{
    // Removes the last font and text colour entries, each only if there is one.
    if (!m_fonts.empty())
        m_fonts.pop_back();
    if (!m_textColors.empty())
        m_textColors.pop_back();
    return true;
}

} // namespace Tavro::SkinEngine
