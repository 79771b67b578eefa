#pragma once
// One dish of the eating race: it rides a food cart, is thrown onto the field, falls,
// bounces and ages there, is carried by a character, stands on a plate stack while it is
// eaten bite by bite, and comes back as a plate on its eater's pile. The dish table owns all
// of them for the whole match (fixed slots); a slot without a dish holds kind 54 (none).
//
// States: 0..3 carried by player n (first carry mode), 4..7 carried by player n - 4 (second
// mode), 8 riding a cart, 9 on a plate stack, 10..13 the carried-dish marker of player
// n - 10, 14 a plate on a pile, 15 free on the field. A dish is valid when its kind is
// neither 54 (none) nor 48 (an empty plate). Positions are truncated to 5 decimals every
// update so that peers stay bit-identical.
#include <cstdint>

#include "TZSrc/Scene/MainGame/Didaz/game_DidazInherentManager.h"

class TextureHandleList;

struct DidazDishRecord {
    int32_t id = 0;
    float position[3] = {};
    float previous[3] = {};
    float velocity[3] = {};
    float verticalChange = 0.0f;
    float gravityScale = 0.0f;
    float scale[3] = {};
    int32_t textureByName = 0;
    char picture[32] = {};
    int32_t textureByIndex = 0;
    int32_t textureSubIndex = 0;
    int32_t amount = 0;
    int32_t life = 0;
    float drawVector[3] = {};
    int32_t landed = 0;
    uint8_t pile = 0;
    uint8_t kind = 0;
    uint8_t attributes = 0;
    uint8_t state = 0;
};

class DidazDish : public game_DidazFoodObject {
public:
    static constexpr int32_t kFreshAmount = 1000000;
    static constexpr int32_t kFreshLife = 1800;
    static constexpr uint8_t kStateCart = 8;
    static constexpr uint8_t kStateStack = 9;
    static constexpr uint8_t kStateMarker = 10;
    static constexpr uint8_t kStatePile = 14;
    static constexpr uint8_t kStateFree = 15;
    static constexpr float kGravity = 0.0016333334f;
    // The number of dish palettes at the end of the texture source, in kind order (the
    // picture by index).
    static constexpr int32_t kPictureCount = 54;

    // Allocates the record and resets it; Destroy frees it (kind reads 54 without one).
    void Create();
    void Reset();
    void Destroy() { hasRecord = false; }
    bool HasRecord() const { return hasRecord; }

    void Init(uint8_t kind, uint8_t attributes, const float position[3], const TextureHandleList* source, int32_t id);
    void SetKind(uint8_t kind, uint8_t attributes);
    // The picture by name (the food image table) and by index (the kind's palette among the
    // source's last 54).
    void SetPicture();
    // Takes the other's id, kind, attributes, position and texture source as a fresh free
    // dish and resets the other (amount, life and velocity are not taken).
    void CopyFrom(DidazDish& other);

    int32_t GetId() const { return hasRecord ? r.id : 0; }
    const float* GetFoodObjectPos() const { return r.position; }
    uint8_t GetKind() const { return hasRecord ? r.kind : 54; }
    uint8_t GetAttributes() const { return r.attributes; }
    int32_t GetAmount() const { return r.amount; }
    float GetRemainingFraction() const;
    uint8_t GetState() const { return r.state; }
    uint8_t GetPileFlag() const { return r.pile; }
    int32_t GetLife() const { return r.life; }
    const float* GetVelocity() const { return r.velocity; }
    float GetVerticalChange() const { return r.verticalChange; }
    int32_t GetTextureByName() const { return r.textureByName; }
    int32_t GetTextureByIndex() const { return r.textureByIndex; }
    int32_t GetTextureSubIndex() const { return r.textureSubIndex; }
    const char* GetPictureName() const { return r.picture; }
    const float* GetDrawVector() const { return r.drawVector; }
    float GetCollisionRadius() const { return 1.5f * r.scale[0]; }
    int32_t GetCarrier() const { return r.state < 8 ? (r.state & 3) : -1; }
    int32_t GetMarkerOwner() const { return r.state >= 10 && r.state <= 13 ? r.state - 10 : -1; }
    bool IsCarried() const { return r.state < 8; }
    bool IsCarriedFirstMode() const { return r.state < 4; }
    bool IsMarker() const { return GetMarkerOwner() >= 0; }
    bool IsFree() const { return r.state == kStateFree; }
    bool IsEatenUp() const { return r.amount <= 0; }
    bool IsValid() const;
    bool IsVisible() const { return visible != 0; }
    const DidazDishRecord& Record() const { return r; }

    void SetState(uint8_t state) { r.state = state; }
    void SetVisible(int32_t on) { visible = on; }
    void SetPileFlag(uint8_t on) { r.pile = on; }
    void SetPosition(const float position[3]);
    void SetTextureSource(const TextureHandleList* list) { source = list; }

    // Takes the amount off (the stored amount never below 0); answers the amount left before
    // clamping.
    int32_t Bite(int32_t amount);
    void KeepAlive();
    bool PickUp(int32_t player, bool firstMode);
    void Throw(const float* position, const float* offset, const float* velocity);
    void Bounce(const float position[3]);
    void PushOut(const float position[3]);
    void SetPositionNudged(const float position[3]);
    void SlideAlongWall(const float push[3]);
    // One frame (stack dishes, field dishes and pile plates; markers are not updated). The
    // carrier's position comes from `carrierPosition` (null: the dish keeps its place).
    void Update(const float* carrierPosition);

    // What the characters ask of a food object.
    bool HandOverDish(int32_t player, int32_t dishId, int32_t hand) override;
    bool PlaceDish(int32_t dishId, const float position[3], const float direction[3], float speed) override;
    int32_t GetDishValue(int32_t dishId) const override { return dishId == GetId() ? GetKind() : 0; }
    void NoteDrop(int32_t player, int32_t value) override { (void)player, (void)value; }

private:
    // The contacts are ignored on a cart, on a pile and while the match holds everything.
    bool IgnoresContacts() const;

    DidazDishRecord r;
    bool hasRecord = false;
    int32_t visible = 0;
    const TextureHandleList* source = nullptr;
};
