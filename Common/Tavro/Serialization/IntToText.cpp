#include "Tavro/Serialization/IntToText.h"

#include "Tavro/Core/CCharString.h"

#include <locale>
#include <sstream>
#include <string>

namespace Tavro::Serialization {

namespace {

// Indexed names are built in loops (one per list element), so each thread keeps one stream
// set up for the classic locale instead of building and imbuing a new one per call.
struct CClassicStream
{
    CClassicStream()
    {
        stream.imbue(std::locale::classic());
        stream.precision(14);
    }
    std::ostringstream stream;
};

bool FormatInt(int value, std::string& text)
{
    thread_local CClassicStream classic;
    std::ostringstream& stream = classic.stream;
    stream.clear();
    stream.str(std::string());
    stream << value;
    if (stream.fail())
        return false;
    text = stream.str();
    return true;
}

} // namespace

void IntToText(const int& value, Tavro::Core::CCharString& out)
{
    std::string text;
    if (FormatInt(value, text))
        out.Assign(text.c_str(), false);
}

void ToString(int value, Tavro::Core::CCharString& out)
{
    IntToText(value, out);
}

void MakeIndexedName(const char* prefix, int index, Tavro::Core::CCharString& out)
{
    out.Assign(prefix != nullptr ? prefix : "", false);
    std::string text;
    if (FormatInt(index, text))
        out.Append(text.c_str(), false);
}

} // namespace Tavro::Serialization
