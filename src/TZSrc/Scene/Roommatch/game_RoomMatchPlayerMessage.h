#pragma once
// The speech balloon of one room member: a name plate and up to five recent stock messages,
// newest at the bottom, each gone by itself after 120 frames. A member who is ready gets a
// pinned "Online_Room_PreOK" that stays below the others until the member is no longer
// ready. The lobby's controller owns four, one per member slot, and places each above its
// member's character.
#include <cstdint>
#include <deque>
#include <memory>

#include "TZSrc/UI/game_Sprite.h"
#include "TZSrc/UI/game_TextWidgets.h"

namespace Scene::RoomMatch::UI {

class game_RoomMatchPlayerMessage : public Common::UI::game_UIObject {
public:
    static constexpr int32_t kLines = 5;
    static constexpr int32_t kFrames = 120;

    struct Entry {
        char textId[32] = {};
        int32_t framesLeft = kFrames;
        int32_t pinned = 0;
    };

    game_RoomMatchPlayerMessage();
    ~game_RoomMatchPlayerMessage() override;
    void Initialize(bool clearName) override;
    void Update() override;

    void Build(int32_t member, const char16_t* name);
    // A message's text id (cut to 31 characters); a name given becomes the plate's name.
    void Push(const char* textId, const char16_t* name, bool pinned);
    bool HasPinned() const;
    void RemovePinned();
    void Draw(float x, float y, float depth, int32_t layer);

    int32_t GetEntryCount() const { return int32_t(m_entries.size()); }
    const Entry& GetEntry(int32_t i) const { return *m_entries[size_t(i)]; }
    const char16_t* GetName() const { return m_name; }
    Common::UI::game_SliceSprite& Background() { return m_bg; }
    Common::UI::game_LocalizedText& Line(int32_t i) { return m_lines[i % kLines]; }

private:
    void Link();

    int32_t m_member = 0;
    const char16_t* m_name = nullptr;
    std::deque<std::unique_ptr<Entry>> m_entries;
    Common::UI::game_LocalizedText m_lines[kLines];
    int32_t m_language = 0;
    Common::UI::game_UIObject m_root;
    Common::UI::game_SliceSprite m_bg;
    Common::UI::game_SliceSprite m_nameBg;
    Common::UI::game_PlayerText m_nameText;
};

} // namespace Scene::RoomMatch::UI
