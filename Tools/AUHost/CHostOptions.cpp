/*
 * Turns the auhost command line into CHostOptions in three stages. First a quick check of the
 * first word: a known command, with "state" followed by save or load. Then a CLI11 app with one
 * subcommand per command, whose options write either into members or into local text vectors.
 * Finally those texts become typed settings (parameters, timed settings, ramps, control changes),
 * followed by checks for empty values, the home folder and standard output. The helpers read
 * numbers strictly in decimal, read positions as frames or seconds, and quote user text for
 * messages. Help, version and parse failures become helpText, or an error that names the command
 * the parse reached.
 */
#include "Tools/AUHost/CHostOptions.h"

#include <CLI/CLI.hpp>
#include <sndfile.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iterator>

namespace AUHost {

namespace {

// Shown by --version together with the libsndfile version string.
const char* const kHostVersion = "1.1";

const char* const kFooter =
    "COMPONENT is a bundle folder X.component (executable X.component/Contents/MacOS/X)\n"
    "or the plug-in executable itself. Run \"auhost COMMAND --help\" for a command's options.\n"
    "\n"
    "Exit codes:\n"
    "  0  success\n"
    "  1  the command failed (the message names the file, the request or the unit's status)\n"
    "  2  the command line is wrong\n"
    "  3  the output was written, but the input ended before its header said (truncated file)\n";

const char* const kCommandList =
    "commands: info, params, presets, process, midi, state save, state load, validate, bench, gui, help";

// Appended to the messages of timed settings, control changes and ramps, the three forms that take
// a SAMPLE.
const char* const kPositionHelp = "SAMPLE is a frame number or seconds with an s (1.5s)";

// A number in decimal notation only: an optional sign, digits with an optional point, an
// optional exponent. No hexadecimal ("0x10" is not 16), no "nan" or "inf", no spaces.
bool IsDecimalNumber(const std::string& text)
{
    size_t i = 0;
    // Consumes a run of digits from i on and returns how many it took.
    const auto digits = [&] {
        const size_t start = i;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])))
            ++i;
        return i - start;
    };
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    // The digits on both sides of the point are counted together, so ".5" and "5." pass, but "."
    // and "-" have no mantissa and fail.
    size_t mantissa = digits();
    if (i < text.size() && text[i] == '.')
    {
        ++i;
        mantissa += digits();
    }
    if (mantissa == 0)
        return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E'))
    {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            ++i;
        // An exponent needs at least one digit: "1e" and "1e+" fail, "1.5e3" passes.
        if (digits() == 0)
            return false;
    }
    // Anything left over, such as a space, "x" or a second point, fails the whole text.
    return i == text.size();
}

// A decimal number that is finite in T (double or float, read by convert, std::strtod or
// std::strtof); values too small to hold (1e-400) become 0 or the nearest subnormal, as any
// decimal reader rounds them: 1e-40 is a float subnormal.
template <class T>
bool ParseDecimal(const std::string& text, T& value, T (*convert)(const char*, char**))
{
    // This gate keeps strtod/strtof from ever seeing hexadecimal, "inf", "nan" or leading spaces,
    // which they would otherwise accept. Because the whole text has been checked, no end pointer
    // is needed.
    if (!IsDecimalNumber(text))
        return false;
    // errno is cleared so that ERANGE can only come from this call.
    errno = 0;
    const T parsed = convert(text.c_str(), nullptr);
    // Overflow yields infinity, which isfinite rejects ("1e400" for double, "1e39" for float).
    // Underflow also sets ERANGE but leaves a magnitude of at most 1, so it is kept: "1e-400"
    // reads as 0.
    if (!std::isfinite(parsed) || (errno == ERANGE && std::fabs(parsed) > T(1)))
        return false;
    value = parsed;
    return true;
}

// Parameter values are floats.
bool ParseFloat(const std::string& text, float& value)
{
    return ParseDecimal<float>(text, value, &std::strtof);
}

// A CLI11 check of seconds in decimal from above minimum (or from minimum, when it is
// allowed) to kMaxTailSeconds.
CLI::Validator SecondsCheck(double minimum, bool minimumAllowed)
{
    return CLI::Validator(
        [minimum, minimumAllowed](std::string& text) {
            double seconds = 0.0;
            const bool valid = CHostOptions::ParseDouble(text, seconds) &&
                               (minimumAllowed ? seconds >= minimum : seconds > minimum) &&
                               seconds <= CHostOptions::kMaxTailSeconds;
            char range[64];
            std::snprintf(range, sizeof range, minimumAllowed ? "from %g to %g" : "above %g, at most %g", minimum,
                          CHostOptions::kMaxTailSeconds);
            return valid ? std::string()
                         : std::string("expected seconds ") + range + ", not " + CHostOptions::Quote(text);
        },
        "SECONDS");
}

// The options every command takes.
struct SCommonTargets
{
    // Pointers, because every command binds these options to the same three members.
    std::string* eventLog;
    std::string* description;
    std::string* homeFolder;
};

void AddCommonOptions(CLI::App& command, const SCommonTargets& targets)
{
    command
        .add_option("--log-events", *targets.eventLog,
                    "write the unit's parameter and gesture notifications to FILE (- for standard output)")
        ->type_name("FILE|-");
    command
        .add_option("--description", *targets.description,
                    "the component's type, subtype and manufacturer (default aumf:<first 4 letters of the "
                    "name>:Tavr)")
        ->type_name("T:S:M");
    command
        .add_option("--home", *targets.homeFolder,
                    "an existing folder whose Library the unit uses for its preferences instead of the user's")
        ->type_name("DIR");
}

// Options that shape the unit before it renders or saves its state.
void AddValueOptions(CLI::App& command, std::string& preset, std::vector<std::string>& parameters)
{
    command.add_option("--preset", preset, "factory preset by number or name (names also match ignoring case)")
        ->type_name("N|NAME");
    command.add_option("--param", parameters, "set a parameter of the global scope (repeatable)")
        ->type_name("ID|NAME=VALUE");
}

void AddSettingOptions(CLI::App& command, std::string& preset, std::vector<std::string>& parameters, bool& bypass)
{
    AddValueOptions(command, preset, parameters);
    command.add_flag("--bypass", bypass, "bypass the effect (the bypass property, else the \"Bypass\" parameter)");
}

// The command a failed parse reached ("state save"), empty when none.
std::string ReachedCommand(const CLI::App& app)
{
    std::string name;
    // Follows the first parsed subcommand at each level and joins their names: "state" then "save"
    // gives "state save"; a parse that reached no command gives "".
    for (const CLI::App* at = &app; !at->get_subcommands().empty();)
    {
        at = at->get_subcommands().front();
        name += (name.empty() ? "" : " ") + at->get_name();
    }
    return name;
}

// A clearer message than the parser's for arguments that no option of the command takes:
// an option of another command, an unknown option or a surplus positional argument.
std::string ExplainExtras(const CLI::App& app, const std::vector<std::string>& extras)
{
    const CLI::App* reached = &app;
    while (!reached->get_subcommands().empty())
        reached = reached->get_subcommands().front();
    const std::string command = ReachedCommand(app);
    for (const std::string& extra : extras)
    {
        // A word that does not start with '-', or a bare "-", is a surplus positional argument.
        // For example, "info X.component Y" gives "info takes one component; unexpected "Y"", and
        // any state command is said to take a component and a file.
        if (extra.size() < 2 || extra[0] != '-')
            return command + " takes " + (command.rfind("state", 0) == 0 ? "a component and a file" : "one component") +
                   "; unexpected " + CHostOptions::Quote(extra);
        // Only the part before '=' is looked up, so "--block=64" is matched as "--block".
        const std::string name = extra.substr(0, extra.find('='));
        bool elsewhere = false;
        // An empty filter lists every subcommand, parsed or not, one level below the app and one
        // level below each of those, so save's and load's options are found too. For example,
        // "--block" given to info gives "option --block does not apply to info".
        for (const CLI::App* other : app.get_subcommands({}))
        {
            elsewhere = elsewhere || other->get_option_no_throw(name) != nullptr;
            for (const CLI::App* inner : other->get_subcommands({}))
                elsewhere = elsewhere || inner->get_option_no_throw(name) != nullptr;
        }
        if (elsewhere)
            return "option " + name + " does not apply to " + command;
        // Only the first extra word is explained; the loop returns on its first pass.
        return "unknown option " + CHostOptions::Quote(name) + " for " + command;
    }
    return "unexpected arguments";
}

} // namespace

bool CHostOptions::ParseInteger(const std::string& text, long long minimum, long long maximum, long long& value)
{
    // strtoll would skip leading spaces itself, so they are refused here, as is empty text. A sign
    // is still allowed: "+5" passes.
    if (text.empty() || std::isspace(static_cast<unsigned char>(text[0])))
        return false;
    char* end = nullptr;
    errno = 0;
    const long long parsed = std::strtoll(text.c_str(), &end, 10);
    // Trailing characters fail, so "0x10" stops at 'x' and is refused. ERANGE catches values
    // beyond long long before the range check.
    if (*end != '\0' || errno == ERANGE || parsed < minimum || parsed > maximum)
        return false;
    value = parsed;
    return true;
}

bool CHostOptions::ParseDouble(const std::string& text, double& value)
{
    return ParseDecimal<double>(text, value, &std::strtod);
}

int64_t SRenderPosition::ToFrames(double sampleRate) const
{
    // Seconds are rounded to the nearest frame: 1.5 s at 44100 Hz gives 66150.
    return inSeconds ? static_cast<int64_t>(std::llround(seconds * sampleRate)) : frames;
}

std::string CHostOptions::Quote(const std::string& text)
{
    // At most 80 bytes are shown. Control bytes and bytes from 0x7f up are written as \xHH, so a
    // tab shows as \x09 and each byte of a multibyte UTF-8 character is escaped; longer text ends
    // with "...".
    const size_t kMaxBytes = 80;
    std::string quoted = "\"";
    for (size_t i = 0; i < text.size() && i < kMaxBytes; ++i)
    {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c >= 0x7f)
        {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02X", c);
            quoted += escape;
        }
        else
            quoted += static_cast<char>(c);
    }
    if (text.size() > kMaxBytes)
        quoted += "...";
    return quoted + "\"";
}

bool CHostOptions::ParsePosition(const std::string& text, SRenderPosition& position)
{
    SRenderPosition parsed;
    // A trailing 's' selects seconds. The number before it must be a non-negative decimal without
    // an exponent, so "1e3s", "-1s" and a bare "s" are refused.
    if (!text.empty() && text.back() == 's')
    {
        const std::string number = text.substr(0, text.size() - 1);
        double seconds = 0.0;
        if (!ParseDouble(number, seconds) || seconds < 0.0 || number.find_first_of("eE") != std::string::npos)
            return false;
        parsed.seconds = seconds;
        parsed.inSeconds = true;
    }
    else
    {
        long long frames = 0;
        // Without an 's', the text must be a whole frame count from 0 up: "1.5" is refused.
        if (!ParseInteger(text, 0, INT64_MAX, frames))
            return false;
        parsed.frames = frames;
    }
    // The result is assigned only on success, so a failed parse leaves the caller's value
    // untouched; the parsers below follow the same rule.
    position = parsed;
    return true;
}

bool CHostOptions::ParseParameterSetting(const std::string& text, SParameterSetting& setting, std::string& error)
{
    // The last '=' splits, so a name may contain '=': "a=b=1" gives parameter "a=b" and value 1.
    // An '=' at position 0 means an empty name and is refused.
    const size_t equals = text.rfind('=');
    if (equals == std::string::npos || equals == 0)
    {
        error = "bad parameter setting " + Quote(text) + ": expected ID=VALUE or NAME=VALUE";
        return false;
    }
    SParameterSetting parsed;
    parsed.parameter = text.substr(0, equals);
    if (!ParseFloat(text.substr(equals + 1), parsed.value))
    {
        error = "bad parameter value in " + Quote(text) + ": expected a finite decimal number";
        return false;
    }
    setting = parsed;
    return true;
}

bool CHostOptions::ParseTimedParameterSetting(const std::string& text, STimedParameterSetting& setting,
                                              std::string& error)
{
    // The first ':' ends the position, so the name may hold colons: "1.5s:Mix=0.2" sets Mix to 0.2
    // at 1.5 s.
    const size_t colon = text.find(':');
    STimedParameterSetting parsed;
    if (colon == std::string::npos || !ParsePosition(text.substr(0, colon), parsed.position))
    {
        error = "bad timed setting " + Quote(text) + ": expected SAMPLE:ID=VALUE or SAMPLE:NAME=VALUE (" +
                kPositionHelp + ")";
        return false;
    }
    if (!ParseParameterSetting(text.substr(colon + 1), parsed.setting, error))
        return false;
    setting = parsed;
    return true;
}

bool CHostOptions::ParseControlChange(const std::string& text, SControlChangeSetting& setting, std::string& error)
{
    const std::string bad =
        "bad control change " + Quote(text) + ": expected [@SAMPLE:][CHANNEL:]CONTROLLER=VALUE (" + kPositionHelp + ")";
    SControlChangeSetting parsed;
    std::string rest = text;
    // A leading '@' starts a position that ends at the first ':'. For example, "@44100:2:7=100" is
    // frame 44100, channel 2, controller 7, value 100; "7=100" keeps the position and channel of a
    // default SControlChangeSetting.
    if (!rest.empty() && rest[0] == '@')
    {
        const size_t colon = rest.find(':');
        if (colon == std::string::npos || !ParsePosition(rest.substr(1, colon - 1), parsed.position))
        {
            error = bad;
            return false;
        }
        rest = rest.substr(colon + 1);
    }
    const size_t equals = rest.find('=');
    if (equals == std::string::npos)
    {
        error = bad;
        return false;
    }
    std::string controller = rest.substr(0, equals);
    // The channel is looked for only before '=', in the controller part that is left once the
    // position is removed.
    const size_t colon = controller.find(':');
    long long number = 0;
    if (colon != std::string::npos)
    {
        if (!ParseInteger(controller.substr(0, colon), 1, 16, number))
        {
            error = "bad MIDI channel in " + Quote(text) + ": expected 1 to 16";
            return false;
        }
        parsed.channel = static_cast<int>(number);
        controller = controller.substr(colon + 1);
    }
    if (!ParseInteger(controller, 0, 127, number))
    {
        error = "bad controller number in " + Quote(text) + ": expected 0 to 127";
        return false;
    }
    parsed.controller = static_cast<int>(number);
    if (!ParseInteger(rest.substr(equals + 1), 0, 127, number))
    {
        error = "bad controller value in " + Quote(text) + ": expected 0 to 127";
        return false;
    }
    parsed.value = static_cast<int>(number);
    setting = parsed;
    return true;
}

bool CHostOptions::ParseRamp(const std::string& text, SRampSetting& setting, std::string& error)
{
    const std::string bad = "bad ramp " + Quote(text) +
                            ": expected START:END:ID=FROM..TO or START:END:NAME=FROM..TO (" + kPositionHelp + ")";
    SRampSetting parsed;
    const size_t first = text.find(':');
    // Two colons are needed; the second is searched for only when the first was found. For
    // example, "0:2s:Mix=0..1" ramps Mix from 0 at frame 0 to 1 at 2 s.
    const size_t second = first == std::string::npos ? first : text.find(':', first + 1);
    if (second == std::string::npos || !ParsePosition(text.substr(0, first), parsed.start) ||
        !ParsePosition(text.substr(first + 1, second - first - 1), parsed.end))
    {
        error = bad;
        return false;
    }
    const std::string rest = text.substr(second + 1);
    const size_t equals = rest.rfind('=');
    // ".." is searched for after the '=', so negative bounds still split: "Gain=-1..-0.5" reads
    // from -1 to -0.5.
    const size_t dots = equals == std::string::npos ? equals : rest.find("..", equals + 1);
    if (equals == 0 || dots == std::string::npos ||
        !ParseFloat(rest.substr(equals + 1, dots - equals - 1), parsed.from) ||
        !ParseFloat(rest.substr(dots + 2), parsed.to))
    {
        error = bad;
        return false;
    }
    parsed.parameter = rest.substr(0, equals);
    // Order is checked only when both ends use the same unit; frames and seconds cannot be
    // compared without the sample rate.
    if (parsed.start.inSeconds == parsed.end.inSeconds &&
        (parsed.start.inSeconds ? parsed.end.seconds < parsed.start.seconds : parsed.end.frames < parsed.start.frames))
    {
        error = "bad ramp " + Quote(text) + ": it ends before it starts";
        return false;
    }
    setting = parsed;
    return true;
}

bool CHostOptions::Parse(const std::vector<std::string>& args, std::string& error)
{
    *this = CHostOptions();
    if (args.empty())
    {
        error = std::string("no command given (") + kCommandList + ")";
        return false;
    }
    // A leading option such as --help or --version goes straight to CLI11 without the command
    // check.
    const bool isOption = !args[0].empty() && args[0][0] == '-';
    const std::string commands[] = {"help", "info",  "params", "presets",  "process",
                                    "midi", "state", "bench",  "validate", "gui"};
    if (!isOption && std::find(std::begin(commands), std::end(commands), args[0]) == std::end(commands))
    {
        error = "unknown command " + Quote(args[0]) + " (" + kCommandList + ")";
        return false;
    }
    // Checked before CLI11 so that "state foo" gets this message. A second word starting with '-',
    // as in "state --help", is passed on.
    if (args[0] == "state" && (args.size() < 2 || (args[1] != "save" && args[1] != "load" && args[1][0] != '-')))
    {
        error = "\"state\" needs \"save\" or \"load\"";
        return false;
    }

    CLI::App app("auhost: loads an Audio Unit component and drives it as a host application does.", "auhost");
    app.footer(kFooter);
    // Exactly one command per run; the "else validate" choice below depends on this.
    app.require_subcommand(1);
    app.set_version_flag("--version", std::string("auhost ") + kHostVersion + " (" + sf_version_string() + ")");
    const SCommonTargets common = {&eventLog, &description, &homeFolder};

    CLI::App* help = app.add_subcommand("help", "print this text, or with COMMAND that command's options");
    std::vector<std::string> helpTopic;
    help->add_option("COMMAND", helpTopic, "a command (\"state save\" in two words)")->expected(0, 2);
    CLI::App* info = app.add_subcommand("info", "parameters, factory presets, channel configurations, latency, "
                                                "tail time, formats and properties of the unit");
    CLI::App* params = app.add_subcommand("params", "the unit's parameters: id, name, unit, range, default, flags "
                                                    "and the texts of indexed values");
    CLI::App* presets = app.add_subcommand("presets", "the unit's factory presets, each with the parameter values "
                                                      "it sets");
    CLI::App* process = app.add_subcommand("process", "render the input (-i, or the built-in test signal) through "
                                                      "a new instance into OUT");
    CLI::App* midi = app.add_subcommand("midi", "process with MIDI control changes; OUT is optional; prints the "
                                                "parameter values after the render");
    CLI::App* state = app.add_subcommand("state", "save or load the unit's class-info state");
    CLI::App* validate = app.add_subcommand("validate", "the checks plug-in validators run; a table, and a non-zero "
                                                        "exit code on any failure");
    CLI::App* bench = app.add_subcommand("bench", "time load, open, initialise, render, state save and restore "
                                                  "and close, in process and without file I/O");
    CLI::App* gui = app.add_subcommand("gui", "open the plug-in window: its picture as PNG, a script of input, "
                                              "and with --live the window on the X display");
    state->require_subcommand(1);
    CLI::App* save = state->add_subcommand("save", "write the unit's state, after --preset, --param and --bypass, "
                                                   "to FILE");
    CLI::App* load = state->add_subcommand("load", "restore FILE into a new instance and print its parameters");

    // Every command but help takes the component as its first positional argument; save and load
    // take the state file as their second.
    for (CLI::App* sub : {info, params, presets, process, midi, save, load, bench, validate, gui})
    {
        sub->add_option("COMPONENT", component, "X.component or the plug-in executable")->required();
        AddCommonOptions(*sub, common);
    }
    for (CLI::App* sub : {save, load})
        sub->add_option("FILE", stateFile, "the state file")->required();
    save->add_flag("--force", force, "replace FILE even when it is not a state file");

    // Only one command parses, so the commands share the targets of their options.
    std::vector<std::string> parameterTexts;
    std::vector<std::string> timedTexts;
    std::vector<std::string> controlTexts;
    std::vector<std::string> rampTexts;
    AddSettingOptions(*save, preset, parameterTexts, bypass);
    // info reports the latency and tail for these values.
    AddValueOptions(*info, preset, parameterTexts);
    // Zero means no --rate was given; it is copied to sampleRate after the parse.
    int rateHz = 0;
    bool noReset = false;
    // --reset only spells out the default and excludes --no-reset; only noReset decides reset.
    bool keepReset = false;
    for (CLI::App* sub : {process, midi})
    {
        sub->add_option("-i,--input", input,
                        "audio file to render, any format libsndfile reads; - for standard input (default: "
                        "3 s of a chord with noise)")
            ->type_name("FILE|-");
        CLI::Option* out =
            sub->add_option("-o,--output", output,
                            "audio file to write; the type follows the extension (.wav .aiff .aif .flac .ogg .au "
                            ".snd .caf .w64); - for WAV on standard output")
                ->type_name("FILE|-");
        // -o is required for process only, and --cc for midi only.
        if (sub == process)
            out->required();
        AddSettingOptions(*sub, preset, parameterTexts, bypass);
        sub->add_option("--at", timedTexts,
                        std::string("set a parameter before the frame SAMPLE "
                                    "(repeatable); ") +
                            kPositionHelp)
            ->type_name("SAMPLE:ID|NAME=VALUE");
        sub->add_option("--ramp", rampTexts,
                        std::string("ramp a parameter linearly from FROM at START to TO at END, "
                                    "scheduled with the render calls (repeatable); ") +
                            kPositionHelp)
            ->type_name("START:END:ID|NAME=FROM..TO");
        sub->add_option("--timeline", timelineFile, "--at settings from FILE, one a line, # comments")
            ->type_name("FILE");
        CLI::Option* cc =
            sub->add_option("--cc", controlTexts,
                            "send a MIDI control change (channel 1-16, default 1) after Initialize, or before the "
                            "frame SAMPLE (repeatable)")
                ->type_name("[@SAMPLE:][CH:]CC=VALUE");
        if (sub == midi)
            cc->required();
        sub->add_option("--block", blockSize, "frames per render call (default 512)")
            ->check(CLI::Range(1, kMaxBlockSize))
            ->type_name("N");
        sub->add_option("--rate", rateHz,
                        "the unit's sample rate in whole Hz (default: the input file's, or "
                        "44100); a file at another rate is converted to it and back")
            ->check(CLI::Range(static_cast<int>(kMinSampleRate), static_cast<int>(kMaxSampleRate)))
            ->type_name("HZ");
        sub->add_option("--tail", tailSeconds,
                        "seconds of silence rendered after the input ends, for the "
                        "delay and feedback to ring out (default: the unit's tail time)")
            ->check(SecondsCheck(0.0, true))
            ->type_name("SECONDS");
        CLI::Option* noResetOption =
            sub->add_flag("--no-reset", noReset,
                          "no Reset after Initialize: the unit glides its parameters from 0 over the first block");
        sub->add_flag("--reset", keepReset, "call Reset after Initialize, as hosts do before playback (the default)")
            ->excludes(noResetOption);
        sub->add_option("--state", restoreState, "restore a saved state before rendering")->type_name("FILE");
    }

    AddValueOptions(*gui, preset, parameterTexts);
    gui->add_option("--state", restoreState, "restore a saved state before the window opens")->type_name("FILE");
    gui->add_option("--shot", this->gui.shotFile, "the window's picture (default: <name>-window.png)")
        ->type_name("FILE.png");
    gui->add_option("--script", this->gui.scriptFile,
                    "input and checks to run in the window, one command a line (- for standard input)")
        ->type_name("FILE|-");
    std::string sizeText;
    gui->add_option("--size", sizeText, "the window's content size (default: the plug-in window's own)")
        ->type_name("WxH");
    gui->add_option("--save-state", this->gui.saveState,
                    "write the instance's state, with the window's, when it closes")
        ->type_name("FILE");
    CLI::Option* live = gui->add_flag("--live", this->gui.live,
                                      "after the script, show the window on the X display "
                                      "until it is closed");
    gui->add_option("--display", this->gui.display, "the X display of --live (default: the DISPLAY variable)")
        ->type_name("NAME")
        ->needs(live);

    bench->add_option("--seconds", benchSeconds, "length of the rendered test signal (default 10)")
        ->check(SecondsCheck(0.0, false))
        ->type_name("SECONDS");
    bench->add_option("--block", blockSize, "frames per render call (default 512)")
        ->check(CLI::Range(1, kMaxBlockSize))
        ->type_name("N");
    bench->add_option("--rate", rateHz, "sample rate in whole Hz (default 44100)")
        ->check(CLI::Range(static_cast<int>(kMinSampleRate), static_cast<int>(kMaxSampleRate)))
        ->type_name("HZ");
    bench->add_option("--repeats", repeats, "runs of every step; the table shows medians (default 5)")
        ->check(CLI::Range(1, 1000))
        ->type_name("N");

    // CLI11 wants the arguments in reverse order.
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    try
    {
        app.parse(reversed);
    }
    catch (const CLI::CallForHelp&)
    {
        command = kHelp;
        helpText = app.help();
        return true;
    }
    catch (const CLI::CallForVersion& version)
    {
        command = kVersion;
        helpText = std::string(version.what()) + "\n";
        return true;
    }
    catch (const CLI::ExtrasError&)
    {
        // Collects the words left unparsed at each level down the chain of parsed commands, from
        // the app to the deepest command.
        std::vector<std::string> extras;
        for (const CLI::App* at = &app;;)
        {
            const std::vector<std::string> remaining = at->remaining();
            extras.insert(extras.end(), remaining.begin(), remaining.end());
            if (at->get_subcommands().empty())
                break;
            at = at->get_subcommands().front();
        }
        error = ExplainExtras(app, extras);
        return false;
    }
    catch (const CLI::ParseError& failure)
    {
        const std::string command = ReachedCommand(app);
        // Prefixes the command reached, for example "process: ...".
        error = (command.empty() ? std::string() : command + ": ") + failure.what();
        return false;
    }

    if (help->parsed())
    {
        command = kHelp;
        if (helpTopic.empty())
        {
            // app.help() would describe the help command itself.
            helpText = app.get_formatter()->make_help(&app, "auhost", CLI::AppFormatMode::Normal);
            return true;
        }
        const auto find = [](const CLI::App* parent, const std::string& name) -> const CLI::App* {
            for (const CLI::App* sub : parent->get_subcommands({}))
            {
                if (sub->get_name() == name)
                    return sub;
            }
            return nullptr;
        };
        // "help state save" first finds state and then its save; "help help", or a name not found,
        // gives an unknown-command error with command set to kNone.
        const CLI::App* topic = find(&app, helpTopic[0]);
        if (topic && helpTopic.size() == 2)
            topic = find(topic, helpTopic[1]);
        if (!topic || topic == help)
        {
            command = kNone;
            std::string named;
            for (const std::string& word : helpTopic)
                named += (named.empty() ? "" : " ") + word;
            error = "help: unknown command " + Quote(named) + " (" + kCommandList + ")";
            return false;
        }
        helpText = topic->help();
        return true;
    }
    sampleRate = rateHz;
    reset = !noReset;
    // help was handled above and state always has save or load, so require_subcommand(1) leaves
    // validate as the only other command parsed.
    command = info->parsed()      ? kInfo
              : params->parsed()  ? kParams
              : presets->parsed() ? kPresets
              : process->parsed() ? kProcess
              : midi->parsed()    ? kMidi
              : save->parsed()    ? kStateSave
              : load->parsed()    ? kStateLoad
              : bench->parsed()   ? kBench
              : gui->parsed()     ? kGUI
                                  : kValidate;
    // --size is read as text and split here, since ParseSize fills two integers; its message gets
    // the option as a prefix.
    if (!sizeText.empty() && !CGUIOptions::ParseSize(sizeText, this->gui.width, this->gui.height, error))
    {
        error = "gui: --size: " + error;
        return false;
    }
    if (!this->gui.shotFile.empty() && !CGUIOptions::CheckPictureName(this->gui.shotFile, error))
    {
        error = "gui: --shot " + error;
        return false;
    }

    // Each text list keeps the order of the command line. The first text that fails stops the
    // parse, with its own message in error.
    for (const std::string& text : parameterTexts)
    {
        SParameterSetting setting;
        if (!ParseParameterSetting(text, setting, error))
            return false;
        parameters.push_back(setting);
    }
    for (const std::string& text : timedTexts)
    {
        STimedParameterSetting setting;
        if (!ParseTimedParameterSetting(text, setting, error))
            return false;
        timeline.push_back(setting);
    }
    for (const std::string& text : rampTexts)
    {
        SRampSetting setting;
        if (!ParseRamp(text, setting, error))
            return false;
        ramps.push_back(setting);
    }
    for (const std::string& text : controlTexts)
    {
        SControlChangeSetting setting;
        if (!ParseControlChange(text, setting, error))
            return false;
        controlChanges.push_back(setting);
    }

    // An empty value would silently mean "none" or "the user's home".
    const CLI::App* parsed = app.get_subcommands().at(0);
    if (command == kStateSave || command == kStateLoad)
        parsed = parsed->get_subcommands().at(0);
    for (const char* name : {"--preset", "--home", "--input", "--output", "--state", "--timeline", "--log-events",
                             "--description", "--shot", "--script", "--save-state", "--size", "--display"})
    {
        const CLI::Option* option = parsed->get_option_no_throw(name);
        if (option && option->count() > 0 && option->as<std::string>().empty())
        {
            error = std::string(name) + ": an empty value names nothing";
            return false;
        }
    }
    if (!homeFolder.empty())
    {
        std::error_code code;
        // The error_code overload does not throw: a path that cannot be inspected counts as not
        // being a folder.
        if (!std::filesystem::is_directory(homeFolder, code))
        {
            error = "--home: " + Quote(homeFolder) + " is not an existing folder";
            return false;
        }
    }
    // Both going to kStandardStream would mix the event log into the audio stream.
    if (output == kStandardStream && eventLog == kStandardStream)
    {
        error = "--log-events -: standard output already carries the audio (-o -)";
        return false;
    }
    return true;
}

} // namespace AUHost
