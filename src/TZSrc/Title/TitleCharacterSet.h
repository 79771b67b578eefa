#pragma once
// The title screen's characters: one or two large characters crossing the stage in front of
// the out-game background, and during the first seconds four small UI characters placed by
// the scene script. Built from the packs the title character loader read; the title
// sequence controller decides who appears and when.
//
// When both large characters have walked more than 1.0 beyond the right edge of the visible
// area, the set is not drawn for 61 frames and then asks the controller for a new choice.
#include <cstdint>
#include <functional>
#include <memory>

#include "QXLib/File/FileBufferSlots.h"

class TextureHandleList;
class TitleEffectManager;
class gameCharacterActionManager;
class game_EventManager;
class game_3DObjectResourceManager;
class game_MainCameraManager;

namespace Scene::Common::Object::Character {
class TitleCharacter;
class UICharacter;
}
namespace Scene::Common::ObjectDraw {
class RegistryProvider;
}

class TitleCharacterSet {
public:
    static constexpr int32_t kCandidateCount = 26;
    static constexpr int32_t kCandidates[kCandidateCount] = {0,  10, 13, 20, 60, 1,  17, 55, 58, 73, 2,  6,  12,
                                                             16, 72, 7,  8,  43, 82, 89, 5,  56, 66, 67, 125, 126};
    static constexpr int32_t kUICharacterCount = 4;
    static constexpr int32_t kUICharacterIds[kUICharacterCount] = {0, 1, 2, 89};
    static constexpr int32_t kUICharacterCandidates[kUICharacterCount] = {0, 5, 10, 19};
    static constexpr int32_t kFoodCount = 43;
    static constexpr int32_t kOffscreenFrames = 60;
    // Action types: what the large characters do in one showing.
    enum ActionType : int32_t { kActionWalk = 0, kActionBasket = 1, kActionBall = 2, kActionFood = 3, kActionHop = 4 };
    static constexpr uint32_t kSharedImageSlot = kSlotTitleSharedImages;
    static constexpr uint32_t kSharedPaletteSlot = kSlotTitleSharedPalettes;
    static constexpr uint32_t kTitleImageSlot = kSlotTitleCharacterImages;
    static constexpr uint32_t kTitlePaletteSlot = kSlotTitleCharacterPalettes;
    static constexpr uint32_t kTitleActionSlot = kSlotTitleCharacterActions;

    TitleCharacterSet();
    ~TitleCharacterSet();

    // The two large characters, the four small ones, the action manager, the 26 candidate
    // texture lists, the shared list and the event-item manager of the characters' shadows.
    void Create();
    // The shared images and palettes, the title actions ("default_anim_title.json"), and the
    // title effect manager set up and enabled.
    void LoadAssets();
    // n 0 or 1. For 0 the candidates' texture lists are filled and the UI characters set up.
    // The character gets its shadow (owner kind 5, following its position).
    void SetupCharacter(int32_t n);
    // Title character n takes the looks and own actions of `id` (an id outside the
    // candidates: no textures).
    void SetCharacter(int32_t n, int32_t id);
    // The action type for a number r of 0..99: below 50 walk, 50-64 basketball, 65-79 ball,
    // 80-94 dish, 95-99 hop.
    static int32_t PickActionType(int32_t r);
    // Plays the type's action (1 walk with a basketball 116, 2 with a ball 183, 3 with a dish
    // 1, 4 hop 13, otherwise 2); `food` (0..42) is the dish of type 3.
    void PlayActionType(int32_t n, int32_t type, int32_t food);
    void SetCharacterVisible(int32_t n, int32_t on);
    void SetVisible(int32_t on) { m_visible = on; }
    bool IsVisible() const { return m_visible != 0; }
    void ConnectManagers(game_3DObjectResourceManager* resources, game_MainCameraManager* camera,
                         TitleEffectManager* effects);
    void ConnectEffects(TitleEffectManager* effects) { m_effects = effects; }
    // n 0..3: the script's placement (position less 103.68 across and 115.68 up, drawer scale
    // three times the object's, odd characters facing the other way).
    void PlaceUICharacter(int32_t n, const float position[3], const float scale[3], int32_t layer, float depth);
    void Update();
    void Draw();
    void DrawUICharacter(int32_t n);
    void ReleaseUICharacters();
    void Release();

    // The right edge of the visible area at a depth; the camera's by default (tests set
    // their own).
    void SetRightEdgeQuery(std::function<float(const float point[3])> query) { m_rightEdge = std::move(query); }
    // What the set asks for when the offscreen wait ends (the controller's new choice).
    void SetRechoose(std::function<void()> rechoose) { m_rechoose = std::move(rechoose); }

    uint16_t GetOffscreenCount() const { return m_offscreenCount; }
    Scene::Common::Object::Character::TitleCharacter* GetTitleCharacter(int32_t n) const;
    Scene::Common::Object::Character::UICharacter* GetUICharacter(int32_t n) const;
    bool IsCharacterShown(int32_t n) const;
    const gameCharacterActionManager* GetActions() const { return m_actions.get(); }
    game_EventManager* GetEventManager() const { return m_events.get(); }

private:
    float RightEdgeAt(const float point[3]) const;

    std::unique_ptr<TextureHandleList> m_shared;
    std::unique_ptr<TextureHandleList> m_candidates[kCandidateCount];
    std::unique_ptr<Scene::Common::ObjectDraw::RegistryProvider> m_providers[kCandidateCount];
    std::unique_ptr<Scene::Common::Object::Character::TitleCharacter> m_titleCharacters[2];
    std::unique_ptr<Scene::Common::Object::Character::UICharacter> m_uiCharacters[kUICharacterCount];
    std::unique_ptr<gameCharacterActionManager> m_actions;
    std::unique_ptr<game_EventManager> m_events;
    game_3DObjectResourceManager* m_resources = nullptr;
    game_MainCameraManager* m_camera = nullptr;
    TitleEffectManager* m_effects = nullptr;
    uint16_t m_offscreenCount = 0;
    int32_t m_visible = 1;
    std::function<float(const float point[3])> m_rightEdge;
    std::function<void()> m_rechoose;
};
