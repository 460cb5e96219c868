/*
 * Runs the open or save panel. Run lays out a types line, a path field filled by InitialText, a
 * message line, and Cancel and OK, then loops in RunModal until done is set. OK, from the button
 * or Return, passes the field's text to CheckPath. An empty result keeps the panel up and shows
 * why in red: the draw lambda reads the refusal string by reference. Cancel, from the button or
 * Escape, sets done with the answer left as constructed, and closing the window or input running
 * out returns it the same way.
 */
#include "Platform/X11Viewer/DesktopFilePanel.h"

#include "Platform/AppKit/ControlLook.h"
#include "Platform/AppKit/NSWindow.h"
#include "Platform/X11Viewer/AnswerWindow.h"

#include <sys/stat.h>
#include <unistd.h>

namespace Platform::X11Viewer {
namespace {

using Platform::Foundation::Sel;
using Platform::Headless::PanelKind;
namespace Look = Platform::AppKit::ControlLook;

constexpr double kButtonWidth = AnswerWindow::kButtonWidth;
constexpr double kButtonHeight = AnswerWindow::kButtonHeight;
constexpr Look::Rgb kRefusal{0.80, 0.10, 0.10, 1};

std::string WorkingFolder()
{
    char buffer[4096];
    // Falls back to "." when getcwd fails, for example when the path is longer than the buffer.
    return getcwd(buffer, sizeof buffer) != nullptr ? buffer : ".";
}

std::string Join(const std::string& folder, const std::string& name)
{
    // Join("/tmp", "a") and Join("/", "a") both give one slash: "/tmp/a" and "/a".
    if (folder.empty())
        return name;
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

bool IsFolder(const std::string& path)
{
    struct stat info = {};
    // stat follows symbolic links, so a link to a folder counts as a folder.
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool Exists(const std::string& path)
{
    struct stat info = {};
    return stat(path.c_str(), &info) == 0;
}

std::string TypesLine(const Platform::Headless::ShownPanel& panel)
{
    if (panel.types.empty())
        return "File types: any file";
    std::string line = "File types:";
    for (size_t i = 0; i < panel.types.size(); ++i)
        line += (i == 0 ? " ." : ", .") + panel.types[i];
    return line;
}

std::string TextOf(id field)
{
    id value = Send<id>(field, Sel("stringValue"));
    // Either call may yield null, and then the text is "".
    const char* text = value != nullptr ? Send<const char*>(value, Sel("UTF8String")) : nullptr;
    return text != nullptr ? text : "";
}

} // namespace

std::string DesktopFilePanel::InitialText(const Platform::Headless::ShownPanel& panel)
{
    // With an empty file name the text ends in "/", as in "/tmp/".
    return Join(panel.directory.empty() ? WorkingFolder() : panel.directory, panel.file);
}

std::string DesktopFilePanel::CheckPath(const Platform::Headless::ShownPanel& panel, const std::string& text,
                                        std::string& why)
{
    why.clear();
    if (text.empty())
    {
        why = "Type the path of a file.";
        return std::string();
    }
    // Only a leading "/" makes a path absolute. Anything else, "~/x" included, is joined to the
    // folder as it stands.
    const std::string path =
        text[0] == '/' ? text : Join(panel.directory.empty() ? WorkingFolder() : panel.directory, text);
    if (panel.kind == PanelKind::Open)
    {
        if (!Exists(path))
            why = "No such file: " + path;
        else if (IsFolder(path))
            why = path + " is a folder: choose a file.";
        else if (!panel.types.empty())
        {
            const size_t slash = path.rfind('/');
            // The extension counts only after the last slash: "/a.b/c" has none and "x.tar.gz" has
            // "gz". It is compared with the types case-sensitively.
            const size_t dot = path.rfind('.');
            const std::string extension =
                dot != std::string::npos && (slash == std::string::npos || dot > slash) ? path.substr(dot + 1) : "";
            bool allowed = false;
            for (const std::string& type : panel.types)
                allowed = allowed || type == extension;
            if (!allowed)
            {
                why = "Choose a file of type:";
                for (size_t i = 0; i < panel.types.size(); ++i)
                    why += (i == 0 ? " " : ", ") + panel.types[i];
            }
        }
    }
    else
    {
        const size_t slash = path.rfind('/');
        // "/a" gives "/", "/tmp/a" gives "/tmp", and a path with no slash gives ".".
        const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
        // A save path may name an existing file and is still accepted. Only folders and missing
        // parent folders are refused.
        if (path.back() == '/' || IsFolder(path))
            why = "Type a file name.";
        else if (!IsFolder(folder))
            why = "No such folder: " + folder;
    }
    // The caller tells acceptance by a non-empty return, with why left empty.
    return why.empty() ? path : std::string();
}

Platform::Headless::PanelAnswer DesktopFilePanel::Run(const Platform::Headless::ShownPanel& panel)
{
    // 20 + 17 + 8 + 22 + 8 + 17 + 16 + 24 + 20 = 152 points.
    const double height = kMargin + kLineHeight + 8 + kFieldHeight + 8 + kLineHeight + 16 + kButtonHeight + kMargin;
    const CGRect content = AnswerWindow::CentredContent(kWidth, height);
    const std::string types = TypesLine(panel);
    std::string refusal;
    // 152 - 20 - 17 - 8 - 22 = 85. The refusal line is drawn 8 points below the field, at 60.
    const double fieldBottom = height - kMargin - kLineHeight - 8 - kFieldHeight;
    const auto draw = [&](CGContextRef context, CGRect bounds) {
        const double textWidth = bounds.size.width - 2 * kMargin;
        Look::DrawText(context, types, nullptr, Look::kText,
                       CGRectMake(kMargin, bounds.size.height - kMargin - kLineHeight, textWidth, kLineHeight),
                       Look::Align::Left);
        if (!refusal.empty())
            Look::DrawText(context, refusal, nullptr, kRefusal,
                           CGRectMake(kMargin, fieldBottom - 8 - kLineHeight, textWidth, kLineHeight),
                           Look::Align::Left);
    };
    const std::string title = !panel.title.empty() ? panel.title : panel.kind == PanelKind::Open ? "Open" : "Save";
    AnswerWindow window(content, NSWindowStyleMaskTitled | NSWindowStyleMaskClosable, title, kLevel, draw);
    id field =
        window.AddTextField(CGRectMake(kMargin, fieldBottom, kWidth - 2 * kMargin, kFieldHeight), InitialText(panel));

    bool done = false;
    Platform::Headless::PanelAnswer answer;
    // A refusal leaves done false, so RunModal keeps turning, and Redraw shows the new message.
    const auto ok = [&] {
        std::string why;
        const std::string path = CheckPath(panel, TextOf(field), why);
        if (path.empty())
        {
            refusal = why;
            window.Redraw();
            return;
        }
        answer.ok = true;
        answer.path = path;
        done = true;
    };
    const auto cancel = [&] { done = true; };
    // Cancel sits 12 points left of OK: x = 480 - 20 - 160 - 12 = 288, with OK at 380.
    window.AddButton(CGRectMake(kWidth - kMargin - 2 * kButtonWidth - 12, kMargin, kButtonWidth, kButtonHeight),
                     "Cancel", cancel);
    window.AddButton(CGRectMake(kWidth - kMargin - kButtonWidth, kMargin, kButtonWidth, kButtonHeight), "OK", ok);
    window.Show();
    // Gives the field keyboard focus, so typing reaches it at once.
    Send<BOOL, id>(window.Window(), Sel("makeFirstResponder:"), field);
    window.RunModal(
        [&](id event) {
            // Return or Enter acts as OK and Escape as Cancel, and both are taken. Any other key
            // falls through to the field.
            const int key = AnswerWindow::KeyAnswer(event);
            if (key > 0)
                ok();
            else if (key < 0)
                cancel();
            return key != 0;
        },
        done);
    return answer;
}

} // namespace Platform::X11Viewer
