// libFuzzer target: arbitrary bytes written as a skin file into a temporary root folder that
// also holds a fixed include, then read twice by one skin parser (the pre-parse and the parse
// of a skin window) with a recording sink. The include elements read files of the root
// folder (the input may include itself by the name "skin.xml"); COLLECTION records its
// content and replays it
// into a fresh parser that carries the public state and shares the load budget, as a
// collection item does. Not part of the CI build: see run.sh.
#include "Tavro/Containers/CNamedAttributes.h"
#include "Tavro/CoreUtilities/CMemMessageLog.h"
#include "Tavro/Serialization/CMemDataObject.h"
#include "Tavro/SkinEngine/Language/CSkinParser.h"
#include "Tavro/SkinEngine/Language/IParsedTemplate.h"
#include "Tavro/SkinEngine/Language/IParsedTemplateInstance.h"
#include "Tests/Support/SkinHandlerCommands.h"
#include "fuzz/SkinFuzzFolder.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

using namespace Tavro;
using Tavro::Containers::IConstNamedAttributes;
using Tavro::SkinEngine::CSkinParser;

namespace {

using CStart = Tavro::Tests::CCallStartHandler;
using CEnd = Tavro::Tests::CCallEndHandler;

// Start and end handlers that only count, for the elements a skin commonly holds.
void HandleCommon(CSkinParser& parser, int& count)
{
    for (const char* name : {"SKIN", "MODEL", "PARAM", "KNOB", "IMAGE", "ROW", "COLUMN", "CELL"})
    {
        parser.SetStartElementHandler(name, new CStart([&count](const IConstNamedAttributes&) { return ++count > 0; }));
        parser.SetEndElementHandler(name, new CEnd([&count] { return ++count > 0; }));
    }
}

const std::string& Root()
{
    static const std::string root = Fuzz::MakeSkinFuzzFolder(
        "skin-fuzz", "part.xml",
        "<PART><TEMPLATE id=\"cell\" v=\"0\"><CELL v=\"$v$\"><TEMPLATE_INNER_CONTENT/></CELL></TEMPLATE>"
        "<DEFINE><BIG base_type=\"KNOB\" size=\"2\"/></DEFINE></PART>");
    return root;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string root = Root();
    const std::string path = root + "skin.xml";
    if (!Fuzz::WriteFuzzInput(path, data, size))
        return 0;

    CoreUtilities::CMemMessageLog log;
    CSkinParser parser(&log);
    int count = 0;
    std::unique_ptr<SkinEngine::IParsedTemplate> recorded;
    for (int pass = 0; pass < 2; ++pass)
    {
        parser.ResetElementHandlers();
        parser.SetRootElementName("SKIN");
        HandleCommon(parser, count);
        parser.SetStartElementHandler("COLLECTION", new CStart([&parser](const IConstNamedAttributes&) {
                                          parser.BeginContentRecording(nullptr);
                                          return true;
                                      }));
        parser.SetEndElementHandler("COLLECTION", new CEnd([&parser, &recorded, &log, &count] {
                                        recorded.reset(parser.EndContentRecording(nullptr));
                                        if (!recorded)
                                            return true;
                                        Serialization::CMemDataObject state;
                                        parser.m_publicState.Serialize(state);
                                        for (int item = 0; item < 2; ++item)
                                        {
                                            CSkinParser itemParser(&log);
                                            itemParser.m_publicState.DeSerialize(state);
                                            itemParser.SetLoadBudget(&parser.GetLoadBudget());
                                            HandleCommon(itemParser, count);
                                            Containers::CNamedAttributes attributes;
                                            attributes.SetAttribute("item_id", item == 0 ? "c[0]" : "c[1]");
                                            std::unique_ptr<SkinEngine::IParsedTemplateInstance> waiting(
                                                recorded->CreateInstance(attributes, itemParser));
                                            if (waiting)
                                                waiting->Resume();
                                        }
                                        return true;
                                    }));
        parser.ParseFile(path.c_str());
    }
    return 0;
}
