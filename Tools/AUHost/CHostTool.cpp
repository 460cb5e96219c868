/*
 * Runs one command of the host per call: Run parses the command line, hands it to the matching Run
 * method, writes the event log even when the command failed, and turns the outcome into an exit
 * code. Each command opens its own component library and hosted unit through OpenUnit and resolves
 * parameter and preset references as text against what that unit reports. The render command
 * chains a source (file, resampled file or test signal), the unit, a renderer and an optional,
 * possibly resampling, sink. The methods share m_err, m_exitCode and m_incompleteInput, which Run
 * sets before dispatching, and a process-wide live session runner installed by
 * SetLiveSessionRunner. Stream formats and settings go in before Initialize, and refusals happen
 * before anything opens or writes.
 */
#include "Tools/AUHost/CHostTool.h"

#include "Tools/AUHost/CBenchmark.h"
#include "Tools/AUHost/CCFObject.h"
#include "Tools/AUHost/CComponentLibrary.h"
#include "Tools/AUHost/CEventLog.h"
#include "Tools/AUHost/CGUIAnswers.h"
#include "Tools/AUHost/CGUIScript.h"
#include "Tools/AUHost/CGUISession.h"
#include "Tools/AUHost/CHostedUnit.h"
#include "Tools/AUHost/CRenderer.h"
#include "Tools/AUHost/CReplacementFile.h"
#include "Tools/AUHost/CResampledSink.h"
#include "Tools/AUHost/CResampledSource.h"
#include "Tools/AUHost/CSoundFileReader.h"
#include "Tools/AUHost/CSoundFileWriter.h"
#include "Tools/AUHost/CStateFile.h"
#include "Tools/AUHost/CTestSignal.h"
#include "Tools/AUHost/CValidator.h"
#include "Tools/AUHost/StatusText.h"

#include "Platform/CoreFoundation/CFData.h"
#include "Platform/CoreFoundation/CFDictionary.h"
#include "Platform/CoreFoundation/CFNumber.h"
#include "Platform/CoreFoundation/CFString.h"
#include "Platform/Foundation/ScopedAutoreleasePool.h"
#include "Platform/Foundation/UserFolders.h"
#include "Platform/CoreFoundation/CFURL.h"

#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

namespace AUHost {

namespace {

// Null until SetLiveSessionRunner installs one; RunGUI refuses --live while it is null. It is a
// single pointer for the whole process, not per CHostTool.
CHostTool::LiveSessionRunner g_liveSessionRunner = nullptr;

// PrintProperties probes ids 0 to 127 and then the 16 ids from 64000 to 64015; PropertyName labels
// any id of 64000 or more that it has no name for as private.
const UInt32 kPrivatePropertyFirst = 64000;
const UInt32 kPrivatePropertyCount = 16;
const UInt32 kStandardPropertyLimit = 128;

// %.9g gives up to nine significant digits, enough to tell any two floats apart: 0.5 prints "0.5",
// 44100 prints "44100", 1e-10 prints "1e-10".
std::string Number(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.9g", value);
    return text;
}

std::string Quoted(const std::string& text)
{
    return CHostOptions::Quote(text);
}

// Only ASCII digits count, with no sign and no spaces, so "007" is whole, "-1", "+3" and "" are
// not. Callers use it to decide whether a reference may be a number at all.
bool IsWholeNumber(const std::string& text)
{
    if (text.empty())
        return false;
    for (char c : text)
    {
        if (c < '0' || c > '9')
            return false;
    }
    return true;
}

// Formats every parameter as its id and quoted name, joined by commas, for the error messages of
// ResolveParameter; "none" when the unit has no parameters.
std::string ParameterNames(const std::vector<SParameter>& parameters)
{
    std::string names;
    for (const SParameter& parameter : parameters)
    {
        if (!names.empty())
            names += ", ";
        names += std::to_string(parameter.id) + " " + Quoted(parameter.name);
    }
    return names.empty() ? std::string("none") : names;
}

} // namespace

// Tries three ways in turn and stops at the first that finds something: the numeric id, the exact
// name, then the name ignoring case. So "3" picks id 3 even when another parameter is named "3";
// the name "3" is matched only when no id is 3. A reference longer than ten digits skips the id
// lookup and is tried only as a name.
bool CHostTool::ResolveParameter(const std::vector<SParameter>& parameters, const std::string& reference,
                                 const SParameter*& found, std::string& error)
{
    // Cleared first so that every failing return leaves found null for the caller.
    found = nullptr;
    if (IsWholeNumber(reference) && reference.size() <= 10)
    {
        const unsigned long long id = std::strtoull(reference.c_str(), nullptr, 10);
        // No break here: when ids repeat in the list, the last parameter with the id is the one
        // found.
        for (const SParameter& parameter : parameters)
        {
            if (parameter.id == id)
                found = &parameter;
        }
    }
    // The exact-name pass takes the first match, so two parameters with the same exact name are
    // never reported as ambiguous.
    if (!found)
    {
        for (const SParameter& parameter : parameters)
        {
            if (parameter.name == reference)
            {
                found = &parameter;
                break;
            }
        }
    }
    // Only this pass counts matches. Example: parameters "Gain" and "GAIN" with the reference
    // "gain" give two matches and the ambiguity error, while "Gain" itself was already found by
    // the exact pass.
    if (!found)
    {
        int matches = 0;
        for (const SParameter& parameter : parameters)
        {
            if (strcasecmp(parameter.name.c_str(), reference.c_str()) == 0)
            {
                found = &parameter;
                ++matches;
            }
        }
        if (matches > 1)
        {
            error = "parameter name " + Quoted(reference) + " is ambiguous; use its id (" + ParameterNames(parameters) +
                    ")";
            found = nullptr;
            return false;
        }
    }
    if (!found)
    {
        error = "unknown parameter " + Quoted(reference) + " (the unit has: " + ParameterNames(parameters) + ")";
        return false;
    }
    return true;
}

namespace {

// Both ends of the range are inclusive: for 0 .. 1, the values 0 and 1 pass, 1.0001 and NaN fail.
// isfinite also refuses infinities when a range is itself unbounded.
bool CheckValue(const SParameter& parameter, float value, std::string& error)
{
    if (std::isfinite(value) && value >= parameter.minValue && value <= parameter.maxValue)
        return true;
    error = "value " + Number(value) + " for parameter " + std::to_string(parameter.id) + " " + Quoted(parameter.name) +
            " is outside its range " + Number(parameter.minValue) + " .. " + Number(parameter.maxValue);
    return false;
}

// Resolves the reference and range-checks the value; id is written only when both succeed, and
// error holds the message of whichever step failed.
bool ResolveSetting(const std::vector<SParameter>& parameters, const SParameterSetting& setting,
                    AudioUnitParameterID& id, std::string& error)
{
    const SParameter* parameter = nullptr;
    if (!CHostTool::ResolveParameter(parameters, setting.parameter, parameter, error) ||
        !CheckValue(*parameter, setting.value, error))
        return false;
    id = parameter->id;
    return true;
}

// The first pass matches a preset by number (only when the reference is all digits) or by exact
// name. Presets with a negative number can therefore be chosen only by name, since IsWholeNumber
// refuses "-1".
bool ResolvePreset(const std::vector<SPreset>& presets, const std::string& reference, SPreset& preset,
                   std::string& error)
{
    std::string names;
    for (const SPreset& candidate : presets)
    {
        if ((IsWholeNumber(reference) && std::to_string(candidate.number) == reference) || candidate.name == reference)
        {
            preset = candidate;
            return true;
        }
        // The list of offered presets is built during the first pass; it is complete only when
        // that pass found nothing, which is the only case that uses it.
        names += (names.empty() ? "" : ", ") + std::to_string(candidate.number) + " " + Quoted(candidate.name);
    }
    // Case-insensitive fallback; unlike parameter names, the first match wins with no ambiguity
    // check.
    for (const SPreset& candidate : presets)
    {
        if (strcasecmp(candidate.name.c_str(), reference.c_str()) == 0)
        {
            preset = candidate;
            return true;
        }
    }
    error = "unknown factory preset " + Quoted(reference) +
            " (the unit offers: " + (names.empty() ? std::string("none") : names) + ")";
    return false;
}

// Each configuration prints as "{in, out}" with negative wildcard counts as they are, e.g. "{-1,
// -1} {1, 2}"; an empty list is explained, since the unit then takes equal counts.
std::string ConfigurationText(const std::vector<AUChannelInfo>& configurations)
{
    if (configurations.empty())
        return "none declared (equal input and output counts)";
    std::string text;
    for (const AUChannelInfo& configuration : configurations)
    {
        if (!text.empty())
            text += " ";
        text += "{" + std::to_string(configuration.inChannels) + ", " + std::to_string(configuration.outChannels) + "}";
    }
    return text;
}

// The other bundles in the folder of the component, for hints.
std::string SiblingComponents(const std::string& component)
{
    // Errors are collected in code rather than thrown, so an unreadable folder gives an empty list
    // and no hint.
    std::error_code code;
    std::filesystem::path path = std::filesystem::absolute(component, code);
    // A path ending in a slash ("Foo.component/") has an empty file name; dropping that last part
    // makes the bundle itself the path, so its folder is searched and the bundle is excluded.
    if (!path.has_filename())
        path = path.parent_path();
    std::string names;
    // The listing stops at the first error from opening the folder or advancing through it.
    for (std::filesystem::directory_iterator it(path.parent_path(), code), end; !code && it != end; it.increment(code))
    {
        const std::filesystem::path candidate = it->path();
        // Only bundles with the .component extension count, and never the component that was asked
        // for.
        if (candidate.extension() == ".component" && candidate.filename() != path.filename())
            names += (names.empty() ? "" : ", ") + candidate.filename().string();
    }
    return names;
}

// The channel counts of the unit's input and output for a source of channels, from the
// unit's configurations (negative counts are wildcards: any count, the output then
// following the input). A mono source feeds a unit that takes only more channels: every
// input channel gets it, and note says so.
bool ChooseChannels(const std::vector<AUChannelInfo>& configurations, const std::string& component, int channels,
                    int& inputChannels, int& outputChannels, std::string& note, std::string& error)
{
    // The source's count is the input count unless the mono fallback below widens it.
    inputChannels = channels;
    // A unit that declares no configurations is taken to accept the source's count on both sides.
    if (configurations.empty())
    {
        outputChannels = channels;
        return true;
    }
    // The first configuration that accepts the count wins, in the order the unit lists them.
    // Example: {-1, -1} with a 6-channel source gives 6 in, 6 out; {2, 0} is passed over because
    // it has no output, and the search goes on.
    for (const AUChannelInfo& configuration : configurations)
    {
        if (configuration.inChannels == channels || configuration.inChannels < 0)
        {
            outputChannels = configuration.outChannels >= 0 ? configuration.outChannels : channels;
            if (outputChannels > 0)
                return true;
        }
    }
    // Mono only: the first configuration with more than one input and some output is used, e.g.
    // {2, 2} gives 2 in and 2 out, and the note tells the user that the one channel feeds both.
    if (channels == 1)
    {
        for (const AUChannelInfo& configuration : configurations)
        {
            if (configuration.inChannels > 1 && configuration.outChannels > 0)
            {
                inputChannels = configuration.inChannels;
                outputChannels = configuration.outChannels;
                note = "the mono input feeds all " + std::to_string(inputChannels) +
                       " input channels of the unit (it takes " + ConfigurationText(configurations) + ")";
                return true;
            }
        }
    }
    // Every configuration was refused; the error names them and, where the folder holds other
    // bundles, suggests those.
    error = "unsupported audio format: the input has " + std::to_string(channels) + " channel(s); the unit takes " +
            ConfigurationText(configurations) + " (input, output); convert the file to a channel count the unit takes";
    const std::string siblings = SiblingComponents(component);
    if (!siblings.empty())
        error += ", or use another component beside it (" + siblings + ")";
    return false;
}

// !(peak > 0) catches zero, negative values and NaN alike. Example: a peak of 0.5 gives 20 *
// log10(0.5) = -6.02, printed "-6.02 dBFS"; 1.0 prints "+0.00 dBFS".
std::string Decibels(float peak)
{
    if (!(peak > 0.0f))
        return "-inf dBFS";
    char text[32];
    std::snprintf(text, sizeof text, "%+.2f dBFS", 20.0 * std::log10(static_cast<double>(peak)));
    return text;
}

// Reading and writing the same file would truncate the input before it is read. Standard
// input counts by what descriptor 0 is: `-i - -o song.wav < song.wav` names the file once.
bool CheckOutputIsNotInput(const std::string& input, const std::string& output, std::string& error)
{
    // Nothing to compare when the input is the test signal, there is no output, or the output is
    // standard output.
    if (input.empty() || output.empty() || output == CHostOptions::kStandardStream)
        return true;
    struct stat written;
    // An output that does not exist yet cannot be the input.
    if (stat(output.c_str(), &written) != 0)
        return true;
    if (input == CHostOptions::kStandardStream)
    {
        struct stat read;
        // The same device and inode mean the same file, whatever names the shell or the user gave
        // it.
        if (fstat(STDIN_FILENO, &read) == 0 && read.st_dev == written.st_dev && read.st_ino == written.st_ino)
        {
            error = "the output " + output + " is the file standard input reads; write the result to another file";
            return false;
        }
        return true;
    }
    std::error_code code;
    // With an error code, equivalent returns false on failure (for instance a missing input), so
    // the check passes and the reader later reports the problem itself.
    if (std::filesystem::equivalent(input, output, code))
    {
        error = "the output " + output + " is the input file " + input + "; write the result to another file";
        return false;
    }
    return true;
}

// Temporary files that a killed run left beside the output: named, never removed (they may
// be another run's, still being written).
void WarnOfLeftovers(const std::string& target, std::ostream& err)
{
    // Each name FindLeftovers returns becomes one warning line; nothing is deleted.
    for (const std::string& leftover : CReplacementFile::FindLeftovers(target))
        err << "auhost: warning: " << leftover << " is left from an earlier run that did not finish; "
            << "remove it when no other auhost is writing " << target << "\n";
}

// The test signal's channel count: stereo when the unit takes it.
int TestSignalChannels(const std::vector<AUChannelInfo>& configurations)
{
    // No declared configurations means any count is accepted, so stereo.
    if (configurations.empty())
        return 2;
    for (const AUChannelInfo& configuration : configurations)
    {
        // A wildcard input takes stereo too.
        if (configuration.inChannels == 2 || configuration.inChannels < 0)
            return 2;
    }
    // Otherwise the first positive input count: configurations {1, 1} and {4, 4} give a mono
    // signal.
    for (const AUChannelInfo& configuration : configurations)
    {
        if (configuration.inChannels > 0)
            return configuration.inChannels;
    }
    // Only zero input counts are declared; stereo is used and ChooseChannels then reports what the
    // unit takes.
    return 2;
}

// Appends to timeline, so entries given on the command line come before those of the file. The
// first bad line ends the load with its line number; entries before it stay appended.
bool LoadTimeline(const std::string& path, std::vector<STimedParameterSetting>& timeline, std::string& error)
{
    std::ifstream file(path);
    if (!file)
    {
        error = "cannot read the timeline " + path;
        return false;
    }
    std::string line;
    int number = 0;
    while (std::getline(file, line))
    {
        // Every line is counted, blank and comment lines included, so the number in an error is
        // the file's own line number.
        ++number;
        // A carriage return left by a file with CRLF line ends would otherwise end up in the
        // value.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // Lines that are empty, only spaces and tabs, or start with # after them are skipped.
        const size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line[start] == '#')
            continue;
        // Cannot be npos here, as the line has a character that is not blank. Example: "
        // 0.5s:Gain=0.3\t" is parsed as "0.5s:Gain=0.3".
        const size_t end = line.find_last_not_of(" \t");
        STimedParameterSetting setting;
        if (!CHostOptions::ParseTimedParameterSetting(line.substr(start, end - start + 1), setting, error))
        {
            error = path + ": line " + std::to_string(number) + ": " + error;
            return false;
        }
        timeline.push_back(setting);
    }
    return true;
}

// The position in the table is the unit's numeric value, so entries must stay in the enumeration's
// order; any value past the end of the table prints "unknown".
const char* UnitName(AudioUnitParameterUnit unit)
{
    static const char* const kNames[] = {"generic",
                                         "indexed",
                                         "boolean",
                                         "percent",
                                         "seconds",
                                         "sample frames",
                                         "phase",
                                         "rate",
                                         "hertz",
                                         "cents",
                                         "relative semitones",
                                         "MIDI note",
                                         "MIDI controller",
                                         "decibels",
                                         "linear gain",
                                         "degrees",
                                         "equal-power crossfade",
                                         "mixer fader curve",
                                         "pan",
                                         "meters",
                                         "absolute cents",
                                         "octaves",
                                         "BPM",
                                         "beats",
                                         "milliseconds",
                                         "ratio",
                                         "custom"};
    return unit < sizeof kNames / sizeof kNames[0] ? kNames[unit] : "unknown";
}

// A linear search of the known property ids; ids not in the table are "(private)" from 64000
// upward and "(unknown)" below.
const char* PropertyName(UInt32 id)
{
    struct Name
    {
        UInt32 id;
        const char* name;
    };
    static const Name kNames[] = {
        {kAudioUnitProperty_ClassInfo, "ClassInfo"},
        {kAudioUnitProperty_MakeConnection, "MakeConnection"},
        {kAudioUnitProperty_SampleRate, "SampleRate"},
        {kAudioUnitProperty_ParameterList, "ParameterList"},
        {kAudioUnitProperty_ParameterInfo, "ParameterInfo"},
        {kAudioUnitProperty_FastDispatch, "FastDispatch"},
        {kAudioUnitProperty_CPULoad, "CPULoad"},
        {kAudioUnitProperty_StreamFormat, "StreamFormat"},
        {kAudioUnitProperty_ElementCount, "ElementCount"},
        {kAudioUnitProperty_Latency, "Latency"},
        {kAudioUnitProperty_SupportedNumChannels, "SupportedNumChannels"},
        {kAudioUnitProperty_MaximumFramesPerSlice, "MaximumFramesPerSlice"},
        {kAudioUnitProperty_ParameterValueStrings, "ParameterValueStrings"},
        {kAudioUnitProperty_GetUIComponentList, "GetUIComponentList"},
        {kAudioUnitProperty_AudioChannelLayout, "AudioChannelLayout"},
        {kAudioUnitProperty_TailTime, "TailTime"},
        {kAudioUnitProperty_BypassEffect, "BypassEffect"},
        {kAudioUnitProperty_LastRenderError, "LastRenderError"},
        {kAudioUnitProperty_SetRenderCallback, "SetRenderCallback"},
        {kAudioUnitProperty_FactoryPresets, "FactoryPresets"},
        {kAudioUnitProperty_ContextName, "ContextName"},
        {kAudioUnitProperty_RenderQuality, "RenderQuality"},
        {kAudioUnitProperty_HostCallbacks, "HostCallbacks"},
        {kAudioUnitProperty_InPlaceProcessing, "InPlaceProcessing"},
        {kAudioUnitProperty_ElementName, "ElementName"},
        {kAudioUnitProperty_CocoaUI, "CocoaUI"},
        {kAudioUnitProperty_SupportedChannelLayoutTags, "SupportedChannelLayoutTags"},
        {kAudioUnitProperty_ParameterStringFromValue, "ParameterStringFromValue"},
        {kAudioUnitProperty_ParameterIDName, "ParameterIDName"},
        {kAudioUnitProperty_ParameterClumpName, "ParameterClumpName"},
        {kAudioUnitProperty_PresentPreset, "PresentPreset"},
        {kAudioUnitProperty_OfflineRender, "OfflineRender"},
        {kAudioUnitProperty_ParameterValueFromString, "ParameterValueFromString"},
        {kAudioUnitProperty_IconLocation, "IconLocation"},
        {kAudioUnitProperty_PresentationLatency, "PresentationLatency"},
        {kAudioUnitProperty_DependentParameters, "DependentParameters"},
        {kAudioUnitProperty_AUHostIdentifier, "AUHostIdentifier"},
        {kAudioUnitProperty_MIDIOutputCallbackInfo, "MIDIOutputCallbackInfo"},
        {kAudioUnitProperty_MIDIOutputCallback, "MIDIOutputCallback"},
        {kAudioUnitProperty_InputSamplesInOutput, "InputSamplesInOutput"},
        {kAudioUnitProperty_ClassInfoFromDocument, "ClassInfoFromDocument"},
        {kAudioUnitProperty_ShouldAllocateBuffer, "ShouldAllocateBuffer"},
        {kAudioUnitProperty_NickName, "NickName"},
    };
    for (const Name& name : kNames)
    {
        if (name.id == id)
            return name.name;
    }
    return id >= kPrivatePropertyFirst ? "(private)" : "(unknown)";
}

// Names only the three scopes that PrintProperties and PrintFormats scan.
const char* ScopeName(AudioUnitScope scope)
{
    switch (scope)
    {
    case kAudioUnitScope_Global:
        return "global";
    case kAudioUnitScope_Input:
        return "input";
    case kAudioUnitScope_Output:
        return "output";
    default:
        return "other";
    }
}

// Probes element 0 in each of three scopes. Index i from 0 to 143 maps to id i below 128 and to
// 64000 + (i - 128) above, so i = 130 probes 64002. A property is listed only where
// GetPropertyInfo succeeds for that scope.
void PrintProperties(AudioUnit unit, std::ostream& out)
{
    out << "Properties (scope, id, name, size, access):\n";
    const AudioUnitScope scopes[] = {kAudioUnitScope_Global, kAudioUnitScope_Input, kAudioUnitScope_Output};
    for (AudioUnitScope scope : scopes)
    {
        for (UInt32 i = 0; i < kStandardPropertyLimit + kPrivatePropertyCount; ++i)
        {
            const UInt32 id = i < kStandardPropertyLimit ? i : kPrivatePropertyFirst + (i - kStandardPropertyLimit);
            UInt32 size = 0;
            Boolean writable = false;
            if (AudioUnitGetPropertyInfo(unit, id, scope, 0, &size, &writable) != noErr)
                continue;
            char line[160];
            std::snprintf(line, sizeof line, "  %-7s %5u  %-28s %6u bytes  %s\n", ScopeName(scope),
                          static_cast<unsigned>(id), PropertyName(id), static_cast<unsigned>(size),
                          writable ? "read/write" : "read-only");
            out << line;
        }
    }
}

// Element 0 of each scope; a scope the unit does not have, such as the input of a generator, is
// skipped without a line.
void PrintFormats(AudioUnit unit, std::ostream& out)
{
    const AudioUnitScope scopes[] = {kAudioUnitScope_Input, kAudioUnitScope_Output};
    for (AudioUnitScope scope : scopes)
    {
        AudioStreamBasicDescription format = {};
        UInt32 size = sizeof format;
        if (AudioUnitGetProperty(unit, kAudioUnitProperty_StreamFormat, scope, 0, &format, &size) != noErr)
            continue;
        out << (scope == kAudioUnitScope_Input ? "Input format: " : "Output format: ") << format.mChannelsPerFrame
            << " channel(s) at " << Number(format.mSampleRate) << " Hz, " << format.mBitsPerChannel << "-bit "
            << ((format.mFormatFlags & kAudioFormatFlagIsFloat) ? "float" : "integer")
            << ((format.mFormatFlags & kAudioFormatFlagIsNonInterleaved) ? ", non-interleaved" : ", interleaved")
            << "\n";
    }
}

void PrintCocoaView(AudioUnit unit, std::ostream& out)
{
    // The size must start as the full structure for the unit to fill it.
    AudioUnitCocoaViewInfo info = {};
    UInt32 size = sizeof info;
    const OSStatus status =
        AudioUnitGetProperty(unit, kAudioUnitProperty_CocoaUI, kAudioUnitScope_Global, 0, &info, &size);
    // InvalidProperty means the unit has no Cocoa view, so nothing is printed; any other failure
    // is printed with its status.
    if (status == kAudioUnitErr_InvalidProperty)
        return;
    if (status != noErr)
    {
        out << "Cocoa view: " << DescribeStatus(status) << "\n";
        return;
    }
    // Both objects are the host's to release.
    CCFObject url(info.mCocoaAUViewBundleLocation);
    // Only the first view class of the array is shown.
    CCFObject className(info.mCocoaAUViewClass[0]);
    std::string path;
    // CFURLCopyFileSystemPath returns a new string the caller owns, hence the CCFObject around it.
    if (CCFObject text{CFURLCopyFileSystemPath(url.As<CFURLRef>(), kCFURLPOSIXPathStyle)})
    {
        // CFStringGetCStringPtr may return null when the string has no direct UTF-8 storage; the
        // path then prints empty.
        const char* bytes = CFStringGetCStringPtr(text.As<CFStringRef>(), kCFStringEncodingUTF8);
        path = bytes ? bytes : "";
    }
    const char* name = CFStringGetCStringPtr(className.As<CFStringRef>(), kCFStringEncodingUTF8);
    out << "Cocoa view: " << path << ", class " << (name ? name : "") << "\n";
}

} // namespace

// Usage errors return kExitUsage, help and version print their text and succeed without loading a
// component; every other command goes through the switch below.
int CHostTool::Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, bool errIsTerminal)
{
    CHostOptions options;
    std::string error;
    if (!options.Parse(args, error))
    {
        err << "auhost: " << error << "\n"
            << "Run \"auhost help\" for the usage.\n";
        return kExitUsage;
    }
    if (options.command == CHostOptions::kHelp || options.command == CHostOptions::kVersion)
    {
        out << options.helpText;
        return kExitSuccess;
    }
    // These members are reset for each run: a render sets m_incompleteInput, a live GUI session
    // replaces m_exitCode, and m_err lets WarnOfValuesChangedOnLoad warn.
    m_incompleteInput = false;
    m_exitCode = kExitFailure;
    m_err = &err;
    // The unit finds its preferences under the home folder's Library; the redirection must
    // be in place before the component loads, since the first instance creates its folders.
    if (!options.homeFolder.empty())
        Platform::Foundation::SetHomeFolderForTesting(options.homeFolder.c_str());
    // The log outlives the instance the command opens, and is written also when the
    // command failed, so that a test sees what the unit sent before the failure.
    CEventLog log;
    // A command that fails with an empty error has already spoken for itself; Run then returns
    // m_exitCode without a message.
    bool done = false;
    switch (options.command)
    {
    case CHostOptions::kInfo:
        done = RunInfo(options, log, out, error);
        break;
    case CHostOptions::kParams:
        done = RunParams(options, log, out, error);
        break;
    case CHostOptions::kPresets:
        done = RunPresets(options, log, out, error);
        break;
    case CHostOptions::kProcess:
    case CHostOptions::kMidi:
        done = RunRender(options, log, out, err, errIsTerminal, error);
        break;
    case CHostOptions::kStateSave:
        // The leftover warning comes before the save, which may itself fail.
        WarnOfLeftovers(options.stateFile, err);
        done = RunStateSave(options, log, out, error);
        break;
    case CHostOptions::kStateLoad:
        done = RunStateLoad(options, log, out, error);
        break;
    case CHostOptions::kBench:
        done = RunBench(options, out, error);
        break;
    case CHostOptions::kValidate:
        done = RunValidate(options, out, error);
        break;
    case CHostOptions::kGUI:
        done = RunGUI(options, log, out, err, error);
        break;
    case CHostOptions::kNone:
    case CHostOptions::kHelp:
    case CHostOptions::kVersion:
        break;
    }
    // The log is written whatever the command's outcome; a log failure only turns a success into a
    // failure, and a command's own error takes precedence.
    std::string logError;
    if (!WriteEventLog(options, log, out, logError) && done)
    {
        done = false;
        error = logError;
    }
    if (!done && error.empty())
        return m_exitCode;
    if (!done)
    {
        err << "auhost: error: " << error << "\n";
        return kExitFailure;
    }
    // A render of a truncated input still succeeds, but with its own exit code.
    return m_incompleteInput ? kExitIncompleteInput : kExitSuccess;
}

// The order is fixed: load the library, open an instance of its component, then attach the event
// log only when --log-events was given, so that it records from the start.
bool CHostTool::OpenUnit(const CHostOptions& options, CComponentLibrary& library, CHostedUnit& unit, CEventLog& log,
                         std::string& error)
{
    if (!library.Load(options.component, options.description, error))
        return false;
    if (!unit.Open(library.GetComponent(), error))
        return false;
    if (!options.eventLog.empty() && !log.Attach(unit.GetUnit(), error))
        return false;
    return true;
}

// When the unit refuses the state, the type, subtype and manufacturer numbers stored in it tell
// apart a state of another component from one this component rejected. A state that is not a
// dictionary, or lacks any of the three numbers, keeps the unit's own error prefixed with the
// path.
bool CHostTool::RestoreState(const CComponentLibrary& library, CHostedUnit& unit, CFPropertyListRef state,
                             const std::string& path, std::string& error)
{
    if (unit.RestoreState(state, error))
        return true;
    // The class-info dictionary names the component it came from.
    const AudioComponentDescription& own = library.GetDescription();
    const OSType ownCodes[] = {own.componentType, own.componentSubType, own.componentManufacturer};
    const char* const keys[] = {"type", "subtype", "manufacturer"};
    std::string from;
    bool other = false;
    for (int i = 0; i < 3; ++i)
    {
        SInt64 code = 0;
        const CFTypeRef value =
            state && CFGetTypeID(state) == CFDictionaryGetTypeID()
                ? CFDictionaryGetValue(static_cast<CFDictionaryRef>(state), CFStringMakeConstantString(keys[i]))
                : nullptr;
        if (!value || CFGetTypeID(value) != CFNumberGetTypeID() ||
            !CFNumberGetValue(static_cast<CFNumberRef>(value), kCFNumberSInt64Type, &code))
        {
            error = path + ": " + error;
            return false;
        }
        // The 64-bit number is cut to the 32-bit code; any one of the three codes that differs
        // marks the state as another component's.
        other = other || static_cast<OSType>(code) != ownCodes[i];
        from += (i ? ":" : "") + CComponentLibrary::FourCharText(static_cast<OSType>(code));
    }
    // The message gives both identities as type:subtype:manufacturer, as FourCharText formats
    // them.
    if (other)
        error = path + ": this state belongs to the component " + from + ", not to " + library.GetTitle() + " (" +
                CComponentLibrary::FourCharText(own.componentType) + ":" +
                CComponentLibrary::FourCharText(own.componentSubType) + ":" +
                CComponentLibrary::FourCharText(own.componentManufacturer) + ")";
    else
        error = path + ": " + library.GetTitle() + " refused the state: " + error;
    return false;
}

// Settings go in as state, preset, parameters, bypass, so each later step overrides the earlier: a
// --param value wins over the preset, which wins over the restored state. A failing step stops the
// rest, leaving earlier steps applied.
bool CHostTool::ApplySettings(const CHostOptions& options, const CComponentLibrary& library, CHostedUnit& unit,
                              const std::vector<SParameter>& parameters, std::string& error)
{
    if (!options.restoreState.empty())
    {
        CFPropertyListRef state = nullptr;
        if (!CStateFile::Load(options.restoreState, state, error))
            return false;
        // Owns the loaded property list and releases it when the block ends, after the restore and
        // the warning have used it.
        CCFObject owner(state);
        if (!RestoreState(library, unit, state, options.restoreState, error))
            return false;
        WarnOfValuesChangedOnLoad(state, unit, parameters);
    }
    if (!options.preset.empty())
    {
        std::vector<SPreset> presets;
        SPreset preset;
        if (!unit.GetFactoryPresets(presets, error) || !ResolvePreset(presets, options.preset, preset, error) ||
            !unit.SelectFactoryPreset(preset, error))
            return false;
    }
    // Each --param is resolved and range-checked against the unit's parameter list before it is
    // set.
    for (const SParameterSetting& setting : options.parameters)
    {
        AudioUnitParameterID id = 0;
        if (!ResolveSetting(parameters, setting, id, error) || !unit.SetParameter(id, setting.value, error))
            return false;
    }
    if (options.bypass && !unit.SetBypass(true, error))
        return false;
    return true;
}

// Compares the saved values with what the unit holds after the restore, for values that were
// outside their range when saved. Only the global scope, element 0, is compared; nothing happens
// without m_err or without a data entry in the state.
void CHostTool::WarnOfValuesChangedOnLoad(CFPropertyListRef state, CHostedUnit& unit,
                                          const std::vector<SParameter>& parameters)
{
    if (!m_err || !state || CFGetTypeID(state) != CFDictionaryGetTypeID())
        return;
    const CFTypeRef blob =
        CFDictionaryGetValue(static_cast<CFDictionaryRef>(state), CFStringMakeConstantString(kAUPresetDataKey));
    if (!blob || CFGetTypeID(blob) != CFDataGetTypeID())
        return;
    // The class-info "data": per element, its scope, its number and its parameter count,
    // then the parameters' ids and values (float bits), all big-endian 32-bit words.
    const UInt8* bytes = CFDataGetBytePtr(static_cast<CFDataRef>(blob));
    const size_t size = static_cast<size_t>(CFDataGetLength(static_cast<CFDataRef>(blob)));
    const auto word = [bytes](size_t at) {
        return static_cast<UInt32>(bytes[at]) << 24 | static_cast<UInt32>(bytes[at + 1]) << 16 |
               static_cast<UInt32>(bytes[at + 2]) << 8 | static_cast<UInt32>(bytes[at + 3]);
    };
    std::string changes;
    // Each element needs a 12-byte header. Example: 40 bytes with a count of 3 need 24 of the
    // remaining 28 bytes; after them at is 36, and the next header would end at 48, so the loop
    // stops.
    for (size_t at = 0; at + 12 <= size;)
    {
        const UInt32 scope = word(at);
        const UInt32 element = word(at + 4);
        const UInt32 count = word(at + 8);
        at += 12;
        // The product is taken in 64 bits, so a huge count cannot wrap; the first element whose
        // entries do not fit ends the parsing.
        if (static_cast<UInt64>(count) * 8 > size - at)
            break;
        // Entries of other scopes and elements are stepped over 8 bytes at a time without being
        // read.
        for (UInt32 i = 0; i < count; ++i, at += 8)
        {
            if (scope != kAudioUnitScope_Global || element != 0)
                continue;
            const UInt32 id = word(at);
            const UInt32 bits = word(at + 4);
            float saved = 0.0f;
            // The word's bits are the float itself, so they are copied, not converted.
            std::memcpy(&saved, &bits, sizeof saved);
            const auto parameter = std::find_if(parameters.begin(), parameters.end(),
                                                [id](const SParameter& candidate) { return candidate.id == id; });
            AudioUnitParameterValue now = 0.0f;
            std::string ignored;
            // Skipped: an id the unit does not list, a saved value within range, or a current
            // value that cannot be read.
            if (parameter == parameters.end() ||
                (std::isfinite(saved) && saved >= parameter->minValue && saved <= parameter->maxValue) ||
                !unit.GetParameter(id, now, ignored))
                continue;
            changes += (changes.empty() ? "" : ", ") + parameter->name + " " + Number(saved) + " -> " + Number(now) +
                       " (range " + Number(parameter->minValue) + " .. " + Number(parameter->maxValue) + ")";
        }
    }
    if (!changes.empty())
        *m_err << "auhost: warning: the state holds values outside the parameters' ranges (as saved -> as "
                  "loaded): "
               << changes << "\n";
}

// With "-" the log goes to the same stream as the command's output; otherwise the whole text is
// built in memory first and then written through a replacement file, with any failure prefixed by
// the log's path.
bool CHostTool::WriteEventLog(const CHostOptions& options, const CEventLog& log, std::ostream& out, std::string& error)
{
    if (options.eventLog.empty())
        return true;
    if (options.eventLog == "-")
    {
        log.Write(out);
        return true;
    }
    std::ostringstream text;
    log.Write(text);
    CReplacementFile file;
    if (!file.Create(options.eventLog, error) || !file.Write(text.str(), error) || !file.Commit(error))
    {
        error = "cannot write the event log " + options.eventLog + ": " + error;
        return false;
    }
    return true;
}

// One line per parameter; a value that cannot be read prints the unit's error in parentheses
// instead.
void CHostTool::PrintParameterValues(CHostedUnit& unit, const std::vector<SParameter>& parameters, std::ostream& out)
{
    for (const SParameter& parameter : parameters)
    {
        AudioUnitParameterValue value = 0.0f;
        std::string error;
        out << "  " << parameter.id << " " << Quoted(parameter.name) << " = ";
        if (unit.GetParameter(parameter.id, value, error))
            out << Number(value) << "\n";
        else
            out << "(" << error << ")\n";
    }
}

// Combines the unit's current values with the events at frame 0. startEvents must be in the
// renderer's order: a later event at frame 0 overwrites an earlier one, and a ramp contributes its
// start value. Example: Gain reads 0.2 and the timeline sets 0:Gain=0.5, so the line shows
// Gain=0.5. A value that cannot be read and has no event shows "?".
std::string CHostTool::ValuesLine(CHostedUnit& unit, const std::vector<SParameter>& parameters,
                                  const std::vector<SRenderEvent>& startEvents)
{
    std::string line;
    for (const SParameter& parameter : parameters)
    {
        AudioUnitParameterValue value = 0.0f;
        std::string error;
        bool known = unit.GetParameter(parameter.id, value, error);
        // What the first frame renders with: changes at frame 0 and ramps that start
        // there, in the order the renderer applies them.
        for (const SRenderEvent& event : startEvents)
        {
            if (event.position == 0 && event.parameter == parameter.id &&
                (event.kind == SRenderEvent::kParameter || event.kind == SRenderEvent::kRamp))
            {
                value = event.value;
                known = true;
            }
        }
        line += (line.empty() ? "" : " ") + parameter.name + "=" + (known ? Number(value) : std::string("?"));
    }
    return line;
}

// Prints a table with one row per parameter; flags lists readable and writable, with the trailing
// space dropped.
bool CHostTool::RunParams(const CHostOptions& options, CEventLog& log, std::ostream& out, std::string& error)
{
    CComponentLibrary library;
    CHostedUnit unit;
    std::vector<SParameter> parameters;
    if (!OpenUnit(options, library, unit, log, error) || !unit.GetParameters(parameters, error))
        return false;
    char line[256];
    std::snprintf(line, sizeof line, "%4s  %-20s %-14s %-24s %-12s %s\n", "id", "name", "unit", "range", "default",
                  "flags");
    out << line;
    for (const SParameter& parameter : parameters)
    {
        std::string flags;
        if (parameter.flags & kAudioUnitParameterFlag_IsReadable)
            flags += "readable ";
        if (parameter.flags & kAudioUnitParameterFlag_IsWritable)
            flags += "writable ";
        if (!flags.empty())
            flags.pop_back();
        std::snprintf(line, sizeof line, "%4u  %-20s %-14s %-24s %-12s %s\n", static_cast<unsigned>(parameter.id),
                      Quoted(parameter.name).c_str(), UnitName(parameter.unit),
                      (Number(parameter.minValue) + " .. " + Number(parameter.maxValue)).c_str(),
                      Number(parameter.defaultValue).c_str(), flags.c_str());
        out << line;
        // The texts of an indexed parameter's values, where the unit names them.
        const std::vector<std::string> texts = unit.GetValueStrings(parameter.id);
        // The i-th text labels the value minValue + i: for a range from 0 with texts "Off" and
        // "On", the lines read "0 = Off" and "1 = On".
        for (size_t i = 0; i < texts.size(); ++i)
            out << "        " << Number(parameter.minValue + static_cast<float>(i)) << " = " << Quoted(texts[i])
                << "\n";
    }
    return true;
}

bool CHostTool::RunPresets(const CHostOptions& options, CEventLog& log, std::ostream& out, std::string& error)
{
    CComponentLibrary library;
    CHostedUnit unit;
    std::vector<SParameter> parameters;
    std::vector<SPreset> presets;
    // The parameter list is read once, from the first instance, and reused for every preset.
    if (!OpenUnit(options, library, unit, log, error) || !unit.GetParameters(parameters, error) ||
        !unit.GetFactoryPresets(presets, error))
        return false;
    out << "Factory presets: " << presets.size() << "\n";
    for (const SPreset& preset : presets)
    {
        // A fresh instance for each, so that values a preset leaves alone show their defaults.
        if (!unit.Open(library.GetComponent(), error) || !unit.SelectFactoryPreset(preset, error))
            return false;
        out << "  " << preset.number << " " << Quoted(preset.name) << ": " << ValuesLine(unit, parameters) << "\n";
    }
    return true;
}

// Prints the component's identity and version, its parameters, presets and channel configurations
// from the instance as it opens, then latency and tail from a second, initialized instance, then
// formats, slice size, Cocoa view and properties from the first.
bool CHostTool::RunInfo(const CHostOptions& options, CEventLog& log, std::ostream& out, std::string& error)
{
    CComponentLibrary library;
    CHostedUnit unit;
    if (!OpenUnit(options, library, unit, log, error))
        return false;

    const AudioComponentDescription& description = library.GetDescription();
    out << "Component: " << library.GetTitle() << "\n"
        << "Executable: " << library.GetExecutablePath() << "\n"
        << "Description: " << CComponentLibrary::FourCharText(description.componentType) << " "
        << CComponentLibrary::FourCharText(description.componentSubType) << " "
        << CComponentLibrary::FourCharText(description.componentManufacturer) << "\n";
    SInt32 version = 0;
    if (!unit.GetVersion(version, error))
        return false;
    char versionText[32];
    // The version is printed as eight hexadecimal digits, e.g. 65536 prints 0x00010000.
    std::snprintf(versionText, sizeof versionText, "0x%08X", static_cast<unsigned>(version));
    out << "Version: " << versionText << "\n";

    std::vector<SParameter> parameters;
    if (!unit.GetParameters(parameters, error))
        return false;
    out << "Parameters: " << parameters.size() << "\n";
    for (const SParameter& parameter : parameters)
    {
        out << "  " << parameter.id << " " << Quoted(parameter.name) << "  unit " << UnitName(parameter.unit)
            << "  range " << Number(parameter.minValue) << " .. " << Number(parameter.maxValue) << "  default "
            << Number(parameter.defaultValue) << "\n";
    }

    std::vector<SPreset> presets;
    if (!unit.GetFactoryPresets(presets, error))
        return false;
    out << "Factory presets: " << presets.size() << "\n";
    for (const SPreset& preset : presets)
        out << "  " << preset.number << " " << Quoted(preset.name) << "\n";

    std::vector<AUChannelInfo> configurations;
    if (!unit.GetChannelConfigurations(configurations, error))
        return false;
    out << "Channel configurations: " << ConfigurationText(configurations) << "\n";

    // Latency and tail as a host reads them before playback: after Initialize, for the
    // values --preset and --param set (the defaults without them). A second instance, so
    // that the rest describes the unit as it opens (formats are still writable).
    CHostedUnit initialized;
    if (!initialized.Open(library.GetComponent(), error) ||
        !ApplySettings(options, library, initialized, parameters, error) || !initialized.Initialize(error))
        return false;
    Float64 seconds = 0.0;
    // A latency that cannot be read fails the command; a missing tail time only prints "not
    // reported".
    if (!initialized.GetSecondsProperty(kAudioUnitProperty_Latency, seconds, error))
        return false;
    out << "Latency: " << Number(seconds) << " s\n";
    std::string tailError;
    const std::string values =
        options.preset.empty() && options.parameters.empty() ? "the default values" : "the values given";
    if (initialized.GetSecondsProperty(kAudioUnitProperty_TailTime, seconds, tailError))
        out << "Tail time: " << Number(seconds) << " s (after Initialize, for " << values << ")\n";
    else
        out << "Tail time: not reported\n";

    // Formats, slice size, view and properties come from the uninitialized instance.
    PrintFormats(unit.GetUnit(), out);
    UInt32 maxFrames = 0;
    UInt32 size = sizeof maxFrames;
    // Read directly from the unit; the line is left out when the property cannot be read.
    if (AudioUnitGetProperty(unit.GetUnit(), kAudioUnitProperty_MaximumFramesPerSlice, kAudioUnitScope_Global, 0,
                             &maxFrames, &size) == noErr)
        out << "Maximum frames per slice: " << maxFrames << "\n";
    PrintCocoaView(unit.GetUnit(), out);
    PrintProperties(unit.GetUnit(), out);

    return true;
}

// Renders the input through the unit to the output and prints a summary. The order matters: output
// checks, opening the unit, choosing the source and channel counts, setting formats and slice
// size, applying settings, resolving events, opening the writer, then Prepare, Initialize, Reset
// and the render with its tail.
bool CHostTool::RunRender(const CHostOptions& options, CEventLog& log, std::ostream& out, std::ostream& err,
                          bool errIsTerminal, std::string& error)
{
    // Refused before anything is opened, so that nothing is written.
    if (!CheckOutputIsNotInput(options.input, options.output, error))
        return false;
    // Audio sent to a terminal is refused before the unit is loaded.
    if (options.output == CHostOptions::kStandardStream && isatty(STDOUT_FILENO))
    {
        error = "standard output is a terminal, which cannot show audio; redirect it to a file or a pipe "
                "(-o - > out.wav), or name the output file";
        return false;
    }
    CComponentLibrary library;
    CHostedUnit unit;
    if (!OpenUnit(options, library, unit, log, error))
        return false;
    std::vector<SParameter> parameters;
    std::vector<AUChannelInfo> configurations;
    if (!unit.GetParameters(parameters, error) || !unit.GetChannelConfigurations(configurations, error))
        return false;

    // The input decides the channel count and, unless --rate says otherwise, the rate. A
    // file at another rate than --rate is converted to it and the result back, so that the
    // output keeps the file's rate, length and pitch.
    CSoundFileReader reader;
    std::unique_ptr<CTestSignal> testSignal;
    std::unique_ptr<CResampledSource> resampled;
    IAudioSource* source = nullptr;
    // 0 means the rate follows the input: the file's, or the default for the test signal.
    double sampleRate = options.sampleRate;
    double fileRate = 0.0;
    const std::string inputName = options.input.empty()                            ? std::string("the test signal")
                                  : options.input == CHostOptions::kStandardStream ? std::string("standard input")
                                                                                   : options.input;
    if (!options.input.empty())
    {
        if (!reader.Open(options.input, error))
            return false;
        source = &reader;
        fileRate = reader.GetSampleRate();
        if (sampleRate <= 0.0)
            sampleRate = fileRate;
        // Example: a 48000 Hz file with --rate 44100 is read through a resampler; further down a
        // resampling sink converts the result back, so the output file is at 48000 Hz again.
        if (sampleRate != fileRate)
        {
            resampled.reset(new CResampledSource(reader, sampleRate));
            source = resampled.get();
        }
    }
    else
    {
        if (sampleRate <= 0.0)
            sampleRate = CHostOptions::kDefaultSampleRate;
        testSignal.reset(new CTestSignal(TestSignalChannels(configurations), sampleRate));
        source = testSignal.get();
    }
    int inputChannels = 0;
    int outputChannels = 0;
    std::string note;
    // The source's channel count decides the configuration; the note, if any, is printed, not an
    // error.
    if (!ChooseChannels(configurations, options.component, source->GetChannelCount(), inputChannels, outputChannels,
                        note, error))
        return false;
    if (!note.empty())
        err << "auhost: note: " << note << "\n";
    // Formats and slice size are set before the settings and before Initialize.
    if (!unit.SetStreamFormats(sampleRate, static_cast<UInt32>(inputChannels), static_cast<UInt32>(outputChannels),
                               error) ||
        !unit.SetMaximumFramesPerSlice(static_cast<UInt32>(options.blockSize), error))
        return false;

    if (!ApplySettings(options, library, unit, parameters, error))
        return false;

    // The timed changes, resolved against the unit's parameters before anything renders.
    std::vector<STimedParameterSetting> timeline = options.timeline;
    if (!options.timelineFile.empty() && !LoadTimeline(options.timelineFile, timeline, error))
        return false;
    std::vector<SRenderEvent> events;
    // Events are collected as control changes, then ramps, then timed parameters, all converted to
    // frames at the unit's rate: "1.5s" at 48000 Hz becomes frame 72000.
    for (const SControlChangeSetting& change : options.controlChanges)
    {
        SRenderEvent event;
        event.kind = SRenderEvent::kControlChange;
        event.position = change.position.ToFrames(sampleRate);
        event.channel = change.channel;
        event.controller = change.controller;
        event.controllerValue = change.value;
        events.push_back(event);
    }
    for (const SRampSetting& ramp : options.ramps)
    {
        SRenderEvent event;
        event.kind = SRenderEvent::kRamp;
        event.position = ramp.start.ToFrames(sampleRate);
        event.endPosition = ramp.end.ToFrames(sampleRate);
        event.value = ramp.from;
        event.endValue = ramp.to;
        // Both ends of the ramp are range-checked; the same id is written twice.
        if (!ResolveSetting(parameters, SParameterSetting{ramp.parameter, ramp.from}, event.parameter, error) ||
            !ResolveSetting(parameters, SParameterSetting{ramp.parameter, ramp.to}, event.parameter, error))
            return false;
        // A ramp whose start and end are the same frame is accepted.
        if (event.endPosition < event.position)
        {
            error = "the ramp of " + Quoted(ramp.parameter) + " ends before it starts";
            return false;
        }
        events.push_back(event);
    }
    for (const STimedParameterSetting& timed : timeline)
    {
        SRenderEvent event;
        event.kind = SRenderEvent::kParameter;
        event.position = timed.position.ToFrames(sampleRate);
        event.value = timed.setting.value;
        if (!ResolveSetting(parameters, timed.setting, event.parameter, error))
            return false;
        events.push_back(event);
    }

    // What a preset such as one that draws random values actually set, and the changes
    // at the first frame.
    std::vector<SRenderEvent> ordered(events);
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const SRenderEvent& a, const SRenderEvent& b) { return a.position < b.position; });
    // Read after ApplySettings and before Initialize, so it shows what a preset or state actually
    // set.
    const std::string settings = ValuesLine(unit, parameters, ordered);

    CSoundFileWriter writer;
    if (!options.output.empty())
    {
        WarnOfLeftovers(options.output, err);
        // The file is written at the input file's rate, or at the render rate for the test signal;
        // lround turns 44100.0 into 44100.
        if (!writer.Open(options.output, outputChannels,
                         static_cast<int>(std::lround(fileRate > 0.0 ? fileRate : sampleRate)), reader.GetFormat(),
                         error))
            return false;
        writer.SetTags(reader.GetTags());
        if (!writer.GetNote().empty())
            err << "auhost: note: " << writer.GetNote() << "\n";
    }
    std::unique_ptr<CResampledSink> resampledSink;
    IAudioSink* sink = options.output.empty() ? nullptr : &writer;
    // The back conversion is needed only when the input was resampled and there is an output.
    if (sink && resampled)
    {
        resampledSink.reset(new CResampledSink(writer, outputChannels, sampleRate, fileRate));
        sink = resampledSink.get();
    }
    CRenderer renderer(unit, *source, sink, inputChannels, outputChannels, options.blockSize);
    // Hosts reset a unit before playback starts, so that its parameters start at their
    // values instead of gliding there from 0 over the first block.
    bool rendered = renderer.Prepare(error) && unit.Initialize(error) && (!options.reset || unit.Reset(error));
    // The ring-out after the input: unless --tail says, the tail time the unit reports now,
    // as a host asks before playback, when the unit knows its rate and every value it
    // renders with (before Initialize it may not know what its tail depends on).
    const double tailSeconds =
        options.tailSeconds >= 0.0 ? options.tailSeconds : unit.GetReportedTailSeconds(CHostOptions::kMaxTailSeconds);
    // Example: a tail of 2.5 s at 44100 Hz is 110250 frames.
    const int64_t tailFrames = static_cast<int64_t>(std::llround(tailSeconds * sampleRate));
    // Progress goes to the error stream only when it is a terminal.
    rendered = rendered && renderer.Run(events, tailFrames, errIsTerminal ? &err : nullptr, error);
    if (rendered && !options.output.empty())
        rendered = writer.Close(error);
    if (!rendered)
    {
        // Any failure of Prepare, Initialize, Reset, the render or the close discards the output.
        writer.Discard();
        return false;
    }

    // When the audio goes to standard output, the summary goes to the error stream so as not to
    // mix text into the audio.
    std::ostream& summary = options.output == CHostOptions::kStandardStream ? err : out;
    summary << "Rendered " << renderer.GetRenderedFrames() << " frames (" << inputChannels << " in, " << outputChannels
            << " out, " << Number(sampleRate) << " Hz) from " << inputName;
    if (!options.output.empty())
        summary << " to " << (options.output == CHostOptions::kStandardStream ? "standard output" : options.output);
    if (tailFrames > 0)
        summary << ", with a tail of " << tailFrames << " frames (" << Number(tailSeconds) << " s)";
    summary << "\n";
    if (resampled)
        summary << "Converted from " << Number(fileRate) << " Hz to " << Number(sampleRate) << " Hz for the unit"
                << (sink ? " and the result back to " + Number(fileRate) + " Hz" : std::string()) << "\n";
    summary << "Settings: " << settings << "\n";
    if (!options.output.empty())
    {
        // Clipped samples are counted for an integer file and warned about; for a float file the
        // warning only says that the peak exceeds full scale.
        const bool integer = writer.IsInteger();
        summary << "Output peak " << Decibels(writer.GetPeak());
        if (integer)
            summary << ", " << writer.GetSamplesBeyondFullScale() << " samples clipped";
        summary << "\n";
        if (writer.GetSamplesBeyondFullScale() > 0 && integer)
            err << "auhost: warning: " << writer.GetSamplesBeyondFullScale() << " samples clipped at full scale (peak "
                << Decibels(writer.GetPeak()) << "); lower the input level or the unit's output level\n";
        else if (writer.GetSamplesBeyondFullScale() > 0)
            err << "auhost: warning: the output peaks at " << Decibels(writer.GetPeak())
                << ", above full scale; the float file keeps the samples, but they clip when played or "
                   "converted to an integer format\n";
    }
    // A truncated input still renders what was there, but Run then returns the incomplete-input
    // exit code.
    if (reader.IsTruncated())
    {
        m_incompleteInput = true;
        err << "auhost: warning: " << inputName
            << " ends before its header says (a truncated file); the missing audio is missing from the output too\n";
    }
    // The midi command also lists the parameter values after the render.
    if (options.command == CHostOptions::kMidi)
    {
        summary << "Parameters after rendering:\n";
        PrintParameterValues(unit, parameters, summary);
    }
    return true;
}

bool CHostTool::RunStateSave(const CHostOptions& options, CEventLog& log, std::ostream& out, std::string& error)
{
    // A state file replaces only a state file: a typing slip must not cost an audio file.
    std::error_code code;
    // Only an existing, non-empty, regular file that is not a state file is refused without
    // --force. A missing or empty file, or one whose checks fail with an error code, is written.
    if (!options.force && std::filesystem::is_regular_file(options.stateFile, code) &&
        std::filesystem::file_size(options.stateFile, code) > 0 && !CStateFile::IsStateFile(options.stateFile))
    {
        error = options.stateFile + " exists and is not a state file; use --force to replace it";
        return false;
    }
    CComponentLibrary library;
    CHostedUnit unit;
    std::vector<SParameter> parameters;
    // The settings are applied before the save, so the state holds the --state, --preset and
    // --param values.
    if (!OpenUnit(options, library, unit, log, error) || !unit.GetParameters(parameters, error) ||
        !ApplySettings(options, library, unit, parameters, error))
        return false;
    CFPropertyListRef state = nullptr;
    if (!unit.SaveState(state, error))
        return false;
    // Releases the saved property list after CStateFile::Save has used it, on both outcomes.
    CCFObject owner(state);
    if (!CStateFile::Save(state, options.stateFile, error))
        return false;
    out << "Saved the state of " << library.GetTitle() << " to " << options.stateFile << "\n";
    return true;
}

bool CHostTool::RunStateLoad(const CHostOptions& options, CEventLog& log, std::ostream& out, std::string& error)
{
    // The file is loaded before the component, so a bad file fails without loading anything.
    CFPropertyListRef state = nullptr;
    if (!CStateFile::Load(options.stateFile, state, error))
        return false;
    CCFObject owner(state);
    CComponentLibrary library;
    CHostedUnit unit;
    std::vector<SParameter> parameters;
    if (!OpenUnit(options, library, unit, log, error) || !unit.GetParameters(parameters, error))
        return false;
    if (!RestoreState(library, unit, state, options.stateFile, error))
        return false;
    WarnOfValuesChangedOnLoad(state, unit, parameters);
    out << "Restored " << options.stateFile << " into a new instance of " << library.GetTitle() << "\n";
    SPreset preset;
    // A negative number is no preset number: the name is the one the state was saved under.
    if (unit.GetPresentPreset(preset, error))
        out << "Present preset: "
            << (preset.number >= 0 ? std::to_string(preset.number) + " " + Quoted(preset.name)
                                   : Quoted(preset.name) + " (the name in the state)")
            << "\n";
    out << "Parameters:\n";
    PrintParameterValues(unit, parameters, out);
    return true;
}

// Opens no unit here and takes no event log; the benchmark works from the component path and
// description itself.
bool CHostTool::RunBench(const CHostOptions& options, std::ostream& out, std::string& error)
{
    CBenchmark::SSettings settings;
    settings.component = options.component;
    settings.description = options.description;
    settings.seconds = options.benchSeconds;
    settings.blockSize = options.blockSize;
    // The default rate applies when --rate was not given.
    settings.sampleRate = options.sampleRate > 0.0 ? options.sampleRate : CHostOptions::kDefaultSampleRate;
    settings.repeats = options.repeats;
    std::vector<CBenchmark::SStep> steps;
    CBenchmark benchmark;
    if (!benchmark.Run(settings, steps, error))
        return false;
    CBenchmark::Print(settings, steps, out);
    return true;
}

bool CHostTool::RunValidate(const CHostOptions& options, std::ostream& out, std::string& error)
{
    CValidator validator(options.component, options.description);
    std::vector<CValidator::SResult> results;
    if (!validator.Run(results, error))
        return false;
    // The results are printed first, so a failing run still shows every check.
    CValidator::Print(results, out);
    const auto failures =
        std::count_if(results.begin(), results.end(), [](const CValidator::SResult& result) { return !result.passed; });
    if (failures > 0)
    {
        error = std::to_string(failures) + " of " + std::to_string(results.size()) + " checks failed";
        return false;
    }
    return true;
}

// Replaces any runner set before; a null runner makes RunGUI refuse --live again.
void CHostTool::SetLiveSessionRunner(LiveSessionRunner runner)
{
    g_liveSessionRunner = runner;
}

// Opens the unit and its window, runs the script, takes the picture and then optionally hands over
// to the live runner. --live without a runner and a bad script are refused before the unit opens.
// The settings are applied before Initialize, as in a render.
bool CHostTool::RunGUI(const CHostOptions& options, CEventLog& log, std::ostream& out, std::ostream& err,
                       std::string& error)
{
    const CGUIOptions& gui = options.gui;
    // What can be refused is refused before anything opens.
    if (gui.live && !g_liveSessionRunner)
    {
        error = "--live: this program has no live view (auhost has)";
        return false;
    }
    CGUIScript script;
    if (!gui.scriptFile.empty() && !script.Load(gui.scriptFile, error))
        return false;

    // Objects autoreleased by the window and the unit are released when the pool ends with this
    // method.
    Platform::Foundation::ScopedAutoreleasePool pool;
    CGUISession session;
    std::vector<SParameter> parameters;
    if (!session.OpenUnit(options.component, options.description, options.eventLog.empty() ? nullptr : &log, error) ||
        !session.GetUnit().GetParameters(parameters, error) ||
        !ApplySettings(options, session.GetLibrary(), session.GetUnit(), parameters, error) ||
        !session.Initialize(error))
        return false;
    const std::string title = session.GetLibrary().GetTitle();

    CGUIAnswers answers(out);
    // The answers are armed before the window opens, so they are in place for what the window asks
    // as it opens.
    script.ArmOpeningAnswers(answers);
    if (!session.OpenWindow(gui.width, gui.height, error))
        return false;
    if (session.IsEmpty())
        err << "auhost: warning: the window of " << title
            << " is empty: no skin could be loaded (the boxes above say why)\n";
    out << "Opened the window of " << title << " (" << session.GetWidth() << " x " << session.GetHeight() << " pixels)"
        << std::endl;
    // One tick before the script lets the window process its start before the first scripted step.
    session.Tick();
    if (!script.Run(session, answers, parameters, out, error))
        return false;
    // The timer-driven parts of the window catch up with the last changes.
    session.Settle();
    // A picture is taken unless the session is live, and also in a live session when a file was
    // named; the default name is the title followed by "-window.png".
    if (!gui.live || !gui.shotFile.empty())
    {
        const std::string shot = gui.shotFile.empty() ? title + "-window.png" : gui.shotFile;
        if (!session.IsWindowOpen())
        {
            error = "the window was closed before its picture was taken";
            return false;
        }
        if (!session.WriteShot(shot, error))
            return false;
        out << "Saved the window as " << shot << "\n";
    }
    if (gui.live)
    {
        // The runner's exit code becomes the command's; a code other than success fails with an
        // empty error, so Run returns that code without a message.
        m_exitCode = g_liveSessionRunner(session, gui);
        if (m_exitCode != kExitSuccess)
            return false;
    }
    // The window closes before the state is saved, and the unit closes last.
    session.CloseWindow();
    if (!gui.saveState.empty())
    {
        WarnOfLeftovers(gui.saveState, err);
        if (!session.SaveState(gui.saveState, error))
            return false;
        out << "Saved the state of " << title << " to " << gui.saveState << "\n";
    }
    session.CloseUnit();
    return true;
}

} // namespace AUHost
