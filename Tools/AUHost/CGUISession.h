// One plug-in window as `auhost gui` opens it: an instance opened and initialised as
// `process` opens one, the plug-in's GUI object (the instance's property 64000), and a titled
// host window whose content view the GUI opens in. The window takes the GUI's size (or the
// size asked for, through SetBounds) and follows the GUI's size-changed event. The run loop
// runs in ticks of 50 ms: on the virtual clock while the window is driven headless (a script,
// the picture), on the real one once the window is shown live. Headless ticks are paced: each
// lets 50 ms of real time pass too, since the plug-in's own threads (the message loop of its
// models) keep real time.
//
// Order of use: OpenUnit, then the host's settings on GetUnit() (state, preset, parameters),
// Initialize, OpenWindow; then ticks, input into GetWindow(), shots, renders and state files;
// CloseWindow, then the state file and CloseUnit (the destructor closes what is still open).
// Main thread only, as the user interface; the application is loaded by OpenWindow.
#pragma once

#include "Tools/AUHost/CComponentLibrary.h"
#include "Tools/AUHost/CHostedUnit.h"

#include "Platform/Foundation/ObjCRuntime.h"

#include <chrono>
#include <memory>
#include <string>

namespace Tavro::Audio::Plugin {
class IPluginGUI;
}

namespace AUHost {

class CEventLog;

class CGUISession
{
public:
    // The sample rate and block size the instance runs at (those of `process` with the test
    // signal).
    static constexpr double kSampleRate = 44100.0;
    static constexpr int kBlockSize = 512;

    CGUISession();
    ~CGUISession();
    CGUISession(const CGUISession&) = delete;
    CGUISession& operator=(const CGUISession&) = delete;

    // ---- The instance

    // Loads the component, opens an instance, attaches log (when not null) and sets the
    // stream formats of the test signal and the block size. The settings (state, preset,
    // parameters) come next, through GetUnit().
    bool OpenUnit(const std::string& component, const std::string& description, CEventLog* log, std::string& error);
    // Initialize and Reset, as a host does before playback.
    bool Initialize(std::string& error);
    CComponentLibrary& GetLibrary() { return m_library; }
    CHostedUnit& GetUnit() { return m_unit; }
    // Closes the instance (after CloseWindow); nothing when it is closed.
    void CloseUnit();

    // ---- The window

    // Reads the GUI object (a component without one is refused: "... has no plug-in window"),
    // makes the titled host window (the component's name as its title), opens the GUI in its
    // content view, shows it and gives the window the GUI's size, or width x height (both
    // above 0) through SetBounds. Loads the application; uses the virtual clock.
    bool OpenWindow(int width, int height, std::string& error);
    // The host window (nil before OpenWindow and after CloseWindow).
    id GetWindow() const { return m_window; }
    Tavro::Audio::Plugin::IPluginGUI* GetGUI() const { return m_gui; }
    // False before OpenWindow, after CloseWindow and once the window was closed otherwise
    // (its close box).
    bool IsWindowOpen() const;
    // True when the GUI shows nothing (it has no size: no skin could be loaded).
    bool IsEmpty() const;
    // The content area's size in pixels, as the pictures have it.
    int GetWidth() const;
    int GetHeight() const;
    // Closes the GUI (Close) and the host window; nothing when already done.
    void CloseWindow();

    // ---- Running

    // The real clock (live) or the virtual one (headless, the default).
    void UseRealClock(bool real);
    // One tick of 50 ms: queued input dispatched, due timers fired, the windows displayed.
    void Tick();
    // Ticks for at least ms milliseconds.
    void Wait(double ms);

    // ---- What the window and the instance give

    // Ticks until what the last input changed has reached the window (the plug-in's threads
    // included): kSettleTicks.
    void Settle();
    static constexpr int kSettleTicks = 3;
    // The window's picture as PNG (after a display pass); false with the reason.
    bool WriteShot(const std::string& path, std::string& error);
    // The test signal of `process` through this instance into a WAV file, with the tail the
    // unit reports: Reset, then the render (the values are those the instance holds now).
    bool Render(const std::string& path, std::string& error);
    // The instance's state (ClassInfo, with the window's UI state in the plug-in state) as
    // `state save` writes it.
    bool SaveState(const std::string& path, std::string& error);

private:
    class CSizeListener;

    // The window's content takes the GUI's size.
    void FollowGUISize();

    CComponentLibrary m_library;
    CHostedUnit m_unit;
    int m_inputChannels = 2;
    int m_outputChannels = 2;
    Tavro::Audio::Plugin::IPluginGUI* m_gui = nullptr; // the instance's, lent
    id m_window = nullptr;                             // retained
    std::unique_ptr<CSizeListener> m_sizeListener;
    bool m_guiOpen = false;
    bool m_realClock = false;
    bool m_clockChanged = false;                      // the clock goes back to the real one at the end
    std::chrono::steady_clock::time_point m_lastTick; // headless ticks are paced in real time
};

} // namespace AUHost
