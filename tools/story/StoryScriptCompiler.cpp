/*
 * Turns story source text into typed commands and packs the compiled scripts. Each line goes
 * through SplitLine, which hands bare words to ReadWord for typing; ParseStorySources then checks
 * the command name and limits before storing the command. CompileStoryPackage runs that parse over
 * all the sources first, so a fault in one stops the package before anything is written into it.
 * Faults travel up as text and gain the source name and line number in ParseStorySources.
 */
#include "story/StoryScriptCompiler.h"

#include <charconv>
#include <cstring>
#include <regex>
#include <sstream>

#include "AdvSrc/AdvLib/script/adv_script.h"

namespace story_tool {
namespace {

// The match is exact and case-sensitive.
bool IsCommandName(const std::string& name)
{
    for (const char* known : advlib::kAdvCommandNames) {
        if (name == known)
            return true;
    }
    return false;
}

// One argument of a bare word: a number or a string.
bool ReadWord(const std::string& word, ScriptArgument& arg, std::string& fault)
{
    static const std::regex integer(R"([+-]?[0-9]+)");
    static const std::regex real(R"([+-]?([0-9]+\.[0-9]*|\.[0-9]+|[0-9]+)([eE][+-]?[0-9]+)?)");
    // std::from_chars accepts a leading minus but not a plus, so the plus is stepped over. Reading
    // word[0] needs a non-empty word, which SplitLine ensures.
    const char* first = word.data() + (word[0] == '+' ? 1 : 0);
    const char* last = word.data() + word.size();
    // Integers are tried first because the real pattern also matches plain digits. "12" becomes an
    // integer, "12." and "1e3" become floats, and "1x" falls through to a string.
    if (std::regex_match(word, integer)) {
        int32_t value = 0;
        const auto [end, ec] = std::from_chars(first, last, value);
        // The pattern has already settled the syntax, so what fails here is the range: 2147483647
        // passes and 2147483648 is refused rather than turned into a float.
        if (ec != std::errc() || end != last) {
            fault = "the integer " + word + " is out of range";
            return false;
        }
        arg = ScriptArgument::Int(value);
        return true;
    }
    if (std::regex_match(word, real)) {
        float value = 0.0f;
        const auto [end, ec] = std::from_chars(first, last, value);
        if (ec != std::errc() || end != last) {
            fault = "the number " + word + " is out of range";
            return false;
        }
        arg = ScriptArgument::Float(value);
        return true;
    }
    arg = ScriptArgument::Str(word);
    return true;
}

// The words of a line: false with the fault for an unclosed quote.
bool SplitLine(const std::string& line, std::vector<ScriptArgument>& words, std::string& fault)
{
    std::size_t at = 0;
    while (at < line.size()) {
        const char c = line[at];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++at;
            continue;
        }
        if (c == '#')
            return true;
        if (c == '"') {
            // The text runs to the next quote with no escapes, so it cannot contain one. It skips
            // ReadWord, which keeps "12" in quotes a string, and "" gives an empty string.
            const std::size_t close = line.find('"', at + 1);
            if (close == std::string::npos) {
                fault = "a quote is not closed";
                return false;
            }
            words.push_back(ScriptArgument::Str(line.substr(at + 1, close - at - 1)));
            at = close + 1;
            continue;
        }
        std::size_t end = at;
        // A '#' ends a bare word even without a blank before it: 3#x yields the integer 3 and the
        // rest is a comment. A quote inside a bare word is an ordinary character.
        while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '\r' && line[end] != '#')
            ++end;
        ScriptArgument arg;
        if (!ReadWord(line.substr(at, end - at), arg, fault))
            return false;
        words.push_back(arg);
        at = end;
    }
    return true;
}

}  // namespace

bool ParseStorySources(const std::vector<StorySource>& sources, std::vector<std::vector<ScriptCommand>>& commands,
                       std::string& error)
{
    commands.clear();
    // Counted outside the source loop because the block limit covers all sources together.
    int blocks = 0;
    for (const StorySource& source : sources) {
        // Added even for a source without commands, so commands[i] always belongs to sources[i].
        // The reference holds because nothing else is added to the outer vector until the next
        // source.
        std::vector<ScriptCommand>& file = commands.emplace_back();
        std::istringstream in(source.text);
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            // Clearing drops the commands of earlier sources too, so a caller never sees a partial
            // result. It also invalidates `file`, hence each use returns at once.
            const auto refuse = [&](const std::string& fault) {
                error = source.name + ":" + std::to_string(number) + ": " + fault;
                commands.clear();
                return false;
            };
            std::vector<ScriptArgument> words;
            std::string fault;
            if (!SplitLine(line, words, fault))
                return refuse(fault);
            if (words.empty())
                continue;
            if (words[0].type != ScriptArgument::kString || !IsCommandName(words[0].text))
                return refuse("unknown command " + (words[0].type == ScriptArgument::kString ? words[0].text : "(a number)"));
            ScriptCommand command{words[0].text, {words.begin() + 1, words.end()}};
            // Refusing here reports the line, where WriteStoryScript would throw for the same
            // excess.
            if (command.args.size() > std::size_t(advlib::kScriptArgCount))
                return refuse(command.name + " has more than 14 arguments");
            if (command.name == "sub") {
                // Starts at 1, so the first argument is exempt: "sub dummy" passes while "sub a
                // dummy" is refused. The writer reserves "dummy" as string 0, which unused slots
                // refer to.
                for (std::size_t k = 1; k < command.args.size(); ++k) {
                    const ScriptArgument& param = command.args[k];
                    if (param.type == ScriptArgument::kString && (param.text.empty() || param.text == "dummy"))
                        return refuse("a sub parameter may not be named \"" + param.text + "\"");
                }
            }
            // The && raises the counter only for these three commands, and the block that reaches
            // the limit exactly is still accepted.
            if ((command.name == "scene" || command.name == "sub" || command.name == "label") &&
                ++blocks > advlib::kScriptBlockCount)
                return refuse("more than 1024 scenes, subs and labels");
            file.push_back(std::move(command));
        }
    }
    return true;
}

}  // namespace story_tool

#include <filesystem>

#include "content/PackageWriter.h"

namespace story_tool {

bool CompileStoryPackage(const std::vector<StorySource>& sources, std::vector<uint8_t>& package, std::string& error)
{
    std::vector<std::vector<ScriptCommand>> files;
    if (!ParseStorySources(sources, files, error))
        return false;
    std::vector<content_tools::PackageEntry> entries;
    // Only the final path component without its last extension names the entry: "dir/a.txt"
    // becomes "a".
    for (std::size_t i = 0; i < sources.size(); ++i)
        entries.push_back({std::filesystem::path(sources[i].name).stem().string(), WriteStoryScript(files[i])});
    return content_tools::BuildPackage(entries, content_tools::PackageOptions{}, package, &error);
}

}  // namespace story_tool
