/*
 * Answers a plug-in window's menus and open and save panels from lines typed at the terminal.
 * Install registers two handlers that call AnswerPanel and AnswerMenu on this object. The
 * destructor clears them only if Install ran, so the object must stay alive while they are
 * installed. Each answer prints its question to m_out and reads lines through ReadLine until it
 * gets a valid answer, an empty line or the end of input, then prints a closing "->" line. When
 * m_interactive is false it prints and gives up at once without reading.
 */
#include "Tools/AUHost/CTerminalAnswers.h"

#include "Tools/AUHost/CGUIAnswers.h"
#include "Tools/AUHost/CHostOptions.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>
#include <vector>

namespace AUHost {

using Platform::Headless::MenuChoice;
using Platform::Headless::PanelAnswer;
using Platform::Headless::PanelKind;
using Platform::Headless::ShownMenu;
using Platform::Headless::ShownMenuItem;
using Platform::Headless::ShownPanel;

namespace {

// Appended to the closing line when the answer was given without asking, so the output says why.
const char* const kNotATerminal = " (standard input is not a terminal)";

std::string Trimmed(const std::string& text)
{
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin])))
        ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1])))
        --end;
    return text.substr(begin, end - begin);
}

std::string Lowered(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// A number from 1 to count written in decimal digits alone; 0 for anything else.
size_t ItemNumber(const std::string& text, size_t count)
{
    // Nine digits at most keep number below 10^9, so the sum cannot overflow. "007" counts as 7,
    // while "0" or a number past count gives 0, which callers take as no choice.
    if (text.empty() || text.size() > 9)
        return 0;
    size_t number = 0;
    for (const char c : text)
    {
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return 0;
        number = number * 10 + size_t(c - '0');
    }
    return number <= count ? number : 0;
}

// Prints the items, numbering those that can be chosen; returns their indexes in number order.
std::vector<NSInteger> PrintItems(std::ostream& out, const std::vector<ShownMenuItem>& items)
{
    // These are indexes into items, which include separators and disabled entries; the printed
    // number n maps to choosable[n-1].
    std::vector<NSInteger> choosable;
    for (size_t i = 0; i < items.size(); ++i)
    {
        const ShownMenuItem& item = items[i];
        if (item.separator)
        {
            out << "      ----\n";
            continue;
        }
        std::string line = "      ";
        if (item.enabled)
        {
            choosable.push_back(NSInteger(i));
            const std::string number = std::to_string(choosable.size());
            // Right-aligns the number in four columns so titles line up with the six-space indent
            // of unnumbered items: "7" gives "   7  " and "12" gives "  12  "; from four digits
            // on, only one space leads.
            line = std::string(4 - std::min<size_t>(number.size(), 3), ' ') + number + "  ";
        }
        line += item.title;
        if (item.hasSubmenu)
            line += " >";
        if (item.state == 1)
            line += "  (checked)";
        else if (item.state == -1)
            line += "  (mixed)";
        if (!item.enabled)
            line += "  (unavailable)";
        out << line << '\n';
    }
    return choosable;
}

// The path of titles of a choice, "Factory Presets/Chorus".
std::string ChoiceTitles(const ShownMenu& menu, const MenuChoice& choice)
{
    std::string titles;
    // Each index in choice is a position in the list at its level, so the walk descends into the
    // submenu after each title; a choice of {2, 0} gives the third item's title, "/", then the
    // first title of its sub-menu.
    const std::vector<ShownMenuItem>* items = &menu.items;
    for (const NSInteger index : choice)
    {
        const ShownMenuItem& item = (*items)[size_t(index)];
        titles += (titles.empty() ? "" : "/") + item.title;
        items = &item.submenu;
    }
    return titles;
}

} // namespace

CTerminalAnswers::CTerminalAnswers(std::istream& in, std::ostream& out, bool interactive)
    : m_in(in),
      m_out(out),
      m_interactive(interactive)
{
}

CTerminalAnswers::~CTerminalAnswers()
{
    if (!m_installed)
        return;
    // The installed handlers capture this, so they are removed before the object goes away.
    Platform::Headless::SetPanelHandler(nullptr);
    Platform::Headless::SetMenuHandler(nullptr);
}

void CTerminalAnswers::Install()
{
    Platform::Headless::SetPanelHandler([this](const ShownPanel& panel) { return AnswerPanel(panel); });
    Platform::Headless::SetMenuHandler([this](const ShownMenu& menu) { return AnswerMenu(menu); });
    m_installed = true;
}

PanelAnswer CTerminalAnswers::AnswerPanel(const ShownPanel& panel)
{
    const std::string name = "panel " + CHostOptions::Quote(panel.title);
    if (!m_interactive)
    {
        m_out << name << " -> cancelled" << kNotATerminal << std::endl;
        return PanelAnswer();
    }
    m_out << (panel.kind == PanelKind::Open ? "open " : "save ") << name << ":\n";
    if (!panel.directory.empty())
        m_out << "  folder: " << panel.directory << '\n';
    if (!panel.file.empty())
        m_out << "  file: " << panel.file << '\n';
    if (!panel.types.empty())
    {
        m_out << "  types:";
        for (const std::string& type : panel.types)
            m_out << " *." << type;
        m_out << '\n';
    }
    for (;;)
    {
        m_out << "the file's path (an empty line cancels): " << std::flush;
        std::string line;
        // The assignment trims the line in place, so a line of spaces counts as empty and cancels.
        if (!ReadLine(line) || (line = Trimmed(line)).empty())
        {
            m_out << name << " -> cancelled" << std::endl;
            return PanelAnswer();
        }
        std::filesystem::path path(line);
        // A relative answer is joined to the panel's folder; with no folder, absolute below
        // resolves it against the working folder.
        if (path.is_relative() && !panel.directory.empty())
            path = std::filesystem::path(panel.directory) / path;
        // The application gets a full path, as a panel gives it.
        std::error_code ignored;
        path = std::filesystem::absolute(path, ignored);
        std::string why;
        std::string chosen;
        if (panel.kind == PanelKind::Open)
        {
            // Open answers are normalised before the check, so "a/../b.wav" is tested and returned
            // as "b.wav" under the folder.
            chosen = CheckOpenPath(panel, path.lexically_normal().string(), why);
        }
        else
        {
            std::error_code error;
            // Errors from is_directory are ignored and read as false, so an unreadable parent
            // counts as missing.
            const std::filesystem::path parent = path.has_parent_path() ? path.parent_path() : ".";
            if (std::filesystem::is_directory(path, error))
                why = path.string() + " is a folder";
            else if (!std::filesystem::is_directory(parent, error))
                why = "there is no folder " + parent.string();
            else
                chosen = path.lexically_normal().string();
        }
        if (!chosen.empty())
        {
            m_out << name << " -> " << chosen << std::endl;
            return PanelAnswer{true, chosen};
        }
        // A refused path prints its reason and asks again; only an empty line or the end of input
        // leaves the loop without a file.
        m_out << why << '\n';
    }
}

std::string CTerminalAnswers::CheckOpenPath(const ShownPanel& panel, const std::string& path, std::string& why)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
    {
        why = "there is no file " + path;
        return std::string();
    }
    if (panel.types.empty())
        return path;
    // Extensions compare without regard to case: types {"wav"} accept "Take.WAV". A file without
    // an extension gives "" and matches no type.
    const std::string extension = Lowered(std::filesystem::path(path).extension().string());
    for (const std::string& type : panel.types)
        if (extension == "." + Lowered(type))
            return path;
    why = path + " is not of a type this panel opens";
    return std::string();
}

MenuChoice CTerminalAnswers::AnswerMenu(const ShownMenu& menu)
{
    if (!m_interactive)
    {
        m_out << "menu: " << CGUIAnswers::DescribeMenu(menu.items) << "\nmenu -> dismissed" << kNotATerminal
              << std::endl;
        return MenuChoice();
    }
    MenuChoice choice;
    const std::vector<ShownMenuItem>* items = &menu.items;
    std::string title = menu.title.empty() ? "menu" : "menu \"" + menu.title + "\"";
    for (;;)
    {
        m_out << title << ":\n";
        // Each pass prints the current level; after an item with a sub-menu is chosen, the loop
        // prints that sub-menu under its own title.
        const std::vector<NSInteger> choosable = PrintItems(m_out, *items);
        if (choosable.empty())
        {
            // This also dismisses the whole menu when a sub-menu has no enabled item, dropping the
            // indexes already chosen.
            m_out << "menu -> dismissed (nothing to choose)" << std::endl;
            return MenuChoice();
        }
        size_t number = 0;
        while (number == 0)
        {
            m_out << "the item's number (an empty line dismisses the menu): " << std::flush;
            std::string line;
            if (!ReadLine(line) || (line = Trimmed(line)).empty())
            {
                m_out << "menu -> dismissed" << std::endl;
                return MenuChoice();
            }
            number = ItemNumber(line, choosable.size());
            if (number == 0)
                m_out << "type a number from 1 to " << choosable.size() << '\n';
        }
        const ShownMenuItem& item = (*items)[size_t(choosable[number - 1])];
        choice.push_back(choosable[number - 1]);
        if (!item.hasSubmenu)
        {
            m_out << "menu -> " << ChoiceTitles(menu, choice) << std::endl;
            return choice;
        }
        items = &item.submenu;
        title = item.submenuTitle.empty() ? item.title : item.submenuTitle;
    }
}

bool CTerminalAnswers::ReadLine(std::string& line)
{
    if (!std::getline(m_in, line))
        return false;
    // Drops a carriage return left by input with CRLF line ends.
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return true;
}

} // namespace AUHost
