#pragma once

// The demo window: a headless window with a few views that draw and answer input, to save as
// a picture and to play with on a desktop through the X11 viewer.
//
// "Window demo", a titled, closable window with a content of 360 x 200 points:
//   - a swatch (a view of its own, 140 x 120 at the left) filled with one of six colours, with
//     a cross where it was last clicked or dragged; a click shows the next colour, a double
//     click the first, a wheel turn the next or the previous one, and (while it is the first
//     responder, framed then) the left and right arrows the previous and the next one
//   - a push button "First colour", a check box "Pale colours" and a text field to type into
//   - a status line that says what happened last.
// Main thread; the application must be loaded (NSApplicationLoad) and a pool open.

#include "Platform/Foundation/ObjCRuntime.h"

#include <string>

namespace WindowDemo {

class CWindowDemo
{
public:
    // Makes the window, shown and key, its swatch the first responder.
    CWindowDemo();
    // Closes the window (if still open) and releases it.
    ~CWindowDemo();
    CWindowDemo(const CWindowDemo&) = delete;
    CWindowDemo& operator=(const CWindowDemo&) = delete;

    // ---- What the window shows

    id Window() const { return m_window; }
    // False once the window was closed (its close box).
    bool IsOpen() const;
    // The colour shown, 0 to kColourCount - 1.
    int Colour() const { return m_colour; }
    bool IsPale() const { return m_pale; }
    // What the status line says.
    std::string Status() const;

    static constexpr int kColourCount = 6;

    // ---- What the views tell the demo (their messages, below the object run time)

    void ChooseColour(int colour, const std::string& why);
    void SetCross(double x, double y);
    void SetPale(bool pale);
    void FillSwatch(id swatch) const;

private:
    void ShowStatus(const std::string& text);

    id m_window = nullptr; // retained
    id m_swatch = nullptr; // held by the window's content view
    id m_status = nullptr; // held by the window's content view
    id m_target = nullptr; // retained: the controls' target
    int m_colour = 0;
    bool m_pale = false;
    bool m_hasCross = false;
    double m_crossX = 0;
    double m_crossY = 0;
};

} // namespace WindowDemo
