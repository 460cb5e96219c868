/*
 * Parses the window size option and checks picture file names for the gui command. ParseSize
 * splits the text at its first 'x' and hands each side to ParseSide, while CheckPictureName tests
 * the extension in any case.
 */
#include "Tools/AUHost/CGUIOptions.h"

#include "Tools/AUHost/CHostOptions.h"

#include <cctype>
#include <cstdlib>

namespace AUHost {

namespace {

// A whole number from 1 to CGUIOptions::kMaxSide, digits only.
bool ParseSide(const std::string& text, int& side)
{
    // More than five characters is refused before atoi, so the number always fits an int; "08192"
    // still passes as 8192.
    if (text.empty() || text.size() > 5)
        return false;
    for (char c : text)
    {
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
    }
    const int parsed = std::atoi(text.c_str());
    if (parsed < 1 || parsed > CGUIOptions::kMaxSide)
        return false;
    side = parsed;
    return true;
}

} // namespace

bool CGUIOptions::ParseSize(const std::string& text, int& width, int& height, std::string& error)
{
    const size_t x = text.find('x');
    int parsedWidth = 0;
    int parsedHeight = 0;
    // "640x480" yields 640 and 480; "10x20x30" fails because "20x30" is not all digits.
    if (x == std::string::npos || !ParseSide(text.substr(0, x), parsedWidth) ||
        !ParseSide(text.substr(x + 1), parsedHeight))
    {
        error = "expected WIDTHxHEIGHT in whole pixels from 1 to " + std::to_string(kMaxSide) + ", not " +
                CHostOptions::Quote(text);
        return false;
    }
    width = parsedWidth;
    height = parsedHeight;
    return true;
}

bool CGUIOptions::CheckPictureName(const std::string& path, std::string& error)
{
    std::string extension = path.size() >= 4 ? path.substr(path.size() - 4) : std::string();
    for (char& c : extension)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // "shot.PNG" passes, while ".png" and "dir/.png" are refused because no name comes before the
    // extension.
    if (extension == ".png" && path.size() > 4 && path[path.size() - 5] != '/')
        return true;
    error = CHostOptions::Quote(path) + ": the picture is a PNG file; give a name ending in .png";
    return false;
}

} // namespace AUHost
