#pragma once
// The story suspend block of the save record. Its first 120 bytes are the summary that the
// story slots copy and list: the valid word at 8, the date and time at 16 (a QX_DateTime),
// 1 at 80, the slot value at 84 and the engine's scene name at 88. From 120 follows a
// versioned record of sections, every number little-endian:
//
//   u32 magic "FLSR", u32 version, u32 section count, then per section u32 id, u32 size
//   and its bytes.
//   1 engine: the engine's suspend block, its last 20 bytes the colour fade.
//   2 colour fade: mode, direction, colour, duration, counter (five i32).
//   3 contexts: u32 count, then per context the words active, stop, main, scanned, wait,
//     waitCounter, eventCounter, messageFlags, depth (i32 each) and nine frames (the
//     running frame, then call stack entries 0..7): name char[32], 14 parameter names
//     char[32], 14 values {i32 integer, i32 file, i32 string index, f32 real}, i32 file,
//     i32 command. A string view is kept as its file and string index, -1 and -1 for a
//     view outside the loaded strings.
//   4 picture objects: the five fixed objects ("bg", "bg1", "bg2", "cg", "camera"), then
//     the active pooled objects in draw order, then their count (i32). An object is its
//     name char[32]; kind, flags, alive, lifetime, layer number, blend mode, sub-type and
//     the camera mark (i32 each); 32 base and 32 effect channels {f32 value, start, target,
//     i32 frame, duration, period, type, u32 loop | envelope << 8}; 32 key tracks {f32
//     value, 16 keys {f32 value, i32 frame}, i32 key count, i32 current frame}; the
//     derived position, scale and rotation (3 f32 each), colour a, r, g, b and additive
//     colour (8 f32), centre (3 f32), priority, four history positions (3 f32 each), the
//     texture rectangle left, right, top, bottom; image slots A and B {char[32] image, i32
//     shown, fade length, mirror}; the resource name char[32].
//   5 message window: 24 i32 words (window kind, message count, input enabled, typed count,
//     fade step, page complete, completed by the player, message frame, typing frame, voice
//     end frame, voice started, auto mode, already read, the four event marks, their count,
//     key-release wait, fast-forward countdown, completion counter, backlog open, 0, 0);
//     the page's message entry (text id, name id, character code char[32] each, then line
//     count, glyph count, widest line, missing, has voice, i32 each); the backlog's 512
//     entries of that form and its words write position, oldest position, wrapped, open,
//     view top, cursor, playing entry and visible count (i32 each). A message on the page
//     is written complete: its typed count is its glyph count and its fade step 5 more.
//
// Nothing reads the record back into an engine: it keeps what a story suspend would need
// without a pointer or list link of this run in it.
#include <cstddef>
#include <cstdint>

namespace advlib {

class CAdvEngine;

constexpr std::size_t kSuspendSummarySize = 120;
constexpr uint32_t kSuspendRecordMagic = 0x52534C46u;   // "FLSR"
constexpr uint32_t kSuspendRecordVersion = 3;
enum SuspendSection : uint32_t { kSuspendEngine = 1, kSuspendFade = 2, kSuspendContexts = 3, kSuspendObjects = 4,
                               kSuspendText = 5 };
constexpr std::size_t kSuspendFrameSize = 32 + 14 * 32 + 14 * 16 + 8;
constexpr std::size_t kSuspendContextSize = 9 * 4 + 9 * kSuspendFrameSize;
constexpr std::size_t kSuspendObjectSize = 32 + 8 * 4 + 64 * 32 + 32 * (4 + 16 * 8 + 8) + 37 * 4 + 2 * 44 + 32;

// Clears `size` bytes at `out` and writes the summary and the record of the engine. False
// (nothing written) when the block is too small.
bool WriteStorySuspend(const CAdvEngine& engine, int32_t slotValue, uint8_t* out, std::size_t size);

}  // namespace advlib
