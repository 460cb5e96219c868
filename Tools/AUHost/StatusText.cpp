/*
 * Turns a status code into text for error messages: the decimal number, followed by a short
 * meaning in parentheses when the code appears in a fixed table of unit, audio and Component
 * Manager codes. DescribeStatus scans that table in order. DescribeFailure builds on it by putting
 * the name of the failed action in front.
 */
#include "Tools/AUHost/StatusText.h"

#include "Platform/AudioToolbox/AUComponent.h"

namespace AUHost {

namespace {

struct StatusName
{
    OSStatus status;
    const char* text;
};

// The table is searched from the top, so if two entries share a code only the earlier text is ever
// shown.
const StatusName kStatusNames[] = {
    {kAudioUnitErr_InvalidProperty, "invalid property"},
    {kAudioUnitErr_InvalidParameter, "invalid parameter"},
    {kAudioUnitErr_InvalidElement, "invalid element"},
    {kAudioUnitErr_NoConnection, "no input connection"},
    {kAudioUnitErr_FailedInitialization, "initialization failed"},
    {kAudioUnitErr_TooManyFramesToProcess, "too many frames to process"},
    {kAudioUnitErr_InvalidFile, "invalid file"},
    {kAudioUnitErr_UnknownFileType, "unknown file type"},
    {kAudioUnitErr_FileNotSpecified, "file not specified"},
    {kAudioUnitErr_FormatNotSupported, "format not supported"},
    {kAudioUnitErr_Uninitialized, "unit not initialized"},
    {kAudioUnitErr_InvalidScope, "invalid scope"},
    {kAudioUnitErr_PropertyNotWritable, "property not writable"},
    {kAudioUnitErr_CannotDoInCurrentContext, "cannot do in current context"},
    {kAudioUnitErr_InvalidPropertyValue, "invalid property value"},
    {kAudioUnitErr_PropertyNotInUse, "property not in use"},
    {kAudioUnitErr_Initialized, "unit already initialized"},
    {kAudioUnitErr_InvalidOfflineRender, "invalid offline render"},
    {kAudioUnitErr_Unauthorized, "unauthorized"},
    {kAudioUnitErr_InvalidParameterValue, "invalid parameter value"},
    {kAudio_UnimplementedError, "not implemented"},
    {kAudio_FileNotFoundError, "file not found"},
    {kAudio_ParamError, "bad argument"},
    {kAudio_MemFullError, "out of memory"},
    {invalidComponentID, "invalid component"},
    {validInstancesExist, "instances are still open"},
    {badComponentInstance, "bad component instance"},
    {badComponentSelector, "request not implemented by the component"},
    {-1, "unspecified failure"},
};

} // namespace

std::string DescribeStatus(OSStatus status)
{
    // The number is always present. A code that matches no entry gets nothing appended.
    std::string text = std::to_string(status);
    for (const StatusName& name : kStatusNames)
    {
        if (name.status == status)
        {
            text += " (";
            text += name.text;
            text += ")";
            // Stops at the first match so that only one meaning is appended.
            break;
        }
    }
    return text;
}

std::string DescribeFailure(const std::string& what, OSStatus status)
{
    // For example, what "Open" gives "Open failed: status " followed by the DescribeStatus text.
    // Note the literal word "status" between the colon and the code.
    return what + " failed: status " + DescribeStatus(status);
}

} // namespace AUHost
