/*
 * Builds a skin model from MODEL elements. It registers parser element handlers that create
 * objects and queue commands, and at the end of the MODEL it runs the queued commands in phases:
 * pre-link, collection counts, then links. It then applies the persistent and exposed id lists,
 * clears its state and enables the target. An optional pre-parse pass reads the file only to fill
 * the exposure filter, and that filter decides which properties the main pass publishes.
 * COLLECTION and FOREACH bodies are recorded by the parser and turned into item factories that
 * replay them per item into child models. When an expose-to model is set, dictionary lookups and
 * exposure use that model, and the target's objects are added into it at the end.
 */
#include "Tavro/SkinEngine/Model/CSkinModelFactory.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "Tavro/Containers/TIConstValueIterator.h"
#include "Tavro/Core/CStringTokenizer.h"
#include "Tavro/Core/IMessageLog.h"
#include "Tavro/Core/IRefreshTime.h"
#include "Tavro/Core/TArgCommand.h"
#include "Tavro/Core/TArgCommandWrapper.h"
#include "Tavro/Core/TArgReturnCommand.h"
#include "Tavro/Core/TReturnCommand.h"
#include "Tavro/CoreUtilities/TDestroyAdapter.h"
#include "Tavro/DataModel/IReverse.h"
#include "Tavro/DataModel/Objects/CParamInfo.h"
#include "Tavro/DataModel/Objects/CParamValueToText.h"
#include "Tavro/DataModel/Templates/TCaptureValueWrapper.h"
#include "Tavro/DataModel/Templates/TConstCaptureValueWrapper.h"
#include "Tavro/Runtime/IDynamicObject.h"
#include "Tavro/SkinEngine/ISkinModel.h"
#include "Tavro/SkinEngine/Language/CSkinLoadBudget.h"
#include "Tavro/SkinEngine/Language/CSkinParser.h"
#include "Tavro/SkinEngine/Language/IParsedTemplate.h"
#include "Tavro/SkinEngine/Language/IParsedTemplateInstance.h"
#include "Tavro/SkinEngine/Language/ISkinDynamicObjectsDictionary.h"
#include "Tavro/SkinEngine/Language/SkinLanguageLimits.h"
#include "Tavro/SkinEngine/Model/CForEachSkinCollection.h"
#include "Tavro/SkinEngine/Model/CSkinCollection.h"
#include "Tavro/SkinEngine/Model/CSkinModelCollectionItemFactory.h"
#include "Tavro/SkinEngine/Model/ISkinModelExposure.h"
#include "Tavro/SkinEngine/Model/SkinCollectionLimits.h"
#include "Tavro/SkinEngine/Model/CSkinModel.h"
#include "Tavro/SkinEngine/Model/TConnectByRefWithIdCommand.h"
#include "Tavro/SkinEngine/Model/SkinModelFactoryDetail.h"

namespace Tavro::SkinEngine {

using Containers::IConstNamedAttributes;
using Core::IMessageLog;
using DataModel::Objects::CParamInfo;
using DataModel::Objects::IConstParamInfo;
using SkinModelFactoryDetail::IsAttributeEqual;
using SkinModelFactoryDetail::kBooleanType;
using SkinModelFactoryDetail::kIntegerType;
using SkinModelFactoryDetail::kObjectInfoAndDefault;
using SkinModelFactoryDetail::kOwned;

namespace {

using TStartCommand = Core::TArgReturnCommand<CSkinModelFactory, bool, const IConstNamedAttributes&>;
using TEndCommand = Core::TReturnCommand<CSkinModelFactory, bool>;
using TCountCommand = Core::TArgCommandWrapper<Core::TArgCommand<CSkinCollection, int32_t>>;
using TSourceCommand = TConnectByRefWithIdCommand<CForEachSkinCollection, DataModel::IConstCollection>;

using CRefreshTimeWrapper = DataModel::TCaptureValueWrapper<Core::IRefreshTime, IConstParamInfo, CParamInfo, int32_t,
                                                            int32_t, Core::CEventProvider>;
using CCountWrapper = DataModel::TCaptureValueWrapper<Containers::ICount, IConstParamInfo, CParamInfo, int32_t, int32_t,
                                                      Core::CEventProvider>;
using CConstCountWrapper = DataModel::TConstCaptureValueWrapper<Containers::IConstCount, IConstParamInfo, CParamInfo,
                                                                int32_t, Core::CEventProvider>;
using CConstEnableWrapper =
    DataModel::TConstCaptureValueWrapper<Core::IConstEnable, IConstParamInfo, CParamInfo, bool, Core::CEventProvider>;

// A value format is "+- 0" flags, a width of at most two digits and, after at most one '.',
// a precision of at most two digits: nothing that printf could read as another conversion.
bool IsValueFormatAcceptable(const char* format)
{
    // A null or empty format is rejected, so a bare "%f" is never built from it.
    if (format == nullptr || *format == '\0')
        return false;
    const char* c = format;
    // Flag characters may repeat in any order; '0' is consumed here too, so "08" reads as flag '0'
    // and width 8.
    while (*c == '+' || *c == '-' || *c == ' ' || *c == '0')
        ++c;
    int digits = 0;
    // Width: a third digit rejects the format. For example, "123" fails, while "12" passes.
    while (*c >= '0' && *c <= '9')
    {
        if (++digits > 2)
            return false;
        ++c;
    }
    if (*c == '.')
    {
        ++c;
        digits = 0;
        while (*c >= '0' && *c <= '9')
        {
            if (++digits > 2)
                return false;
            ++c;
        }
    }
    // Any character left over rejects the format. For example, "5.2e" stops at 'e' and fails,
    // while "+8.3" passes.
    return *c == '\0';
}

} // namespace

CSkinModelFactory::CSkinModelFactory(Core::IMessageLog* log, CSkinParser* parser, ISkinModel* target,
                                     ISkinModel* exposeTo)
    : m_log(log),
      m_parser(parser),
      m_target(target),
      m_exposeTo(nullptr),
      m_objects(nullptr),
      m_exposure(nullptr),
      m_preParsed(false),
      m_pendingForEach(nullptr),
      m_pendingCollection(nullptr)
{
    // The dictionary and filter are chosen before the handlers exist. Handlers are registered
    // right away, so a factory used only for a replay, without Parse, already answers MODEL
    // elements.
    SetExposeModel(exposeTo);
    RegisterHandlers();
}

CSkinModelFactory::~CSkinModelFactory()
{
    // Queued commands that never ran are dropped here.
    Reset();
}

void CSkinModelFactory::SetExposeModel(ISkinModel* exposeTo)
{
    m_exposeTo = exposeTo;
    // With no expose-to model, the target's own dictionary and filter are used, so the target must
    // not be null in that case.
    ISkinModel* source = exposeTo != nullptr ? exposeTo : m_target;
    m_objects = &source->GetObjects();
    m_exposure = &source->GetExposure();
}

const std::shared_ptr<CSkinLoadBudget>& CSkinModelFactory::GetItemBudget()
{
    // Made on first need when none was set; every item factory this factory creates then shares
    // the same budget.
    if (!m_itemBudget)
        m_itemBudget = std::make_shared<CSkinLoadBudget>(kMaxLoadElements);
    return m_itemBudget;
}

void CSkinModelFactory::Log(int kind, const char* text)
{
    // With a null log, messages are dropped.
    if (m_log != nullptr)
        m_log->Log(kind, text, 0);
}

// ---- passes ---------------------------------------------------------------------------------

bool CSkinModelFactory::PreParse(const char* path)
{
    // Only the pre-parse handlers are registered, so this pass creates no objects; it only records
    // exposures and replays collection bodies.
    m_parser->ResetElementHandlers();
    m_parser->SetRootElementName("MODEL");
    Log(IMessageLog::eInformation, "Pre-Parsing the model...");
    RegisterPreParseHandlers();
    m_preParsed = m_parser->ParseFile(path);
    // The attribute copies kept for open recordings are no longer needed once the file is read.
    m_preParseAttributes.clear();
    return m_preParsed;
}

bool CSkinModelFactory::Parse(const char* path, bool usePreParse)
{
    // If a pre-parse already ran, or none is wanted, every id is exposed through "*". Otherwise
    // the pre-parse runs now, and only what it exposed is published.
    if (m_preParsed || !usePreParse)
    {
        m_exposure->Expose("*");
    }
    else if (!PreParse(path))
    {
        Log(IMessageLog::eError, "Fatal error: model parsing failed");
        return false;
    }
    Log(IMessageLog::eInformation, "Parsing the model...");
    // The pre-parse handlers are replaced by the full set for the real pass.
    m_parser->ResetElementHandlers();
    m_parser->SetRootElementName("MODEL");
    RegisterHandlers();
    if (!m_parser->ParseFile(path))
    {
        Log(IMessageLog::eError, "Fatal error: model parsing failed");
        return false;
    }
    return true;
}

void CSkinModelFactory::RegisterHandlers()
{
    CSkinParser& p = *m_parser;
    p.SetStartElementHandler("MODEL", new TStartCommand(this, &CSkinModelFactory::OnModel));
    p.SetEndElementHandler("MODEL", new TEndCommand(this, &CSkinModelFactory::OnModelEnd));
    // Both element names append to the same persistent-id list.
    p.SetStartElementHandler("PERSISTENT_PARAMS", new TStartCommand(this, &CSkinModelFactory::OnPersistentObjects));
    p.SetStartElementHandler("PERSISTENT_OBJECTS", new TStartCommand(this, &CSkinModelFactory::OnPersistentObjects));
    p.SetStartElementHandler("EXPOSED_OBJECTS", new TStartCommand(this, &CSkinModelFactory::OnExposedObjects));
    p.SetStartElementHandler("COLLECTION", new TStartCommand(this, &CSkinModelFactory::OnCollection));
    p.SetEndElementHandler("COLLECTION", new TEndCommand(this, &CSkinModelFactory::OnCollectionEnd));
    p.SetStartElementHandler("FOREACH", new TStartCommand(this, &CSkinModelFactory::OnForEach));
    p.SetEndElementHandler("FOREACH", new TEndCommand(this, &CSkinModelFactory::OnForEachEnd));
    // Each object element gets only a start handler; objects are complete when their start tag is
    // read.
    const struct
    {
        const char* element;
        bool (CSkinModelFactory::*handler)(const IConstNamedAttributes&);
    } objects[] = {
        {"PARAM", &CSkinModelFactory::OnParam},
        {"FORMULA_PARAM", &CSkinModelFactory::OnFormulaParam},
        {"CURVE", &CSkinModelFactory::OnCurve},
        {"FORMULA_CURVE", &CSkinModelFactory::OnFormulaCurve},
        {"FORMULA_SURFACE", &CSkinModelFactory::OnFormulaSurface},
        {"STRING", &CSkinModelFactory::OnString},
        {"CURVE_VALUE_PARAM", &CSkinModelFactory::OnCurveValueParam},
        {"SURFACE_VALUE_PARAM", &CSkinModelFactory::OnSurfaceValueParam},
        {"CURVE_FROM_PARAM_OVER_TIME", &CSkinModelFactory::OnCurveFromParamOverTime},
        {"SURFACE_FROM_CURVE_OVER_TIME", &CSkinModelFactory::OnSurfaceFromCurveOverTime},
        {"PARAM_ANIMATOR", &CSkinModelFactory::OnParamAnimator},
        {"PARAM_LINK", &CSkinModelFactory::OnParamLink},
        {"PARAM_TO_STRING_LINK", &CSkinModelFactory::OnParamToStringLink},
        {"CURVE_LINK", &CSkinModelFactory::OnCurveLink},
        {"STRING_LINK", &CSkinModelFactory::OnStringLink},
        {"PARAM_ANIMATED_LINK", &CSkinModelFactory::OnParamAnimatedLink},
        {"PARAM_MULTI_LINK", &CSkinModelFactory::OnParamMultiLink},
        {"CURVE_MULTI_LINK", &CSkinModelFactory::OnCurveMultiLink},
        {"STRING_MULTI_LINK", &CSkinModelFactory::OnStringMultiLink},
        {"PARAM_CONNECTION", &CSkinModelFactory::OnParamConnection},
    };
    for (const auto& entry : objects)
        p.SetStartElementHandler(entry.element, new TStartCommand(this, entry.handler));
}

void CSkinModelFactory::RegisterPreParseHandlers()
{
    CSkinParser& p = *m_parser;
    // During pre-parse, only id lists, collection bodies and the ids of object elements matter.
    p.SetStartElementHandler("PERSISTENT_PARAMS", new TStartCommand(this, &CSkinModelFactory::PreParseObjectLists));
    p.SetStartElementHandler("PERSISTENT_OBJECTS", new TStartCommand(this, &CSkinModelFactory::PreParseObjectLists));
    p.SetStartElementHandler("EXPOSED_OBJECTS", new TStartCommand(this, &CSkinModelFactory::PreParseObjectLists));
    p.SetStartElementHandler("COLLECTION", new TStartCommand(this, &CSkinModelFactory::PreParseCollection));
    p.SetEndElementHandler("COLLECTION", new TEndCommand(this, &CSkinModelFactory::PreParseCollectionEnd));
    p.SetStartElementHandler("FOREACH", new TStartCommand(this, &CSkinModelFactory::PreParseForEach));
    p.SetEndElementHandler("FOREACH", new TEndCommand(this, &CSkinModelFactory::PreParseForEachEnd));
    const struct
    {
        const char* element;
        bool (CSkinModelFactory::*handler)(const IConstNamedAttributes&);
    } objects[] = {
        {"PARAM", &CSkinModelFactory::PreParseObject},
        {"CURVE", &CSkinModelFactory::PreParseObject},
        {"STRING", &CSkinModelFactory::PreParseObject},
        {"FORMULA_PARAM", &CSkinModelFactory::PreParseFormulaParam},
        {"FORMULA_CURVE", &CSkinModelFactory::PreParseFormulaCurve},
        {"FORMULA_SURFACE", &CSkinModelFactory::PreParseFormulaSurface},
        {"PARAM_ANIMATOR", &CSkinModelFactory::PreParseParamIdObject},
        {"CURVE_FROM_PARAM_OVER_TIME", &CSkinModelFactory::PreParseParamIdObject},
        {"SURFACE_FROM_CURVE_OVER_TIME", &CSkinModelFactory::PreParseSurfaceFromCurveOverTime},
        {"CURVE_VALUE_PARAM", &CSkinModelFactory::PreParseCurveValueParam},
        {"SURFACE_VALUE_PARAM", &CSkinModelFactory::PreParseSurfaceValueParam},
        {"PARAM_LINK", &CSkinModelFactory::PreParseLink},
        {"PARAM_TO_STRING_LINK", &CSkinModelFactory::PreParseLink},
        {"CURVE_LINK", &CSkinModelFactory::PreParseLink},
        {"STRING_LINK", &CSkinModelFactory::PreParseLink},
        {"PARAM_ANIMATED_LINK", &CSkinModelFactory::PreParseLink},
        {"PARAM_MULTI_LINK", &CSkinModelFactory::PreParseMultipleLink},
        {"CURVE_MULTI_LINK", &CSkinModelFactory::PreParseMultipleLink},
        {"STRING_MULTI_LINK", &CSkinModelFactory::PreParseMultipleLink},
        {"PARAM_CONNECTION", &CSkinModelFactory::PreParseConnection},
    };
    for (const auto& entry : objects)
        p.SetStartElementHandler(entry.element, new TStartCommand(this, entry.handler));
}

// ---- MODEL and the link phase -----------------------------------------------------------------

bool CSkinModelFactory::OnModel(const IConstNamedAttributes& attributes)
{
    // -1 stands for "absent". An explicit -1 therefore also leaves the refresh time unchanged.
    const int defaultPeriod = ReadIntAttribute(attributes, "refresh_time_ms", -1);
    ISkinDynamicObjectsDictionary& objects = m_target->GetObjects();
    Containers::TIConstValueIterator<const char*>* ids = objects.NewIdIterator();
    // Only objects that already exist in the target and offer IRefreshTime are touched.
    for (ids->First(); !ids->IsEnd(); ids->Next())
    {
        const char* id = ids->GetValue();
        Runtime::IDynamicObject* object = objects.Find(id);
        auto* timed =
            object == nullptr ? nullptr : static_cast<Core::IRefreshTime*>(object->GetObject(Core::IRefreshTime::GUID));
        if (timed == nullptr)
            continue;
        Core::CCharString name(id);
        name.Append("_refresh_time");
        // A per-object "<id>_refresh_time" wins over the model-wide value. For example,
        // refresh_time_ms="50" and meter_refresh_time="20" give meter 20 and every other timed
        // object 50; with neither attribute, the period is left as it is.
        const int period = ReadIntAttribute(attributes, name.GetString(), -1);
        if (period != -1)
            timed->SetRefreshTime(period);
        else if (defaultPeriod != -1)
            timed->SetRefreshTime(defaultPeriod);
    }
    // The iterator from NewIdIterator is deleted here.
    delete ids;

    m_target->SetName(attributes.GetAttribute("id"));
    // A skin runs this handler on its SKIN element and again on its MODEL part (and a model may
    // read more than one MODEL element): "alive" is the model's own, registered by the first.
    if (m_exposure->GetParamExposure("alive") != 0 && m_exposeTo == nullptr &&
        m_target->GetObjects().Find("alive") == nullptr)
        CreateAliveParam();
    return true;
}

bool CSkinModelFactory::OnModelEnd()
{
    // Any failed add or command turns the result false, but every later step still runs.
    bool result = true;
    if (m_exposeTo != nullptr)
    {
        // The target's own objects are added to the expose-to dictionary under the same ids; a
        // refused add counts as failure.
        ISkinDynamicObjectsDictionary& own = m_target->GetObjects();
        Containers::TIConstValueIterator<const char*>* ids = own.NewIdIterator();
        for (ids->First(); !ids->IsEnd(); ids->Next())
        {
            const char* id = ids->GetValue();
            if (!m_objects->Add(id, own.Find(id), 0))
                result = false;
        }
        delete ids;
    }

    Log(IMessageLog::eInformation, "Pre-Linking objects (managing dynamic collections)...");
    // Each list is taken over before it runs: a command may create items whose factories
    // queue and run commands of their own.
    TLinkCommands preLink;
    preLink.swap(m_preLinkList);
    for (std::unique_ptr<Core::TIReturnCommand<bool>>& command : preLink)
    {
        if (!command->Execute())
            result = false;
        KeepReference(std::move(command));
    }

    // Counts are set after the pre-link commands have given FOREACH collections their sources, and
    // before the links look ids up in the dictionary.
    Log(IMessageLog::eInformation, "Setting up collections count...");
    std::list<std::unique_ptr<Core::ICommand>> counts;
    counts.swap(m_countList);
    for (std::unique_ptr<Core::ICommand>& command : counts)
    {
        command->Execute();
        // Count commands are deleted right after running; they are never kept as references.
        command.reset();
    }

    // Links run last, so they see the objects added by the phases above.
    Log(IMessageLog::eInformation, "Linking objects...");
    TLinkCommands links;
    links.swap(m_linkList);
    for (std::unique_ptr<Core::TIReturnCommand<bool>>& command : links)
    {
        if (!command->Execute())
            result = false;
        KeepReference(std::move(command));
    }

    Log(IMessageLog::eInformation, "Storing objects information...");
    {
        // The list is the ';'-joined text built by AppendId, so each token is one id.
        Core::CStringTokenizer tokens(m_persistentIds, ';');
        for (tokens.First(); !tokens.IsEnd(); tokens.Next())
        {
            const char* id = tokens.GetToken().GetString();
            bool made = m_target->MakePersistent(id, true);
            // With an expose-to model, an id must become persistent in both the target and the
            // parent; a failure only logs a warning and does not change the result.
            if (made && m_exposeTo != nullptr)
                made = m_exposeTo->MakePersistent(id, true);
            if (!made)
            {
                Core::CCharString text(id);
                text.Append(": cannot make object persistent (already persistent or unknown object).");
                Log(IMessageLog::eWarning, text.GetString());
            }
        }
    }
    {
        Core::CStringTokenizer tokens(m_exposedIds, ';');
        for (tokens.First(); !tokens.IsEnd(); tokens.Next())
        {
            const char* id = tokens.GetToken().GetString();
            // Exposure applies to the target only; a failure is a warning and does not change the
            // result.
            if (!m_target->Expose(id))
            {
                Core::CCharString text(id);
                text.Append(": cannot expose object (already exposed or unknown object).");
                Log(IMessageLog::eWarning, text.GetString());
            }
        }
    }

    Log(IMessageLog::eInformation, "Cleaning...");
    // The target is enabled only after everything is linked, so a published "alive" turns true at
    // this point.
    Reset();
    m_target->SetEnabled(true);
    return result;
}

void CSkinModelFactory::QueueModelLink(Core::TIReturnCommand<bool>* command)
{
    m_linkList.emplace_back(command);
    // The entry marks the command as queued by this factory for its target, which KeepReference
    // requires before it keeps the command.
    m_modelReferences.insert(command);
}

void CSkinModelFactory::KeepReference(std::unique_ptr<Core::TIReturnCommand<bool>> command)
{
    // Kept right after it ran, so that an object removed by a later command's effects is let
    // go of. Kept by the model whose dictionary it looked up, tagged with the target model,
    // which drops it when disposed. Only the references of objects the target model owns are
    // kept (commands queued by others, whose targets live elsewhere, are deleted as before);
    // with another kind of model nothing is kept.
    const bool owned = m_modelReferences.erase(command.get()) > 0;
    // Objects are looked up in the expose-to model when there is one, and otherwise in the target;
    // both models must be CSkinModel for anything to be kept.
    auto* lookup = dynamic_cast<CSkinModel*>(m_exposeTo != nullptr ? m_exposeTo : m_target);
    auto* owner = dynamic_cast<CSkinModel*>(m_target);
    auto* reference = dynamic_cast<ISkinModelReference*>(command.get());
    // A command that fails any check is deleted when it goes out of scope here.
    if (!owned || lookup == nullptr || owner == nullptr || reference == nullptr || &lookup->GetObjects() != m_objects)
        return;
    lookup->GetReferences().Keep(reference, owner);
    command.release(); // reference is the same object, owned by the references now
    owner->NoteReferencesKeptIn(lookup->GetReferences());
}

void CSkinModelFactory::Reset()
{
    m_persistentIds.Clear(true);
    m_exposedIds.Clear(true);
    m_preParsed = false;
    m_preLinkList.clear();
    m_countList.clear();
    m_linkList.clear();
    // The pointer set is cleared with the lists, so stale entries cannot match commands created
    // later.
    m_modelReferences.clear();
}

// ---- id lists -----------------------------------------------------------------------------------

void CSkinModelFactory::AppendId(Core::CCharString& list, const char* id)
{
    // ';' goes only between entries. For example, "a" followed by "b;c" gives "a;b;c"; a single
    // appended value may hold several ids.
    if (list.GetLength() > 0)
        list.Append(";");
    list.Append(id);
}

bool CSkinModelFactory::OnPersistentObjects(const IConstNamedAttributes& attributes)
{
    // When "param_ids" is present, "object_ids" is not read.
    const char* ids = attributes.GetAttribute("param_ids");
    if (ids == nullptr)
        ids = attributes.GetAttribute("object_ids");
    // An empty value adds nothing.
    if (ids != nullptr && *ids != '\0')
        AppendId(m_persistentIds, ids);
    return true;
}

bool CSkinModelFactory::OnExposedObjects(const IConstNamedAttributes& attributes)
{
    const char* ids = attributes.GetAttribute("object_ids");
    if (ids != nullptr && *ids != '\0')
        AppendId(m_exposedIds, ids);
    return true;
}

bool CSkinModelFactory::PreParseObjectLists(const IConstNamedAttributes& attributes)
{
    // Both lists are exposed during pre-parse, and each token may be a wildcard pattern.
    ExposeIdList(attributes.GetAttribute("object_ids"));
    ExposeIdList(attributes.GetAttribute("param_ids"));
    return true;
}

void CSkinModelFactory::ExposeAttributeId(const IConstNamedAttributes& attributes, const char* name)
{
    const char* value = attributes.GetAttribute(name);
    // A missing attribute exposes nothing.
    if (value != nullptr)
        m_exposure->Expose(value);
}

void CSkinModelFactory::AddPersistentId(const char* id)
{
    // A null id is appended as "".
    AppendId(m_persistentIds, id == nullptr ? "" : id);
}

void CSkinModelFactory::RecordPersistentAndExposed(const char* id, const IConstNamedAttributes& attributes)
{
    // Elements without an id record nothing.
    if (id == nullptr)
        return;
    // Only the value "true" marks an id persistent or exposed.
    if (IsAttributeEqual(attributes, "persistent", "true"))
        AppendId(m_persistentIds, id);
    if (IsAttributeEqual(attributes, "exposed", "true"))
        AppendId(m_exposedIds, id);
}

void CSkinModelFactory::ExposeIdList(const char* ids)
{
    if (ids == nullptr)
        return;
    const Core::CCharString text(ids);
    Core::CStringTokenizer tokens(text, ';');
    // Each ';'-separated token is exposed on its own.
    for (tokens.First(); !tokens.IsEnd(); tokens.Next())
        m_exposure->Expose(tokens.GetToken().GetString());
}

// ---- COLLECTION and FOREACH ---------------------------------------------------------------

int CSkinModelFactory::ReadIntAttribute(const IConstNamedAttributes& attributes, const char* name, int defaultValue)
{
    // Reads a decimal integer from the start of the value. Text after the digits is ignored, so
    // "12px" gives 12. A value with no leading number, or an absent attribute, gives defaultValue.
    const char* text = attributes.GetAttribute(name);
    if (text == nullptr)
        return defaultValue;
    char* end = nullptr;
    errno = 0;
    const long long value = std::strtoll(text, &end, 10);
    if (end == text)
        return defaultValue;
    // Results are clamped to the int range. For example, "99999999999" gives INT_MAX.
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

bool CSkinModelFactory::ReadCollectionCount(const IConstNamedAttributes& attributes, int& count, int& minCount,
                                            int& maxCount)
{
    // An absent count gives 0, an absent min_count gives 0, and an absent max_count gives INT_MAX.
    count = ReadIntAttribute(attributes, "count", 0);
    minCount = ReadIntAttribute(attributes, "min_count", 0);
    maxCount = ReadIntAttribute(attributes, "max_count", INT_MAX);
    const struct
    {
        const char* name;
        int value;
    } values[] = {{"count", count}, {"min_count", minCount}, {"max_count", maxCount}};
    // Any negative value refuses the whole element, and the caller starts the collection empty.
    for (const auto& v : values)
    {
        if (v.value < 0)
        {
            Core::CCharString text;
            text.Format("COLLECTION: attribute '%s' cannot be negative (%d); the collection starts empty.", v.name,
                        v.value);
            Log(IMessageLog::eError, text.GetString());
            return false;
        }
    }
    // The initial size is count, raised to min_count and then lowered to max_count, so max_count
    // wins a conflict. For example, count 3, min 5 and max 4 give 4, with "max_count" named as the
    // source.
    const char* source = "count";
    int initial = count;
    if (initial < minCount)
    {
        initial = minCount;
        source = "min_count";
    }
    if (initial > maxCount)
    {
        initial = maxCount;
        source = "max_count";
    }
    // A size above the collection limit is refused rather than clamped.
    if (initial > kMaxSkinCollectionCount)
    {
        Core::CCharString text;
        text.Format("COLLECTION: attribute '%s' gives %d items, more than %d; the collection starts empty.", source,
                    initial, static_cast<int>(kMaxSkinCollectionCount));
        Log(IMessageLog::eError, text.GetString());
        return false;
    }
    count = initial;
    return true;
}

bool CSkinModelFactory::OnCollection(const IConstNamedAttributes& attributes)
{
    // Recording starts before any early return, so OnCollectionEnd always has a recording to
    // close.
    m_parser->BeginContentRecording(nullptr);
    // The body of a COLLECTION that fails here belongs to no collection, never to one opened
    // earlier.
    m_pendingCollection = nullptr;
    const char* id = attributes.GetAttribute("id");
    if (id == nullptr)
    {
        Log(IMessageLog::eError, "Cannot create collection, id field is empty.");
        return false;
    }
    // A named collection is registered in the target under its id. A nameless one can only be
    // destroyed with the target.
    auto* collection = new CSkinCollection(id);
    m_pendingCollection = collection;
    m_pendingForEach = nullptr;
    if (const char* itemName = attributes.GetAttribute("item_name"))
        collection->SetItemName(itemName);
    if (*id != '\0')
        m_target->AddCollection(id, collection, kOwned);
    else
        m_target->AddDestroy(new CoreUtilities::TDestroyAdapter<CSkinCollection>(collection));

    int count = 0;
    int minCount = 0;
    int maxCount = INT_MAX;
    const bool countRead = ReadCollectionCount(attributes, count, minCount, maxCount);
    // After a refused count, the count param still describes an empty collection with no upper
    // limit.
    if (!countRead)
    {
        count = 0;
        minCount = 0;
        maxCount = INT_MAX;
    }
    const bool result = CreateCollectionCountParam(collection, id, count, minCount, maxCount);
    RecordPersistentAndExposed(id, attributes);
    // The count is applied later, in the count phase of OnModelEnd. A refused count queues
    // nothing, so the collection stays empty.
    if (countRead)
        m_countList.emplace_back(new TCountCommand(collection, &CSkinCollection::SetCount, count));
    // Returns false if the count param failed or the count was refused; the collection still
    // exists either way.
    return result && countRead;
}

bool CSkinModelFactory::OnForEach(const IConstNamedAttributes& attributes)
{
    // As in OnCollection, recording starts first and the previous pending FOREACH is forgotten
    // before any early return.
    m_parser->BeginContentRecording(nullptr);
    m_pendingForEach = nullptr;
    const char* sources = attributes.GetAttribute("collection_id");
    if (sources == nullptr)
    {
        Log(IMessageLog::eError, "Cannot create \"foreach\" collection, collection_id field is empty.");
        return false;
    }
    const char* id = attributes.GetAttribute("id");
    auto* collection = new CForEachSkinCollection(id);
    m_pendingForEach = collection;
    m_pendingCollection = nullptr;
    if (const char* itemName = attributes.GetAttribute("item_name"))
        collection->SetItemName(itemName);
    // FOREACH may have no id. A nameless one is only registered for disconnect.
    if (id != nullptr && *id != '\0')
        m_target->AddConstCollection(id, collection, kOwned);
    else
        m_target->AddDisconnect(collection, kOwned);

    // The count is read-only and follows the collection, which gets its items from its sources.
    const bool result = CreateForEachCountParam(collection, id == nullptr ? "" : id);
    const Core::CCharString text(sources);
    Core::CStringTokenizer tokens(text, ';');
    for (tokens.First(); !tokens.IsEnd(); tokens.Next())
    {
        // Each ';'-separated source id becomes a pre-link command. The command looks the id up in
        // this factory's dictionary, which is the parent's when there is an expose-to model.
        auto* command = new TSourceCommand(m_objects, collection, &CForEachSkinCollection::AddSource,
                                           tokens.GetToken().GetString(), &CForEachSkinCollection::ReleaseSource);
        m_preLinkList.emplace_back(command);
        // The command is marked as this factory's own, so KeepReference keeps it once it has run.
        m_modelReferences.insert(command);
    }
    return result;
}

ISkinCollectionItemFactory* CSkinModelFactory::EndRecordingIntoItemFactory()
{
    // No recorded body, or an empty one, yields no item factory.
    IParsedTemplate* body = m_parser->EndContentRecording(nullptr);
    if (body == nullptr)
        return nullptr;
    if (!CSkinModelCollectionItemFactory::HasContent(*body))
    {
        // Nothing recorded: the collection gets no item factory.
        delete body;
        return nullptr;
    }
    // Items always expose into the outermost model. Inside an item replay, the parent is this
    // factory's own expose-to model, so nested collections also expose into the top model.
    ISkinModel* parent = m_exposeTo != nullptr ? m_exposeTo : m_target;
    // The parser's public state is copied into the item factory, and the budget is shared.
    return new CSkinModelCollectionItemFactory(parent, body, m_parser->m_publicState, GetItemBudget());
}

bool CSkinModelFactory::OnCollectionEnd()
{
    // Handed over also when null, so that the collection is no longer pending.
    return SetCollectionItemFactory(EndRecordingIntoItemFactory());
}

bool CSkinModelFactory::OnForEachEnd()
{
    // Same as OnCollectionEnd, for the pending FOREACH.
    return SetForEachItemFactory(EndRecordingIntoItemFactory());
}

namespace {

// Hands factory to the pending collection and clears the slot; with none pending, factory is
// deleted.
template <class TCollection>
void HandOverItemFactory(TCollection*& pending, ISkinCollectionItemFactory* factory)
{
    TCollection* collection = pending;
    // The slot is cleared before the hand-over, so a later end tag never finds this collection
    // again.
    pending = nullptr;
    if (collection == nullptr)
        delete factory;
    else if (factory != nullptr)
        collection->SetItemFactory(factory);
}

} // namespace

bool CSkinModelFactory::SetCollectionItemFactory(ISkinCollectionItemFactory* factory)
{
    HandOverItemFactory(m_pendingCollection, factory);
    return true;
}

bool CSkinModelFactory::SetForEachItemFactory(ISkinCollectionItemFactory* factory)
{
    HandOverItemFactory(m_pendingForEach, factory);
    return true;
}

bool CSkinModelFactory::PreParseCollection(const IConstNamedAttributes& attributes)
{
    // Each open recording keeps its own attribute copy in the list, so nested COLLECTION and
    // FOREACH recordings do not share one.
    m_preParseAttributes.push_back(std::make_unique<Containers::CNamedAttributes>(attributes));
    // The copy's address goes to the parser, which hands it back at the end to say which recording
    // closed.
    m_parser->BeginContentRecording(m_preParseAttributes.back().get());
    return true;
}

bool CSkinModelFactory::PreParseForEach(const IConstNamedAttributes& attributes)
{
    return PreParseCollection(attributes);
}

bool CSkinModelFactory::PreParseCollectionEnd()
{
    return ReplayPreParseRecording(false);
}

bool CSkinModelFactory::PreParseForEachEnd()
{
    return ReplayPreParseRecording(true);
}

// Replays a pre-parse recording once, with the item name bound to "<id>[*]". The pre-parse
// handlers then see ids built from it and expose patterns that cover every item.
bool CSkinModelFactory::ReplayPreParseRecording(bool forEach)
{
    const IConstNamedAttributes* attributes = nullptr;
    std::unique_ptr<IParsedTemplate> body(m_parser->EndContentRecording(&attributes));
    // The copy handed to the recording is released whatever the parser hands back.
    std::unique_ptr<Containers::CNamedAttributes> copy;
    // The copy is found by address and removed from the list, whether or not the body can be
    // replayed.
    for (auto it = m_preParseAttributes.begin(); it != m_preParseAttributes.end(); ++it)
    {
        if (it->get() == attributes)
        {
            copy = std::move(*it);
            m_preParseAttributes.erase(it);
            break;
        }
    }
    // With no body, or an unknown attribute copy, nothing is replayed and the pass goes on.
    if (body == nullptr || copy == nullptr)
        return true;

    const char* itemName = copy->GetAttribute("item_name");
    // Without item_name, the body refers to its item as "item_id".
    if (itemName == nullptr)
        itemName = "item_id";
    const char* id = copy->GetAttribute("id");
    Containers::CNamedAttributes parameters;
    Core::CCharString value(id == nullptr ? "" : id);
    value.Append("[*]");
    parameters.SetAttribute(itemName, value.GetString());
    if (forEach)
    {
        if (const char* sources = copy->GetAttribute("collection_id"))
        {
            const Core::CCharString text(sources);
            Core::CStringTokenizer tokens(text, ';');
            for (tokens.First(); !tokens.IsEnd(); tokens.Next())
            {
                // Each FOREACH source also binds "<source>_<item name>" to "<source>[*]". For
                // example, collection_id="a;b" with no item_name adds "a_item_id" = "a[*]" and
                // "b_item_id" = "b[*]".
                Core::CCharString name(tokens.GetToken());
                name.Append("_");
                name.Append(itemName);
                Core::CCharString pattern(tokens.GetToken());
                pattern.Append("[*]");
                parameters.SetAttribute(name.GetString(), pattern.GetString());
            }
        }
    }
    // The instance is deleted at once; the replay already ran the pre-parse handlers through the
    // parser.
    delete body->CreateInstance(parameters, *m_parser);
    return true;
}

// ---- exposed properties -------------------------------------------------------------------

bool CSkinModelFactory::CreateCollectionCountParam(CSkinCollection* collection, const char* id, int count, int minCount,
                                                   int maxCount)
{
    // Nothing can name the count of a nameless collection: it gets none, so that any number
    // of nameless collections coexist.
    if (*id == '\0')
        return true;
    Core::CCharString name(id);
    name.Append(".count");
    // Flags 0 mean "<id>.count" and its parts are not exposed, so no param is made and nothing
    // fails.
    const int flags = m_exposure->GetParamExposure(name.GetString());
    if (flags == 0)
        return true;
    CParamInfo info;
    // The param's range and default are min_count, max_count and the initial count, typed as an
    // integer.
    DescribeProperty(info, name.GetString(), static_cast<float>(minCount), static_cast<float>(maxCount), nullptr,
                     static_cast<float>(count), kIntegerType, nullptr);
    Containers::ICount* target = collection;
    // The wrapper reads and writes the collection's count and follows its count-changed event.
    auto* wrapper = new CCountWrapper(target, &Containers::IConstCount::GetCount, &Containers::ICount::SetCount,
                                      nullptr, nullptr, &collection->GetCountChangedEvent(), nullptr, nullptr);
    wrapper->GetWritableInfo().CopyFrom(info);
    // Published with the filter's flags, owned by the target.
    return m_target->AddParamDisconnectable(name.GetString(), wrapper, flags, kOwned);
}

bool CSkinModelFactory::CreateForEachCountParam(CForEachSkinCollection* collection, const char* id)
{
    if (*id == '\0')
        return true;
    Core::CCharString name(id);
    name.Append(".count");
    const int flags = m_exposure->GetParamExposure(name.GetString());
    if (flags == 0)
        return true;
    CParamInfo info;
    DescribeProperty(info, name.GetString(), 0.0f, 2147483648.0f, nullptr, static_cast<float>(collection->GetCount()),
                     kIntegerType, nullptr);
    Containers::IConstCount* target = collection;
    auto* wrapper = new CConstCountWrapper(target, &Containers::IConstCount::GetCount,
                                           &collection->GetCountChangedEvent(), nullptr, nullptr);
    wrapper->GetWritableInfo().CopyFrom(info);
    return m_target->AddConstParamDisconnectable(name.GetString(), wrapper, flags, kOwned);
}

bool CSkinModelFactory::CreateAliveParam()
{
    CParamInfo info;
    // A boolean from 0 to 1 with the labels "asleep;alive" and default 0. It uses fixed flags
    // instead of the filter's bits.
    DescribeProperty(info, "alive", 0.0f, 1.0f, "asleep;alive", 0.0f, kBooleanType, nullptr);
    Core::IConstEnable* target = m_target;
    // The param reads IsEnabled on the target, which OnModelEnd sets true at its end.
    auto* wrapper = new CConstEnableWrapper(target, &Core::IConstEnable::IsEnabled, &m_target->GetEnabledChangedEvent(),
                                            nullptr, nullptr);
    wrapper->GetWritableInfo().CopyFrom(info);
    return m_target->AddConstParamDisconnectable("alive", wrapper, kObjectInfoAndDefault, kOwned);
}

bool CSkinModelFactory::CreateEnableParam(Core::IEnable* target, const IConstNamedAttributes& attributes,
                                          const char* prefix)
{
    Core::CCharString property(prefix == nullptr ? "" : prefix);
    property.Append("enabled");
    // The name is prefix followed by "enabled". The target is enabled unless that attribute is
    // exactly "false", so an absent attribute enables it.
    target->SetEnabled(!IsAttributeEqual(attributes, property.GetString(), "false"));
    const char* id = attributes.GetAttribute("id");
    // An object without an id gets the setting but no published property.
    if (id == nullptr || *id == '\0')
        return true;
    return ExposeBooleanProperty(target, id, property.GetString(), "disabled;enabled", &Core::IConstEnable::IsEnabled,
                                 &Core::IEnable::SetEnabled, &target->GetEnabledChangedEvent());
}

bool CSkinModelFactory::CreateReverseParam(DataModel::IReverse* target, const IConstNamedAttributes& attributes,
                                           const char* prefix)
{
    Core::CCharString property(prefix == nullptr ? "" : prefix);
    property.Append("reverse");
    // Reverse is on only for the value "true".
    target->SetReverse(IsAttributeEqual(attributes, property.GetString(), "true"));
    const char* id = attributes.GetAttribute("id");
    if (id == nullptr || *id == '\0')
        return true;
    return ExposeBooleanProperty(target, id, property.GetString(), "normal;reverse", &DataModel::IReverse::IsReversed,
                                 &DataModel::IReverse::SetReverse, &target->GetReverseChangedEvent());
}

bool CSkinModelFactory::CreateRefreshTimeParam(Core::IRefreshTime* target, const IConstNamedAttributes& attributes,
                                               const char* name)
{
    const char* property = name == nullptr ? "refresh_time_ms" : name;
    // The current period is both the fallback for an absent or non-numeric attribute and the
    // published default.
    const int32_t old = target->GetRefreshTime();
    target->SetRefreshTime(ReadIntAttribute(attributes, property, old));
    const char* id = attributes.GetAttribute("id");
    if (id == nullptr || *id == '\0')
        return true;
    Core::CCharString fullName(id);
    // The published name is "<id>.<property>", for example "meter.refresh_time_ms".
    fullName.Append(".");
    fullName.Append(property);
    const int flags = m_exposure->GetParamExposure(fullName.GetString());
    if (flags == 0)
        return true;
    CParamInfo info;
    // The range is 0 to 1000000 in "ms". No changed event is passed to the wrapper.
    DescribeProperty(info, fullName.GetString(), 0.0f, 1000000.0f, nullptr, static_cast<float>(old), kIntegerType,
                     "ms");
    auto* wrapper =
        new CRefreshTimeWrapper(target, &Core::IRefreshTime::GetRefreshTime, &Core::IRefreshTime::SetRefreshTime,
                                nullptr, nullptr, nullptr, nullptr, nullptr);
    wrapper->GetWritableInfo().CopyFrom(info);
    return m_target->AddParamDisconnectable(fullName.GetString(), wrapper, flags, kOwned);
}

// ---- value formats --------------------------------------------------------------------------

bool CSkinModelFactory::ReadValueFormat(DataModel::Objects::CParamValueToText& text,
                                        const IConstNamedAttributes& attributes)
{
    if (const char* format = attributes.GetAttribute("value_format"))
    {
        // An accepted format is wrapped as a printf float conversion. For example, "+.2" becomes
        // "%+.2f".
        if (IsValueFormatAcceptable(format))
        {
            Core::CCharString printfFormat("%");
            printfFormat.Append(format);
            printfFormat.Append("f");
            text.SetValueFormat(printfFormat.GetString());
        }
        else
        {
            // A rejected format only logs a warning naming the element, and the text keeps its
            // current format.
            Core::CCharString warning(m_parser->GetCurrentElementName());
            warning.Append(", '");
            warning.Append(format);
            warning.Append("' : Invalid value format. Using default.");
            Log(IMessageLog::eWarning, warning.GetString());
        }
    }
    if (const char* content = attributes.GetAttribute("content"))
        text.SetContent(content);
    // A suffix is shown only for "true".
    text.SetValueSuffix(IsAttributeEqual(attributes, "value_suffix", "true"));
    // -1 is passed when significant_digits is absent or not a number.
    text.SetSignificantDigits(ReadIntAttribute(attributes, "significant_digits", -1));
    return true;
}

} // namespace Tavro::SkinEngine
