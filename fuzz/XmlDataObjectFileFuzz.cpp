// libFuzzer target: arbitrary bytes as an XML data object file, loaded from disk in each mode.
// A file without NUL or carriage return must load exactly as the same text loaded from memory
// does, and a loaded document must save and load again to the same text (unless its declaration
// does not print back: see HasPlainDeclarations). Not part of the CI
// build: see run.sh.
#include "FuzzFiles.h"
#include "Tavro/Serialization/CXmlDataObject.h"

#include <cstdint>
#include <cstdlib>
#include <string>

using Tavro::Serialization::CXmlDataObject;

namespace {

// The XML library prints a declaration's values as they were read, unescaped: a file whose
// declaration holds a quote or a bracket in a value saves a declaration that reads back
// otherwise (the plug-in never saves a document it loaded). True when every declaration in
// the saved text, wherever it stands, is plain: <?xml then name="value" pairs without quotes,
// brackets or ampersands in the values, then ?>.
bool HasPlainDeclarations(const std::string& text)
{
    for (size_t start = text.find("<?xml"); start != std::string::npos; start = text.find("<?xml", start + 1))
    {
        size_t i = start + 5;
        while (text.compare(i, 3, " ?>") != 0)
        {
            if (i >= text.size() || text[i] != ' ')
                return false;
            const size_t equals = text.find("=\"", i + 1);
            if (equals == std::string::npos)
                return false;
            for (size_t k = i + 1; k < equals; ++k)
            {
                if (text[k] < 'a' || text[k] > 'z')
                    return false;
            }
            const size_t close = text.find('"', equals + 2);
            if (close == std::string::npos || text.find_first_of("<>&'\n", equals + 2) < close)
                return false;
            i = close + 1;
        }
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string path = FuzzFiles::MakeScratchFile("tavro-xmlfilefuzz");
    FuzzFiles::WriteFile(path, data, size);

    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const bool plain = bytes.find('\0') == std::string::npos && bytes.find('\r') == std::string::npos;
    for (int mode = 0; mode <= 2; ++mode)
    {
        CXmlDataObject fromFile("Root", mode);
        const bool loaded = fromFile.LoadFile(path.c_str());
        if (plain && size > 0)
        {
            CXmlDataObject fromMemory("Root", mode);
            if (fromMemory.LoadFromMemory(bytes.data(), static_cast<int>(size)) != loaded)
                std::abort();
            if (loaded && FuzzFiles::SavedText(fromMemory) != FuzzFiles::SavedText(fromFile))
                std::abort();
        }
        if (!loaded)
            continue;
        const std::string first = FuzzFiles::SavedText(fromFile);
        if (!HasPlainDeclarations(first))
            continue;
        if (!fromFile.SaveFile(path.c_str()))
            std::abort();
        CXmlDataObject again("Root", mode);
        if (!again.LoadFile(path.c_str()) || FuzzFiles::SavedText(again) != first)
            std::abort();
        // The next mode reads the input again.
        FuzzFiles::WriteFile(path, data, size);
    }
    return 0;
}
