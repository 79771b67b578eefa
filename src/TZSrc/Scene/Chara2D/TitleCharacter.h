#pragma once
// The walking character of the title screen: a 2D character that walks by a step of its
// own each update, plays its own title actions before the common ones, and carries an item
// or a dish drawn at its attachment point.
#include <cstdint>
#include <memory>

#include "TZSrc/Scene/Chara2D/Character2DBase.h"
#include "TZSrc/Scene/Chara2D/TitleCharacterActionProvider.h"

class TextureHandleList;
class gameCharacterActionManager;

namespace Scene::Common::ObjectDraw {
class TitleItemDrawer;
}

namespace Scene::Common::Object::Character {

class TitleCharacter : public Character2DBase {
public:
    // The characters that have title actions, in the title screen's candidate order.
    static constexpr int32_t kTitleIds[26] = {0,  10, 13, 20, 60, 1,  17, 55, 58, 73, 2,  6,  12,
                                              16, 72, 7,  8,  43, 82, 89, 5,  56, 66, 67, 125, 126};
    // The file-buffer slot the title scene loads the title action archive into.
    static constexpr int32_t kActionArchiveSlot = 2414;
    static constexpr float kWalkStep = 0.065f;

    TitleCharacter();
    ~TitleCharacter() override;

    // Makes the own action manager, asks it before `common`, and draws through cameras 0
    // and 1.
    void Setup(int32_t characterId, const ResourceManagement::ITextureHandleProvider* textures,
               const gameCharacterActionManager* common);
    // For a title id: a fresh own manager loaded with "char_<code>_anim_title.json" of the
    // title action archive (when it holds one), then the character, its textures and
    // palette 0. Any other id changes nothing. A document that does not parse is a fatal
    // report naming the archive and the entry.
    void LoadCharacter(int32_t characterId, const ResourceManagement::ITextureHandleProvider* textures);

    void SetPositionSlot(int32_t slot) { m_slot = slot; }
    int32_t GetPositionSlot() const { return m_slot; }
    // The title screen draws the character only while this is not 0.
    void SetShown(int32_t shown) { m_shown = shown; }
    int32_t IsShown() const { return m_shown; }
    bool IsShownOnStage() const override { return m_shown != 0; }

    // The item drawer on that registry (cameras 0 and 1); palette 0 of the character.
    void SetItemTextures(const TextureHandleList* list);
    // The item kind's image (the item-name table's name + ".hip") from `list`, with palette
    // kind - 1; shown when the registry has it.
    void SetItem(const TextureHandleList* list, int32_t kind);
    // The food table's image from `list`, with palette (the list's palette count - 54) +
    // the food's index.
    void SetFood(const TextureHandleList* list, int32_t food);

    // Hides the item, plays the action number and walks at the step that action takes
    // (faster on later position slots); action 13 also lifts the character by 0.8.
    void PlayActionNumber(int32_t number);

    bool IsItemVisible() const { return m_itemVisible != 0; }
    const float* GetItemPosition() const { return m_itemPosition; }
    const float* GetWalkStep() const { return m_walkStep; }
    int32_t GetActionNumber() const { return m_action; }
    ObjectDraw::TitleItemDrawer* GetItemDrawer() const { return m_itemDrawer.get(); }
    const gameCharacterActionManager* GetOwnActions() const { return m_own.get(); }

protected:
    // Faces right at (17.5 - 1.8 slot, 0, 1.3 slot - 2.3) without gravity.
    void OnSetup() override;
    // Walks one step and carries the item along.
    void OnUpdate() override;
    void OnDraw() override;
    void OnRelease() override;

private:
    // Shows the registry's image `name` with that palette; false when it is not there.
    bool ShowItem(const TextureHandleList* list, const char* name, int32_t palette);

    std::unique_ptr<gameCharacterActionManager> m_own;
    TitleCharacterActionProvider m_provider;
    int32_t m_itemVisible = 0;
    std::unique_ptr<ObjectDraw::TitleItemDrawer> m_itemDrawer;
    float m_walkStep[3] = {kWalkStep, 0, 0};
    float m_itemPosition[3] = {0, 0, 0};
    int32_t m_action = 0;
    int32_t m_slot = 0;
    int32_t m_shown = 0;
};

} // namespace Scene::Common::Object::Character
