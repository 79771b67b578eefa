#pragma once
// Runs of the game binary driven by an input script, followed on stderr: the script pieces
// the screens' tests share (the start-up's answers, repeated presses), a run with the script
// and further variables, the frame a note came on and notes in order.
#include "app/GameBinaryFixture.h"
#include "support/SourcePaths.h"

namespace game_binary {

// Every `period` frames from `from` to `to`, the given lines (frame offsets within the
// period, then the rest of the script line).
inline std::string Cycle(int from, int to, int period, const std::vector<std::pair<int, std::string>>& lines)
{
    std::string out;
    for (int frame = from; frame < to; frame += period)
        for (const auto& [offset, rest] : lines)
            out += std::to_string(frame + offset) + " " + rest + "\n";
    return out;
}

// Presses after a wait line: each (offset, button) pressed for three frames.
inline std::string Steps(const std::vector<std::pair<int, std::string>>& steps)
{
    std::string out;
    for (const auto& [at, button] : steps)
        out += "+" + std::to_string(at) + " 0 " + button + "\n+" + std::to_string(at + 3) + " 0\n";
    return out;
}

// The start-up's questions answered on pad 0 (right onto OK, then A), up to `until`.
inline std::string PadAnswers(int until) { return Cycle(20, until, 20, {{0, "0 right"}, {3, "0"}, {6, "0 a"}, {9, "0"}}); }

// The same answers held five frames each, every 20 frames while a whole block of them ends
// before `until`; `lastAnswer` gets the frame of the last line (0 without one).
inline std::string StartUpAnswers(int until, int* lastAnswer)
{
    std::string out;
    *lastAnswer = 0;
    for (int f = 20; f + 15 < until; f += 20) {
        out += Cycle(f, f + 1, 20, {{0, "0 right"}, {5, "0"}, {10, "0 a"}, {15, "0"}});
        *lastAnswer = f + 15;
    }
    return out;
}

// Repeated presses that get a new player through the start-up's notices (right onto OK, A),
// the title (A), the agreements (down to scroll, start to agree) and the tutorial (A), and
// then walk the menu's entries (down) and decide them (A).
inline std::string NewPlayerScript(int until)
{
    std::string script;
    for (int frame = 20; frame < until; frame += 40) {
        script += std::to_string(frame) + " 0 right\n" + std::to_string(frame + 3) + " 0 down\n" +
                  std::to_string(frame + 9) + " 0\n" + std::to_string(frame + 12) + " 0 start\n" +
                  std::to_string(frame + 15) + " 0\n" + std::to_string(frame + 20) + " 0 a\n" +
                  std::to_string(frame + 23) + " 0\n";
    }
    return script;
}

// Online the first visit's registration asks for the player's name: its message window
// decided, `name` typed and taken, the confirmation answered yes (left onto it, A); then the
// start-up's answers go on (the main menu's tutorial) until `until` frames after the name
// was taken. Lines after a wait line: it follows a script's plain lines.
inline std::string RegistrationNameSteps(const std::string& name, int until)
{
    std::string out = "wait profile: name entry: message\n+20 0 a\n+23 0\n"
                      "wait profile: name entry: keyboard\n+20 text " +
                      name +
                      "\n+40 0 a\n+43 0\n"
                      "wait profile: name entry: confirm\n+30 0 left\n+33 0\n+50 0 a\n+53 0\n"
                      "wait profile: name entry: taken\n";
    for (int frame = 20; frame < until; frame += 40)
        out += "+" + std::to_string(frame) + " 0 right\n+" + std::to_string(frame + 3) + " 0 down\n+" +
               std::to_string(frame + 9) + " 0\n+" + std::to_string(frame + 12) + " 0 start\n+" +
               std::to_string(frame + 15) + " 0\n+" + std::to_string(frame + 20) + " 0 a\n+" +
               std::to_string(frame + 23) + " 0\n";
    return out;
}

// An input script whose steps may name the frame their gap ends on (`Mark`, 0 for a name no
// step gave), with the frames its steps start and end on and its last start-up answer.
struct MarkedScript {
    std::string text;
    int start = 0, end = 0, lastAnswer = 0;
    std::vector<std::pair<std::string, int>> marks;
    int Mark(const std::string& name) const
    {
        for (const auto& [n, frame] : marks)
            if (n == name)
                return frame;
        return 0;
    }
};

// The start-up's answers (right onto OK, A) to the main menu; then down twice onto the online
// match and A; later presses answer the flow's popups (right onto yes, A).
inline std::string OnlineEntryScript()
{
    std::string script;
    for (int frame = 20; frame < 130; frame += 30)
        script += std::to_string(frame) + " 0 right\n" + std::to_string(frame + 3) + " 0\n" +
                  std::to_string(frame + 6) + " 0 a\n" + std::to_string(frame + 9) + " 0\n";
    script += "200 0 down\n203 0\n230 0 down\n233 0\n260 0 a\n263 0\n";
    for (int frame = 400; frame < 1500; frame += 40)
        script += std::to_string(frame) + " 0 right\n" + std::to_string(frame + 3) + " 0\n" +
                  std::to_string(frame + 6) + " 0 a\n" + std::to_string(frame + 9) + " 0\n";
    return script;
}

class ScriptedGameBinary : public GameBinary {
protected:
    // Runs with the script (and FERROLUNE_INPUT_DEBUG, which says on stderr which script line
    // each frame took); the exit code. The save folder starts empty unless keepSave is set.
    int Run(const std::string& script, int frames, const std::vector<std::pair<std::string, std::string>>& env = {},
            bool headless = true)
    {
        fs::remove(dir_ / "stderr.txt");
        // Each run's reports are its own: a run that reports nothing leaves no file, so an
        // earlier (finding) run's would otherwise be read as this one's.
        fs::remove(dir_ / "assert.txt");
        if (!keepSave) {
            fs::remove_all(SaveFolder());
            fs::remove_all(dir_ / "xdg");
        }
        {
            std::ofstream out(dir_ / "script.txt");
            out << script;
        }
        env_.clear();
        env_.emplace_back("FERROLUNE_INPUT_SCRIPT", (dir_ / "script.txt").string());
        env_.emplace_back("FERROLUNE_INPUT_DEBUG", "1");
        for (const auto& e : env)
            env_.push_back(e);
        const pid_t pid = Start(frames, headless);
        return stopAtNote.empty() ? WaitOrKill(pid, 600) : WaitForNote(pid, 600);
    }
    // With `stopAtNote` set, a run ends as soon as that note is on stderr (0) rather than at its
    // frame budget: a finding run that needs only the frames up to it. -1 when it never came.
    std::string stopAtNote;
    int WaitForNote(pid_t pid, int seconds)
    {
        const auto end = std::chrono::steady_clock::now() + RunLimit(seconds);
        std::ifstream err;
        std::string seen;
        int status = 0;
        for (;;) {
            // Looked at before the read, so that a run that ended has all its notes read.
            const bool ended = waitpid(pid, &status, WNOHANG) != 0;
            if (!err.is_open())
                err.open(dir_ / "stderr.txt", std::ios::binary);
            if (err.is_open()) {
                err.clear();
                // What came since the last look, after the tail that may hold half the note.
                seen.append(std::istreambuf_iterator<char>(err), std::istreambuf_iterator<char>());
                if (seen.find(stopAtNote) != std::string::npos) {
                    if (!ended) {
                        kill(pid, SIGKILL);
                        waitpid(pid, &status, 0);
                    }
                    return 0;
                }
                if (seen.size() > stopAtNote.size())
                    seen.erase(0, seen.size() - stopAtNote.size());
            }
            if (ended)
                return -1;
            if (std::chrono::steady_clock::now() > end) {
                kill(pid, SIGKILL);
                waitpid(pid, &status, 0);
                return -1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    // The frame of the last script line taken before `line` appeared on stderr (-1: none).
    int FrameBefore(const std::string& line) const
    {
        const std::string err = Stderr();
        const size_t at = err.find(line);
        if (at == std::string::npos)
            return -1;
        const std::string head = "input script: frame ";
        const size_t last = err.rfind(head, at);
        return last == std::string::npos ? -1 : std::atoi(err.c_str() + last + head.size());
    }
    // The match frame of the last match line taken before `line` appeared (-1: none).
    int MatchFrameBefore(const std::string& line) const
    {
        const std::string err = Stderr();
        const size_t at = err.find(line);
        const std::string head = ": m";
        const size_t last = at == std::string::npos ? std::string::npos : err.rfind(head, at);
        return last == std::string::npos ? -1 : std::atoi(err.c_str() + last + head.size());
    }
    // Each line after the one before it.
    void ExpectInOrder(const std::vector<std::string>& lines) const
    {
        const std::string err = Stderr();
        size_t at = 0;
        for (const std::string& line : lines) {
            const size_t next = err.find(line, at);
            ASSERT_NE(next, std::string::npos) << line << "\n" << err.substr(err.size() > 6000 ? err.size() - 6000 : 0);
            at = next;
        }
    }

    // Runs ferrolune-save on the description into the run's data home (its stderr in
    // "save-tool.txt"); the tool's exit code. A run keeps that save with keepSave.
    int WriteSaveWithTool(const std::string& description)
    {
        fs::remove_all(dir_ / "xdg");
        {
            std::ofstream out(dir_ / "save.json");
            out << description;
        }
        const std::string catalogue = test_support::SourceDir() + "/content/test/src/clubroom/catalogue.json";
        const pid_t pid = fork();
        if (pid == 0) {
            const int err = open((dir_ / "save-tool.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (err >= 0)
                dup2(err, 2);
            execl(test_support::SaveTool(), test_support::SaveTool(), (dir_ / "save.json").c_str(),
                  (dir_ / "xdg").c_str(), catalogue.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // A player who was here before: registered as "Tester", the agreements accepted, the
    // menu's tutorial seen or not, the further flag-word bits given and what `more` writes.
    void PrepareSave(bool tutorialSeen, int32_t moreFlags = 0, const std::function<void(SystemData&)>& more = {})
    {
        fs::remove_all(dir_ / "xdg");
        WriteSaveFile([tutorialSeen, moreFlags, &more](SystemData& r) {
            r.profile.changeTime = 1700000000;
            r.agreementLevel = 100;
            if (tutorialSeen)
                r.flagWord |= 2048;
            r.flagWord |= moreFlags;
            const char16_t name[] = u"Tester";
            auto* field = reinterpret_cast<uint8_t*>(&r) + CSaveDataManager::kProfileSection;
            for (size_t i = 0; i < 6; ++i) {
                field[2 * i] = uint8_t(name[i]);
                field[2 * i + 1] = 0;
            }
            if (more)
                more(r);
        });
        keepSave = true;
    }

    bool keepSave = false;

    // The player name of the save file's record (empty without a whole record).
    std::u16string SavedName() const
    {
        const std::string bytes = ReadText(SaveFolder() / "save.dat");
        std::u16string name;
        if (bytes.size() != size_t(SystemData::kSize))
            return name;
        for (size_t i = CSaveDataManager::kProfileSection; i + 1 < bytes.size(); i += 2) {
            const char16_t unit = char16_t(uint8_t(bytes[i]) | (uint8_t(bytes[i + 1]) << 8));
            if (unit == 0)
                break;
            name.push_back(unit);
        }
        return name;
    }
};

} // namespace game_binary
