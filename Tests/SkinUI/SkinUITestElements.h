// Two test elements for skins with collections, joining every handler of a load (the skin
// window's and each collection item's) through the handler's element extension:
// - "IMAGE": a light widget of one flat colour ("color", "#RRGGBB"; "width" and "height", 10
//   by default) inserted as the builder inserts widgets (native with system_widget="true");
//   an "image" attribute is loaded through the handler (LoadImage), only to see what it finds;
// - "IMAGE_PARAM_KNOB": the same with a parameter control bound to "param_id": a left press on
//   the widget begins a gesture and moves the control to its maximum, the release ends it.
// Every widget records, in a probe that outlives it, how often its layout cell sized its
// drawer (once per layout of the cell holding it) and whether it still exists.
#pragma once

#include "Tavro/Containers/INamedAttributes.h"
#include "Tavro/Core/TArgReturnCommand.h"
#include "Tavro/Core/TReturnCommand.h"
#include "Tavro/DataModel/Controls/CParamControl.h"
#include "Tavro/GUI/CGraphicsLightWidget.h"
#include "Tavro/GUI/CMouseTarget.h"
#include "Tavro/GUI/IWidget.h"
#include "Tavro/Graphics/CColorDrawer.h"
#include "Tavro/Graphics/ISharedBitmap.h"
#include "Tavro/Graphics/ISharedImage.h"
#include "Tavro/SkinEngine/ISkinModel.h"
#include "Tavro/SkinEngine/Language/CSkinParser.h"
#include "Tavro/SkinEngine/Model/CSkinModelFactory.h"
#include "Tavro/SkinEngine/UI/CSkinUIElementsHandler.h"
#include "Tavro/SkinEngine/UI/ISkinUI.h"

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace SkinUITest {

using Tavro::Containers::IConstNamedAttributes;
using Tavro::SkinEngine::CSkinUIElementsHandler;

// What one test element made; the probe outlives the widget.
struct SWidgetProbe
{
    std::string element;
    std::string id;
    CSkinUIElementsHandler* handler = nullptr;
    Tavro::GUI::ILightWidget* widget = nullptr;                   // valid while alive
    Tavro::GUI::IWidget* native = nullptr;                        // its adapter, when native
    Tavro::DataModel::Controls::CParamControl* control = nullptr; // valid while alive
    bool hasImage = false;
    int sizes = 0; // drawer sizes given by its layout cell
    bool alive = true;
};

// A flat colour that counts the sizes it is given.
class CCountingDrawer : public Tavro::Graphics::CColorDrawer
{
public:
    CCountingDrawer(Tavro::Graphics::CRGBColor color, std::shared_ptr<SWidgetProbe> probe)
        : CColorDrawer(color, true),
          m_probe(std::move(probe))
    {
    }
    void SetSize(const Tavro::Core::C2DSize& size) override
    {
        ++m_probe->sizes;
        CColorDrawer::SetSize(size);
    }

private:
    std::shared_ptr<SWidgetProbe> m_probe;
};

// The widget of both test elements; with a placeholder parameter it holds a control.
class CTestElementWidget : public Tavro::GUI::LightWidgets::CGraphicsLightWidget
{
public:
    CTestElementWidget(Tavro::Graphics::CRGBColor color, std::shared_ptr<SWidgetProbe> probe,
                       Tavro::SkinEngine::SkinModelTypes::IParamObject* placeholder)
        : CGraphicsLightWidget(new CCountingDrawer(color, probe), 1),
          m_probe(std::move(probe)),
          m_target(*this)
    {
        if (placeholder != nullptr)
            m_control = std::make_unique<Tavro::DataModel::Controls::CParamControl>(*placeholder);
        m_probe->widget = this;
        m_probe->control = m_control.get();
    }
    ~CTestElementWidget() override
    {
        m_probe->alive = false;
        m_probe->widget = nullptr;
        m_probe->control = nullptr;
    }
    Tavro::GUI::IMouseTarget* GetMouseTarget() override
    {
        return m_control ? &m_target : CGraphicsLightWidget::GetMouseTarget();
    }
    Tavro::DataModel::Controls::CParamControl* GetControl() { return m_control.get(); }

private:
    class CPressTarget : public Tavro::GUI::CMouseTarget
    {
    public:
        explicit CPressTarget(CTestElementWidget& owner) : m_owner(owner) {}
        void OnLeftButtonDown(const Tavro::GUI::IMouseEvent&) override
        {
            m_owner.m_control->BeginCapture();
            m_owner.m_control->SetNormalizedValue(1.0f);
        }
        void OnLeftButtonUp(const Tavro::GUI::IMouseEvent&) override { m_owner.m_control->EndCapture(); }

    private:
        CTestElementWidget& m_owner;
    };

    std::shared_ptr<SWidgetProbe> m_probe;
    std::unique_ptr<Tavro::DataModel::Controls::CParamControl> m_control;
    CPressTarget m_target;
};

// The two test elements, registered on every handler of a load.
class CTestElements : public CSkinUIElementsHandler::IElementExtension
{
public:
    void RegisterElements(CSkinUIElementsHandler& handler, Tavro::SkinEngine::CSkinParser& parser) override
    {
        m_binders.push_back(std::make_unique<CBinder>(*this, handler));
        CBinder* binder = m_binders.back().get();
        parser.SetStartElementHandler("IMAGE", new TOpen(binder, &CBinder::OpenImage));
        parser.SetEndElementHandler("IMAGE", new TClose(binder, &CBinder::Close));
        parser.SetStartElementHandler("IMAGE_PARAM_KNOB", new TOpen(binder, &CBinder::OpenKnob));
        parser.SetEndElementHandler("IMAGE_PARAM_KNOB", new TClose(binder, &CBinder::Close));
    }

    // Every element built so far, in build order.
    std::vector<std::shared_ptr<SWidgetProbe>> built;

    // The probes of the elements with that id, in build order.
    std::vector<std::shared_ptr<SWidgetProbe>> WithId(const std::string& id) const
    {
        std::vector<std::shared_ptr<SWidgetProbe>> found;
        for (const auto& probe : built)
        {
            if (probe->id == id)
                found.push_back(probe);
        }
        return found;
    }
    std::vector<std::shared_ptr<SWidgetProbe>> Alive(const std::string& id) const
    {
        std::vector<std::shared_ptr<SWidgetProbe>> found;
        for (const auto& probe : WithId(id))
        {
            if (probe->alive)
                found.push_back(probe);
        }
        return found;
    }

private:
    class CBinder
    {
    public:
        CBinder(CTestElements& owner, CSkinUIElementsHandler& handler) : m_owner(owner), m_handler(handler) {}

        bool OpenImage(const IConstNamedAttributes& attributes) { return Open(attributes, false); }
        bool OpenKnob(const IConstNamedAttributes& attributes) { return Open(attributes, true); }
        bool Close()
        {
            m_handler.PopContainer();
            m_handler.PopElementState();
            return true;
        }

    private:
        bool Open(const IConstNamedAttributes& attributes, bool knob)
        {
            m_handler.PushStyle(attributes);
            auto probe = std::make_shared<SWidgetProbe>();
            probe->element = knob ? "IMAGE_PARAM_KNOB" : "IMAGE";
            const char* id = attributes.GetAttribute("id");
            probe->id = id != nullptr ? id : "";
            probe->handler = &m_handler;
            const char* color = attributes.GetAttribute("color");
            const unsigned long rgb =
                color != nullptr && *color == '#' ? std::strtoul(color + 1, nullptr, 16) : 0x010203;
            auto* widget = new CTestElementWidget(
                Tavro::Graphics::CRGBColor(static_cast<uint8_t>(rgb >> 16 & 255), static_cast<uint8_t>(rgb >> 8 & 255),
                                           static_cast<uint8_t>(rgb & 255)),
                probe, knob ? &m_handler.GetSkinUI().GetModel()->GetUnknownParam() : nullptr);
            bool result = true;
            if (knob)
            {
                m_handler.ConnectParam(*widget->GetControl(), attributes, "");
                result = m_handler.ReadParamControlAttributes(*widget->GetControl(), attributes, "");
            }
            const Tavro::Core::C2DSize size(
                Tavro::SkinEngine::CSkinModelFactory::ReadIntAttribute(attributes, "width", 10),
                Tavro::SkinEngine::CSkinModelFactory::ReadIntAttribute(attributes, "height", 10));
            result = m_handler.InsertWidget(widget, attributes, true, size, false, false, true) && result;
            probe->native = m_handler.GetCurrentNativeContainer();
            if (attributes.GetAttribute("image") != nullptr)
            {
                std::unique_ptr<Tavro::Graphics::ISharedImage> image;
                std::unique_ptr<Tavro::Graphics::ISharedBitmap> mouseMask;
                m_handler.LoadImage(attributes, "image", image, mouseMask);
                probe->hasImage = image != nullptr;
            }
            m_owner.built.push_back(probe);
            return result;
        }

        CTestElements& m_owner;
        CSkinUIElementsHandler& m_handler;
    };

    using TOpen = Tavro::Core::TArgReturnCommand<CBinder, bool, const IConstNamedAttributes&>;
    using TClose = Tavro::Core::TReturnCommand<CBinder, bool>;

    std::vector<std::unique_ptr<CBinder>> m_binders;
};

// A centred ROW of a red widget ("first"), the items of the collection "c" (count 0; each a
// green "item" 4 wide and a cyan "item.tail" 2 wide) and a blue widget ("last"), spacing and
// margin 2, on a dark 60 x 24 skin; "c.count" is published.
inline const char* const kCollectionRowSkin = R"(<SKIN background_color="#202020" width="60" height="24">
  <EXPOSED_OBJECTS object_ids="c.count"/>
  <ROW spacing="2" margin="2">
    <IMAGE id="first" color="#FF0000" width="10" height="20"/>
    <COLLECTION id="c" count="0">
      <IMAGE id="item" color="#00C000" width="4" height="20"/>
      <IMAGE id="item.tail" color="#00FFFF" width="2" height="20"/>
    </COLLECTION>
    <IMAGE id="last" color="#0000FF" width="10" height="20"/>
  </ROW>
</SKIN>)";

} // namespace SkinUITest
