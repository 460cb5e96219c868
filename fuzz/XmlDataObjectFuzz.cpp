// libFuzzer target: arbitrary bytes loaded as an XML data object from memory, then every
// value kind read under every name the bytes mention, nested objects followed to any depth,
// the memory-object and attribute-map readers run over the result, and the document written
// back. Also decodes the bytes as Base64. Not part of the CI build: see run.sh.
#include "Tavro/Containers/CNamedAttributes.h"
#include "Tavro/Serialization/Base64.h"
#include "Tavro/Serialization/CMemDataObject.h"
#include "Tavro/Serialization/CNamedAttributesDeSerializer.h"
#include "Tavro/Serialization/CXmlDataObject.h"
#include "Tavro/Serialization/IReadDataStream.h"
#include "Tavro/Serialization/ISerializable.h"

#include <tinyxml.h>

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

using namespace Tavro::Serialization;

namespace {

// The names worth asking for: every run of name characters in the input, plus the names
// the system's own objects use.
std::vector<std::string> NamesIn(const uint8_t* data, size_t size)
{
    std::set<std::string> names = {"ItemsCount", "ItemName0", "Item0", "type",   "value",   "count",
                                   "0",          "1",         "name",  "isNull", "content", "version"};
    std::string current;
    for (size_t i = 0; i <= size; ++i)
    {
        const int c = i < size ? data[i] : ' ';
        if (std::isalnum(c) || c == '_' || c == '-' || c == '.')
        {
            current += static_cast<char>(c);
        }
        else if (!current.empty())
        {
            if (names.size() < 64)
                names.insert(current);
            current.clear();
        }
    }
    return std::vector<std::string>(names.begin(), names.end());
}

class CWalker : public ISerializable
{
public:
    explicit CWalker(const std::vector<std::string>& names) : m_names(names) {}

    bool DeSerialize(const IReadDataStream& stream) override
    {
        for (const std::string& name : m_names)
        {
            const char* n = name.c_str();
            bool b = false;
            int i = 0;
            float f = 0.0f;
            double d = 0.0;
            stream.ReadBool(n, b);
            stream.ReadInt(n, i);
            stream.ReadFloat(n, f);
            stream.ReadDouble(n, d);
            char* text = nullptr;
            if (stream.ReadString(n, text))
            {
                if (text == nullptr)
                    std::abort(); // the XML object always hands out a text
                delete[] text;
            }
            void* bytes = nullptr;
            int size = -12345;
            if (stream.ReadData(n, bytes, size))
            {
                // A successful read always sets a consistent size.
                if (size < 0 || (bytes == nullptr && size != 0))
                    std::abort();
                volatile char sink = 0;
                for (int k = 0; k < size; ++k)
                    sink = sink + static_cast<const char*>(bytes)[k];
                delete[] static_cast<char*>(bytes);
            }
            CWalker child(m_names);
            stream.ReadObject(n, child);
        }
        return true;
    }
    bool Serialize(IWriteDataStream&) const override { return true; }

private:
    const std::vector<std::string>& m_names;
};

int TreeDepth(const TiXmlNode* node)
{
    int deepest = 0;
    for (const TiXmlNode* child = node->FirstChild(); child != nullptr; child = child->NextSibling())
    {
        const int depth = TreeDepth(child);
        if (depth > deepest)
            deepest = depth;
    }
    return deepest + (node->ToElement() != nullptr ? 1 : 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> names = NamesIn(data, size);

    // Base64 of the raw text: the block must hold exactly the counted bytes.
    int decodedSize = -1;
    if (void* decoded = Base64Decode(bytes.c_str(), decodedSize))
    {
        volatile char sink = 0;
        for (int k = 0; k < decodedSize; ++k)
            sink = sink + static_cast<char*>(decoded)[k];
        delete[] static_cast<char*>(decoded);
    }

    for (int mode = 0; mode <= 2; ++mode)
    {
        CXmlDataObject xml("Root", mode);
        const bool loaded =
            size == 0 ? xml.LoadFromMemory("", 0) : xml.LoadFromMemory(bytes.data(), static_cast<int>(size));
        if (mode == 0 && loaded)
        {
            // Nesting beyond the limit must have been refused before the XML library recursed
            // into it. The inputs are small enough for the library to parse them safely here.
            TiXmlDocument reference;
            reference.Parse(bytes.c_str());
            if (TreeDepth(&reference) > CXmlDataObject::kMaxDepth)
                std::abort();
        }

        CWalker walker(names);
        walker.DeSerialize(xml);

        CMemDataObject memory;
        memory.DeSerialize(xml);
        Tavro::Containers::CNamedAttributes attributes;
        CNamedAttributesDeSerializer(&attributes).DeSerialize(xml);

        if (loaded)
        {
            // Writing into a loaded document and printing it must stay sound.
            xml.WriteInt(names.front().c_str(), 1);
            xml.WriteObject(names.back().c_str(), memory);
            xml.RemoveValue(names[names.size() / 2].c_str());
            char* text = nullptr;
            if (xml.SaveToMemory(text))
                delete[] text;
        }
    }
    return 0;
}
