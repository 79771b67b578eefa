#pragma once
// The story scene's characters: up to 12 character resource sets (one per character code:
// images with palettes, and its own actions over the common story actions) and up to 12
// characters on stage, each under the handle the script gave it. Update and draw go in
// byte-wise ascending handle order.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "TZSrc/Adv/AdvCharacter.h"
#include "TZSrc/Common/gameManager.h"

class gameCharacterActionManager;
class game_3DObjectResourceManager;

namespace Scene::Adv {

// The three files of a loaded character: its code and their buffer slots.
struct AdvCharacterFiles {
    int32_t code = -1;
    int32_t imageSlot = -1;
    int32_t actionSlot = -1;
    int32_t paletteSlot = -1;
};

class AdvCharacterManager : public gameManager {
public:
    static constexpr int32_t kMaxSlots = 12;
    static constexpr int32_t kMaxCharacters = 12;

    AdvCharacterManager();
    ~AdvCharacterManager() override;

    int Init() override;
    // Every character steps, then every character's ground test: landing or falling.
    int Update() override;
    void Draw() override;
    // Characters, slots and the common actions freed.
    int Release() override;

    void SetResourceManager(game_3DObjectResourceManager* resources) { m_resources = resources; }
    // The common story actions (the default story animation file's text and size).
    void LoadCommonActions(const char* text, std::size_t size);
    // False when the code is registered already or every slot is used.
    bool RegisterCharacter(const AdvCharacterFiles& files);
    bool IsRegistered(int32_t code) const;
    // False for a null handle, one in use, a full table or a code no slot holds.
    bool CreateCharacter(int32_t code, const char* handle);
    AdvCharacter* FindCharacter(const char* handle) const;
    // Every character in handle order.
    void GetCharacters(std::vector<AdvCharacter*>* out) const;
    void RemoveAllCharacters();

    // The slot's textures and actions of a code (null when no slot holds it).
    const AdvCharacterTextureList* GetTextures(int32_t code) const;
    const AdvCharacterActionDataManager* GetActions(int32_t code) const;

private:
    struct Slot {
        int32_t used = 0;
        AdvCharacterFiles files;
        std::unique_ptr<AdvCharacterTextureList> textures;
        std::unique_ptr<gameCharacterActionManager> own;
        std::unique_ptr<AdvCharacterActionDataManager> actions;
    };
    Slot* FindSlot(int32_t code);
    const Slot* FindSlot(int32_t code) const;

    uint8_t m_initialised = 0;
    game_3DObjectResourceManager* m_resources = nullptr;
    std::unique_ptr<gameCharacterActionManager> m_common;
    Slot m_slots[kMaxSlots];
    std::map<std::string, std::unique_ptr<AdvCharacter>> m_characters;
};

} // namespace Scene::Adv
