/*
 * A custom widget that serves as the plug-in's skin window. Load records the path, applies
 * visibility, and creates the widget inside the parent only when the file reads as a skin.
 * PreParseSkin hands out a fresh model exposure under the same check. A skin model, built from the
 * widget's timer provider, thread invoker and an in-memory log, is reached through GetSkinUI. The
 * history manager, menu command and events are held for callers. The state and dirty commands run
 * empty members, opacity is always 1, and serialization writes or reads only a version field.
 */
#pragma once

// TEMPORARY: stands in for the skin window until it lands; removed with the merge.

#include "Tavro/Core/CCharString.h"
#include "Tavro/Core/CEventProvider.h"
#include "Tavro/Core/TCommand.h"
#include "Tavro/CoreUtilities/CMemMessageLog.h"
#include "Tavro/GUI/OSX/CCustomWidget.h"
#include "Tavro/Serialization/IReadDataStream.h"
#include "Tavro/Serialization/IWriteDataStream.h"
#include "Tavro/SkinEngine/Model/CSkinModel.h"
#include "Tavro/SkinEngine/Model/CSkinModelExposure.h"

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace Tavro::Serialization {
class IHistoryManager;
}

namespace Tavro::Audio::Plugin {

class CPendingSkinWindow : public GUI::CCustomWidget
{
public:
    CPendingSkinWindow()
        : m_modelStateCommand(this, &CPendingSkinWindow::OnModelStateChanged),
          m_markDirtyCommand(this, &CPendingSkinWindow::MarkStateDirty)
    {
    }

    // Visibility is applied before the file check, so a refused file still leaves the widget shown
    // or hidden as asked; Load then returns false without creating anything.
    bool Load(GUI::IWidget& parent, const char* path, bool visible)
    {
        m_path.Assign(path);
        Show(visible);
        if (!IsGood(path))
            return false;
        return CreateInWidget(parent);
    }
    // Each call replaces any previous exposure, even when the file is refused and null is
    // returned.
    SkinEngine::ISkinModelExposure* PreParseSkin(const char* path)
    {
        m_exposure = std::make_unique<SkinEngine::CSkinModelExposure>();
        return IsGood(path) ? m_exposure.get() : nullptr;
    }
    // Holds a pointer to m_model, set when the widget is constructed.
    struct CSkinUI
    {
        SkinEngine::ISkinModel* model;
        SkinEngine::ISkinModel* GetModel() { return model; }
    };
    CSkinUI* GetSkinUI() { return &m_skinUI; }
    void ReapplyOpacity() {}
    Core::IEventProvider& GetStateChangedEvent() { return m_stateChanged; }
    Core::IEventProvider& GetOpacityChangedEvent() const { return m_opacityChanged; }
    float GetOpacity() const override { return 1.0f; }
    void SetHistoryManager(Serialization::IHistoryManager* history) { m_historyManager = history; }
    Serialization::IHistoryManager* GetHistoryManager() const { return m_historyManager; }
    void SetMenuCommand(Core::ICommand* command) { m_menuCommand = command; }
    Core::ICommand* GetMenuCommand() const { return m_menuCommand; }
    Core::ICommand& GetModelStateCommand() { return m_modelStateCommand; }
    Core::ICommand& GetMarkDirtyCommand() { return m_markDirtyCommand; }
    // Writes only a version of 2; the result is the stream's.
    bool Serialize(Serialization::IWriteDataStream& stream) const { return stream.WriteInt("version", 2); }
    // The version read is not checked; the result depends only on whether the read succeeded.
    bool DeSerialize(const Serialization::IReadDataStream& stream)
    {
        int version = 0;
        return stream.ReadInt("version", version);
    }

    Serialization::IHistoryManager* m_historyManager = nullptr;
    Core::ICommand* m_menuCommand = nullptr;

private:
    // Reads the whole file into memory. The file is accepted when the stream is good and the text
    // contains "<SKIN" but not "broken".
    static bool IsGood(const char* path)
    {
        std::ifstream file(path);
        std::stringstream text;
        text << file.rdbuf();
        return file.good() && text.str().find("<SKIN") != std::string::npos &&
               text.str().find("broken") == std::string::npos;
    }
    void OnModelStateChanged() {}
    void MarkStateDirty() {}

    Core::CCharString m_path;
    CoreUtilities::CMemMessageLog m_log;
    // m_log is declared above, so it is constructed before the model takes its address. The timer
    // provider and thread invoker come from the widget base.
    SkinEngine::CSkinModel m_model{&GetTimerProvider(), &GetThreadInvoker(), &m_log};
    std::unique_ptr<SkinEngine::CSkinModelExposure> m_exposure;
    Core::CEventProvider m_stateChanged;
    mutable Core::CEventProvider m_opacityChanged;
    // Declared after m_model, whose address it holds.
    CSkinUI m_skinUI{&m_model};
    // Both commands call members of this widget that do nothing.
    Core::TCommand<CPendingSkinWindow> m_modelStateCommand;
    Core::TCommand<CPendingSkinWindow> m_markDirtyCommand;
};

} // namespace Tavro::Audio::Plugin
