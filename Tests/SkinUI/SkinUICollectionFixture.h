// Skins with collections in their SKIN part, loaded by the real UI factory into the headless
// skin window of SkinUIBuilder, with the test elements of SkinUITestElements.h on every
// handler of the load.
#pragma once

#include "SkinUIBuilderFixture.h"
#include "SkinUITestElements.h"

#include "Platform/Headless/AnswerHandlers.h"

#include <string>
#include <vector>

namespace SkinUITest {

// SkinUIBuilder whose loads go through CSkinUIFactory::Parse with the test elements on every
// handler; alerts are answered at once and recorded.
class SkinUICollections : public SkinUIBuilder
{
protected:
    void SetUp() override
    {
        SkinUIBuilder::SetUp();
        Platform::Headless::SetAlertHandler([](const Platform::Headless::ShownAlert&) {});
        Platform::Headless::ClearShown();
        Handler().SetElementExtension(&m_elements);
    }
    void TearDown() override
    {
        SkinUIBuilder::TearDown();
        Platform::Headless::SetAlertHandler(nullptr);
        Platform::Headless::ClearShown();
    }

    // Both passes over text written as "skin.xml" in the temporary folder.
    bool LoadSkin(const std::string& text)
    {
        const std::string path = m_folder.Write("skin.xml", text);
        return m_factory->Parse(path.c_str());
    }

    // The parameter id of the window's model; fails the test when it is missing.
    Tavro::SkinEngine::SkinModelTypes::IParamObject& Param(const char* id)
    {
        auto* param = Find<Tavro::SkinEngine::SkinModelTypes::IParamObject>(id);
        EXPECT_NE(nullptr, param) << id;
        return param != nullptr ? *param : Model().GetUnknownParam();
    }

    // The host position of a built widget.
    static Tavro::Core::C2DPoint At(const SWidgetProbe& probe) { return probe.widget->GetHostPosition(); }

    // The x of each living test widget with that id, in build order, from the first widget
    // with the id "first" (a row is centred in the skin).
    std::vector<int> Xs(const std::string& id) const
    {
        const int origin = At(*m_elements.WithId("first").at(0)).x;
        std::vector<int> xs;
        for (const auto& probe : m_elements.Alive(id))
            xs.push_back(At(*probe).x - origin);
        return xs;
    }

    std::vector<Platform::Headless::ShownAlert> Alerts() const { return Platform::Headless::ShownAlerts(); }

    CTestElements m_elements;
};

} // namespace SkinUITest
