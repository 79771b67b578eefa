#pragma once
// Menu characters: screen-space sprites playing character actions through a UI character
// drawer. UICharacter has its own actions and an optional second source;
// UICharacterCosplayable can take the looks of any of 25 characters (switching texture
// lists) while it keeps playing the same actions.
#include <cstdint>
#include <memory>
#include <string>

#include "TZSrc/Scene/Chara2D/CharacterActionPlayer.h"
#include "TZSrc/Scene/Chara2D/CharacterCommands.h"
#include "TZSrc/Scene/Chara2D/TitleCharacterActionProvider.h"

class TextureHandleList;
class gameCharacterActionManager;

namespace Scene::Common::ObjectDraw {
class UICharacterDrawer;
}

namespace Scene::Common::Object::Character {

// First manager, then (when set) the second.
using UICharacterActionProvider = TitleCharacterActionProvider;

// What both menu characters share: the character's id (its code prefixes cell names), its
// attribute word, its screen position and facing, its actions and the drawer, with the
// settings passed straight through to the drawer.
class UICharacterBase : public ICharacterActionProcesser, protected ICharacterCommandTarget {
public:
    UICharacterBase();
    virtual ~UICharacterBase();
    UICharacterBase(const UICharacterBase&) = delete;
    UICharacterBase& operator=(const UICharacterBase&) = delete;

    int32_t ProcessCommand(const ActionCommand& command, int32_t counter) override;
    void OnActionStart() override {}

    // Clears "AnimLoop", then plays the name (an action reached by ActionChange keeps it).
    void PlayAction(const char* name);
    void PlayActionByNumber(int32_t number);
    // One player step, then OnUpdate.
    void Update();
    // OnRelease; the player and the first action source cleared, the drawer destroyed.
    void Release();

    void SetPosition(float x, float y, float z);
    void SetFacing(int32_t facing) { m_facing = facing; }
    void SelectPalette(int32_t index) override;
    void SetDrawColour(uint32_t colour);
    void SetDepth(float depth);
    float GetDepth() const { return m_depth; }
    void SetDrawLayer(int32_t layer);
    void SetDrawScale(const float scale[3]);

    int32_t GetCharacterId() const { return m_id; }
    uint32_t GetAttributes() const { return m_attributes; }
    CharacterActionPlayer& GetPlayer() { return m_player; }
    ObjectDraw::UICharacterDrawer* GetDrawer() const { return m_drawer.get(); }

protected:
    virtual void OnSetup() {}
    virtual void OnUpdate() {}
    virtual void OnDraw() {}
    virtual void OnRelease() {}

    // Binds the player to this character's actions and attribute word.
    void BindPlayer() { m_player.Bind(&m_provider, this, &m_attributes); }
    // Shows code + suffix; nothing for a character without a code.
    void ShowCodedCell(const char* suffix);
    // Draws at the position with the facing (indexed or plain), then OnDraw.
    void DrawAt(bool indexed);

    void HideImage() override;
    void ChangeAction(const char* name) override { m_player.PlayByName(name); }
    uint32_t& Attributes() override { return m_attributes; }

    int32_t m_id = 0;
    uint32_t m_attributes = 0;
    float m_position[3] = {0, 0, 0};
    int32_t m_facing = 0;
    float m_depth = 0.0f;
    UICharacterActionProvider m_provider;
    CharacterActionPlayer m_player;
    std::unique_ptr<ObjectDraw::UICharacterDrawer> m_drawer;
};

class UICharacter : public UICharacterBase {
public:
    virtual bool IsVisible() const;

    void Setup(int32_t characterId, const TextureHandleList* list, const gameCharacterActionManager* actions);
    void SetSecondManager(const gameCharacterActionManager* actions) { m_provider.SetSecond(actions); }
    void Draw() { DrawAt(false); }
    void DrawIndexed() { DrawAt(true); }
    void SetHighlight(int32_t on);

protected:
    // Where a held thing sits in the shown cell. Kept neutral: the menus' characters hold
    // nothing, so no screen places anything at those points.
    virtual void SetAttachmentA(const float[3]) {}
    virtual void SetAttachmentB(const float[3]) {}

private:
    void ShowCell(const char* cell, const float pointA[3], const float pointB[3]) override;
};

// The looks a cosplaying character can take: one list per costume, in the cosplay table's
// order, and the source that makes the character draw indexed (null: plain draws).
struct UICharacterTextureSet {
    static constexpr int32_t kCostumeCount = 25;
    const TextureHandleList* lists[kCostumeCount] = {};
    const void* indexedSource = nullptr;
};

class UICharacterCosplayable : public UICharacterBase {
public:
    // Character ids in costume order.
    static constexpr int32_t kCostumes[UICharacterTextureSet::kCostumeCount] = {
        0, 1, 2, 5, 6, 7, 8, 12, 10, 13, 16, 17, 20, 43, 55, 56, 58, 60, 66, 67, 72, 73, 82, 89, 125};

    void Setup(int32_t characterId, const UICharacterTextureSet& set, const gameCharacterActionManager* actions);
    // A listed id takes that costume's list and palette 0 and re-shows the current cell; any
    // other id only changes the code that prefixes cell names.
    void SetCostume(int32_t characterId);
    // Remembers the suffix (a copy) and shows code + suffix.
    void SetCell(const char* suffix);
    // Indexed when the texture set has an indexed-draw source.
    void Draw() { DrawAt(m_set.indexedSource != nullptr); }

    void SetDrawColour2(uint32_t word);
    void SetDrawFlags(int32_t flags);
    int32_t GetDrawFlags() const;

private:
    void ShowCell(const char* cell, const float*, const float*) override { SetCell(cell); }

    UICharacterTextureSet m_set;
    std::string m_suffix;
    bool m_hasSuffix = false;
};

} // namespace Scene::Common::Object::Character
