#pragma once
// The set effect figure: the code-126 club-room character shown in a reward popup (the
// character unlock's burst of light) when the one-time event of the room is set. The room
// builds it from the files it loaded for code 126 while that event is still pending, and
// the edit mode plays it in its set effect state.
#include <cstddef>
#include <cstdint>
#include <memory>

class ClubRoomCharaTextureHandleProvider;
class ClubRoomCharaActionProvider;
class gameCharacterActionManager;
namespace Scene::Common::Object::Character {
class UICharacter;
}
namespace Scene::Common::UI {
class RewardPopupController;
}

class ClubRoomSetEffectFigure {
public:
    static constexpr int32_t kCharacterCode = 126;

    ClubRoomSetEffectFigure();
    ~ClubRoomSetEffectFigure();
    ClubRoomSetEffectFigure(const ClubRoomSetEffectFigure&) = delete;
    ClubRoomSetEffectFigure& operator=(const ClubRoomSetEffectFigure&) = delete;

    // Once: the figure's images and palettes from their loaded packages and its actions from
    // its action file's text (behind `common`, the room's shared actions; may be null). A
    // second call changes nothing. Missing parts leave the figure without them.
    void Prepare(const uint8_t* images, size_t imageSize, const uint8_t* palettes, size_t paletteSize,
                 const char* actions, size_t actionSize, const gameCharacterActionManager* common);
    bool IsPrepared() const { return m_prepared; }
    // Sets the popup up with the figure and opens it.
    void Open();
    // The popup window is opening or open.
    bool IsOpen() const;
    // One frame of the popup while it is opening or open; true while it still is.
    bool Update();
    // The popup's window handed back, the figure's pictures and actions released.
    void Release();

    Scene::Common::Object::Character::UICharacter* Character() const { return m_character.get(); }
    Scene::Common::UI::RewardPopupController* Popup() const { return m_popup.get(); }

private:
    std::unique_ptr<ClubRoomCharaTextureHandleProvider> m_textures;
    std::unique_ptr<ClubRoomCharaActionProvider> m_actions;
    std::unique_ptr<Scene::Common::Object::Character::UICharacter> m_character;
    std::unique_ptr<Scene::Common::UI::RewardPopupController> m_popup;
    bool m_prepared = false;
};
