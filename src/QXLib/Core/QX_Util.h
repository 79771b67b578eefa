#pragma once
// Small free helpers used all over the game: table trigonometry on a tenth-of-a-degree
// circle, bit counting, packed ARGB colour arithmetic, an easing curve and fixed-size
// string and memory helpers. All are pure or write only their arguments, so they can be
// called from any thread.

#include <cstddef>
#include <cstdint>

// ---- Angles and bits ------------------------------------------------------------------

// Sine of an angle in tenths of a degree (any integer; 3600 per turn), in thousandths
// (-999..999; the table never reaches 1000).
int32_t SinTable(int32_t angle);
// SinTable(angle + 900).
int32_t CosTable(int32_t angle);
// Direction of the vector (x, y) in thousandths of a degree, 0..359999.
int32_t Atan2Deg1000(float x, float y);
float PowF(float base, float exponent);
int32_t CountBits(uint32_t value);
// Zero bits below the lowest set bit; 32 for 0.
int32_t CountTrailingZeros(uint32_t value);
// a modulo b in 0..b-1 for b > 0 (0 when b <= 0).
int32_t PosMod(int32_t a, int32_t b);
// A double truncated toward zero, saturating at the 64-bit range (the conversion of a value
// outside it has no defined result); NaN gives 0. Readers of numbers written as fractions
// keep its low bits for narrower fields.
int64_t TruncateSaturating(double value);
// out = vector rotated by `angle` radians around `axis` (row vector times the axis-angle
// rotation matrix). The axis need not be unit length; a zero axis leaves `out` untouched.
// `out` may alias `vector`.
void RotateVectorAboutAxis(float out[3], const float vector[3], const float axis[3], float angle);

// ---- Colours (32-bit ARGB; every channel result truncated and clamped to 0..255) ------

void SplitColor(uint32_t colour, int32_t& a, int32_t& r, int32_t& g, int32_t& b);
void ColorToFloat(uint32_t colour, float& a, float& r, float& g, float& b);
uint32_t FloatToColor(float a, float r, float g, float b);
uint32_t ScaleColor(uint32_t colour, float fa, float fr, float fg, float fb);
uint32_t ModulateColor(uint32_t colour, uint32_t other);
uint32_t LerpColor(uint32_t from, uint32_t to, float t);
// S-shaped interpolation: exactly `from` at t = 0, `to` at t = 1, the midpoint at 1/2,
// steeper for a larger gain. A gain of 0 is the straight line.
float SigmoidLerp(float from, float to, float t, float gain);

// ---- Strings and memory ----------------------------------------------------------------

// Copies at most 31 characters and zero-fills the rest of the 32 bytes. A null source
// leaves the destination unchanged.
void CopyString32(char destination[32], const char* source);
// Appends the text to the zero-terminated string of a 128-byte buffer, as much as fits:
// the rest of the buffer is zero-filled and byte 127 is always 0. A null text leaves the
// buffer unchanged; a buffer without a terminator counts as holding 127 characters.
void AppendString128(char buffer[128], const char* text);
// 0 when equal ignoring the case of ASCII letters, else the difference of the first
// differing characters (signed bytes, a minus b). A null text counts as empty.
int32_t CompareStringNoCase(const char* a, const char* b);
// Ends the text at its first '.'. 0 for a null text, else 1.
int32_t CutExtension(char* text);
void ClearMemory(void* buffer, size_t n);
// `count` 32-bit words of `value` (the buffer need not be aligned).
void FillWords(void* buffer, size_t count, uint32_t value);
// Appends the text, keeping at most 255 characters and zero-filling the rest of the 256
// bytes.
void AppendString256(char buffer[256], const char* text);
// Copies the text into a 256-byte buffer from index `start` on (the end of a name, to build
// an id by appending), zero-fills the rest and keeps the last byte 0. A start at or beyond
// 255 only ends the buffer; a null text copies nothing.
void CopyString256(char buffer[256], const char* text, size_t start);
// Copies at most 255 characters into the 256-byte buffer and zero-fills the rest; a null
// source leaves the buffer empty.
void CopyStringFixed256(char buffer[256], const char* text);

// The shared table of archive file names by number: entries 0 to 97 are the music
// archives, which this content set holds as one.
inline constexpr int32_t kArchiveNameCount = 98;
extern const char* const ArchiveNameTable[kArchiveNameCount];
