#pragma once

#include "Tavro/Serialization/CXmlBaseDataObject.h"
#include "Tavro/Serialization/CXmlDocHolder.h"

#include <cstddef>
#include <string>

namespace Tavro::Serialization {

// The XML document stream in which every persistent file of the system is kept (the plug-in
// state chunk, presets and preset banks, the global preferences): a document of its own whose
// root element is the stream. All files use mode 0; see CXmlBaseDataObject for the modes and
// the value texts.
//
// Made either for writing (constructor, writes, SaveFile or SaveToMemory) or for reading
// (constructor with any root name and the same mode, LoadFile or LoadFromMemory, reads).
// A load does not check the root's tag and keeps the mode given here.
//
// Main thread (or whichever thread owns it): one thread at a time. Allocates on every write.
class CXmlDataObject : public CXmlDocHolder, public CXmlBaseDataObject
{
public:
    // A document holding the declaration (version "1.0", encoding "utf-8") and one root
    // element named rootName, which becomes the current element. A null rootName makes no
    // root: the object is then only good for loading.
    CXmlDataObject(const char* rootName, int mode);
    ~CXmlDataObject() override;

    // Clears the document, then reads the file; the root becomes the current element. The
    // XML library detects the encoding. UTF-8 (declared, undeclared or with a byte order
    // mark) and ISO-8859-1 are read, and every string read from the document is UTF-8 (a
    // Latin-1 document is converted, and then declares UTF-8 when saved again); a document
    // declaring any other encoding is read when all its bytes are ASCII.
    // False, with no current element, when the file is missing, unreadable or not a regular
    // file, when its bytes contradict its declared encoding (bytes that are not UTF-8 in a
    // UTF-8 document, 8-bit bytes in one of another encoding than ISO-8859-1), when its XML
    // is malformed or truncated, when it holds no element, or when it nests elements deeper
    // than kMaxDepth.
    bool LoadFile(const char* path);
    // As LoadFile, over length bytes of text (0: up to the text's NUL), parsed by the same
    // parser as files. The text ends at a NUL within length, so SaveToMemory's output loads
    // with or without its NUL counted. Content after the root element is ignored.
    bool LoadFromMemory(const char* text, int length);

    // The document with the declaration on its first line, one element per line, children
    // indented by four spaces, an element holding only text on one line. Overwrites the
    // file. False when the file cannot be written.
    bool SaveFile(const char* path) const;
    // The document compact (no line breaks or indentation) followed by one NUL, in a new[]
    // buffer that the caller frees with delete[]. False, out untouched, on failure.
    bool SaveToMemory(char*& out) const;

    // Elements nested deeper than this are refused on loading: the XML library parses, prints
    // and frees its tree recursively, and a hostile file must not exhaust the stack. Our own
    // documents nest a few levels per stored object.
    static constexpr int kMaxDepth = 256;

    // Test seam: every text handed to the XML library (its NUL and the zero bytes behind it
    // included, size bytes in all) is first given to placement, which copies it where it
    // likes and returns the copy; the copy must stay readable until placement is called again.
    // Tests place it against an unreadable page, so that reading past it crashes. Null (the
    // default) parses the text where the loader built it. Set it while no load runs.
    using TTextPlacement = const char* (*)(const char* bytes, size_t size);
    static void SetTextPlacementForTesting(TTextPlacement placement);

private:
    // Parses, checks and converts a whole text as LoadFile describes; false leaves the
    // document empty.
    bool LoadText(const std::string& text);
    // Parses a text already checked against encoding (a TiXmlEncoding) again, into the
    // emptied document.
    bool Reparse(const std::string& checkedText, int encoding);
    bool AdoptLoadedRoot();
};

} // namespace Tavro::Serialization
