#pragma once

#include "Tavro/Containers/CNamedAttributes.h"
#include "Tavro/Core/CCharString.h"
#include "Tavro/Core/CStepGrowthStrategy.h"
#include "Tavro/Core/TIArgReturnCommand.h"
#include "Tavro/Core/TIReturnCommand.h"
#include "Tavro/Core/TNCDynamicVector.h"
#include "Tavro/Serialization/ISerializable.h"
#include "Tavro/SkinEngine/Language/CDefineParser.h"
#include "Tavro/SkinEngine/Language/CSkinLoadBudget.h"
#include "Tavro/SkinEngine/Language/CTemplateParser.h"
#include "Tavro/SkinEngine/Language/IParserElementHandler.h"

#include <xercesc/sax2/DefaultHandler.hpp>
#include <xercesc/sax2/SAX2XMLReader.hpp>

#include <memory>
#include <set>
#include <unordered_map>
#include <vector>

namespace Tavro::Core {
class IMessageLog;
}

namespace Tavro::SkinEngine {

class IParsedTemplate;
class IParsedTemplateInstance;

// Reads a skin file (an XML document) through a SAX2 reader, runs the skin language's
// preprocessing over it and hands what is left, element start by element start and element end
// by element end, to the handlers registered by element name. It is also an element sink:
// recorded templates and collection bodies are replayed into it and go through the same
// preprocessing as elements read from a file.
//
// Preprocessing, in the order the dispatch applies it: REPEAT recording, DEFINE and UNDEFINE
// blocks, TEMPLATE recording, the root check ("SKIN" for skins, "MODEL" for model files; none
// while the root name is empty), element definitions (an element whose name is defined is
// completed with the definition's defaults and handled as its base type), "$name$" skin
// variables in attribute values, template instantiation, content recording (COLLECTION and
// FOREACH bodies), and finally the handler registered for the name. The reserved elements
// (INCLUDE, INCLUDE_ONCE, DEFINE, UNDEFINE, TEMPLATE, VARIABLE, LOCAL_VARIABLE, REPEAT, SCRIPT)
// are handlers of the parser's own, registered again by ResetElementHandlers; a user handler
// registered under one of their names afterwards replaces it.
//
// Messages go to the message log with level 0 (kind 0 error, 1 warning, 2 information). A
// failing element does not stop the reading: one parse collects every message of the file, and
// ParseFile reports failure when anything failed. The bounds of SkinLanguageLimits.h apply to
// every load: passing one is logged as an error and fails the parse.
//
// Thread: one thread at a time, the one that calls ParseFile (the GUI thread for skins, the
// loading thread for model files); every SAX callback, handler and replay runs on it. Parsers
// on different threads may run at once.
class CSkinParser : public xercesc::DefaultHandler, public IParserElementHandler
{
public:
    using TStartHandler = Tavro::Core::TIArgReturnCommand<bool, const Tavro::Containers::IConstNamedAttributes&>;
    using TEndHandler = Tavro::Core::TIReturnCommand<bool>;
    // The parts of an attribute name ("image", "_mouse"); a null part counts as empty.
    using TNameParts = Tavro::Core::TNCDynamicVector<const char*, Tavro::Core::CStepGrowthStrategy>;

    // The root folder and the current file of a parser, carried by collection item factories
    // into the parsers of their items, so that file attributes in replayed items resolve as in
    // the file they came from. Serialised as the strings "rootFilePath" and "currentFile".
    class CPublicState : public virtual Tavro::Serialization::ISerializable
    {
    public:
        explicit CPublicState(CSkinParser& parser) : m_parser(parser) {}
        ~CPublicState() override {}

        CPublicState(const CPublicState&) = delete;
        CPublicState& operator=(const CPublicState&) = delete;

        // True when both strings were written.
        bool Serialize(Tavro::Serialization::IWriteDataStream& stream) const override;
        // Each value replaces its field (a missing one empties it); true when both were read.
        bool DeSerialize(const Tavro::Serialization::IReadDataStream& stream) override;
        bool Deserialize(const Tavro::Serialization::IReadDataStream& stream) { return DeSerialize(stream); }

    private:
        CSkinParser& m_parser;
    };

    // log: not owned, never null; it must outlive the parser.
    explicit CSkinParser(Tavro::Core::IMessageLog* log);
    ~CSkinParser() override;

    CSkinParser(const CSkinParser&) = delete;
    CSkinParser& operator=(const CSkinParser&) = delete;

    // ---- set-up --------------------------------------------------------------------------
    // Takes ownership of handler in every case. Null element: the handler is deleted and the
    // result is false. Otherwise a handler registered under the name is replaced and deleted.
    bool SetStartElementHandler(const char* element, TStartHandler* handler);
    bool SetEndElementHandler(const char* element, TEndHandler* handler);
    // Deletes every handler, then registers the reserved ones again.
    void ResetElementHandlers();
    // Null or "" disables the root check.
    void SetRootElementName(const char* name);
    // Makes the parser count its load against budget (not owned, must outlive the parser's
    // parses): collection item parsers share the budget of the skin's parser. Null returns to
    // the parser's own budget.
    void SetLoadBudget(CSkinLoadBudget* budget);
    CSkinLoadBudget& GetLoadBudget() { return *m_budget; }

    // ---- reading -------------------------------------------------------------------------
    // Reads the top-level file with everything it includes; true when nothing failed.
    // Definitions, templates, variables and included-once files live for this one call; the
    // handlers, the root name and the file-exists cache stay. The parser's own load budget
    // starts afresh.
    bool ParseFile(const char* path);
    // Reads one file into the running parse (used by ParseFile and by the include elements).
    // The result is the parse-wide success flag after the read; false when the file does not
    // exist or cannot be read.
    bool IncludeFile(const char* path);

    // ---- for handlers --------------------------------------------------------------------
    // The name of the last element start read from a file ("" before the first); replays do
    // not change it.
    const char* GetCurrentElementName() const { return m_currentElementName.GetString(); }
    // Starts recording the following elements (after their preprocessing) instead of handling
    // them, until EndContentRecording; attributes (not owned) are handed back then. Nothing
    // happens while a recording is open.
    void BeginContentRecording(const Tavro::Containers::IConstNamedAttributes* attributes);
    // Ends the recording: the recorded block, which the caller owns, or null when no recording
    // was open; *attributesOut (when given) receives the attributes of BeginContentRecording, or
    // null. A body nested too deeply is logged and fails the parse.
    IParsedTemplate* EndContentRecording(const Tavro::Containers::IConstNamedAttributes** attributesOut);
    // Whether something exists at path (file or folder); answers are cached until
    // ClearFileExistsCache. Null or "" is false and not cached.
    bool FileExists(const char* path);
    void ClearFileExistsCache();

    // File-path attributes, resolved against the root folder; each result is a new[] path that
    // the caller frees with delete[], or null. Variant files are found by inserting a suffix
    // before the last '.' of the path ("big.png" and "_mouse" give "big_mouse.png").
    // The attribute named by all parts, else the nearest existing variant file.
    char* GetFilePathAttribute(const Tavro::Containers::IConstNamedAttributes& attributes, const TNameParts& nameParts);
    // The attribute named by the name parts and the suffix parts, else an existing file derived
    // from a shorter attribute; never the bare base file.
    char* GetVariantFilePathAttribute(const Tavro::Containers::IConstNamedAttributes& attributes,
                                      const TNameParts& nameParts, const TNameParts& suffixParts);
    // The attribute name + attributeSuffix, else name's path with fileSuffix inserted; no file
    // is tested.
    char* GetFilePathAttributeWithSuffix(const Tavro::Containers::IConstNamedAttributes& attributes, const char* name,
                                         const char* attributeSuffix, const char* fileSuffix);

    // ---- element sink (the reader and replays call these) --------------------------------
    bool StartElement(const char* name, Tavro::Containers::INamedAttributes& attributes) override;
    bool EndElement(const char* name) override;

    // ---- SAX2 callbacks ------------------------------------------------------------------
    void characters(const XMLCh* const chars, const XMLSize_t length) override;
    void endElement(const XMLCh* const uri, const XMLCh* const localname, const XMLCh* const qname) override;
    void resetDocument() override;
    void setDocumentLocator(const xercesc::Locator* const locator) override;
    void startElement(const XMLCh* const uri, const XMLCh* const localname, const XMLCh* const qname,
                      const xercesc::Attributes& attributes) override;
    void error(const xercesc::SAXParseException& exception) override;
    void fatalError(const xercesc::SAXParseException& exception) override;
    void warning(const xercesc::SAXParseException& exception) override;
    void resetErrors() override;

    // The root folder and current file, for collection item factories.
    CPublicState m_publicState;

private:
    // ---- reserved elements ---------------------------------------------------------------
    bool OnDefine(const Tavro::Containers::IConstNamedAttributes& attributes);
    bool OnDefineEnd();
    bool OnUndefine(const Tavro::Containers::IConstNamedAttributes& attributes);
    bool OnUndefineEnd();
    bool OnTemplate(const Tavro::Containers::IConstNamedAttributes& attributes);
    bool OnTemplateEnd();
    bool OnInclude(const Tavro::Containers::IConstNamedAttributes& attributes);
    bool OnIncludeOnce(const Tavro::Containers::IConstNamedAttributes& attributes);
    bool OnVariable(const Tavro::Containers::IConstNamedAttributes& attributes);
    bool OnLocalVariable(const Tavro::Containers::IConstNamedAttributes& attributes);
    bool OnRepeat(const Tavro::Containers::IConstNamedAttributes& attributes);
    bool OnRepeatEnd();
    bool OnScript(const Tavro::Containers::IConstNamedAttributes& attributes);
    void RegisterReservedHandlers();
    // The attribute as a whole int ("" and absent are 0), else as a constant formula truncated
    // toward zero. A text that is neither, or a value that is not finite or leaves the int
    // range, is logged with the current line and gives false; out is then unchanged.
    bool ReadIntegerAttribute(const Tavro::Containers::IConstNamedAttributes& attributes, const char* name, int& out);
    // The file attribute resolved below the root folder ("" when absent).
    Tavro::Core::CCharString ResolveIncludePath(const Tavro::Containers::IConstNamedAttributes& attributes) const;
    // Counts one unit of work against the load budget; when it is spent, logs (once per load)
    // that name passed it and gives false.
    bool ConsumeBudget(const char* name);

    // ---- dispatch ------------------------------------------------------------------------
    bool DispatchStart(const char* name, Tavro::Containers::INamedAttributes& attributes);
    bool DispatchEnd(const char* name);
    // Whether name's base-type chain ends at a type that is not defined, within the limit.
    bool IsDefinitionChainSound(const char* name) const;
    // Starts skipping elements (this one and everything inside it) after a limit was passed;
    // logs the message as an error unless it is null.
    void RefuseElement(const char* message);
    void PopLocalVariables();
    // The template that name instantiates when its start reaches the template step of the
    // dispatch (not recorded, not in a definition block, not a defined name); null otherwise.
    IParsedTemplate* FindInstantiatedTemplate(const char* name);
    // Whether an instance element is refused by the recursion rule: its template already runs
    // kMaxTemplateInstantiations nested replays, or it was cut short.
    bool IsInstantiationRefused(const char* name);
    bool IsInstantiationRefused(IParsedTemplate& instantiated);
    // A template is cut short when one of its instantiations was refused by the recursion
    // rule, or any element by the nesting limit, while replays of it were running: from then
    // on every instantiation of it is refused until the outermost replay running (of any
    // template) has ended, so that the replays unwinding do not start it afresh.
    bool IsCutShort(IParsedTemplate& instantiated);
    void CutShort(IParsedTemplate& instantiated);
    // At both ends of a parse: definitions, templates, variables, pending instantiations,
    // local variables, an open content recording and the counters.
    void ResetParseState();
    void Log(int kind, const char* text);
    void LogSaxMessage(int kind, const char* prefix, const xercesc::SAXParseException& exception);
    // A path with a variant suffix inserted before its last '.', when that file exists.
    char* FindVariantFile(const Tavro::Containers::IConstNamedAttributes& attributes,
                          const std::vector<const char*>& parts);
    char* ResolvePath(const Tavro::Containers::IConstNamedAttributes& attributes, const char* name) const;

    using THandlerMap = std::unordered_map<Tavro::Core::CCharString, std::unique_ptr<TStartHandler>,
                                           Tavro::Core::CCharStringHash, Tavro::Core::CCharStringEquals>;
    using TEndHandlerMap = std::unordered_map<Tavro::Core::CCharString, std::unique_ptr<TEndHandler>,
                                              Tavro::Core::CCharStringHash, Tavro::Core::CCharStringEquals>;
    struct SLocalVariable
    {
        int level;
        Tavro::Core::CCharString name;
    };

    std::unordered_map<Tavro::Core::CCharString, bool, Tavro::Core::CCharStringHash, Tavro::Core::CCharStringEquals>
        m_fileExists;
    THandlerMap m_startHandlers;
    TEndHandlerMap m_endHandlers;
    Tavro::Core::IMessageLog* m_log;
    bool m_success = true;
    Tavro::Core::CCharString m_currentElementName;
    bool m_rootSeen = false;
    CDefineParser m_definitions;
    CTemplateParser m_templateRecorder;
    CTemplateParser m_repeatRecorder;
    int m_repeatCount = 0;
    int m_repeatStart = 0;
    Tavro::Core::CCharString m_repeatIndexList;
    Tavro::Core::CCharString m_repeatIndexName;
    bool m_recordingRepeat = false;
    std::unique_ptr<CTemplateParser> m_contentRecorder;
    const Tavro::Containers::IConstNamedAttributes* m_contentAttributes = nullptr;
    int m_contentDepth = 0;
    bool m_inDefinition = false;
    bool m_inUndefinition = false;
    bool m_recordingTemplate = false;
    xercesc::SAX2XMLReader* m_reader = nullptr;
    const xercesc::Locator* m_locator = nullptr;
    Tavro::Containers::CNamedAttributes m_variables;
    Tavro::Core::CCharString m_rootElementName;
    Tavro::Core::CCharString m_currentFile;
    Tavro::Core::CCharString m_rootFolder;
    std::set<Tavro::Core::CCharString> m_filesIncludedOnce;
    std::vector<std::unique_ptr<IParsedTemplateInstance>> m_openInstantiations;
    std::vector<SLocalVariable> m_localVariables;
    int m_depth = 0;

    // Bounds (SkinLanguageLimits.h).
    CSkinLoadBudget m_ownBudget;
    CSkinLoadBudget* m_budget;
    int m_openElements = 0;                            // starts dispatched and not yet ended
    int m_skippedElements = 0;                         // open elements being skipped after a refusal
    std::vector<IParsedTemplate*> m_cutShortTemplates; // see CutShort
    std::vector<IParsedTemplate*> m_runningTemplates;  // replays on the stack, innermost last
    // The normalised paths of the files being read, outermost first: a file on it is not read
    // again (an include cycle), and its size bounds the nesting.
    std::vector<Tavro::Core::CCharString> m_filesBeingRead;
};

} // namespace Tavro::SkinEngine
