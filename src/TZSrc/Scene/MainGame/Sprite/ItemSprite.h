#pragma once
// The item draws: balls and pickups as palette-indexed billboards with their owner's ring,
// afterimage trail and the wobbling copies of special dodgeball shots, and the items as flat
// HUD icons. docs/sprites.md.
#include <cstdint>

class gameItem;
class gameItemSlot;
class game_MainCameraManager;
struct DodgeNormalShotParams;

// The item manager's draw of one item: nothing when the item is not visible this frame,
// while its motion effect shows it, or without an image; else the mirror copy (layer 43)
// and the sprite (layer 45 in Basket, else 46), and in Basket the trail the same way.
void DrawItem(gameItemSlot* item, const game_MainCameraManager* camera);
// Only the trail (mirror copy in layer 43, then layer 46), for items a motion effect shows.
void DrawItemAfterimagesOnly(gameItemSlot* item, const game_MainCameraManager* camera);
void DrawItemSprite(const float position[3], gameItemSlot* item, const game_MainCameraManager* camera,
                    int32_t layer);
void DrawItemAfterimages(const float position[3], gameItemSlot* item, const game_MainCameraManager* camera,
                         int32_t layer);
// The direction (degrees) the wobbling copies of a split shot move in, for a wobble of
// amplitude `amplitude` after `frames` frames: 0 (sideways) unless the thrower's shot record
// is a split shot (change kind 3), whose value for the shot level chooses 0 (sideways), 1
// (up and down), 2 (up and down on the negative half of the swing, else sideways) or 3
// (turning 6 degrees a frame). No record (no thrower) is sideways.
float ItemWobbleDegrees(const DodgeNormalShotParams* record, int32_t level, float amplitude, int32_t frames);

// The HUD icon of an item at a point of the 1920 x 1080 HUD space (bottom-anchored), 48
// virtual pixels wide at scale 1 (some kinds smaller or larger). With `ring` the owner's ring
// is drawn around it.
struct ItemIconRequest {
    float screen[2] = {};
    uint32_t blend = 1;
    int32_t layer = 0;
    float depth = 0.0f;
    float scale = 1.0f;
    uint32_t colour = 0xFFFFFFFFu;
    uint32_t colour2 = 0;
    bool ring = false;
};
void DrawItemIcon(gameItemSlot* item, const ItemIconRequest& request);
// The depth a HUD icon of depth code x takes: x / 485, or, for an item held by a player
// that has a character, the holder's own depth moved by (x - 1010) / 100000 world units
// (1010: exactly the holder's depth). `useHolder` false keeps x / 485.
float ItemIconDepth(gameItemSlot* item, float depthCode, bool useHolder);
void DrawHeldItemIcon(gameItemSlot* item, const float screen[2], uint32_t blend, int32_t layer, bool useHolderDepth,
                      float depthCode);
void DrawItemIconAtDepth(gameItemSlot* item, const float screen[2], uint32_t blend, int32_t layer, float depthCode,
                         float scale, uint32_t colour);
