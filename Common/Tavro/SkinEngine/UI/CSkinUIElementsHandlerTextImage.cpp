// The text and image elements of CSkinUIElementsHandler: TEXT (a fixed text or a string of the
// model), TEXT_FIELD (a string the user edits through the widget), TEXT_EDIT_BOX (a string in a
// native text box), IMAGE (one picture, tiled or stretched) and IMAGE_GROUP_BOX (a nine-piece
// frame holding the widgets nested in it). The string widgets are made on the model's
// placeholder string and bound to their string in the link phase.
#include "Tavro/SkinEngine/UI/CSkinUIElementsHandler.h"

#include "Tavro/DataModel/GUIWidgets/CGUIImageGroupBox.h"
#include "Tavro/DataModel/GUIWidgets/CGUIStringEditableViewer.h"
#include "Tavro/DataModel/GUIWidgets/CGUIStringViewer.h"
#include "Tavro/DataModel/GUIWidgets/CGUISysStringEditBox.h"
#include "Tavro/GUI/CBitmapLightWidget.h"
#include "Tavro/GUI/CTextLightWidget.h"
#include "Tavro/Graphics/ISharedBitmap.h"
#include "Tavro/Graphics/ISharedImage.h"
#include "Tavro/SkinEngine/ISkinModel.h"
#include "Tavro/SkinEngine/Model/SkinAttributes.h"
#include "Tavro/SkinEngine/UI/ISkinUI.h"
#include "Tavro/SkinEngine/UI/SkinElementProperties.h"

#include <algorithm>

namespace Tavro::SkinEngine {

using Containers::IConstNamedAttributes;
using SkinAttributes::IsAttributeEqual;
namespace GUIWidgets = DataModel::GUIWidgets;

namespace {

// The pieces of a group box in the order they are loaded: the suffix of the attribute (or of
// the file beside the "image" file) and the piece it fills.
const struct
{
    const char* suffix;
    int piece;
} kGroupBoxPieces[] = {
    {"_top_left", GUIWidgets::CImageGroupBoxGraphics::eTopLeft},
    {"_top", GUIWidgets::CImageGroupBoxGraphics::eTop},
    {"_top_right", GUIWidgets::CImageGroupBoxGraphics::eTopRight},
    {"_left", GUIWidgets::CImageGroupBoxGraphics::eLeft},
    {"_center", GUIWidgets::CImageGroupBoxGraphics::eCenter},
    {"_right", GUIWidgets::CImageGroupBoxGraphics::eRight},
    {"_bottom_left", GUIWidgets::CImageGroupBoxGraphics::eBottomLeft},
    {"_bottom", GUIWidgets::CImageGroupBoxGraphics::eBottom},
    {"_bottom_right", GUIWidgets::CImageGroupBoxGraphics::eBottomRight},
};

} // namespace

const std::vector<CSkinUIElementsHandler::SElementHandler>& CSkinUIElementsHandler::GetTextAndImageElements()
{
    static const std::vector<SElementHandler> elements = {
        {"IMAGE_GROUP_BOX", &CSkinUIElementsHandler::OnImageGroupBox},
        {"TEXT", &CSkinUIElementsHandler::OnText},
        {"TEXT_FIELD", &CSkinUIElementsHandler::OnTextField},
        {"TEXT_EDIT_BOX", &CSkinUIElementsHandler::OnTextEditBox},
        {"IMAGE", &CSkinUIElementsHandler::OnImage},
    };
    return elements;
}

// ---- texts ------------------------------------------------------------------------------------

bool CSkinUIElementsHandler::OnText(const IConstNamedAttributes& attributes)
{
    PushStyle(attributes);
    GUI::ILightWidget* widget = nullptr;
    Graphics::CTextDrawer* drawer = nullptr;
    if (attributes.GetAttribute("string_id") != nullptr)
    {
        // The string wins over "value".
        auto* viewer = new GUIWidgets::CGUIStringViewer(m_skinUI->GetModel()->GetUnknownString(), true);
        ConnectConstString(viewer->GetViewer(), attributes, "");
        widget = viewer;
        drawer = &viewer->GetTextDrawer();
    }
    else
    {
        auto* text = new GUI::LightWidgets::CTextLightWidget(true);
        const char* value = attributes.GetAttribute("value");
        text->m_text.SetValue(value != nullptr ? value : "");
        widget = text;
        drawer = &text->m_drawer;
    }
    const bool format = ReadTextFormat(*drawer, attributes);
    const bool inserted = InsertTextWidget(widget, *drawer, attributes, false);
    return format && inserted;
}

bool CSkinUIElementsHandler::OnTextField(const IConstNamedAttributes& attributes)
{
    PushStyle(attributes);
    auto* field = new GUIWidgets::CGUIStringEditableViewer(m_skinUI->GetModel()->GetUnknownString(), true);
    ConnectString(field->GetControl(), attributes, "");
    const bool format = ReadTextFormat(field->GetTextDrawer(), attributes);
    const bool inserted = InsertTextWidget(field, field->GetTextDrawer(), attributes, true);
    // The user's edits are gestures of the whole skin.
    m_skinUI->AddCaptureSource(&field->GetControl());
    return format && inserted;
}

bool CSkinUIElementsHandler::OnTextEditBox(const IConstNamedAttributes& attributes)
{
    PushStyle(attributes);
    auto* box = new GUIWidgets::CGUISysStringEditBox(m_skinUI->GetModel()->GetUnknownString());
    ConnectString(box->GetStringControl(), attributes, "");
    const bool inserted = ReadTextEditBoxAttributes(*box, attributes);
    m_skinUI->AddCaptureSource(&box->GetStringControl());
    return inserted;
}

// ---- pictures ---------------------------------------------------------------------------------

bool CSkinUIElementsHandler::OnImage(const IConstNamedAttributes& attributes)
{
    PushStyle(attributes);
    auto* bitmap = new GUI::LightWidgets::CBitmapLightWidget();
    Graphics::CImageGraphics& graphics = bitmap->m_graphics;
    std::unique_ptr<Graphics::ISharedImage> image;
    std::unique_ptr<Graphics::ISharedBitmap> mouseMask;
    const bool withMask = LoadImage(attributes, "image", image, mouseMask);
    if (image != nullptr && withMask)
        graphics.SetAlphaImage(*image, mouseMask.get(), 255);
    else if (image != nullptr)
        graphics.SetImage(*image, mouseMask.get());
    const bool repeat = IsAttributeEqual(attributes, "repeat", "true");
    if (repeat)
        graphics.SetDrawMode(Graphics::CImageGraphics::eRepeat);
    // Read after "repeat": stretching wins.
    if (IsAttributeEqual(attributes, "stretch", "true"))
        graphics.SetDrawMode(Graphics::CImageGraphics::eStretch);
    graphics.FitSizeToImage();
    const int width = SkinElementProperties::ReadDimension(attributes, "width");
    const int height = SkinElementProperties::ReadDimension(attributes, "height");
    const Core::C2DSize picture = graphics.GetSize();
    const Core::C2DSize size(width != -1 ? width : picture.cx, height != -1 ? height : picture.cy);
    graphics.SetSize(size);
    // Only a tiled picture follows the layout, in each dimension not given.
    return InsertWidget(bitmap, attributes, false, size, repeat && width == -1, repeat && height == -1, true);
}

bool CSkinUIElementsHandler::OnImageGroupBox(const IConstNamedAttributes& attributes)
{
    PushStyle(attributes);
    auto* box = new GUIWidgets::CGUIImageGroupBox();
    GUIWidgets::CImageGroupBoxGraphics& graphics = box->GetImageGraphics();
    for (const auto& piece : kGroupBoxPieces)
    {
        std::unique_ptr<Graphics::ISharedBitmap> mouseMask;
        bool withMask = false;
        // A piece without a file stays empty and shows nothing.
        std::unique_ptr<Graphics::ISharedImage> image =
            LoadStateImage(attributes, "image", piece.suffix, mouseMask, withMask);
        if (image != nullptr && withMask)
            graphics.SetAlphaImage(piece.piece, *image, mouseMask.get(), 255);
        else if (image != nullptr)
            graphics.SetImage(piece.piece, *image, mouseMask.get());
    }
    const int width = SkinElementProperties::ReadDimension(attributes, "width");
    const int height = SkinElementProperties::ReadDimension(attributes, "height");
    const Core::C2DSize size(std::max(width, 0), std::max(height, 0));
    const bool inserted = InsertWidget(box, attributes, false, size, width == -1, height == -1, true);
    if (width != -1 && height != -1)
        graphics.SetSize(size);
    return inserted;
}

} // namespace Tavro::SkinEngine
