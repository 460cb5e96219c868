#include "Tools/AUHost/CHostOptions.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <cstring>

namespace AUHost
{

namespace
{

// Options and the commands they belong to.
enum EOptionFlag : unsigned
{
    kForInfo = 1u << 0,
    kForProcess = 1u << 1,
    kForMidi = 1u << 2,
    kForStateSave = 1u << 3,
    kForStateLoad = 1u << 4,
    kForRender = kForProcess | kForMidi,
    kForAll = kForInfo | kForRender | kForStateSave | kForStateLoad
};

struct OptionDefinition
{
    const char* longName;
    const char* shortName;
    bool takesValue;
    unsigned commands;
};

const OptionDefinition kOptions[] = {
    {"--input", "-i", true, kForRender},
    {"--output", "-o", true, kForRender},
    {"--preset", nullptr, true, kForRender | kForStateSave},
    {"--param", nullptr, true, kForRender | kForStateSave},
    {"--at", nullptr, true, kForRender},
    {"--timeline", nullptr, true, kForRender},
    {"--cc", nullptr, true, kForRender},
    {"--bypass", nullptr, false, kForRender | kForStateSave},
    {"--block", nullptr, true, kForRender},
    {"--rate", nullptr, true, kForRender},
    {"--reset", nullptr, false, kForRender},
    {"--state", nullptr, true, kForRender},
    {"--log-events", nullptr, true, kForAll},
    {"--description", nullptr, true, kForAll},
    {"--home", nullptr, true, kForAll},
};

unsigned CommandFlag(CHostOptions::ECommand command)
{
    switch (command)
    {
    case CHostOptions::kInfo:
        return kForInfo;
    case CHostOptions::kProcess:
        return kForProcess;
    case CHostOptions::kMidi:
        return kForMidi;
    case CHostOptions::kStateSave:
        return kForStateSave;
    case CHostOptions::kStateLoad:
        return kForStateLoad;
    default:
        return 0;
    }
}

const char* CommandName(CHostOptions::ECommand command)
{
    switch (command)
    {
    case CHostOptions::kInfo:
        return "info";
    case CHostOptions::kProcess:
        return "process";
    case CHostOptions::kMidi:
        return "midi";
    case CHostOptions::kStateSave:
        return "state save";
    case CHostOptions::kStateLoad:
        return "state load";
    default:
        return "";
    }
}

bool ParseInteger(const std::string& text, long long minimum, long long maximum, long long& value)
{
    if (text.empty() || std::isspace(static_cast<unsigned char>(text[0])))
        return false;
    char* end = nullptr;
    errno = 0;
    const long long parsed = std::strtoll(text.c_str(), &end, 10);
    if (*end != '\0' || errno == ERANGE || parsed < minimum || parsed > maximum)
        return false;
    value = parsed;
    return true;
}

bool ParseFloat(const std::string& text, float& value)
{
    if (text.empty() || std::isspace(static_cast<unsigned char>(text[0])))
        return false;
    char* end = nullptr;
    errno = 0;
    const float parsed = std::strtof(text.c_str(), &end);
    if (*end != '\0' || errno == ERANGE || !std::isfinite(parsed))
        return false;
    value = parsed;
    return true;
}

} // namespace

const char* CHostOptions::Usage()
{
    return "usage: auhost COMMAND COMPONENT [options]\n"
           "\n"
           "COMPONENT is a bundle folder X.component (executable X.component/Contents/MacOS/X)\n"
           "or the plug-in executable itself.\n"
           "\n"
           "commands:\n"
           "  info COMPONENT               parameters, factory presets, channel configurations,\n"
           "                               latency, tail time and properties\n"
           "  process COMPONENT -o OUT     render the input (-i, or the built-in test signal)\n"
           "                               through the unit into OUT\n"
           "  midi COMPONENT --cc ...      the same with MIDI control changes; OUT is optional;\n"
           "                               prints the parameter values after the render\n"
           "  state save COMPONENT FILE    write the unit's class-info state to FILE\n"
           "  state load COMPONENT FILE    restore FILE into a new instance, print its parameters\n"
           "  help                         this text\n"
           "\n"
           "options:\n"
           "  -i, --input FILE             audio file to render (default: 3 s chord with noise)\n"
           "  -o, --output FILE            audio file to write; the type follows the extension:\n"
           "                               .wav .aiff .aif .flac .ogg .au .snd .caf .w64\n"
           "  --preset N|NAME              select a factory preset before Initialize\n"
           "  --param ID|NAME=VALUE        set a parameter before Initialize (repeatable)\n"
           "  --at SAMPLE:ID|NAME=VALUE    set a parameter before the frame SAMPLE (repeatable)\n"
           "  --timeline FILE              --at settings from FILE, one SAMPLE:ID|NAME=VALUE a line\n"
           "  --cc [@SAMPLE:][CH:]CC=VALUE send a control change (channel 1-16, default 1) after\n"
           "                               Initialize, or before the frame SAMPLE (repeatable)\n"
           "  --bypass                     bypass the effect (bypass property or \"Bypass\" parameter)\n"
           "  --block N                    frames per render call (default 512)\n"
           "  --rate HZ                    sample rate (default: the input file's, or 44100)\n"
           "  --reset                      call Reset after Initialize\n"
           "  --state FILE                 restore a saved state before rendering\n"
           "  --log-events FILE|-          write the unit's parameter and gesture notifications\n"
           "  --description T:S:M          the component's type, subtype and manufacturer\n"
           "                               (default aumf:<first 4 letters of the name>:Tavr)\n"
           "  --home DIR                   the home folder whose Library the unit uses for its\n"
           "                               preferences (default: the user's)\n";
}

bool CHostOptions::ParseParameterSetting(const std::string& text, SParameterSetting& setting, std::string& error)
{
    const size_t equals = text.rfind('=');
    if (equals == std::string::npos || equals == 0)
    {
        error = "bad parameter setting \"" + text + "\": expected ID=VALUE or NAME=VALUE";
        return false;
    }
    SParameterSetting parsed;
    parsed.parameter = text.substr(0, equals);
    if (!ParseFloat(text.substr(equals + 1), parsed.value))
    {
        error = "bad parameter value in \"" + text + "\": expected a finite number";
        return false;
    }
    setting = parsed;
    return true;
}

bool CHostOptions::ParseTimedParameterSetting(const std::string& text, STimedParameterSetting& setting,
                                              std::string& error)
{
    const size_t colon = text.find(':');
    long long position = 0;
    if (colon == std::string::npos || !ParseInteger(text.substr(0, colon), 0, INT64_MAX, position))
    {
        error = "bad timed setting \"" + text + "\": expected SAMPLE:ID=VALUE or SAMPLE:NAME=VALUE";
        return false;
    }
    STimedParameterSetting parsed;
    parsed.position = position;
    if (!ParseParameterSetting(text.substr(colon + 1), parsed.setting, error))
        return false;
    setting = parsed;
    return true;
}

bool CHostOptions::ParseControlChange(const std::string& text, SControlChangeSetting& setting, std::string& error)
{
    const std::string bad = "bad control change \"" + text + "\": expected [@SAMPLE:][CHANNEL:]CONTROLLER=VALUE";
    SControlChangeSetting parsed;
    std::string rest = text;
    if (!rest.empty() && rest[0] == '@')
    {
        const size_t colon = rest.find(':');
        long long position = 0;
        if (colon == std::string::npos || !ParseInteger(rest.substr(1, colon - 1), 0, INT64_MAX, position))
        {
            error = bad;
            return false;
        }
        parsed.position = position;
        rest = rest.substr(colon + 1);
    }
    const size_t equals = rest.find('=');
    if (equals == std::string::npos)
    {
        error = bad;
        return false;
    }
    std::string controller = rest.substr(0, equals);
    const size_t colon = controller.find(':');
    long long number = 0;
    if (colon != std::string::npos)
    {
        if (!ParseInteger(controller.substr(0, colon), 1, 16, number))
        {
            error = "bad MIDI channel in \"" + text + "\": expected 1 to 16";
            return false;
        }
        parsed.channel = static_cast<int>(number);
        controller = controller.substr(colon + 1);
    }
    if (!ParseInteger(controller, 0, 127, number))
    {
        error = "bad controller number in \"" + text + "\": expected 0 to 127";
        return false;
    }
    parsed.controller = static_cast<int>(number);
    if (!ParseInteger(rest.substr(equals + 1), 0, 127, number))
    {
        error = "bad controller value in \"" + text + "\": expected 0 to 127";
        return false;
    }
    parsed.value = static_cast<int>(number);
    setting = parsed;
    return true;
}

bool CHostOptions::Parse(const std::vector<std::string>& args, std::string& error)
{
    *this = CHostOptions();
    if (args.empty())
    {
        error = "no command given";
        return false;
    }
    size_t next = 1;
    const std::string& name = args[0];
    if (name == "help" || name == "--help" || name == "-h")
    {
        command = kHelp;
        return true;
    }
    if (name == "info")
        command = kInfo;
    else if (name == "process")
        command = kProcess;
    else if (name == "midi")
        command = kMidi;
    else if (name == "state")
    {
        const std::string action = args.size() > 1 ? args[1] : std::string();
        if (action == "save")
            command = kStateSave;
        else if (action == "load")
            command = kStateLoad;
        else
        {
            error = "\"state\" needs \"save\" or \"load\"";
            return false;
        }
        next = 2;
    }
    else
    {
        error = "unknown command \"" + name + "\"";
        return false;
    }

    const unsigned flag = CommandFlag(command);
    std::vector<std::string> positional;
    for (size_t i = next; i < args.size(); ++i)
    {
        const std::string& arg = args[i];
        if (arg.size() < 2 || arg[0] != '-')
        {
            positional.push_back(arg);
            continue;
        }
        std::string key = arg;
        std::string value;
        bool inlineValue = false;
        const size_t equals = arg.find('=');
        if (arg.compare(0, 2, "--") == 0 && equals != std::string::npos)
        {
            key = arg.substr(0, equals);
            value = arg.substr(equals + 1);
            inlineValue = true;
        }
        const OptionDefinition* definition = nullptr;
        for (const OptionDefinition& candidate : kOptions)
        {
            if (key == candidate.longName || (candidate.shortName && key == candidate.shortName))
                definition = &candidate;
        }
        if (!definition)
        {
            error = "unknown option " + key;
            return false;
        }
        if ((definition->commands & flag) == 0)
        {
            error = "option " + std::string(definition->longName) + " does not apply to " + CommandName(command);
            return false;
        }
        if (definition->takesValue && !inlineValue)
        {
            if (i + 1 >= args.size())
            {
                error = "option " + std::string(definition->longName) + " needs a value";
                return false;
            }
            value = args[++i];
        }
        else if (!definition->takesValue && inlineValue)
        {
            error = "option " + std::string(definition->longName) + " takes no value";
            return false;
        }

        const std::string option = definition->longName;
        if (option == "--input")
            input = value;
        else if (option == "--output")
            output = value;
        else if (option == "--preset")
            preset = value;
        else if (option == "--state")
            restoreState = value;
        else if (option == "--timeline")
            timelineFile = value;
        else if (option == "--log-events")
            eventLog = value;
        else if (option == "--description")
            description = value;
        else if (option == "--home")
            homeFolder = value;
        else if (option == "--bypass")
            bypass = true;
        else if (option == "--reset")
            reset = true;
        else if (option == "--param")
        {
            SParameterSetting setting;
            if (!ParseParameterSetting(value, setting, error))
                return false;
            parameters.push_back(setting);
        }
        else if (option == "--at")
        {
            STimedParameterSetting setting;
            if (!ParseTimedParameterSetting(value, setting, error))
                return false;
            timeline.push_back(setting);
        }
        else if (option == "--cc")
        {
            SControlChangeSetting setting;
            if (!ParseControlChange(value, setting, error))
                return false;
            controlChanges.push_back(setting);
        }
        else if (option == "--block")
        {
            long long frames = 0;
            if (!ParseInteger(value, 1, kMaxBlockSize, frames))
            {
                error = "bad block size \"" + value + "\": expected 1 to " + std::to_string(kMaxBlockSize);
                return false;
            }
            blockSize = static_cast<int>(frames);
        }
        else if (option == "--rate")
        {
            long long rate = 0;
            if (!ParseInteger(value, 1, static_cast<long long>(kMaxSampleRate), rate))
            {
                error = "bad sample rate \"" + value + "\": expected a whole number of Hz from 1 to " +
                        std::to_string(static_cast<long long>(kMaxSampleRate));
                return false;
            }
            sampleRate = static_cast<double>(rate);
        }
    }

    const size_t wanted = command == kStateSave || command == kStateLoad ? 2 : 1;
    if (positional.size() != wanted)
    {
        error = std::string(CommandName(command)) + (wanted == 2 ? " needs a component and a file" : " needs a component");
        if (positional.size() > wanted)
            error += "; unexpected \"" + positional[wanted] + "\"";
        return false;
    }
    component = positional[0];
    if (wanted == 2)
        stateFile = positional[1];
    if (command == kProcess && output.empty())
    {
        error = "process needs an output file (-o FILE)";
        return false;
    }
    if (command == kMidi && controlChanges.empty())
    {
        error = "midi needs at least one control change (--cc)";
        return false;
    }
    return true;
}

} // namespace AUHost
