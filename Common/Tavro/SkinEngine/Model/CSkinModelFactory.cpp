#include "Tavro/SkinEngine/Model/CSkinModelFactory.h"

#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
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
#include "Tavro/DataModel/Objects/CCaptureCurve.h"
#include "Tavro/DataModel/Objects/CCaptureCurveValueParam.h"
#include "Tavro/DataModel/Objects/CCaptureParam.h"
#include "Tavro/DataModel/Objects/CCaptureParamAnimation.h"
#include "Tavro/DataModel/Objects/CCaptureString.h"
#include "Tavro/DataModel/Objects/CCaptureSurfaceFromCurveOverTime.h"
#include "Tavro/DataModel/Objects/CCaptureSurfaceValueParam.h"
#include "Tavro/DataModel/Objects/CConstCaptureCurve.h"
#include "Tavro/DataModel/Objects/CConstCaptureSurface.h"
#include "Tavro/DataModel/Objects/CConstantToCaptureParamAdapter.h"
#include "Tavro/DataModel/Objects/CCurveFromParamOverTime.h"
#include "Tavro/DataModel/Objects/CParamTextEnumValueBuilderString.h"
#include "Tavro/DataModel/Objects/CEnumToText.h"
#include "Tavro/DataModel/Objects/CParamInfo.h"
#include "Tavro/DataModel/Objects/CParamValueToText.h"
#include "Tavro/DataModel/Templates/TCaptureValueWrapper.h"
#include "Tavro/DataModel/TIConstCaptureObjectWrapper.h"
#include "Tavro/DataModel/Templates/TConstCaptureValueWrapper.h"
#include "Tavro/DataModel/Templates/TMemberGetter.h"
#include "Tavro/Math/CConstantFunction.h"
#include "Tavro/DataModel/Objects/CCaptureCurveLink.h"
#include "Tavro/DataModel/Objects/CCaptureParamConnection.h"
#include "Tavro/DataModel/Objects/CCaptureParamLink.h"
#include "Tavro/DataModel/Objects/CCaptureParamTimeLink.h"
#include "Tavro/DataModel/Objects/CCaptureParamToStringLink.h"
#include "Tavro/DataModel/Objects/CCaptureStringLink.h"
#include "Tavro/DataModel/Objects/CMultipleCaptureCurveLink.h"
#include "Tavro/DataModel/Objects/CMultipleCaptureParamLink.h"
#include "Tavro/DataModel/Objects/CMultipleCaptureStringLink.h"
#include "Tavro/Math/FunctionsLibrary.h"
#include "Tavro/Math/TFunctionsOperation.h"
#include "Tavro/Runtime/IDynamicObject.h"
#include "Tavro/SkinEngine/Formula/CFormulaParser.h"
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
#include "Tavro/SkinEngine/Model/DescribeProperty.h"
#include "Tavro/SkinEngine/Model/ISkinModelExposure.h"
#include "Tavro/SkinEngine/Model/SkinAttributes.h"
#include "Tavro/SkinEngine/Model/SkinCollectionLimits.h"
#include "Tavro/SkinEngine/Model/CObjectsLogForwarder.h"
#include "Tavro/SkinEngine/Model/CSkinModel.h"
#include "Tavro/SkinEngine/Model/TConnectCommand.h"
#include "Tavro/SkinEngine/Model/TConnectMultipleCommand.h"
#include "Tavro/SkinEngine/Model/TConnectByRefWithIdCommand.h"
#include "Tavro/SkinEngine/Model/TParametrizedCaptureObject.h"

namespace Tavro::SkinEngine {

using Containers::IConstNamedAttributes;
using DataModel::Objects::CEnumToText;
using DataModel::Objects::CParamInfo;
using DataModel::Objects::IConstParamInfo;

namespace {

constexpr int kError = 0;
constexpr int kWarning = 1;
constexpr int kInformation = 2;
constexpr int kBooleanType = 0;
constexpr int kIntegerType = 1;

using TStartCommand = Core::TArgReturnCommand<CSkinModelFactory, bool, const IConstNamedAttributes&>;
using TEndCommand = Core::TReturnCommand<CSkinModelFactory, bool>;
using TCountCommand = Core::TArgCommandWrapper<Core::TArgCommand<CSkinCollection, int32_t>>;
using TSourceCommand = TConnectByRefWithIdCommand<CForEachSkinCollection, DataModel::IConstCollection>;

using CRefreshTimeWrapper = DataModel::TCaptureValueWrapper<Core::IRefreshTime, IConstParamInfo, CParamInfo,
                                                            int32_t, int32_t, Core::CEventProvider>;
using CCountWrapper = DataModel::TCaptureValueWrapper<Containers::ICount, IConstParamInfo, CParamInfo, int32_t,
                                                      int32_t, Core::CEventProvider>;
using CConstCountWrapper = DataModel::TConstCaptureValueWrapper<Containers::IConstCount, IConstParamInfo, CParamInfo,
                                                                int32_t, Core::CEventProvider>;
using CConstEnableWrapper = DataModel::TConstCaptureValueWrapper<Core::IConstEnable, IConstParamInfo, CParamInfo,
                                                                 bool, Core::CEventProvider>;

bool IsAttributeEqual(const IConstNamedAttributes& attributes, const char* name, const char* text)
{
    const char* value = attributes.GetAttribute(name);
    return value != nullptr && std::strcmp(value, text) == 0;
}

// A value format is "+- 0" flags, a width of at most two digits and, after at most one '.',
// a precision of at most two digits: nothing that printf could read as another conversion.
bool IsValueFormatAcceptable(const char* format)
{
    if (format == nullptr || *format == '\0')
        return false;
    const char* c = format;
    while (*c == '+' || *c == '-' || *c == ' ' || *c == '0')
        ++c;
    int digits = 0;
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
    SetExposeModel(exposeTo);
    RegisterHandlers();
}

CSkinModelFactory::~CSkinModelFactory()
{
    Reset();
}

void CSkinModelFactory::SetExposeModel(ISkinModel* exposeTo)
{
    m_exposeTo = exposeTo;
    ISkinModel* source = exposeTo != nullptr ? exposeTo : m_target;
    m_objects = &source->GetObjects();
    m_exposure = &source->GetExposure();
}

const std::shared_ptr<CSkinLoadBudget>& CSkinModelFactory::GetItemBudget()
{
    if (!m_itemBudget)
        m_itemBudget = std::make_shared<CSkinLoadBudget>(kMaxLoadElements);
    return m_itemBudget;
}

void CSkinModelFactory::Log(int kind, const char* text)
{
    if (m_log != nullptr)
        m_log->Log(kind, text, 0);
}

// ---- passes ---------------------------------------------------------------------------------

bool CSkinModelFactory::PreParse(const char* path)
{
    m_parser->ResetElementHandlers();
    m_parser->SetRootElementName("MODEL");
    Log(kInformation, "Pre-Parsing the model...");
    RegisterPreParseHandlers();
    m_preParsed = m_parser->ParseFile(path);
    m_preParseAttributes.clear();
    return m_preParsed;
}

bool CSkinModelFactory::Parse(const char* path, bool usePreParse)
{
    if (m_preParsed || !usePreParse)
    {
        m_exposure->Expose("*");
    }
    else if (!PreParse(path))
    {
        Log(kError, "Fatal error: model parsing failed");
        return false;
    }
    Log(kInformation, "Parsing the model...");
    m_parser->ResetElementHandlers();
    m_parser->SetRootElementName("MODEL");
    RegisterHandlers();
    if (!m_parser->ParseFile(path))
    {
        Log(kError, "Fatal error: model parsing failed");
        return false;
    }
    return true;
}

void CSkinModelFactory::RegisterHandlers()
{
    CSkinParser& p = *m_parser;
    p.SetStartElementHandler("MODEL", new TStartCommand(this, &CSkinModelFactory::OnModel));
    p.SetEndElementHandler("MODEL", new TEndCommand(this, &CSkinModelFactory::OnModelEnd));
    p.SetStartElementHandler("PERSISTENT_PARAMS", new TStartCommand(this, &CSkinModelFactory::OnPersistentObjects));
    p.SetStartElementHandler("PERSISTENT_OBJECTS", new TStartCommand(this, &CSkinModelFactory::OnPersistentObjects));
    p.SetStartElementHandler("EXPOSED_OBJECTS", new TStartCommand(this, &CSkinModelFactory::OnExposedObjects));
    p.SetStartElementHandler("COLLECTION", new TStartCommand(this, &CSkinModelFactory::OnCollection));
    p.SetEndElementHandler("COLLECTION", new TEndCommand(this, &CSkinModelFactory::OnCollectionEnd));
    p.SetStartElementHandler("FOREACH", new TStartCommand(this, &CSkinModelFactory::OnForEach));
    p.SetEndElementHandler("FOREACH", new TEndCommand(this, &CSkinModelFactory::OnForEachEnd));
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
    const int defaultPeriod = ReadIntAttribute(attributes, "refresh_time_ms", -1);
    ISkinDynamicObjectsDictionary& objects = m_target->GetObjects();
    Containers::TIConstValueIterator<const char*>* ids = objects.NewIdIterator();
    for (ids->First(); !ids->IsEnd(); ids->Next())
    {
        const char* id = ids->GetValue();
        Runtime::IDynamicObject* object = objects.Find(id);
        auto* timed = object == nullptr ? nullptr
                                        : static_cast<Core::IRefreshTime*>(object->GetObject(Core::IRefreshTime::GUID));
        if (timed == nullptr)
            continue;
        Core::CCharString name(id);
        name.Append("_refresh_time");
        const int period = ReadIntAttribute(attributes, name.GetString(), -1);
        if (period != -1)
            timed->SetRefreshTime(period);
        else if (defaultPeriod != -1)
            timed->SetRefreshTime(defaultPeriod);
    }
    delete ids;

    m_target->SetName(attributes.GetAttribute("id"));
    if (m_exposure->GetParamExposure("alive") != 0 && m_exposeTo == nullptr)
        CreateAliveParam();
    return true;
}

bool CSkinModelFactory::OnModelEnd()
{
    bool result = true;
    if (m_exposeTo != nullptr)
    {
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

    Log(kInformation, "Pre-Linking objects (managing dynamic collections)...");
    // Each list is taken over before it runs: a command may create items whose factories
    // queue and run commands of their own.
    std::list<Core::TIReturnCommand<bool>*> preLink;
    preLink.swap(m_preLinkList);
    for (Core::TIReturnCommand<bool>* command : preLink)
    {
        if (!command->Execute())
            result = false;
        KeepReference(command);
    }

    Log(kInformation, "Setting up collections count...");
    std::list<Core::ICommand*> counts;
    counts.swap(m_countList);
    for (Core::ICommand* command : counts)
    {
        command->Execute();
        delete command;
    }

    Log(kInformation, "Linking objects...");
    std::list<Core::TIReturnCommand<bool>*> links;
    links.swap(m_linkList);
    for (Core::TIReturnCommand<bool>* command : links)
    {
        if (!command->Execute())
            result = false;
        KeepReference(command);
    }

    Log(kInformation, "Storing objects information...");
    {
        Core::CStringTokenizer tokens(m_persistentIds, ';');
        for (tokens.First(); !tokens.IsEnd(); tokens.Next())
        {
            const char* id = tokens.GetToken().GetString();
            bool made = m_target->MakePersistent(id, true);
            if (made && m_exposeTo != nullptr)
                made = m_exposeTo->MakePersistent(id, true);
            if (!made)
            {
                Core::CCharString text(id);
                text.Append(": cannot make object persistent (already persistent or unknown object).");
                Log(kWarning, text.GetString());
            }
        }
    }
    {
        Core::CStringTokenizer tokens(m_exposedIds, ';');
        for (tokens.First(); !tokens.IsEnd(); tokens.Next())
        {
            const char* id = tokens.GetToken().GetString();
            if (!m_target->Expose(id))
            {
                Core::CCharString text(id);
                text.Append(": cannot expose object (already exposed or unknown object).");
                Log(kWarning, text.GetString());
            }
        }
    }

    Log(kInformation, "Cleaning...");
    Reset();
    m_target->SetEnabled(true);
    return result;
}

void CSkinModelFactory::QueueModelLink(Core::TIReturnCommand<bool>* command)
{
    m_linkList.push_back(command);
    m_modelReferences.insert(command);
}

void CSkinModelFactory::KeepReference(Core::TIReturnCommand<bool>* command)
{
    // Kept right after it ran, so that an object removed by a later command's effects is let
    // go of. Kept by the model whose dictionary it looked up, tagged with the target model,
    // which drops it when disposed. Only the references of objects the target model owns are
    // kept (commands queued by others, whose targets live elsewhere, are deleted as before);
    // with another kind of model nothing is kept.
    const bool owned = m_modelReferences.erase(command) > 0;
    auto* lookup = dynamic_cast<CSkinModel*>(m_exposeTo != nullptr ? m_exposeTo : m_target);
    auto* owner = dynamic_cast<CSkinModel*>(m_target);
    auto* reference = dynamic_cast<ISkinModelReference*>(command);
    if (!owned || lookup == nullptr || owner == nullptr || reference == nullptr || &lookup->GetObjects() != m_objects)
    {
        delete command;
        return;
    }
    lookup->GetReferences().Keep(reference, owner);
    owner->NoteReferencesKeptIn(lookup->GetReferences());
}

void CSkinModelFactory::Reset()
{
    m_persistentIds.Clear(true);
    m_exposedIds.Clear(true);
    m_preParsed = false;
    for (Core::TIReturnCommand<bool>* command : m_preLinkList)
        delete command;
    m_preLinkList.clear();
    for (Core::ICommand* command : m_countList)
        delete command;
    m_countList.clear();
    for (Core::TIReturnCommand<bool>* command : m_linkList)
        delete command;
    m_linkList.clear();
    m_modelReferences.clear();
}

// ---- id lists -----------------------------------------------------------------------------------

void CSkinModelFactory::AppendId(Core::CCharString& list, const char* id)
{
    if (list.GetLength() > 0)
        list.Append(";");
    list.Append(id);
}

bool CSkinModelFactory::OnPersistentObjects(const IConstNamedAttributes& attributes)
{
    const char* ids = attributes.GetAttribute("param_ids");
    if (ids == nullptr)
        ids = attributes.GetAttribute("object_ids");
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
    ExposeIdList(attributes.GetAttribute("object_ids"));
    ExposeIdList(attributes.GetAttribute("param_ids"));
    return true;
}

void CSkinModelFactory::ExposeAttributeId(const IConstNamedAttributes& attributes, const char* name)
{
    const char* value = attributes.GetAttribute(name);
    if (value != nullptr)
        m_exposure->Expose(value);
}

void CSkinModelFactory::AddPersistentId(const char* id)
{
    AppendId(m_persistentIds, id == nullptr ? "" : id);
}

void CSkinModelFactory::RecordPersistentAndExposed(const char* id, const IConstNamedAttributes& attributes)
{
    if (id == nullptr)
        return;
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
    for (tokens.First(); !tokens.IsEnd(); tokens.Next())
        m_exposure->Expose(tokens.GetToken().GetString());
}

// ---- COLLECTION and FOREACH ---------------------------------------------------------------

int CSkinModelFactory::ReadIntAttribute(const IConstNamedAttributes& attributes, const char* name, int defaultValue)
{
    const char* text = attributes.GetAttribute(name);
    if (text == nullptr)
        return defaultValue;
    char* end = nullptr;
    errno = 0;
    const long long value = std::strtoll(text, &end, 10);
    if (end == text)
        return defaultValue;
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

bool CSkinModelFactory::ReadCollectionCount(const IConstNamedAttributes& attributes, int& count, int& minCount,
                                            int& maxCount)
{
    count = ReadIntAttribute(attributes, "count", 0);
    minCount = ReadIntAttribute(attributes, "min_count", 0);
    maxCount = ReadIntAttribute(attributes, "max_count", INT_MAX);
    const struct
    {
        const char* name;
        int value;
    } values[] = {{"count", count}, {"min_count", minCount}, {"max_count", maxCount}};
    for (const auto& v : values)
    {
        if (v.value < 0)
        {
            Core::CCharString text;
            text.Format("COLLECTION: attribute '%s' cannot be negative (%d); the collection starts empty.", v.name,
                        v.value);
            Log(kError, text.GetString());
            return false;
        }
    }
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
    if (initial > kMaxSkinCollectionCount)
    {
        Core::CCharString text;
        text.Format("COLLECTION: attribute '%s' gives %d items, more than %d; the collection starts empty.", source,
                    initial, static_cast<int>(kMaxSkinCollectionCount));
        Log(kError, text.GetString());
        return false;
    }
    count = initial;
    return true;
}

bool CSkinModelFactory::OnCollection(const IConstNamedAttributes& attributes)
{
    m_parser->BeginContentRecording(nullptr);
    const char* id = attributes.GetAttribute("id");
    if (id == nullptr)
    {
        Log(kError, "Cannot create collection, id field is empty.");
        return false;
    }
    auto* collection = new CSkinCollection(id);
    m_pendingCollection = collection;
    m_pendingForEach = nullptr;
    if (const char* itemName = attributes.GetAttribute("item_name"))
        collection->SetItemName(itemName);
    if (*id != '\0')
        m_target->AddCollection(id, collection, 1);
    else
        m_target->AddDestroy(new CoreUtilities::TDestroyAdapter<CSkinCollection>(collection));

    int count = 0;
    int minCount = 0;
    int maxCount = INT_MAX;
    const bool countRead = ReadCollectionCount(attributes, count, minCount, maxCount);
    if (!countRead)
    {
        count = 0;
        minCount = 0;
        maxCount = INT_MAX;
    }
    const bool result = CreateCollectionCountParam(collection, id, count, minCount, maxCount);
    RecordPersistentAndExposed(id, attributes);
    if (countRead)
        m_countList.push_back(new TCountCommand(collection, &CSkinCollection::SetCount, count));
    return result && countRead;
}

bool CSkinModelFactory::OnForEach(const IConstNamedAttributes& attributes)
{
    m_parser->BeginContentRecording(nullptr);
    const char* sources = attributes.GetAttribute("collection_id");
    if (sources == nullptr)
    {
        Log(kError, "Cannot create \"foreach\" collection, collection_id field is empty.");
        return false;
    }
    const char* id = attributes.GetAttribute("id");
    auto* collection = new CForEachSkinCollection(id);
    m_pendingForEach = collection;
    m_pendingCollection = nullptr;
    if (const char* itemName = attributes.GetAttribute("item_name"))
        collection->SetItemName(itemName);
    if (id != nullptr && *id != '\0')
        m_target->AddConstCollection(id, collection, 1);
    else
        m_target->AddDisconnect(collection, 1);

    const bool result = CreateForEachCountParam(collection, id == nullptr ? "" : id);
    const Core::CCharString text(sources);
    Core::CStringTokenizer tokens(text, ';');
    for (tokens.First(); !tokens.IsEnd(); tokens.Next())
    {
        auto* command = new TSourceCommand(m_objects, collection, &CForEachSkinCollection::AddSource,
                                           tokens.GetToken().GetString(), &CForEachSkinCollection::ReleaseSource);
        m_preLinkList.push_back(command);
        m_modelReferences.insert(command);
    }
    return result;
}

ISkinCollectionItemFactory* CSkinModelFactory::EndRecordingIntoItemFactory()
{
    IParsedTemplate* body = m_parser->EndContentRecording(nullptr);
    if (body == nullptr)
        return nullptr;
    if (!CSkinModelCollectionItemFactory::HasContent(*body))
    {
        // Nothing recorded: the collection gets no item factory.
        delete body;
        return nullptr;
    }
    ISkinModel* parent = m_exposeTo != nullptr ? m_exposeTo : m_target;
    return new CSkinModelCollectionItemFactory(parent, body, m_parser->m_publicState, GetItemBudget());
}

bool CSkinModelFactory::OnCollectionEnd()
{
    if (ISkinCollectionItemFactory* factory = EndRecordingIntoItemFactory())
        SetCollectionItemFactory(factory);
    return true;
}

bool CSkinModelFactory::OnForEachEnd()
{
    if (ISkinCollectionItemFactory* factory = EndRecordingIntoItemFactory())
        SetForEachItemFactory(factory);
    return true;
}

namespace {

// Hands factory to the pending collection and clears the slot; with none pending, factory is
// deleted.
template <class TCollection>
void HandOverItemFactory(TCollection*& pending, ISkinCollectionItemFactory* factory)
{
    TCollection* collection = pending;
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
    m_preParseAttributes.push_back(std::make_unique<Containers::CNamedAttributes>(attributes));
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

bool CSkinModelFactory::ReplayPreParseRecording(bool forEach)
{
    const IConstNamedAttributes* attributes = nullptr;
    std::unique_ptr<IParsedTemplate> body(m_parser->EndContentRecording(&attributes));
    // The copy handed to the recording is released whatever the parser hands back.
    std::unique_ptr<Containers::CNamedAttributes> copy;
    for (auto it = m_preParseAttributes.begin(); it != m_preParseAttributes.end(); ++it)
    {
        if (it->get() == attributes)
        {
            copy = std::move(*it);
            m_preParseAttributes.erase(it);
            break;
        }
    }
    if (body == nullptr || copy == nullptr)
        return true;

    const char* itemName = copy->GetAttribute("item_name");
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
                Core::CCharString name(tokens.GetToken());
                name.Append("_");
                name.Append(itemName);
                Core::CCharString pattern(tokens.GetToken());
                pattern.Append("[*]");
                parameters.SetAttribute(name.GetString(), pattern.GetString());
            }
        }
    }
    delete body->CreateInstance(parameters, *m_parser);
    return true;
}

// ---- exposed properties -------------------------------------------------------------------

bool CSkinModelFactory::CreateCollectionCountParam(CSkinCollection* collection, const char* id, int count,
                                                   int minCount, int maxCount)
{
    // Nothing can name the count of a nameless collection: it gets none, so that any number
    // of nameless collections coexist.
    if (*id == '\0')
        return true;
    Core::CCharString name(id);
    name.Append(".count");
    const int flags = m_exposure->GetParamExposure(name.GetString());
    if (flags == 0)
        return true;
    CParamInfo info;
    DescribeProperty(info, name.GetString(), static_cast<float>(minCount), static_cast<float>(maxCount), nullptr,
             static_cast<float>(count), kIntegerType, nullptr);
    Containers::ICount* target = collection;
    auto* wrapper = new CCountWrapper(target, &Containers::IConstCount::GetCount, &Containers::ICount::SetCount,
                                      nullptr, nullptr, &collection->GetCountChangedEvent(), nullptr, nullptr);
    wrapper->GetWritableInfo().CopyFrom(info);
    return m_target->AddParamDisconnectable(name.GetString(), wrapper, flags, 1);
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
    return m_target->AddConstParamDisconnectable(name.GetString(), wrapper, flags, 1);
}

bool CSkinModelFactory::CreateAliveParam()
{
    CParamInfo info;
    DescribeProperty(info, "alive", 0.0f, 1.0f, "asleep;alive", 0.0f, kBooleanType, nullptr);
    Core::IConstEnable* target = m_target;
    auto* wrapper = new CConstEnableWrapper(target, &Core::IConstEnable::IsEnabled,
                                            &m_target->GetEnabledChangedEvent(), nullptr, nullptr);
    wrapper->GetWritableInfo().CopyFrom(info);
    return m_target->AddConstParamDisconnectable("alive", wrapper, 7, 1);
}

template <class TTarget, class TGetter, class TSetter>
bool CSkinModelFactory::ExposeBooleanProperty(TTarget* target, const char* id, const char* property,
                                              const char* labels, TGetter getter, TSetter setter,
                                              Core::IEventProvider* changed)
{
    Core::CCharString name(id);
    name.Append(".");
    name.Append(property);
    const int flags = m_exposure->GetParamExposure(name.GetString());
    if (flags == 0)
        return true;
    // The getter may belong to a virtual base of the target: called the way the wrapper calls it.
    const bool current = DataModel::TMemberGetter<TTarget, bool>(getter)(*target);
    CParamInfo info;
    DescribeProperty(info, name.GetString(), 0.0f, 1.0f, labels, current ? 1.0f : 0.0f, kBooleanType, nullptr);
    using TWrapper =
        DataModel::TCaptureValueWrapper<TTarget, IConstParamInfo, CParamInfo, bool, bool, Core::CEventProvider>;
    auto* wrapper = new TWrapper(target, getter, setter, nullptr, nullptr, changed, nullptr, nullptr);
    wrapper->GetWritableInfo().CopyFrom(info);
    return m_target->AddParamDisconnectable(name.GetString(), wrapper, flags, 1);
}

bool CSkinModelFactory::CreateEnableParam(Core::IEnable* target, const IConstNamedAttributes& attributes,
                                          const char* prefix)
{
    Core::CCharString property(prefix == nullptr ? "" : prefix);
    property.Append("enabled");
    target->SetEnabled(!IsAttributeEqual(attributes, property.GetString(), "false"));
    const char* id = attributes.GetAttribute("id");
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
    const int32_t old = target->GetRefreshTime();
    target->SetRefreshTime(ReadIntAttribute(attributes, property, old));
    const char* id = attributes.GetAttribute("id");
    if (id == nullptr || *id == '\0')
        return true;
    Core::CCharString fullName(id);
    fullName.Append(".");
    fullName.Append(property);
    const int flags = m_exposure->GetParamExposure(fullName.GetString());
    if (flags == 0)
        return true;
    CParamInfo info;
    DescribeProperty(info, fullName.GetString(), 0.0f, 1000000.0f, nullptr, static_cast<float>(old), kIntegerType, "ms");
    auto* wrapper = new CRefreshTimeWrapper(target, &Core::IRefreshTime::GetRefreshTime,
                                            &Core::IRefreshTime::SetRefreshTime, nullptr, nullptr, nullptr, nullptr,
                                            nullptr);
    wrapper->GetWritableInfo().CopyFrom(info);
    return m_target->AddParamDisconnectable(fullName.GetString(), wrapper, flags, 1);
}

// ---- value formats --------------------------------------------------------------------------

bool CSkinModelFactory::ReadValueFormat(DataModel::Objects::CParamValueToText& text,
                                        const IConstNamedAttributes& attributes)
{
    if (const char* format = attributes.GetAttribute("value_format"))
    {
        if (IsValueFormatAcceptable(format))
        {
            Core::CCharString printfFormat("%");
            printfFormat.Append(format);
            printfFormat.Append("f");
            text.SetValueFormat(printfFormat.GetString());
        }
        else
        {
            Core::CCharString warning(m_parser->GetCurrentElementName());
            warning.Append(", '");
            warning.Append(format);
            warning.Append("' : Invalid value format. Using default.");
            Log(kWarning, warning.GetString());
        }
    }
    if (const char* content = attributes.GetAttribute("content"))
        text.SetContent(content);
    text.SetValueSuffix(IsAttributeEqual(attributes, "value_suffix", "true"));
    text.SetSignificantDigits(ReadIntAttribute(attributes, "significant_digits", -1));
    return true;
}

// ---- object elements --------------------------------------------------------------------------

namespace {

using TFormulaParam = DataModel::Objects::TParametrizedCaptureObject<
    Math::IConstant, DataModel::Objects::CConstantToCaptureParamAdapter,
    DataModel::TIConstCaptureObjectWrapper<float, IConstParamInfo>>;
using TFormulaCurve = DataModel::Objects::TParametrizedCaptureObject<
    Math::IFunction, DataModel::Objects::CConstCaptureCurve,
    DataModel::TIConstCaptureObjectWrapper<const Math::IFunction&, DataModel::Objects::IConstCurveInfo>>;
using TFormulaSurface = DataModel::Objects::TParametrizedCaptureObject<
    Math::IBinaryFunction, DataModel::Objects::CConstCaptureSurface,
    DataModel::TIConstCaptureObjectWrapper<const Math::IBinaryFunction&, DataModel::Objects::IConstSurfaceInfo>>;
using DataModel::Objects::CCaptureCurveValueParam;
using DataModel::Objects::CCaptureParamAnimation;
using DataModel::Objects::CCaptureSurfaceFromCurveOverTime;
using DataModel::Objects::CCaptureSurfaceValueParam;
using DataModel::Objects::CCurveFromParamOverTime;

bool HasText(const char* text)
{
    return text != nullptr && *text != '\0';
}

// prefix + name.
Core::CCharString Prefixed(const char* prefix, const char* name)
{
    Core::CCharString text(prefix == nullptr ? "" : prefix);
    text.Append(name);
    return text;
}

// The attribute as a finite float; current when absent, not a number, or not finite.
float ReadFiniteFloat(const IConstNamedAttributes& attributes, const char* name, float current)
{
    const char* text = attributes.GetAttribute(name);
    double value = 0.0;
    if (text == nullptr || Core::CCharString::ParseDouble(text, value) == 0)
        return current;
    if (!std::isfinite(value) || std::fabs(value) > static_cast<double>(FLT_MAX))
        return current;
    return static_cast<float>(value);
}

// The names of one parameter list of a formula, declared or bound.
template <class TIterator, class TVisit>
void ForEachName(TIterator* names, TVisit visit)
{
    std::unique_ptr<TIterator> owned(names);
    for (owned->First(); !owned->IsEnd(); owned->Next())
        visit(owned->GetValue());
}

template <class Target, class Source>
using TFormulaBinding = TConnectByRefWithIdCommand<Target, const Source>;

} // namespace

template <class TFormula>
bool CSkinModelFactory::DeclareFormulaParameters(const TFormula* formula)
{
    if (formula == nullptr)
        return false;
    auto declare = [this](const char* name) { m_exposure->Expose(name); };
    ForEachName(formula->CreateConstantParametersIterator(), declare);
    ForEachName(formula->CreateFunctionParametersIterator(), declare);
    ForEachName(formula->CreateBinaryFunctionParametersIterator(), declare);
    return true;
}

template <class TObject>
void CSkinModelFactory::QueueFormulaBindings(TObject* object)
{
    // The object's formula is reached through the object's own parameter lists: the names
    // were declared from the same text in the pre-pass.
    using TParamSource = typename TObject::TParamSource;
    using TCurveSource = typename TObject::TCurveSource;
    using TSurfaceSource = typename TObject::TSurfaceSource;
    ISkinDynamicObjectsDictionary* objects = m_objects;
    const typename TObject::TFormula& formula = object->GetFormula();
    ForEachName(formula.CreateConstantParametersIterator(), [&](const char* name) {
        QueueModelLink(new TFormulaBinding<TObject, TParamSource>(objects, object, &TObject::Connect, name));
    });
    ForEachName(formula.CreateFunctionParametersIterator(), [&](const char* name) {
        QueueModelLink(new TFormulaBinding<TObject, TCurveSource>(objects, object, &TObject::Connect, name));
    });
    ForEachName(formula.CreateBinaryFunctionParametersIterator(), [&](const char* name) {
        QueueModelLink(new TFormulaBinding<TObject, TSurfaceSource>(objects, object, &TObject::Connect, name));
    });
}

template <class THistory>
bool CSkinModelFactory::CreatePausedParam(THistory* target, const IConstNamedAttributes& attributes)
{
    target->SetPaused(IsAttributeEqual(attributes, "paused", "true"));
    const char* id = attributes.GetAttribute("id");
    if (!HasText(id))
        return true;
    return ExposeBooleanProperty(target, id, "paused", "running;paused", &THistory::IsPaused, &THistory::SetPaused,
                                 nullptr);
}

void CSkinModelFactory::DropEnumerationStrings()
{
    // The strings' builders point into the description of the refused object, which is gone.
    for (const Core::CCharString& id : m_elementEnumStrings)
        m_target->RemoveObject(id.GetString());
    m_elementEnumStrings.clear();
}

bool CSkinModelFactory::ReadObjectInfo(DataModel::IObjectInfo& info, const IConstNamedAttributes& attributes,
                                       const char* prefix)
{
    info.SetName(attributes.GetAttribute(Prefixed(prefix, "name").GetString()));
    info.SetComment(attributes.GetAttribute(Prefixed(prefix, "comment").GetString()));
    return true;
}

bool CSkinModelFactory::ReadParamInfo(CParamInfo& info, const IConstNamedAttributes& attributes, const char* prefix)
{
    const Core::CCharString typeName = Prefixed(prefix, "type");
    const Core::CCharString maxName = Prefixed(prefix, "max");
    info.SetType(SkinAttributes::ReadParamType(attributes, typeName.GetString()));
    if (info.GetType() == kBooleanType)
    {
        info.SetMinValue(0.0f);
        info.SetMaxValue(1.0f);
    }
    info.SetMaxValue(ReadFiniteFloat(attributes, maxName.GetString(), info.GetMaxValue()));
    info.SetMinValue(ReadFiniteFloat(attributes, Prefixed(prefix, "min").GetString(), info.GetMinValue()));
    info.SetDefaultValue(ReadFiniteFloat(attributes, Prefixed(prefix, "default").GetString(), info.GetDefaultValue()));
    info.SetUnit(attributes.GetAttribute(Prefixed(prefix, "unit").GetString()));
    ReadObjectInfo(info, attributes, prefix);

    const char* labels = attributes.GetAttribute(Prefixed(prefix, "enum_values").GetString());
    if (!IsAttributeEqual(attributes, typeName.GetString(), "enumeration") || labels == nullptr)
        return true;
    int separators = 0;
    for (const char* c = labels; *c != '\0'; ++c)
        separators += *c == ';' ? 1 : 0;
    const float minValue = info.GetMinValue();
    if (attributes.GetAttribute(maxName.GetString()) != nullptr &&
        info.GetMaxValue() - minValue != static_cast<float>(separators))
        Log(kWarning, "the number of values in the enumeration list is different from specified min/max range");
    info.SetMaxValue(minValue + static_cast<float>(separators));
    auto* builder = new DataModel::Objects::CParamTextEnumValueBuilderString(info);
    builder->GetStringInfo().SetName("Enum Values");
    builder->SetValue(labels);
    const char* id = attributes.GetAttribute("id");
    Core::CCharString stringId(id == nullptr ? "" : id);
    stringId.Append(prefix == nullptr ? "" : prefix);
    stringId.Append(".enum_values");
    if (!m_target->AddString(stringId.GetString(), builder, 7, 1))
    {
        // The refused builder is deleted: its labels must not stay borrowed by the description.
        info.SetValueToText(new CEnumToText(labels, static_cast<int>(minValue)), true);
        return false;
    }
    m_elementEnumStrings.push_back(stringId);
    return true;
}

bool CSkinModelFactory::OnParam(const IConstNamedAttributes& attributes)
{
    const char* id = attributes.GetAttribute("id");
    if (!HasText(id))
    {
        Log(kError, "Cannot create parameter, id field is empty.");
        return false;
    }
    const int flags = m_exposure->GetParamExposure(id);
    if (flags == 0)
        return true;
    m_elementEnumStrings.clear();
    auto* param = new DataModel::Objects::CCaptureParam();
    const bool described = ReadParamInfo(param->GetParamInfo(), attributes, nullptr);
    param->SetValue(param->GetInfo().GetDefaultValue());
    if (!m_target->AddParam(id, param, flags, 1))
    {
        DropEnumerationStrings();
        return false;
    }
    m_elementEnumStrings.clear();
    RecordPersistentAndExposed(id, attributes);
    return described;
}

bool CSkinModelFactory::OnFormulaParam(const IConstNamedAttributes& attributes)
{
    const char* id = attributes.GetAttribute("id");
    if (!HasText(id))
    {
        Log(kError, "Cannot create param, id field is empty.");
        return false;
    }
    Math::TIParametrizedFunction<Math::IConstant>* formula =
        CFormulaParser().ParseParametrizedConstant(attributes.GetAttribute("formula"));
    if (formula == nullptr)
    {
        Log(kError, "Cannot create param, invalid formula.");
        return false;
    }
    const int flags = m_exposure->GetParamExposure(id);
    if (flags == 0)
    {
        delete formula;
        return true;
    }
    m_elementEnumStrings.clear();
    auto* object = new TFormulaParam(formula);
    const bool described = ReadParamInfo(object->GetParamInfo(), attributes, nullptr);
    if (!m_target->AddConstParamDisconnectable(id, object, flags, 1))
    {
        DropEnumerationStrings();
        return false;
    }
    m_elementEnumStrings.clear();
    RecordPersistentAndExposed(id, attributes);
    QueueFormulaBindings(object);
    return described;
}

bool CSkinModelFactory::OnCurve(const IConstNamedAttributes& attributes)
{
    const char* id = attributes.GetAttribute("id");
    if (!HasText(id))
    {
        Log(kError, "Cannot create curve, id field is empty.");
        return false;
    }
    const int flags = m_exposure->GetCurveExposure(id);
    if (flags == 0)
        return true;
    m_elementEnumStrings.clear();
    auto* curve = new DataModel::Objects::CCaptureCurve();
    DataModel::Objects::CCurveInfo& info = curve->GetCurveInfo();
    const bool x = ReadParamInfo(info.GetWritableXInfo(), attributes, "x_");
    const bool y = ReadParamInfo(info.GetWritableYInfo(), attributes, "y_");
    curve->SetValue(Math::CConstantFunction(info.GetYInfo().GetDefaultValue()));
    const bool registered = m_target->AddCurve(id, curve, flags, 1);
    if (!registered)
        DropEnumerationStrings();
    m_elementEnumStrings.clear();
    RecordPersistentAndExposed(id, attributes);
    return registered && x && y;
}

bool CSkinModelFactory::OnFormulaCurve(const IConstNamedAttributes& attributes)
{
    const char* id = attributes.GetAttribute("id");
    if (!HasText(id))
    {
        Log(kError, "Cannot create curve, id field is empty.");
        return false;
    }
    const char* variable = attributes.GetAttribute("variable");
    Math::TIParametrizedFunction<Math::IFunction>* formula =
        CFormulaParser().ParseFunction(attributes.GetAttribute("formula"), variable == nullptr ? "x" : variable);
    if (formula == nullptr)
    {
        Log(kError, "Cannot create curve, invalid formula.");
        return false;
    }
    const int flags = m_exposure->GetCurveExposure(id);
    if (flags == 0)
    {
        delete formula;
        return true;
    }
    m_elementEnumStrings.clear();
    auto* object = new TFormulaCurve(formula);
    DataModel::Objects::CCurveInfo& info = object->GetCurveInfo();
    const bool x = ReadParamInfo(info.GetWritableXInfo(), attributes, "x_");
    const bool y = ReadParamInfo(info.GetWritableYInfo(), attributes, "y_");
    if (!m_target->AddConstCurveDisconnectable(id, object, flags, 1))
    {
        DropEnumerationStrings();
        return false;
    }
    m_elementEnumStrings.clear();
    RecordPersistentAndExposed(id, attributes);
    QueueFormulaBindings(object);
    return x && y;
}

bool CSkinModelFactory::OnFormulaSurface(const IConstNamedAttributes& attributes)
{
    const char* id = attributes.GetAttribute("id");
    if (!HasText(id))
    {
        Log(kError, "Cannot create surface, id field is empty.");
        return false;
    }
    const char* variable = attributes.GetAttribute("variable");
    Math::TIParametrizedFunction<Math::IBinaryFunction>* formula = CFormulaParser().ParseBinaryFunction(
        attributes.GetAttribute("formula"), variable == nullptr ? "x" : variable, "y");
    if (formula == nullptr)
    {
        Log(kError, "Cannot create surface, invalid formula.");
        return false;
    }
    const int flags = m_exposure->GetSurfaceExposure(id);
    if (flags == 0)
    {
        delete formula;
        return true;
    }
    m_elementEnumStrings.clear();
    auto* object = new TFormulaSurface(formula);
    DataModel::Objects::CSurfaceInfo& info = object->GetSurfaceInfo();
    const bool x = ReadParamInfo(info.GetWritableXInfo(), attributes, "x_");
    const bool y = ReadParamInfo(info.GetWritableYInfo(), attributes, "y_");
    const bool z = ReadParamInfo(info.GetWritableZInfo(), attributes, "z_");
    if (!m_target->AddConstSurfaceDisconnectable(id, object, flags, 1))
    {
        DropEnumerationStrings();
        return false;
    }
    m_elementEnumStrings.clear();
    RecordPersistentAndExposed(id, attributes);
    QueueFormulaBindings(object);
    return x && y && z;
}

bool CSkinModelFactory::OnString(const IConstNamedAttributes& attributes)
{
    const char* id = attributes.GetAttribute("id");
    if (!HasText(id))
    {
        Log(kError, "Cannot create string, id field is empty.");
        return false;
    }
    const int flags = m_exposure->GetExposure(id);
    if (flags == 0)
        return true;
    auto* text = new DataModel::Objects::CCaptureString();
    const char* defaultText = attributes.GetAttribute("default");
    text->GetStringInfo().SetDefaultValue(defaultText);
    ReadObjectInfo(text->GetStringInfo(), attributes, nullptr);
    text->SetValue(defaultText);
    m_target->AddString(id, text, flags, 1);
    RecordPersistentAndExposed(id, attributes);
    return true;
}

bool CSkinModelFactory::OnCurveValueParam(const IConstNamedAttributes& attributes)
{
    const char* id = attributes.GetAttribute("id");
    if (!HasText(id))
    {
        Log(kError, "Cannot create curve, id field is empty.");
        return false;
    }
    const int flags = m_exposure->GetParamExposure(id);
    if (flags == 0)
        return true;
    auto* param = new CCaptureCurveValueParam(&m_target->GetUnknownCurve(), &m_target->GetUnknownParam());
    if (!m_target->AddConstParamDisconnectable(id, param, flags, 1))
        return false;
    using TCurveCommand = TConnectCommand<CCaptureCurveValueParam, CCaptureCurveValueParam::CCurve>;
    using TParamCommand = TConnectCommand<CCaptureCurveValueParam, CCaptureCurveValueParam::CParam>;
    const char* curveId = attributes.GetAttribute("curve_id");
    const char* xId = attributes.GetAttribute("x_param_id");
    if (curveId != nullptr)
        QueueModelLink(new TCurveCommand(m_objects, param, &CCaptureCurveValueParam::SetCurve, curveId));
    if (xId != nullptr)
        QueueModelLink(new TParamCommand(m_objects, param, &CCaptureCurveValueParam::SetXParam, xId));
    if (curveId == nullptr || xId == nullptr)
    {
        Log(kError, "Cannot create curve, an id field is missing.");
        return false;
    }
    return true;
}

bool CSkinModelFactory::OnSurfaceValueParam(const IConstNamedAttributes& attributes)
{
    const char* id = attributes.GetAttribute("id");
    if (!HasText(id))
    {
        Log(kError, "Cannot create surface, id field is empty.");
        return false;
    }
    const int flags = m_exposure->GetParamExposure(id);
    if (flags == 0)
        return true;
    auto* param = new CCaptureSurfaceValueParam(&m_target->GetUnknownSurface(), &m_target->GetUnknownParam(),
                                                &m_target->GetUnknownParam());
    if (!m_target->AddConstParamDisconnectable(id, param, flags, 1))
        return false;
    using TSurfaceCommand = TConnectCommand<CCaptureSurfaceValueParam, CCaptureSurfaceValueParam::CSurface>;
    using TParamCommand = TConnectCommand<CCaptureSurfaceValueParam, CCaptureSurfaceValueParam::CParam>;
    const char* surfaceId = attributes.GetAttribute("surface_id");
    const char* xId = attributes.GetAttribute("x_param_id");
    const char* yId = attributes.GetAttribute("y_param_id");
    if (surfaceId != nullptr)
    {
        QueueModelLink(new TSurfaceCommand(m_objects, param, &CCaptureSurfaceValueParam::SetSurface, surfaceId));
        if (xId != nullptr)
        {
            QueueModelLink(new TParamCommand(m_objects, param, &CCaptureSurfaceValueParam::SetXParam, xId));
            if (yId != nullptr)
                QueueModelLink(new TParamCommand(m_objects, param, &CCaptureSurfaceValueParam::SetYParam, yId));
        }
    }
    if (surfaceId == nullptr || xId == nullptr || yId == nullptr)
    {
        Log(kError, "Cannot create surface, an id field is missing.");
        return false;
    }
    return true;
}

bool CSkinModelFactory::OnCurveFromParamOverTime(const IConstNamedAttributes& attributes)
{
    const char* id = attributes.GetAttribute("id");
    if (!HasText(id))
    {
        Log(kError, "Cannot create curve, id field is empty.");
        return false;
    }
    const int flags = m_exposure->GetCurveExposure(id);
    if (flags == 0)
        return true;
    auto* curve = new CCurveFromParamOverTime(&m_target->GetUnknownParam(), m_target->GetTimerProvider());
    curve->SetDuration(ReadIntAttribute(attributes, "duration_ms", 5000));
    const bool refresh = CreateRefreshTimeParam(curve, attributes, nullptr);
    curve->GetCurveInfo().SetComment(attributes.GetAttribute("comment"));
    curve->GetCurveInfo().SetName(attributes.GetAttribute("name"));
    const bool paused = CreatePausedParam(curve, attributes);
    if (!m_target->AddConstCurveDisconnectable(id, curve, flags, 1))
        return false;
    RecordPersistentAndExposed(id, attributes);
    // Without a source the history stays over the placeholder.
    if (const char* paramId = attributes.GetAttribute("param_id"))
    {
        using TCommand = TConnectCommand<CCurveFromParamOverTime, const CCurveFromParamOverTime::TParam>;
        QueueModelLink(new TCommand(m_objects, curve, &CCurveFromParamOverTime::SetParam, paramId));
    }
    return refresh && paused;
}

bool CSkinModelFactory::OnSurfaceFromCurveOverTime(const IConstNamedAttributes& attributes)
{
    const char* id = attributes.GetAttribute("id");
    if (!HasText(id))
    {
        // Said, unlike a silent failure that would leave the skin rejected without a reason.
        Log(kError, "Cannot create surface, id field is empty.");
        return false;
    }
    const int flags = m_exposure->GetSurfaceExposure(id);
    if (flags == 0)
        return true;
    auto* surface =
        new CCaptureSurfaceFromCurveOverTime(&m_target->GetUnknownCurve(), m_target->GetTimerProvider());
    surface->SetDuration(ReadIntAttribute(attributes, "duration_ms", 5000));
    const bool refresh = CreateRefreshTimeParam(surface, attributes, nullptr);
    surface->GetSurfaceInfo().SetComment(attributes.GetAttribute("comment"));
    surface->GetSurfaceInfo().SetName(attributes.GetAttribute("name"));
    const bool paused = CreatePausedParam(surface, attributes);
    if (!m_target->AddConstSurfaceDisconnectable(id, surface, flags, 1))
        return false;
    RecordPersistentAndExposed(id, attributes);
    if (const char* curveId = attributes.GetAttribute("curve_id"))
    {
        using TCommand =
            TConnectCommand<CCaptureSurfaceFromCurveOverTime, const CCaptureSurfaceFromCurveOverTime::TCurve>;
        QueueModelLink(new TCommand(m_objects, surface, &CCaptureSurfaceFromCurveOverTime::SetCurve, curveId));
    }
    return refresh && paused;
}

bool CSkinModelFactory::OnParamAnimator(const IConstNamedAttributes& attributes)
{
    const char* id = attributes.GetAttribute("id");
    const char* paramId = attributes.GetAttribute("param_id");
    if (!HasText(id) || !HasText(paramId))
    {
        Log(kError, "Cannot create parameter animator, id field is empty.");
        return false;
    }
    const int flags = m_exposure->GetParamExposure(id);
    if (flags == 0)
        return true;
    auto* animation = new CCaptureParamAnimation(m_target->GetTimerProvider());
    if (!m_target->AddParamDisconnectable(id, animation, flags, 1))
        return false;
    RecordPersistentAndExposed(id, attributes);
    m_target->AddDisconnectAndPause(animation, 0);
    using TCommand = TConnectCommand<CCaptureParamAnimation, CCaptureParamAnimation::TTarget>;
    QueueModelLink(new TCommand(m_objects, animation, &CCaptureParamAnimation::Connect, paramId));
    const bool refresh = CreateRefreshTimeParam(animation, attributes, nullptr);
    const bool enabled = CreateEnableParam(animation, attributes, nullptr);
    const int duration = ReadIntAttribute(attributes, "duration_ms", -1);
    if (duration != -1)
        animation->SetDuration(duration);
    return refresh && enabled;
}

// ---- object elements, pre-pass ----------------------------------------------------------------

bool CSkinModelFactory::PreParseObject(const IConstNamedAttributes& attributes)
{
    if (IsAttributeEqual(attributes, "persistent", "true") || IsAttributeEqual(attributes, "exposed", "true"))
        ExposeAttributeId(attributes, "id");
    return true;
}

// The formula pre-pass reads its variables as "x" (and "y"), whatever "variable" says: another
// variable's name is declared like the formula's other names.
bool CSkinModelFactory::PreParseFormulaParam(const IConstNamedAttributes& attributes)
{
    if (!HasText(attributes.GetAttribute("id")))
        return true;
    std::unique_ptr<Math::TIParametrizedFunction<Math::IConstant>> formula(
        CFormulaParser().ParseParametrizedConstant(attributes.GetAttribute("formula")));
    const bool parsed = DeclareFormulaParameters(formula.get());
    PreParseObject(attributes);
    return parsed;
}

bool CSkinModelFactory::PreParseFormulaCurve(const IConstNamedAttributes& attributes)
{
    if (!HasText(attributes.GetAttribute("id")))
        return true;
    std::unique_ptr<Math::TIParametrizedFunction<Math::IFunction>> formula(
        CFormulaParser().ParseFunction(attributes.GetAttribute("formula"), "x"));
    const bool parsed = DeclareFormulaParameters(formula.get());
    PreParseObject(attributes);
    return parsed;
}

bool CSkinModelFactory::PreParseFormulaSurface(const IConstNamedAttributes& attributes)
{
    if (!HasText(attributes.GetAttribute("id")))
        return true;
    std::unique_ptr<Math::TIParametrizedFunction<Math::IBinaryFunction>> formula(
        CFormulaParser().ParseBinaryFunction(attributes.GetAttribute("formula"), "x", "y"));
    const bool parsed = DeclareFormulaParameters(formula.get());
    PreParseObject(attributes);
    return parsed;
}

bool CSkinModelFactory::PreParseParamIdObject(const IConstNamedAttributes& attributes)
{
    ExposeAttributeId(attributes, "param_id");
    return PreParseObject(attributes);
}

bool CSkinModelFactory::PreParseSurfaceFromCurveOverTime(const IConstNamedAttributes& attributes)
{
    ExposeAttributeId(attributes, "curve_id");
    return PreParseObject(attributes);
}

bool CSkinModelFactory::PreParseCurveValueParam(const IConstNamedAttributes& attributes)
{
    ExposeAttributeId(attributes, "curve_id");
    ExposeAttributeId(attributes, "x_param_id");
    return PreParseObject(attributes);
}

bool CSkinModelFactory::PreParseSurfaceValueParam(const IConstNamedAttributes& attributes)
{
    ExposeAttributeId(attributes, "surface_id");
    ExposeAttributeId(attributes, "x_param_id");
    ExposeAttributeId(attributes, "y_param_id");
    return PreParseObject(attributes);
}

// ---- link elements ----------------------------------------------------------------------------

namespace {

using DataModel::Objects::CCaptureCurveLink;
using DataModel::Objects::CCaptureParamConnection;
using DataModel::Objects::CCaptureParamLink;
using DataModel::Objects::CCaptureParamTimeLink;
using DataModel::Objects::CCaptureParamToStringLink;
using DataModel::Objects::CCaptureStringLink;
using DataModel::Objects::CMultipleCaptureCurveLink;
using DataModel::Objects::CMultipleCaptureParamLink;
using DataModel::Objects::CMultipleCaptureStringLink;

// Queues the binding of a single link's source ("from") and destination ("to").
template <class S, class D, class TQueue>
void QueueLinkEnds(TQueue queue, ISkinDynamicObjectsDictionary* objects, DataModel::TBaseCaptureObjectLink<S, D>* link,
                   const Core::CCharString& from, const Core::CCharString& to)
{
    using TBase = DataModel::TBaseCaptureObjectLink<S, D>;
    queue(new TConnectCommand<TBase, S>(objects, link, &TBase::SetSource, from.GetString()));
    queue(new TConnectCommand<TBase, D>(objects, link, &TBase::SetDestination, to.GetString()));
}

} // namespace

bool CSkinModelFactory::ReadLinkIds(const IConstNamedAttributes& attributes, Core::CCharString& from,
                                    Core::CCharString& to)
{
    from = attributes.GetAttribute("from");
    to = attributes.GetAttribute("to");
    if ((from.GetLength() > 0) && (to.GetLength() > 0))
        return true;
    Core::CCharString error(m_parser->GetCurrentElementName());
    error.Append(": invalid link, missing ");
    error.Append((to.GetLength() == 0) ? "to" : "from");
    error.Append(" attribute.");
    Log(kError, error.GetString());
    return false;
}

bool CSkinModelFactory::ReadConnectionIds(const IConstNamedAttributes& attributes, Core::CCharString& id1,
                                          Core::CCharString& id2)
{
    id1 = attributes.GetAttribute("id1");
    id2 = attributes.GetAttribute("id2");
    if ((id1.GetLength() > 0) && (id2.GetLength() > 0))
        return true;
    Core::CCharString error(m_parser->GetCurrentElementName());
    error.Append(": invalid connection, missing ");
    error.Append((id2.GetLength() == 0) ? "id2" : "id1");
    error.Append(" attribute.");
    Log(kError, error.GetString());
    return false;
}

CSkinModelFactory::TMuxFunction CSkinModelFactory::ReadMuxFunction(const IConstNamedAttributes& attributes)
{
    const struct
    {
        const char* name;
        TMuxFunction function;
    } functions[] = {
        {"max", &CMultipleCaptureParamLink::MuxMax},
        {"min", &CMultipleCaptureParamLink::MuxMin},
        {"mean", &CMultipleCaptureParamLink::MuxMean},
        {"-max", &CMultipleCaptureParamLink::MuxNegativeMax},
        {"-min", &CMultipleCaptureParamLink::MuxNegativeMin},
        {"-mean", &CMultipleCaptureParamLink::MuxNegativeMean},
        {"<", &CMultipleCaptureParamLink::MuxIncreasing},
        {"<=", &CMultipleCaptureParamLink::MuxNonDecreasing},
        {">", &CMultipleCaptureParamLink::MuxDecreasing},
        {">=", &CMultipleCaptureParamLink::MuxNonIncreasing},
        {"=", &CMultipleCaptureParamLink::MuxAllEqual},
    };
    const char* name = attributes.GetAttribute("mux_function");
    if (name != nullptr)
        for (const auto& entry : functions)
            if (std::strcmp(name, entry.name) == 0)
                return entry.function;
    return &CMultipleCaptureParamLink::MuxMean;
}

Math::TNFunctionsAggregate<Math::IFunction>*
CSkinModelFactory::ReadCurveOperation(const IConstNamedAttributes& attributes)
{
    const char* name = attributes.GetAttribute("mux_function");
    if (name == nullptr)
        return nullptr;
    if (std::strcmp(name, "+") == 0)
        return new Math::TFunctionsOperation<&Math::FunctionsLibrary::Sum>();
    if (std::strcmp(name, "-") == 0)
        return new Math::TFunctionsOperation<&Math::FunctionsLibrary::Difference>();
    if (std::strcmp(name, "/") == 0)
        return new Math::TFunctionsOperation<&Math::FunctionsLibrary::Division>();
    if (std::strcmp(name, "*") == 0)
        return new Math::TFunctionsOperation<&Math::FunctionsLibrary::Product>();
    return nullptr;
}

template <class TLink, class... TArgs>
TLink* CSkinModelFactory::AddSingleLink(const IConstNamedAttributes& attributes, TArgs... args)
{
    Core::CCharString from;
    Core::CCharString to;
    if (!ReadLinkIds(attributes, from, to))
        return nullptr;
    auto* link = new TLink(args..., nullptr, nullptr);
    m_target->AddDisconnectAndPause(link, 1);
    QueueLinkEnds([this](Core::TIReturnCommand<bool>* command) { QueueModelLink(command); }, m_objects, link, from,
                  to);
    link->m_modifyOnly = IsAttributeEqual(attributes, "trigger_condition", "modify");
    return link;
}

bool CSkinModelFactory::OnParamLink(const IConstNamedAttributes& attributes)
{
    auto* link = AddSingleLink<CCaptureParamLink>(attributes);
    if (link == nullptr)
        return false;
    link->SetDiffMode(IsAttributeEqual(attributes, "mode", "diff"));
    bool result = true;
    if (const char* formula = attributes.GetAttribute("formula"))
    {
        const char* variable = attributes.GetAttribute("variable");
        Math::IFunction* function = CFormulaParser().ParsePlainFunction(formula, variable == nullptr ? "x" : variable);
        if (function != nullptr)
            link->SetResponseFunction(function, 1);
        else
        {
            Log(kError, "Cannot create curve for link, invalid formula.");
            result = false;
        }
    }
    else
        link->SetResponseCurve(SkinAttributes::ReadResponseCurve(attributes, "response_curve"));
    const bool reverse = CreateReverseParam(link, attributes, nullptr);
    const bool enabled = CreateEnableParam(link, attributes, nullptr);
    link->SetNormalized(IsAttributeEqual(attributes, "normalized", "true"));
    result = result && reverse && enabled;
    const char* id = attributes.GetAttribute("id");
    if (id == nullptr || !result)
        return result;
    return ExposeBooleanProperty(link, id, "mode", "normal;diff", &CCaptureParamLink::IsDiffMode,
                                 &CCaptureParamLink::SetDiffMode, nullptr);
}

bool CSkinModelFactory::OnParamToStringLink(const IConstNamedAttributes& attributes)
{
    auto* link = AddSingleLink<CCaptureParamToStringLink>(attributes);
    if (link == nullptr)
        return false;
    const bool enabled = CreateEnableParam(link, attributes, nullptr);
    ReadValueFormat(link->GetValueToText(), attributes);
    return enabled;
}

bool CSkinModelFactory::OnCurveLink(const IConstNamedAttributes& attributes)
{
    auto* link = AddSingleLink<CCaptureCurveLink>(attributes);
    if (link == nullptr)
        return false;
    return CreateEnableParam(link, attributes, nullptr);
}

Core::IMessageLog* CSkinModelFactory::CreateObjectsLogForwarder()
{
    // Handed to the model before the object that logs through it: the destroy list goes
    // newest first, so the forwarder outlives that object.
    auto* forwarder = new CObjectsLogForwarder(*m_objects);
    m_target->AddDestroy(new CoreUtilities::TDestroyAdapter<CObjectsLogForwarder>(forwarder));
    return forwarder;
}

bool CSkinModelFactory::OnStringLink(const IConstNamedAttributes& attributes)
{
    Core::IMessageLog* log = CreateObjectsLogForwarder();
    auto* link = AddSingleLink<CCaptureStringLink>(attributes);
    if (link == nullptr)
        return false;
    link->SetMessageLog(log);
    return CreateEnableParam(link, attributes, nullptr);
}

bool CSkinModelFactory::OnParamAnimatedLink(const IConstNamedAttributes& attributes)
{
    auto* link = AddSingleLink<CCaptureParamTimeLink>(attributes, m_target->GetTimerProvider());
    if (link == nullptr)
        return false;
    const bool refresh = CreateRefreshTimeParam(link, attributes, nullptr);
    const int duration = ReadIntAttribute(attributes, "duration_ms", -1);
    if (duration != -1)
        link->SetDuration(duration);
    const bool enabled = CreateEnableParam(link, attributes, nullptr);
    return refresh && enabled;
}

template <class S, class D>
bool CSkinModelFactory::ConnectMultipleLink(const IConstNamedAttributes& attributes,
                                            DataModel::TMultipleCaptureObjectLink<S, D>* link)
{
    using TLink = DataModel::TMultipleCaptureObjectLink<S, D>;
    link->m_modifyOnly = IsAttributeEqual(attributes, "trigger_condition", "modify");
    Core::CCharString from;
    Core::CCharString to;
    if (!ReadLinkIds(attributes, from, to))
        return false;
    Core::CStringTokenizer sources(from, ';');
    for (sources.First(); !sources.IsEnd(); sources.Next())
        QueueModelLink(new TConnectMultipleCommand<TLink, S>(m_objects, link, &TLink::AddSource, &TLink::ReplaceSource,
                                                        sources.GetToken().GetString()));
    Core::CStringTokenizer targets(to, ';');
    for (targets.First(); !targets.IsEnd(); targets.Next())
        QueueModelLink(new TConnectMultipleCommand<TLink, D>(m_objects, link, &TLink::AddTarget, &TLink::ReplaceTarget,
                                                        targets.GetToken().GetString()));
    return CreateEnableParam(link, attributes, nullptr);
}

bool CSkinModelFactory::OnParamMultiLink(const IConstNamedAttributes& attributes)
{
    auto* link = new CMultipleCaptureParamLink();
    m_target->AddDisconnectAndPause(link, 1);
    const bool connected = ConnectMultipleLink(attributes, link);
    link->SetMuxFunction(ReadMuxFunction(attributes));
    link->SetNormalized(IsAttributeEqual(attributes, "normalized", "true"));
    const bool reverse = CreateReverseParam(link, attributes, nullptr);
    if (attributes.GetAttribute("trigger_min") != nullptr)
    {
        link->SetHasTriggerMin(true);
        link->SetTriggerMin(ReadFiniteFloat(attributes, "trigger_min", 0.0f));
    }
    if (attributes.GetAttribute("trigger_max") != nullptr)
    {
        link->SetHasTriggerMax(true);
        link->SetTriggerMax(ReadFiniteFloat(attributes, "trigger_max", 0.0f));
    }
    return connected && reverse;
}

bool CSkinModelFactory::OnCurveMultiLink(const IConstNamedAttributes& attributes)
{
    auto* link = new CMultipleCaptureCurveLink();
    m_target->AddDisconnectAndPause(link, 1);
    const bool connected = ConnectMultipleLink(attributes, link);
    std::unique_ptr<Math::TNFunctionsAggregate<Math::IFunction>> operation(ReadCurveOperation(attributes));
    if (operation != nullptr)
        link->SetOperation(*operation);
    return connected;
}

bool CSkinModelFactory::OnStringMultiLink(const IConstNamedAttributes& attributes)
{
    Core::IMessageLog* log = CreateObjectsLogForwarder();
    auto* link = new CMultipleCaptureStringLink();
    m_target->AddDisconnectAndPause(link, 1);
    link->SetMessageLog(log);
    const bool connected = ConnectMultipleLink(attributes, link);
    link->SetSeparator(attributes.GetAttribute("separator"));
    return connected;
}

bool CSkinModelFactory::OnParamConnection(const IConstNamedAttributes& attributes)
{
    Core::CCharString id1;
    Core::CCharString id2;
    if (!ReadConnectionIds(attributes, id1, id2))
        return false;
    auto* connection = new CCaptureParamConnection(nullptr, nullptr);
    m_target->AddDisconnectAndPause(connection, 1);
    using TParam = CCaptureParamConnection::TParam;
    QueueModelLink(new TConnectCommand<CCaptureParamConnection, TParam>(m_objects, connection,
                                                                   &CCaptureParamConnection::SetFirst,
                                                                   id1.GetString()));
    QueueModelLink(new TConnectCommand<CCaptureParamConnection, TParam>(m_objects, connection,
                                                                   &CCaptureParamConnection::SetSecond,
                                                                   id2.GetString()));
    connection->SetResponseCurve(SkinAttributes::ReadResponseCurve(attributes, "response_curve"));
    connection->SetDiffMode(IsAttributeEqual(attributes, "mode", "diff"));
    connection->SetConstraint(!IsAttributeEqual(attributes, "constraint", "false"));
    const bool reverse = CreateReverseParam(connection, attributes, nullptr);
    const bool enabled = CreateEnableParam(connection, attributes, nullptr);
    connection->SetNormalized(IsAttributeEqual(attributes, "normalized", "true"));
    const bool result = reverse && enabled;
    const char* id = attributes.GetAttribute("id");
    if (id == nullptr || !result)
        return result;
    return ExposeBooleanProperty(connection, id, "mode", "normal;diff", &CCaptureParamConnection::IsDiffMode,
                                 &CCaptureParamConnection::SetDiffMode, nullptr);
}

// ---- link elements, pre-pass ------------------------------------------------------------------

bool CSkinModelFactory::PreParseLink(const IConstNamedAttributes& attributes)
{
    Core::CCharString from;
    Core::CCharString to;
    if (ReadLinkIds(attributes, from, to))
    {
        m_exposure->Expose(from.GetString());
        m_exposure->Expose(to.GetString());
    }
    return true;
}

bool CSkinModelFactory::PreParseMultipleLink(const IConstNamedAttributes& attributes)
{
    Core::CCharString from;
    Core::CCharString to;
    if (ReadLinkIds(attributes, from, to))
    {
        ExposeIdList(from.GetString());
        ExposeIdList(to.GetString());
    }
    return true;
}

bool CSkinModelFactory::PreParseConnection(const IConstNamedAttributes& attributes)
{
    Core::CCharString id1;
    Core::CCharString id2;
    if (ReadConnectionIds(attributes, id1, id2))
    {
        m_exposure->Expose(id1.GetString());
        m_exposure->Expose(id2.GetString());
    }
    return true;
}

} // namespace Tavro::SkinEngine
