/*
 * Compiles scene script text, one line at a time, into entries of numbered commands with up to
 * seven operands and a shared string table. Each line is split into words, then handled as a
 * keyword or as a command added to the latest entry. Opcodes are settled at once, so numbering and
 * class declarations must come before the commands that rely on them. References to entries are
 * only noted and are filled in at the end, which lets a script name an entry that comes later. The
 * first error stops the compile.
 */
#include "scene/ScriptCompiler.h"

#include <cerrno>
#include <cstdlib>
#include <map>
#include <sstream>

#include "TZSrc/Scene/GAME_CETCOlderNumberings.h"

namespace scene_tools {

namespace {

// An @entry operand waiting for its number. The place is kept as indexes, since the vectors of
// entries and commands grow while lines are read and pointers into them would go stale. The line
// is kept so that a late error can still name it.
struct PendingEntryRef {
    size_t entry, command;
    int operand;
    std::string name;
    int line;
};

class Compiler {
public:
    Compiler(const std::string& sourceName, Script& script) : m_name(sourceName), m_script(script) {}

    bool Line(const std::string& text, int line)
    {
        m_line = line;
        size_t at = 0;
        // The two lists run in parallel: each word pushed needs its quoted flag pushed too, as
        // later checks read both at the same index.
        std::vector<std::string> words;
        std::vector<bool> quoted;
        while (true) {
            // A carriage return counts as a blank, so sources with Windows line ends compile the
            // same.
            while (at < text.size() && (text[at] == ' ' || text[at] == '\t' || text[at] == '\r'))
                ++at;
            if (at >= text.size() || text[at] == '#')
                break;
            if (text[at] == '"') {
                std::string value;
                ++at;
                bool closed = false;
                while (at < text.size()) {
                    const char c = text[at++];
                    if (c == '"') {
                        closed = true;
                        break;
                    }
                    // The character after a backslash is taken literally, which is how a quote
                    // gets into a text. A backslash that ends the line is kept, and the text is
                    // then reported as not closed.
                    if (c == '\\' && at < text.size())
                        value += text[at++];
                    else
                        value += c;
                }
                if (!closed)
                    return Fail("a text operand is not closed with \"");
                words.push_back(value);
                quoted.push_back(true);
                continue;
            }
            const size_t start = at;
            while (at < text.size() && text[at] != ' ' && text[at] != '\t' && text[at] != '\r' && text[at] != '#')
                ++at;
            words.push_back(text.substr(start, at - start));
            quoted.push_back(false);
        }
        if (words.empty())
            return true;
        if (quoted[0])
            return Fail("a line starts with a text instead of a command");
        if (words[0] == "entry")
            return Entry(words);
        if (words[0] == "command")
            return Declare(words, quoted);
        if (words[0] == "numbering")
            return Numbering(words, quoted);
        // This has to come before the use of entries.back() below, which needs at least one entry.
        if (m_script.entries.empty())
            return Fail("command \"" + words[0] + "\" before the first entry");
        size_t first = 1;
        int32_t opcode = 0;
        // A raw opcode is used as given: it is not passed through the numbering, and its operands
        // start one word later, so "op 12 5" has the single operand 5.
        if (words[0] == "op") {
            if (words.size() < 2 || quoted[1] || !Integer(words[1], opcode))
                return Fail("op needs an opcode number");
            first = 2;
        } else if (const CommandName* command = FindCommandName(words[0])) {
            // Common names are looked up before class commands. Declare refuses common names, so
            // the two sets cannot overlap.
            opcode = OpcodeOfCommon(command->opcode);
            // A negative result means that the chosen older list has no such command.
            if (opcode < 0)
                return Fail("common command \"" + words[0] + "\" has no number in the " + m_numberingName +
                            " numbering");
        } else if (const auto declared = m_classCommands.find(words[0]); declared != m_classCommands.end()) {
            opcode = declared->second;
        } else {
            return Fail("unknown command \"" + words[0] + "\"");
        }
        // Keeps the operand index below within 0 to 6.
        if (words.size() - first > 7)
            return Fail("more than seven operands");
        ScriptCommand command;
        command.opcode = opcode;
        ScriptEntry& entry = m_script.entries.back();
        for (size_t i = first; i < words.size(); ++i) {
            const int operand = int(i - first);
            if (quoted[i]) {
                command.operands[operand] = StringIndex(words[i]);
            } else if (words[i][0] == '@') {
                // The command is not in the entry yet, so the current size of the list is the
                // index it gets from the push_back below. Its operand keeps its initial value
                // until Finish.
                m_refs.push_back({m_script.entries.size() - 1, entry.commands.size(), operand, words[i].substr(1), line});
            } else if (!Integer(words[i], command.operands[operand])) {
                return Fail("operand \"" + words[i] + "\" is not a number, a \"text\" or an @entry");
            }
        }
        entry.commands.push_back(command);
        return true;
    }

    // Call once, after the last line. Entry names are complete only then, so a reference can point
    // forward: with entries A and B, "@B" inside A becomes 1.
    bool Finish()
    {
        if (m_script.entries.empty()) {
            m_line = 0;
            return Fail("the source has no entry");
        }
        for (const PendingEntryRef& ref : m_refs) {
            const auto found = m_entries.find(ref.name);
            if (found == m_entries.end()) {
                // Moves the reported position back to the line that made the reference, since
                // m_line still holds the last line read.
                m_line = ref.line;
                return Fail("no entry is named \"" + ref.name + "\"");
            }
            m_script.entries[ref.entry].commands[ref.command].operands[ref.operand] = found->second;
        }
        return true;
    }

    std::string error;

private:
    bool Entry(const std::vector<std::string>& words)
    {
        if (words.size() != 2)
            return Fail("entry needs exactly one name");
        const std::string& name = words[1];
        if (name.size() > 31)
            return Fail("entry name \"" + name + "\" is longer than 31 characters");
        // The name gets the index its entry is about to take, so this must run before the
        // push_back; the first entry is 0. emplace leaves the map alone on a duplicate and reports
        // it.
        if (!m_entries.emplace(name, int32_t(m_script.entries.size())).second)
            return Fail("entry \"" + name + "\" is named twice");
        m_script.entries.push_back({name, {}});
        return true;
    }

    // "command NAME OPCODE": a class command of the scene's body, by name from here on.
    bool Declare(const std::vector<std::string>& words, const std::vector<bool>& quoted)
    {
        int32_t opcode = 0;
        // Negative opcodes are refused, which also shuts out 0x80000000 and above, because Integer
        // wraps those to negative values.
        if (words.size() != 3 || quoted[1] || quoted[2] || !Integer(words[2], opcode) || opcode < 0)
            return Fail("command needs a name and an opcode number");
        const std::string& name = words[1];
        // The check ignores the numbering, so a common name stays reserved even where the chosen
        // older list has no number for it.
        if (name == "entry" || name == "op" || name == "command" || name == "numbering" || FindCommandName(name))
            return Fail("command \"" + name + "\" is a common command or a keyword");
        if (!m_classCommands.emplace(name, opcode).second)
            return Fail("command \"" + name + "\" is declared twice");
        return true;
    }

    // "numbering first-older | second-older | current": the numbers the common commands'
    // names compile to, for a body that keeps an older list; once, before the first entry.
    bool Numbering(const std::vector<std::string>& words, const std::vector<bool>& quoted)
    {
        if (words.size() != 2 || quoted[1])
            return Fail("numbering needs one of first-older, second-older, current");
        // Commands get their numbers as they are read, so a change after the first entry would
        // leave earlier commands with the other list's numbers. The separate flag is needed
        // because "current" does not change m_numbering, and a repeat would go unnoticed.
        if (!m_script.entries.empty() || m_numberingSet)
            return Fail("numbering comes once, before the first entry");
        if (words[1] == "first-older")
            m_numbering = kFirstOlder;
        else if (words[1] == "second-older")
            m_numbering = kSecondOlder;
        else if (words[1] != "current")
            return Fail("unknown numbering \"" + words[1] + "\" (first-older, second-older, current)");
        m_numberingName = words[1];
        m_numberingSet = true;
        return true;
    }

    // Maps a number of the current list to the selected older one; with the current numbering it
    // is returned unchanged.
    int32_t OpcodeOfCommon(int32_t common) const
    {
        switch (m_numbering) {
        case kFirstOlder: return CommonToOlder(kFirstOlderShifts, common);
        case kSecondOlder: return CommonToOlder(kSecondOlderShifts, common);
        default: return common;
        }
    }

    // Equal texts share one index. A new text takes the table's size before it is added, so the
    // map and m_script.strings must only grow together.
    int32_t StringIndex(const std::string& text)
    {
        const auto found = m_strings.find(text);
        if (found != m_strings.end())
            return found->second;
        const int32_t index = int32_t(m_script.strings.size());
        m_script.strings.push_back(text);
        m_strings.emplace(text, index);
        return index;
    }

    static bool Integer(const std::string& word, int32_t& out)
    {
        if (word.empty())
            return false;
        errno = 0;
        char* end = nullptr;
        const long long value = std::strtoll(word.c_str(), &end, 0);
        // The upper limit is the unsigned one, so a mask can be written in full: 0xFFFFFFFF and -1
        // both give -1.
        if (errno != 0 || *end != '\0' || value < INT32_MIN || value > UINT32_MAX)
            return false;
        out = int32_t(uint32_t(value));
        return true;
    }

    // Always returns false, so a caller can record the message and leave in one statement. It uses
    // m_line, which must be set beforehand.
    bool Fail(const std::string& what)
    {
        error = m_name + ":" + std::to_string(m_line) + ": " + what;
        return false;
    }

    std::string m_name;
    // Refers to the caller's script, which is filled in place and must outlive the compiler.
    Script& m_script;
    int m_line = 0;
    std::map<std::string, int32_t> m_entries;
    std::map<std::string, int32_t> m_strings;
    std::map<std::string, int32_t> m_classCommands;
    std::vector<PendingEntryRef> m_refs;
    enum { kCurrent, kFirstOlder, kSecondOlder } m_numbering = kCurrent;
    std::string m_numberingName = "current";
    bool m_numberingSet = false;
};

} // namespace

bool CompileScript(const std::string& source, const std::string& sourceName, Script& script, std::string* error)
{
    // Clears an earlier result, since entry and string indexes are taken from the current sizes.
    // After a failure the script holds whatever was compiled up to the error and should not be
    // used.
    script = Script{};
    Compiler compiler(sourceName, script);
    std::istringstream lines(source);
    std::string line;
    int number = 0;
    // The number is raised before each call, so messages count lines from 1.
    while (std::getline(lines, line))
        if (!compiler.Line(line, ++number)) {
            if (error)
                *error = compiler.error;
            return false;
        }
    if (!compiler.Finish()) {
        if (error)
            *error = compiler.error;
        return false;
    }
    return true;
}

} // namespace scene_tools
