// Taking a skin apart: Disconnect lets go of the model while the widgets still exist (model
// first, then cells and light widgets detached, then each disconnect command run once and
// deleted); Clear removes the table rows and deletes cells, widgets and light widgets newest
// first, so children go before the containers made before them.
#include "Support/GUI/HeadlessFixtures.h"

#include "Tavro/Core/ICommand.h"
#include "Tavro/Core/IDisconnect.h"
#include "Tavro/GUI/CGraphicsLightWidget.h"
#include "Tavro/GUI/OSX/CCustomWidget.h"
#include "Tavro/Graphics/CColorDrawer.h"
#include "Tavro/Layout/CGroupLayoutCell.h"
#include "Tavro/Layout/CLayoutOptions.h"
#include "Tavro/Layout/CTableLayoutCell.h"
#include "Tavro/SkinEngine/ISkinModel.h"
#include "Tavro/SkinEngine/UI/CGUISkinData.h"

#include "Support/RecordingListener.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Tavro::SkinEngine::CGUISkinData;
using Tavro::Tests::CEventLog;

// Each writes "~name" into the log when it is destroyed.
template <class TBase>
class TJournaled : public TBase
{
public:
    // Forwards every argument after the log and the name to the base constructor, so any base
    // class can be journaled whatever its constructor takes. The log is held by reference and must
    // outlive the object.
    template <class... TArgs>
    TJournaled(CEventLog& log, std::string name, TArgs&&... arguments)
        : TBase(std::forward<TArgs>(arguments)...),
          m_log(log),
          m_name(std::move(name))
    {
    }
    // The entry is written when destruction begins, before the base part is torn down, so the log
    // order is the order in which the objects were deleted.
    ~TJournaled() override { m_log.Add("~" + m_name); }

private:
    CEventLog& m_log;
    std::string m_name;
};

// A disconnect command: "run:name" when run.
class CJournaledCommand : public Tavro::Core::ICommand
{
public:
    // Keeps the log by reference, so the log must outlive the command.
    CJournaledCommand(CEventLog& log, std::string name) : m_log(log), m_name(std::move(name)) {}
    ~CJournaledCommand() override { m_log.Add("~" + m_name); }
    // In the expected log each "run:" entry is followed at once by that command's "~" entry, which
    // shows each command is deleted right after it runs.
    void Execute() override { m_log.Add("run:" + m_name); }

private:
    CEventLog& m_log;
    std::string m_name;
};

// An object of the model: "model" when the model disconnects it.
class CModelObject : public Tavro::Core::IDisconnect
{
public:
    explicit CModelObject(CEventLog& log) : m_log(log) {}
    // Writes the entry the test expects first in the log after the skin disconnects.
    void Disconnect() override { m_log.Add("model"); }

private:
    CEventLog& m_log;
};

using CLightWidget = Tavro::GUI::LightWidgets::CGraphicsLightWidget;
using CCell = Tavro::Layout::CGroupLayoutCell;

// Returns a raw new journaled light widget with its own color drawer. Whoever it is registered
// with deletes it; here that is the skin record, on Clear.
CLightWidget* NewLightWidget(CEventLog& log, const char* name)
{
    return new TJournaled<CLightWidget>(
        log, name, new Tavro::Graphics::CColorDrawer(Tavro::Graphics::CRGBColor(1, 2, 3), true), 1);
}

class SkinDataLifecycle : public GUITest::HeadlessTest
{
};

TEST_F(SkinDataLifecycle, DisconnectLetsGoOfTheModelAndClearTakesTheSkinApartNewestFirst)
{
    // These objects are declared outside the inner scope, so they outlive the skin record and are
    // not owned by it. The parents (layout, table, lightRoot) only lose their children to
    // Disconnect and Clear.
    CEventLog log;
    CModelObject object(log);
    CCell layout(0, 0, 0, 0, 0, 0);
    Tavro::Layout::CTableLayoutCell table(0, 0, 0, 0, 0, 0);
    CLightWidget lightRoot(new Tavro::Graphics::CColorDrawer(Tavro::Graphics::CRGBColor(1, 2, 3), true), 1);
    {
        // The record lives only in this block, so its destructor runs before the final check
        // below.
        CGUISkinData skin(nullptr, nullptr, nullptr);
        // Registering the object makes the model call its Disconnect, which writes "model".
        skin.GetModel()->AddDisconnect(&object, 0);

        // The cell first gets a parent layout and is then registered as a root, so Disconnect has
        // a parent link to remove.
        auto* cell = new TJournaled<CCell>(log, "cell", 0, 0, 0, 0, 0, 0);
        layout.AddCell(cell, Tavro::Layout::CLayoutOptions(), 0);
        skin.AddRootCell(cell);
        // The null root is accepted; ForEachRootCell below must skip it.
        skin.AddRootCell(nullptr);
        table.AddRow({-1.0f, -1});
        // Registers the table's current row; after Clear, GetCurrentRow is expected to be null.
        skin.AddTableCell(table.GetCurrentRow());

        CLightWidget* container = NewLightWidget(log, "container");
        CLightWidget* child = NewLightWidget(log, "child");
        // Builds lightRoot → container → child. Container is registered before child, so a
        // newest-first Clear deletes the child before its container.
        lightRoot.AddChild(container, 1);
        container->AddChild(child, 1);
        skin.AddLightWidget(container);
        skin.AddLightWidget(child);
        // The widgets are added as outer and then inner; the expected deletion order is inner,
        // then outer.
        skin.AddWidget(new TJournaled<Tavro::GUI::CCustomWidget>(log, "outer"));
        skin.AddWidget(new TJournaled<Tavro::GUI::CCustomWidget>(log, "inner"));
        skin.AddDisconnectCommand(new CJournaledCommand(log, "first"));
        // The null command is skipped, so the log holds only "first" and "second".
        skin.AddDisconnectCommand(nullptr);
        skin.AddDisconnectCommand(new CJournaledCommand(log, "second"));
        skin.AddLoadedFont("fonts/a.ttf");
        // The same font path is registered twice, and nothing later may fail because of it.
        skin.AddLoadedFont("fonts/a.ttf");

        std::vector<Tavro::Layout::ILayoutCell*> roots;
        skin.ForEachRootCell([&](Tavro::Layout::ILayoutCell& root) { roots.push_back(&root); });
        EXPECT_EQ(std::vector<Tavro::Layout::ILayoutCell*>{cell}, roots) << "null entries skipped";

        skin.Disconnect();
        // The second call must add nothing to the log: each command runs once and is then gone.
        skin.Disconnect();
        EXPECT_EQ("model run:first ~first run:second ~second", log.Joined())
            << "the model first, each command once, in order";
        EXPECT_FALSE(cell->HasParent());
        EXPECT_FALSE(cell->IsActive());
        EXPECT_EQ(nullptr, container->GetParent());
        EXPECT_EQ(nullptr, child->GetParent());
        // The log is emptied so the next check sees only what Clear deletes.
        log.Clear();

        skin.Clear();
        // Cells go first, then widgets newest first, then light widgets newest first, so the child
        // goes before the container made before it.
        EXPECT_EQ("~cell ~inner ~outer ~child ~container", log.Joined());
        EXPECT_EQ(nullptr, table.GetCurrentRow()) << "the row went with its table's removal";
        log.Clear();
    }
    // The log stays empty after the destructor ran, so the destructor deleted nothing that Clear
    // had already deleted.
    EXPECT_EQ("", log.Joined()) << "a cleared record destroys nothing twice";
}

} // namespace
