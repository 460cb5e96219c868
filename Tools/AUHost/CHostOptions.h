// The command line of the host: the command, the component, the files and the options,
// as parsed text. Names of parameters stay unresolved here: only the loaded unit knows
// them (CHostTool resolves them).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace AUHost
{

// "PARAM=VALUE": a parameter by id or name, and its value.
struct SParameterSetting
{
    std::string parameter;
    float value = 0.0f;
};

// "SAMPLE:PARAM=VALUE": the setting applied before the frame at position.
struct STimedParameterSetting
{
    int64_t position = 0;
    SParameterSetting setting;
};

// "[@SAMPLE:][CHANNEL:]CONTROLLER=VALUE": a MIDI control change, sent after Initialize and
// before the first block, or before the frame at position when one is given.
struct SControlChangeSetting
{
    int64_t position = 0;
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
        kHelp,
        kInfo,
        kProcess,
        kMidi,
        kStateSave,
        kStateLoad
    };

    static constexpr int kDefaultBlockSize = 512;
    static constexpr int kMaxBlockSize = 1 << 20;
    static constexpr double kDefaultSampleRate = 44100.0;
    static constexpr double kMaxSampleRate = 1536000.0;

    // The arguments after the program name. False with a message for anything that is
    // not a valid command line; options that do not belong to the command are refused.
    bool Parse(const std::vector<std::string>& args, std::string& error);

    // The help text.
    static const char* Usage();

    // Parsers of the option values, shared with timeline files.
    static bool ParseParameterSetting(const std::string& text, SParameterSetting& setting, std::string& error);
    static bool ParseTimedParameterSetting(const std::string& text, STimedParameterSetting& setting,
                                           std::string& error);
    static bool ParseControlChange(const std::string& text, SControlChangeSetting& setting, std::string& error);

    ECommand command = kNone;
    std::string component;
    std::string stateFile;        // state save / state load: the file
    std::string input;            // -i: empty for the test signal
    std::string output;           // -o
    std::string description;      // --description
    std::string preset;           // --preset: number or name, empty for none
    std::string restoreState;     // --state: a state file restored before rendering
    std::string timelineFile;     // --timeline
    std::string eventLog;         // --log-events: a file, "-" for standard output
    std::string homeFolder;       // --home: empty for the user's own home
    std::vector<SParameterSetting> parameters;
    std::vector<STimedParameterSetting> timeline;
    std::vector<SControlChangeSetting> controlChanges;
    bool bypass = false;
    bool reset = false;
    int blockSize = kDefaultBlockSize;
    double sampleRate = 0.0;      // 0: the input file's, or kDefaultSampleRate for the test signal
};

} // namespace AUHost
