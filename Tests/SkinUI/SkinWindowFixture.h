// A skin window loading skins written into a temporary folder, inside a parent widget that
// fills the content of a headless key window. A fresh window per test: a skin that gives only
// a width takes the height of whatever the window showed before.
#pragma once

#include "Support/GUI/HeadlessFixtures.h"
#include "Support/TemporarySkinFolder.h"

#include "Platform/Headless/AnswerHandlers.h"
#include "Tavro/Core/CEventProvider.h"
#include "Tavro/GUI/OSX/CCustomWidget.h"
#include "Tavro/Serialization/IHistoryManager.h"
#include "Tavro/SkinEngine/ISkinModel.h"
#include "Tavro/SkinEngine/Model/GetTypedObject.h"
#include "Tavro/SkinEngine/UI/CGUISkinWindow.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace SkinWindowTest {

using Tavro::SkinEngine::SkinModelTypes::IParamObject;

// A history that counts its snapshots.
class CCountingHistory : public Tavro::Serialization::IHistoryManager
{
public:
    bool CanRedo() const override { return false; }
    bool CanUndo() const override { return records > 0; }
    void Redo() override {}
    void Undo() override {}
    void Record() override { ++records; }
    void UpdateCurrent() override {}
    void Clear() override {}
    Tavro::Core::IEventProvider& GetRedoStateChangedEvent() override { return m_event; }
    Tavro::Core::IEventProvider& GetUndoStateChangedEvent() override { return m_event; }

    int records = 0;

private:
    Tavro::Core::CEventProvider m_event;
};

class SkinWindow : public GUITest::HeadlessWindowTest
{
protected:
    // content: the key window's content area (base coordinates); the parent fills it.
    explicit SkinWindow(CGRect content = {{100, 100}, {400, 300}})
        : HeadlessWindowTest(content),
          m_contentSize(static_cast<int>(content.size.width), static_cast<int>(content.size.height))
    {
    }

    void SetUp() override
    {
        HeadlessWindowTest::SetUp();
        Platform::Headless::SetAlertHandler([](const Platform::Headless::ShownAlert&) {});
        Platform::Headless::ClearShown();
        m_parent = std::make_unique<Tavro::GUI::CCustomWidget>();
        m_parent->SetSize(m_contentSize);
        ASSERT_TRUE(m_parent->CreateCustomView(m_content));
        m_skinWindow = std::make_unique<Tavro::SkinEngine::CGUISkinWindow>();
    }
    void TearDown() override
    {
        m_skinWindow.reset();
        m_parent.reset();
        Platform::Headless::SetAlertHandler(nullptr);
        Platform::Headless::ClearShown();
        HeadlessWindowTest::TearDown();
    }

    std::string Write(const std::string& text, const std::string& name = "skin.xml")
    {
        return m_folder.Write(name, text);
    }
    // Writes the skin and loads it into the window; Load's answer.
    bool LoadText(const std::string& text, const std::string& name = "skin.xml")
    {
        return m_skinWindow->Load(*m_parent, Write(text, name).c_str(), true);
    }
    // What the plug-in GUI does before it loads another skin: the view goes.
    void DestroyView() { m_skinWindow->DestroyNative(); }

    Tavro::SkinEngine::ISkinModel& Model() { return *m_skinWindow->GetSkinUI()->GetModel(); }
    IParamObject* Param(const char* id)
    {
        return Tavro::SkinEngine::GetTypedObject<IParamObject>(Model().GetObjects(), id, false);
    }

    // The alerts shown so far as "<style>|<headline>|<text>".
    static std::vector<std::string> Alerts()
    {
        std::vector<std::string> texts;
        for (const Platform::Headless::ShownAlert& alert : Platform::Headless::ShownAlerts())
            texts.push_back(std::to_string(alert.style) + "|" + alert.messageText + "|" + alert.informativeText);
        return texts;
    }

    Tavro::Core::C2DSize m_contentSize;
    Tavro::Tests::CTemporarySkinFolder m_folder;
    std::unique_ptr<Tavro::GUI::CCustomWidget> m_parent;
    std::unique_ptr<Tavro::SkinEngine::CGUISkinWindow> m_skinWindow;
};

} // namespace SkinWindowTest
