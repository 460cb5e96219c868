/*
 * Reads skin XML files with the Xerces SAX reader and sends each element either to the reserved
 * elements (includes, definitions, templates, variables, repeats) or to handlers registered by the
 * caller. ParseFile clears the parse state, sets the root folder and calls IncludeFile.
 * IncludeFile builds one reader per file, refuses recursion, deep nesting and external entities,
 * and afterwards restores the outer file, reader and locator. The SAX callbacks convert names and
 * attributes and pass them to StartElement and EndElement. Those charge the shared load budget,
 * skip refused subtrees and limit nesting, then hand over to DispatchStart and DispatchEnd, which
 * pick the first case that applies. Template and repeat replays are run against the parser itself,
 * so their elements share the same nesting count, depth, local variables and cut-short list.
 */
#include "Tavro/SkinEngine/Language/CSkinParser.h"

#include "Tavro/Core/CFilePath.h"
#include "Tavro/Core/CStringTokenizer.h"
#include "Tavro/Core/IMessageLog.h"
#include "Tavro/Core/TArgReturnCommand.h"
#include "Tavro/Core/TReturnCommand.h"
#include "Tavro/Serialization/IReadDataStream.h"
#include "Tavro/Serialization/IWriteDataStream.h"
#include "Tavro/Serialization/IntToText.h"
#include "Tavro/SkinEngine/Formula/CFormulaParser.h"
#include "Tavro/SkinEngine/Language/CXMLNamedAttributes.h"
#include "Tavro/SkinEngine/Language/CXercesPlatform.h"
#include "Tavro/SkinEngine/Language/IParsedTemplate.h"
#include "Tavro/SkinEngine/Language/IParsedTemplateInstance.h"
#include "Tavro/SkinEngine/Language/SkinLanguageLimits.h"
#include "Tavro/SkinEngine/Language/XercesText.h"

#include <xercesc/framework/XMLPScanToken.hpp>
#include <xercesc/sax/Locator.hpp>
#include <xercesc/sax/SAXParseException.hpp>
#include <xercesc/sax2/Attributes.hpp>
#include <xercesc/sax2/XMLReaderFactory.hpp>
#include <xercesc/util/OutOfMemoryException.hpp>
#include <xercesc/util/SecurityManager.hpp>
#include <xercesc/util/XMLException.hpp>
#include <xercesc/util/XMLUni.hpp>

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <locale>
#include <sstream>

namespace Tavro::SkinEngine {

using Tavro::Containers::IConstNamedAttributes;
using Tavro::Containers::INamedAttributes;
using Tavro::Core::CCharString;
using Tavro::Core::IMessageLog;

namespace {

using TReservedStart = Tavro::Core::TArgReturnCommand<CSkinParser, bool, const IConstNamedAttributes&>;
using TReservedEnd = Tavro::Core::TReturnCommand<CSkinParser, bool>;

// Joins the parts in order into one string; every use builds a log message.
CCharString Concat(std::initializer_list<const char*> parts)
{
    CCharString text("");
    for (const char* part : parts)
        text.Append(part);
    return text;
}

// Whether value is finite and its truncation toward zero is an int.
bool TruncatesToInt(float value)
{
    // The bounds are -2^31 and 2^31 as floats. The upper one is excluded because 2147483647 has no
    // float of its own and rounds to 2147483648, which would overflow the cast. Infinities and NaN
    // fail isfinite.
    return std::isfinite(value) && value >= -2147483648.0f && value < 2147483648.0f;
}

// A variable's text for a formula's value: the integer when the value is a whole int, else at
// most 11 significant digits in general notation, whatever the process locale. Not-a-number
// is "nan" whatever its sign bit.
CCharString VariableText(float value)
{
    CCharString text;
    // Example: 3.0f gives "3", and -0.0f gives "0" because its int is 0 and 0.0f equals -0.0f.
    // 2.5f fails the equality and goes on to the stream.
    if (TruncatesToInt(value) && static_cast<float>(static_cast<int>(value)) == value)
    {
        Tavro::Serialization::ToString(static_cast<int>(value), text);
        return text;
    }
    // NaN is caught before the stream, which follows the sign bit.
    if (std::isnan(value))
        return CCharString("nan");
    std::ostringstream stream;
    // The classic locale gives '.' as the decimal point and no digit grouping, whatever the global
    // locale is.
    stream.imbue(std::locale::classic());
    // Under the default floatfield, precision means significant digits in %g style. Because the
    // value is widened to double, 0.1f prints as 0.10000000149.
    stream.precision(11);
    stream << static_cast<double>(value);
    return CCharString(stream.str().c_str());
}

bool IsFolder(const char* path)
{
    struct stat info;
    // A failing stat, such as a missing path or a denied one, counts as not a folder.
    return ::stat(path, &info) == 0 && S_ISDIR(info.st_mode);
}

} // namespace

// ---- public state --------------------------------------------------------------------------

bool CSkinParser::CPublicState::Serialize(Tavro::Serialization::IWriteDataStream& stream) const
{
    const bool root = stream.WriteString("rootFilePath", m_parser.m_rootFolder.GetString());
    const bool current = stream.WriteString("currentFile", m_parser.m_currentFile.GetString());
    // Both fields are written even when the first write fails; the result is true only if both
    // succeeded.
    return root && current;
}

bool CSkinParser::CPublicState::DeSerialize(const Tavro::Serialization::IReadDataStream& stream)
{
    char* root = nullptr;
    char* current = nullptr;
    const bool rootRead = stream.ReadString("rootFilePath", root);
    const bool currentRead = stream.ReadString("currentFile", current);
    // Both strings are adopted whatever the reads returned; the result is true only if both reads
    // succeeded.
    m_parser.m_rootFolder.Adopt(root);
    m_parser.m_currentFile.Adopt(current);
    return rootRead && currentRead;
}

// ---- construction and set-up ---------------------------------------------------------------

CSkinParser::CSkinParser(IMessageLog* log)
    : m_publicState(*this),
      m_log(log),
      m_definitions(log),
      m_templateRecorder("TEMPLATE", "TEMPLATE_INNER_CONTENT", log),
      m_repeatRecorder("REPEAT", nullptr, log),
      m_ownBudget(kMaxLoadElements),
      m_budget(&m_ownBudget)
{
    // The reserved elements get their handlers here, so a new parser knows INCLUDE, DEFINE,
    // TEMPLATE and the rest before the caller adds anything. m_budget points at the parser's own
    // budget until SetLoadBudget is called.
    RegisterReservedHandlers();
}

CSkinParser::~CSkinParser()
{
    ClearFileExistsCache();
    m_startHandlers.clear();
    m_endHandlers.clear();
    // Waiting instantiations point into the recorders' templates: they go first.
    m_openInstantiations.clear();
    // A content recording left open is dropped here, along with its partial template.
    m_contentRecorder.reset();
}

void CSkinParser::RegisterReservedHandlers()
{
    // Each command wraps a member function of this parser; SetStartElementHandler and
    // SetEndElementHandler take ownership of it.
    SetStartElementHandler("INCLUDE", new TReservedStart(this, &CSkinParser::OnInclude));
    SetStartElementHandler("INCLUDE_ONCE", new TReservedStart(this, &CSkinParser::OnIncludeOnce));
    SetStartElementHandler("DEFINE", new TReservedStart(this, &CSkinParser::OnDefine));
    SetEndElementHandler("DEFINE", new TReservedEnd(this, &CSkinParser::OnDefineEnd));
    SetStartElementHandler("UNDEFINE", new TReservedStart(this, &CSkinParser::OnUndefine));
    SetEndElementHandler("UNDEFINE", new TReservedEnd(this, &CSkinParser::OnUndefineEnd));
    SetStartElementHandler("TEMPLATE", new TReservedStart(this, &CSkinParser::OnTemplate));
    SetEndElementHandler("TEMPLATE", new TReservedEnd(this, &CSkinParser::OnTemplateEnd));
    SetStartElementHandler("VARIABLE", new TReservedStart(this, &CSkinParser::OnVariable));
    SetStartElementHandler("LOCAL_VARIABLE", new TReservedStart(this, &CSkinParser::OnLocalVariable));
    SetStartElementHandler("REPEAT", new TReservedStart(this, &CSkinParser::OnRepeat));
    SetEndElementHandler("REPEAT", new TReservedEnd(this, &CSkinParser::OnRepeatEnd));
    SetStartElementHandler("SCRIPT", new TReservedStart(this, &CSkinParser::OnScript));
}

bool CSkinParser::SetStartElementHandler(const char* element, TStartHandler* handler)
{
    // Taken into ownership before the null check, so the handler is deleted rather than leaked
    // when the element name is null.
    std::unique_ptr<TStartHandler> owned(handler);
    if (element == nullptr)
        return false;
    // A second handler for the same name replaces and deletes the first; this also lets a caller
    // replace a reserved element's handler.
    m_startHandlers[CCharString(element)] = std::move(owned);
    return true;
}

bool CSkinParser::SetEndElementHandler(const char* element, TEndHandler* handler)
{
    std::unique_ptr<TEndHandler> owned(handler);
    if (element == nullptr)
        return false;
    m_endHandlers[CCharString(element)] = std::move(owned);
    return true;
}

void CSkinParser::ResetElementHandlers()
{
    m_startHandlers.clear();
    m_endHandlers.clear();
    // The reserved handlers are registered again, so a reset never leaves INCLUDE and the others
    // unhandled.
    RegisterReservedHandlers();
}

void CSkinParser::SetRootElementName(const char* name)
{
    // An empty name turns off the root-element check in DispatchStart.
    m_rootElementName = name != nullptr ? name : "";
}

void CSkinParser::SetLoadBudget(CSkinLoadBudget* budget)
{
    // Null falls back to the parser's own budget. ParseFile resets only its own budget, so a
    // budget set here keeps counting across every parser that shares it.
    m_budget = budget != nullptr ? budget : &m_ownBudget;
}

// ---- reading -------------------------------------------------------------------------------

void CSkinParser::ResetParseState()
{
    // Instantiations left waiting by a parse cut short point into templates cleared below.
    m_openInstantiations.clear();
    // Called before and after each ParseFile, so definitions, templates, variables, recording
    // flags and counters never carry over from one load to the next.
    m_definitions.ClearDefinitions();
    m_templateRecorder.Clear();
    m_repeatRecorder.Clear();
    m_repeatCount = 0;
    m_repeatStart = 0;
    m_repeatIndexList = "";
    m_repeatIndexName = "";
    m_recordingRepeat = false;
    m_variables.Clear();
    m_localVariables.clear();
    m_filesIncludedOnce.clear();
    m_rootSeen = false;
    m_inDefinition = false;
    m_inUndefinition = false;
    m_recordingTemplate = false;
    m_depth = 0;
    // A recording left open would swallow every element of the next parse.
    m_contentRecorder.reset();
    m_contentAttributes = nullptr;
    m_contentDepth = 0;
    // With the nesting count and skip counter at zero, the first element of the next parse is
    // dispatched.
    m_openElements = 0;
    m_skippedElements = 0;
    m_cutShortTemplates.clear();
    m_runningTemplates.clear();
    m_filesBeingRead.clear();
}

bool CSkinParser::ParseFile(const char* path)
{
    // Release is called only when Acquire succeeded. On failure the error is logged and ParseFile
    // returns false without reading.
    const bool initialised = CXercesPlatform::Acquire();
    if (!initialised)
        Log(IMessageLog::eError, "Unknown internal error");
    ResetParseState();
    // m_success is set after the reset. Any failing element or SAX error during the read clears
    // it, and nothing sets it back before the load ends.
    m_success = true;
    // Only the own budget is reset: a shared one belongs to the parser that loads the skin and
    // keeps its count.
    if (m_budget == &m_ownBudget)
        m_ownBudget.Reset();

    bool result = false;
    if (initialised)
    {
        Tavro::Core::CFilePath normalised(path);
        normalised.Normalize();
        // The root folder is the normalised folder of the top file. INCLUDE paths are resolved
        // against it, and SAX messages name files relative to it.
        m_rootFolder.Adopt(normalised.GetFolder());
        result = IncludeFile(path);
    }

    // A second reset after the read frees this load's templates, instances and recordings at once,
    // instead of keeping them until the next load.
    ResetParseState();
    m_rootFolder = "";
    if (initialised)
        CXercesPlatform::Release();
    return result;
}

bool CSkinParser::IncludeFile(const char* path)
{
    // Collection items replay includes outside any ParseFile: the library must be up here too.
    CXercesPlatform::CUse xerces;
    const CCharString keptFile(m_currentFile);
    // The outer file and locator are saved and restored at the end, so messages after a nested
    // include name the including file again.
    const xercesc::Locator* keptLocator = m_locator;
    Tavro::Core::CFilePath normalised(path);
    normalised.Normalize();
    // The normalised path is the key for the recursion check, so spellings that normalise alike
    // compare equal.
    m_currentFile = normalised.GetPath();

    bool result = false;
    if (!xerces.IsAcquired())
    {
        // A missing library, a missing file or a folder is only logged here, without touching
        // m_success; the caller sees false. For INCLUDE, that false fails the parse through
        // StartElement.
        Log(IMessageLog::eError, "Unknown internal error");
    }
    else if (!FileExists(path))
    {
        Log(IMessageLog::eError, Concat({path, ": file does not exist"}).GetString());
    }
    else if (IsFolder(path))
    {
        // The reader cannot read a folder (and leaks on the attempt).
        Log(IMessageLog::eError, Concat({path, ": not a file"}).GetString());
    }
    else if (std::find(m_filesBeingRead.begin(), m_filesBeingRead.end(), m_currentFile) != m_filesBeingRead.end())
    {
        // Reading a file inside itself would never end.
        Log(IMessageLog::eError, Concat({m_currentFile.GetString(), ": recursive inclusion"}).GetString());
        m_success = false;
    }
    else if (static_cast<int>(m_filesBeingRead.size()) >= kMaxIncludeNesting)
    {
        CCharString text;
        text.Format("%s: files included too deeply (more than %d levels)", m_currentFile.GetString(),
                    kMaxIncludeNesting);
        Log(IMessageLog::eError, text.GetString());
        m_success = false;
    }
    else
    {
        // m_reader is restored after the read so it names the including file's reader again.
        xercesc::SAX2XMLReader* keptReader = m_reader;
        std::unique_ptr<xercesc::SAX2XMLReader> reader;
        // The security manager lives on the stack for the whole read, because the reader is given
        // only its address through the property.
        xercesc::SecurityManager security;
        // Pushed before the parse and popped after it whatever happens (every exception is
        // caught), so the list always holds the chain of files being read.
        m_filesBeingRead.push_back(m_currentFile);
        try
        {
            reader.reset(xercesc::XMLReaderFactory::createXMLReader());
            // This parser gets both the content and the error callbacks, so startElement,
            // endElement and the SAX error methods below run inside parse.
            reader->setContentHandler(this);
            reader->setErrorHandler(this);
            // A skin names no external document: loading one would reach outside the skin
            // folder, and an entity that expands without end would exhaust memory.
            reader->setFeature(xercesc::XMLUni::fgXercesLoadExternalDTD, false);
            reader->setFeature(xercesc::XMLUni::fgXercesDisableDefaultEntityResolution, true);
            security.setEntityExpansionLimit(kMaxEntityExpansions);
            reader->setProperty(xercesc::XMLUni::fgXercesSecurityManager, &security);
            m_reader = reader.get();
            reader->parse(path);
            // The result is the load's shared m_success. An error in any file read so far, not
            // only this one, makes it false.
            result = m_success;
        }
        catch (const xercesc::OutOfMemoryException&)
        {
            // Exceptions are logged and leave result false; m_success is left as it was.
            Log(IMessageLog::eError, "Out of memory");
        }
        catch (...)
        {
            Log(IMessageLog::eError, "Internal error");
        }
        m_filesBeingRead.pop_back();
        reader.reset();
        m_reader = keptReader;
    }

    m_currentFile = keptFile;
    m_locator = keptLocator;
    return result;
}

bool CSkinParser::FileExists(const char* path)
{
    // Null and empty paths are never passed to stat or cached.
    if (path == nullptr || *path == '\0')
        return false;
    const CCharString key(path);
    // Each path is checked with stat once, and the answer, true or false, is kept until
    // ClearFileExistsCache. A file created later in the same parser's life still reads as missing.
    const auto found = m_fileExists.find(key);
    if (found != m_fileExists.end())
        return found->second;
    struct stat info;
    const bool exists = ::stat(path, &info) == 0;
    m_fileExists.emplace(key, exists);
    return exists;
}

void CSkinParser::ClearFileExistsCache()
{
    m_fileExists.clear();
}

// ---- content recording ---------------------------------------------------------------------

void CSkinParser::BeginContentRecording(const IConstNamedAttributes* attributes)
{
    // A second call while recording is ignored; the first block and its attributes stay.
    if (m_contentRecorder)
        return;
    m_contentRecorder = std::make_unique<CTemplateParser>(nullptr, nullptr, nullptr);
    Tavro::Containers::CNamedAttributes id;
    id.SetAttribute("id", "RecordedContent");
    // The block is recorded as one template with the id RecordedContent, which EndContentRecording
    // detaches.
    m_contentRecorder->BeginTemplate(id);
    m_contentAttributes = attributes;
    // m_contentDepth counts the elements open inside the block. DispatchEnd hands an end to the
    // recorder only while it is above zero, so the end of the element that began the recording
    // still reaches that element's handler.
    m_contentDepth = 0;
}

IParsedTemplate* CSkinParser::EndContentRecording(const IConstNamedAttributes** attributesOut)
{
    // Cleared first, so the out pointer is null whenever no recording was open.
    if (attributesOut != nullptr)
        *attributesOut = nullptr;
    if (!m_contentRecorder)
        return nullptr;
    m_contentRecorder->EndTemplate();
    if (m_contentRecorder->HasDroppedElements())
    {
        CCharString text;
        text.Format("%s: elements nested deeper than %d levels in a recorded block, dropped",
                    m_currentElementName.GetString(), CTemplateNode::kMaxDepth);
        Log(IMessageLog::eError, text.GetString());
        // Elements lost to the depth limit fail the load even though the rest of the block is
        // returned.
        m_success = false;
    }
    // Taken out before the recorder is destroyed, so the template outlives it and goes to the
    // caller.
    IParsedTemplate* recorded = m_contentRecorder->GetTemplates().Detach("RecordedContent");
    m_contentRecorder.reset();
    if (attributesOut != nullptr)
        *attributesOut = m_contentAttributes;
    m_contentAttributes = nullptr;
    m_contentDepth = 0;
    return recorded;
}

// ---- reserved elements ---------------------------------------------------------------------

bool CSkinParser::OnDefine(const IConstNamedAttributes&)
{
    // While this flag is set, each element inside DEFINE becomes a type definition made from its
    // name and attributes, instead of being built.
    m_inDefinition = true;
    return true;
}

bool CSkinParser::OnDefineEnd()
{
    m_inDefinition = false;
    return true;
}

bool CSkinParser::OnUndefine(const IConstNamedAttributes&)
{
    // While this flag is set, each element inside UNDEFINE removes the definition of its name.
    m_inUndefinition = true;
    return true;
}

bool CSkinParser::OnUndefineEnd()
{
    m_inUndefinition = false;
    return true;
}

bool CSkinParser::OnTemplate(const IConstNamedAttributes& attributes)
{
    // The flag stays set when the definition is refused, so that the recorder drops the body.
    m_recordingTemplate = true;
    return m_templateRecorder.BeginTemplate(attributes);
}

bool CSkinParser::OnTemplateEnd()
{
    const bool dropped = m_templateRecorder.HasDroppedElements();
    const bool result = m_templateRecorder.EndTemplate();
    m_recordingTemplate = false;
    // A body that lost elements to the recorder's depth limit fails the TEMPLATE even when the
    // template itself was stored.
    return result && !dropped;
}

CCharString CSkinParser::ResolveIncludePath(const IConstNamedAttributes& attributes) const
{
    const char* file = attributes.GetAttribute("file");
    // A missing file attribute gives an empty path, which IncludeFile reports as a file that does
    // not exist.
    if (file == nullptr)
        return CCharString("");
    // Paths are relative to the root file's folder, not to the including file's, so a nested
    // include names files the way the top file would.
    Tavro::Core::CFilePath path(m_rootFolder.GetString());
    path.Append(file);
    path.Normalize();
    return CCharString(path.GetPath());
}

bool CSkinParser::OnInclude(const IConstNamedAttributes& attributes)
{
    return IncludeFile(ResolveIncludePath(attributes).GetString());
}

bool CSkinParser::OnIncludeOnce(const IConstNamedAttributes& attributes)
{
    const CCharString path = ResolveIncludePath(attributes);
    // Entered before the read, a missing file included: the next INCLUDE_ONCE of it is quiet.
    if (!m_filesIncludedOnce.insert(path).second)
        return true;
    return IncludeFile(path.GetString());
}

bool CSkinParser::OnVariable(const IConstNamedAttributes& attributes)
{
    const char* id = attributes.GetAttribute("id");
    // Fails without storing anything.
    if (id == nullptr || *id == '\0')
    {
        Log(IMessageLog::eError, "mandatory id for VARIABLE attribute empty or missing");
        return false;
    }
    const char* override = attributes.GetAttribute("override");
    // Redefining without override="true" only warns; the new value replaces the old either way.
    if (m_variables.GetAttribute(id) != nullptr && (override == nullptr || std::strcmp(override, "true") != 0))
        Log(IMessageLog::eWarning,
            Concat({id, " variable already in use. New definition will overwrite previous one."}).GetString());

    const char* formula = attributes.GetAttribute("formula");
    // Without a formula the plain value is stored; an absent value is stored as an empty string.
    if (formula == nullptr)
    {
        const char* value = attributes.GetAttribute("value");
        m_variables.SetAttribute(id, value != nullptr ? value : "");
        return true;
    }
    // The formula is evaluated once, here, and the variable keeps the text of the result: a value
    // of 0.25 stores "0.25", a value of 4 stores "4".
    const std::unique_ptr<Tavro::Math::IConstant> constant(CFormulaParser().ParseConstant(formula));
    if (!constant)
    {
        Log(IMessageLog::eError, Concat({id, ":'", formula, "' is an invalid formula."}).GetString());
        return false;
    }
    m_variables.SetAttribute(id, VariableText(constant->GetValue()).GetString());
    return true;
}

bool CSkinParser::OnLocalVariable(const IConstNamedAttributes& attributes)
{
    const char* id = attributes.GetAttribute("id");
    // Read before OnVariable stores the id. A local that overwrites an existing variable is never
    // queued for removal, so the outer name keeps the new value after the scope ends.
    const bool existed = id != nullptr && m_variables.GetAttribute(id) != nullptr;
    const bool result = OnVariable(attributes);
    // The depth counts this element already: the variable belongs to the element holding it.
    if (!existed && id != nullptr && *id != '\0')
        m_localVariables.push_back({m_depth - 1, CCharString(id)});
    return result;
}

bool CSkinParser::ReadIntegerAttribute(const IConstNamedAttributes& attributes, const char* name, int& out)
{
    const char* value = attributes.GetAttribute(name);
    const char* text = value != nullptr ? value : "";
    // A missing or empty attribute reads as 0 and succeeds.
    if (*text == '\0')
    {
        out = 0;
        return true;
    }
    char* end = nullptr;
    errno = 0;
    const long integer = std::strtol(text, &end, 10);
    // Only a whole decimal integer takes this path; text like "2*3" or "5 " goes to the formula
    // parser. A plain integer outside the int range fails here and gets no second try as a
    // formula.
    if (end != text && *end == '\0')
    {
        if (errno != ERANGE && integer >= INT_MIN && integer <= INT_MAX)
        {
            out = static_cast<int>(integer);
            return true;
        }
    }
    else if (const std::unique_ptr<Tavro::Math::IConstant> constant{CFormulaParser().ParseConstant(text)})
    {
        const float number = constant->GetValue();
        // Fractional results truncate toward zero: 2.9 gives 2, and -2.9 gives -2.
        if (TruncatesToInt(number))
        {
            out = static_cast<int>(number);
            return true;
        }
    }
    CCharString line;
    // The line comes from the current locator, or 0 when none has been set.
    Tavro::Serialization::ToString(m_locator != nullptr ? static_cast<int>(m_locator->getLineNumber()) : 0, line);
    Log(IMessageLog::eError, Concat({"Line ", line.GetString(), ":'", text, "' is an invalid formula."}).GetString());
    return false;
}

bool CSkinParser::OnRepeat(const IConstNamedAttributes& attributes)
{
    bool ok = true;
    if (!ReadIntegerAttribute(attributes, "count", m_repeatCount))
    {
        m_repeatCount = 0;
        ok = false;
    }
    if (!ReadIntegerAttribute(attributes, "start", m_repeatStart))
    {
        m_repeatStart = 0;
        ok = false;
    }
    const char* indexList = attributes.GetAttribute("index_list");
    m_repeatIndexList = indexList != nullptr ? indexList : "";
    if (indexList != nullptr && attributes.GetAttribute("count") != nullptr)
        Log(IMessageLog::eWarning, "REPEAT: index_list attribute overrides count attribute");
    // The limit applies to count only. An index_list may name any number of items, each charged to
    // the budget as it replays.
    if (m_repeatIndexList.GetLength() == 0 && m_repeatCount > kMaxRepeatCount)
    {
        CCharString text;
        text.Format("REPEAT: count %d is above the limit of %d, nothing is repeated", m_repeatCount, kMaxRepeatCount);
        Log(IMessageLog::eError, text.GetString());
        m_repeatCount = 0;
        ok = false;
    }

    // Recording starts even when ok is false, so the body's elements are swallowed rather than
    // built once in place.
    m_recordingRepeat = true;
    Tavro::Containers::CNamedAttributes id;
    id.SetAttribute("id", "RepeatTemplate");
    m_repeatRecorder.BeginTemplate(id);
    const char* indexName = attributes.GetAttribute("index_name");
    // The parameter that carries the index defaults to the name "index".
    m_repeatIndexName = indexName != nullptr ? indexName : "index";
    return ok;
}

bool CSkinParser::OnRepeatEnd()
{
    const bool dropped = m_repeatRecorder.HasDroppedElements();
    m_repeatRecorder.EndTemplate();
    m_recordingRepeat = false;
    // Detached before Clear, so the body survives for the replays below.
    const std::unique_ptr<IParsedTemplate> body(m_repeatRecorder.GetTemplates().Detach("RepeatTemplate"));
    const int count = m_repeatCount;
    const int start = m_repeatStart;
    const CCharString indexList(m_repeatIndexList);
    const CCharString indexName(m_repeatIndexName);
    // The recorder is free again: a REPEAT met during the replay records and replays on its own.
    m_repeatRecorder.Clear();
    m_repeatCount = 0;
    m_repeatStart = 0;
    m_repeatIndexList = "";
    m_repeatIndexName = "";
    if (!body)
        return !dropped;

    bool withinBudget = true;
    const auto replay = [&](const char* index) {
        // Iterations count as work of their own: a body without elements still takes time.
        withinBudget = ConsumeBudget("REPEAT");
        if (!withinBudget)
            return;
        Tavro::Containers::CNamedAttributes parameters;
        // Each iteration instantiates the body with one parameter: the index name set to the
        // current index text.
        parameters.SetAttribute(indexName.GetString(), index);
        // Raising the depth around the replay makes local variables at the body's top level belong
        // to this iteration, so PopLocalVariables removes them right after it.
        ++m_depth;
        // A REPEAT body has no inner-content marker: every replay completes.
        const std::unique_ptr<IParsedTemplateInstance> waiting(body->CreateInstance(parameters, *this));
        --m_depth;
        PopLocalVariables();
    };
    if (indexList.GetLength() > 0)
    {
        // Items are split on ';': index_list="a;b" replays with the index a, then b.
        Tavro::Core::CStringTokenizer items(indexList, ';');
        for (items.First(); !items.IsEnd() && withinBudget; items.Next())
            replay(items.GetToken().GetString());
    }
    else
    {
        CCharString index;
        // start + i is computed wide: it may leave the int range near its ends.
        for (int i = 0; i < count && withinBudget; ++i)
        {
            // Example: start 2147483647 and count 2 give the indexes 2147483647 and 2147483648.
            const long long value = static_cast<long long>(start) + i;
            index.Format("%lld", value);
            replay(index.GetString());
        }
    }
    // Running out of budget stops the loop and fails the REPEAT.
    return !dropped && withinBudget;
}

bool CSkinParser::OnScript(const IConstNamedAttributes& attributes)
{
    if (attributes.GetAttribute("src") == nullptr)
    {
        Log(IMessageLog::eError, "SCRIPT: missing mandatory src attribute.");
        return false;
    }
    // A SCRIPT with src is accepted; it produces this warning and does nothing else.
    Log(IMessageLog::eWarning, "SCRIPT: current engine does not supports scripts.");
    return true;
}

// ---- dispatch ------------------------------------------------------------------------------

bool CSkinParser::ConsumeBudget(const char* name)
{
    if (m_budget->Consume())
        return true;
    // Every element after exhaustion is refused, but only the first refusal logs the message.
    if (m_budget->TakeExhaustionReport())
    {
        CCharString text;
        text.Format("%s: the skin dispatches more than %d elements in one load", name, m_budget->GetLimit());
        Log(IMessageLog::eError, text.GetString());
    }
    return false;
}

void CSkinParser::RefuseElement(const char* message)
{
    if (message != nullptr)
        Log(IMessageLog::eError, message);
    // The value 1 counts the refused element itself. StartElement raises the counter for each
    // child and EndElement lowers it for each end, so dispatch resumes after the refused element's
    // own end.
    m_skippedElements = 1;
}

bool CSkinParser::StartElement(const char* name, INamedAttributes& attributes)
{
    bool result = false;
    if (m_skippedElements > 0)
    {
        // Inside a refused subtree nothing is charged or dispatched, and the false result fails
        // the parse.
        ++m_skippedElements;
    }
    else if (!ConsumeBudget(name))
    {
        RefuseElement(nullptr);
    }
    else if (m_openElements >= kMaxDispatchNesting && !IsInstantiationRefused(name))
    {
        // An instance element refused by the recursion rule replays nothing: it passes here
        // and meets that rule, whose message it deserves. Every template whose replay is
        // running is cut short: once its replays stop at this depth, they must not branch
        // into new ones that reach it again.
        for (IParsedTemplate* running : m_runningTemplates)
            CutShort(*running);
        CCharString text;
        text.Format("%s: elements nested more than %d levels deep (replays and includes counted)", name,
                    kMaxDispatchNesting);
        RefuseElement(text.GetString());
    }
    else
    {
        // Raised only for dispatched elements. EndElement lowers it in the matching case, so
        // skipped elements never change it.
        ++m_openElements;
        result = DispatchStart(name, attributes);
    }
    // Any false result clears m_success for the rest of the load.
    m_success = m_success && result;
    return result;
}

bool CSkinParser::EndElement(const char* name)
{
    bool result = false;
    if (m_skippedElements > 0)
    {
        --m_skippedElements;
    }
    else
    {
        result = DispatchEnd(name);
        --m_openElements;
    }
    m_success = m_success && result;
    return result;
}

bool CSkinParser::IsDefinitionChainSound(const char* name) const
{
    // Walks the base types from name and keeps every type seen; a type that comes back means a
    // cycle. Example: A based on B based on A stops when A returns.
    std::vector<CCharString> seen{CCharString(name)};
    for (const char* base = m_definitions.GetBaseType(name); base != nullptr; base = m_definitions.GetBaseType(base))
    {
        // A chain of at most kMaxDefinitionChain base types passes; one more fails.
        if (static_cast<int>(seen.size()) > kMaxDefinitionChain)
            return false;
        for (const CCharString& type : seen)
            if (type.Equals(base))
                return false;
        seen.emplace_back(base);
    }
    return true;
}

bool CSkinParser::DispatchStart(const char* name, INamedAttributes& attributes)
{
    // The cases are tried in order, and the first that applies takes the element.
    // FindInstantiatedTemplate must mirror the cases that come before the template step.
    if (m_recordingRepeat)
    {
        // While a REPEAT body is recorded, every element is stored unsubstituted, reserved ones
        // included.
        m_repeatRecorder.StartElement(name, attributes);
        return true;
    }
    if (m_inDefinition)
    {
        // Raised before the reserved-name check because the element's end still reaches the
        // handler step of DispatchEnd, which lowers the depth.
        ++m_depth;
        // No name with a start handler can be defined, whether the handler is reserved or
        // registered by a caller.
        if (m_startHandlers.count(CCharString(name)) != 0)
        {
            Log(IMessageLog::eError,
                Concat(
                    {name, ": you cannot redefine reserved elements. Please choose another name for your definition"})
                    .GetString());
            return false;
        }
        // Variables are substituted now, so the definition keeps the values they had at DEFINE
        // time.
        m_variables.SubstituteVariablesInValues(attributes, '$');
        m_definitions.Define(name, attributes);
        return true;
    }
    if (m_recordingTemplate)
    {
        m_templateRecorder.StartElement(name, attributes);
        return true;
    }
    if (m_inUndefinition)
    {
        ++m_depth;
        m_definitions.Undefine(name);
        return true;
    }
    // m_rootSeen is reset only by ResetParseState, so the root check happens once per load. With
    // root SKIN, a first element <SKIN> passes and any later <SKIN> fails.
    if (m_rootElementName.GetLength() > 0)
    {
        if (!m_rootSeen)
        {
            m_rootSeen = true;
            if (!m_rootElementName.Equals(name))
            {
                Log(IMessageLog::eError,
                    Concat({"Invalid file: root element must be '", m_rootElementName.GetString(), "'"}).GetString());
                return false;
            }
        }
        else if (m_rootElementName.Equals(name))
        {
            Log(IMessageLog::eError,
                Concat({"Invalid file: '", m_rootElementName.GetString(), "' is reserved for root element"})
                    .GetString());
            return false;
        }
    }
    if (m_definitions.GetBaseType(name) != nullptr)
    {
        if (!IsDefinitionChainSound(name))
        {
            CCharString text;
            text.Format("%s: the definitions of this element form a cycle or a chain of more than %d", name,
                        kMaxDefinitionChain);
            Log(IMessageLog::eError, text.GetString());
            return false;
        }
        // The element is dispatched again under its base type through StartElement, which charges
        // the budget and the nesting count once more. The inner result is not returned, but
        // StartElement has already folded it into m_success.
        const CCharString base(m_definitions.Resolve(name, attributes));
        StartElement(base.GetString(), attributes);
        return true;
    }
    // Substitution comes after the alias step, so an aliased element is substituted when it is
    // dispatched under its base.
    m_variables.SubstituteVariablesInValues(attributes, '$');

    if (IParsedTemplate* found = m_templateRecorder.GetTemplates().Find(name))
    {
        if (IsInstantiationRefused(*found))
        {
            // The refusal fails the parse. The first one is reported; the instance elements
            // met while the replays unwind are refused silently, so that a body holding the
            // instance twice ends after as many replays as one holding it once.
            if (!IsCutShort(*found))
            {
                CCharString text;
                text.Format("Recursion detected: '%s has been recursively instantiated more than %d times.", name,
                            kMaxTemplateInstantiations);
                Log(IMessageLog::eWarning, text.GetString());
                CutShort(*found);
            }
            // A null entry keeps m_openInstantiations in step with template ends, because
            // DispatchEnd pops one entry for each template end.
            m_openInstantiations.emplace_back(nullptr);
            return false;
        }
        ++m_depth;
        // m_runningTemplates lists the templates whose replay is on the stack, so the nesting
        // limit in StartElement can cut all of them short.
        m_runningTemplates.push_back(found);
        IParsedTemplateInstance* instance = found->CreateInstance(attributes, *this);
        m_runningTemplates.pop_back();
        // The outermost replay has ended: templates cut short may be instantiated again.
        if (m_runningTemplates.empty())
            m_cutShortTemplates.clear();
        --m_depth;
        PopLocalVariables();
        // An instance stopped at the inner-content marker waits here until DispatchEnd resumes it
        // at the element's end.
        m_openInstantiations.emplace_back(instance);
        return true;
    }
    if (m_contentRecorder && m_contentDepth >= 0)
    {
        ++m_contentDepth;
        m_contentRecorder->StartElement(name, attributes);
        return true;
    }

    ++m_depth;
    const auto handler = m_startHandlers.find(CCharString(name));
    if (handler != m_startHandlers.end())
        return handler->second->Execute(attributes);
    // Unknown elements are logged only as information and still succeed.
    Log(IMessageLog::eInformation, Concat({"Skipping '", name, "': unknown tag"}).GetString());
    return true;
}

bool CSkinParser::DispatchEnd(const char* name)
{
    // While a REPEAT body is recorded, ends go to the recorder, except the end that closes the
    // recording, which falls through to the REPEAT end handler.
    if (m_recordingRepeat && m_repeatRecorder.GetRecordingStackSize() != 1 &&
        !(CCharString(name).Equals("REPEAT") && m_repeatRecorder.GetDepth() < 1))
    {
        m_repeatRecorder.EndElement(name);
        return true;
    }
    // The same rule applies to a TEMPLATE body and its closing end.
    if (m_recordingTemplate && m_templateRecorder.GetRecordingStackSize() != 1 &&
        !(CCharString(name).Equals("TEMPLATE") && m_templateRecorder.GetDepth() < 1))
    {
        m_templateRecorder.EndElement(name);
        return true;
    }
    if (!m_inDefinition && !m_inUndefinition && m_definitions.GetBaseType(name) != nullptr)
    {
        // A start refused for its unsound chain dispatched nothing under a base type.
        if (IsDefinitionChainSound(name))
        {
            const CCharString base(m_definitions.GetBaseType(name));
            // The end is forwarded under the direct base type, which in turn forwards to its own
            // base.
            EndElement(base.GetString());
        }
        return true;
    }
    if (m_templateRecorder.GetTemplates().Find(name) != nullptr)
    {
        if (!m_openInstantiations.empty())
        {
            // The latest waiting entry belongs to this element, because entries are pushed at
            // starts and popped at ends in nesting order.
            std::unique_ptr<IParsedTemplateInstance> instance = std::move(m_openInstantiations.back());
            m_openInstantiations.pop_back();
            if (instance)
                instance->Resume();
        }
        return true;
    }
    if (m_contentRecorder && m_contentDepth > 0)
    {
        --m_contentDepth;
        m_contentRecorder->EndElement(name);
        return true;
    }

    bool result = true;
    const auto handler = m_endHandlers.find(CCharString(name));
    if (handler != m_endHandlers.end())
        result = handler->second->Execute();
    // Every end reaching this step lowers the depth, matching the rise made at the start, and
    // drops the local variables of levels now closed.
    --m_depth;
    PopLocalVariables();
    return result;
}

IParsedTemplate* CSkinParser::FindInstantiatedTemplate(const char* name)
{
    // The cases of DispatchStart that come before the template step and take the element.
    if (m_recordingRepeat || m_inDefinition || m_recordingTemplate || m_inUndefinition ||
        m_definitions.GetBaseType(name) != nullptr)
        return nullptr;
    return m_templateRecorder.GetTemplates().Find(name);
}

bool CSkinParser::IsInstantiationRefused(const char* name)
{
    IParsedTemplate* instantiated = FindInstantiatedTemplate(name);
    return instantiated != nullptr && IsInstantiationRefused(*instantiated);
}

bool CSkinParser::IsInstantiationRefused(IParsedTemplate& instantiated)
{
    // Refused when the template is cut short, or when kMaxTemplateInstantiations instances of it
    // are already active.
    return IsCutShort(instantiated) || instantiated.GetActiveInstantiations() >= kMaxTemplateInstantiations;
}

bool CSkinParser::IsCutShort(IParsedTemplate& instantiated)
{
    return std::find(m_cutShortTemplates.begin(), m_cutShortTemplates.end(), &instantiated) !=
           m_cutShortTemplates.end();
}

void CSkinParser::CutShort(IParsedTemplate& instantiated)
{
    // A template with no active instance is not listed, since none of its replays is running to
    // cut short.
    if (instantiated.GetActiveInstantiations() > 0 && !IsCutShort(instantiated))
        m_cutShortTemplates.push_back(&instantiated);
}

void CSkinParser::PopLocalVariables()
{
    // Locals are stacked in the order they were declared, so popping from the back while the level
    // is above the depth removes those whose holder has ended.
    while (!m_localVariables.empty() && m_localVariables.back().level > m_depth)
    {
        m_variables.RemoveAttribute(m_localVariables.back().name.GetString());
        m_localVariables.pop_back();
    }
}

// ---- SAX callbacks -------------------------------------------------------------------------

void CSkinParser::characters(const XMLCh* const, const XMLSize_t)
{
}

void CSkinParser::resetDocument()
{
}

void CSkinParser::resetErrors()
{
}

void CSkinParser::setDocumentLocator(const xercesc::Locator* const locator)
{
    // The locator belongs to the reader of the file being read; IncludeFile restores the outer one
    // afterwards.
    m_locator = locator;
}

void CSkinParser::startElement(const XMLCh* const, const XMLCh* const, const XMLCh* const qname,
                               const xercesc::Attributes& attributes)
{
    // Kept in a member for messages such as the dropped-elements error in EndContentRecording.
    m_currentElementName = XercesText::ToUtf8(qname);
    CXMLNamedAttributes converted;
    // The attributes are copied into a changeable set because DispatchStart substitutes variables
    // in their values.
    for (XMLSize_t i = 0; i < attributes.getLength(); ++i)
        converted.AddXMLAttribute(attributes.getQName(i), attributes.getValue(i));
    // The dispatch may read other files, which change the current element name.
    const CCharString name(m_currentElementName);
    StartElement(name.GetString(), converted);
}

void CSkinParser::endElement(const XMLCh* const, const XMLCh* const, const XMLCh* const qname)
{
    const CCharString name(XercesText::ToUtf8(qname));
    EndElement(name.GetString());
}

void CSkinParser::LogSaxMessage(int kind, const char* prefix, const xercesc::SAXParseException& exception)
{
    Tavro::Core::CFilePath file(m_currentFile.GetString());
    // Messages name the file relative to the root folder.
    file.MakeRelative(m_rootFolder.GetString());
    CCharString text;
    // The prefix is a format string with one %d, which receives the line number.
    text.Format(prefix, static_cast<int>(exception.getLineNumber()));
    text.Append(XercesText::ToUtf8(exception.getMessage()));
    text.Append(" (");
    text.Append(file.GetPath());
    text.Append(")");
    Log(kind, text.GetString());
}

void CSkinParser::error(const xercesc::SAXParseException& exception)
{
    m_success = false;
    LogSaxMessage(IMessageLog::eError, "line %d: ", exception);
}

void CSkinParser::fatalError(const xercesc::SAXParseException& exception)
{
    m_success = false;
    LogSaxMessage(IMessageLog::eError, "Fatal error line %d: ", exception);
}

void CSkinParser::warning(const xercesc::SAXParseException& exception)
{
    // Warnings are logged without clearing m_success.
    LogSaxMessage(IMessageLog::eWarning, "%d: ", exception);
}

void CSkinParser::Log(int kind, const char* text)
{
    // Without a log, messages are dropped.
    if (m_log != nullptr)
        m_log->Log(kind, text, 0);
}

} // namespace Tavro::SkinEngine
