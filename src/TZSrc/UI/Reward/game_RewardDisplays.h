#pragma once
// The displays a reward popup shows one gain with, each over a burst of light:
//
//   game_RewardDisplayBase              what the popup drives: Start once its window has
//                                       opened, the pad's input and scroll every frame, and
//                                       IsBusy (the popup takes no decide while busy)
//   game_RewardCharacterDisplay         a character that joins the player (a cosplayable UI
//                                       character) or one unlocked for the club room (a UI
//                                       character), drawn through an ICharacterController
//   game_RewardContentPlayableDisplay   a content that becomes playable: two bobbing icons
//   game_RewardLightEffect              the burst: two turning rays, a blur, a ring and a
//                                       star, with the sound "se015" at its frame 15
//
// All are UI trees played by built-in clips. The owner initializes a display, sets it up
// once and destroys it with the popup.
#include <cstdint>
#include <memory>

#include "TZSrc/UI/game_Sprite.h"

namespace Scene::Common::Object::Character {
class UICharacter;
class UICharacterCosplayable;
} // namespace Scene::Common::Object::Character

namespace Scene::Common::UI {

class game_RewardDisplayBase : public game_UIObject {
public:
    virtual void Start() {}
    virtual void UpdateInput(int32_t /*pad*/) {}
    virtual void UpdateScroll(int32_t /*pad*/) {}
    virtual bool IsBusy() { return false; }
};

// What the character display needs of a UI character, whichever kind it is. A controller
// does not own its character.
class ICharacterController {
public:
    virtual ~ICharacterController() = default;
    virtual void Update() = 0;
    virtual void Draw() = 0;
    virtual void SetPosition(const float position[3]) = 0;
    // Multiplies the image size per axis.
    virtual void SetScale(const float scale[3]) = 0;
    virtual void SetColor(uint32_t argb) = 0;
    virtual void SetLayer(int32_t layer) = 0;
    virtual void SetDepth(float depth) = 0;
    virtual void SetCostume(int32_t costume) = 0;
    virtual void PlayAction(const char* name) = 0;
};

class UICharacterController final : public ICharacterController {
public:
    explicit UICharacterController(Object::Character::UICharacter* character) : m_character(character) {}
    void Update() override;
    void Draw() override;
    void SetPosition(const float position[3]) override;
    void SetScale(const float scale[3]) override;
    void SetColor(uint32_t argb) override;
    void SetLayer(int32_t layer) override;
    void SetDepth(float depth) override;
    // A UI character has no costumes: the value is kept here and nothing reads it.
    void SetCostume(int32_t costume) override { m_costume = costume; }
    void PlayAction(const char* name) override;

private:
    Object::Character::UICharacter* m_character;
    int32_t m_costume = 0;
};

class UICharacterCosplayableController final : public ICharacterController {
public:
    explicit UICharacterCosplayableController(Object::Character::UICharacterCosplayable* character)
        : m_character(character)
    {
    }
    // Its actions are stepped by its owner.
    void Update() override {}
    void Draw() override;
    void SetPosition(const float position[3]) override;
    void SetScale(const float scale[3]) override;
    void SetColor(uint32_t argb) override;
    void SetLayer(int32_t layer) override;
    void SetDepth(float depth) override;
    void SetCostume(int32_t costume) override;
    void PlayAction(const char* name) override;

private:
    Object::Character::UICharacterCosplayable* m_character;
};

class game_RewardLightEffect : public game_UIObject {
public:
    static constexpr int32_t kSprites = 5;
    static constexpr float kSize = 85.33f;

    game_RewardLightEffect();
    void Initialize(bool clearName) override;
    void OnAnimationEvent(float value, const char* text) override;
    // Stores depth and layer; recursively each sprite at its fixed offset from them.
    void SetDepth(float depth, int32_t layer, bool recursive) override;
    // Images, colours and size; restarts "in".
    void Setup();

    // Light2, Light, Blur, Circle, Star.
    game_Sprite& Sprite(int32_t i) { return m_sprites[i]; }
    static float DepthOffset(int32_t i);

private:
    void AttachSprites();

    game_Sprite m_sprites[kSprites];
};

class game_RewardCharacterDisplay : public game_RewardDisplayBase {
public:
    static constexpr float kSize = 145.07f;
    static constexpr float kCharacterScale = 2.2667f;

    game_RewardCharacterDisplay();
    ~game_RewardCharacterDisplay() override;
    // Drops the controller.
    void Initialize(bool clearName) override;
    void Update() override;
    void Draw(const plat::math::Matrix& world, uint32_t colour) override;
    // The text names the action to play.
    void OnAnimationEvent(float value, const char* text) override;

    // A character unlocked for the club room: "in", then action "102" once.
    void SetupCharacter(Object::Character::UICharacter* character);
    // A character that joins the player, in a costume: "in", then its actions every 1200 frames.
    void SetupCosplayable(Object::Character::UICharacterCosplayable* character, int32_t costume);
    // The set-up both share, with any controller (tests drive a recording one). With
    // `clubRoom` the display plays the club-room clips; a costume below 0 is not set.
    void SetupController(std::unique_ptr<ICharacterController> controller, bool clubRoom, int32_t costume);

    bool HasController() const { return m_controller != nullptr; }
    game_RewardLightEffect& Effect() { return m_effect; }

private:
    std::unique_ptr<ICharacterController> m_controller;
    game_RewardLightEffect m_effect;
};

class game_RewardContentPlayableDisplay : public game_RewardDisplayBase {
public:
    static constexpr float kSize = 170.67f;

    game_RewardContentPlayableDisplay();
    void Initialize(bool clearName) override;
    void SetupClubRoomIcons();
    void Setup();

    game_UIObject& IconRoot() { return m_iconRoot; }
    game_Sprite& Icon(int32_t i) { return m_icons[i]; }
    game_RewardLightEffect& Effect() { return m_effect; }

private:
    game_UIObject m_iconRoot;
    game_Sprite m_icons[2];
    game_RewardLightEffect m_effect;
};

} // namespace Scene::Common::UI
