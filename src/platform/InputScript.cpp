#include "platform/InputScript.h"

#include "platform/PathsIO.h"
#include "platform/TextInput.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

namespace plat::input {

namespace {

struct NamedBit {
    const char* name;
    uint16_t bit;
};
constexpr NamedBit kButtons[] = {
    {"up", kPadDpadUp},          {"down", kPadDpadDown},        {"left", kPadDpadLeft}, {"right", kPadDpadRight},
    {"start", kPadStart},        {"back", kPadBack},            {"l3", kPadLeftThumb},  {"r3", kPadRightThumb},
    {"lb", kPadLeftShoulder},    {"rb", kPadRightShoulder},     {"a", kPadA},           {"b", kPadB},
    {"x", kPadX},                {"y", kPadY},
};

struct NamedKey {
    const char* name;
    uint8_t code;
};
constexpr NamedKey kKeys[] = {
    {"enter", 0x0D}, {"escape", 0x1B}, {"esc", 0x1B},     {"space", 0x20}, {"tab", 0x09},  {"backspace", 0x08},
    {"left", 0x25},  {"up", 0x26},     {"right", 0x27},   {"down", 0x28},  {"shift", 0xA0}, {"ctrl", 0xA2},
    {"alt", 0xA4},   {"delete", 0x2E}, {"home", 0x24},    {"end", 0x23},
};

std::string Lower(std::string s)
{
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// A whole-word integer in [lo, hi] (decimal, or hexadecimal with 0x).
bool ReadInt(const std::string& s, long lo, long hi, long& out)
{
    if (s.empty())
        return false;
    errno = 0;
    char* end = nullptr;
    const long v = std::strtol(s.c_str(), &end, 0);
    if (errno != 0 || end == s.c_str() || *end != '\0' || v < lo || v > hi)
        return false;
    out = v;
    return true;
}

bool ReadKey(const std::string& word, uint8_t& code)
{
    for (const NamedKey& k : kKeys)
        if (word == k.name) {
            code = k.code;
            return true;
        }
    if (word.size() == 1 && ((word[0] >= 'a' && word[0] <= 'z') || (word[0] >= '0' && word[0] <= '9'))) {
        code = static_cast<uint8_t>(std::toupper(static_cast<unsigned char>(word[0])));
        return true;
    }
    long v = 0;
    if (word.size() >= 2 && word[0] == 'f' && ReadInt(word.substr(1), 1, 24, v) && word[1] != '0') {
        code = static_cast<uint8_t>(0x70 + v - 1);
        return true;
    }
    if (word.rfind("0x", 0) == 0 && ReadInt(word, 1, 255, v)) {
        code = static_cast<uint8_t>(v);
        return true;
    }
    return false;
}

// One pad word: a button, a full trigger, or name=value. Empty on success, else the reason.
std::string ReadPadWord(const std::string& word, ScriptStep& step)
{
    if (word == "none")
        return {};
    if (word == "unplug") {
        step.unplugged = true;
        return {};
    }
    for (const NamedBit& b : kButtons)
        if (word == b.name) {
            step.state.buttons |= b.bit;
            return {};
        }
    if (word == "lt" || word == "rt") {
        (word == "lt" ? step.state.leftTrigger : step.state.rightTrigger) = 255;
        return {};
    }
    const size_t eq = word.find('=');
    if (eq != std::string::npos) {
        const std::string name = word.substr(0, eq), value = word.substr(eq + 1);
        long v = 0;
        if (name == "lt" || name == "rt") {
            if (!ReadInt(value, 0, 255, v))
                return "\"" + word + "\": a trigger takes 0 to 255";
            (name == "lt" ? step.state.leftTrigger : step.state.rightTrigger) = static_cast<uint8_t>(v);
            return {};
        }
        int16_t* axis = name == "lx" ? &step.state.thumbLX
                        : name == "ly" ? &step.state.thumbLY
                        : name == "rx" ? &step.state.thumbRX
                        : name == "ry" ? &step.state.thumbRY
                                       : nullptr;
        if (axis) {
            if (!ReadInt(value, -32768, 32767, v))
                return "\"" + word + "\": a stick takes -32768 to 32767";
            *axis = static_cast<int16_t>(v);
            return {};
        }
    }
    return "\"" + word + "\" is no pad button (up down left right start back l3 r3 lb rb a b x y lt rt, "
                         "lt= rt= lx= ly= rx= ry=, none, unplug)";
}

struct ScriptState {
    std::mutex lock;
    bool installed = false;
    std::vector<ScriptStep> steps;
    size_t next = 0;              // first step not yet in effect
    size_t firstMatch = 0;        // index of the first match line (firstSegment without)
    size_t firstSegment = 0;      // index of the first wait line (steps.size() without)
    bool hasMatchLines = false;
    bool matchStarted = false;
    // The wait line watched (steps.size(): none), satisfied by a note of frame waitOrigin;
    // the "+N" lines taking effect count from segmentOrigin.
    size_t watched = 0;
    bool waitSatisfied = false;
    uint32_t waitOrigin = 0;
    uint32_t segmentOrigin = 0;
    uint32_t matchOrigin = 0;     // the loop frame before the match's first frame
    uint32_t lastFrame = 0;       // the frame last advanced to
    uint32_t matchFirstFrame = 0; // the frame of the match's first frame, 0 before
    bool padDriven[kPadSlots] = {};
    bool padPresent[kPadSlots] = {};
    uint32_t padConnection[kPadSlots] = {};   // new each time the script plugs the pad in
    PadState pads[kPadSlots];
    bool keysDriven = false;
    uint8_t keys[256] = {};
    uint32_t nextPacket = 1;
    uint32_t nextConnection = 1;
};

ScriptState& S()
{
    static ScriptState s;
    return s;
}

// The text of a "text" line: the raw line (its comment sign kept) after the frame, the word
// and the one blank after it.
std::string TypedText(std::string raw)
{
    if (!raw.empty() && raw.back() == '\r')
        raw.pop_back();
    size_t at = raw.find_first_not_of(" \t");
    at = raw.find_first_of(" \t", at);          // past the frame
    at = raw.find_first_not_of(" \t", at);      // the word
    at = at == std::string::npos ? at : raw.find_first_of(" \t", at);
    return at == std::string::npos ? std::string() : raw.substr(at + 1);
}

} // namespace

bool ParseInputScript(const std::string& text, std::vector<ScriptStep>& out, std::string* error)
{
    out.clear();
    std::istringstream in(text);
    std::string raw;
    int lineNumber = 0;
    int segments = 0;   // wait lines so far
    const auto fail = [&](const std::string& why) {
        if (error)
            *error = "line " + std::to_string(lineNumber) + ": " + why;
        out.clear();
        return false;
    };
    while (std::getline(in, raw)) {
        ++lineNumber;
        std::string line = raw.substr(0, raw.find('#'));
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::istringstream words(line);
        std::string frameWord, padWord;
        if (!(words >> frameWord))
            continue;
        ScriptStep step;
        step.line = lineNumber;
        step.text = line.substr(line.find_first_not_of(" \t"));
        while (!step.text.empty() && (step.text.back() == ' ' || step.text.back() == '\t'))
            step.text.pop_back();
        if (Lower(frameWord) == "wait") {
            // The rest of the line, its comment gone and its blanks trimmed.
            std::string awaited;
            std::getline(words, awaited);
            const size_t first = awaited.find_first_not_of(" \t");
            awaited = first == std::string::npos ? std::string() : awaited.substr(first);
            while (!awaited.empty() && (awaited.back() == ' ' || awaited.back() == '\t'))
                awaited.pop_back();
            if (awaited.empty())
                return fail("a wait line needs the start of the stderr line it waits for");
            step.pad = kScriptWait;
            step.typed = awaited;
            step.segment = ++segments;
            out.push_back(std::move(step));
            continue;
        }
        const std::string written = frameWord;
        long frame = 0;
        if (frameWord.size() > 1 && (frameWord[0] == 'm' || frameWord[0] == 'M')) {
            step.matchRelative = true;
            frameWord.erase(0, 1);
        } else if (frameWord.size() > 1 && frameWord[0] == '+') {
            if (segments == 0)
                return fail("\"" + written + "\" counts from a wait line, and none came before it");
            frameWord.erase(0, 1);
        }
        const bool digits = !frameWord.empty() && frameWord[0] >= '0' && frameWord[0] <= '9';
        if (!digits || !ReadInt(frameWord, 1, 0x7FFFFFFF, frame))
            return fail("\"" + written + "\" is no frame (1 or more, m1 or more, or +1 or more after a wait)");
        if (segments > 0 && written[0] != '+')
            return fail("\"" + written + "\": after a wait line every line counts from it (+1 or more)");
        step.segment = segments;
        step.frame = static_cast<uint32_t>(frame);
        if (!(words >> padWord))
            return fail("a pad (0 to 3) or \"key\" must follow the frame");
        padWord = Lower(padWord);
        long pad = 0;
        if (padWord == "text") {
            // Everything after the word and one blank, as written (a comment sign included).
            step.pad = kScriptText;
            step.typed = TypedText(raw);
            // The line as written, its text whole.
            step.text = raw.substr(raw.find_first_not_of(" \t"));
            if (!step.text.empty() && step.text.back() == '\r')
                step.text.pop_back();
            if (step.typed.empty())
                return fail("a text line needs the text to type");
            out.push_back(std::move(step));
            continue;
        }
        if (padWord == "key" || padWord == "keys")
            step.pad = kScriptKeyboard;
        else if (ReadInt(padWord, 0, kPadSlots - 1, pad))
            step.pad = static_cast<int>(pad);
        else
            return fail("\"" + padWord + "\" is no pad (0 to 3) nor \"key\"");
        std::string word;
        while (words >> word) {
            word = Lower(word);
            if (step.pad == kScriptKeyboard) {
                if (word == "none")
                    continue;
                uint8_t code = 0;
                if (!ReadKey(word, code))
                    return fail("\"" + word + "\" is no key (a name such as enter or a, or a code 0x01 to 0xFF)");
                step.keys.push_back(code);
            } else if (std::string why = ReadPadWord(word, step); !why.empty()) {
                return fail(why);
            }
        }
        if (step.unplugged && (step.state.buttons || step.state.leftTrigger || step.state.rightTrigger ||
                               step.state.thumbLX || step.state.thumbLY || step.state.thumbRX || step.state.thumbRY))
            return fail("an unplugged pad holds nothing");
        out.push_back(std::move(step));
    }
    // The plain lines by frame, then the match lines by frame; then each wait line with its
    // own lines by frame after it.
    std::stable_sort(out.begin(), out.end(), [](const ScriptStep& a, const ScriptStep& b) {
        if (a.segment != b.segment)
            return a.segment < b.segment;
        if (a.pad == kScriptWait || b.pad == kScriptWait)
            return a.pad == kScriptWait && b.pad != kScriptWait;
        return a.matchRelative != b.matchRelative ? !a.matchRelative : a.frame < b.frame;
    });
    return true;
}

bool LoadInputScriptFile(const std::string& path, std::vector<ScriptStep>& out, std::string* error)
{
    // A regular file of a sensible size only: a device would never end, a FIFO might never
    // be written.
    std::string text;
    FileProblem problem = FileProblem::None;
    int number = 0;
    bool tooLarge = false;
    if (!ReadWholeFile(path, text, kMaxInputScriptBytes, &problem, &number, &tooLarge)) {
        if (error)
            *error = path + (tooLarge ? " is larger than an input script may be (" +
                                            std::to_string(kMaxInputScriptBytes >> 20) + " MiB)"
                                      : " " + DescribeFileProblem(problem, number));
        return false;
    }
    std::string why;
    if (!ParseInputScript(text, out, &why)) {
        if (error)
            *error = path + ": " + why;
        return false;
    }
    return true;
}

namespace {
// Back to "nothing scripted"; the packet counter runs on so that a new script's pads never
// repeat an old packet number.
void ResetLocked(ScriptState& s)
{
    s.installed = false;
    s.steps.clear();
    s.next = 0;
    s.firstMatch = 0;
    s.firstSegment = 0;
    s.hasMatchLines = false;
    s.watched = 0;
    s.waitSatisfied = false;
    s.waitOrigin = s.segmentOrigin = 0;
    s.matchStarted = false;
    s.matchOrigin = 0;
    s.lastFrame = 0;
    s.matchFirstFrame = 0;
    for (int i = 0; i < kPadSlots; ++i) {
        s.padDriven[i] = s.padPresent[i] = false;
        s.pads[i] = PadState{};
    }
    s.keysDriven = false;
    std::memset(s.keys, 0, sizeof s.keys);
}
} // namespace

void InstallInputScript(std::vector<ScriptStep> steps)
{
    std::lock_guard<std::mutex> g(S().lock);
    ResetLocked(S());
    S().installed = true;
    S().steps = std::move(steps);
    ScriptState& s = S();
    s.firstSegment = s.steps.size();
    for (size_t i = 0; i < s.steps.size(); ++i)
        if (s.steps[i].segment > 0) {
            s.firstSegment = i;
            break;
        }
    s.watched = s.firstSegment;
    s.firstMatch = s.firstSegment;
    for (size_t i = 0; i < s.firstSegment; ++i)
        if (s.steps[i].matchRelative) {
            s.firstMatch = i;
            s.hasMatchLines = true;
            break;
        }
}

void StartInputScriptMatch()
{
    std::lock_guard<std::mutex> g(S().lock);
    ScriptState& s = S();
    if (s.matchFirstFrame == 0)
        s.matchFirstFrame = s.lastFrame;
    if (!s.installed || s.matchStarted || !s.hasMatchLines)
        return;
    s.matchStarted = true;
    // The match's first frame has read its pads: "mN" is read from the match's frame N on.
    s.matchOrigin = s.lastFrame > 0 ? s.lastFrame - 1 : 0;
    s.next = std::max(s.next, s.firstMatch);
}

void ClearInputScript()
{
    std::lock_guard<std::mutex> g(S().lock);
    ResetLocked(S());
}

bool IsInputScriptInstalled()
{
    std::lock_guard<std::mutex> g(S().lock);
    return S().installed;
}

uint32_t InputScriptMatchFirstFrame()
{
    std::lock_guard<std::mutex> g(S().lock);
    return S().matchFirstFrame;
}

uint32_t InputScriptLastWaitFrame()
{
    std::lock_guard<std::mutex> g(S().lock);
    const ScriptState& s = S();
    // `watched` runs past the end once the last wait was answered and the script moved on.
    return s.installed && s.firstSegment < s.steps.size() && s.watched >= s.steps.size() ? s.segmentOrigin : 0;
}

uint32_t InputScriptLastFrame()
{
    std::lock_guard<std::mutex> g(S().lock);
    const ScriptState& s = S();
    return s.installed && s.firstMatch > 0 ? s.steps[s.firstMatch - 1].frame : 0;
}

void NoteInputScriptText(const std::string& line)
{
    std::lock_guard<std::mutex> g(S().lock);
    ScriptState& s = S();
    if (!s.installed || s.waitSatisfied || s.watched >= s.steps.size())
        return;
    if (line.rfind(s.steps[s.watched].typed, 0) != 0)
        return;
    s.waitSatisfied = true;
    s.waitOrigin = s.lastFrame;
}

bool InputScriptWaits()
{
    std::lock_guard<std::mutex> g(S().lock);
    return S().installed && S().firstSegment < S().steps.size();
}

namespace {
std::vector<ScriptStep> AdvanceLocked(uint32_t frame);
} // namespace

namespace {

// The stderr watch of the wait lines. The pipe's reader is non-blocking: the thread and the
// advances both take what is there under `lock`, pass it on and note its whole lines, so
// everything written before an advance has been noted when the advance goes on.
struct StderrWatch {
    std::mutex lock;
    bool on = false;
    int readEnd = -1;
    int formerStderr = -1;
    std::string partial;   // the unfinished last line

    // What the pipe holds: passed on whole, its lines noted. False at its end.
    bool DrainLocked()
    {
        char buffer[4096];
        for (;;) {
            const ssize_t n = read(readEnd, buffer, sizeof buffer);
            if (n == 0)
                return false;
            if (n < 0)
                return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
            for (ssize_t done = 0; done < n;) {
                const ssize_t w = write(formerStderr, buffer + done, size_t(n - done));
                if (w < 0 && errno == EINTR)
                    continue;
                if (w <= 0)
                    break;   // the former stderr is gone: the notes still count
                done += w;
            }
            partial.append(buffer, size_t(n));
            for (size_t end = partial.find('\n'); end != std::string::npos; end = partial.find('\n')) {
                NoteInputScriptText(partial.substr(0, end));
                partial.erase(0, end + 1);
            }
        }
    }
};

// Never freed: the thread may still be waiting on the pipe while the process exits.
StderrWatch& Watch()
{
    static StderrWatch* watch = new StderrWatch;
    return *watch;
}

void DrainStderr()
{
    StderrWatch& w = Watch();
    std::lock_guard<std::mutex> g(w.lock);
    if (w.on)
        w.DrainLocked();
}

} // namespace

bool WatchStderrForInputScript(std::string* error)
{
    StderrWatch& w = Watch();
    std::lock_guard<std::mutex> g(w.lock);
    if (w.on)
        return true;
    int ends[2] = {-1, -1};
    if (pipe2(ends, O_CLOEXEC) != 0) {
        if (error)
            *error = std::string("the pipe for stderr cannot be made: ") + std::strerror(errno);
        return false;
    }
    // Room for a frame's worth of notes between two drains (best effort).
    fcntl(ends[1], F_SETPIPE_SZ, 1 << 20);
    fcntl(ends[0], F_SETFL, fcntl(ends[0], F_GETFL) | O_NONBLOCK);
    std::fflush(stderr);
    w.formerStderr = fcntl(2, F_DUPFD_CLOEXEC, 3);
    if (w.formerStderr < 0 || dup2(ends[1], 2) < 0) {
        if (error)
            *error = std::string("stderr cannot be watched: ") + std::strerror(errno);
        if (w.formerStderr >= 0)
            close(w.formerStderr);
        close(ends[0]);
        close(ends[1]);
        w.formerStderr = -1;
        return false;
    }
    close(ends[1]);
    w.readEnd = ends[0];
    w.on = true;
    w.partial.clear();
    const int readEnd = w.readEnd;
    std::thread([readEnd] {
        StderrWatch& watch = Watch();
        for (;;) {
            pollfd p{readEnd, POLLIN, 0};
            if (poll(&p, 1, -1) < 0 && errno != EINTR)
                return;
            std::lock_guard<std::mutex> lock(watch.lock);
            // Unwatched (the read end closed, perhaps reused): this thread is done.
            if (!watch.on || watch.readEnd != readEnd || !watch.DrainLocked())
                return;
        }
    }).detach();
    static bool atExit = false;
    if (!atExit) {
        atExit = true;
        std::atexit([] { UnwatchStderr(); });
    }
    return true;
}

void UnwatchStderr()
{
    StderrWatch& w = Watch();
    std::lock_guard<std::mutex> g(w.lock);
    if (!w.on)
        return;
    std::fflush(stderr);
    // fd 2 back first: the pipe's write end closes, and the rest it holds is passed on.
    dup2(w.formerStderr, 2);
    w.DrainLocked();
    if (!w.partial.empty()) {
        NoteInputScriptText(w.partial);
        w.partial.clear();
    }
    close(w.readEnd);
    close(w.formerStderr);
    w.readEnd = w.formerStderr = -1;
    w.on = false;
}

std::vector<ScriptStep> AdvanceInputScript(uint32_t frame)
{
    // What the frames before wrote is noted before the script moves on.
    DrainStderr();
    std::vector<ScriptStep> taken = AdvanceLocked(frame);
    // Typed outside the script's lock: the text-input back end has locks of its own.
    for (const ScriptStep& step : taken)
        if (step.pad == kScriptText)
            text_input::InjectTextInput(step.typed);
    return taken;
}

namespace {

std::vector<ScriptStep> AdvanceLocked(uint32_t frame)
{
    std::lock_guard<std::mutex> g(S().lock);
    ScriptState& s = S();
    std::vector<ScriptStep> taken;
    s.lastFrame = frame;
    if (!s.installed)
        return taken;
    // Plain lines up to the first match line; the match lines only once the match began.
    const auto due = [&](const ScriptStep& step) {
        if (step.segment > 0)
            return uint64_t(s.segmentOrigin) + step.frame <= frame;
        if (!step.matchRelative)
            return step.frame <= frame;
        return s.matchStarted && uint64_t(s.matchOrigin) + step.frame <= frame;
    };
    if (s.waitSatisfied) {
        // The lines before the wait that were not reached are dropped; the next wait watches
        // from this frame on.
        s.waitSatisfied = false;
        s.next = s.watched + 1;
        s.segmentOrigin = s.waitOrigin;
        taken.push_back(s.steps[s.watched]);
        do
            ++s.watched;
        while (s.watched < s.steps.size() && s.steps[s.watched].pad != kScriptWait);
    }
    for (; s.next < s.steps.size() && s.steps[s.next].pad != kScriptWait && due(s.steps[s.next]); ++s.next) {
        const ScriptStep& step = s.steps[s.next];
        if (step.pad == kScriptText) {
            // Nothing held: the text is typed once.
        } else if (step.pad == kScriptKeyboard) {
            s.keysDriven = true;
            std::memset(s.keys, 0, sizeof s.keys);
            for (uint8_t k : step.keys)
                s.keys[k] = 0x80;
        } else {
            PadState& p = s.pads[step.pad];
            const PadState was = p;
            const bool wasPresent = s.padPresent[step.pad];
            p = step.state;
            p.packet = was.packet;
            s.padPresent[step.pad] = !step.unplugged;
            if (!wasPresent && !step.unplugged)
                s.padConnection[step.pad] = s.nextConnection++;
            // The packet number changes with the state, as a real pad's does.
            const bool same = wasPresent && was.buttons == p.buttons && was.leftTrigger == p.leftTrigger &&
                              was.rightTrigger == p.rightTrigger && was.thumbLX == p.thumbLX &&
                              was.thumbLY == p.thumbLY && was.thumbRX == p.thumbRX && was.thumbRY == p.thumbRY;
            if (!same && !step.unplugged) {
                p.packet = s.nextPacket++;
                if (s.nextPacket == 0)
                    s.nextPacket = 1;
            }
            s.padDriven[step.pad] = true;
        }
        taken.push_back(step);
    }
    return taken;
}

} // namespace

bool ScriptedPadState(int slot, bool& present, PadState& out)
{
    if (slot < 0 || slot >= kPadSlots)
        return false;
    std::lock_guard<std::mutex> g(S().lock);
    const ScriptState& s = S();
    if (!s.installed || !s.padDriven[slot])
        return false;
    present = s.padPresent[slot];
    if (present)
        out = s.pads[slot];
    return true;
}

bool ScriptedPadConnection(int slot, bool& present, uint32_t& connection)
{
    if (slot < 0 || slot >= kPadSlots)
        return false;
    std::lock_guard<std::mutex> g(S().lock);
    const ScriptState& s = S();
    if (!s.installed || !s.padDriven[slot])
        return false;
    present = s.padPresent[slot];
    connection = present ? s.padConnection[slot] : 0;
    return true;
}

bool ScriptedKeys(uint8_t out[256])
{
    std::lock_guard<std::mutex> g(S().lock);
    const ScriptState& s = S();
    if (!s.installed || !s.keysDriven)
        return false;
    for (int i = 0; i < 256; ++i)
        out[i] |= s.keys[i];
    const auto either = [&](int generic, int left, int right) {
        if ((out[left] | out[right]) & 0x80)
            out[generic] |= 0x80;
    };
    either(0x10, 0xA0, 0xA1);
    either(0x11, 0xA2, 0xA3);
    either(0x12, 0xA4, 0xA5);
    return true;
}

} // namespace plat::input
