#pragma once

#include <memory>

class TiXmlDocument;

namespace Tavro::Serialization {

// Owns one XML document; destroying the holder destroys the whole tree. The document lives
// exactly as long as the holder (it is made with it), and stays behind a pointer only so that
// the XML library's header does not reach the users of the data objects.
class CXmlDocHolder
{
public:
    CXmlDocHolder();
    ~CXmlDocHolder();

    CXmlDocHolder(const CXmlDocHolder&) = delete;
    CXmlDocHolder& operator=(const CXmlDocHolder&) = delete;

protected:
    TiXmlDocument& GetDocument() { return *m_document; }
    const TiXmlDocument& GetDocument() const { return *m_document; }

private:
    std::unique_ptr<TiXmlDocument> m_document;
};

} // namespace Tavro::Serialization
