// The host's file format for a unit's class-info state: a property list (dictionaries,
// arrays, strings, numbers, booleans, data) written as UTF-8 text, one value per line.
//
//     auhost-state 1
//     dict
//       "data" data 00000000000000000000000200000000
//       "manufacturer" integer 1415935602
//       "name" string "Untitled"
//       "steps" array
//         real 0.5
//         boolean true
//       end
//     end
//
// The first line names the format and its version. A value is one of
//     string "TEXT"          integer N (64-bit)         real X (%.17g; nan, inf, -inf)
//     boolean true|false     data HEX (two digits a byte; "data" alone for no bytes)
//     dict  ... end          array ... end
// Inside a dict every line starts with the member's quoted key, followed by its value;
// keys are written in byte order of their UTF-8 text. Inside an array every line is a value.
// Quoted texts escape \" \\ \n \r \t and other control bytes as \xHH. Indentation, blank
// lines and lines starting with '#' are ignored when reading. Integers that fit in 32 bits
// are read back as 32-bit numbers, others as 64-bit; reals as doubles.
#pragma once

#include "Platform/CoreFoundation/CFBase.h"

#include <string>

namespace AUHost {

class CStateFile
{
public:
    // Deepest nesting of dictionaries and arrays that is read.
    static constexpr int kMaxDepth = 64;
    // Largest file that is read.
    static constexpr long kMaxFileBytes = 64L * 1024 * 1024;

    // Any thread. The text of a property list; false with a message for a value of another
    // type or a dictionary key that is not a string.
    static bool ToText(CFPropertyListRef state, std::string& text, std::string& error);
    // Any thread. A new property list from text (the caller releases it); false with a
    // message naming the line for anything that is not the format above.
    static bool FromText(const std::string& text, CFPropertyListRef& state, std::string& error);

    // Main thread. Into a file, created or replaced whole (never left half-written): an XML
    // property list when the name ends in ".aupreset" (the platform's preset files), else
    // ToText.
    static bool Save(CFPropertyListRef state, const std::string& path, std::string& error);
    // Main thread. True when the file at path starts like a state file (either format).
    static bool IsStateFile(const std::string& path);
    // True when path names an .aupreset file.
    static bool IsPresetPath(const std::string& path);
    // Main thread. A file in either format, told apart by its first bytes: FromText, or a
    // property list (XML or binary) holding a dictionary. The message says whether a
    // property list was damaged or the file is no state file at all.
    static bool Load(const std::string& path, CFPropertyListRef& state, std::string& error);
};

} // namespace AUHost
