#pragma once
// Scripted pads and keys for end-to-end runs (FERROLUNE_INPUT_SCRIPT): a text file of
// lines "frame pad button...", each saying that from that frame on the pad reads as given.
// While a script is installed, plat::input answers a scripted pad or the scripted keys
// from it, whatever the back end; pads the script never names read as usual.
//
//   # comment; blank lines are skipped
//   30 0 a            pad 0 holds A from frame 30 on (frames count from 1)
//   31 0              ... and nothing from frame 31 on (also: "none")
//   40 1 up lt lx=-32768   pad 1: up, left trigger fully, left stick far left
//   50 1 unplug       pad 1 is pulled out
//   60 key enter 0x41 the keyboard holds Enter and A (names or virtual-key codes)
//   70 text Team Ü     the text "Team Ü" (UTF-8, the rest of the line) is typed at frame 70
//   m25 0 right       pad 0 holds right from the match's 25th frame on
//   wait match: result menu open   the lines after it wait for a stderr line that starts so
//   +20 0 down        pad 0 holds down from 20 frames after the frame that wrote it
//
// Buttons: up down left right start back l3 r3 lb rb a b x y; lt and rt pull a trigger
// fully; lt= rt= (0-255) and lx= ly= rx= ry= (-32768..32767, up positive) set a value.
// Keys: a-z, 0-9, f1-f24, enter, escape, space, tab, backspace, up, down, left, right,
// shift, ctrl, alt, delete, home, end, or a code 0x01-0xFF.
#include "platform/Input.h"

#include <cstdint>
#include <string>
#include <vector>

namespace plat::input {

constexpr int kScriptKeyboard = -1;   // the `pad` of a "key" line
constexpr int kScriptText = -2;       // the `pad` of a "text" line
constexpr int kScriptWait = -3;       // the `pad` of a "wait" line

struct ScriptStep {
    uint32_t frame = 0;      // 1 = the first frame; of a match line, frames after the match's first
    bool matchRelative = false;   // written "mN": counted from the match's first frame
    int pad = 0;             // 0..3, or kScriptKeyboard
    bool unplugged = false;  // pads only
    PadState state;          // pads: buttons, triggers, sticks (packet unused)
    std::vector<uint8_t> keys;   // kScriptKeyboard: the virtual-key codes held
    std::string typed;       // kScriptText: the text typed (UTF-8), as written after "text "
                             // kScriptWait: the start of the stderr line waited for
    // 0: the lines before the first wait; k: the k-th wait line and the "+N" lines after it,
    // whose frame counts from the frame that wrote the line the wait waited for.
    int segment = 0;
    std::string text;        // the line as written, for the debug print
    int line = 0;            // line number in the file
};

// Parses a script; on an error returns false and says "line N: what" in `error`.
// Steps come out ordered by frame (lines of one frame keep their order).
bool ParseInputScript(const std::string& text, std::vector<ScriptStep>& out, std::string* error);
// Reads and parses a script file; errors name the file. Only a regular file of at most
// kMaxInputScriptBytes is read.
constexpr size_t kMaxInputScriptBytes = size_t(16) << 20;
bool LoadInputScriptFile(const std::string& path, std::vector<ScriptStep>& out, std::string* error);

// Installs the steps (replacing any script) at frame 0: nothing is scripted until the
// first advance.
void InstallInputScript(std::vector<ScriptStep> steps);
// Removes the script: every pad and key reads from the back end again.
void ClearInputScript();
bool IsInputScriptInstalled();
// Moves the script to `frame` and returns the steps that took effect on the way. A text
// line's text reaches the text-input back end as typed (plat::text_input::InjectTextInput)
// as it takes effect, whatever the back end.
std::vector<ScriptStep> AdvanceInputScript(uint32_t frame);
// Called in a match's first frame (the frame last advanced to): from here on the match lines
// take effect ("mN" from the match's frame N on; m1 from its second, as the first has read its
// pads already), and the plain lines not yet reached are dropped, so
// that the presses meant for the start-up never reach the match whichever frame it began
// on. Only the first call counts; a script without match lines is left as it is.
void StartInputScriptMatch();
// The frame the first match began on (its first frame, as advanced to, with or without a
// script), 0 before: match-relative screenshots count from it.
uint32_t InputScriptMatchFirstFrame();
// The frame of the note that answered the script's last wait line, 0 before (or without
// one): wait-relative screenshots count from it, so that a picture of a screen that comes
// after a load of varying length is taken at the same point of the screen's own frames.
uint32_t InputScriptLastWaitFrame();
// The last plain line's frame of the script (0 when none or no script).
uint32_t InputScriptLastFrame();

// Wait lines. A wait line watches the notes (the lines of stderr) from the script's first
// frame, or for a later wait from the frame after its wait before was satisfied. The first
// note that starts with its text satisfies it: the lines before it not yet reached are
// dropped (so the lines before a wait may press on while it waits), and the "+N" lines
// after it take effect from N frames after the frame the note was written in.
// A note of the frame running now (the frame last advanced to).
void NoteInputScriptText(const std::string& line);
// Whether the installed script has a wait line (its runs need their stderr watched).
bool InputScriptWaits();
// Watches the process's stderr for the wait lines: fd 2 becomes a pipe whose every byte is
// passed on to the former stderr at once (by a thread of its own) and whose lines are noted;
// each advance first notes what the frame before wrote, so a note counts in the frame that
// wrote it whatever the thread's pace. The former stderr comes back at exit (or with
// UnwatchStderr). False, with the reason, when the pipe cannot be made.
bool WatchStderrForInputScript(std::string* error);
void UnwatchStderr();

// For plat::input: the scripted answer for a slot or the keyboard. False when the script
// does not drive it (yet).
bool ScriptedPadState(int slot, bool& present, PadState& out);
// Whether the script holds the pad plugged in, and its connection number (new at each plug).
bool ScriptedPadConnection(int slot, bool& present, uint32_t& connection);
bool ScriptedKeys(uint8_t out[256]);

} // namespace plat::input
