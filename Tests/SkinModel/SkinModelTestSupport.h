#pragma once

// Model objects that record their fate for the skin model tests: each one writes its name to
// a shared journal when it is disconnected ("-name"), asked to publish ("^name") or deleted
// ("~name"), and offers every face a registration may look for, so that what a registration
// sees is decided by the pointer type it is handed, as in production code.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Tavro/Core/CEventProvider.h"
#include "Tavro/Core/IDisconnect.h"
#include "Tavro/Core/TArgEventProvider.h"
#include "Tavro/DataModel/Objects/CAction.h"
#include "Tavro/Core/IRefreshTime.h"
#include "Tavro/DataModel/IProxyValueUpdate.h"
#include "Tavro/DataModel/Objects/CCaptureCurve.h"
#include "Tavro/DataModel/Objects/CCaptureParam.h"
#include "Tavro/DataModel/Objects/CCaptureString.h"
#include "Tavro/DataModel/Objects/CCaptureSurface.h"
#include "Tavro/DataModel/TICaptureObjectTimerProxy.h"
#include "Tavro/DataModel/TICaptureObjectWrapper.h"
#include "Tavro/SkinEngine/Model/CSkinModel.h"
#include "Tavro/SkinEngine/Model/GetTypedObject.h"

namespace Tavro::Tests {

using CJournal = std::vector<std::string>;

namespace SkinModelTest {
using namespace SkinEngine::SkinModelTypes;
using DataModel::Objects::IConstCurveInfo;
using DataModel::Objects::IConstParamInfo;
using DataModel::Objects::IConstStringInfo;
using DataModel::Objects::IConstSurfaceInfo;

// The writable and read-only faces of one kind, and the concrete object that carries them.
template <class TConcrete, class TConst, class TWritable, class TInfo, class TValue>
struct TKind
{
    using Concrete = TConcrete;
    using Const = TConst;
    using Writable = TWritable;
    using WrapperFace = DataModel::TICaptureObjectWrapper<TValue, TInfo>;
    using ConstWrapperFace = DataModel::TIConstCaptureObjectWrapper<TValue, TInfo>;
    using ProxyFace = DataModel::TICaptureObjectProxy<TConst, TWritable>;
    using ConstProxyFace = DataModel::TIConstCaptureObjectProxy<TConst>;
    using TimerProxyFace = DataModel::TICaptureObjectTimerProxy<TConst, TWritable>;
    using ConstTimerProxyFace = DataModel::TIConstCaptureObjectTimerProxy<TConst>;
};
using ParamKind = TKind<DataModel::Objects::CCaptureParam, IConstParamObject, IParamObject, IConstParamInfo, float>;
using CurveKind =
    TKind<DataModel::Objects::CCaptureCurve, IConstCurveObject, ICurveObject, IConstCurveInfo, const Math::IFunction&>;
using SurfaceKind = TKind<DataModel::Objects::CCaptureSurface, IConstSurfaceObject, ISurfaceObject, IConstSurfaceInfo,
                          const Math::IBinaryFunction&>;
using StringKind =
    TKind<DataModel::Objects::CCaptureString, IConstStringObject, IStringObject, IConstStringInfo, const char*>;
} // namespace SkinModelTest

template <class Kind>
class TJournaledObject : public Kind::Concrete, public virtual Kind::WrapperFace, public virtual Kind::TimerProxyFace
{
public:
    TJournaledObject(std::string name, CJournal& journal) : m_name(std::move(name)), m_journal(journal) {}
    ~TJournaledObject() override { m_journal.push_back("~" + m_name); }

    void Disconnect() override { m_journal.push_back("-" + m_name); }
    void UpdateValue() override { m_journal.push_back("^" + m_name); }
    void SetRefreshTime(int32_t periodMs) override { m_refreshTime = periodMs; }
    int32_t GetRefreshTime() const override { return m_refreshTime; }

private:
    std::string m_name;
    CJournal& m_journal;
    int32_t m_refreshTime = 0;
};

// A collection whose count is only stored; its count-changed event fires on a real change.
class CJournaledCollection : public virtual DataModel::ICollection
{
public:
    CJournaledCollection(std::string name, CJournal& journal) : m_name(std::move(name)), m_journal(journal) {}
    ~CJournaledCollection() override { m_journal.push_back("~" + m_name); }

    int32_t GetCount() const override { return m_count; }
    void SetCount(int32_t count) override
    {
        if (count == m_count)
            return;
        m_countChanging.Notify(count);
        m_count = count;
        m_countChanged.Notify();
    }
    Core::TArgEventProvider<int>& GetCountChangingEvent() const override { return m_countChanging; }
    Core::CEventProvider& GetCountChangedEvent() const override { return m_countChanged; }
    void Disconnect() override { m_journal.push_back("-" + m_name); }

private:
    std::string m_name;
    CJournal& m_journal;
    int32_t m_count = 0;
    mutable Core::TArgEventProvider<int> m_countChanging;
    mutable Core::CEventProvider m_countChanged;
};

class CJournaledAction : public DataModel::Objects::CAction
{
public:
    CJournaledAction(std::string name, CJournal& journal)
        : CAction(nullptr, false),
          m_name(std::move(name)),
          m_journal(journal)
    {
    }
    ~CJournaledAction() override { m_journal.push_back("~" + m_name); }

private:
    std::string m_name;
    CJournal& m_journal;
};

// A plain object for the teardown lists.
class CJournaledDestroy : public virtual Core::IDestroy
{
public:
    CJournaledDestroy(std::string name, CJournal& journal) : m_name(std::move(name)), m_journal(journal) {}
    ~CJournaledDestroy() override { m_journal.push_back("~" + m_name); }

private:
    std::string m_name;
    CJournal& m_journal;
};

// The kind words (and the two wordless faces) that the object under id answers, in the order
// of the interface table, joined by ",": "" when id is not registered.
inline std::string AnsweredKinds(SkinEngine::ISkinDynamicObjectsDictionary& objects, const char* id)
{
    using namespace SkinModelTest;
    Runtime::IDynamicObject* object = objects.Find(id);
    if (object == nullptr)
        return "";
    struct SFace
    {
        const char* guid;
        const char* word;
    };
    const SFace faces[] = {
        {IParamObject::GUID, "parameter"},
        {IConstParamObject::GUID, "read only parameter"},
        {ICurveObject::GUID, "curve"},
        {IConstCurveObject::GUID, "read only curve"},
        {ISurfaceObject::GUID, "surface"},
        {IConstSurfaceObject::GUID, "read only surface"},
        {IStringObject::GUID, "string"},
        {IConstStringObject::GUID, "read only string"},
        {DataModel::ICollection::GUID, "collection"},
        {DataModel::IConstCollection::GUID, "read only collection"},
        {DataModel::Objects::IConstAction::GUID, "action"},
        {IConstParamInfo::GUID, "parameter info"},
        {Core::IValueChangedEventProvider::GUID, "value-changed"},
        {Core::IRefreshTime::GUID, "refresh time"},
    };
    std::string text;
    for (const SFace& face : faces)
    {
        if (object->GetObject(face.guid) == nullptr)
            continue;
        if (!text.empty())
            text += ",";
        text += face.word;
    }
    return text;
}

// Every registered id, sorted, joined by " ".
inline std::string RegisteredIds(const SkinEngine::ISkinDynamicObjectsDictionary& objects)
{
    std::unique_ptr<Containers::TIConstValueIterator<const char*>> ids(objects.NewIdIterator());
    std::vector<std::string> sorted;
    for (ids->First(); !ids->IsEnd(); ids->Next())
        sorted.push_back(ids->GetValue());
    std::sort(sorted.begin(), sorted.end());
    std::string text;
    for (const std::string& id : sorted)
        text += (text.empty() ? "" : " ") + id;
    return text;
}

inline std::string Joined(const CJournal& journal)
{
    std::string text;
    for (const std::string& entry : journal)
        text += (text.empty() ? "" : " ") + entry;
    return text;
}

} // namespace Tavro::Tests
