#pragma once
// What the story menu's widgets share: the design space (1920 x 1080)
// scaled into UI units, the menu's brown text colour, the language setting, and named
// images drawn as (nine-slice) quads, a name the texture tables do not hold drawing
// nothing.
#include <cstdint>

struct TextTransform;

namespace Scene::AdvMenu::story_draw {

inline constexpr float kToScreen = 0.666667f;
inline constexpr uint32_t kTextBrown = 0x794016u;
inline constexpr uint32_t kWhiteRgb = 0xFFFFFFu;
// The current player's pad, as the menus read it.
inline constexpr int32_t kMenuPad = -100;

inline float Lerp(float a, float b, float t) { return a * (1.0f - t) + b * t; }
inline uint32_t WithAlpha(uint32_t rgb, uint32_t a) { return (a << 24) | (rgb & 0x00FFFFFFu); }
// The language setting of the save record.
int32_t LanguageSetting();
// The named image over `rect` (UI units {x, y, w, h}) with the nine-slice centre
// rectangle `insets`, grown from the corner by (scaleX, scaleY); mode word 1.
void DrawNamedImage(const char* image, const float rect[4], const float insets[4], float scaleX, float scaleY,
                    uint32_t colour, float depth, int32_t layer, int32_t flags, const TextTransform* transform);

// The menu's sound effects by file name ("se002.wav"). Tests put a recorder in front of
// the sound front end; null puts the front end back.
void PlayMenuSound(const char* file);
void SetMenuSoundPlayer(void (*player)(const char* file));

} // namespace Scene::AdvMenu::story_draw
