// The command line of the host: the command, the component, the files and the options,
// as parsed text. Names of parameters stay unresolved here: only the loaded unit knows
// them (CHostTool resolves them). Positions given in seconds stay in seconds until the
// render knows its sample rate.
#pragma once

#include "Tools/AUHost/CGUIOptions.h"

#include <cstdint>
#include <string>
#include <vector>

namespace AUHost {

// A position in the render: SAMPLE (a frame number) or SECONDSs ("1.5s").
struct SRenderPosition
{
    int64_t frames = 0;
    double seconds = 0.0;
    bool inSeconds = false;

    // The frame at sampleRate (seconds rounded to the nearest frame).
    int64_t ToFrames(double sampleRate) const;
};

// "PARAM=VALUE": a parameter by id or name, and its value.
struct SParameterSetting
{
    std::string parameter;
    float value = 0.0f;
};

// "POSITION:PARAM=VALUE": the setting applied before the frame at position.
struct STimedParameterSetting
{
    SRenderPosition position;
    SParameterSetting setting;
};

// "START:END:PARAM=FROM..TO": a linear ramp the host schedules over [start, end).
struct SRampSetting
{
    SRenderPosition start;
    SRenderPosition end;
    std::string parameter;
    float from = 0.0f;
    float to = 0.0f;
};

// "[@POSITION:][CHANNEL:]CONTROLLER=VALUE": a MIDI control change, sent after Initialize
// and before the first block, or before the frame at position when one is given.
struct SControlChangeSetting
{
    SRenderPosition position;
    int channel = 1;
    int controller = 0;
    int value = 0;
};

class CHostOptions
{
public:
    enum ECommand
    {
        kNone,
        kHelp,    // helpText holds what to print
        kVersion, // helpText holds what to print
        kInfo,
        kParams,
        kPresets,
        kProcess,
        kMidi,
        kStateSave,
        kStateLoad,
        kBench,
        kValidate,
        kGUI // gui: the plug-in window; its own options in gui
    };

    static constexpr int kDefaultBlockSize = 512;
    static constexpr int kMaxBlockSize = 1 << 20;
    static constexpr double kDefaultSampleRate = 44100.0;
    static constexpr double kMinSampleRate = 8000.0;
    static constexpr double kMaxSampleRate = 1536000.0;
    static constexpr double kMaxTailSeconds = 3600.0;
    // The file name that stands for standard input (-i) or standard output (-o).
    static constexpr const char* kStandardStream = "-";

    // The arguments after the program name. False with a message for anything that is
    // not a valid command line; options that do not belong to the command are refused,
    // and so are single-valued options given twice. --help and --version give kHelp and
    // kVersion with the text in helpText.
    bool Parse(const std::vector<std::string>& args, std::string& error);

    // Parsers of the option values, shared with timeline files.
    static bool ParsePosition(const std::string& text, SRenderPosition& position);
    static bool ParseParameterSetting(const std::string& text, SParameterSetting& setting, std::string& error);
    static bool ParseTimedParameterSetting(const std::string& text, STimedParameterSetting& setting,
                                           std::string& error);
    static bool ParseControlChange(const std::string& text, SControlChangeSetting& setting, std::string& error);
    static bool ParseRamp(const std::string& text, SRampSetting& setting, std::string& error);
    // The numbers within them, shared with the gui script: a whole number in decimal from
    // minimum to maximum; a finite number in decimal notation only (no hexadecimal, "nan" or
    // "inf"). Nothing else around the number, no spaces.
    static bool ParseInteger(const std::string& text, long long minimum, long long maximum, long long& value);
    static bool ParseDouble(const std::string& text, double& value);

    // Text from the command line or a file, quoted for a message: control bytes and bytes
    // outside ASCII as \xHH, cut after 80 bytes, so that garbage never reaches a terminal raw.
    static std::string Quote(const std::string& text);

    ECommand command = kNone;
    std::string helpText; // kHelp, kVersion
    std::string component;
    std::string stateFile;    // state save / state load: the file
    std::string input;        // -i: empty for the test signal, "-" for standard input
    std::string output;       // -o: "-" for standard output
    std::string description;  // --description
    std::string preset;       // --preset: number or name, empty for none
    std::string restoreState; // --state: a state file restored before rendering
    std::string timelineFile; // --timeline
    std::string eventLog;     // --log-events: a file, "-" for standard output
    std::string homeFolder;   // --home: an existing folder, empty for the user's own home
    std::vector<SParameterSetting> parameters;
    std::vector<STimedParameterSetting> timeline;
    std::vector<SControlChangeSetting> controlChanges;
    std::vector<SRampSetting> ramps;
    bool bypass = false;
    bool reset = true;  // --no-reset clears it
    bool force = false; // state save --force: replace a file that is not a state file
    int blockSize = kDefaultBlockSize;
    double sampleRate = 0.0;    // 0: the input file's, or kDefaultSampleRate for the test signal
    double tailSeconds = -1.0;  // --tail; below 0: the tail time the unit reports
    double benchSeconds = 10.0; // bench --seconds: the length of the rendered signal
    int repeats = 5;            // bench --repeats
    CGUIOptions gui;            // gui: the window's options
};

} // namespace AUHost
