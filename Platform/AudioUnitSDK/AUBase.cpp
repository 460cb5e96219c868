/*
 * Gives an Audio Unit its base behaviour: global, input and output scopes and their elements, the
 * standard properties, parameters, scheduled parameter events, rendering into output buses, and
 * saving state as a property list. ComponentEntryDispatch unpacks each request's slots, calls the
 * matching method and turns thrown statuses into return values. mInitialized gates rendering and
 * format changes, and mMaxFramesPerSlice sizes the I/O buffers, which are reallocated when either
 * changes while initialized. Events queued by ScheduleParameter last only until the next DoRender,
 * and ProcessForScheduledParams splits a block at their offsets.
 */
#include "Platform/AudioUnitSDK/AUBase.h"

#include "Platform/CoreFoundation/CFData.h"
#include "Platform/CoreFoundation/CFDictionary.h"
#include "Platform/CoreFoundation/CFNumber.h"
#include "Platform/CoreFoundation/CFString.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Rendered samples are Float32 and each buffer holds one channel, so n frames need n * kFloatBytes
// bytes per buffer.
constexpr UInt32 kFloatBytes = sizeof(Float32);

// Copies a value into a caller's buffer whose alignment is not known.
template <class T>
void StoreValue(void* outData, const T& value)
{
    std::memcpy(outData, &value, sizeof(T));
}

template <class T>
T LoadValue(const void* inData)
{
    T value;
    std::memcpy(&value, inData, sizeof(T));
    return value;
}

bool IsGlobal(AudioUnitScope scope)
{
    return scope == kAudioUnitScope_Global;
}

// A written value of one fixed size: no data is a parameter error, another size an invalid
// value.
template <class T>
OSStatus LoadSizedValue(const void* inData, UInt32 inDataSize, T& outValue)
{
    // Null data is checked before the size, so a null pointer with a wrong size still reports a
    // parameter error.
    if (!inData)
        return kAudio_ParamError;
    if (inDataSize != sizeof(T))
        return kAudioUnitErr_InvalidPropertyValue;
    outValue = LoadValue<T>(inData);
    return noErr;
}

// The same for a property of the global scope only; the scope is checked first.
template <class T>
OSStatus LoadGlobalValue(AudioUnitScope inScope, const void* inData, UInt32 inDataSize, T& outValue)
{
    if (!IsGlobal(inScope))
        return kAudioUnitErr_InvalidScope;
    return LoadSizedValue(inData, inDataSize, outValue);
}

void SetNumber(CFMutableDictionaryRef dictionary, CFStringRef key, SInt32 value)
{
    // The dictionary retains the number, so the creation reference is released once it is stored.
    CFNumberRef number = CFNumberCreate(nullptr, kCFNumberSInt32Type, &value);
    CFDictionarySetValue(dictionary, key, number);
    CFRelease(number);
}

// False when the key is missing or not a number.
bool GetNumber(CFDictionaryRef dictionary, CFStringRef key, SInt32& outValue)
{
    const void* value = CFDictionaryGetValue(dictionary, key);
    // A value of any other CF type is treated like a missing key.
    if (!value || CFGetTypeID(value) != CFNumberGetTypeID())
        return false;
    // CFNumberGetValue reports false when the stored number cannot be converted to SInt32 exactly,
    // and that result is passed on.
    return CFNumberGetValue(static_cast<CFNumberRef>(value), kCFNumberSInt32Type, &outValue) != 0;
}

UInt32 ReadBigEndian(const UInt8* bytes)
{
    // Most significant byte first: bytes 00 00 01 02 read as 258.
    return (static_cast<UInt32>(bytes[0]) << 24) | (static_cast<UInt32>(bytes[1]) << 16) |
           (static_cast<UInt32>(bytes[2]) << 8) | static_cast<UInt32>(bytes[3]);
}

void AppendBigEndian(CFMutableDataRef data, UInt32 value)
{
    // The inverse of ReadBigEndian: 258 is appended as 00 00 01 02, whatever the machine's byte
    // order.
    const UInt8 bytes[4] = {static_cast<UInt8>(value >> 24), static_cast<UInt8>(value >> 16),
                            static_cast<UInt8>(value >> 8), static_cast<UInt8>(value)};
    CFDataAppendBytes(data, bytes, 4);
}

} // namespace

// ---------------------------------------------------------------------------------------
// Construction

AUBase::AUBase(AudioComponentInstance inInstance, UInt32 numInputElements, UInt32 numOutputElements)
    : ComponentBase(inInstance),
      mGlobals(*this, kAudioUnitScope_Global),
      mInputs(*this, kAudioUnitScope_Input),
      mOutputs(*this, kAudioUnitScope_Output),
      mInitialInputs(numInputElements),
      mInitialOutputs(numOutputElements),
      mCurrentPreset(),
      mScheduledEvents(new AudioUnitParameterEvent[kMaxScheduledParameterEvents]),
      mSplitPoints(new UInt32[2 * kMaxScheduledParameterEvents + 2])
{
    // A negative preset number marks a custom preset, the sign SetProperty and
    // SetAFactoryPresetAsCurrent test.
    mCurrentPreset.presetNumber = -1;
    // Retained so that the destructor and SetCurrentPreset can release this name like any other.
    mCurrentPreset.presetName = static_cast<CFStringRef>(CFRetain(CFSTR("Untitled")));
}

AUBase::~AUBase()
{
    // The name can be null after SetCurrentPreset was given a null name.
    if (mCurrentPreset.presetName)
        CFRelease(mCurrentPreset.presetName);
}

void AUBase::PostConstructor()
{
    CreateElements();
}

void AUBase::CreateElements()
{
    // mElementsCreated makes every call after the first a no-op.
    if (mElementsCreated)
        return;
    // The global scope always has exactly one element, element 0; the input and output counts come
    // from the constructor.
    mGlobals.SetNumberOfElements(1);
    mInputs.SetNumberOfElements(mInitialInputs);
    mOutputs.SetNumberOfElements(mInitialOutputs);
    mElementsCreated = true;
}

AUElement* AUBase::CreateElement(AudioUnitScope scope, AudioUnitElement /*element*/)
{
    // Input and output scopes get I/O elements, which GetIOElement and ReallocateBuffers later
    // cast to AUIOElement; every other scope gets a plain AUElement.
    switch (scope)
    {
    case kAudioUnitScope_Input:
        return new AUInputElement(*this);
    case kAudioUnitScope_Output:
        return new AUOutputElement(*this);
    default:
        return new AUElement(*this);
    }
}

// ---------------------------------------------------------------------------------------
// Scopes and elements

AUScope* AUBase::FindScope(AudioUnitScope scope)
{
    // Only the three scopes held here are known; any other value gives null, which callers report
    // as kAudioUnitErr_InvalidScope.
    switch (scope)
    {
    case kAudioUnitScope_Global:
        return &mGlobals;
    case kAudioUnitScope_Input:
        return &mInputs;
    case kAudioUnitScope_Output:
        return &mOutputs;
    default:
        return nullptr;
    }
}

AUElement* AUBase::GetElement(AudioUnitScope scope, AudioUnitElement element)
{
    AUScope* found = FindScope(scope);
    // Null both for an unknown scope and for an element index the scope lacks.
    return found ? found->GetElement(element) : nullptr;
}

OSStatus AUBase::CheckElement(AudioUnitScope scope, AudioUnitElement element)
{
    AUScope* found = FindScope(scope);
    if (!found)
        return kAudioUnitErr_InvalidScope;
    // Tells the two failures apart: an unknown scope is InvalidScope, a missing element in a known
    // scope is InvalidElement.
    return found->GetElement(element) ? static_cast<OSStatus>(noErr)
                                      : static_cast<OSStatus>(kAudioUnitErr_InvalidElement);
}

AUElement* AUBase::SafeGetElement(AudioUnitScope scope, AudioUnitElement element)
{
    const OSStatus status = CheckElement(scope, element);
    // Throws the status itself as an OSStatus; ComponentEntryDispatch and DoRender catch it and
    // return it as the request's status.
    if (status != noErr)
        throw status;
    return GetElement(scope, element);
}

AUIOElement* AUBase::GetIOElement(AudioUnitScope scope, AudioUnitElement element)
{
    // Only input and output scopes hold AUIOElement objects (see CreateElement), so the static
    // cast below is reached only for them.
    if (scope != kAudioUnitScope_Input && scope != kAudioUnitScope_Output)
        throw static_cast<OSStatus>(kAudioUnitErr_InvalidScope);
    return static_cast<AUIOElement*>(SafeGetElement(scope, element));
}

AUInputElement* AUBase::GetInput(AudioUnitElement element)
{
    // A missing bus throws as SafeGetElement does; the cast holds because CreateElement makes
    // input elements for this scope.
    return static_cast<AUInputElement*>(mInputs.SafeGetElement(element));
}

AUOutputElement* AUBase::GetOutput(AudioUnitElement element)
{
    return static_cast<AUOutputElement*>(mOutputs.SafeGetElement(element));
}

// ---------------------------------------------------------------------------------------
// Lifecycle

OSStatus AUBase::Initialize()
{
    // Hook for derived units; a failing status leaves the unit uninitialized, with no buffers
    // allocated by DoInitialize.
    return noErr;
}

void AUBase::Cleanup()
{
}

OSStatus AUBase::Reset(AudioUnitScope /*scope*/, AudioUnitElement /*element*/)
{
    return noErr;
}

OSStatus AUBase::DoInitialize()
{
    // A second Initialize request succeeds without calling Initialize or reallocating again.
    if (mInitialized)
        return noErr;
    const OSStatus status = Initialize();
    if (status != noErr)
        return status;
    // Buffers are sized only after Initialize succeeds; during Initialize mInitialized is still
    // false, so formats and the slice limit can still change without reallocation.
    ReallocateBuffers();
    mInitialized = true;
    return noErr;
}

void AUBase::DoCleanup()
{
    // Cleanup runs only on an initialized unit, so repeated Uninitialize requests are harmless.
    if (!mInitialized)
        return;
    Cleanup();
    mInitialized = false;
}

OSStatus AUBase::DoReset(AudioUnitScope scope, AudioUnitElement element)
{
    // Only the scope is checked here; the element is left to Reset.
    if (!FindScope(scope))
        return kAudioUnitErr_InvalidScope;
    return Reset(scope, element);
}

void AUBase::ReallocateBuffers()
{
    // Every input and output element is an AUIOElement, so the cast holds, and each gets room for
    // mMaxFramesPerSlice frames.
    for (AUScope* scope : {&mInputs, &mOutputs})
    {
        for (UInt32 i = 0; i < scope->GetNumberOfElements(); ++i)
            static_cast<AUIOElement*>(scope->GetElement(i))->AllocateBuffer(mMaxFramesPerSlice);
    }
}

// ---------------------------------------------------------------------------------------
// Description

Float64 AUBase::GetLatency()
{
    // Reported through kAudioUnitProperty_Latency; derived units override it.
    return 0.0;
}

Float64 AUBase::GetTailTime()
{
    return 0.0;
}

bool AUBase::SupportsTail()
{
    // False hides the TailTime property completely: GetPropertyInfo and GetProperty then answer
    // kAudioUnitErr_InvalidProperty.
    return false;
}

UInt32 AUBase::SupportedNumChannels(const AUChannelInfo** /*outInfo*/)
{
    // GetPropertyInfo calls this with null to learn the count and GetProperty with a pointer to
    // get the table; a count of 0 makes the property invalid.
    return 0;
}

int AUBase::GetNumCustomUIComponents()
{
    // A count of 0 or less makes GetUIComponentList an invalid property.
    return 0;
}

void AUBase::GetUIComponentDescs(ComponentDescription* /*inDescArray*/)
{
}

// ---------------------------------------------------------------------------------------
// Properties

OSStatus AUBase::GetPropertyInfo(AudioUnitPropertyID inID, AudioUnitScope inScope, AudioUnitElement inElement,
                                 UInt32& outDataSize, Boolean& outWritable)
{
    // Reset first so that every error path reports a read-only property.
    outWritable = false;
    switch (inID)
    {
    case kAudioUnitProperty_ClassInfo:
        if (!IsGlobal(inScope))
            return kAudioUnitErr_InvalidScope;
        // The size is that of a reference: ClassInfo passes a CFPropertyListRef, not the list's
        // contents.
        outDataSize = sizeof(CFPropertyListRef);
        outWritable = true;
        return noErr;

    case kAudioUnitProperty_SampleRate:
    case kAudioUnitProperty_StreamFormat: {
        // Formats belong to I/O elements, so only the input and output scopes qualify.
        if (inScope != kAudioUnitScope_Input && inScope != kAudioUnitScope_Output)
            return kAudioUnitErr_InvalidScope;
        const OSStatus status = CheckElement(inScope, inElement);
        if (status != noErr)
            return status;
        outDataSize = inID == kAudioUnitProperty_SampleRate ? sizeof(Float64) : sizeof(AudioStreamBasicDescription);
        // By default writable only while the unit is uninitialized (StreamFormatWritable).
        outWritable = StreamFormatWritable(inScope, inElement);
        return noErr;
    }

    case kAudioUnitProperty_ParameterList: {
        UInt32 count = 0;
        // A null list asks only for the count, so the size is count times the size of one
        // parameter ID.
        const OSStatus status = GetParameterList(inScope, nullptr, count);
        if (status != noErr)
            return status;
        outDataSize = count * sizeof(AudioUnitParameterID);
        return noErr;
    }

    case kAudioUnitProperty_ParameterInfo:
        // The element is not checked here: for ParameterInfo it carries the parameter ID, not an
        // element index.
        if (!FindScope(inScope))
            return kAudioUnitErr_InvalidScope;
        outDataSize = sizeof(AudioUnitParameterInfo);
        return noErr;

    case kAudioUnitProperty_ElementCount:
        if (!FindScope(inScope))
            return kAudioUnitErr_InvalidScope;
        outDataSize = sizeof(UInt32);
        return noErr;

    case kAudioUnitProperty_Latency:
        if (!IsGlobal(inScope))
            return kAudioUnitErr_InvalidScope;
        outDataSize = sizeof(Float64);
        return noErr;

    case kAudioUnitProperty_TailTime:
        if (!IsGlobal(inScope))
            return kAudioUnitErr_InvalidScope;
        // The scope is checked before SupportsTail, so a wrong scope reports InvalidScope even on
        // a unit without a tail.
        if (!SupportsTail())
            return kAudioUnitErr_InvalidProperty;
        outDataSize = sizeof(Float64);
        return noErr;

    case kAudioUnitProperty_SupportedNumChannels: {
        if (!IsGlobal(inScope))
            return kAudioUnitErr_InvalidScope;
        // Called with null only to learn how many entries the table has.
        const UInt32 count = SupportedNumChannels(nullptr);
        if (count == 0)
            return kAudioUnitErr_InvalidProperty;
        outDataSize = count * sizeof(AUChannelInfo);
        return noErr;
    }

    case kAudioUnitProperty_MaximumFramesPerSlice:
        if (!IsGlobal(inScope))
            return kAudioUnitErr_InvalidScope;
        outDataSize = sizeof(UInt32);
        outWritable = true;
        return noErr;

    case kAudioUnitProperty_GetUIComponentList: {
        if (!IsGlobal(inScope))
            return kAudioUnitErr_InvalidScope;
        const int count = GetNumCustomUIComponents();
        if (count <= 0)
            return kAudioUnitErr_InvalidProperty;
        outDataSize = static_cast<UInt32>(count) * sizeof(ComponentDescription);
        return noErr;
    }

    case kAudioUnitProperty_SetRenderCallback: {
        // A render callback feeds an input bus, so only the input scope and an existing element
        // qualify.
        if (inScope != kAudioUnitScope_Input)
            return kAudioUnitErr_InvalidScope;
        const OSStatus status = CheckElement(inScope, inElement);
        if (status != noErr)
            return status;
        outDataSize = sizeof(AURenderCallbackStruct);
        outWritable = true;
        return noErr;
    }

    case kAudioUnitProperty_FactoryPresets:
        if (!IsGlobal(inScope))
            return kAudioUnitErr_InvalidScope;
        // GetPresets is called with null just to learn whether presets exist; the default fails,
        // which hides the property.
        if (GetPresets(nullptr) != noErr)
            return kAudioUnitErr_InvalidProperty;
        outDataSize = sizeof(CFArrayRef);
        return noErr;

    case kAudioUnitProperty_PresentPreset:
        if (!IsGlobal(inScope))
            return kAudioUnitErr_InvalidScope;
        // Writable: SetProperty routes a new preset to NewFactoryPresetSet or NewCustomPresetSet.
        outDataSize = sizeof(AUPreset);
        outWritable = true;
        return noErr;

    default:
        return kAudioUnitErr_InvalidProperty;
    }
}

OSStatus AUBase::GetProperty(AudioUnitPropertyID inID, AudioUnitScope inScope, AudioUnitElement inElement,
                             void* outData)
{
    // Reached through DispatchGetProperty, the buffer has already been checked to hold the size
    // GetPropertyInfo reports.
    if (!outData)
        return kAudio_ParamError;
    switch (inID)
    {
    case kAudioUnitProperty_ClassInfo: {
        CFPropertyListRef state = nullptr;
        // SaveState creates a new dictionary; its reference passes to the caller through outData.
        const OSStatus status = SaveState(&state);
        if (status == noErr)
            StoreValue(outData, state);
        return status;
    }

    case kAudioUnitProperty_SampleRate:
    case kAudioUnitProperty_StreamFormat: {
        const OSStatus status = CheckElement(inScope, inElement);
        if (status != noErr)
            return status;
        // The element check above has already refused unknown scopes; this refuses the global
        // scope, whose element has no stream format.
        if (inScope != kAudioUnitScope_Input && inScope != kAudioUnitScope_Output)
            return kAudioUnitErr_InvalidScope;
        const AudioStreamBasicDescription& format = GetIOElement(inScope, inElement)->GetStreamFormat();
        if (inID == kAudioUnitProperty_SampleRate)
            StoreValue(outData, format.mSampleRate);
        else
            StoreValue(outData, format);
        return noErr;
    }

    case kAudioUnitProperty_ParameterList: {
        UInt32 count = 0;
        OSStatus status = GetParameterList(inScope, nullptr, count);
        // A zero count returns noErr without writing anything to outData.
        if (status != noErr || count == 0)
            return status;
        // The IDs go through a temporary vector and are copied out only when the second call
        // succeeds.
        std::vector<AudioUnitParameterID> ids(count);
        status = GetParameterList(inScope, ids.data(), count);
        if (status == noErr)
            std::memcpy(outData, ids.data(), ids.size() * sizeof(AudioUnitParameterID));
        return status;
    }

    case kAudioUnitProperty_ParameterInfo: {
        // The element names the parameter.
        AudioUnitParameterInfo info;
        std::memset(&info, 0, sizeof info);
        // The info is zeroed first, so fields a derived GetParameterInfo leaves unset read as
        // zero.
        const OSStatus status = GetParameterInfo(inScope, inElement, info);
        if (status == noErr)
            StoreValue(outData, info);
        return status;
    }

    case kAudioUnitProperty_ElementCount: {
        AUScope* scope = FindScope(inScope);
        if (!scope)
            return kAudioUnitErr_InvalidScope;
        // Stored as the element count's own type, the UInt32 size GetPropertyInfo reports.
        StoreValue(outData, scope->GetNumberOfElements());
        return noErr;
    }

    // No scope check here; GetPropertyInfo refuses other scopes before DispatchGetProperty gets
    // this far.
    case kAudioUnitProperty_Latency:
        StoreValue(outData, GetLatency());
        return noErr;

    case kAudioUnitProperty_TailTime:
        if (!SupportsTail())
            return kAudioUnitErr_InvalidProperty;
        StoreValue(outData, GetTailTime());
        return noErr;

    case kAudioUnitProperty_SupportedNumChannels: {
        const AUChannelInfo* infos = nullptr;
        const UInt32 count = SupportedNumChannels(&infos);
        // Both a zero count and a missing table make the property invalid, matching
        // GetPropertyInfo.
        if (count == 0 || !infos)
            return kAudioUnitErr_InvalidProperty;
        std::memcpy(outData, infos, count * sizeof(AUChannelInfo));
        return noErr;
    }

    case kAudioUnitProperty_MaximumFramesPerSlice:
        StoreValue(outData, mMaxFramesPerSlice);
        return noErr;

    case kAudioUnitProperty_GetUIComponentList: {
        const int count = GetNumCustomUIComponents();
        if (count <= 0)
            return kAudioUnitErr_InvalidProperty;
        // A derived GetUIComponentDescs is expected to fill exactly count entries of this vector.
        std::vector<ComponentDescription> descriptions(static_cast<size_t>(count));
        GetUIComponentDescs(descriptions.data());
        std::memcpy(outData, descriptions.data(), descriptions.size() * sizeof(ComponentDescription));
        return noErr;
    }

    case kAudioUnitProperty_SetRenderCallback: {
        const OSStatus status = CheckElement(inScope, inElement);
        if (status != noErr)
            return status;
        if (inScope != kAudioUnitScope_Input)
            return kAudioUnitErr_InvalidScope;
        StoreValue(outData, GetInput(inElement)->GetInputCallback());
        return noErr;
    }

    case kAudioUnitProperty_FactoryPresets: {
        CFArrayRef presets = nullptr;
        // On success the caller receives the array GetPresets produced.
        const OSStatus status = GetPresets(&presets);
        if (status == noErr)
            StoreValue(outData, presets);
        return status;
    }

    case kAudioUnitProperty_PresentPreset: {
        // The receiver releases the name.
        AUPreset preset = mCurrentPreset;
        if (preset.presetName)
            CFRetain(preset.presetName);
        StoreValue(outData, preset);
        return noErr;
    }

    default:
        return kAudioUnitErr_InvalidProperty;
    }
}

OSStatus AUBase::SetProperty(AudioUnitPropertyID inID, AudioUnitScope inScope, AudioUnitElement inElement,
                             const void* inData, UInt32 inDataSize)
{
    switch (inID)
    {
    case kAudioUnitProperty_ClassInfo: {
        CFPropertyListRef state = nullptr;
        // ClassInfo's data is the CFPropertyListRef itself, so inDataSize must equal the size of
        // one reference and the scope must be global.
        const OSStatus status = LoadGlobalValue(inScope, inData, inDataSize, state);
        if (status != noErr)
            return status;
        // The list is read but not retained or released here; the caller keeps ownership.
        return RestoreState(state);
    }

    case kAudioUnitProperty_SampleRate:
    case kAudioUnitProperty_StreamFormat: {
        if (inScope != kAudioUnitScope_Input && inScope != kAudioUnitScope_Output)
            return kAudioUnitErr_InvalidScope;
        const OSStatus status = CheckElement(inScope, inElement);
        if (status != noErr)
            return status;
        if (!inData)
            return kAudio_ParamError;
        // A copy, not a reference: ChangeStreamFormat receives the old format after the element
        // may already hold the new one.
        const AudioStreamBasicDescription previous = GetIOElement(inScope, inElement)->GetStreamFormat();
        AudioStreamBasicDescription format = previous;
        // SampleRate replaces only the rate within the current format; StreamFormat replaces the
        // whole description.
        if (inID == kAudioUnitProperty_SampleRate)
        {
            if (inDataSize != sizeof(Float64))
                return kAudioUnitErr_InvalidPropertyValue;
            format.mSampleRate = LoadValue<Float64>(inData);
        }
        else
        {
            if (inDataSize != sizeof(AudioStreamBasicDescription))
                return kAudioUnitErr_InvalidPropertyValue;
            format = LoadValue<AudioStreamBasicDescription>(inData);
        }
        // Validity is checked before writability, so an unsupported format is reported as such
        // even on an initialized unit.
        if (!ValidFormat(inScope, inElement, format))
            return kAudioUnitErr_FormatNotSupported;
        // Setting the same format again succeeds even when formats are not writable and notifies
        // no one; the comparison covers every byte, mReserved included.
        if (std::memcmp(&format, &previous, sizeof format) == 0)
            return noErr;
        if (!StreamFormatWritable(inScope, inElement))
            return kAudioUnitErr_PropertyNotWritable;
        const OSStatus changed = ChangeStreamFormat(inScope, inElement, previous, format);
        if (changed == noErr)
        {
            // StreamFormat listeners hear every change, SampleRate listeners only when the rate
            // moved; a new channel count alone notifies only StreamFormat listeners.
            PropertyChanged(kAudioUnitProperty_StreamFormat, inScope, inElement);
            if (format.mSampleRate != previous.mSampleRate)
                PropertyChanged(kAudioUnitProperty_SampleRate, inScope, inElement);
        }
        return changed;
    }

    case kAudioUnitProperty_MaximumFramesPerSlice: {
        UInt32 frames = 0;
        const OSStatus status = LoadGlobalValue(inScope, inData, inDataSize, frames);
        if (status != noErr)
            return status;
        // Zero and values above kMaxFramesPerSliceLimit are refused; an unchanged value succeeds
        // and notifies no one.
        if (frames == 0 || frames > kMaxFramesPerSliceLimit)
            return kAudioUnitErr_InvalidPropertyValue;
        if (frames != mMaxFramesPerSlice)
        {
            // Reallocates every I/O buffer at once if the unit is already initialized.
            SetMaxFramesPerSlice(frames);
            PropertyChanged(kAudioUnitProperty_MaximumFramesPerSlice, inScope, inElement);
        }
        return noErr;
    }

    case kAudioUnitProperty_SetRenderCallback: {
        if (inScope != kAudioUnitScope_Input)
            return kAudioUnitErr_InvalidScope;
        OSStatus status = CheckElement(inScope, inElement);
        if (status != noErr)
            return status;
        AURenderCallbackStruct callback{};
        // The callback struct is copied whole, so its size must match exactly.
        status = LoadSizedValue(inData, inDataSize, callback);
        if (status != noErr)
            return status;
        GetInput(inElement)->SetInputCallback(callback.inputProc, callback.inputProcRefCon);
        PropertyChanged(inID, inScope, inElement);
        return noErr;
    }

    case kAudioUnitProperty_PresentPreset: {
        AUPreset preset{};
        OSStatus status = LoadGlobalValue(inScope, inData, inDataSize, preset);
        if (status != noErr)
            return status;
        // A non-negative number selects a factory preset and a negative one names a custom preset;
        // the default NewFactoryPresetSet fails, so a factory number is refused unless a derived
        // unit handles it.
        status = preset.presetNumber >= 0 ? NewFactoryPresetSet(preset) : NewCustomPresetSet(preset);
        if (status == noErr)
            PropertyChanged(inID, inScope, inElement);
        return status;
    }

    default: {
        // Known read-only properties say so; anything else is not a property of ours.
        UInt32 size = 0;
        Boolean writable = false;
        // A qualified call, so the base table decides even when a derived unit overrides
        // GetPropertyInfo: a property it knows, such as Latency, answers PropertyNotWritable,
        // while an unknown one keeps the table's error.
        const OSStatus status = AUBase::GetPropertyInfo(inID, inScope, inElement, size, writable);
        return status == noErr ? static_cast<OSStatus>(kAudioUnitErr_PropertyNotWritable) : status;
    }
    }
}

OSStatus AUBase::DispatchGetProperty(AudioUnitPropertyID inID, AudioUnitScope inScope, AudioUnitElement inElement,
                                     void* outData, UInt32* ioDataSize)
{
    // The size pointer is required even for a size query.
    if (!ioDataSize)
        return kAudio_ParamError;
    UInt32 size = 0;
    Boolean writable = false;
    OSStatus status = GetPropertyInfo(inID, inScope, inElement, size, writable);
    if (status != noErr)
        return status;
    // A null buffer is a size query: the size is reported and GetProperty is not called.
    if (!outData)
    {
        *ioDataSize = size;
        return noErr;
    }
    // A buffer smaller than GetPropertyInfo's size is refused before anything is written; a larger
    // one is accepted and *ioDataSize becomes the bytes written.
    if (*ioDataSize < size)
        return kAudio_ParamError;
    status = GetProperty(inID, inScope, inElement, outData);
    if (status == noErr)
        *ioDataSize = size;
    return status;
}

OSStatus AUBase::AddPropertyListener(AudioUnitPropertyID inID, AudioUnitPropertyListenerProc inProc, void* inUserData)
{
    if (!inProc)
        return kAudio_ParamError;
    // Duplicates are kept: the same proc added twice is called twice for each change.
    mPropertyListeners.push_back({inID, inProc, inUserData});
    return noErr;
}

OSStatus AUBase::RemovePropertyListener(AudioUnitPropertyID inID, AudioUnitPropertyListenerProc inProc,
                                        void* inUserData, bool matchUserData)
{
    if (!inProc)
        return kAudio_ParamError;
    // Removes every matching entry, not only the first; without matchUserData the user data plays
    // no part in the match.
    mPropertyListeners.erase(std::remove_if(mPropertyListeners.begin(), mPropertyListeners.end(),
                                            [&](const PropertyListener& listener) {
                                                return listener.propertyID == inID && listener.proc == inProc &&
                                                       (!matchUserData || listener.userData == inUserData);
                                            }),
                             mPropertyListeners.end());
    return noErr;
}

void AUBase::PropertyChanged(AudioUnitPropertyID inID, AudioUnitScope inScope, AudioUnitElement inElement)
{
    // By index: a listener may add or remove listeners while it is called.
    for (size_t i = 0; i < mPropertyListeners.size(); ++i)
    {
        // Copied so the call does not hold a reference into a vector the listener may change.
        const PropertyListener listener = mPropertyListeners[i];
        if (listener.propertyID == inID)
            listener.proc(listener.userData, GetComponentInstance(), inID, inScope, inElement);
    }
}

// ---------------------------------------------------------------------------------------
// Formats

bool AUBase::ValidFormat(AudioUnitScope /*inScope*/, AudioUnitElement /*inElement*/,
                         const AudioStreamBasicDescription& inNewFormat)
{
    // The default accepts whatever AUIOElement::IsSupportedFormat accepts, for every scope and
    // element.
    return AUIOElement::IsSupportedFormat(inNewFormat);
}

bool AUBase::StreamFormatWritable(AudioUnitScope /*inScope*/, AudioUnitElement /*inElement*/)
{
    // Formats change freely before Initialize and are locked while initialized, unless a derived
    // unit overrides this.
    return !mInitialized;
}

OSStatus AUBase::ChangeStreamFormat(AudioUnitScope inScope, AudioUnitElement inElement,
                                    const AudioStreamBasicDescription& /*inPrevFormat*/,
                                    const AudioStreamBasicDescription& inNewFormat)
{
    AUIOElement* element = GetIOElement(inScope, inElement);
    element->SetStreamFormat(inNewFormat);
    // Buffers follow the new format at once when initialized; otherwise DoInitialize allocates
    // them later.
    if (mInitialized)
        element->AllocateBuffer(mMaxFramesPerSlice);
    return noErr;
}

void AUBase::SetMaxFramesPerSlice(UInt32 frames)
{
    mMaxFramesPerSlice = frames;
    // When uninitialized only the value changes; DoInitialize sizes the buffers from it.
    if (mInitialized)
        ReallocateBuffers();
}

// ---------------------------------------------------------------------------------------
// Parameters

OSStatus AUBase::GetParameterList(AudioUnitScope inScope, AudioUnitParameterID* outList, UInt32& outNumParameters)
{
    AUScope* scope = FindScope(inScope);
    if (!scope)
        return kAudioUnitErr_InvalidScope;
    // Parameters are read from element 0 of the scope only; a scope with no elements reports 0
    // parameters.
    AUElement* element = scope->GetElement(0);
    outNumParameters = element ? element->GetNumberOfParameters() : 0;
    if (element && outList)
        element->GetParameterList(outList);
    return noErr;
}

OSStatus AUBase::GetParameterInfo(AudioUnitScope /*inScope*/, AudioUnitParameterID /*inParameterID*/,
                                  AudioUnitParameterInfo& /*outParameterInfo*/)
{
    // No parameter has info by default, so ParameterInfo fails until a derived unit overrides
    // this.
    return kAudioUnitErr_InvalidParameter;
}

OSStatus AUBase::GetParameter(AudioUnitParameterID inID, AudioUnitScope inScope, AudioUnitElement inElement,
                              AudioUnitParameterValue& outValue)
{
    AUElement* element = GetElement(inScope, inElement);
    // A missing element is reported with CheckElement's own status, InvalidScope or
    // InvalidElement.
    if (!element)
        return CheckElement(inScope, inElement);
    return element->GetParameter(inID, outValue);
}

OSStatus AUBase::SetParameter(AudioUnitParameterID inID, AudioUnitScope inScope, AudioUnitElement inElement,
                              AudioUnitParameterValue inValue, UInt32 /*inBufferOffsetInFrames*/)
{
    // The buffer offset plays no part here; scheduled offsets are handled by
    // ProcessForScheduledParams.
    AUElement* element = GetElement(inScope, inElement);
    if (!element)
        return CheckElement(inScope, inElement);
    return element->SetParameter(inID, inValue);
}

OSStatus AUBase::ScheduleParameter(const AudioUnitParameterEvent* inParameterEvent, UInt32 inNumEvents)
{
    // A null array is allowed only with a count of zero.
    if (!inParameterEvent && inNumEvents > 0)
        return kAudio_ParamError;
    // Written as a subtraction so that adding to mScheduledCount cannot overflow; the count never
    // exceeds the limit, so the subtraction cannot wrap.
    if (inNumEvents > kMaxScheduledParameterEvents - mScheduledCount)
        return kAudioUnitErr_CannotDoInCurrentContext;
    // Every event is checked before any is queued, so one bad event leaves the queue unchanged.
    for (UInt32 i = 0; i < inNumEvents; ++i)
    {
        const AudioUnitParameterEvent& event = inParameterEvent[i];
        AUElement* element = GetElement(event.scope, event.element);
        if (!element)
            return CheckElement(event.scope, event.element);
        if (!element->HasParameterID(event.parameter))
            return kAudioUnitErr_InvalidParameter;
        if (event.eventType != kParameterEvent_Immediate && event.eventType != kParameterEvent_Ramped)
            return kAudio_ParamError;
    }
    std::copy(inParameterEvent, inParameterEvent + inNumEvents, mScheduledEvents.get() + mScheduledCount);
    // Queued events stay until the next DoRender, which clears them on every return path.
    mScheduledCount += inNumEvents;
    return noErr;
}

// ---------------------------------------------------------------------------------------
// Rendering

OSStatus AUBase::DoRender(AudioUnitRenderActionFlags* ioActionFlags, const AudioTimeStamp* inTimeStamp,
                          UInt32 inBusNumber, UInt32 inNumberFrames, AudioBufferList* ioData)
{
    OSStatus status = noErr;
    // Checked in this order, so several bad arguments report the first; each failure also drops
    // the queued events, which never carry over to a later block.
    if (!inTimeStamp || !ioData || inNumberFrames == 0)
        status = kAudio_ParamError;
    else if (inNumberFrames > mMaxFramesPerSlice)
        status = kAudioUnitErr_TooManyFramesToProcess;
    else if (!mInitialized)
        status = kAudioUnitErr_Uninitialized;
    else if (!mOutputs.GetElement(inBusNumber))
        status = kAudioUnitErr_InvalidElement;
    if (status != noErr)
    {
        mScheduledCount = 0;
        return status;
    }

    AUOutputElement* output = GetOutput(inBusNumber);
    const UInt32 channels = output->NumberChannels();
    // Each buffer holds one channel of Float32 samples, so 512 frames need 2048 bytes.
    const UInt32 bytes = inNumberFrames * kFloatBytes;
    // Non-interleaved output: the host must pass exactly one buffer per channel of the bus.
    if (ioData->mNumberBuffers != channels)
        status = kAudio_ParamError;
    UInt32 nullBuffers = 0;
    for (UInt32 i = 0; status == noErr && i < channels; ++i)
    {
        const AudioBuffer& buffer = ioData->mBuffers[i];
        if (buffer.mNumberChannels != 1)
            status = kAudio_ParamError;
        else if (!buffer.mData)
            ++nullBuffers;
        else if (buffer.mDataByteSize < bytes)
            status = kAudio_ParamError;
    }
    // Buffers must be either all null or all supplied; a mix is refused.
    if (status == noErr && nullBuffers != 0 && nullBuffers != channels)
        status = kAudio_ParamError;
    // The bus's own allocation must hold the whole block even when the host supplies buffers; too
    // little room reports Uninitialized.
    if (status == noErr && output->GetAllocatedFrames() < inNumberFrames)
        status = kAudioUnitErr_Uninitialized;
    if (status != noErr)
    {
        mScheduledCount = 0;
        return status;
    }

    // With every buffer null the unit renders into the bus's own memory; otherwise into the host's
    // buffers.
    const bool ownBuffers = nullBuffers == channels;
    if (ownBuffers)
        output->PrepareBuffer(inNumberFrames);
    else
        output->SetBufferList(*ioData, inNumberFrames);

    AudioUnitRenderActionFlags localFlags = 0;
    // Render and the notifications share the host's flags when given, otherwise a local zero.
    AudioUnitRenderActionFlags& flags = ioActionFlags ? *ioActionFlags : localFlags;
    // Pre-render notifications see PreRender added to the flags; Render itself receives them
    // without it.
    CallRenderNotifications(flags | kAudioUnitRenderAction_PreRender, inTimeStamp, inBusNumber, inNumberFrames, ioData);
    try
    {
        // An exception from Render becomes a status so that the post-render notification still
        // runs.
        status = Render(flags, *inTimeStamp, inNumberFrames);
    }
    catch (...)
    {
        status = StatusFromCurrentException();
    }
    // Queued events are consumed by this block whether Render succeeded or not.
    mScheduledCount = 0;

    // The host's list receives the bus's buffers: its own when it passed none, else the
    // same ones again (Render may not move them, but the sizes are set here either way).
    const AudioBufferList& rendered = output->GetBufferList();
    for (UInt32 i = 0; i < channels; ++i)
    {
        if (ownBuffers)
            ioData->mBuffers[i].mData = rendered.mBuffers[i].mData;
        ioData->mBuffers[i].mDataByteSize = bytes;
    }
    AudioUnitRenderActionFlags postFlags = flags | kAudioUnitRenderAction_PostRender;
    if (status != noErr)
        postFlags |= kAudioUnitRenderAction_PostRenderError;
    // Post-render notifications see PostRender, plus PostRenderError when Render failed, and that
    // same status is returned.
    CallRenderNotifications(postFlags, inTimeStamp, inBusNumber, inNumberFrames, ioData);
    return status;
}

OSStatus AUBase::Render(AudioUnitRenderActionFlags& /*ioActionFlags*/, const AudioTimeStamp& /*inTimeStamp*/,
                        UInt32 /*inNumberFrames*/)
{
    return noErr;
}

OSStatus AUBase::ProcessForScheduledParams(UInt32 inFramesToProcess, void* inUserData)
{
    const AudioUnitParameterEvent* events = mScheduledEvents.get();
    const UInt32 eventCount = mScheduledCount;

    // Slice boundaries: the block's ends, every immediate event and every ramp start and
    // end that fall inside the block.
    UInt32* points = mSplitPoints.get();
    UInt32 pointCount = 0;
    // mSplitPoints holds the two ends plus two points per queued event, the most this loop can
    // add.
    points[pointCount++] = 0;
    points[pointCount++] = inFramesToProcess;
    auto addPoint = [&](SInt64 frame) {
        // Only frames strictly inside the block split it; 0 and the block length are already
        // present, and offsets outside the block add nothing.
        if (frame > 0 && frame < static_cast<SInt64>(inFramesToProcess))
            points[pointCount++] = static_cast<UInt32>(frame);
    };
    for (UInt32 i = 0; i < eventCount; ++i)
    {
        const AudioUnitParameterEvent& event = events[i];
        if (event.eventType == kParameterEvent_Immediate)
        {
            addPoint(event.eventValues.immediate.bufferOffset);
        }
        else
        {
            addPoint(event.eventValues.ramp.startBufferOffset);
            // Summed in 64 bits so that a large start plus duration cannot wrap.
            addPoint(static_cast<SInt64>(event.eventValues.ramp.startBufferOffset) +
                     event.eventValues.ramp.durationInFrames);
        }
    }
    // Sorted and deduplicated: a 256-frame block with an immediate event at 64 and a ramp from 64
    // lasting 128 frames gives 0, 64, 192 and 256, which is three slices.
    std::sort(points, points + pointCount);
    pointCount = static_cast<UInt32>(std::unique(points, points + pointCount) - points);

    OSStatus status = noErr;
    for (UInt32 p = 0; p + 1 < pointCount && status == noErr; ++p)
    {
        const UInt32 start = points[p];
        const UInt32 end = points[p + 1];

        for (UInt32 i = 0; i < eventCount; ++i)
        {
            const AudioUnitParameterEvent& event = events[i];
            AUElement* element = GetElement(event.scope, event.element);
            // Events whose element cannot be found are skipped silently.
            if (!element)
                continue;
            if (event.eventType == kParameterEvent_Immediate)
            {
                // Offsets beyond the block take effect in its last slice.
                const UInt32 offset = std::min(event.eventValues.immediate.bufferOffset, inFramesToProcess - 1);
                // Each immediate event is applied once, in the slice that holds its offset,
                // through the unit's own SetParameter with that offset.
                if (offset >= start && offset < end)
                    SetParameter(event.parameter, event.scope, event.element, event.eventValues.immediate.value,
                                 offset);
                continue;
            }
            const SInt64 rampStart = event.eventValues.ramp.startBufferOffset;
            const SInt64 duration = event.eventValues.ramp.durationInFrames;
            const Float32 from = event.eventValues.ramp.startValue;
            const Float32 to = event.eventValues.ramp.endValue;
            if (duration == 0)
            {
                // A ramp of no length is a step to its end value.
                const SInt64 offset = std::min<SInt64>(std::max<SInt64>(rampStart, 0), inFramesToProcess - 1);
                if (offset >= static_cast<SInt64>(start) && offset < static_cast<SInt64>(end))
                    element->SetParameter(event.parameter, to);
                continue;
            }
            const SInt64 rampEnd = rampStart + duration;
            // A ramp is applied only to slices lying wholly inside it; the split points at its
            // start and end make each slice either inside or outside.
            if (static_cast<SInt64>(start) >= rampStart && static_cast<SInt64>(end) <= rampEnd)
            {
                // Per-frame step: from 0 to 1 over 100 frames gives 0.01, so a slice from frame 20
                // to 50 of a ramp starting at 0 runs from 0.2 to 0.5.
                const double delta = (static_cast<double>(to) - from) / static_cast<double>(duration);
                const Float32 sliceStart =
                    static_cast<Float32>(from + delta * (static_cast<SInt64>(start) - rampStart));
                const Float32 sliceEnd = static_cast<Float32>(from + delta * (static_cast<SInt64>(end) - rampStart));
                element->SetRampSlice(event.parameter, sliceStart, sliceEnd, static_cast<Float32>(delta));
            }
        }

        // Called for every slice, including slices with no event; start is the slice's first frame
        // and end - start its length.
        status = ProcessScheduledSlice(inUserData, start, end - start, inFramesToProcess);

        // Every ramped event's parameter gets EndRampSlice after each slice, whether or not that
        // slice lay inside the ramp.
        for (UInt32 i = 0; i < eventCount; ++i)
        {
            const AudioUnitParameterEvent& event = events[i];
            if (event.eventType != kParameterEvent_Ramped)
                continue;
            if (AUElement* element = GetElement(event.scope, event.element))
                element->EndRampSlice(event.parameter);
        }
    }
    // Processing stops at the first failing slice and its status is returned.
    return status;
}

OSStatus AUBase::ProcessScheduledSlice(void* /*inUserData*/, UInt32 /*inStartFrameInBuffer*/,
                                       UInt32 /*inSliceFramesToProcess*/, UInt32 /*inTotalBufferFrames*/)
{
    // A unit that uses ProcessForScheduledParams must override this; with the default the first
    // slice fails.
    return kAudio_UnimplementedError;
}

OSStatus AUBase::AddRenderNotification(AURenderCallback inProc, void* inRefCon)
{
    if (!inProc)
        return kAudio_ParamError;
    // An identical proc and refCon pair is added only once, unlike property listeners.
    for (const RenderNotification& notification : mRenderNotifications)
    {
        if (notification.proc == inProc && notification.refCon == inRefCon)
            return noErr;
    }
    mRenderNotifications.push_back({inProc, inRefCon});
    return noErr;
}

OSStatus AUBase::RemoveRenderNotification(AURenderCallback inProc, void* inRefCon)
{
    if (!inProc)
        return kAudio_ParamError;
    // Only an exact proc and refCon match is removed; removing a pair that is absent still
    // succeeds.
    mRenderNotifications.erase(std::remove_if(mRenderNotifications.begin(), mRenderNotifications.end(),
                                              [&](const RenderNotification& notification) {
                                                  return notification.proc == inProc && notification.refCon == inRefCon;
                                              }),
                               mRenderNotifications.end());
    return noErr;
}

void AUBase::CallRenderNotifications(AudioUnitRenderActionFlags flags, const AudioTimeStamp* inTimeStamp,
                                     UInt32 inBusNumber, UInt32 inNumberFrames, AudioBufferList* ioData)
{
    for (const RenderNotification& notification : mRenderNotifications)
    {
        // Each notification gets its own copy of the flags, so a change one makes is seen neither
        // by the next nor by Render.
        AudioUnitRenderActionFlags notifyFlags = flags;
        notification.proc(notification.refCon, &notifyFlags, inTimeStamp, inBusNumber, inNumberFrames, ioData);
    }
}

// ---------------------------------------------------------------------------------------
// State and presets

OSStatus AUBase::SaveState(CFPropertyListRef* outData)
{
    if (!outData)
        return kAudio_ParamError;
    const AudioComponentDescription description = GetComponentDescription();
    CFMutableDictionaryRef dictionary =
        CFDictionaryCreateMutable(nullptr, 0, &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks);
    if (!dictionary)
        return kAudio_MemFullError;
    // Version 0 is the only one RestoreState accepts.
    SetNumber(dictionary, CFSTR(kAUPresetVersionKey), 0);
    // The four-character codes are stored as SInt32; RestoreState casts them back and compares
    // them with its own description.
    SetNumber(dictionary, CFSTR(kAUPresetTypeKey), static_cast<SInt32>(description.componentType));
    SetNumber(dictionary, CFSTR(kAUPresetSubtypeKey), static_cast<SInt32>(description.componentSubType));
    SetNumber(dictionary, CFSTR(kAUPresetManufacturerKey), static_cast<SInt32>(description.componentManufacturer));

    // The blob: per element with parameters, UInt32 scope, UInt32 element, then the
    // element's own record (AUElement::SaveState); big-endian throughout.
    CFMutableDataRef data = CFDataCreateMutable(nullptr, 0);
    for (AUScope* scope : {&mGlobals, &mInputs, &mOutputs})
    {
        for (UInt32 i = 0; i < scope->GetNumberOfElements(); ++i)
        {
            const AUElement* element = scope->GetElement(i);
            // Elements without parameters are left out of the blob.
            if (element->GetNumberOfParameters() == 0)
                continue;
            // Each record opens with the scope value and then the element index, four big-endian
            // bytes each, so index 1 is written as 00 00 00 01.
            AppendBigEndian(data, scope->GetScope());
            AppendBigEndian(data, i);
            element->SaveState(data);
        }
    }
    // The dictionary retains the data, so the creation reference is released once it is stored.
    CFDictionarySetValue(dictionary, CFSTR(kAUPresetDataKey), data);
    CFRelease(data);

    // A missing name is saved as an empty string so that the name key is always present.
    CFStringRef name = mCurrentPreset.presetName ? mCurrentPreset.presetName : CFSTR("");
    CFDictionarySetValue(dictionary, CFSTR(kAUPresetNameKey), name);
    *outData = dictionary;
    return noErr;
}

OSStatus AUBase::RestoreState(CFPropertyListRef inData)
{
    // Anything other than a dictionary is refused before any state changes.
    if (!inData || CFGetTypeID(inData) != CFDictionaryGetTypeID())
        return kAudioUnitErr_InvalidPropertyValue;
    CFDictionaryRef dictionary = static_cast<CFDictionaryRef>(inData);

    SInt32 version = -1;
    SInt32 type = 0;
    SInt32 subtype = 0;
    SInt32 manufacturer = 0;
    // Only version 0, the version SaveState writes, is accepted.
    if (!GetNumber(dictionary, CFSTR(kAUPresetVersionKey), version) || version != 0)
        return kAudioUnitErr_InvalidPropertyValue;
    const AudioComponentDescription description = GetComponentDescription();
    // State saved by a unit of another type, subtype or manufacturer is refused before any
    // parameter changes.
    if (!GetNumber(dictionary, CFSTR(kAUPresetTypeKey), type) ||
        !GetNumber(dictionary, CFSTR(kAUPresetSubtypeKey), subtype) ||
        !GetNumber(dictionary, CFSTR(kAUPresetManufacturerKey), manufacturer) ||
        static_cast<OSType>(type) != description.componentType ||
        static_cast<OSType>(subtype) != description.componentSubType ||
        static_cast<OSType>(manufacturer) != description.componentManufacturer)
        return kAudioUnitErr_InvalidPropertyValue;

    const void* dataValue = CFDictionaryGetValue(dictionary, CFSTR(kAUPresetDataKey));
    if (!dataValue || CFGetTypeID(dataValue) != CFDataGetTypeID())
        return kAudioUnitErr_InvalidPropertyValue;
    CFDataRef data = static_cast<CFDataRef>(dataValue);
    const UInt8* position = CFDataGetBytePtr(data);
    const UInt8* end = position + CFDataGetLength(data);
    OSStatus status = noErr;
    // Each pass reads one record: 8 bytes of scope and element, then that element's record; an
    // empty blob or a null byte pointer restores nothing.
    while (position && position != end)
    {
        // Fewer than 8 bytes cannot hold a record header, so the loop stops with an error.
        if (end - position < 8)
        {
            status = kAudioUnitErr_InvalidPropertyValue;
            break;
        }
        const AudioUnitScope scope = ReadBigEndian(position);
        const AudioUnitElement index = ReadBigEndian(position + 4);
        position += 8;
        AUElement* element = GetElement(scope, index);
        if (element)
        {
            // AUElement::RestoreState returns the position after the record it read; a null result
            // ends the loop with an error.
            position = element->RestoreState(position, end);
        }
        else
        {
            // An element this unit does not have: read past its record.
            if (end - position < 4)
                position = nullptr;
            else
            {
                // Skips the record as a UInt32 count followed by count entries of 8 bytes each: a
                // count of 3 skips 28 bytes, and a record longer than the rest of the blob ends
                // the loop.
                const UInt64 bytes = 4 + 8 * static_cast<UInt64>(ReadBigEndian(position));
                position = bytes <= static_cast<UInt64>(end - position) ? position + bytes : nullptr;
            }
        }
        // Records restored before the error stay applied.
        if (!position)
            status = kAudioUnitErr_InvalidPropertyValue;
    }

    // The saved name becomes the current preset, numbered -1 as a custom preset, whatever status
    // the blob produced.
    const void* name = CFDictionaryGetValue(dictionary, CFSTR(kAUPresetNameKey));
    if (name && CFGetTypeID(name) == CFStringGetTypeID())
        SetCurrentPreset(-1, static_cast<CFStringRef>(name));
    return status;
}

OSStatus AUBase::GetPresets(CFArrayRef* /*outData*/)
{
    // No factory presets by default, which also hides the FactoryPresets property.
    return kAudioUnitErr_InvalidProperty;
}

OSStatus AUBase::NewFactoryPresetSet(const AUPreset& /*inNewFactoryPreset*/)
{
    return kAudioUnitErr_InvalidProperty;
}

OSStatus AUBase::NewCustomPresetSet(const AUPreset& inNewCustomPreset)
{
    // A custom preset is accepted as given, number and name both.
    SetCurrentPreset(inNewCustomPreset.presetNumber, inNewCustomPreset.presetName);
    return noErr;
}

bool AUBase::SetAFactoryPresetAsCurrent(const AUPreset& inPreset)
{
    // Only non-negative numbers are factory presets; a negative one changes nothing.
    if (inPreset.presetNumber < 0)
        return false;
    SetCurrentPreset(inPreset.presetNumber, inPreset.presetName);
    return true;
}

void AUBase::SetCurrentPreset(SInt32 number, CFStringRef name)
{
    // Retain first: the new name may be the one held now.
    if (name)
        CFRetain(name);
    if (mCurrentPreset.presetName)
        CFRelease(mCurrentPreset.presetName);
    mCurrentPreset.presetNumber = number;
    // mCurrentPreset now owns the retain taken above; a null name leaves none to release later.
    mCurrentPreset.presetName = name;
}

// ---------------------------------------------------------------------------------------
// Dispatch

bool AUBase::CanDo(SInt16 selector) const
{
    // Lists exactly the Audio Unit selectors ComponentEntryDispatch handles; others fall back to
    // ComponentBase.
    switch (selector)
    {
    case kAudioUnitInitializeSelect:
    case kAudioUnitUninitializeSelect:
    case kAudioUnitGetPropertyInfoSelect:
    case kAudioUnitGetPropertySelect:
    case kAudioUnitSetPropertySelect:
    case kAudioUnitGetParameterSelect:
    case kAudioUnitSetParameterSelect:
    case kAudioUnitResetSelect:
    case kAudioUnitAddPropertyListenerSelect:
    case kAudioUnitRemovePropertyListenerSelect:
    case kAudioUnitRemovePropertyListenerWithUserDataSelect:
    case kAudioUnitRenderSelect:
    case kAudioUnitAddRenderNotifySelect:
    case kAudioUnitRemoveRenderNotifySelect:
    case kAudioUnitScheduleParametersSelect:
        return true;
    default:
        return ComponentBase::CanDo(selector);
    }
}

OSStatus AUBase::ComponentEntryDispatch(ComponentParameters* params, AUBase* This)
{
    if (!params)
        return kAudio_ParamError;
    if (!This)
        return badComponentInstance;
    // Every branch runs inside try, so a status thrown by SafeGetElement or GetIOElement, or any
    // other exception, becomes the request's return value.
    try
    {
        switch (params->what)
        {
        case kAudioUnitInitializeSelect:
            return This->DoInitialize();

        case kAudioUnitUninitializeSelect:
            This->DoCleanup();
            return noErr;

        case kAudioUnitGetPropertyInfoSelect: {
            UInt32 size = 0;
            Boolean writable = false;
            // Slots 0 to 2 carry the property ID, scope and element; slots 3 and 4 are optional
            // output pointers written only on success.
            const OSStatus status =
                This->GetPropertyInfo(ComponentParameterUInt32(params, 0), ComponentParameterUInt32(params, 1),
                                      ComponentParameterUInt32(params, 2), size, writable);
            if (status == noErr)
            {
                if (UInt32* outSize = static_cast<UInt32*>(ComponentParameterPointer(params, 3)))
                    *outSize = size;
                if (Boolean* outWritable = static_cast<Boolean*>(ComponentParameterPointer(params, 4)))
                    *outWritable = writable;
            }
            return status;
        }

        case kAudioUnitGetPropertySelect:
            // Slot 4 is the in-out size pointer, which DispatchGetProperty requires.
            return This->DispatchGetProperty(ComponentParameterUInt32(params, 0), ComponentParameterUInt32(params, 1),
                                             ComponentParameterUInt32(params, 2), ComponentParameterPointer(params, 3),
                                             static_cast<UInt32*>(ComponentParameterPointer(params, 4)));

        case kAudioUnitSetPropertySelect:
            return This->SetProperty(ComponentParameterUInt32(params, 0), ComponentParameterUInt32(params, 1),
                                     ComponentParameterUInt32(params, 2), ComponentParameterPointer(params, 3),
                                     ComponentParameterUInt32(params, 4));

        case kAudioUnitGetParameterSelect: {
            AudioUnitParameterValue* outValue =
                static_cast<AudioUnitParameterValue*>(ComponentParameterPointer(params, 3));
            // A null output is refused before the parameter is read.
            if (!outValue)
                return kAudio_ParamError;
            AudioUnitParameterValue value = 0.0f;
            const OSStatus status =
                This->GetParameter(ComponentParameterUInt32(params, 0), ComponentParameterUInt32(params, 1),
                                   ComponentParameterUInt32(params, 2), value);
            if (status == noErr)
                *outValue = value;
            return status;
        }

        case kAudioUnitSetParameterSelect:
            // The value travels as its Float32 bit pattern in slot 3 and is decoded by
            // ComponentParameterFloat32.
            return This->SetParameter(ComponentParameterUInt32(params, 0), ComponentParameterUInt32(params, 1),
                                      ComponentParameterUInt32(params, 2), ComponentParameterFloat32(params, 3),
                                      ComponentParameterUInt32(params, 4));

        case kAudioUnitResetSelect:
            return This->DoReset(ComponentParameterUInt32(params, 0), ComponentParameterUInt32(params, 1));

        case kAudioUnitAddPropertyListenerSelect:
            return This->AddPropertyListener(
                ComponentParameterUInt32(params, 0),
                reinterpret_cast<AudioUnitPropertyListenerProc>(ComponentParameterPointer(params, 1)),
                ComponentParameterPointer(params, 2));

        case kAudioUnitRemovePropertyListenerSelect:
            // The plain removal ignores user data and removes every listener with this ID and
            // proc.
            return This->RemovePropertyListener(
                ComponentParameterUInt32(params, 0),
                reinterpret_cast<AudioUnitPropertyListenerProc>(ComponentParameterPointer(params, 1)), nullptr, false);

        case kAudioUnitRemovePropertyListenerWithUserDataSelect:
            return This->RemovePropertyListener(
                ComponentParameterUInt32(params, 0),
                reinterpret_cast<AudioUnitPropertyListenerProc>(ComponentParameterPointer(params, 1)),
                ComponentParameterPointer(params, 2), true);

        case kAudioUnitRenderSelect:
            // The slots follow the render call's own order: flags, time stamp, bus, frame count,
            // buffer list.
            return This->DoRender(static_cast<AudioUnitRenderActionFlags*>(ComponentParameterPointer(params, 0)),
                                  static_cast<const AudioTimeStamp*>(ComponentParameterPointer(params, 1)),
                                  ComponentParameterUInt32(params, 2), ComponentParameterUInt32(params, 3),
                                  static_cast<AudioBufferList*>(ComponentParameterPointer(params, 4)));

        case kAudioUnitAddRenderNotifySelect:
            return This->AddRenderNotification(reinterpret_cast<AURenderCallback>(ComponentParameterPointer(params, 0)),
                                               ComponentParameterPointer(params, 1));

        case kAudioUnitRemoveRenderNotifySelect:
            return This->RemoveRenderNotification(
                reinterpret_cast<AURenderCallback>(ComponentParameterPointer(params, 0)),
                ComponentParameterPointer(params, 1));

        case kAudioUnitScheduleParametersSelect:
            return This->ScheduleParameter(
                static_cast<const AudioUnitParameterEvent*>(ComponentParameterPointer(params, 0)),
                ComponentParameterUInt32(params, 1));

        default:
            // Selectors not handled here, including the generic component requests, go to
            // ComponentBase.
            return ComponentBase::ComponentEntryDispatch(params, This);
        }
    }
    catch (...)
    {
        return StatusFromCurrentException();
    }
}
