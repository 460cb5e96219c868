// A skin window in a headless window for the skin UI builder's tests: a native window widget,
// the skin record, the UI factory over the real skin parser, and skins written into a
// temporary folder. Besides the factory's own elements the parse pass knows two test elements:
// "IMAGE" inserts a plain 10 x 10 light widget (a container), and "IMAGE_PARAM_KNOB" is a
// parameter control bound to "param_id" with the control attributes read, inserted like IMAGE.
// Their pre-parse declarations are the builder's own (IMAGE_PARAM_KNOB declares "param_id").
// A test may drop a stand-in (m_standIns) and watch real elements (m_watched): those open
// through their own handler and, at their close, record in m_built what the handler pushed.
#pragma once

#include "Platform/CoreGraphics/CoreGraphics.h"
#include "Platform/Headless/EventInjection.h"
#include "Support/GUI/HeadlessFixtures.h"
#include "Support/MessageLogMatcher.h"
#include "Support/TemporarySkinFolder.h"

#include "Tavro/CoreUtilities/CMemMessageLog.h"
#include "Tavro/Core/CEventProvider.h"
#include "Tavro/Core/TArgReturnCommand.h"
#include "Tavro/Core/TReturnCommand.h"
#include "Tavro/DataModel/Controls/CParamControl.h"
#include "Tavro/GUI/CGraphicsLightWidget.h"
#include "Tavro/GUI/CResourcesManager.h"
#include "Tavro/GUI/OSX/CCustomWidget.h"
#include "Tavro/Graphics/CColorDrawer.h"
#include "Tavro/Graphics/CDIBBitmap.h"
#include "Tavro/Graphics/IAdaptedDrawSurface.h"
#include "Tavro/Graphics/ISharedBitmap.h"
#include "Tavro/Graphics/ISharedImage.h"
#include "Tavro/SkinEngine/ISkinModel.h"
#include "Tavro/SkinEngine/Language/CSkinParser.h"
#include "Tavro/SkinEngine/Model/GetTypedObject.h"
#include "Tavro/SkinEngine/Model/ISkinModelExposure.h"
#include "Tavro/SkinEngine/UI/CGUISkinData.h"
#include "Tavro/SkinEngine/UI/CSkinUIFactory.h"
#include "Tavro/SkinEngine/UI/ISkinWindow.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace SkinUITest {

using Tavro::Containers::IConstNamedAttributes;
using Tavro::SkinEngine::CSkinUIElementsHandler;

// What a test element made: its light widget, and the native adapter when it went native.
struct SBuilt
{
    Tavro::GUI::ILightWidget* widget = nullptr;
    Tavro::GUI::IWidget* native = nullptr;
    Tavro::DataModel::Controls::CParamControl* control = nullptr;
    // What the "image" attribute loaded, when present.
    bool withMask = false;
    bool hasImage = false;
    Tavro::Core::C2DSize imageSize;
    bool hasMouseMask = false;
};

// A skin window that records what the root element hands it.
class CTestSkinWindow : public Tavro::SkinEngine::ISkinWindow
{
public:
    CTestSkinWindow(Tavro::SkinEngine::ISkinUI& skin, Tavro::GUI::IWidget& widget) : m_skin(skin), m_widget(widget) {}
    Tavro::SkinEngine::ISkinUI* GetSkinUI() override { return &m_skin; }
    Tavro::GUI::IWidget& GetWindowWidget() override { return m_widget; }
    void SetShowInfo(bool show) override { showInfo = show; }
    void SetShowWarnings(bool show) override { showWarnings = show; }
    void SetName(const char* text) override { name = text != nullptr ? text : "(null)"; }
    void SetAuthor(const char* text) override { author = text != nullptr ? text : "(null)"; }
    void SetComment(const char* text) override { comment = text != nullptr ? text : "(null)"; }
    void SetSupportedLanguageVersion(const char* version) override { supportedVersion = version; }
    void SetLanguageVersion(const char* version) override { languageVersion = version != nullptr ? version : "(null)"; }
    void SetRefreshPriority(int priority) override { refreshPriority = priority; }
    void SetBackground(Tavro::Graphics::I2DGraphics* drawer) override { background.reset(drawer); }
    void SetOpacity(float value) override
    {
        opacity = value;
        ++opacityCalls;
    }
    float GetOpacity() const override { return opacity; }
    bool IsLoaded() const override { return loaded; }
    Tavro::Core::IEventProvider& GetLoadedEvent() override { return loadedEvent; }

    bool showInfo = false;
    bool showWarnings = false;
    std::string name, author, comment, supportedVersion, languageVersion;
    int refreshPriority = -1;
    std::unique_ptr<Tavro::Graphics::I2DGraphics> background;
    float opacity = 1.0f;
    int opacityCalls = 0;
    bool loaded = false;
    Tavro::Core::CEventProvider loadedEvent;

private:
    Tavro::SkinEngine::ISkinUI& m_skin;
    Tavro::GUI::IWidget& m_widget;
};

class SkinUIBuilder : public GUITest::HeadlessWindowTest
{
protected:
    SkinUIBuilder() : HeadlessWindowTest({{100, 100}, {400, 300}}) {}

    void SetUp() override
    {
        HeadlessWindowTest::SetUp();
        m_windowWidget = std::make_unique<Tavro::GUI::CCustomWidget>();
        m_windowWidget->SetSize(Tavro::Core::C2DSize(400, 300));
        ASSERT_TRUE(m_windowWidget->CreateCustomView(m_content));
        m_skin = std::make_unique<Tavro::SkinEngine::CGUISkinData>(nullptr, nullptr, &m_log);
        m_window = std::make_unique<CTestSkinWindow>(*m_skin, *m_windowWidget);
        m_factory = std::make_unique<Tavro::SkinEngine::CSkinUIFactory>(&m_log, &m_parser, m_window.get(),
                                                                        &Tavro::GUI::CResourcesManager::GetInstance());
    }
    void TearDown() override
    {
        m_factory.reset();
        // The controls follow the model's placeholder once disconnected: they go before it.
        m_skin->Clear();
        m_controls.clear();
        m_skin.reset();
        m_windowWidget.reset();
        HeadlessWindowTest::TearDown();
    }

    CSkinUIElementsHandler& Handler() { return m_factory->GetHandler(); }
    Tavro::SkinEngine::ISkinModel& Model() { return *m_skin->GetModel(); }

    // The pre-parse, then the parse pass with the test elements; the parse's result.
    bool Load(const std::string& text)
    {
        const std::string path = m_folder.Write("skin.xml", text);
        if (!m_factory->PreParse(path.c_str()))
            return false;
        m_parser.ResetElementHandlers();
        m_parser.SetRootElementName("SKIN");
        m_factory->RegisterSkinElement();
        for (const std::string& element : m_standIns)
        {
            m_parser.SetStartElementHandler(element.c_str(), new TOpen(this, &SkinUIBuilder::OnOpen));
            m_parser.SetEndElementHandler(element.c_str(), new TClose(this, &SkinUIBuilder::OnClose));
        }
        for (const auto& watched : m_watched)
        {
            m_parser.SetStartElementHandler(watched.first.c_str(), new TOpen(this, &SkinUIBuilder::OnWatchedOpen));
            m_parser.SetEndElementHandler(watched.first.c_str(), new TClose(this, &SkinUIBuilder::OnWatchedClose));
        }
        return m_parser.ParseFile(path.c_str());
    }

    // The entries of one kind, in order.
    std::vector<std::string> Entries(int kind) const
    {
        std::vector<std::string> texts;
        for (int32_t i = 0; i < m_log.GetEntryCount(); ++i)
        {
            if (m_log.GetEntry(i).kind == kind)
                texts.emplace_back(m_log.GetEntry(i).text.GetString());
        }
        return texts;
    }

    template <class TKind>
    TKind* Find(const char* id)
    {
        return Tavro::SkinEngine::GetTypedObject<TKind>(Model().GetObjects(), id, false);
    }
    // The value of the model's parameter of that name; fails the test when it is missing.
    float Value(const char* name)
    {
        auto* object = Find<Tavro::SkinEngine::SkinModelTypes::IConstParamObject>(name);
        EXPECT_NE(nullptr, object) << name;
        return object != nullptr ? object->GetValue() : -12345.0f;
    }

    // The headless window (m_window is the skin window).
    id NativeWindow() const { return GUITest::HeadlessWindowTest::m_window; }

    static id View(Tavro::GUI::IWidget& widget) { return static_cast<id>(widget.GetNativeHandle()); }
    static std::vector<id> Subviews(id view)
    {
        std::vector<id> views;
        if (view == nullptr)
            return views;
        id subviews = ::Send<id>(view, GUITest::S("subviews"));
        for (NSUInteger i = 0; i < ::Send<NSUInteger>(subviews, GUITest::S("count")); ++i)
            views.push_back(::Send<id, NSUInteger>(subviews, GUITest::S("objectAtIndex:"), i));
        return views;
    }
    // What the platform shows at a point of a light widget ("-" for nothing).
    static std::string ShownOver(Tavro::GUI::ILightWidget& widget, int x, int y)
    {
        Tavro::GUI::IWidget* host = widget.GetHostWidget();
        if (host == nullptr)
            return "(no host)";
        const id view = View(*host);
        const double height = ::Send<CGRect>(view, GUITest::S("frame")).size.height;
        const Tavro::Core::C2DPoint at = widget.GetHostPosition();
        const std::optional<std::string> text =
            Platform::Headless::TooltipAt(view, CGPoint{double(at.x + x), height - 1 - (at.y + y)});
        return text.has_value() ? *text : "-";
    }

    Tavro::CoreUtilities::CMemMessageLog m_log;
    Tavro::Tests::CTemporarySkinFolder m_folder;
    Tavro::SkinEngine::CSkinParser m_parser{&m_log};
    // Outlive the skin record, which disconnects them and follows their captures.
    std::vector<std::unique_ptr<Tavro::DataModel::Controls::CParamControl>> m_controls;
    std::unique_ptr<Tavro::GUI::CCustomWidget> m_windowWidget;
    std::unique_ptr<Tavro::SkinEngine::CGUISkinData> m_skin;
    std::unique_ptr<CTestSkinWindow> m_window;
    std::unique_ptr<Tavro::SkinEngine::CSkinUIFactory> m_factory;
    // By "id" (elements without one are kept under "").
    std::map<std::string, SBuilt> m_built;
    using THandlerOpen = bool (CSkinUIElementsHandler::*)(const IConstNamedAttributes&);
    std::vector<std::string> m_standIns{"IMAGE", "IMAGE_PARAM_KNOB"};
    // Real elements with their open handlers.
    std::map<std::string, THandlerOpen> m_watched;

private:
    using TOpen = Tavro::Core::TArgReturnCommand<SkinUIBuilder, bool, const IConstNamedAttributes&>;
    using TClose = Tavro::Core::TReturnCommand<SkinUIBuilder, bool>;

    bool OnOpen(const IConstNamedAttributes& attributes)
    {
        CSkinUIElementsHandler& handler = Handler();
        handler.PushStyle(attributes);
        SBuilt built;
        bool result = true;
        if (std::string(m_parser.GetCurrentElementName()) == "IMAGE_PARAM_KNOB")
        {
            m_controls.push_back(
                std::make_unique<Tavro::DataModel::Controls::CParamControl>(Model().GetUnknownParam()));
            built.control = m_controls.back().get();
            handler.ConnectParam(*built.control, attributes, "");
            result = handler.ReadParamControlAttributes(*built.control, attributes, "");
        }
        built.widget = new Tavro::GUI::LightWidgets::CGraphicsLightWidget(
            new Tavro::Graphics::CColorDrawer(Tavro::Graphics::CRGBColor(1, 2, 3), true), 1);
        result =
            handler.InsertWidget(built.widget, attributes, true, Tavro::Core::C2DSize(10, 10), false, false, true) &&
            result;
        built.native = handler.GetCurrentNativeContainer();
        if (attributes.GetAttribute("image") != nullptr)
        {
            std::unique_ptr<Tavro::Graphics::ISharedImage> image;
            std::unique_ptr<Tavro::Graphics::ISharedBitmap> mouseMask;
            built.withMask = handler.LoadImage(attributes, "image", image, mouseMask);
            built.hasImage = image != nullptr;
            built.imageSize = image ? image->GetSize() : Tavro::Core::C2DSize();
            built.hasMouseMask = mouseMask != nullptr;
        }
        const char* elementId = attributes.GetAttribute("id");
        m_built[elementId != nullptr ? elementId : ""] = built;
        return result;
    }
    bool OnClose()
    {
        Handler().PopContainer();
        Handler().PopElementState();
        return true;
    }
    bool OnWatchedOpen(const IConstNamedAttributes& attributes)
    {
        const char* elementId = attributes.GetAttribute("id");
        m_openIds.emplace_back(elementId != nullptr ? elementId : "");
        return (Handler().*m_watched.at(m_parser.GetCurrentElementName()))(attributes);
    }
    // The light widget and the native widget the element's handler pushed as the container
    // of its children.
    bool OnWatchedClose()
    {
        SBuilt& built = m_built[m_openIds.back()];
        built.widget = Handler().GetCurrentLightContainer();
        built.native = Handler().GetCurrentNativeContainer();
        m_openIds.pop_back();
        return Handler().CloseWidget();
    }

    std::vector<std::string> m_openIds;
};

// A picture of size filled with the colour of each rectangle in turn (transparent elsewhere),
// written as a PNG file at path.
inline void WriteRegions(const std::string& path, Tavro::Core::C2DSize size,
                         const std::vector<std::pair<Tavro::Core::C2DRectangle, Tavro::Graphics::CRGBColor>>& regions)
{
    Tavro::Graphics::CDIBBitmap bitmap(size, 32);
    {
        std::unique_ptr<Tavro::Graphics::IAdaptedDrawSurface> surface(bitmap.NewDrawSurface());
        for (const auto& region : regions)
        {
            surface->SetBrushColor(region.second);
            surface->FillRectangle(region.first);
        }
    }
    std::unique_ptr<Tavro::Graphics::IImage> image(bitmap.CreateImage());
    ASSERT_TRUE(CGImageWritePNGFile(image->GetPlatformImage(), path.c_str()));
}

// A flat-coloured picture of size written as a PNG file at path.
inline void WritePicture(const std::string& path, Tavro::Core::C2DSize size)
{
    WriteRegions(path, size,
                 {{Tavro::Core::C2DRectangle(0, 0, size.cx, size.cy), Tavro::Graphics::CRGBColor(200, 100, 50)}});
}

} // namespace SkinUITest
