/*
 * Builds the message box. Run wraps the headline and the informative text to the text column with
 * WrapText, sizes the window from the number of lines, and gives AnswerWindow a drawing function
 * that paints the style's mark and the lines from the top down. The OK button and the modal loop's
 * key interception both set the one answered flag that RunModal waits on, so either ends the box.
 * RunModal also returns when the window is closed or input runs out, and Run returns without a
 * result in every case.
 */
#include "Platform/X11Viewer/DesktopAlert.h"

#include "Platform/AppKit/ControlLook.h"
#include "Platform/AppKit/NSWindow.h"
#include "Platform/CoreText/CTFont.h"
#include "Platform/X11Viewer/AnswerWindow.h"

#include <algorithm>

namespace Platform::X11Viewer {
namespace {

using Platform::Foundation::Sel;
namespace Look = Platform::AppKit::ControlLook;

constexpr double kGap = 10; // between the mark and the texts
constexpr double kButtonWidth = AnswerWindow::kButtonWidth;
constexpr double kButtonHeight = AnswerWindow::kButtonHeight;

// The headline's face: the system font in bold, made once for the process (null without
// fonts: the default face is used then).
id BoldFont()
{
    // Made on the first call and kept for the process. The plain font is needed only to derive the
    // bold copy, so it is released right away.
    static const CTFontRef font = [] {
        const CTFontRef plain = CTFontCreateUIFontForLanguage(kCTFontUIFontSystem, 13, nullptr);
        const CTFontRef bold =
            CTFontCreateCopyWithSymbolicTraits(plain, 0, nullptr, kCTFontBoldTrait, kCTFontBoldTrait);
        if (plain != nullptr)
            CFRelease(plain);
        return bold;
    }();
    // The face is handed to the text layer as an object id, the form in which Look::TextWidth and
    // Look::DrawText take it.
    return reinterpret_cast<id>(const_cast<OpaqueCTFont*>(font));
}

// Uses the same numbering as TitleOf: 0 is a warning, 2 an error, and any other style information.
Look::Rgb MarkColour(NSUInteger style)
{
    switch (style)
    {
    case 0:
        return {0.95, 0.65, 0.10, 1};
    case 2:
        return {0.85, 0.20, 0.18, 1};
    default:
        return {0.22, 0.46, 0.84, 1};
    }
}

const char* TitleOf(NSUInteger style)
{
    return style == 0 ? "Warning" : style == 2 ? "Error" : "Information";
}

// The length of the UTF-8 character that starts with byte c (1 for a stray byte).
size_t CharacterLength(unsigned char c)
{
    // For example, lead byte 0xE2 gives 3. Continuation bytes (0x80 to 0xBF) are below 0xC0 and
    // count as 1.
    return c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
}

} // namespace

std::vector<std::string> DesktopAlert::WrapText(const std::string& text, double width,
                                                const std::function<double(const std::string&)>& measure)
{
    std::vector<std::string> lines;
    if (text.empty())
        return lines;
    size_t start = 0;
    for (;;)
    {
        // find gives npos when no newline is left; the min clamps it to the size, so the last
        // paragraph runs to the end of the text.
        const size_t end = std::min(text.find('\n', start), text.size());
        const std::string paragraph = text.substr(start, end - start);
        std::string line;
        // The count lets an empty paragraph, such as the middle one of "a\n\nb", still give one
        // empty line.
        const size_t before = lines.size();
        size_t at = 0;
        while (at < paragraph.size())
        {
            // Runs of spaces are skipped, so leading, trailing and repeated spaces collapse into
            // the single space that joined adds.
            if (paragraph[at] == ' ')
            {
                ++at;
                continue;
            }
            const size_t wordEnd = std::min(paragraph.find(' ', at), paragraph.size());
            std::string word = paragraph.substr(at, wordEnd - at);
            at = wordEnd;
            const std::string joined = line.empty() ? word : line + " " + word;
            // For example, at width 100, if "aa aa" measures 90 it stays one line; a third word
            // bringing it to 130 pushes "aa aa" and starts the next line.
            if (measure(joined) <= width)
            {
                line = joined;
                continue;
            }
            if (!line.empty())
                lines.push_back(line);
            line.clear();
            // A word wider than the line goes on in pieces of as many characters as fit (one
            // at least, so that the wrap always ends).
            while (measure(word) > width)
            {
                // The first piece holds at least the first character, even when that character
                // alone is wider than width, so each pass shortens word.
                size_t cut = CharacterLength(static_cast<unsigned char>(word[0]));
                // next moves on one character at a time, and cut follows the longest prefix that
                // still fits. The min keeps a truncated last character from reaching past the end.
                for (size_t next = cut; next < word.size();)
                {
                    next += CharacterLength(static_cast<unsigned char>(word[next]));
                    if (measure(word.substr(0, std::min(next, word.size()))) > width)
                        break;
                    cut = std::min(next, word.size());
                }
                lines.push_back(word.substr(0, cut));
                word.erase(0, cut);
            }
            // The rest of the word fits on a line, or is empty, and starts the next line.
            line = word;
        }
        // An empty paragraph is an empty line; a paragraph that ended on a broken word has
        // nothing left over.
        if (!line.empty() || lines.size() == before)
            lines.push_back(line);
        // A text ending in "\n" ends with one more empty paragraph: for "a\n" the lines are "a"
        // and "".
        if (end >= text.size())
            break;
        start = end + 1;
    }
    return lines;
}

void DesktopAlert::Run(const Platform::Headless::ShownAlert& alert)
{
    // 420 - 2*20 - 6 - 10 leaves 364 points for the texts.
    const double textWidth = kWidth - 2 * kMargin - kMarkWidth - kGap;
    id bold = BoldFont();
    const std::vector<std::string> headline =
        WrapText(alert.messageText, textWidth, [bold](const std::string& s) { return Look::TextWidth(s, bold); });
    const std::vector<std::string> body =
        WrapText(alert.informativeText, textWidth, [](const std::string& s) { return Look::TextWidth(s, nullptr); });
    const double between = !headline.empty() && !body.empty() ? 8 : 0;
    const double textHeight = double(headline.size() + body.size()) * kLineHeight + between;
    // For example, two headline lines and one body line give textHeight 3*17 + 8 = 59, so height
    // is 20 + 59 + 20 + 24 + 20 = 143. The max keeps room for one line, so an alert with no text
    // is 101 high.
    const double height = kMargin + std::max(textHeight, kLineHeight) + 20 + kButtonHeight + kMargin;

    const CGRect content = AnswerWindow::CentredContent(kWidth, height);
    const Look::Rgb mark = MarkColour(alert.style);
    // The lambda captures the locals by reference. The AnswerWindow that calls it is destroyed
    // before Run returns.
    const auto draw = [&](CGContextRef context, CGRect bounds) {
        // The content view's origin is at the bottom left, so each line subtracts kLineHeight from
        // the top before it is drawn.
        const double top = bounds.size.height - kMargin;
        Look::FillRect(
            context,
            CGRectMake(kMargin, top - std::max(textHeight, kLineHeight), kMarkWidth, std::max(textHeight, kLineHeight)),
            mark);
        const double left = kMargin + kMarkWidth + kGap;
        double y = top;
        for (const std::string& line : headline)
        {
            y -= kLineHeight;
            Look::DrawText(context, line, bold, Look::kText, CGRectMake(left, y, textWidth, kLineHeight),
                           Look::Align::Left);
        }
        y -= between;
        for (const std::string& line : body)
        {
            y -= kLineHeight;
            Look::DrawText(context, line, nullptr, Look::kText, CGRectMake(left, y, textWidth, kLineHeight),
                           Look::Align::Left);
        }
    };
    AnswerWindow window(content, NSWindowStyleMaskTitled | NSWindowStyleMaskClosable, TitleOf(alert.style), kLevel,
                        draw);
    bool answered = false;
    // OK sits at the bottom right: x = 420 - 20 - 80 = 320.
    window.AddButton(CGRectMake(kWidth - kMargin - kButtonWidth, kMargin, kButtonWidth, kButtonHeight), "OK",
                     [&answered] { answered = true; });
    window.Show();
    // Return or Enter (1) and Escape (-1) both answer and are taken. Other input passes on, so a
    // click can reach OK. RunModal's result is ignored, because a closed window or input that ran
    // out also ends the box.
    window.RunModal(
        [&answered](id event) {
            if (AnswerWindow::KeyAnswer(event) == 0)
                return false;
            answered = true;
            return true;
        },
        answered);
}

} // namespace Platform::X11Viewer
