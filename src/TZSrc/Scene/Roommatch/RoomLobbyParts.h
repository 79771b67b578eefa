#pragma once
// The steps the room lobby's code-built widgets share. Their layouts are authored in design
// units (1920 x 1080) and stored in UI units (x kUIScale); every position and size these
// helpers take is in design units, measured between the centres of a node and its parent.
#include <cstdint>

#include "TZSrc/UI/game_Sprite.h"
#include "TZSrc/UI/game_TextWidgets.h"

namespace Scene::RoomMatch::UI {

inline float Design(float v) { return v * Common::UI::kUIScale; }

// Position and size in design units, pivot and anchor at the centres.
void PlaceNode(Common::UI::game_UIObject& node, float x, float y, float width, float height);
// A nine-slice with its image (blank when the image is unknown) and stretch region (image
// pixels: x, y, width, height).
void PlaceSlice(Common::UI::game_SliceSprite& slice, const char* image, float x, float y, float width,
                float height, float sx, float sy, float sw, float sh);
void PlaceSprite(Common::UI::game_Sprite& sprite, const char* image, float x, float y, float width, float height);
// A text of the text layer: its id, colour, line height (the text size) and alignment.
void PlaceText(Common::UI::game_LocalizedText& text, const char* id, float x, float y, float width, float height,
               uint32_t colour, float size, int32_t hAlign, int32_t vAlign);

// The tree drawn with its root at (x, y) in screen units, scale 1, alpha 1; at the screen
// centre moved by dx.
void DrawAtPoint(Common::UI::game_UIObject& root, float x, float y);
inline void DrawAtScreenCentre(Common::UI::game_UIObject& root, float dx = 0.0f) { DrawAtPoint(root, 640.0f + dx, 360.0f); }

// The text language (0 jpn, 1 eng, 2 chi, 3 sim, 4 kor, 5 fre, 6 ita, 7 ger, 8 spa).
int32_t LobbyTextLanguage();
// A value by the text language: Japanese, the European languages, traditional Chinese,
// simplified Chinese, Korean.
float ByTextLanguage(int32_t language, float jpn, float european, float chi, float sim, float kor);

constexpr uint32_t kLobbyBrown = 0xFF794016u;
constexpr uint32_t kLobbyWhite = 0xFFFFFFFFu;
constexpr float kLobbyTextSize = 30.0f;

} // namespace Scene::RoomMatch::UI
