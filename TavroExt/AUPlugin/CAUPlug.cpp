#include "TavroExt/AUPlugin/CAUPlug.h"

#include "TavroExt/AUPlugin/AUPlugRenderHelpers.h"
#include "TavroExt/AUPlugin/PluginDefinition.h"

#include "Platform/CoreFoundation/CFArray.h"
#include "Platform/CoreFoundation/CFData.h"
#include "Platform/CoreFoundation/CFDictionary.h"
#include "Platform/CoreFoundation/CFString.h"
#include "Platform/CoreFoundation/CFURL.h"
#include "Platform/CoreFoundation/UTFCodec.h"

#include "Tavro/Audio/DSP/CAudioStreams.h"
#include "Tavro/Audio/DSP/IFilter.h"
#include "Tavro/Audio/DSP/IOutputDataSync.h"
#include "Tavro/Audio/DSP/IProcessInfo.h"
#include "Tavro/Audio/Plugin/CMIDICCMessage.h"
#include "Tavro/Audio/Plugin/IAutomationSetting.h"
#include "Tavro/Audio/Plugin/IMIDICCSetting.h"
#include "Tavro/Audio/Plugin/IPluginGUI.h"
#include "Tavro/Audio/Plugin/IPreset.h"
#include "Tavro/Core/CAutoLock.h"
#include "Tavro/Core/CFilePath.h"
#include "Tavro/DataModel/Objects/IConstParamInfo.h"
#include "Tavro/DataModel/Objects/IConstProductInfo.h"
#include "Tavro/Serialization/CXmlDataObject.h"
#include "Tavro/System/CModulePath.h"
#include "Tavro/System/ITimerProvider.h"

#include <climits>
#include <cstring>

namespace TavroExt::AUPlugin {

using Tavro::Audio::DSP::CAudioStream;
using Tavro::Audio::DSP::CAudioStreams;
using Tavro::Core::CAutoLock;

namespace {

constexpr int32_t kCNameBytes = static_cast<int32_t>(sizeof(AudioUnitParameterInfo::name));

// The idle period in milliseconds for a refresh rate: half the publication period, rounded.
int IdlePeriodMs(double refreshRate)
{
    const float period = refreshRate != 0.0 ? 500.0f / static_cast<float>(refreshRate) : 25.0f;
    return static_cast<int>(period + 0.5f);
}

// Copies text into a C name field of `size` bytes, zero-terminated. A text that does not fit
// is cut before the first character that would not fit whole, so the field never ends inside
// a UTF-8 sequence (which a host would show as invalid text).
void CopyCName(const char* text, char* field, int32_t size)
{
    const size_t length = std::strlen(text);
    size_t count = length;
    if (count > static_cast<size_t>(size - 1))
    {
        count = static_cast<size_t>(size - 1);
        // The first byte left out continues a sequence: leave the whole sequence out.
        while (count > 0 &&
               Platform::CoreFoundation::UTFCodec::IsContinuationByte(static_cast<unsigned char>(text[count])))
            --count;
    }
    std::memcpy(field, text, count);
    field[count] = '\0';
}

AudioUnitParameterValue ElementValue(AUElement& globals, AudioUnitParameterID id)
{
    AudioUnitParameterValue value = 0.0f;
    globals.GetParameter(id, value);
    return value;
}

} // namespace

// The definition's answers, taken in the order the adapter documents (product information,
// GUI, refresh rate, filter) and held until the internals own them, so that a definition
// that throws half-way leaks nothing.
struct CAUPlug::SPluginParts
{
    const Tavro::DataModel::Objects::IConstProductInfo* productInfo = nullptr;
    std::unique_ptr<Tavro::Audio::Plugin::IPluginGUI> gui;
    double refreshRate = 0.0;
    std::unique_ptr<Tavro::Audio::DSP::IFilter> filter;

    static SPluginParts Obtain()
    {
        SPluginParts parts;
        parts.productInfo = PluginDefinition::GetProductInfo();
        parts.gui.reset(PluginDefinition::CreateGUI());
        parts.refreshRate = PluginDefinition::GetOutputRefreshRate();
        parts.filter.reset(PluginDefinition::CreateFilter());
        return parts;
    }
};

// ------------------------------------------------------------------------------------------
// Construction

CAUPlug::CAUPlug(AudioComponentInstance instance) : CAUPlug(instance, SPluginParts::Obtain())
{
}

CAUPlug::CAUPlug(AudioComponentInstance instance, SPluginParts&& parts)
    : AUMIDIEffectBase(instance, false),
      m_internals(parts.filter.release(), nullptr, parts.gui.release(), parts.productInfo, parts.refreshRate),
      m_channelInfos{{0, 0}, {0, 0}},
      m_outputCurveFactories(m_internals.GetFilter().GetOutputCurveInfos(),
                             m_internals.GetFilter().GetOutputCurveValues(), m_internals.GetLock()),
      m_variations(2, m_internals.GetFilter().GetParamInfos().GetCount()),
      m_presetRecords(Tavro::Core::CStepGrowthStrategy(1)),
      m_renderLock(false),
      m_lastParamValues(m_internals.GetFilter().GetParamInfos().GetCount()),
      m_idleCommand(this, &CAUPlug::OnTimer),
      m_filterParamCount(m_internals.GetFilter().GetParamInfos().GetCount())
{
    CreateElements();

    int inputs = 0;
    int outputs = 0;
    m_internals.GetChannelCounts(inputs, outputs);
    SetBusChannelCount(kAudioUnitScope_Input, inputs);
    SetBusChannelCount(kAudioUnitScope_Output, outputs);
    SetProcessesInPlace(true);

    auto& inputInfos = m_internals.GetInputParamInfos();
    auto& outputInfos = m_internals.GetOutputParamInfos();
    const int32_t inputCount = inputInfos.GetCount();
    const int32_t outputCount = outputInfos.GetCount();
    Globals()->UseIndexedParameters(static_cast<UInt32>(inputCount + outputCount));

    m_paramAdapters.Bind(GetComponentInstance(), kAudioUnitScope_Global, 0, inputInfos, 0);
    m_outputParamAdapters.Bind(GetComponentInstance(), kAudioUnitScope_Global, 0, outputInfos,
                               static_cast<AudioUnitParameterID>(inputCount));
    m_internals.ConnectHost(&m_paramAdapters, &m_outputParamAdapters, &m_outputCurveFactories);

    const Tavro::Audio::DSP::IProcessInfo& processInfo = m_internals.GetFilter().GetProcessInfo();
    m_inputStreamCount = processInfo.GetInputInfos().GetCount();
    m_outputStreamCount = processInfo.GetOutputInfos().GetCount();
    if (m_inputStreamCount > 0)
        m_inputStreams.reset(new CAudioStream[m_inputStreamCount]);
    if (m_outputStreamCount > 0)
        m_outputStreams.reset(new CAudioStream[m_outputStreamCount]);

    m_paramRanges.reset(new AUPlugRender::SParamRange[inputCount > 0 ? inputCount : 1]);
    for (int32_t i = 0; i < inputCount; ++i)
    {
        const auto& info = inputInfos.GetAt(i);
        m_paramRanges[i] = {info.GetMinValue(), info.GetMaxValue(), info.GetDefaultValue()};
    }
    for (int32_t i = 0; i < inputCount; ++i)
        Globals()->SetParameter(static_cast<AudioUnitParameterID>(i), inputInfos.GetAt(i).GetDefaultValue());
    for (int32_t j = 0; j < outputCount; ++j)
        Globals()->SetParameter(static_cast<AudioUnitParameterID>(inputCount + j),
                                outputInfos.GetAt(j).GetDefaultValue());

    m_timerProvider = m_internals.GetPluginModel().GetTimerProvider();
    m_timerProvider->AddTimer(IdlePeriodMs(parts.refreshRate), &m_idleCommand);
}

CAUPlug::~CAUPlug()
{
    if (m_timerProvider != nullptr)
    {
        Tavro::Core::ICommand* command = &m_idleCommand;
        m_timerProvider->RemoveTimer(command, false);
    }
    m_internals.Disconnect();
    m_inputStreams.reset();
    m_outputStreams.reset();
    ReleasePresetNames();
}

void CAUPlug::SetBusChannelCount(AudioUnitScope scope, int32_t channels)
{
    AUScope& buses = scope == kAudioUnitScope_Input ? Inputs() : Outputs();
    AUElement* element = buses.GetElement(0);
    AUIOElement* bus = dynamic_cast<AUIOElement*>(element);
    if (bus == nullptr)
        throw static_cast<OSStatus>(kAudioUnitErr_InvalidElement);
    AudioStreamBasicDescription format = bus->GetStreamFormat();
    const UInt32 bytesPerSample = format.mBitsPerChannel / 8;
    const bool interleaved = (format.mFormatFlags & kAudioFormatFlagIsNonInterleaved) == 0;
    format.mChannelsPerFrame = static_cast<UInt32>(channels);
    format.mFramesPerPacket = 1;
    format.mBytesPerFrame = interleaved ? bytesPerSample * format.mChannelsPerFrame : bytesPerSample;
    format.mBytesPerPacket = format.mBytesPerFrame;
    bus->SetStreamFormat(format);
}

// ------------------------------------------------------------------------------------------
// Description

OSStatus CAUPlug::Version()
{
    return 0x00010000;
}

Float64 CAUPlug::GetOutputSampleRate()
{
    AUIOElement* bus = dynamic_cast<AUIOElement*>(Outputs().GetElement(0));
    if (bus == nullptr)
        throw static_cast<OSStatus>(kAudioUnitErr_InvalidElement);
    return bus->GetStreamFormat().mSampleRate;
}

Float64 CAUPlug::GetLatency()
{
    const Float64 rate = GetOutputSampleRate();
    return rate > 0.0 ? m_internals.GetFilter().GetLatency() / rate : 0.0;
}

Float64 CAUPlug::GetTailTime()
{
    const Float64 rate = GetOutputSampleRate();
    if (!(rate > 0.0))
        return 0.0;
    // A host asks before playback, often right after setting values: between renders the
    // filter takes the host's values now (as the idle command would a little later), so
    // that the tail follows them. During a render the filter's figure stands: the render
    // updates it once a block.
    {
        CAutoLock lock(m_renderLock);
        if (IsInitialized() && !m_renderInProgress.load(std::memory_order_acquire) && !m_renderLock.m_value)
            ApplyHostValuesBetweenRenders();
    }
    return m_internals.GetFilter().GetTailSize() / rate;
}

void CAUPlug::ApplyHostValuesBetweenRenders()
{
    // The next render still compares the host's values with the last ones it rendered
    // with, so it glides (or not) exactly as it would have without this call.
    auto& orders = m_variations.GetVector();
    orders.SetCount(1);
    for (int32_t k = 0; k < m_filterParamCount; ++k)
        orders.GetAt(0).SetValue(k, GatedValue(static_cast<AudioUnitParameterID>(k + 1)));
    m_internals.GetFilter().SetParams(orders.GetAt(0));
}

bool CAUPlug::SupportsTail()
{
    return true;
}

UInt32 CAUPlug::SupportedNumChannels(const AUChannelInfo** outInfo)
{
    if (outInfo != nullptr)
        *outInfo = m_channelInfos;
    int inputs = 0;
    int outputs = 0;
    m_internals.GetChannelCounts(inputs, outputs);
    m_channelInfos[0].inChannels = static_cast<SInt16>(inputs);
    m_channelInfos[0].outChannels = static_cast<SInt16>(outputs);
    if (!PluginDefinition::AcceptsMonoConfiguration() || (inputs == 1 && outputs == 1))
        return 1;
    m_channelInfos[1].inChannels = 1;
    m_channelInfos[1].outChannels = 1;
    return 2;
}

int CAUPlug::GetNumCustomUIComponents()
{
    return 0;
}

void CAUPlug::GetUIComponentDescs(ComponentDescription*)
{
}

// ------------------------------------------------------------------------------------------
// Lifecycle

OSStatus CAUPlug::Initialize()
{
    const OSStatus status = AUEffectBase::Initialize();
    // As Reset does: the first block starts from the host's values rather than gliding up
    // from the last values of before (0 for a new instance), whatever the block size.
    CAutoLock lock(m_renderLock);
    if (!DeferResetToRender())
    {
        ReserveBypassScratch();
        ResetAudioState();
        // A render under way on this thread (which called in here) stays busy through its
        // own flag.
        m_renderLock.m_value = false;
    }
    return status;
}

bool CAUPlug::DeferResetToRender()
{
    if (m_renderInProgress.load(std::memory_order_acquire) && m_renderThread != std::this_thread::get_id())
    {
        m_resetPending.store(true);
        return true;
    }
    // Applied now: whatever was pending is superseded.
    m_resetPending.store(false);
    m_renderLock.m_value = true;
    return false;
}

void CAUPlug::ResetAudioState()
{
    m_internals.Initialize(false, GetOutputSampleRate());
    ApplyHostValuesToFilter();
    // The bypass manager starts in the host's bypass state, without a fade: a unit that is
    // bypassed when playback starts passes its input through from the first sample. Ending
    // the fade SetBypass starts is what a new sample rate does (at the same rate).
    m_bypassRequested = GatedValue(0) > 0.5f;
    Tavro::Audio::DSP::CFilterBypassManager& bypass = m_internals.GetBypassManager();
    bypass.SetBypass(m_bypassRequested);
    bypass.SetSampleRate(bypass.GetSampleRate());
}

void CAUPlug::ApplyHostValuesToFilter()
{
    for (int32_t k = 0; k < m_filterParamCount; ++k)
        m_lastParamValues.SetValue(k, GatedValue(static_cast<AudioUnitParameterID>(k + 1)));
    m_internals.GetFilter().SetParams(m_lastParamValues);
    // The next block compares the values again.
    m_paramsSettled = false;
}

void CAUPlug::Cleanup()
{
    AUEffectBase::Cleanup();
}

OSStatus CAUPlug::Reset(AudioUnitScope inScope, AudioUnitElement inElement)
{
    {
        CAutoLock lock(m_renderLock);
        if (!DeferResetToRender())
        {
            ReserveBypassScratch();
            ResetAudioState();
            // A render under way on this thread (which called in here) stays busy through
            // its own flag.
            m_renderLock.m_value = false;
        }
    }
    const auto& automation = m_internals.GetMIDIController().GetAutomationSettings();
    for (int32_t j = 0; j < m_outputParamAdapters.GetCount(); ++j)
    {
        CAUParamAdapter& adapter = m_outputParamAdapters.GetAdapter(j);
        adapter.EndCapture();
        if (j < automation.GetCount() && automation.GetAt(j).IsEnabled())
            adapter.BeginCapture();
    }
    return AUEffectBase::Reset(inScope, inElement);
}

// ------------------------------------------------------------------------------------------
// Properties

OSStatus CAUPlug::GetPropertyInfo(AudioUnitPropertyID inID, AudioUnitScope inScope, AudioUnitElement inElement,
                                  UInt32& outDataSize, Boolean& outWritable)
{
    if (inScope == kAudioUnitScope_Global)
    {
        const bool hasOutputs = m_internals.GetOutputParamInfos().GetCount() > 0;
        switch (inID)
        {
        case kAudioUnitProperty_CocoaUI:
            outDataSize = sizeof(AudioUnitCocoaViewInfo);
            outWritable = false;
            return noErr;
        case kAudioUnitProperty_MIDIOutputCallbackInfo:
            outDataSize = sizeof(CFArrayRef);
            outWritable = false;
            if (hasOutputs)
                return noErr;
            break;
        case kAudioUnitProperty_MIDIOutputCallback:
            outDataSize = sizeof(AUMIDIOutputCallbackStruct);
            outWritable = true;
            if (hasOutputs)
                return noErr;
            break;
        case kPluginGUIProperty:
            outDataSize = sizeof(Tavro::Audio::Plugin::IPluginGUI*);
            outWritable = false;
            return noErr;
        default:
            break;
        }
    }
    return AUEffectBase::GetPropertyInfo(inID, inScope, inElement, outDataSize, outWritable);
}

OSStatus CAUPlug::GetProperty(AudioUnitPropertyID inID, AudioUnitScope inScope, AudioUnitElement inElement,
                              void* outData)
{
    if (inScope == kAudioUnitScope_Global)
    {
        switch (inID)
        {
        case kAudioUnitProperty_CocoaUI: {
            CFURLRef url = nullptr;
            const OSStatus status = CopyCocoaViewBundleURL(url);
            if (status != noErr)
                return status;
            AudioUnitCocoaViewInfo info;
            info.mCocoaAUViewBundleLocation = url;
            info.mCocoaAUViewClass[0] = CFStringCreateWithCString(
                nullptr, PluginDefinition::GetCocoaViewFactoryClassName(), kCFStringEncodingUTF8);
            std::memcpy(outData, &info, sizeof(info));
            return noErr;
        }
        case kAudioUnitProperty_MIDIOutputCallbackInfo: {
            CFStringRef name = CFStringCreateWithCString(nullptr, "MIDI Out", kCFStringEncodingUTF8);
            const void* values[1] = {name};
            CFArrayRef names = CFArrayCreate(nullptr, values, 1, &kCFTypeArrayCallBacks);
            CFRelease(name);
            std::memcpy(outData, &names, sizeof(names));
            return noErr;
        }
        case kPluginGUIProperty: {
            Tavro::Audio::Plugin::IPluginGUI* gui = m_internals.GetGUI();
            std::memcpy(outData, &gui, sizeof(gui));
            return noErr;
        }
        default:
            break;
        }
    }
    return AUEffectBase::GetProperty(inID, inScope, inElement, outData);
}

OSStatus CAUPlug::SetProperty(AudioUnitPropertyID inID, AudioUnitScope inScope, AudioUnitElement inElement,
                              const void* inData, UInt32 inDataSize)
{
    if (inScope == kAudioUnitScope_Global && inID == kAudioUnitProperty_MIDIOutputCallback)
    {
        if (inDataSize != sizeof(AUMIDIOutputCallbackStruct) || inData == nullptr)
            return kAudioUnitErr_InvalidParameter;
        std::memcpy(&m_midiOutput, inData, sizeof(m_midiOutput));
        return noErr;
    }
    return AUEffectBase::SetProperty(inID, inScope, inElement, inData, inDataSize);
}

OSStatus CAUPlug::CopyCocoaViewBundleURL(CFURLRef& url)
{
    // The module of the plug-in's own code, found through this very function.
    const Tavro::System::CModulePath module(reinterpret_cast<const void*>(&CAUPlug::CopyCocoaViewBundleURL));
    const char* modulePath = module.GetPath();
    const char* lastSlash = std::strrchr(modulePath, '/');
    Tavro::Core::CCharString folder;
    if (lastSlash != nullptr)
        folder.AppendChars(modulePath, static_cast<int32_t>(lastSlash - modulePath + 1));
    Tavro::Core::CFilePath path(folder.GetString());
    path.RemoveLastComponent();
    path.Append("Resources");
    path.Append(PluginDefinition::GetCocoaViewBundleName());

    CFStringRef text = CFStringCreateWithCString(nullptr, path.GetPath(), kCFStringEncodingUTF8);
    if (text == nullptr)
        return -43;
    CFURLRef bundle = CFURLCreateWithFileSystemPath(nullptr, text, kCFURLPOSIXPathStyle, false);
    CFRelease(text);
    if (bundle == nullptr)
        return -43;
    if (!CFURLResourceIsReachable(bundle, nullptr))
    {
        CFRelease(bundle);
        return -43;
    }
    url = bundle;
    return noErr;
}

// ------------------------------------------------------------------------------------------
// Parameters

OSStatus CAUPlug::GetParameterInfo(AudioUnitScope inScope, AudioUnitParameterID inParameterID,
                                   AudioUnitParameterInfo& outParameterInfo)
{
    std::memset(&outParameterInfo, 0, sizeof(outParameterInfo));
    outParameterInfo.flags = kAudioUnitParameterFlag_IsReadable | kAudioUnitParameterFlag_CanRamp;
    if (inScope != kAudioUnitScope_Global)
        return kAudioUnitErr_InvalidParameter;
    const auto& inputs = m_internals.GetInputParamInfos();
    const UInt32 inputCount = static_cast<UInt32>(inputs.GetCount());
    if (inParameterID < inputCount)
    {
        outParameterInfo.flags |= kAudioUnitParameterFlag_IsWritable;
        return FillParameterInfo(inputs, static_cast<int32_t>(inParameterID), "", outParameterInfo);
    }
    const auto& outputs = m_internals.GetOutputParamInfos();
    const UInt32 j = inParameterID - inputCount;
    if (j >= static_cast<UInt32>(outputs.GetCount()))
        return kAudioUnitErr_InvalidParameter;
    outParameterInfo.flags |= kAudioUnitParameterFlag_IsWritable;
    return FillParameterInfo(outputs, static_cast<int32_t>(j), "OUT:", outParameterInfo);
}

OSStatus CAUPlug::FillParameterInfo(
    const Tavro::Containers::TIConstVector<Tavro::DataModel::Objects::IConstParamInfo>& descriptions, int32_t index,
    const char* prefix, AudioUnitParameterInfo& info)
{
    if (index < 0 || index >= descriptions.GetCount())
        return kAudioUnitErr_InvalidParameter;
    const Tavro::DataModel::Objects::IConstParamInfo& description = descriptions.GetAt(index);
    const char* name = description.GetName();
    Tavro::Core::CCharString text(prefix);
    text.Append(name != nullptr ? name : "");

    // A name that is not valid UTF-8 gets no CF string, rather than a flag over a null one.
    CFStringRef cfName = CFStringCreateWithCString(nullptr, text.GetString(), kCFStringEncodingUTF8);
    if (cfName != nullptr)
    {
        info.cfNameString = cfName;
        info.flags |= kAudioUnitParameterFlag_HasCFNameString | kAudioUnitParameterFlag_CFNameRelease;
    }
    CopyCName(text.GetString(), info.name, kCNameBytes);
    info.unit = kAudioUnitParameterUnit_Generic;
    info.minValue = description.GetMinValue();
    info.maxValue = description.GetMaxValue();
    info.defaultValue = description.GetDefaultValue();
    return noErr;
}

float CAUPlug::GatedValue(AudioUnitParameterID id) const
{
    return AUPlugRender::GateParameterValue(ElementValue(*Globals(), id), m_paramRanges[id]);
}

void CAUPlug::GateStoredValues()
{
    AUElement& globals = *Globals();
    const int32_t count = m_paramAdapters.GetCount();
    for (int32_t id = 0; id < count; ++id)
    {
        const AudioUnitParameterValue stored = ElementValue(globals, static_cast<AudioUnitParameterID>(id));
        const AudioUnitParameterValue gated = GatedValue(static_cast<AudioUnitParameterID>(id));
        if (std::memcmp(&stored, &gated, sizeof stored) != 0)
            globals.SetParameter(static_cast<AudioUnitParameterID>(id), gated);
    }
}

OSStatus CAUPlug::SetParameter(AudioUnitParameterID inID, AudioUnitScope inScope, AudioUnitElement inElement,
                               AudioUnitParameterValue inValue, UInt32 inBufferOffsetInFrames)
{
    if (inScope != kAudioUnitScope_Global)
    {
        // Only the global scope has parameters: storing one elsewhere would create a
        // parameter that a get there does not know.
        AudioUnitParameterValue ignored = 0.0f;
        const OSStatus getStatus = AUEffectBase::GetParameter(inID, inScope, inElement, ignored);
        return getStatus != noErr ? getStatus : static_cast<OSStatus>(kAudioUnitErr_InvalidParameter);
    }
    const UInt32 inputCount = static_cast<UInt32>(m_paramAdapters.GetCount());
    if (inID < inputCount)
        inValue = AUPlugRender::GateParameterValue(inValue, m_paramRanges[inID]);
    const OSStatus status = AUEffectBase::SetParameter(inID, inScope, inElement, inValue, inBufferOffsetInFrames);
    if (inID < inputCount)
    {
        m_paramAdapters.GetAdapter(static_cast<int32_t>(inID)).NotifyValueChanged();
        m_paramsPending.store(true);
    }
    else if (inID - inputCount < static_cast<UInt32>(m_outputParamAdapters.GetCount()))
    {
        m_outputParamAdapters.GetAdapter(static_cast<int32_t>(inID - inputCount)).NotifyValueChanged();
    }
    return status;
}

// ------------------------------------------------------------------------------------------
// Real-time processing

OSStatus CAUPlug::Render(AudioUnitRenderActionFlags& ioActionFlags, const AudioTimeStamp& inTimeStamp,
                         UInt32 inNumberFrames)
{
    {
        // Waits here while the idle command or a Reset on another thread holds the lock.
        CAutoLock lock(m_renderLock);
        m_renderThread = std::this_thread::get_id();
        m_renderInProgress.store(true, std::memory_order_relaxed);
    }
    // A reset asked for while the previous render ran: before any sample of this one. One
    // that was asked for before this render took the lock is seen by the plain load (the
    // lock orders them); the exchange is paid only when there is one.
    if (m_resetPending.load(std::memory_order_relaxed) && m_resetPending.exchange(false))
        ResetAudioState();
    m_lastRenderTimeStamp = inTimeStamp;
    const OSStatus status = AUEffectBase::Render(ioActionFlags, inTimeStamp, inNumberFrames);
    Tavro::Audio::DSP::IOutputDataSync& sync = m_internals.GetOutputDataSync();
    if (sync.IsTimeToSync())
    {
        m_paramsPending.store(false);
        sync.Reset();
        PublishOutputs(true);
    }
    // Clearing busy needs no lock: everyone who reads it holds the lock and only acts on it
    // once it is clear, and nothing needs to wait for the render to end. The release store
    // hands them every write of the block (and rendered recently, set first), so that an idle
    // command or a Reset that sees busy clear also sees the filter as the render left it and
    // the rendered-recently flag set. A render cannot start while one of them holds the
    // lock, and setting busy stays under the lock, so the two never run at once.
    m_renderedRecently.store(true, std::memory_order_relaxed);
    m_renderInProgress.store(false, std::memory_order_release);
    return status;
}

OSStatus CAUPlug::ProcessBufferLists(AudioUnitRenderActionFlags&, const AudioBufferList& inBuffer,
                                     AudioBufferList& outBuffer, UInt32 inFramesToProcess)
{
    // The parameters are read again only when the global element saw a write since a block
    // that found every one of them where the filter has it (no ramp, no glide): until then
    // that block's finding stands, no order for the filter, and so does the bypass value.
    const uint64_t changes = Globals()->GetChangeCount();
    if (m_paramsSettled && changes == m_settledChangeCount)
    {
        m_variations.GetVector().SetCount(0, false);
    }
    else
    {
        AUPlugRender::BuildBlockVariations(*Globals(), m_filterParamCount, m_paramRanges.get() + 1, inFramesToProcess,
                                           m_variations, m_lastParamValues, m_rampedLastBlock);
        m_paramsSettled = !m_rampedLastBlock && inFramesToProcess != 0;
        m_settledChangeCount = changes;
        m_bypassRequested = GatedValue(0) > 0.5f;
    }

    Tavro::Audio::DSP::CFilterBypassManager& bypass = m_internals.GetBypassManager();
    bypass.SetBypass(m_bypassRequested);

    AUPlugRender::FillStreamRecords(&inBuffer, inFramesToProcess, m_inputStreams.get(), m_inputStreamCount,
                                    &m_silentSample);
    AUPlugRender::FillStreamRecords(&outBuffer, inFramesToProcess, m_outputStreams.get(), m_outputStreamCount,
                                    &m_scratchSample);
    // The silent record is read only; keep it at 0 whatever a filter did with it.
    m_silentSample = 0.0f;
    const bool silent = AUPlugRender::IsSilent(inBuffer, inFramesToProcess);

    CAudioStreams inputs(m_inputStreamCount, m_inputStreams.get());
    CAudioStreams outputs(m_outputStreamCount, m_outputStreams.get());
    Tavro::Audio::DSP::IFilter& filter = m_internals.GetFilter();
    const int32_t frames = static_cast<int32_t>(inFramesToProcess);
    if (silent && m_inputStreamCount != 0)
        bypass.ProcessSilentInput(filter, outputs, frames, &m_variations);
    else
        bypass.Process(filter, inputs, outputs, frames, &m_variations);
    m_internals.EndBlock(frames);

    // A filter fault must never reach the host as NaN or infinity (which would poison its
    // mix and everything after it): each channel that holds one becomes silence for the block
    // and the filter drops what it holds of that channel's signal; everything else (the other
    // channels, the oscillators, the parameters) goes on as if nothing had happened. One
    // event per block. The channels are numbered as the output stream records number them.
    if (AUPlugRender::HasNonFiniteSample(outBuffer, inFramesToProcess))
    {
        int32_t channel = 0;
        for (UInt32 b = 0; b < outBuffer.mNumberBuffers; ++b)
        {
            AudioBuffer& buffer = outBuffer.mBuffers[b];
            const int32_t channels = static_cast<int32_t>(buffer.mNumberChannels);
            if (AUPlugRender::HasNonFiniteSample(buffer, inFramesToProcess))
            {
                AUPlugRender::ClearBuffer(buffer, inFramesToProcess);
                for (int32_t c = 0; c < channels; ++c)
                    filter.ClearOutputState(channel + c);
            }
            channel += channels;
        }
        m_nonFiniteBlocks.fetch_add(1);
    }

    if (m_outputStreamCount == 0)
        AUPlugRender::PassThrough(inBuffer, outBuffer, inFramesToProcess);
    return noErr;
}

OSStatus CAUPlug::HandleControlChange(UInt8 inChannel, UInt8 inController, UInt8 inValue, UInt32)
{
    auto& settings = m_internals.GetMIDIController().GetInputCCSettings();
    const int32_t count =
        settings.GetCount() < m_paramAdapters.GetCount() ? settings.GetCount() : m_paramAdapters.GetCount();
    for (int32_t i = 0; i < count; ++i)
    {
        const Tavro::Audio::Plugin::IMIDICCSetting& setting = settings.GetAt(i);
        if (AUPlugRender::MatchesControlChange(setting, inChannel, inController))
            m_paramAdapters.GetAdapter(i).SetValue(AUPlugRender::ParameterValueFromController(setting, inValue));
    }
    Tavro::Audio::Plugin::CMIDICCMessage message;
    message.SetChannel(inChannel + 1);
    message.SetNumber(inController);
    message.SetValue(inValue);
    m_internals.GetMIDIController().GetLastMessage().CopyFrom(message, false);
    return noErr;
}

// ------------------------------------------------------------------------------------------
// Idle processing

void CAUPlug::OnTimer()
{
    ApplyPendingGUIChanges();
    if (++m_idleTicks > 7)
    {
        m_idleTicks = 0;
        m_renderedRecently.store(false);
    }
}

void CAUPlug::ApplyPendingGUIChanges()
{
    // The busy flags are read only under the lock; the other two decide without it whether
    // the lock is worth taking. A render's busy flag is read first: seen clear, it carries
    // the render's rendered-recently flag with it.
    if (!m_paramsPending.load() || m_renderedRecently.load())
        return;
    CAutoLock lock(m_renderLock);
    if (m_renderInProgress.load(std::memory_order_acquire) || m_renderLock.m_value || !m_paramsPending.load() ||
        m_renderedRecently.load())
        return;
    m_paramsPending.store(false);
    ApplyHostValuesBetweenRenders();
    PublishOutputs(false);
}

// ------------------------------------------------------------------------------------------
// State and presets

OSStatus CAUPlug::SaveState(CFPropertyListRef* outData)
{
    const OSStatus status = AUEffectBase::SaveState(outData);
    if (status != noErr)
        return status;
    CFMutableDictionaryRef dictionary = const_cast<CFMutableDictionaryRef>(static_cast<CFDictionaryRef>(*outData));

    Tavro::Serialization::CXmlDataObject document("Preset", 0);
    char* text = nullptr;
    if (m_internals.Serialize(document) && document.SaveToMemory(text))
    {
        const size_t length = std::strlen(text) + 1;
        if (length <= static_cast<size_t>(LONG_MAX))
        {
            CFDataRef data = CFDataCreate(nullptr, reinterpret_cast<const UInt8*>(text), static_cast<CFIndex>(length));
            if (data != nullptr)
            {
                CFStringRef key = CFStringCreateWithCString(nullptr, kStateKey, kCFStringEncodingUTF8);
                CFDictionarySetValue(dictionary, key, data);
                CFRelease(key);
                CFRelease(data);
            }
        }
        delete[] text;
    }
    return noErr;
}

OSStatus CAUPlug::RestoreState(CFPropertyListRef inData)
{
    const OSStatus status = AUEffectBase::RestoreState(inData);
    // The base wrote the "data" values straight into the element, past SetParameter (also
    // those read before it failed half-way).
    GateStoredValues();
    if (status != noErr)
        return status;
    CFStringRef key = CFStringCreateWithCString(nullptr, kStateKey, kCFStringEncodingUTF8);
    const void* value = CFDictionaryGetValue(static_cast<CFDictionaryRef>(inData), key);
    CFRelease(key);
    // Anything but non-empty data is not a state chunk; an empty one would make the loader
    // read up to a terminator that is not there.
    if (value == nullptr || CFGetTypeID(value) != CFDataGetTypeID())
        return status;
    CFDataRef data = static_cast<CFDataRef>(value);
    const CFIndex length = CFDataGetLength(data);
    if (length <= 0 || length > INT_MAX)
        return status;
    Tavro::Serialization::CXmlDataObject document("Preset", 0);
    if (document.LoadFromMemory(reinterpret_cast<const char*>(CFDataGetBytePtr(data)), static_cast<int>(length)) &&
        m_internals.DeSerialize(document))
    {
        m_internals.GetHistory().Record();
    }
    return status;
}

void CAUPlug::ReleasePresetNames()
{
    for (int32_t j = 0; j < m_presetRecords.GetCount(); ++j)
    {
        AUPreset& record = m_presetRecords.GetAt(j);
        if (record.presetName != nullptr)
            CFRelease(record.presetName);
        record.presetName = nullptr;
    }
}

OSStatus CAUPlug::GetPresets(CFArrayRef* outData)
{
    if (outData == nullptr)
        return noErr;
    const auto& presets = static_cast<const Tavro::Audio::Plugin::CAudioPluginInternals&>(m_internals).GetPresets();
    const int32_t count = presets.GetCount();
    // The names handed out with the previous call are released here: a host that keeps one
    // longer retains it.
    ReleasePresetNames();
    m_presetRecords.SetCount(count);
    CFMutableArrayRef array = CFArrayCreateMutable(nullptr, count, nullptr);
    auto& writablePresets = m_internals.GetPresets();
    for (int32_t j = 0; j < count; ++j)
    {
        AUPreset& record = m_presetRecords.GetAt(j);
        record.presetNumber = j;
        record.presetName =
            CFStringCreateWithCString(nullptr, writablePresets.GetAt(j).GetName(), kCFStringEncodingUTF8);
        CFArrayAppendValue(array, &record);
    }
    *outData = array;
    return noErr;
}

OSStatus CAUPlug::NewFactoryPresetSet(const AUPreset& inNewFactoryPreset)
{
    auto& presets = m_internals.GetPresets();
    const SInt32 index = inNewFactoryPreset.presetNumber;
    if (index < 0 || index >= presets.GetCount())
        return kAudioUnitErr_InvalidProperty;
    presets.GetAt(index).Apply();
    m_internals.GetHistory().Record();
    CFStringRef name =
        CFStringCreateWithCString(nullptr, m_internals.GetProgramName().GetString(), kCFStringEncodingUTF8);
    AUPreset current;
    current.presetNumber = index;
    current.presetName = name;
    SetAFactoryPresetAsCurrent(current);
    if (name != nullptr)
        CFRelease(name);
    return noErr;
}

} // namespace TavroExt::AUPlugin
