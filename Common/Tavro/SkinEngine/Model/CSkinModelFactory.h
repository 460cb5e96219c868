#pragma once

#include <list>
#include <memory>
#include <unordered_set>
#include <vector>

#include "Tavro/Containers/CNamedAttributes.h"
#include "Tavro/Containers/TIConstIterator.h"
#include "Tavro/Core/TIConstValue.h"
#include "Tavro/Core/CCharString.h"
#include "Tavro/Core/ICommand.h"
#include "Tavro/Core/TIReturnCommand.h"

namespace Tavro::Core {
class IEnable;
class IEventProvider;
class IMessageLog;
class IRefreshTime;
} // namespace Tavro::Core

namespace Tavro::DataModel {
class IReverse;
namespace Objects {
class CMultipleCaptureParamLink;
class CParamInfo;
class CParamValueToText;
} // namespace Objects
class IConstObjectInfo;
class IObjectInfo;
template <class S, class D>
class TMultipleCaptureObjectLink;
} // namespace Tavro::DataModel

namespace Tavro::Math {
class IFunction;
template <class T>
class TNFunctionsAggregate;
} // namespace Tavro::Math

namespace Tavro::SkinEngine {

class CForEachSkinCollection;
class CSkinCollection;
class CSkinLoadBudget;
class CSkinParser;
class ISkinCollectionItemFactory;
class ISkinDynamicObjectsDictionary;
class ISkinModel;
class ISkinModelExposure;

// Builds skin-model objects from the MODEL language into a target skin model, in two passes
// over one text. The pre-pass only declares, in the exposure filter, the ids that the text
// refers to or marks persistent or exposed; the building pass creates what is requested and
// queues every reference by id as a connect command. The end of MODEL runs the link phase
// (OnModelEnd), in this order: exposing the target's objects into the model to expose into,
// the FOREACH sources ("Pre-Linking objects (managing dynamic collections)..."), the initial
// collection counts ("Setting up collections count...", items are created here), every other
// link ("Linking objects..."), persistence and exposure ("Storing objects information..."),
// then Reset and enabling the target model ("Cleaning...").
//
// This class handles MODEL, the id lists (PERSISTENT_PARAMS, PERSISTENT_OBJECTS,
// EXPOSED_OBJECTS), COLLECTION and FOREACH, and the eleven object elements (PARAM,
// FORMULA_PARAM, CURVE, FORMULA_CURVE, FORMULA_SURFACE, STRING, CURVE_VALUE_PARAM,
// SURFACE_VALUE_PARAM, CURVE_FROM_PARAM_OVER_TIME, SURFACE_FROM_CURVE_OVER_TIME,
// PARAM_ANIMATOR) and the nine link elements (PARAM_LINK, PARAM_TO_STRING_LINK, CURVE_LINK,
// STRING_LINK, PARAM_ANIMATED_LINK, PARAM_MULTI_LINK, CURVE_MULTI_LINK, STRING_MULTI_LINK,
// PARAM_CONNECTION).
//
// Link elements: the link object is made at once and owned by the target model
// (AddDisconnectAndPause); its ends are connect commands run in the link phase. An unknown
// "mux_function", "response_curve", "mode" or "trigger_condition" falls back to the default
// silently. A missing "from"/"to" ("id1"/"id2") is logged in both passes.
//
// Object elements: an object is built only when the exposure asks for its id (else the element
// succeeds untouched); every reference by id becomes a connect command run in the link phase,
// the object standing over the model's placeholders until then. A number attribute that does
// not read as a finite number ("nan", "inf", "1e99") counts as absent.
//
// Collection counts: a negative "count", "min_count" or "max_count", or an initial count
// above kMaxSkinCollectionCount, is an error naming the element and the attribute; the
// element fails and its collection starts empty. Items of every collection made under one
// top-level factory share one load budget (the item factories carry it), so items cannot
// multiply the work of a load without bound.
//
// Source files: CSkinModelFactory.cpp (passes, link phase, MODEL, id lists, collections,
// exposed properties), CSkinModelFactoryObjects.cpp (object elements), CSkinModelFactoryLinks.cpp
// (link elements); SkinModelFactoryDetail.h holds what they share.
//
// Thread: the one that loads the model; the model, parser and log given must not be used by
// another thread meanwhile. The factory must be destroyed before its parser.
class CSkinModelFactory
{
public:
    // log, parser and target: not owned, never null. exposeTo: not owned, may be null.
    CSkinModelFactory(Core::IMessageLog* log, CSkinParser* parser, ISkinModel* target, ISkinModel* exposeTo);
    // Reset (commands that never ran are deleted); the objects stay in the model.
    virtual ~CSkinModelFactory();

    CSkinModelFactory(const CSkinModelFactory&) = delete;
    CSkinModelFactory& operator=(const CSkinModelFactory&) = delete;

    // Chooses the objects dictionary and exposure again: exposeTo's when not null, else the
    // target's.
    void SetExposeModel(ISkinModel* exposeTo);

    // The two passes over a MODEL file. Parse declares "*" when a pre-pass already ran or
    // usePreParse is false, else runs PreParse first; failures log "Fatal error: model parsing
    // failed".
    bool PreParse(const char* path);
    bool Parse(const char* path, bool usePreParse);

    void RegisterHandlers();
    void RegisterPreParseHandlers();

    // MODEL (also run for a skin's SKIN element and for every replayed collection item) and
    // the link phase.
    bool OnModel(const Containers::IConstNamedAttributes& attributes);
    bool OnModelEnd();

    // COLLECTION, also driven directly by the tests of the collection counts.
    bool OnCollection(const Containers::IConstNamedAttributes& attributes);
    // Hands factory to the pending COLLECTION (FOREACH), which owns it from then on, and
    // clears that slot (null only clears it); with none pending, factory is deleted. Always
    // true. A COLLECTION (FOREACH) whose open fails leaves none pending.
    bool SetCollectionItemFactory(ISkinCollectionItemFactory* factory);
    bool SetForEachItemFactory(ISkinCollectionItemFactory* factory);
    // Whether an opened COLLECTION (FOREACH) waits for its item factory: one whose open
    // failed before making its collection has none, and a factory handed over then is deleted.
    bool HasPendingCollection() const { return m_pendingCollection != nullptr; }
    bool HasPendingForEach() const { return m_pendingForEach != nullptr; }

    // Declares the value of attribute name, when present.
    void ExposeAttributeId(const Containers::IConstNamedAttributes& attributes, const char* name);
    void AddPersistentId(const char* id);
    // "value_format", "content", "value_suffix" and "significant_digits". A format is taken
    // only when it is made of ".+- 0123456789" with at most one '.' and a width and a
    // precision of at most two digits each; anything else only warns and keeps the format.
    bool ReadValueFormat(DataModel::Objects::CParamValueToText& text,
                         const Containers::IConstNamedAttributes& attributes);

    // Exposed properties "<id>.<prefix>enabled", "<id>.<prefix>reverse" and
    // "<id>.<name or refresh_time_ms>", each created only when the exposure asks for its name.
    bool CreateEnableParam(Core::IEnable* target, const Containers::IConstNamedAttributes& attributes,
                           const char* prefix);
    bool CreateReverseParam(DataModel::IReverse* target, const Containers::IConstNamedAttributes& attributes,
                            const char* prefix);
    bool CreateRefreshTimeParam(Core::IRefreshTime* target, const Containers::IConstNamedAttributes& attributes,
                                const char* name);

    // Empties the id lists and the three command lists and clears pre-parsed; the pending
    // collections stay.
    void Reset();

    // Appends a command (owned from now on) to the links the link phase runs, in order; the
    // skin UI builder queues its widgets' connections here too.
    void QueueLink(Core::TIReturnCommand<bool>* command) { m_linkList.emplace_back(command); }

    ISkinModel& GetTargetModel() const { return *m_target; }
    ISkinModelExposure& GetExposure() const { return *m_exposure; }
    ISkinDynamicObjectsDictionary& GetObjectsDictionary() const { return *m_objects; }
    Core::IMessageLog* GetMessageLog() const { return m_log; }
    CSkinParser* GetParser() const { return m_parser; }

    // The budget of collection item work shared by every item factory made under one
    // top-level factory; an item's factory receives its collection's.
    void SetItemBudget(const std::shared_ptr<CSkinLoadBudget>& budget) { m_itemBudget = budget; }
    const std::shared_ptr<CSkinLoadBudget>& GetItemBudget();

    // The integer attribute name as GetIntAttribute reads it, clamped to the int range;
    // defaultValue when absent or without a digit.
    static int ReadIntAttribute(const Containers::IConstNamedAttributes& attributes, const char* name,
                                int defaultValue);

protected:
    void Log(int kind, const char* text);
    void QueuePreLink(Core::TIReturnCommand<bool>* command) { m_preLinkList.emplace_back(command); }

private:
    // ---- the element handlers the parser calls, registered by RegisterHandlers and
    // RegisterPreParseHandlers
    bool OnPersistentObjects(const Containers::IConstNamedAttributes& attributes);
    bool OnExposedObjects(const Containers::IConstNamedAttributes& attributes);
    bool OnCollectionEnd();
    bool OnForEach(const Containers::IConstNamedAttributes& attributes);
    bool OnForEachEnd();

    bool PreParseObjectLists(const Containers::IConstNamedAttributes& attributes);
    bool PreParseCollection(const Containers::IConstNamedAttributes& attributes);
    bool PreParseCollectionEnd();
    bool PreParseForEach(const Containers::IConstNamedAttributes& attributes);
    bool PreParseForEachEnd();

    // ---- object elements
    bool OnParam(const Containers::IConstNamedAttributes& attributes);
    bool OnFormulaParam(const Containers::IConstNamedAttributes& attributes);
    bool OnCurve(const Containers::IConstNamedAttributes& attributes);
    bool OnFormulaCurve(const Containers::IConstNamedAttributes& attributes);
    bool OnFormulaSurface(const Containers::IConstNamedAttributes& attributes);
    bool OnString(const Containers::IConstNamedAttributes& attributes);
    bool OnCurveValueParam(const Containers::IConstNamedAttributes& attributes);
    bool OnSurfaceValueParam(const Containers::IConstNamedAttributes& attributes);
    bool OnCurveFromParamOverTime(const Containers::IConstNamedAttributes& attributes);
    bool OnSurfaceFromCurveOverTime(const Containers::IConstNamedAttributes& attributes);
    bool OnParamAnimator(const Containers::IConstNamedAttributes& attributes);
    // ---- link elements
    bool OnParamLink(const Containers::IConstNamedAttributes& attributes);
    bool OnParamToStringLink(const Containers::IConstNamedAttributes& attributes);
    bool OnCurveLink(const Containers::IConstNamedAttributes& attributes);
    bool OnStringLink(const Containers::IConstNamedAttributes& attributes);
    bool OnParamAnimatedLink(const Containers::IConstNamedAttributes& attributes);
    bool OnParamMultiLink(const Containers::IConstNamedAttributes& attributes);
    bool OnCurveMultiLink(const Containers::IConstNamedAttributes& attributes);
    bool OnStringMultiLink(const Containers::IConstNamedAttributes& attributes);
    bool OnParamConnection(const Containers::IConstNamedAttributes& attributes);
    // Their pre-pass: "from" and "to" (every ";"-separated piece for the multi-links), or
    // "id1" and "id2"; a missing one is logged as in the building pass.
    bool PreParseLink(const Containers::IConstNamedAttributes& attributes);
    bool PreParseMultipleLink(const Containers::IConstNamedAttributes& attributes);
    bool PreParseConnection(const Containers::IConstNamedAttributes& attributes);
    // "from" and "to" ("id1" and "id2"); true when both are non-empty, else logs
    // "<element>: invalid link, missing <to, else from> attribute." (": invalid connection,
    // missing ") and returns false.
    bool ReadLinkIds(const Containers::IConstNamedAttributes& attributes, Core::CCharString& from,
                     Core::CCharString& to);
    bool ReadConnectionIds(const Containers::IConstNamedAttributes& attributes, Core::CCharString& id1,
                           Core::CCharString& id2);
    // The part the three multi-links share: trigger condition, the ";"-separated sources and
    // targets as connect commands in the order of the text, then the enable step.
    template <class S, class D>
    bool ConnectMultipleLink(const Containers::IConstNamedAttributes& attributes,
                             DataModel::TMultipleCaptureObjectLink<S, D>* link);
    // "mux_function" of PARAM_MULTI_LINK; the mean when absent or unknown.
    using TMuxFunction = float (*)(Containers::TIConstIterator<Core::TIConstValue<float>>& operands);
    static TMuxFunction ReadMuxFunction(const Containers::IConstNamedAttributes& attributes);
    // "mux_function" of CURVE_MULTI_LINK: a new operation for "+", "-", "/" and "*", else null.
    static Math::TNFunctionsAggregate<Math::IFunction>*
    ReadCurveOperation(const Containers::IConstNamedAttributes& attributes);

    // Their pre-pass: the ids they refer to (formula names, "param_id", "curve_id", ...) and
    // their own id when it is marked persistent or exposed.
    bool PreParseObject(const Containers::IConstNamedAttributes& attributes);
    bool PreParseFormulaParam(const Containers::IConstNamedAttributes& attributes);
    bool PreParseFormulaCurve(const Containers::IConstNamedAttributes& attributes);
    bool PreParseFormulaSurface(const Containers::IConstNamedAttributes& attributes);
    bool PreParseParamIdObject(const Containers::IConstNamedAttributes& attributes);
    bool PreParseSurfaceFromCurveOverTime(const Containers::IConstNamedAttributes& attributes);
    bool PreParseCurveValueParam(const Containers::IConstNamedAttributes& attributes);
    bool PreParseSurfaceValueParam(const Containers::IConstNamedAttributes& attributes);
    // A parameter description from the attributes behind prefix (null or "", "x_", "y_",
    // "z_"), in this order: type, max, min, default, unit, name, comment, then the
    // enumeration, whose labels become the string "<id><prefix>.enum_values" (flags 7, owned
    // by the model) and define the range. info must be the description readers will see: the
    // labels' builder stays attached to it. False only when the model refuses that string.
    bool ReadParamInfo(DataModel::Objects::CParamInfo& info, const Containers::IConstNamedAttributes& attributes,
                       const char* prefix);
    // Name and comment behind prefix (null when absent). Always true.
    bool ReadObjectInfo(DataModel::IObjectInfo& info, const Containers::IConstNamedAttributes& attributes,
                        const char* prefix);
    // Declares every name of formula's constant, function and binary-function parameters;
    // false for a null formula.
    template <class TFormula>
    bool DeclareFormulaParameters(const TFormula* formula);

    void RecordPersistentAndExposed(const char* id, const Containers::IConstNamedAttributes& attributes);
    // Declares every ";"-separated piece of ids (an empty piece is declared as "").
    void ExposeIdList(const char* ids);

    // Queues a command that binds an object the target model owns: after it ran in the link
    // phase, KeepReference keeps it.
    void QueueModelLink(Core::TIReturnCommand<bool>* command);
    // After a command of the link phase ran: a reference by id that binds an object of the
    // target model goes to the kept references of the model it was looked up in
    // (CSkinModel::GetReferences); anything else is deleted.
    void KeepReference(std::unique_ptr<Core::TIReturnCommand<bool>> command);
    // Reads count, min_count and max_count; false (logged) on a bad value.
    bool ReadCollectionCount(const Containers::IConstNamedAttributes& attributes, int& count, int& minCount,
                             int& maxCount);
    // The "<id>.count" property, made only when the exposure asks for it and never for a
    // nameless collection (empty id). False only when the model refuses it.
    bool CreateCollectionCountParam(CSkinCollection* collection, const char* id, int count, int minCount, int maxCount);
    bool CreateForEachCountParam(CForEachSkinCollection* collection, const char* id);
    bool CreateAliveParam();
    // Ends a content recording and makes an item factory of it (null when nothing was recorded).
    ISkinCollectionItemFactory* EndRecordingIntoItemFactory();
    // Ends a pre-pass recording and replays it with parameters (plus the item name).
    bool ReplayPreParseRecording(bool forEach);
    static void AppendId(Core::CCharString& list, const char* id);
    // One read-write boolean property "<id>.<property>" of target, made only when the exposure
    // asks for that name: 0 to 1 with labels, the current value as default, changed (may be
    // null) as value-changed source. id must not be null. False only when the model refuses it.
    template <class TTarget, class TGetter, class TSetter>
    bool ExposeBooleanProperty(TTarget* target, const char* id, const char* property, const char* labels,
                               TGetter getter, TSetter setter, Core::IEventProvider* changed);
    // The "<id>.paused" property of a history object.
    template <class THistory>
    bool CreatePausedParam(THistory* target, const Containers::IConstNamedAttributes& attributes);
    // What the two histories (CURVE_FROM_PARAM_OVER_TIME, SURFACE_FROM_CURVE_OVER_TIME) read
    // alike, in this order: "duration_ms" (5000 when absent), the refresh time property,
    // "comment", "name" and the paused property (CreatePausedParam). True when both
    // properties were made.
    template <class THistory, class TInfo>
    bool ReadHistorySettings(THistory* history, TInfo& info, const Containers::IConstNamedAttributes& attributes);
    // Queues the connect commands of a formula object's names.
    template <class TObject>
    void QueueFormulaBindings(TObject* object);
    // The start every single link shares: "from" and "to" (ReadLinkIds; null when one is
    // missing, and nothing is made), then the link, made over args and no ends, handed to the
    // model, its ends queued as connect commands and its trigger flag read.
    template <class TLink, class... TArgs>
    TLink* AddSingleLink(const Containers::IConstNamedAttributes& attributes, TArgs... args);
    // A log forwarding to the log of the objects dictionary (the one references are looked up
    // in, so an item reports into its parent's), owned by the target model and
    // destroyed after anything made later (the string links report cut texts through it).
    Core::IMessageLog* CreateObjectsLogForwarder();
    // The start every object element shares: its "id", or null after logging "Cannot create
    // <noun>, id field is empty." when it is absent or empty.
    const char* ReadObjectId(const Containers::IConstNamedAttributes& attributes, const char* noun);
    // The end of an object described by ReadParamInfo, added says whether the model took it:
    // refused, its enumeration strings are taken out again and false is returned; taken, its
    // id is recorded as persistent or exposed when the element asks for it.
    bool EndDescribedObject(bool added, const char* id, const Containers::IConstNamedAttributes& attributes);
    // The frame the three formula elements share, after their id: formula (owned; null when
    // it did not parse: "Cannot create <noun>, invalid formula." and false), the exposure of
    // id (exposureOf; none: the formula is deleted, true), then the object made over it,
    // described (describe), added (add), ended (EndDescribedObject) and its formula's names
    // queued as connect commands. True when the description and the model took it.
    template <class TObject, class TFormula, class TExposureOf, class TDescribe, class TAdd>
    bool AddFormulaObject(const Containers::IConstNamedAttributes& attributes, const char* id, const char* noun,
                          TFormula* formula, TExposureOf exposureOf, TDescribe describe, TAdd add);
    // Takes out the enumeration strings of the element being read (its object was refused).
    void DropEnumerationStrings();

    using TLinkCommands = std::list<std::unique_ptr<Core::TIReturnCommand<bool>>>;
    TLinkCommands m_preLinkList;
    std::list<std::unique_ptr<Core::ICommand>> m_countList;
    TLinkCommands m_linkList;
    // The commands of the lists that bind objects the target model owns (links, formula
    // parameters, connections, value and over-time objects, FOREACH sources).
    std::unordered_set<const Core::TIReturnCommand<bool>*> m_modelReferences;
    Core::CCharString m_persistentIds;
    Core::CCharString m_exposedIds;
    Core::IMessageLog* m_log;
    CSkinParser* m_parser;
    ISkinModel* m_target;
    ISkinModel* m_exposeTo;
    ISkinDynamicObjectsDictionary* m_objects;
    ISkinModelExposure* m_exposure;
    bool m_preParsed;
    CForEachSkinCollection* m_pendingForEach; // the model owns it
    CSkinCollection* m_pendingCollection;     // the model owns it
    // The attributes handed to the pre-pass recordings, innermost last.
    std::vector<std::unique_ptr<Containers::CNamedAttributes>> m_preParseAttributes;
    std::shared_ptr<CSkinLoadBudget> m_itemBudget;
    // The enumeration strings registered for the element being read.
    std::vector<Core::CCharString> m_elementEnumStrings;
};

} // namespace Tavro::SkinEngine
