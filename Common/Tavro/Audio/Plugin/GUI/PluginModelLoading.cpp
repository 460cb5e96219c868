// The plug-in's model files and the objects their models expose (PluginObjects.h).
#include <memory>

#include "Tavro/Audio/Plugin/GUI/MTProxies.h"
#include "Tavro/Audio/Plugin/GUI/PluginObjects.h"
#include "Tavro/Audio/Plugin/GUI/PublishedNames.h"
#include "Tavro/Core/CCharString.h"
#include "Tavro/Core/CFilePath.h"
#include "Tavro/Core/IMessageLog.h"
#include "Tavro/Runtime/IDynamicObject.h"
#include "Tavro/SkinEngine/ISkinModel.h"
#include "Tavro/SkinEngine/Language/CSkinParser.h"
#include "Tavro/SkinEngine/Language/ISkinDynamicObjectsDictionary.h"
#include "Tavro/SkinEngine/Model/CSkinModelFactory.h"
#include "Tavro/SkinEngine/Model/ISkinModelExposure.h"

namespace Tavro::Audio::Plugin::SkinModel {

namespace {

using SkinEngine::ISkinModel;
using SkinEngine::ISkinModelExposure;
namespace Types = SkinEngine::SkinModelTypes;

// The name under which an object that source exposes as id is published elsewhere.
Core::CCharString ExportedName(const ISkinModel& source, const char* id)
{
    // Example: a model named "fx" exposing "gain" yields "fx.gain". A null or empty model name
    // yields "gain" alone.
    const char* model = source.GetName();
    if (model == nullptr || *model == '\0')
        return Core::CCharString(id);
    Core::CCharString name(model);
    name.Append(".");
    name.Append(id);
    return name;
}

// Calls visit(exported name, object) for each object that source exposes.
template <class FVisit>
void ForEachExposed(ISkinModel& source, FVisit visit)
{
    SkinEngine::ISkinDynamicObjectsDictionary& exposed = source.GetExposedObjects();
    // The iterator is owned here and freed when the function returns. Ids for which Find returns
    // null are skipped.
    std::unique_ptr<Containers::TIConstValueIterator<const char*>> ids(exposed.NewIdIterator());
    for (ids->First(); !ids->IsEnd(); ids->Next())
    {
        const char* id = ids->GetValue();
        if (Runtime::IDynamicObject* object = exposed.Find(id))
            visit(ExportedName(source, id), *object);
    }
}

// One row of the kinds a plug-in model's exposed object is recognised by, in order.
struct SKind
{
    const char* guid;
    // The exposure getter is queried with the exported name; 0 means nothing refers to that name.
    int (ISkinModelExposure::*weigh)(const char*) const;
    EPublishedKind published;
    bool fixedFlags; // strings: always 7
    bool (*publish)(ISkinModel& target, const char* name, void* face, int flags, System::IThreadInvoker* owner,
                    System::IThreadInvoker* sourceInvoker);
};

// Casts the face back to its interface and wraps it in a new proxy bound to the target's and the
// source's thread invokers. The proxy is then registered under name with the given flags through
// the ISkinModel member Register.
template <class TProxy, class TFace, class TRegistration, TRegistration Register>
bool PublishProxy(ISkinModel& target, const char* name, void* face, int flags, System::IThreadInvoker* owner,
                  System::IThreadInvoker* sourceInvoker)
{
    auto* proxy = new TProxy(static_cast<TFace*>(face), owner, sourceInvoker);
    return (target.*Register)(name, proxy, flags, 1);
}

#define TAVRO_MT_KIND(FACE, PROXY, REGISTER, WEIGH, PUBLISHED, FIXED)                                                  \
    SKind                                                                                                              \
    {                                                                                                                  \
        Types::FACE::GUID, &ISkinModelExposure::WEIGH, EPublishedKind::PUBLISHED, FIXED,                               \
            &PublishProxy<MTProxies::PROXY, Types::FACE, decltype(&ISkinModel::REGISTER), &ISkinModel::REGISTER>       \
    }

// Order matters, because ExposePluginObjects uses only the first row whose GUID the object
// answers. Each writable face is listed before its const face, so an object answering both is
// published through the writable proxy.
const SKind kKinds[] = {
    TAVRO_MT_KIND(ISurfaceObject, CSurface, AddSurfaceRestorable, GetSurfaceExposure, eFunction, false),
    TAVRO_MT_KIND(IConstSurfaceObject, CConstSurface, AddConstSurfaceRestorable, GetSurfaceExposure, eFunction, false),
    TAVRO_MT_KIND(ICurveObject, CCurve, AddCurveRestorable, GetCurveExposure, eFunction, false),
    TAVRO_MT_KIND(IConstCurveObject, CConstCurve, AddConstCurveRestorable, GetCurveExposure, eFunction, false),
    TAVRO_MT_KIND(IParamObject, CParam, AddParamRestorable, GetParamExposure, eParam, false),
    TAVRO_MT_KIND(IConstParamObject, CConstParam, AddConstParamRestorable, GetParamExposure, eParam, false),
    TAVRO_MT_KIND(IStringObject, CString, AddStringRestorable, GetExposure, eObject, true),
    TAVRO_MT_KIND(IConstStringObject, CConstString, AddConstStringRestorable, GetExposure, eObject, true),
};
#undef TAVRO_MT_KIND

// Ends a load that failed with an error naming the file, so that every failure shows in the
// log (a pre-parse can fail without a message of its own, and the parser's messages do not
// always name the file).
bool Failed(Core::IMessageLog& log, const char* path)
{
    // The message is the path followed by a fixed sentence, logged as an error.
    Core::CCharString text(path);
    text.Append(": the model file could not be loaded.");
    log.Log(Core::IMessageLog::eError, text.GetString(), 0);
    return false;
}

} // namespace

// Loads a plug-in model in two passes: a pre-parse that records which names the file refers to,
// then the full parse.
bool LoadModel(const char* path, ISkinModel& model, const IPluginGUIConnections& connections, Core::IMessageLog& log,
               Core::ICommand* stateChanged, Core::ICommand* notifiedStateChanged, ISkinModel* shared)
{
    // A null or missing path returns false without any log entry; only pre-parse and parse
    // failures go through Failed.
    if (path == nullptr || !Core::CFilePath::Exists(path))
        return false;
    SkinEngine::CSkinParser parser(&log);
    SkinEngine::CSkinModelFactory factory(&log, &parser, &model, nullptr);
    // The pre-parse fills the factory's exposure, which the next steps use as their filter.
    // Plug-in objects and shared objects are therefore created only for names the file weighs
    // above 0.
    if (!factory.PreParse(path))
        return Failed(log, path);
    // Both MIDI-edit commands are null here, so mapping edits are tied only to the two state
    // commands.
    CreatePluginObjects(connections, model, &factory.GetExposure(), stateChanged, notifiedStateChanged, nullptr,
                        nullptr);
    // Shared objects are exposed before Parse runs, filtered by the same exposure.
    if (shared != nullptr)
        ExposeObjects(model, *shared, &factory.GetExposure());
    // Failed always returns false, so the result is Parse's outcome, with a log entry added on
    // failure.
    return factory.Parse(path, true) || Failed(log, path);
}

bool LoadSharedModel(const char* path, ISkinModel& model, Core::IMessageLog& log)
{
    if (path == nullptr || !Core::CFilePath::Exists(path))
        return false;
    SkinEngine::CSkinParser parser(&log);
    SkinEngine::CSkinModelFactory factory(&log, &parser, &model, nullptr);
    // A shared model gets no pre-parse and no plug-in objects; the file is parsed directly.
    return factory.Parse(path, true) || Failed(log, path);
}

bool ExposeObjects(ISkinModel& target, ISkinModel& source, const ISkinModelExposure* filter)
{
    bool result = true;
    ForEachExposed(source, [&](const Core::CCharString& name, Runtime::IDynamicObject& object) {
        // The curve exposure is the filter here for every object, whatever its kind.
        if (filter != nullptr && filter->GetCurveExposure(name.GetString()) == 0)
            return;
        // A taken name or a failed Add clears result, but the remaining objects are still exposed.
        if (!IsNameFree(target, name.GetString(), 1, EPublishedKind::eObject) ||
            !target.GetObjects().Add(name.GetString(), &object, 0))
            result = false;
    });
    return result;
}

// Publishes each exposed object of source into target through a thread-marshalling proxy of its
// kind. Objects that answer none of the GUIDs in kKinds are skipped silently.
bool ExposePluginObjects(ISkinModel& target, ISkinModel& source, const ISkinModelExposure* filter)
{
    System::IThreadInvoker* owner = target.GetThreadInvoker();
    System::IThreadInvoker* sourceInvoker = source.GetThreadInvoker();
    bool result = true;
    ForEachExposed(source, [&](const Core::CCharString& name, Runtime::IDynamicObject& object) {
        for (const SKind& kind : kKinds)
        {
            void* face = object.GetObject(kind.guid);
            if (face == nullptr)
                continue;
            // Without a filter, every object is weighed 7.
            const int weight = filter == nullptr ? 7 : (filter->*kind.weigh)(name.GetString());
            // A weight of 0 drops the object altogether; later kinds are not tried.
            if (weight == 0)
                return;
            // Texts are always published with flags 7. Example: a string weighed 2 goes out with
            // 7, while a param weighed 2 goes out with 2.
            const int flags = kind.fixedFlags ? 7 : weight;
            if (!IsNameFree(target, name.GetString(), flags, kind.published) ||
                !kind.publish(target, name.GetString(), face, flags, owner, sourceInvoker))
                result = false;
            // Only the first matching kind is used, whether publishing succeeded or not.
            return;
        }
    });
    return result;
}

} // namespace Tavro::Audio::Plugin::SkinModel
