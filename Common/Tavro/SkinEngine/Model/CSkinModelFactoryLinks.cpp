/*
 * Builds the link and connection objects of a skin model from element attributes, and in a
 * separate pre-pass exposes the ids those elements reference. Each On… handler creates its link,
 * hands it to m_target as owned through AddDisconnectAndPause, and sets options read from the
 * attributes. It also queues connect commands through QueueModelLink; these bind each end by id
 * through the m_objects dictionary instead of binding it at once. A single link gets one source
 * and one destination command, while a multiple link splits its "from" and "to" lists at ';' and
 * queues one command per id. The PreParse… methods only call the exposure object, so the ids a
 * link names are marked as needed ahead of the main pass.
 */
#include "Tavro/SkinEngine/Model/CSkinModelFactory.h"

#include <cstring>

#include "Tavro/Core/CStringTokenizer.h"
#include "Tavro/Core/IMessageLog.h"
#include "Tavro/CoreUtilities/TDestroyAdapter.h"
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
#include "Tavro/SkinEngine/Formula/CFormulaParser.h"
#include "Tavro/SkinEngine/ISkinModel.h"
#include "Tavro/SkinEngine/Language/CSkinParser.h"
#include "Tavro/SkinEngine/Language/ISkinDynamicObjectsDictionary.h"
#include "Tavro/SkinEngine/Model/ISkinModelExposure.h"
#include "Tavro/SkinEngine/Model/SkinAttributes.h"
#include "Tavro/SkinEngine/Model/CObjectsLogForwarder.h"
#include "Tavro/SkinEngine/Model/TConnectCommand.h"
#include "Tavro/SkinEngine/Model/TConnectMultipleCommand.h"
#include "Tavro/SkinEngine/Model/SkinModelFactoryDetail.h"

// The link elements of the MODEL language and their pre-pass.

namespace Tavro::SkinEngine {

using Containers::IConstNamedAttributes;
using Core::IMessageLog;
using SkinModelFactoryDetail::HasText;
using SkinModelFactoryDetail::IsAttributeEqual;
using SkinModelFactoryDetail::kOwned;
using SkinModelFactoryDetail::ReadFiniteFloat;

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
    // The link was built with null ends, so these two commands are what set its source and
    // destination; each carries the id text and the setter to call once that id is resolved
    // through objects.
    queue(new TConnectCommand<TBase, S>(objects, link, &TBase::SetSource, from.GetString()));
    queue(new TConnectCommand<TBase, D>(objects, link, &TBase::SetDestination, to.GetString()));
}

} // namespace

// Fills both outputs even on failure, and succeeds only when both are non-empty. On failure it
// logs one error naming the element and the missing attribute. "to" is tested first, so with both
// missing the message names only "to", as in "<element>: invalid link, missing to attribute."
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
    Log(IMessageLog::eError, error.GetString());
    return false;
}

// Same rule as ReadLinkIds, applied to a connection's id1 and id2; with both missing, id2 is the
// one named in the error.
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
    Log(IMessageLog::eError, error.GetString());
    return false;
}

// Maps the mux_function text to a combining method by exact, case-sensitive match, so "Max" or "
// max" do not match. A missing or unrecognised name gives MuxMean, the same result as "mean".
CSkinModelFactory::TMuxFunction CSkinModelFactory::ReadMuxFunction(const IConstNamedAttributes& attributes)
{
    const struct
    {
        const char* name;
        TMuxFunction function;
    } functions[] = {
        {"max", &CMultipleCaptureParamLink::MuxMax},          {"min", &CMultipleCaptureParamLink::MuxMin},
        {"mean", &CMultipleCaptureParamLink::MuxMean},        {"-max", &CMultipleCaptureParamLink::MuxNegativeMax},
        {"-min", &CMultipleCaptureParamLink::MuxNegativeMin}, {"-mean", &CMultipleCaptureParamLink::MuxNegativeMean},
        {"<", &CMultipleCaptureParamLink::MuxIncreasing},     {"<=", &CMultipleCaptureParamLink::MuxNonDecreasing},
        {">", &CMultipleCaptureParamLink::MuxDecreasing},     {">=", &CMultipleCaptureParamLink::MuxNonIncreasing},
        {"=", &CMultipleCaptureParamLink::MuxAllEqual},
    };
    const char* name = attributes.GetAttribute("mux_function");
    if (name != nullptr)
        for (const auto& entry : functions)
            if (std::strcmp(name, entry.name) == 0)
                return entry.function;
    return &CMultipleCaptureParamLink::MuxMean;
}

// Reads the same mux_function attribute as ReadMuxFunction, but for curves, where only "+", "-",
// "/" and "*" are recognised. Returns a new operation that the caller owns, or nullptr for a
// missing or other name.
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

// Shared start of every single link. The ids are checked before anything is allocated, so a
// missing end logs, creates nothing and returns nullptr. Extra constructor arguments come first
// and both ends are passed as null; for example, the timed link is built as TLink(timerProvider,
// nullptr, nullptr).
template <class TLink, class... TArgs>
TLink* CSkinModelFactory::AddSingleLink(const IConstNamedAttributes& attributes, TArgs... args)
{
    Core::CCharString from;
    Core::CCharString to;
    if (!ReadLinkIds(attributes, from, to))
        return nullptr;
    auto* link = new TLink(args..., nullptr, nullptr);
    // Registered with the model as owned before its ends are queued, so the model holds the link
    // whatever the later setup reports.
    m_target->AddDisconnectAndPause(link, kOwned);
    QueueLinkEnds([this](Core::TIReturnCommand<bool>* command) { QueueModelLink(command); }, m_objects, link, from, to);
    // m_modifyOnly is true only when trigger_condition is exactly "modify"; any other value, or no
    // attribute, leaves it false.
    link->m_modifyOnly = IsAttributeEqual(attributes, "trigger_condition", "modify");
    return link;
}

// A formula takes precedence over response_curve: when a formula is given, the curve attribute is
// not read. A bad formula is logged and makes the result false, but the remaining options are
// still applied to the link, which is already registered.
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
        // The formula's variable name defaults to "x" when no variable attribute is given.
        Math::IFunction* function = CFormulaParser().ParsePlainFunction(formula, variable == nullptr ? "x" : variable);
        if (function != nullptr)
            link->SetResponseFunction(function, 1);
        else
        {
            Log(IMessageLog::eError, "Cannot create curve for link, invalid formula.");
            result = false;
        }
    }
    else
        link->SetResponseCurve(SkinAttributes::ReadResponseCurve(attributes, "response_curve"));
    // Both helpers are stored in named values before they are combined, so a failure in one does
    // not stop the other from running, as a direct && would.
    const bool reverse = CreateReverseParam(link, attributes, nullptr);
    const bool enabled = CreateEnableParam(link, attributes, nullptr);
    link->SetNormalized(IsAttributeEqual(attributes, "normalized", "true"));
    result = result && reverse && enabled;
    const char* id = attributes.GetAttribute("id");
    // The mode property is exposed only when the element has an id and all earlier setup
    // succeeded. It toggles diff mode with the labels "normal" and "diff".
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
    // The enable parameter is created before the value format is read; only the enable outcome is
    // returned.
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
    // The forwarder goes onto the model's destroy list through the adapter; callers keep only the
    // returned pointer, for SetMessageLog.
    m_target->AddDestroy(new CoreUtilities::TDestroyAdapter<CObjectsLogForwarder>(forwarder));
    return forwarder;
}

bool CSkinModelFactory::OnStringLink(const IConstNamedAttributes& attributes)
{
    // Created before the link, so it is registered with the model first. If the ids are missing,
    // the forwarder stays on the destroy list and the handler returns false.
    Core::IMessageLog* log = CreateObjectsLogForwarder();
    auto* link = AddSingleLink<CCaptureStringLink>(attributes);
    if (link == nullptr)
        return false;
    link->SetMessageLog(log);
    return CreateEnableParam(link, attributes, nullptr);
}

bool CSkinModelFactory::OnParamAnimatedLink(const IConstNamedAttributes& attributes)
{
    // The timer provider is the extra constructor argument, placed ahead of the two null ends.
    auto* link = AddSingleLink<CCaptureParamTimeLink>(attributes, m_target->GetTimerProvider());
    if (link == nullptr)
        return false;
    const bool refresh = CreateRefreshTimeParam(link, attributes, nullptr);
    // -1 marks an absent duration_ms, and in that case the link keeps its own duration; an
    // explicit -1 is treated the same as no attribute.
    const int duration = ReadIntAttribute(attributes, "duration_ms", -1);
    if (duration != -1)
        link->SetDuration(duration);
    const bool enabled = CreateEnableParam(link, attributes, nullptr);
    return refresh && enabled;
}

// Shared wiring of the multiple links, called after the link is already registered, so with
// missing ids the link stays in the model unconnected and false is returned. from and to are
// ';'-separated lists. For example, from="a;b" with to="c" queues source commands for "a" and "b"
// and one target command for "c". Each command gets both an add and a replace method.
template <class S, class D>
bool CSkinModelFactory::ConnectMultipleLink(const IConstNamedAttributes& attributes,
                                            DataModel::TMultipleCaptureObjectLink<S, D>* link)
{
    using TLink = DataModel::TMultipleCaptureObjectLink<S, D>;
    // Set before the ids are checked, so it applies even when the ids are missing.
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
    // The enable parameter is created only when both ids were read.
    return CreateEnableParam(link, attributes, nullptr);
}

// The settings after ConnectMultipleLink are applied even when it fails; only connected and
// reverse decide the result.
bool CSkinModelFactory::OnParamMultiLink(const IConstNamedAttributes& attributes)
{
    auto* link = new CMultipleCaptureParamLink();
    m_target->AddDisconnectAndPause(link, kOwned);
    const bool connected = ConnectMultipleLink(attributes, link);
    // An absent or unknown mux_function gives the mean.
    link->SetMuxFunction(ReadMuxFunction(attributes));
    link->SetNormalized(IsAttributeEqual(attributes, "normalized", "true"));
    const bool reverse = CreateReverseParam(link, attributes, nullptr);
    // Each trigger bound is switched on only when its attribute is present, with 0 as
    // ReadFiniteFloat's fallback value.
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
    m_target->AddDisconnectAndPause(link, kOwned);
    const bool connected = ConnectMultipleLink(attributes, link);
    // The unique_ptr deletes the operation when the handler returns; SetOperation receives
    // *operation.
    std::unique_ptr<Math::TNFunctionsAggregate<Math::IFunction>> operation(ReadCurveOperation(attributes));
    // With no recognised operation, SetOperation is not called and the link keeps the operation it
    // was built with.
    if (operation != nullptr)
        link->SetOperation(*operation);
    return connected;
}

bool CSkinModelFactory::OnStringMultiLink(const IConstNamedAttributes& attributes)
{
    // As in OnStringLink, the forwarder is made before the link and attached to it before the ids
    // are wired.
    Core::IMessageLog* log = CreateObjectsLogForwarder();
    auto* link = new CMultipleCaptureStringLink();
    m_target->AddDisconnectAndPause(link, kOwned);
    link->SetMessageLog(log);
    const bool connected = ConnectMultipleLink(attributes, link);
    // The separator attribute is passed as read, which is null when it is absent.
    link->SetSeparator(attributes.GetAttribute("separator"));
    return connected;
}

// Pairs two parameters named by id1 and id2, not by from and to, binding them through SetFirst and
// SetSecond. Both ids are read before anything is created, so a missing id builds nothing.
bool CSkinModelFactory::OnParamConnection(const IConstNamedAttributes& attributes)
{
    Core::CCharString id1;
    Core::CCharString id2;
    if (!ReadConnectionIds(attributes, id1, id2))
        return false;
    auto* connection = new CCaptureParamConnection(nullptr, nullptr);
    m_target->AddDisconnectAndPause(connection, kOwned);
    using TParam = CCaptureParamConnection::TParam;
    QueueModelLink(new TConnectCommand<CCaptureParamConnection, TParam>(
        m_objects, connection, &CCaptureParamConnection::SetFirst, id1.GetString()));
    QueueModelLink(new TConnectCommand<CCaptureParamConnection, TParam>(
        m_objects, connection, &CCaptureParamConnection::SetSecond, id2.GetString()));
    connection->SetResponseCurve(SkinAttributes::ReadResponseCurve(attributes, "response_curve"));
    connection->SetDiffMode(IsAttributeEqual(attributes, "mode", "diff"));
    // The constraint defaults to on: only the exact text "false" turns it off, so an absent
    // attribute or "no" both give true.
    connection->SetConstraint(!IsAttributeEqual(attributes, "constraint", "false"));
    const bool reverse = CreateReverseParam(connection, attributes, nullptr);
    const bool enabled = CreateEnableParam(connection, attributes, nullptr);
    connection->SetNormalized(IsAttributeEqual(attributes, "normalized", "true"));
    const bool result = reverse && enabled;
    const char* id = attributes.GetAttribute("id");
    // As in OnParamLink, the mode property is exposed only with an id and a fully successful
    // setup.
    if (id == nullptr || !result)
        return result;
    return ExposeBooleanProperty(connection, id, "mode", "normal;diff", &CCaptureParamConnection::IsDiffMode,
                                 &CCaptureParamConnection::SetDiffMode, nullptr);
}

// ---- link elements, pre-pass ------------------------------------------------------------------

bool CSkinModelFactory::PreParseLink(const IConstNamedAttributes& attributes)
{
    // Marks both ends as needed. ReadLinkIds still logs a missing attribute here, but this
    // pre-pass step always returns true.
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
        // Each whole list, for example "a;b", is handed to ExposeIdList as one string.
        ExposeIdList(from.GetString());
        ExposeIdList(to.GetString());
    }
    return true;
}

bool CSkinModelFactory::PreParseConnection(const IConstNamedAttributes& attributes)
{
    Core::CCharString id1;
    Core::CCharString id2;
    // Same as PreParseLink, for id1 and id2.
    if (ReadConnectionIds(attributes, id1, id2))
    {
        m_exposure->Expose(id1.GetString());
        m_exposure->Expose(id2.GetString());
    }
    return true;
}

} // namespace Tavro::SkinEngine
