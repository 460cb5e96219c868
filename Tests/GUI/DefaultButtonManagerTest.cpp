// The default-button manager of windows, with fake push buttons: registration on first use,
// the SetDefault calls that move the default, the focus of a registered button making it
// the default, and the focus commands leaving the buttons with the manager.
#include "FakeButton.h"

#include "Tavro/GUI/CDefaultButtonManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using Tavro::GUI::CDefaultButtonManager;
using TavroTests::CFakeButton;

namespace {

std::string Joined(const std::vector<std::string>& log)
{
    std::string text;
    for (const std::string& entry : log)
        text += (text.empty() ? "" : " ") + entry;
    return text;
}

class DefaultButtonManagerTest : public ::testing::Test
{
protected:
    // What the steps since the last call sent to the buttons.
    std::string Calls()
    {
        std::string text = Joined(log);
        log.clear();
        return text;
    }

    std::vector<std::string> log;
    CFakeButton ok{"ok", log};
    CFakeButton cancel{"cancel", log};
    CFakeButton browse{"browse", log};
};

TEST_F(DefaultButtonManagerTest, EachStepTellsTheOldDefaultFirstAndTheNewOneThen)
{
    CDefaultButtonManager manager;
    struct Step
    {
        const char* what;
        std::function<void()> action;
        const char* calls;
        CFakeButton* current;
    };
    const std::vector<Step> steps = {
        {"first default", [&] { manager.SetDefaultButton(&ok); }, "ok:true", &ok},
        {"another one", [&] { manager.SetDefaultButton(&cancel); }, "ok:false cancel:true", &cancel},
        {"the same again", [&] { manager.SetDefaultButton(&cancel); }, "cancel:false cancel:true", &cancel},
        {"focus of a registered button", [&] { ok.FireFocusChanged(); }, "cancel:false ok:true", &ok},
        {"focus lost by it (it stays)", [&] { ok.FireFocusChanged(); }, "ok:false ok:true", &ok},
        {"focus of a button never made default", [&] { browse.FireFocusChanged(); }, "", &ok},
        {"none", [&] { manager.SetDefaultButton(nullptr); }, "ok:false", nullptr},
        {"none again", [&] { manager.SetDefaultButton(nullptr); }, "", nullptr},
        {"focus of a registered button after none", [&] { cancel.FireFocusChanged(); }, "cancel:true", &cancel},
    };
    for (const Step& step : steps)
    {
        step.action();
        EXPECT_EQ(Calls(), step.calls) << step.what;
        EXPECT_EQ(manager.GetDefaultButton(), step.current) << step.what;
    }
}

TEST_F(DefaultButtonManagerTest, AButtonIsRegisteredOnceHoweverOftenItIsMadeTheDefault)
{
    CDefaultButtonManager manager;
    for (int i = 0; i < 3; ++i)
        manager.SetDefaultButton(&ok);
    manager.SetDefaultButton(&cancel);
    Calls();
    // One focus command on the button: one move of the default per focus change.
    ok.FireFocusChanged();
    EXPECT_EQ(Calls(), "cancel:false ok:true");
}

TEST_F(DefaultButtonManagerTest, TheFocusCommandsLeaveTheButtonsWithTheManager)
{
    auto manager = std::make_unique<CDefaultButtonManager>();
    manager->SetDefaultButton(&ok);
    manager->SetDefaultButton(&cancel);
    Calls();
    manager.reset();
    // A command left behind would run on a freed manager (AddressSanitizer).
    ok.FireFocusChanged();
    cancel.FireFocusChanged();
    EXPECT_EQ(Calls(), "");

    // Another manager registers them afresh.
    CDefaultButtonManager other;
    other.SetDefaultButton(&ok);
    cancel.FireFocusChanged();
    EXPECT_EQ(Calls(), "ok:true");
}

} // namespace
