#pragma once
// The key queries every screen uses. Each answers false (or zero flags) while input is
// locked for every name, or while the caller's name differs from the current exclusive UI
// name. Pad -100 stands for the game state's menu pad; the controller asked is that pad's
// option key controller.
#include <cstdint>
#include <span>

constexpr int32_t GAME_MENU_PAD = -100;

bool IsKeyPress(int32_t pad, int32_t buttonNumber, const char* callerName);
bool IsKeyTrigger(int32_t pad, int32_t buttonNumber, const char* callerName);
bool IsKeyRepeat(int32_t pad, int32_t buttonNumber, const char* callerName);
bool IsKeyRelease(int32_t pad, int32_t buttonNumber, const char* callerName);

// Flags on the menu pad. Face buttons answer only while the exclusive UI name is empty.
void GetFaceButtonTriggers(int32_t out[4]);                          // A, B, Y, X newly pressed
void GetShoulderTriggers(const char* callerName, int32_t out[4]);    // RT, RB, LT, LB newly pressed
void GetDecideCancelTriggers(const char* callerName, int32_t out[2]);  // bit 13, bit 15 newly pressed
void GetStartBackTriggers(const char* callerName, int32_t out[2]);     // Start, Back newly pressed
void GetDirectionRepeats(const char* callerName, int32_t out[4]);      // right, left, down, up repeating

// Assignment queries of the key configuration screens.
// Bit (position + 12) for each listed pad-row position (0-19) whose setting is not 0;
// pad -1 reads the built-in row.
uint32_t GetPadAssignedBits(int32_t pad, std::span<const int32_t> positions);
// Bit (position + 8) for each listed action-key-set position (0-23) that holds a key;
// pad -1 reads the built-in set.
uint32_t GetKeyAssignedBits(int32_t pad, std::span<const int32_t> positions);
// For button group g (0-5) of the resolved pad: pad position g and key-set position g + 4,
// both on bit 12 + g; kind 0 both, 1 pad only, 2 keyboard only.
uint32_t GetAssignedBits(int32_t pad, int32_t kind, int32_t group);
// The pad whose settings a query reads: -1 in online play for another machine's pad and in
// network game mode; in match mode 6 the current pad for a pad the legacy menu claims, and
// in its mode 7 the pad only when it is the current one; else the pad itself.
int32_t ResolveQueryPad(int32_t pad);
