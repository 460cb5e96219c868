#pragma once

#include "Tavro/Serialization/IReadWriteDataStream.h"

class TiXmlElement;

namespace Tavro::Serialization {

// A stream of named values over one element of an XML tree that it does not own: the
// element's children (and, in mode 2, its attributes) are the stream's values. Nested objects
// are child elements, read and written through a second stream object over the child that
// lives only for the call.
//
// Modes (fixed at construction):
//   0  one child element per value, named as the value, holding the value's text; an object
//      is a child element holding the object's values.            <version>3</version>
//   1  typed child elements BOOL, INTEGER, FLOAT, DOUBLE, STRING, DATA, OBJECT, each with
//      the attribute "name".                       <INTEGER name="version">3</INTEGER>
//   2  scalars, strings and data are attributes of the element; an object is a child
//      element named as the value.                               <Preset version="3">
// Texts: bool "1"/"0"; int decimal; float widened to double with 11 significant digits and
// double with 20 (printf "%.11g"/"%.20g"); raw data Base64. Always the classic "C" locale.
//
// Lookup by name: in mode 1 the first child element whose "name" attribute equals the name,
// whatever its tag; in modes 0 and 2 the first child element of that tag; in mode 2 the
// attributes are searched first. Names are case-sensitive. A write removes the old value and
// appends the new one, so values keep the order in which they were last written; with
// duplicate names (hand-edited files) the first one is read and removed.
//
// Differences from the stream contract, kept because stored files depend on them:
// - a numeric read of a present value whose text is not a number returns true and leaves
//   the output unchanged ("12px" reads as 12);
// - ReadString of a present value without text gives an empty string;
// - ReadData of a present value without text gives true, null and size 0; a non-empty
//   text that is not Base64 (length not a multiple of 4) gives false.
// Without a current element (a document that failed to load) every read, write, HasValue
// and RemoveValue returns false and Clear does nothing.
//
// One thread at a time.
class CXmlBaseDataObject : public virtual IReadWriteDataStream
{
public:
    // element: not owned, may be null (every operation then fails); mode: 0, 1 or 2.
    CXmlBaseDataObject(TiXmlElement* element, int mode);

    CXmlBaseDataObject(const CXmlBaseDataObject&) = delete;
    CXmlBaseDataObject& operator=(const CXmlBaseDataObject&) = delete;

    // ----- IReadDataStream --------------------------------------------------------------
    bool ReadBool(const char* name, bool& out) const override;
    bool ReadInt(const char* name, int& out) const override;
    bool ReadFloat(const char* name, float& out) const override;
    bool ReadDouble(const char* name, double& out) const override;
    bool ReadString(const char* name, char*& out) const override;
    bool ReadData(const char* name, void*& out, int& size) const override;
    bool ReadObject(const char* name, IDeSerialize& object) const override;

    ~CXmlBaseDataObject() override;

    // In mode 2 an attribute or a child element of that name; else a child element found
    // by the lookup rule.
    virtual bool HasValue(const char* name) const;

    // ----- IWriteDataStream -------------------------------------------------------------
    bool WriteBool(const char* name, const bool& value) override;
    bool WriteInt(const char* name, const int& value) override;
    bool WriteFloat(const char* name, const float& value) override;
    bool WriteDouble(const char* name, const double& value) override;
    // A null text is written as the empty text (it reads back as "").
    bool WriteString(const char* name, const char* text) override;
    bool WriteData(const char* name, const void* bytes, int size) override;
    bool WriteObject(const char* name, const ISerialize& object) override;

    // Removes the attribute of that name (mode 2) and the first child element found by the
    // lookup rule, with its subtree. True whenever there is a current element.
    virtual bool RemoveValue(const char* name);
    // Removes every child node and, in mode 2, every attribute of the current element.
    virtual void Clear();

    int GetMode() const { return m_mode; }

protected:
    TiXmlElement* GetCurrentElement() const { return m_current; }
    void SetCurrentElement(TiXmlElement* element) { m_current = element; }

private:
    TiXmlElement* FindElement(const char* name) const;
    // The text of a scalar, string or data value: found is false when the value does not
    // exist; the result is null when it exists without text.
    const char* FindText(const char* name, bool& found) const;
    bool WriteNumberText(const char* name, const char* typedTag, const char* text);
    bool WriteText(const char* name, const char* typedTag, const char* text);

    TiXmlElement* m_current;
    const int m_mode;
};

} // namespace Tavro::Serialization
