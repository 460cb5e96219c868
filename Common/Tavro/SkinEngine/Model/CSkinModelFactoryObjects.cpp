/*
 * Builds the value objects of a skin model from element attributes: parameters, curves, surfaces,
 * strings, formula-defined objects, histories over time and parameter animators. A separate
 * pre-pass exposes the ids these objects and their formulas refer to. Each handler asks m_exposure
 * for the flags of its id; when the flags are 0 it builds no object and succeeds. Otherwise it
 * builds and describes the object, adds it to m_target, and queues by-id connections through
 * QueueModelLink where the object names other objects. Describing an enumeration parameter may
 * register an extra string object, whose id goes into m_elementEnumStrings; that list is cleared
 * before each described object and, through EndDescribedObject, kept when the object is accepted
 * or removed from the model when it is refused. Formula objects are read twice from the same text:
 * DeclareFormulaParameters exposes their parameter names in the pre-pass, and QueueFormulaBindings
 * queues one binding per name once the object is added.
 */
#include "Tavro/SkinEngine/Model/CSkinModelFactory.h"

#include <memory>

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
#include "Tavro/DataModel/TIConstCaptureObjectWrapper.h"
#include "Tavro/Math/CConstantFunction.h"
#include "Tavro/SkinEngine/Formula/CFormulaParser.h"
#include "Tavro/SkinEngine/ISkinModel.h"
#include "Tavro/SkinEngine/Language/ISkinDynamicObjectsDictionary.h"
#include "Tavro/SkinEngine/Model/ISkinModelExposure.h"
#include "Tavro/SkinEngine/Model/SkinAttributes.h"
#include "Tavro/SkinEngine/Model/TConnectCommand.h"
#include "Tavro/SkinEngine/Model/TConnectByRefWithIdCommand.h"
#include "Tavro/SkinEngine/Model/TParametrizedCaptureObject.h"
#include "Tavro/SkinEngine/Model/SkinModelFactoryDetail.h"

// The object elements of the MODEL language and their pre-pass.

namespace Tavro::SkinEngine {

using Containers::IConstNamedAttributes;
using Core::IMessageLog;
using SkinModelFactoryDetail::HasText;
using SkinModelFactoryDetail::IsAttributeEqual;
using DataModel::Objects::CEnumToText;
using DataModel::Objects::CParamInfo;
using DataModel::Objects::IConstParamInfo;
using SkinModelFactoryDetail::kBooleanType;
using SkinModelFactoryDetail::kNotOwned;
using SkinModelFactoryDetail::kObjectInfoAndDefault;
using SkinModelFactoryDetail::kOwned;
using SkinModelFactoryDetail::ReadFiniteFloat;

namespace {

using TFormulaParam =
    DataModel::Objects::TParametrizedCaptureObject<Math::IConstant, DataModel::Objects::CConstantToCaptureParamAdapter,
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

// prefix + name.
Core::CCharString Prefixed(const char* prefix, const char* name)
{
    // A null prefix counts as empty: Prefixed("x_", "max") gives "x_max", and Prefixed(nullptr,
    // "max") gives "max".
    Core::CCharString text(prefix == nullptr ? "" : prefix);
    text.Append(name);
    return text;
}

// The names of one parameter list of a formula, declared or bound.
template <class TIterator, class TVisit>
void ForEachName(TIterator* names, TVisit visit)
{
    // Takes ownership of the iterator that the Create…Iterator call returned, so the iterator is
    // deleted when the walk ends.
    std::unique_ptr<TIterator> owned(names);
    for (owned->First(); !owned->IsEnd(); owned->Next())
        visit(owned->GetValue());
}

// Binds by reference to a const source that is found by its id.
template <class Target, class Source>
using TFormulaBinding = TConnectByRefWithIdCommand<Target, const Source>;

} // namespace

// Pre-pass side of a formula. A null formula, which comes from a failed parse, reports false.
// Otherwise every constant, function and binary-function parameter name is exposed, so the objects
// those names refer to are kept for the binding pass. The formula stays owned by the caller.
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
    // Each list binds to the source type that matches it, through the matching overload of
    // TObject::Connect. For example, a formula naming one constant and one curve queues one
    // TParamSource binding and one TCurveSource binding.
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

// Reads paused="true" into the object; any other value leaves it running. Only when the element
// has an id does it expose a "paused" property with the labels "running" and "paused"; without an
// id it simply succeeds.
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

template <class THistory, class TInfo>
bool CSkinModelFactory::ReadHistorySettings(THistory* history, TInfo& info, const IConstNamedAttributes& attributes)
{
    // duration_ms defaults to 5000 when the attribute is absent.
    history->SetDuration(ReadIntAttribute(attributes, "duration_ms", 5000));
    const bool refresh = CreateRefreshTimeParam(history, attributes, nullptr);
    info.SetComment(attributes.GetAttribute("comment"));
    info.SetName(attributes.GetAttribute("name"));
    // Refresh and paused both run before their results are combined, so one failure does not skip
    // the other.
    const bool paused = CreatePausedParam(history, attributes);
    return refresh && paused;
}

void CSkinModelFactory::DropEnumerationStrings()
{
    // The strings' builders point into the description of the refused object, which is gone.
    for (const Core::CCharString& id : m_elementEnumStrings)
        m_target->RemoveObject(id.GetString());
    // Cleared so the next element starts with no strings to drop.
    m_elementEnumStrings.clear();
}

// Copies name and comment under the given prefix, for example "x_name" and "x_comment"; the result
// is always true.
bool CSkinModelFactory::ReadObjectInfo(DataModel::IObjectInfo& info, const IConstNamedAttributes& attributes,
                                       const char* prefix)
{
    info.SetName(attributes.GetAttribute(Prefixed(prefix, "name").GetString()));
    info.SetComment(attributes.GetAttribute(Prefixed(prefix, "comment").GetString()));
    return true;
}

// Fills a parameter description from attributes whose names start with prefix, for example x_type
// and x_min. A boolean type first sets the range to 0..1; max, min and default are then read with
// the current values as fallbacks, so explicit attributes still override. Only an enumeration with
// enum_values goes further: it registers a string object holding the labels, and returns false if
// the model refuses it.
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
    // Max is read before min, and default after both; each keeps its current value as
    // ReadFiniteFloat's fallback.
    info.SetMaxValue(ReadFiniteFloat(attributes, maxName.GetString(), info.GetMaxValue()));
    info.SetMinValue(ReadFiniteFloat(attributes, Prefixed(prefix, "min").GetString(), info.GetMinValue()));
    info.SetDefaultValue(ReadFiniteFloat(attributes, Prefixed(prefix, "default").GetString(), info.GetDefaultValue()));
    info.SetUnit(attributes.GetAttribute(Prefixed(prefix, "unit").GetString()));
    ReadObjectInfo(info, attributes, prefix);

    const char* labels = attributes.GetAttribute(Prefixed(prefix, "enum_values").GetString());
    // The enumeration test is made on the attribute text itself, not on the type read above.
    if (!IsAttributeEqual(attributes, typeName.GetString(), "enumeration") || labels == nullptr)
        return true;
    // There is one more label than separators, so the range spans exactly that many steps from
    // min. For example, enum_values "off;low;high" with min 0 gives 2 separators and max 2.
    int separators = 0;
    for (const char* c = labels; *c != '\0'; ++c)
        separators += *c == ';' ? 1 : 0;
    const float minValue = info.GetMinValue();
    // The warning is given only when max was written explicitly and disagrees with the label
    // count; the computed max replaces it either way.
    if (attributes.GetAttribute(maxName.GetString()) != nullptr &&
        info.GetMaxValue() - minValue != static_cast<float>(separators))
        Log(IMessageLog::eWarning,
            "the number of values in the enumeration list is different from specified min/max range");
    info.SetMaxValue(minValue + static_cast<float>(separators));
    auto* builder = new DataModel::Objects::CParamTextEnumValueBuilderString(info);
    builder->GetStringInfo().SetName("Enum Values");
    builder->SetValue(labels);
    // The string id is the element id, then the prefix, then ".enum_values": id "gain" with prefix
    // "y_" gives "gainy_.enum_values". A missing id leaves only the prefix and the suffix.
    const char* id = attributes.GetAttribute("id");
    Core::CCharString stringId(id == nullptr ? "" : id);
    stringId.Append(prefix == nullptr ? "" : prefix);
    stringId.Append(".enum_values");
    if (!m_target->AddString(stringId.GetString(), builder, kObjectInfoAndDefault, kOwned))
    {
        // The refused builder is deleted: its labels must not stay borrowed by the description.
        info.SetValueToText(new CEnumToText(labels, static_cast<int>(minValue)), true);
        return false;
    }
    // Recorded so that the string can be removed if the object being described is refused.
    m_elementEnumStrings.push_back(stringId);
    return true;
}

// Returns the id when it has text. Otherwise it logs "Cannot create <noun>, id field is empty."
// and returns nullptr.
const char* CSkinModelFactory::ReadObjectId(const IConstNamedAttributes& attributes, const char* noun)
{
    const char* id = attributes.GetAttribute("id");
    if (HasText(id))
        return id;
    Core::CCharString text("Cannot create ");
    text.Append(noun);
    text.Append(", id field is empty.");
    Log(IMessageLog::eError, text.GetString());
    return nullptr;
}

// Closes the description of one object. If the object was refused, every enumeration string
// registered while describing it is removed from the model and false is returned. If it was
// accepted, the strings are kept, the list is emptied and the id is recorded as persistent or
// exposed.
bool CSkinModelFactory::EndDescribedObject(bool added, const char* id, const IConstNamedAttributes& attributes)
{
    if (!added)
    {
        DropEnumerationStrings();
        return false;
    }
    m_elementEnumStrings.clear();
    RecordPersistentAndExposed(id, attributes);
    return true;
}

bool CSkinModelFactory::OnParam(const IConstNamedAttributes& attributes)
{
    const char* id = ReadObjectId(attributes, "parameter");
    if (id == nullptr)
        return false;
    const int flags = m_exposure->GetParamExposure(id);
    if (flags == 0)
        return true;
    // Cleared first, so strings left over from an earlier element are not removed if this
    // parameter is refused.
    m_elementEnumStrings.clear();
    auto* param = new DataModel::Objects::CCaptureParam();
    const bool described = ReadParamInfo(param->GetParamInfo(), attributes, nullptr);
    // The starting value is the default that was just read.
    param->SetValue(param->GetInfo().GetDefaultValue());
    // EndDescribedObject runs before described is tested, so a description failure still registers
    // the parameter but makes the result false.
    return EndDescribedObject(m_target->AddParam(id, param, flags, kOwned), id, attributes) && described;
}

// Shared body of the formula handlers. It owns formula on entry: when the id is not needed the
// formula is deleted, otherwise it is passed to the new object's constructor. describe fills the
// object's description and add registers it with the flags. Bindings for the formula's names are
// queued only after the object is accepted, so a refused object leaves no commands for it.
template <class TObject, class TFormula, class TExposureOf, class TDescribe, class TAdd>
bool CSkinModelFactory::AddFormulaObject(const IConstNamedAttributes& attributes, const char* id, const char* noun,
                                         TFormula* formula, TExposureOf exposureOf, TDescribe describe, TAdd add)
{
    // A parse failure arrives here as null and is reported with the noun.
    if (formula == nullptr)
    {
        Core::CCharString text("Cannot create ");
        text.Append(noun);
        text.Append(", invalid formula.");
        Log(IMessageLog::eError, text.GetString());
        return false;
    }
    // exposureOf selects which exposure query applies, for example GetCurveExposure for curves.
    const int flags = (m_exposure->*exposureOf)(id);
    if (flags == 0)
    {
        delete formula;
        return true;
    }
    m_elementEnumStrings.clear();
    auto* object = new TObject(formula);
    const bool described = describe(*object);
    if (!EndDescribedObject(add(id, object, flags), id, attributes))
        return false;
    QueueFormulaBindings(object);
    return described;
}

bool CSkinModelFactory::OnFormulaParam(const IConstNamedAttributes& attributes)
{
    const char* id = ReadObjectId(attributes, "param");
    if (id == nullptr)
        return false;
    // The pre-pass parses the same formula text, so the names queued here were already exposed.
    return AddFormulaObject<TFormulaParam>(
        attributes, id, "param", CFormulaParser().ParseParametrizedConstant(attributes.GetAttribute("formula")),
        &ISkinModelExposure::GetParamExposure,
        [&](TFormulaParam& object) { return ReadParamInfo(object.GetParamInfo(), attributes, nullptr); },
        [this](const char* objectId, TFormulaParam* object, int flags) {
            return m_target->AddConstParamDisconnectable(objectId, object, flags, kOwned);
        });
}

bool CSkinModelFactory::OnCurve(const IConstNamedAttributes& attributes)
{
    const char* id = ReadObjectId(attributes, "curve");
    if (id == nullptr)
        return false;
    const int flags = m_exposure->GetCurveExposure(id);
    if (flags == 0)
        return true;
    m_elementEnumStrings.clear();
    auto* curve = new DataModel::Objects::CCaptureCurve();
    DataModel::Objects::CCurveInfo& info = curve->GetCurveInfo();
    // The x_ and y_ attributes describe the two axes, and both reads run before either result is
    // used.
    const bool x = ReadParamInfo(info.GetWritableXInfo(), attributes, "x_");
    const bool y = ReadParamInfo(info.GetWritableYInfo(), attributes, "y_");
    // The curve starts as a constant function at the y default.
    curve->SetValue(Math::CConstantFunction(info.GetYInfo().GetDefaultValue()));
    const bool registered = m_target->AddCurve(id, curve, flags, kOwned);
    if (!registered)
        DropEnumerationStrings();
    m_elementEnumStrings.clear();
    RecordPersistentAndExposed(id, attributes);
    return registered && x && y;
}

bool CSkinModelFactory::OnFormulaCurve(const IConstNamedAttributes& attributes)
{
    const char* id = ReadObjectId(attributes, "curve");
    if (id == nullptr)
        return false;
    // The variable defaults to "x"; the pre-pass always parses with "x".
    const char* variable = attributes.GetAttribute("variable");
    return AddFormulaObject<TFormulaCurve>(
        attributes, id, "curve",
        CFormulaParser().ParseFunction(attributes.GetAttribute("formula"), variable == nullptr ? "x" : variable),
        &ISkinModelExposure::GetCurveExposure,
        [&](TFormulaCurve& object) {
            DataModel::Objects::CCurveInfo& info = object.GetCurveInfo();
            const bool x = ReadParamInfo(info.GetWritableXInfo(), attributes, "x_");
            const bool y = ReadParamInfo(info.GetWritableYInfo(), attributes, "y_");
            return x && y;
        },
        [this](const char* objectId, TFormulaCurve* object, int flags) {
            return m_target->AddConstCurveDisconnectable(objectId, object, flags, kOwned);
        });
}

bool CSkinModelFactory::OnFormulaSurface(const IConstNamedAttributes& attributes)
{
    const char* id = ReadObjectId(attributes, "surface");
    if (id == nullptr)
        return false;
    // Only the first variable can be renamed; the second is always "y".
    const char* variable = attributes.GetAttribute("variable");
    return AddFormulaObject<TFormulaSurface>(
        attributes, id, "surface",
        CFormulaParser().ParseBinaryFunction(attributes.GetAttribute("formula"), variable == nullptr ? "x" : variable,
                                             "y"),
        &ISkinModelExposure::GetSurfaceExposure,
        [&](TFormulaSurface& object) {
            DataModel::Objects::CSurfaceInfo& info = object.GetSurfaceInfo();
            const bool x = ReadParamInfo(info.GetWritableXInfo(), attributes, "x_");
            const bool y = ReadParamInfo(info.GetWritableYInfo(), attributes, "y_");
            const bool z = ReadParamInfo(info.GetWritableZInfo(), attributes, "z_");
            return x && y && z;
        },
        [this](const char* objectId, TFormulaSurface* object, int flags) {
            return m_target->AddConstSurfaceDisconnectable(objectId, object, flags, kOwned);
        });
}

bool CSkinModelFactory::OnString(const IConstNamedAttributes& attributes)
{
    const char* id = ReadObjectId(attributes, "string");
    if (id == nullptr)
        return false;
    const int flags = m_exposure->GetExposure(id);
    if (flags == 0)
        return true;
    // The default text serves both as the description's default and as the starting value; a
    // missing default passes null to both.
    auto* text = new DataModel::Objects::CCaptureString();
    const char* defaultText = attributes.GetAttribute("default");
    text->GetStringInfo().SetDefaultValue(defaultText);
    ReadObjectInfo(text->GetStringInfo(), attributes, nullptr);
    text->SetValue(defaultText);
    m_target->AddString(id, text, flags, kOwned);
    RecordPersistentAndExposed(id, attributes);
    return true;
}

bool CSkinModelFactory::OnCurveValueParam(const IConstNamedAttributes& attributes)
{
    const char* id = ReadObjectId(attributes, "curve");
    if (id == nullptr)
        return false;
    const int flags = m_exposure->GetParamExposure(id);
    if (flags == 0)
        return true;
    // The model's unknown curve and unknown parameter are the first sources, so the object has
    // something to read before its real sources are bound.
    auto* param = new CCaptureCurveValueParam(&m_target->GetUnknownCurve(), &m_target->GetUnknownParam());
    // Registered before the source ids are checked, so a missing id still leaves the object in the
    // model while the handler reports false.
    if (!m_target->AddConstParamDisconnectable(id, param, flags, kOwned))
        return false;
    using TCurveCommand = TConnectCommand<CCaptureCurveValueParam, CCaptureCurveValueParam::CCurve>;
    using TParamCommand = TConnectCommand<CCaptureCurveValueParam, CCaptureCurveValueParam::CParam>;
    const char* curveId = attributes.GetAttribute("curve_id");
    const char* xId = attributes.GetAttribute("x_param_id");
    // Each present id is queued on its own; the error below still fires if either id is absent.
    if (curveId != nullptr)
        QueueModelLink(new TCurveCommand(m_objects, param, &CCaptureCurveValueParam::SetCurve, curveId));
    if (xId != nullptr)
        QueueModelLink(new TParamCommand(m_objects, param, &CCaptureCurveValueParam::SetXParam, xId));
    if (curveId == nullptr || xId == nullptr)
    {
        Log(IMessageLog::eError, "Cannot create curve, an id field is missing.");
        return false;
    }
    return true;
}

bool CSkinModelFactory::OnSurfaceValueParam(const IConstNamedAttributes& attributes)
{
    const char* id = ReadObjectId(attributes, "surface");
    if (id == nullptr)
        return false;
    const int flags = m_exposure->GetParamExposure(id);
    if (flags == 0)
        return true;
    auto* param = new CCaptureSurfaceValueParam(&m_target->GetUnknownSurface(), &m_target->GetUnknownParam(),
                                                &m_target->GetUnknownParam());
    if (!m_target->AddConstParamDisconnectable(id, param, flags, kOwned))
        return false;
    using TSurfaceCommand = TConnectCommand<CCaptureSurfaceValueParam, CCaptureSurfaceValueParam::CSurface>;
    using TParamCommand = TConnectCommand<CCaptureSurfaceValueParam, CCaptureSurfaceValueParam::CParam>;
    const char* surfaceId = attributes.GetAttribute("surface_id");
    const char* xId = attributes.GetAttribute("x_param_id");
    const char* yId = attributes.GetAttribute("y_param_id");
    // The bindings are nested: x is queued only with a surface id, and y only with both. For
    // example, surface_id and y_param_id without x_param_id queue just the surface binding and
    // then log the error.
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
        Log(IMessageLog::eError, "Cannot create surface, an id field is missing.");
        return false;
    }
    return true;
}

bool CSkinModelFactory::OnCurveFromParamOverTime(const IConstNamedAttributes& attributes)
{
    const char* id = ReadObjectId(attributes, "curve");
    if (id == nullptr)
        return false;
    const int flags = m_exposure->GetCurveExposure(id);
    if (flags == 0)
        return true;
    // Reads the model's unknown parameter until param_id is bound.
    auto* curve = new CCurveFromParamOverTime(&m_target->GetUnknownParam(), m_target->GetTimerProvider());
    // Settings are read before registration, but their outcome is returned only after the object
    // has been added.
    const bool settings = ReadHistorySettings(curve, curve->GetCurveInfo(), attributes);
    if (!m_target->AddConstCurveDisconnectable(id, curve, flags, kOwned))
        return false;
    RecordPersistentAndExposed(id, attributes);
    // Without a source the history stays over the placeholder.
    if (const char* paramId = attributes.GetAttribute("param_id"))
    {
        using TCommand = TConnectCommand<CCurveFromParamOverTime, const CCurveFromParamOverTime::TParam>;
        QueueModelLink(new TCommand(m_objects, curve, &CCurveFromParamOverTime::SetParam, paramId));
    }
    return settings;
}

bool CSkinModelFactory::OnSurfaceFromCurveOverTime(const IConstNamedAttributes& attributes)
{
    // Said, unlike a silent failure that would leave the skin rejected without a reason.
    const char* id = ReadObjectId(attributes, "surface");
    if (id == nullptr)
        return false;
    const int flags = m_exposure->GetSurfaceExposure(id);
    if (flags == 0)
        return true;
    auto* surface = new CCaptureSurfaceFromCurveOverTime(&m_target->GetUnknownCurve(), m_target->GetTimerProvider());
    const bool settings = ReadHistorySettings(surface, surface->GetSurfaceInfo(), attributes);
    // A refused surface returns false without recording the id or queuing the curve binding.
    if (!m_target->AddConstSurfaceDisconnectable(id, surface, flags, kOwned))
        return false;
    RecordPersistentAndExposed(id, attributes);
    if (const char* curveId = attributes.GetAttribute("curve_id"))
    {
        using TCommand =
            TConnectCommand<CCaptureSurfaceFromCurveOverTime, const CCaptureSurfaceFromCurveOverTime::TCurve>;
        QueueModelLink(new TCommand(m_objects, surface, &CCaptureSurfaceFromCurveOverTime::SetCurve, curveId));
    }
    return settings;
}

bool CSkinModelFactory::OnParamAnimator(const IConstNamedAttributes& attributes)
{
    const char* id = attributes.GetAttribute("id");
    const char* paramId = attributes.GetAttribute("param_id");
    // Both id and param_id need text, and either one missing gives the same id-empty error.
    if (!HasText(id) || !HasText(paramId))
    {
        Log(IMessageLog::eError, "Cannot create parameter animator, id field is empty.");
        return false;
    }
    const int flags = m_exposure->GetParamExposure(id);
    if (flags == 0)
        return true;
    auto* animation = new CCaptureParamAnimation(m_target->GetTimerProvider());
    if (!m_target->AddParamDisconnectable(id, animation, flags, kOwned))
        return false;
    RecordPersistentAndExposed(id, attributes);
    // Already added as an owned parameter, the animation is also put on the disconnect-and-pause
    // list as not owned, so the model does not take ownership a second time.
    m_target->AddDisconnectAndPause(animation, kNotOwned);
    using TCommand = TConnectCommand<CCaptureParamAnimation, CCaptureParamAnimation::TTarget>;
    // The animated target is named by param_id and bound through Connect.
    QueueModelLink(new TCommand(m_objects, animation, &CCaptureParamAnimation::Connect, paramId));
    const bool refresh = CreateRefreshTimeParam(animation, attributes, nullptr);
    const bool enabled = CreateEnableParam(animation, attributes, nullptr);
    // -1 stands for an absent duration_ms, and then the animation keeps its own duration.
    const int duration = ReadIntAttribute(attributes, "duration_ms", -1);
    if (duration != -1)
        animation->SetDuration(duration);
    return refresh && enabled;
}

// ---- object elements, pre-pass ----------------------------------------------------------------

bool CSkinModelFactory::PreParseObject(const IConstNamedAttributes& attributes)
{
    // Only persistent="true" or exposed="true" exposes the element's own id; this step always
    // returns true.
    if (IsAttributeEqual(attributes, "persistent", "true") || IsAttributeEqual(attributes, "exposed", "true"))
        ExposeAttributeId(attributes, "id");
    return true;
}

// The formula pre-pass reads its variables as "x" (and "y"), whatever "variable" says: another
// variable's name is declared like the formula's other names.
bool CSkinModelFactory::PreParseFormulaParam(const IConstNamedAttributes& attributes)
{
    // Without an id there is nothing to expose, and the main pass logs the missing id through
    // ReadObjectId.
    if (!HasText(attributes.GetAttribute("id")))
        return true;
    // The parsed formula is used only to read its names, and it is deleted on return.
    std::unique_ptr<Math::TIParametrizedFunction<Math::IConstant>> formula(
        CFormulaParser().ParseParametrizedConstant(attributes.GetAttribute("formula")));
    // A failed parse makes the pre-pass fail, but the object's own id is still exposed.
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
    // The second variable is fixed at "y", as in OnFormulaSurface.
    std::unique_ptr<Math::TIParametrizedFunction<Math::IBinaryFunction>> formula(
        CFormulaParser().ParseBinaryFunction(attributes.GetAttribute("formula"), "x", "y"));
    const bool parsed = DeclareFormulaParameters(formula.get());
    PreParseObject(attributes);
    return parsed;
}

bool CSkinModelFactory::PreParseParamIdObject(const IConstNamedAttributes& attributes)
{
    // Exposes the id named by param_id so the bound source is kept, then the element's own id
    // under PreParseObject's rule.
    ExposeAttributeId(attributes, "param_id");
    return PreParseObject(attributes);
}

bool CSkinModelFactory::PreParseSurfaceFromCurveOverTime(const IConstNamedAttributes& attributes)
{
    // curve_id names the curve that OnSurfaceFromCurveOverTime binds as its source.
    ExposeAttributeId(attributes, "curve_id");
    return PreParseObject(attributes);
}

bool CSkinModelFactory::PreParseCurveValueParam(const IConstNamedAttributes& attributes)
{
    // The same two ids that OnCurveValueParam queues bindings for.
    ExposeAttributeId(attributes, "curve_id");
    ExposeAttributeId(attributes, "x_param_id");
    return PreParseObject(attributes);
}

bool CSkinModelFactory::PreParseSurfaceValueParam(const IConstNamedAttributes& attributes)
{
    // All three ids that OnSurfaceValueParam may bind.
    ExposeAttributeId(attributes, "surface_id");
    ExposeAttributeId(attributes, "x_param_id");
    ExposeAttributeId(attributes, "y_param_id");
    return PreParseObject(attributes);
}

} // namespace Tavro::SkinEngine
