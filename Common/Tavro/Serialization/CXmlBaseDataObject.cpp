/*
 * Implements the named-value stream over one XML element with TinyXML. Lookups find a value's
 * child element or attribute by the mode's rule. Reads turn its text into a number, a string or
 * Base64-decoded bytes. Writes remove the old value before adding the new one. Numbers go through
 * string streams fixed to the classic locale in both directions. A nested object is handled by a
 * temporary CXmlBaseDataObject over the child element with the same mode, so reading and writing
 * recurse down the tree.
 */
#include "Tavro/Serialization/CXmlBaseDataObject.h"

#include "Tavro/Serialization/Base64.h"
#include "Tavro/Serialization/IDeSerialize.h"
#include "Tavro/Serialization/ISerialize.h"

#include <tinyxml.h>

#include <cstring>
#include <locale>
#include <sstream>
#include <string>

namespace Tavro::Serialization {

namespace {

// The type tags below are used only in mode 1; in mode 0 the value's own name is the tag.
const char kNameAttribute[] = "name";
const char kBoolTag[] = "BOOL";
const char kIntTag[] = "INTEGER";
const char kFloatTag[] = "FLOAT";
const char kDoubleTag[] = "DOUBLE";
const char kStringTag[] = "STRING";
const char kDataTag[] = "DATA";
const char kObjectTag[] = "OBJECT";

// Files are written and read in the classic locale whatever the host has set, so that a
// comma-decimal locale can neither write nor misread "0.5".
template <class T>
bool FormatNumber(const T& value, int precision, std::string& text)
{
    std::ostringstream out;
    out.imbue(std::locale::classic());
    // Precision 0 leaves the stream's default. Int uses it, because precision does not affect
    // integers.
    if (precision > 0)
        out.precision(precision);
    out << value;
    if (out.fail())
        return false;
    text = out.str();
    return true;
}

// A text that is not a number of the type leaves out as it was; a number followed by other
// characters ("12px") gives the number.
template <class T>
void ParseNumber(const char* text, T& out)
{
    std::istringstream in{std::string(text)};
    in.imbue(std::locale::classic());
    // The parse goes into a temporary so a failure cannot touch out. For bool only "0" and "1"
    // parse, so "true" or "2" leave out as it was.
    T value{};
    in >> value;
    if (!in.fail())
        out = value;
}

// A number member is found when it has text, even text that does not parse: the read
// succeeds and out keeps its value, as ParseNumber leaves it.
template <class T>
bool ReadNumber(const char* text, T& out)
{
    // Null covers both a missing value and a present one without text, so both of these numeric
    // reads return false.
    if (text == nullptr)
        return false;
    ParseNumber(text, out);
    return true;
}

// The copy is allocated with new[]; the caller of ReadString owns it and releases it with
// delete[].
char* CopyText(const char* text)
{
    const size_t n = std::strlen(text);
    char* copy = new char[n + 1];
    std::memcpy(copy, text, n + 1);
    return copy;
}

TiXmlElement* NewTextElement(const char* tag, const char* name, const char* text)
{
    TiXmlElement* element = new TiXmlElement(tag);
    if (name != nullptr)
        element->SetAttribute(kNameAttribute, name);
    element->LinkEndChild(new TiXmlText(text));
    return element;
}

} // namespace

// element may be null; every other method checks m_current before it touches the tree.
CXmlBaseDataObject::CXmlBaseDataObject(TiXmlElement* element, int mode) : m_current(element), m_mode(mode)
{
}

CXmlBaseDataObject::~CXmlBaseDataObject() = default;

// ----- Lookup ------------------------------------------------------------------------------

TiXmlElement* CXmlBaseDataObject::FindElement(const char* name) const
{
    if (m_current == nullptr || name == nullptr)
        return nullptr;
    // Only element children are visited, in document order, so of duplicate names the earliest one
    // is found.
    for (TiXmlElement* child = m_current->FirstChildElement(); child != nullptr; child = child->NextSiblingElement())
    {
        // Mode 1 matches only the "name" attribute and ignores the tag, so <STRING name="x"> and
        // <OBJECT name="x"> both match "x". An element without the attribute never matches.
        if (m_mode == 1)
        {
            const char* childName = child->Attribute(kNameAttribute);
            if (childName != nullptr && std::strcmp(childName, name) == 0)
                return child;
        }
        else if (std::strcmp(child->Value(), name) == 0)
        {
            return child;
        }
    }
    return nullptr;
}

const char* CXmlBaseDataObject::FindText(const char* name, bool& found) const
{
    found = false;
    if (m_current == nullptr || name == nullptr)
        return nullptr;
    if (m_mode == 2)
    {
        // The attribute wins: with both an attribute "v" and a child <v>, the attribute's text is
        // returned.
        if (const char* attribute = m_current->Attribute(name))
        {
            found = true;
            return attribute;
        }
        // A child element of that name is a value, but an attribute-mode scalar has no text.
        found = FindElement(name) != nullptr;
        return nullptr;
    }
    // An element with no text gives null while found stays true, which the string and data reads
    // treat as an empty value.
    const TiXmlElement* element = FindElement(name);
    if (element == nullptr)
        return nullptr;
    found = true;
    return element->GetText();
}

bool CXmlBaseDataObject::HasValue(const char* name) const
{
    if (m_current == nullptr || name == nullptr)
        return false;
    if (m_mode == 2 && m_current->Attribute(name) != nullptr)
        return true;
    return FindElement(name) != nullptr;
}

// ----- Reads -------------------------------------------------------------------------------

bool CXmlBaseDataObject::ReadBool(const char* name, bool& out) const
{
    bool found = false;
    return ReadNumber(FindText(name, found), out);
}

bool CXmlBaseDataObject::ReadInt(const char* name, int& out) const
{
    bool found = false;
    return ReadNumber(FindText(name, found), out);
}

bool CXmlBaseDataObject::ReadFloat(const char* name, float& out) const
{
    bool found = false;
    return ReadNumber(FindText(name, found), out);
}

bool CXmlBaseDataObject::ReadDouble(const char* name, double& out) const
{
    bool found = false;
    return ReadNumber(FindText(name, found), out);
}

bool CXmlBaseDataObject::ReadString(const char* name, char*& out) const
{
    bool found = false;
    const char* text = FindText(name, found);
    if (!found)
        return false;
    // A present element without text becomes "" instead of a failure.
    out = CopyText(text != nullptr ? text : "");
    return true;
}

bool CXmlBaseDataObject::ReadData(const char* name, void*& out, int& size) const
{
    bool found = false;
    const char* text = FindText(name, found);
    if (!found)
        return false;
    if (text == nullptr)
    {
        // Zero bytes saved to a file come back as an element without text: an empty value,
        // and the size must say so.
        out = nullptr;
        size = 0;
        return true;
    }
    int decodedSize = 0;
    // The decoded buffer is handed to the caller as out. A null result fails and leaves out and
    // size untouched.
    void* decoded = Base64Decode(text, decodedSize);
    if (decoded == nullptr)
        return false;
    out = decoded;
    size = decodedSize;
    return true;
}

bool CXmlBaseDataObject::ReadObject(const char* name, IDeSerialize& object) const
{
    TiXmlElement* element = FindElement(name);
    if (element == nullptr)
        return false;
    // The child stream wraps the found element for this call only, so the object's DeSerialize
    // reads its own values one level down.
    CXmlBaseDataObject child(element, m_mode);
    return object.DeSerialize(child);
}

// ----- Writes ------------------------------------------------------------------------------

bool CXmlBaseDataObject::WriteNumberText(const char* name, const char* typedTag, const char* text)
{
    // Outside mode 1 numbers carry no type tag and are stored like strings: a child element in
    // mode 0, an attribute in mode 2.
    if (m_mode != 1)
        return WriteString(name, text);
    // Removing first keeps a single value per name and moves a rewritten value to the end.
    RemoveValue(name);
    m_current->LinkEndChild(NewTextElement(typedTag, name, text));
    return true;
}

bool CXmlBaseDataObject::WriteBool(const char* name, const bool& value)
{
    if (m_current == nullptr || name == nullptr)
        return false;
    // "1" and "0" are the only texts ParseNumber reads back as a bool.
    return WriteNumberText(name, kBoolTag, value ? "1" : "0");
}

bool CXmlBaseDataObject::WriteInt(const char* name, const int& value)
{
    if (m_current == nullptr || name == nullptr)
        return false;
    std::string text;
    if (!FormatNumber(value, 0, text))
        return false;
    return WriteNumberText(name, kIntTag, text.c_str());
}

bool CXmlBaseDataObject::WriteFloat(const char* name, const float& value)
{
    if (m_current == nullptr || name == nullptr)
        return false;
    std::string text;
    // The float is widened before formatting, so the digits are those of the double: 0.1f writes
    // as 0.10000000149.
    if (!FormatNumber(static_cast<double>(value), 11, text))
        return false;
    return WriteNumberText(name, kFloatTag, text.c_str());
}

bool CXmlBaseDataObject::WriteDouble(const char* name, const double& value)
{
    if (m_current == nullptr || name == nullptr)
        return false;
    std::string text;
    // Twenty significant digits make 0.1 write as 0.10000000000000000555.
    if (!FormatNumber(value, 20, text))
        return false;
    return WriteNumberText(name, kDoubleTag, text.c_str());
}

bool CXmlBaseDataObject::WriteText(const char* name, const char* typedTag, const char* text)
{
    if (m_current == nullptr || name == nullptr)
        return false;
    if (text == nullptr)
        text = "";
    RemoveValue(name);
    // In mode 2 the text becomes an attribute. RemoveValue above has already dropped any child
    // element of that name, so the attribute is the only value left.
    switch (m_mode)
    {
    case 1:
        m_current->LinkEndChild(NewTextElement(typedTag, name, text));
        break;
    case 2:
        m_current->SetAttribute(name, text);
        break;
    default:
        m_current->LinkEndChild(NewTextElement(name, nullptr, text));
        break;
    }
    return true;
}

bool CXmlBaseDataObject::WriteString(const char* name, const char* text)
{
    return WriteText(name, kStringTag, text);
}

bool CXmlBaseDataObject::WriteData(const char* name, const void* bytes, int size)
{
    if (m_current == nullptr || name == nullptr)
        return false;
    // The encoded text is released with delete[] after the write, whatever the write returned.
    char* text = Base64Encode(bytes, size);
    const bool ok = WriteText(name, kDataTag, text);
    delete[] text;
    return ok;
}

bool CXmlBaseDataObject::WriteObject(const char* name, const ISerialize& object)
{
    if (m_current == nullptr || name == nullptr)
        return false;
    RemoveValue(name);
    TiXmlElement* element;
    // The element is linked into the tree before Serialize runs. If Serialize fails, it stays
    // there, holding whatever was written before the failure.
    if (m_mode == 1)
    {
        element = new TiXmlElement(kObjectTag);
        element->SetAttribute(kNameAttribute, name);
    }
    else
    {
        element = new TiXmlElement(name);
    }
    m_current->LinkEndChild(element);
    CXmlBaseDataObject child(element, m_mode);
    return object.Serialize(child);
}

bool CXmlBaseDataObject::RemoveValue(const char* name)
{
    if (m_current == nullptr || name == nullptr)
        return false;
    // In mode 2 a value may be either an attribute (a scalar) or a child element (an object), so
    // both are removed.
    if (m_mode == 2)
        m_current->RemoveAttribute(name);
    // Only the first matching element is removed, with its subtree; any later duplicates stay.
    if (TiXmlElement* element = FindElement(name))
        m_current->RemoveChild(element);
    return true;
}

void CXmlBaseDataObject::Clear()
{
    if (m_current == nullptr)
        return;
    // This call removes child nodes only. Attributes are removed by the loop below, and only in
    // mode 2, so in modes 0 and 1 the current element keeps its attributes.
    m_current->Clear();
    if (m_mode == 2)
    {
        // Taking the first attribute again after each removal avoids walking a list that shrinks
        // during the loop.
        while (const TiXmlAttribute* attribute = m_current->FirstAttribute())
        {
            // The name belongs to the attribute that is about to go.
            const std::string attributeName = attribute->Name();
            m_current->RemoveAttribute(attributeName.c_str());
        }
    }
}

} // namespace Tavro::Serialization
