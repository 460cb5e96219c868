#pragma once

// A skin parser with a message log, a temporary root folder and a recording sink registered as
// the handler of a set of element names, for the parser tests.

#include <memory>
#include <string>
#include <vector>

#include "Tavro/CoreUtilities/CMemMessageLog.h"
#include "Tavro/SkinEngine/Language/CSkinParser.h"
#include "Support/RecordingElementSink.h"
#include "Support/TemporarySkinFolder.h"

namespace Tavro {
namespace Tests {

class CSkinParserFixture
{
public:
    explicit CSkinParserFixture(const char* root = "SKIN",
                                const std::vector<std::string>& handled = {"SKIN", "MODEL", "P", "E", "A", "B", "C",
                                                                           "K", "Y", "PARAM", "R"})
        : m_parser(&m_log)
    {
        m_parser.ResetElementHandlers();
        m_parser.SetRootElementName(root);
        for (const std::string& name : handled)
            Handle(name);
    }

    void Handle(const std::string& name)
    {
        m_parser.SetStartElementHandler(name.c_str(), m_sink.NewStartHandler(name.c_str()));
        m_parser.SetEndElementHandler(name.c_str(), m_sink.NewEndHandler(name.c_str()));
    }

    // Writes the skin into the folder as relative and parses it.
    bool Parse(const std::string& text, const std::string& relative = "skin.xml")
    {
        return m_parser.ParseFile(m_folder.Write(relative, text).c_str());
    }

    SkinEngine::CSkinParser& Parser() { return m_parser; }
    CoreUtilities::CMemMessageLog& Log() { return m_log; }
    CRecordingElementSink& Sink() { return m_sink; }
    CTemporarySkinFolder& Folder() { return m_folder; }

private:
    CTemporarySkinFolder m_folder;
    CoreUtilities::CMemMessageLog m_log;
    CRecordingElementSink m_sink;
    SkinEngine::CSkinParser m_parser;
};

} // namespace Tests
} // namespace Tavro
