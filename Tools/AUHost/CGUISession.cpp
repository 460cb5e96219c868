/*
 * Drives one hosted instance and its plug-in window. OpenUnit loads the component, opens the
 * instance and sets its formats; Initialize then resets it; OpenWindow reads the GUI object from
 * the instance, builds a titled host window and opens the GUI in its content view. A CSizeListener
 * on the GUI's size-changed event calls FollowGUISize, so the window's content keeps the GUI's
 * size. Tick runs the run loop on either the real or the virtual clock and then displays the
 * windows; Wait and Settle are made of ticks. WriteShot, Render and SaveState read the window and
 * the instance as they stand at that moment.
 */
#include "Tools/AUHost/CGUISession.h"

#include "Tools/AUHost/CCFObject.h"
#include "Tools/AUHost/CEventLog.h"
#include "Tools/AUHost/CGUIOptions.h"
#include "Tools/AUHost/CHostOptions.h"
#include "Tools/AUHost/CRenderer.h"
#include "Tools/AUHost/CSoundFileWriter.h"
#include "Tools/AUHost/CStateFile.h"
#include "Tools/AUHost/CTestSignal.h"

#include "Platform/AppKit/NSApplication.h"
#include "Platform/AppKit/NSWindow.h"
#include "Platform/CoreFoundation/CFRunLoop.h"
#include "Platform/Foundation/AutoreleasePool.h"
#include "Platform/Headless/HeadlessDriver.h"
#include "Platform/Headless/WindowServer.h"
#include "Tavro/Audio/Plugin/IPluginGUI.h"
#include "Tavro/Core/ICommand.h"
#include "Tavro/Core/IEventProvider.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <thread>

namespace AUHost {

namespace {

using Platform::Foundation::Sel;

// The GUI object's private property (the plug-in lends it to its view).
const AudioUnitPropertyID kPluginGUIProperty = 64000;
// Where the window's content area starts on the screen (base coordinates of screen 0).
const CGFloat kWindowLeft = 80;
const CGFloat kWindowBottom = 80;

// The string comes from a convenience constructor, so it belongs to the autorelease pool of the
// current Tick or caller.
id Text(const std::string& text)
{
    return Send<id, const char*>(objc_getClass("NSString"), Sel("stringWithUTF8String:"), text.c_str());
}

} // namespace

// Resizes the window when the GUI says its size changed.
class CGUISession::CSizeListener : public Tavro::Core::ICommand
{
public:
    // Holds a reference to the session; CloseWindow detaches the listener from the GUI before
    // destroying it.
    explicit CSizeListener(CGUISession& session) : m_session(session) {}
    void Execute() override { m_session.FollowGUISize(); }

private:
    CGUISession& m_session;
};

CGUISession::CGUISession() = default;

// The window goes first because the GUI object is lent by the instance and must be closed while
// the instance is still open.
CGUISession::~CGUISession()
{
    CloseWindow();
    CloseUnit();
    // m_clockChanged is set by OpenWindow and UseRealClock, so a session that never touched the
    // clock leaves it as it found it.
    if (m_clockChanged)
        Platform::Headless::UseVirtualClock(false);
}

bool CGUISession::OpenUnit(const std::string& component, const std::string& description, CEventLog* log,
                           std::string& error)
{
    // Each step short-circuits and leaves its own message in error; whatever opened before a
    // failure is closed by CloseUnit or the destructor.
    if (!m_library.Load(component, description, error) || !m_unit.Open(m_library.GetComponent(), error))
        return false;
    if (log && !log->Attach(m_unit.GetUnit(), error))
        return false;
    std::vector<AUChannelInfo> configurations;
    if (!m_unit.GetChannelConfigurations(configurations, error))
        return false;
    // The channel counts chosen here serve the stream formats below and, later, the test signal
    // and WAV file in Render.
    CHostedUnit::DefaultChannels(configurations, m_inputChannels, m_outputChannels);
    return m_unit.SetStreamFormats(kSampleRate, static_cast<UInt32>(m_inputChannels),
                                   static_cast<UInt32>(m_outputChannels), error) &&
           m_unit.SetMaximumFramesPerSlice(kBlockSize, error);
}

bool CGUISession::Initialize(std::string& error)
{
    return m_unit.Initialize(error) && m_unit.Reset(error);
}

void CGUISession::CloseUnit()
{
    m_unit.Close();
}

bool CGUISession::OpenWindow(int width, int height, std::string& error)
{
    void* object = nullptr;
    UInt32 size = sizeof object;
    // The property is read as a raw pointer; size is in/out, and a call that succeeds but yields
    // null counts as "no window".
    if (AudioUnitGetProperty(m_unit.GetUnit(), kPluginGUIProperty, kAudioUnitScope_Global, 0, &object, &size) !=
            noErr ||
        object == nullptr)
    {
        error = m_library.GetTitle() + " has no plug-in window (it does not answer property " +
                std::to_string(kPluginGUIProperty) + " with a GUI object)";
        return false;
    }
    // Lent by the instance: never deleted here, only closed in CloseWindow.
    m_gui = static_cast<Tavro::Audio::Plugin::IPluginGUI*>(object);

    NSApplicationLoad();
    // Virtual clock unless UseRealClock(true) came first; the destructor switches back because
    // m_clockChanged is set.
    Platform::Headless::UseVirtualClock(!m_realClock);
    m_clockChanged = true;
    // A size of 0 or less gives a 100 x 100 placeholder; FollowGUISize replaces it with the GUI's
    // own size. For example, OpenWindow(0, 0) starts at 100 x 100 and then takes the GUI's size.
    const CGRect content = CGRectMake(kWindowLeft, kWindowBottom, width > 0 ? width : 100, height > 0 ? height : 100);
    m_window = Send<id, CGRect, NSUInteger, NSUInteger, BOOL>(
        Send<id>(objc_getClass("NSWindow"), Sel("alloc")), Sel("initWithContentRect:styleMask:backing:defer:"), content,
        NSWindowStyleMaskTitled | NSWindowStyleMaskClosable, NSBackingStoreBuffered, NO);
    // Closing the window (its close box included) must not free it: the release in CloseWindow is
    // what balances alloc.
    Send<void, BOOL>(m_window, Sel("setReleasedWhenClosed:"), NO);
    Send<void, id>(m_window, Sel("setTitle:"), Text(m_library.GetTitle()));
    Send<void, id>(m_window, Sel("makeKeyAndOrderFront:"), nullptr);

    // On failure m_guiOpen stays false, so CloseWindow skips Close on the GUI but still releases
    // the window.
    if (!m_gui->Open(Send<id>(m_window, Sel("contentView"))))
    {
        error = m_library.GetTitle() + " could not open its window";
        return false;
    }
    m_guiOpen = true;
    m_gui->SetVisible(true);
    // The asked size goes to the GUI first; FollowGUISize then reads back whatever size the GUI
    // took, capped at kMaxSide.
    if (width > 0 && height > 0)
        m_gui->SetBounds(0, 0, width, height);
    FollowGUISize();
    // Attached only once the GUI is open; CloseWindow detaches it before calling Close.
    m_sizeListener.reset(new CSizeListener(*this));
    m_gui->GetSizeChangedEvent().AddListener(m_sizeListener.get());
    // One tick dispatches what opening posted and draws the first frame.
    Tick();
    return true;
}

bool CGUISession::IsWindowOpen() const
{
    // isVisible turns false when the user closes the window, even though m_window stays allocated.
    return m_window != nullptr && Send<BOOL>(m_window, Sel("isVisible")) == YES;
}

bool CGUISession::IsEmpty() const
{
    // No GUI object counts as empty, as does a zero width or height.
    const Tavro::Core::C2DSize size = m_gui ? m_gui->GetSize() : Tavro::Core::C2DSize();
    return size.cx <= 0 || size.cy <= 0;
}

int CGUISession::GetWidth() const
{
    // The backing bitmap's size is the pixel size that WriteShot's PNG has, not the frame's size,
    // which includes the title bar.
    return static_cast<int>(Platform::Headless::WindowBackingBitmap(m_window).width);
}

int CGUISession::GetHeight() const
{
    return static_cast<int>(Platform::Headless::WindowBackingBitmap(m_window).height);
}

void CGUISession::CloseWindow()
{
    // Guarded by m_guiOpen, so a second CloseWindow (for example, from the destructor) does
    // nothing to the GUI.
    if (m_gui && m_guiOpen)
    {
        if (m_sizeListener)
            m_gui->GetSizeChangedEvent().DetachListener(m_sizeListener.get());
        m_gui->Close();
        m_guiOpen = false;
    }
    m_sizeListener.reset();
    if (m_window)
    {
        // The window may already be closed through its close box; close only when it is visible,
        // but always release.
        if (IsWindowOpen())
            Send<void>(m_window, Sel("close"));
        Send<void>(m_window, Sel("release"));
        m_window = nullptr;
        // Lets whatever closing posted run before returning, so that CloseUnit does not race it.
        Platform::Headless::RunUntilIdle();
    }
}

void CGUISession::UseRealClock(bool real)
{
    m_realClock = real;
    m_clockChanged = true;
    Platform::Headless::UseVirtualClock(!real);
}

void CGUISession::Tick()
{
    // A pool per tick frees the objects autoreleased while the tick ran, such as the strings made
    // by Text.
    void* pool = Platform::Foundation::AutoreleasePoolPush();
    if (m_realClock)
        CFRunLoopRunInMode(kCFRunLoopDefaultMode, CGUIOptions::kTickMilliseconds / 1000.0, false);
    else
    {
        // The plug-in's own threads (its models' message loop) run on the real clock: a
        // tick lets as much real time pass as it moves the virtual clock, so that what they
        // post is there when the window's timers run.
        const auto tick = std::chrono::milliseconds(static_cast<int>(CGUIOptions::kTickMilliseconds));
        // Paces against the previous tick's end. If that tick ended 20 ms ago, this call sleeps
        // the remaining 30 ms; the first tick, whose m_lastTick is the clock's epoch, does not
        // sleep.
        std::this_thread::sleep_until(m_lastTick + tick);
        m_lastTick = std::chrono::steady_clock::now();
        // First the queued input, then the timers due within the tick as the virtual clock
        // advances, then whatever those timers posted.
        Platform::Headless::RunUntilIdle();
        Platform::Headless::RunFor(CGUIOptions::kTickMilliseconds);
        Platform::Headless::RunUntilIdle();
    }
    Platform::Headless::DisplayWindowsNeedingDisplay();
    Platform::Foundation::AutoreleasePoolPop(pool);
}

void CGUISession::Wait(double ms)
{
    // Rounds up to whole ticks: Wait(120) ticks at waited = 0, 50 and 100, that is three ticks
    // (150 ms); Wait(0) does not tick.
    for (double waited = 0; waited < ms; waited += CGUIOptions::kTickMilliseconds)
        Tick();
}

void CGUISession::Settle()
{
    for (int i = 0; i < kSettleTicks; ++i)
        Tick();
}

void CGUISession::FollowGUISize()
{
    if (!m_gui || !m_window)
        return;
    Tavro::Core::C2DSize size = m_gui->GetSize();
    // A GUI without a size (no skin) leaves the window as it is.
    if (size.cx <= 0 || size.cy <= 0)
        return;
    size.cx = std::min(size.cx, CGUIOptions::kMaxSide);
    size.cy = std::min(size.cy, CGUIOptions::kMaxSide);
    const CGRect frame = Send<CGRect>(m_window, Sel("frame"));
    // Compares the content rect, not the frame, since the frame includes the title bar. When the
    // sizes already match nothing is set, so a repeated size event with the same size does
    // nothing.
    const CGRect content = Send<CGRect, CGRect>(m_window, Sel("contentRectForFrameRect:"), frame);
    if (content.size.width != size.cx || content.size.height != size.cy)
    {
        Send<void, CGSize>(m_window, Sel("setContentSize:"), CGSizeMake(size.cx, size.cy));
        m_gui->SetBounds(0, 0, size.cx, size.cy);
    }
}

bool CGUISession::WriteShot(const std::string& path, std::string& error)
{
    // A display pass first, so that drawing still pending is in the picture.
    Platform::Headless::DisplayWindowsNeedingDisplay();
    if (!m_window || !Platform::Headless::WriteWindowSnapshot(m_window, path.c_str()))
    {
        error = "cannot write the picture " + path;
        return false;
    }
    return true;
}

bool CGUISession::Render(const std::string& path, std::string& error)
{
    CTestSignal signal(m_inputChannels, kSampleRate);
    CSoundFileWriter writer;
    if (!writer.Open(path, m_outputChannels, static_cast<int>(kSampleRate), 0, error))
        return false;
    CRenderer renderer(m_unit, signal, &writer, m_inputChannels, m_outputChannels, kBlockSize);
    // As `process` renders: from a reset instance, with the tail the unit reports for the
    // values it holds now.
    bool rendered = renderer.Prepare(error) && m_unit.Reset(error);
    const int64_t tailFrames = std::llround(m_unit.GetReportedTailSeconds(CHostOptions::kMaxTailSeconds) * kSampleRate);
    rendered = rendered && renderer.Run({}, tailFrames, nullptr, error) && writer.Close(error);
    // Any failure after the file was opened, whether in Prepare, Reset, the render or Close,
    // discards the writer.
    if (!rendered)
    {
        writer.Discard();
        return false;
    }
    return true;
}

bool CGUISession::SaveState(const std::string& path, std::string& error)
{
    CFPropertyListRef state = nullptr;
    if (!m_unit.SaveState(state, error))
        return false;
    // owner wraps the property list that SaveState returned for the rest of this call.
    CCFObject owner(state);
    return CStateFile::Save(state, path, error);
}

} // namespace AUHost
