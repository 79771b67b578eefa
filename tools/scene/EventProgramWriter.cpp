/*
 * Compiles event text into commands, and commands into the binary container. The parser splits
 * each line into words that remember whether they were quoted, then checks the name and sorts
 * operands into integers and strings. The writer is a separate step: it gathers all strings into
 * one table first, because the size of that table decides where the later sections begin. It then
 * fills a zeroed buffer of the final size.
 */
#include "scene/EventProgramWriter.h"

#include <cerrno>
#include <cstdlib>
#include <map>
#include <sstream>

namespace scene_tools {

namespace {

// Writes low byte first into space that must already exist; it never grows the buffer.
void Put32(std::vector<uint8_t>& out, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out[at + size_t(i)] = uint8_t(v >> (8 * i));
}

bool ReadInteger(const std::string& word, int32_t& out)
{
    errno = 0;
    char* end = nullptr;
    // Base 0 accepts prefixes: "0x10" is 16 and "010" is 8. The range runs from INT32_MIN to
    // UINT32_MAX, so a mask such as 0xFFFFFFFF is accepted and stored as -1. errno is cleared
    // first because strtoll sets it on overflow but does not reset it on success.
    const long long v = std::strtoll(word.c_str(), &end, 0);
    if (word.empty() || errno != 0 || *end != '\0' || v < INT32_MIN || v > UINT32_MAX)
        return false;
    out = int32_t(uint32_t(v));
    return true;
}

} // namespace

std::vector<uint8_t> WriteEventProgram(const std::vector<EventCommand>& commands)
{
    std::vector<std::string> strings{""};
    std::map<std::string, uint32_t> index{{"", 0}};
    // Returns the index of an equal string already in the table, or appends a new one. Command
    // names and string operands share the table.
    const auto intern = [&](const std::string& s) {
        const auto found = index.find(s);
        if (found != index.end())
            return found->second;
        strings.push_back(s);
        return index[s] = uint32_t(strings.size() - 1);
    };
    std::vector<std::vector<uint32_t>> words;
    for (const EventCommand& c : commands) {
        // One word for the name and four for operands. Unused operands stay 0, and nothing in the
        // container tells a string index from an integer.
        std::vector<uint32_t> w(5, 0);
        w[0] = intern(c.name);
        for (size_t i = 0; i < c.operands.size() && i < 4; ++i)
            w[i + 1] = c.operands[i].isString ? intern(c.operands[i].text) : uint32_t(c.operands[i].value);
        words.push_back(w);
    }
    // Sections follow each other: 32 bytes of header, 64 a command, 16 a string entry, then the
    // text. A lone EventEnd has the strings "" and "EventEnd", so entries start at 96, text at
    // 128, and the text takes 1 + 9 = 10 bytes.
    const size_t header = 32, records = header, entries = records + 64 * commands.size(),
                 data = entries + 16 * strings.size();
    size_t dataSize = 0;
    for (const std::string& s : strings)
        dataSize += s.size() + 1;
    std::vector<uint8_t> out(data + dataSize, 0);
    out[0] = 'E', out[1] = 'V', out[2] = 'P', out[3] = '0';
    Put32(out, 4, uint32_t(commands.size()));
    Put32(out, 8, uint32_t(records));
    Put32(out, 12, uint32_t(entries));
    Put32(out, 16, uint32_t(strings.size()));
    Put32(out, 20, uint32_t(data));
    Put32(out, 24, uint32_t(dataSize));
    for (size_t k = 0; k < words.size(); ++k)
        for (size_t w = 0; w < 5; ++w)
            Put32(out, records + 64 * k + 4 * w, words[k][w]);
    size_t at = 0;
    for (size_t i = 0; i < strings.size(); ++i) {
        // Offsets count from the start of the text section, not of the file: in that example they
        // are 0 and 1.
        Put32(out, entries + 16 * i, uint32_t(at));
        for (char ch : strings[i])
            out[data + at++] = uint8_t(ch);
        out[data + at++] = 0;
    }
    return out;
}

bool ParseEventSource(const std::string& source, const std::string& sourceName, std::vector<EventCommand>& out,
                      std::string* error)
{
    out.clear();
    std::istringstream in(source);
    std::string line;
    int lineNumber = 0;
    const auto fail = [&](const std::string& why) {
        if (error)
            *error = sourceName + ":" + std::to_string(lineNumber) + ": " + why;
        return false;
    };
    while (std::getline(in, line)) {
        ++lineNumber;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // Words: quoted strings keep their blanks and a '#'; elsewhere '#' starts a comment.
        std::vector<std::pair<std::string, bool>> words;   // text, quoted
        for (size_t i = 0; i < line.size();) {
            const char c = line[i];
            if (c == ' ' || c == '\t') {
                ++i;
            } else if (c == '#') {
                break;
            } else if (c == '"') {
                std::string text;
                size_t j = i + 1;
                for (; j < line.size() && line[j] != '"'; ++j) {
                    // A backslash takes the next character as it is, so \" puts a quote in the
                    // text and \n gives a plain n.
                    if (line[j] == '\\' && j + 1 < line.size())
                        ++j;
                    text += line[j];
                }
                if (j >= line.size())
                    return fail("a string is not closed");
                words.emplace_back(text, true);
                i = j + 1;
            } else {
                size_t j = i;
                while (j < line.size() && line[j] != ' ' && line[j] != '\t' && line[j] != '#')
                    ++j;
                words.emplace_back(line.substr(i, j - i), false);
                i = j;
            }
        }
        if (words.empty())
            continue;
        if (words[0].second)
            return fail("a line starts with a command name, not a string");
        EventCommand command;
        // The prefix is dropped, so both spellings give the same command. "Evt_" alone leaves an
        // empty name, which the next test refuses.
        command.name = words[0].first.rfind("Evt_", 0) == 0 ? words[0].first.substr(4) : words[0].first;
        if (command.name.empty() || command.name.size() > 27)
            return fail("\"" + words[0].first + "\": a command name has 1 to 27 characters after \"Evt_\"");
        if (words.size() > 5)
            return fail("a command takes at most 4 operands");
        for (size_t i = 1; i < words.size(); ++i) {
            EventOperand operand;
            // A quoted "30" stays a string. An unquoted number out of range, such as 5000000000,
            // fails ReadInteger and also becomes a string instead of an error.
            if (words[i].second || !ReadInteger(words[i].first, operand.value)) {
                operand.isString = true;
                operand.text = words[i].first;
                if (operand.text.size() > 31 && !words[i].second)
                    return fail("\"" + operand.text + "\": names have at most 31 characters");
            }
            command.operands.push_back(operand);
        }
        out.push_back(std::move(command));
    }
    return true;
}

} // namespace scene_tools
