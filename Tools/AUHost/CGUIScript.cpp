/*
 * Reads a line-based script that drives the plug-in window and runs it against a CGUISession.
 * Parse turns each line into a command with a name, a trimmed rest and whitespace-split arguments,
 * and Check validates it at once, so a bad line fails before anything runs. Menu, panel and dialog
 * lines are not executed themselves. They are armed on CGUIAnswers just before the command they
 * follow, and Run then requires that command to use them. Execute injects mouse and key events,
 * waits, writes pictures or state, or checks parameters and message boxes, ticking the session
 * after each injected input.
 */
#include "Tools/AUHost/CGUIScript.h"

#include "Tools/AUHost/CGUIAnswers.h"
#include "Tools/AUHost/CGUIOptions.h"
#include "Tools/AUHost/CGUISession.h"
#include "Tools/AUHost/CHostOptions.h"
#include "Tools/AUHost/CHostTool.h"

#include "Platform/Headless/EventInjection.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>

namespace AUHost {

namespace {

using Platform::Headless::Delivery;

// The longest wait a script may ask for (ten minutes of window time).
const double kMaxWaitMilliseconds = 600000.0;
// Upper bound for the optional STEPS of drag; the lower bound is 1.
const int kMaxDragSteps = 1000;

struct SNamedKey
{
    const char* name;
    const char* characters; // UTF-8
};

// The keys by name, with the characters the platform gives them (function keys from U+F700).
const SNamedKey kNamedKeys[] = {
    {"Return", "\r"},         {"Enter", "\x03"},          {"Escape", "\x1b"},           {"Tab", "\t"},
    {"Space", " "},           {"BackSpace", "\x7f"},      {"Delete", "\xEF\x9C\xA8"},   {"Up", "\xEF\x9C\x80"},
    {"Down", "\xEF\x9C\x81"}, {"Left", "\xEF\x9C\x82"},   {"Right", "\xEF\x9C\x83"},    {"Home", "\xEF\x9C\xA9"},
    {"End", "\xEF\x9C\xAB"},  {"PageUp", "\xEF\x9C\xAC"}, {"PageDown", "\xEF\x9C\xAD"},
};

// Used only in the unknown-command message; it has to list the same names Check accepts.
const char* const kCommandNames =
    "move, click, dblclick, drag, wheel, key, menu, panel, dialog, wait, shot, render, save-state, expect param, "
    "expect box";

// Pixel coordinates are whole numbers within what any window can have.
bool ParseCoordinate(const std::string& text, long long& value)
{
    // Any value from -kMaxSide to kMaxSide passes here; BasePoint checks at run time whether the
    // point lies inside the window.
    return CHostOptions::ParseInteger(text, -CGUIOptions::kMaxSide, CGUIOptions::kMaxSide, value);
}

std::string Trimmed(const std::string& text)
{
    const size_t start = text.find_first_not_of(" \t");
    if (start == std::string::npos)
        return "";
    // All-blank text gives an empty string; otherwise only spaces and tabs are removed from both
    // ends.
    return text.substr(start, text.find_last_not_of(" \t") - start + 1);
}

const char* FindNamedKey(const std::string& name)
{
    for (const SNamedKey& key : kNamedKeys)
    {
        if (name == key.name)
            return key.characters;
    }
    return nullptr;
}

// The UTF-8 characters of text, one string each; false for invalid UTF-8.
bool SplitCharacters(const std::string& text, std::vector<std::string>& characters)
{
    for (size_t i = 0; i < text.size();)
    {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        // The lead byte gives the length: below 0x80 one byte, 110xxxxx two, 1110xxxx three,
        // 11110xxx four. Any other lead, a sequence cut off by the end, or a following byte not
        // shaped 10xxxxxx rejects the text; "é" yields one two-byte string.
        const size_t length = lead < 0x80           ? 1
                              : (lead >> 5) == 0x6  ? 2
                              : (lead >> 4) == 0xE  ? 3
                              : (lead >> 3) == 0x1E ? 4
                                                    : 0;
        if (length == 0 || i + length > text.size())
            return false;
        for (size_t j = 1; j < length; ++j)
        {
            if ((static_cast<unsigned char>(text[i + j]) & 0xC0) != 0x80)
                return false;
        }
        characters.push_back(text.substr(i, length));
        i += length;
    }
    return true;
}

// The window's base point of a pixel, or false with a message when the pixel lies outside.
bool BasePoint(const CGUISession& session, long x, long y, NSPoint& point, std::string& error)
{
    const int width = session.GetWidth();
    const int height = session.GetHeight();
    // Pixels count from the top-left corner, from 0 to width-1 and height-1.
    if (x < 0 || y < 0 || x >= width || y >= height)
    {
        error = "the point (" + std::to_string(x) + ", " + std::to_string(y) + ") is outside the window (" +
                std::to_string(width) + " x " + std::to_string(height) + " pixels)";
        return false;
    }
    // Base points count up from the bottom, so the row flips: in a window 300 pixels high, y 0
    // becomes 299 and y 299 becomes 0.
    point = CGPointMake(static_cast<CGFloat>(x), static_cast<CGFloat>(height - 1 - y));
    return true;
}

bool InjectClick(id window, NSPoint point, bool right, NSUInteger modifiers, NSInteger clickCount)
{
    // Sends down then up, both queued, and is false as soon as either is refused. Execute's
    // dblclick sends one click with count 1 and then one with count 2.
    return Platform::Headless::InjectMouse(window, point, right ? NSEventTypeRightMouseDown : NSEventTypeLeftMouseDown,
                                           clickCount, modifiers, Delivery::Queued) &&
           Platform::Headless::InjectMouse(window, point, right ? NSEventTypeRightMouseUp : NSEventTypeLeftMouseUp,
                                           clickCount, modifiers, Delivery::Queued);
}

bool InjectKeyCharacters(id window, const std::string& characters)
{
    // The same characters serve as both the text and the unmodified text of the down and up
    // events.
    return Platform::Headless::InjectKeyText(window, characters, characters, NSEventTypeKeyDown) &&
           Platform::Headless::InjectKeyText(window, characters, characters, NSEventTypeKeyUp);
}

} // namespace

bool CGUIScript::Load(const std::string& path, std::string& error)
{
    // The standard-stream name reads the script from std::cin instead of a file.
    if (path == CHostOptions::kStandardStream)
        return Parse(std::cin, "standard input", error);
    std::ifstream file(path);
    if (!file)
    {
        error = "cannot read the script " + path;
        return false;
    }
    return Parse(file, path, error);
}

bool CGUIScript::Parse(std::istream& in, const std::string& name, std::string& error)
{
    m_name = name;
    m_commands.clear();
    std::string text;
    // Lines count from 1 and include blank and comment lines, so errors name the line as it stands
    // in the file.
    for (int line = 1; std::getline(in, text); ++line)
    {
        // Drops a trailing carriage return so CRLF files parse the same as LF files.
        if (!text.empty() && text.back() == '\r')
            text.pop_back();
        std::istringstream words(text);
        SCommand command;
        command.line = line;
        // Skips blank lines and lines whose first word starts with #.
        if (!(words >> command.name) || command.name[0] == '#')
            continue;
        // Takes the next word into the name, which gives "expect param" or "expect box".
        if (command.name == "expect")
        {
            std::string what;
            words >> what;
            command.name += " " + what;
        }
        std::string rest;
        std::getline(words, rest);
        // A "#" after a blank starts a comment, except in the text a key types.
        if (command.name != "key")
        {
            // Cuts at the first # that starts the rest or follows a space or tab, so a # inside a
            // word stays: "panel a#b.txt # note" keeps "a#b.txt".
            for (size_t at = rest.find('#'); at != std::string::npos; at = rest.find('#', at + 1))
            {
                if (at == 0 || rest[at - 1] == ' ' || rest[at - 1] == '\t')
                {
                    rest.erase(at);
                    break;
                }
            }
        }
        // For "click 10 20 right" the rest is "10 20 right" and the arguments are "10", "20" and
        // "right".
        command.rest = Trimmed(rest);
        std::istringstream argWords(command.rest);
        for (std::string word; argWords >> word;)
            command.args.push_back(word);
        if (!Check(command, error))
        {
            error = name + ": line " + std::to_string(line) + ": " + error;
            return false;
        }
        m_commands.push_back(command);
    }
    return true;
}

bool CGUIScript::IsAnswer(const SCommand& command)
{
    return command.name == "menu" || command.name == "panel" || command.name == "dialog";
}

bool CGUIScript::Check(const SCommand& command, std::string& error)
{
    const std::vector<std::string>& a = command.args;
    const std::string& n = command.name;
    long long number = 0;
    double value = 0.0;
    // Only validates; Execute reads the same words again with strtol.
    const auto coordinates = [&](size_t first, size_t count) {
        for (size_t i = first; i < first + count; ++i)
        {
            if (i >= a.size() || !ParseCoordinate(a[i], number))
                return false;
        }
        return true;
    };
    std::string usage;
    bool valid = true;
    if (n == "move" || n == "dblclick")
    {
        usage = n + " X Y";
        valid = a.size() == 2 && coordinates(0, 2);
    }
    else if (n == "click")
    {
        usage = "click X Y [right] [shift|ctrl|alt]...";
        valid = a.size() >= 2 && coordinates(0, 2);
        // "right" is accepted only as the third word, just after the coordinates; modifiers may
        // follow in any order and may repeat.
        for (size_t i = 2; valid && i < a.size(); ++i)
            valid = (a[i] == "right" && i == 2) || a[i] == "shift" || a[i] == "ctrl" || a[i] == "alt";
    }
    else if (n == "drag")
    {
        usage = "drag X1 Y1 X2 Y2 [STEPS] (STEPS from 1 to " + std::to_string(kMaxDragSteps) + ")";
        valid = (a.size() == 4 || a.size() == 5) && coordinates(0, 4) &&
                (a.size() == 4 || CHostOptions::ParseInteger(a[4], 1, kMaxDragSteps, number));
    }
    else if (n == "wheel")
    {
        usage = "wheel X Y DELTA";
        valid = a.size() == 3 && coordinates(0, 2) && CHostOptions::ParseDouble(a[2], value);
    }
    else if (n == "key")
    {
        std::vector<std::string> characters;
        usage = "key NAME|TEXT (TEXT in UTF-8)";
        // Any non-empty valid UTF-8 passes, because a name not in kNamedKeys is typed as text.
        valid = !command.rest.empty() && SplitCharacters(command.rest, characters);
    }
    else if (n == "menu")
    {
        usage = "menu PATH (titles joined by /, as \"Factory Presets/Chorus\")";
        valid = !command.rest.empty();
    }
    else if (n == "panel")
    {
        usage = "panel FILE|cancel";
        valid = !command.rest.empty();
    }
    else if (n == "dialog")
    {
        usage = "dialog ok|cancel";
        valid = a.size() == 1 && (a[0] == "ok" || a[0] == "cancel");
    }
    else if (n == "wait")
    {
        usage = "wait MS (0 to 600000)";
        valid =
            a.size() == 1 && CHostOptions::ParseDouble(a[0], value) && value >= 0.0 && value <= kMaxWaitMilliseconds;
    }
    else if (n == "shot")
    {
        usage = "shot FILE.png";
        valid = !command.rest.empty();
        // CheckPictureName writes its own message, so this returns without the usage text.
        if (valid && !CGUIOptions::CheckPictureName(command.rest, error))
            return false;
    }
    else if (n == "render" || n == "save-state")
    {
        usage = n + " FILE";
        valid = !command.rest.empty();
    }
    else if (n == "expect param")
    {
        usage = "expect param ID|NAME VALUE [TOL]";
        double tolerance = 0.0;
        valid = (a.size() == 2 || a.size() == 3) && CHostOptions::ParseDouble(a[1], value) &&
                (a.size() == 2 || (CHostOptions::ParseDouble(a[2], tolerance) && tolerance >= 0.0));
    }
    else if (n == "expect box")
    {
        usage = "expect box TEXT";
        valid = !command.rest.empty();
    }
    else
    {
        // Unknown names fail at once, and the message lists the known commands.
        error = "unknown command " + CHostOptions::Quote(n) + " (commands: " + kCommandNames + ")";
        return false;
    }
    if (!valid)
        error =
            "expected " + usage + ", not " + CHostOptions::Quote(n + (command.rest.empty() ? "" : " ") + command.rest);
    return valid;
}

void CGUIScript::ArmOpeningAnswers(CGUIAnswers& answers) const
{
    ArmAnswersFrom(0, answers);
}

void CGUIScript::ArmAnswersFrom(size_t index, CGUIAnswers& answers) const
{
    // Arms the unbroken run of answer commands starting at index and stops at the first other
    // command.
    for (size_t i = index; i < m_commands.size() && IsAnswer(m_commands[i]); ++i)
    {
        const SCommand& command = m_commands[i];
        answers.Arm({command.name == "menu"    ? CGUIAnswers::kMenu
                     : command.name == "panel" ? CGUIAnswers::kPanel
                                               : CGUIAnswers::kDialog,
                     command.rest, command.line});
    }
}

bool CGUIScript::Run(CGUISession& session, CGUIAnswers& answers, const std::vector<SParameter>& parameters,
                     std::ostream& out, std::string& error) const
{
    // Reports any failure or unused answer from before the first command, such as answers armed
    // for the window's opening.
    if (!answers.CheckAnswered(error))
    {
        error = m_name + ": " + error;
        return false;
    }
    for (size_t i = 0; i < m_commands.size(); ++i)
    {
        const SCommand& command = m_commands[i];
        if (IsAnswer(command))
            continue;
        // The answers written right after this command are armed before it runs, since whatever it
        // opens is answered during Execute.
        ArmAnswersFrom(i + 1, answers);
        std::string failure;
        if (!Execute(command, session, answers, parameters, out, failure))
        {
            error = m_name + ": line " + std::to_string(command.line) + ": " + failure;
            // Only empties the answer queues; the command's own failure stays the reported error.
            answers.CheckAnswered(failure);
            return false;
        }
        // An answer armed for this command that it never used fails here, with the answer's own
        // line.
        if (!answers.CheckAnswered(error))
        {
            error = m_name + ": " + error;
            return false;
        }
    }
    return true;
}

bool CGUIScript::Execute(const SCommand& command, CGUISession& session, CGUIAnswers& answers,
                         const std::vector<SParameter>& parameters, std::ostream& out, std::string& error) const
{
    const std::vector<std::string>& a = command.args;
    const std::string& n = command.name;
    id window = session.GetWindow();
    // Rendering, saving state and the two expect checks work without the window; every other
    // command needs it open.
    if (!session.IsWindowOpen() && n != "render" && n != "save-state" && n != "expect param" && n != "expect box")
    {
        error = "the window is closed";
        return false;
    }
    // Check already accepted these words, so strtol reads them without further error checks.
    const auto coordinate = [&a](size_t i) { return std::strtol(a[i].c_str(), nullptr, 10); };
    NSPoint point = {};
    bool injected = true;
    if (n == "move" || n == "click" || n == "dblclick" || n == "wheel" || n == "drag")
    {
        if (!BasePoint(session, coordinate(0), coordinate(1), point, error))
            return false;
    }
    if (n == "move")
        injected = Platform::Headless::InjectMouse(window, point, NSEventTypeMouseMoved);
    else if (n == "click")
    {
        NSUInteger modifiers = 0;
        bool right = false;
        for (size_t i = 2; i < a.size(); ++i)
        {
            right = right || a[i] == "right";
            if (a[i] == "shift")
                modifiers |= NSEventModifierFlagShift;
            else if (a[i] == "ctrl")
                modifiers |= NSEventModifierFlagControl;
            else if (a[i] == "alt")
                modifiers |= NSEventModifierFlagOption;
        }
        injected = InjectClick(window, point, right, modifiers, 1);
    }
    else if (n == "dblclick")
        injected = InjectClick(window, point, false, 0, 1) && InjectClick(window, point, false, 0, 2);
    else if (n == "drag")
    {
        NSPoint end = {};
        if (!BasePoint(session, coordinate(2), coordinate(3), end, error))
            return false;
        // Without STEPS the drag makes kDefaultDragSteps moves.
        const long steps = a.size() == 5 ? coordinate(4) : kDefaultDragSteps;
        injected = Platform::Headless::InjectMouse(window, point, NSEventTypeLeftMouseDown, 1);
        for (long step = 1; injected && step <= steps; ++step)
        {
            // Each step moves a fraction t of the way and rounds to whole points. From x 0 to 10
            // in 4 steps the drags land at 3, 5, 8 and 10, so the last one is on the end point.
            const double t = static_cast<double>(step) / static_cast<double>(steps);
            const NSPoint at =
                CGPointMake(std::round(point.x + (end.x - point.x) * t), std::round(point.y + (end.y - point.y) * t));
            injected = Platform::Headless::InjectMouse(window, at, NSEventTypeLeftMouseDragged, 1);
        }
        // Releases at the end point only if every earlier event was accepted.
        injected = injected && Platform::Headless::InjectMouse(window, end, NSEventTypeLeftMouseUp, 1);
    }
    else if (n == "wheel")
        injected = Platform::Headless::InjectWheel(window, point, std::strtod(a[2].c_str(), nullptr));
    else if (n == "key")
    {
        // A rest that is a whole key name, such as Return, is sent as one key press; any other
        // text is typed one UTF-8 character at a time.
        if (const char* named = FindNamedKey(command.rest))
            injected = InjectKeyCharacters(window, named);
        else
        {
            std::vector<std::string> characters;
            SplitCharacters(command.rest, characters);
            for (size_t i = 0; injected && i < characters.size(); ++i)
                injected = InjectKeyCharacters(window, characters[i]);
        }
    }
    else if (n == "wait")
    {
        // Returns early like the other non-input commands, so no extra tick follows.
        session.Wait(std::strtod(a[0].c_str(), nullptr));
        return true;
    }
    else if (n == "shot")
    {
        // Lets the window finish pending work before the picture is taken.
        session.Settle();
        if (!session.WriteShot(command.rest, error))
            return false;
        out << "shot: " << command.rest << "\n";
        return true;
    }
    else if (n == "render")
    {
        if (!session.Render(command.rest, error))
            return false;
        out << "render: " << command.rest << "\n";
        return true;
    }
    else if (n == "save-state")
    {
        if (!session.SaveState(command.rest, error))
            return false;
        out << "save-state: " << command.rest << "\n";
        return true;
    }
    else if (n == "expect param")
    {
        const SParameter* parameter = nullptr;
        AudioUnitParameterValue value = 0.0f;
        if (!CHostTool::ResolveParameter(parameters, a[0], parameter, error) ||
            !session.GetUnit().GetParameter(parameter->id, value, error))
            return false;
        const double expected = std::strtod(a[1].c_str(), nullptr);
        // With value 0.5, expected 0.52 and tolerance 0.01 the difference is 0.02, over the
        // tolerance, so the check fails.
        const double tolerance = a.size() == 3 ? std::strtod(a[2].c_str(), nullptr) : kDefaultTolerance;
        if (std::fabs(static_cast<double>(value) - expected) > tolerance)
        {
            char text[160];
            std::snprintf(text, sizeof text, "parameter %u \"%s\" is %.9g, not %.9g (within %g)",
                          static_cast<unsigned>(parameter->id), parameter->name.c_str(), static_cast<double>(value),
                          expected, tolerance);
            error = text;
            return false;
        }
        return true;
    }
    else if (n == "expect box")
    {
        // Matches any substring of any box shown since the answers object was made; the title
        // counts too, since boxes are stored as "TITLE: TEXT".
        for (const std::string& box : answers.GetBoxes())
        {
            if (box.find(command.rest) != std::string::npos)
                return true;
        }
        error = "no message box holds " + CHostOptions::Quote(command.rest) + " (" +
                std::to_string(answers.GetBoxes().size()) + " shown)";
        return false;
    }
    // Only the input commands reach this point; every other branch has already returned.
    if (!injected)
    {
        error = "the window took no input (it is hidden or closed)";
        return false;
    }
    // Runs the session once after each input so the window reacts before the next command.
    session.Tick();
    return true;
}

} // namespace AUHost
