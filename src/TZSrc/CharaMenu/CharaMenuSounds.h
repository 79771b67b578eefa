#pragma once
// The menu sounds of the character menu's states.
namespace Scene::CharaMenu::sounds {

inline constexpr const char* kConfirm = "se000.wav";
inline constexpr const char* kDecide = "se001.wav";
inline constexpr const char* kCursor = "se002.wav";
inline constexpr const char* kWindowOpen = "se004.wav";
inline constexpr const char* kBuzzer = "se008.wav";
inline constexpr const char* kScout = "se015.wav";

} // namespace Scene::CharaMenu::sounds
