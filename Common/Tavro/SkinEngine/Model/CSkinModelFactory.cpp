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
#include "Tavro/DataModel/Objects/CEnumToText.h"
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
#include "Tavro/SkinEngine/Model/TConnectByRefWithIdCommand.h"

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

using CEnableWrapper = DataModel::TCaptureValueWrapper<Core::IEnable, IConstParamInfo, CParamInfo, bool, bool,
                                                       Core::CEventProvider>;
using CReverseWrapper = DataModel::TCaptureValueWrapper<DataModel::IReverse, IConstParamInfo, CParamInfo, bool, bool,
                                                        Core::CEventProvider>;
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

// A property description: name, range, labels (booleans), default, type, unit.
void Describe(CParamInfo& info, const char* name, float minValue, float maxValue, const char* labels,
              float defaultValue, int type, const char* unit)
{
    info.SetName(name);
    info.SetMinValue(minValue);
    info.SetMaxValue(maxValue);
    if (labels != nullptr)
        info.SetValueToText(new CEnumToText(labels, 0), true);
    info.SetDefaultValue(defaultValue);
    info.SetType(type);
    if (unit != nullptr)
        info.SetUnit(unit);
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
        delete command;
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
        delete command;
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
        m_preLinkList.push_back(new TSourceCommand(m_objects, collection, &CForEachSkinCollection::AddSource,
                                                   tokens.GetToken().GetString()));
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

bool CSkinModelFactory::SetCollectionItemFactory(ISkinCollectionItemFactory* factory)
{
    if (m_pendingCollection == nullptr)
    {
        delete factory;
        return true;
    }
    CSkinCollection* collection = m_pendingCollection;
    m_pendingCollection = nullptr;
    if (factory != nullptr)
        collection->SetItemFactory(factory);
    return true;
}

bool CSkinModelFactory::SetForEachItemFactory(ISkinCollectionItemFactory* factory)
{
    if (m_pendingForEach == nullptr)
    {
        delete factory;
        return true;
    }
    CForEachSkinCollection* collection = m_pendingForEach;
    m_pendingForEach = nullptr;
    if (factory != nullptr)
        collection->SetItemFactory(factory);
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
    Core::CCharString name(id);
    name.Append(".count");
    const int flags = m_exposure->GetParamExposure(name.GetString());
    if (flags == 0)
        return true;
    CParamInfo info;
    Describe(info, name.GetString(), static_cast<float>(minCount), static_cast<float>(maxCount), nullptr,
             static_cast<float>(count), kIntegerType, nullptr);
    Containers::ICount* target = collection;
    auto* wrapper = new CCountWrapper(target, &Containers::IConstCount::GetCount, &Containers::ICount::SetCount,
                                      nullptr, nullptr, &collection->GetCountChangedEvent(), nullptr, nullptr);
    wrapper->GetWritableInfo().CopyFrom(info);
    return m_target->AddParamDisconnectable(name.GetString(), wrapper, flags, 1);
}

bool CSkinModelFactory::CreateForEachCountParam(CForEachSkinCollection* collection, const char* id)
{
    Core::CCharString name(id);
    name.Append(".count");
    const int flags = m_exposure->GetParamExposure(name.GetString());
    if (flags == 0)
        return true;
    CParamInfo info;
    Describe(info, name.GetString(), 0.0f, 2147483648.0f, nullptr, static_cast<float>(collection->GetCount()),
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
    Describe(info, "alive", 0.0f, 1.0f, "asleep;alive", 0.0f, kBooleanType, nullptr);
    Core::IConstEnable* target = m_target;
    auto* wrapper = new CConstEnableWrapper(target, &Core::IConstEnable::IsEnabled,
                                            &m_target->GetEnabledChangedEvent(), nullptr, nullptr);
    wrapper->GetWritableInfo().CopyFrom(info);
    return m_target->AddConstParamDisconnectable("alive", wrapper, 7, 1);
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
    Core::CCharString name(id);
    name.Append(".");
    name.Append(property);
    const int flags = m_exposure->GetParamExposure(name.GetString());
    if (flags == 0)
        return true;
    CParamInfo info;
    Describe(info, name.GetString(), 0.0f, 1.0f, "disabled;enabled", target->IsEnabled() ? 1.0f : 0.0f,
             kBooleanType, nullptr);
    auto* wrapper = new CEnableWrapper(target, &Core::IConstEnable::IsEnabled, &Core::IEnable::SetEnabled, nullptr,
                                       nullptr, &target->GetEnabledChangedEvent(), nullptr, nullptr);
    wrapper->GetWritableInfo().CopyFrom(info);
    return m_target->AddParamDisconnectable(name.GetString(), wrapper, flags, 1);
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
    Core::CCharString name(id);
    name.Append(".");
    name.Append(property);
    const int flags = m_exposure->GetParamExposure(name.GetString());
    if (flags == 0)
        return true;
    CParamInfo info;
    Describe(info, name.GetString(), 0.0f, 1.0f, "normal;reverse", target->IsReversed() ? 1.0f : 0.0f,
             kBooleanType, nullptr);
    auto* wrapper = new CReverseWrapper(target, &DataModel::IReverse::IsReversed, &DataModel::IReverse::SetReverse,
                                        nullptr, nullptr, &target->GetReverseChangedEvent(), nullptr, nullptr);
    wrapper->GetWritableInfo().CopyFrom(info);
    return m_target->AddParamDisconnectable(name.GetString(), wrapper, flags, 1);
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
    Describe(info, fullName.GetString(), 0.0f, 1000000.0f, nullptr, static_cast<float>(old), kIntegerType, "ms");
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

} // namespace Tavro::SkinEngine
