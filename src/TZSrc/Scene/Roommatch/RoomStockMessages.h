#pragma once
// The room's stock messages: members talk only in fixed phrases chosen from a list of 27.
// The number of a phrase (not its place in the list) travels as the text "^t:%03d"; what
// arrives from a peer is taken only in that form and only for one of the 27 numbers, and is
// shown as that number's own text id ("Online_Msg_%02d"): a peer's text is never looked up
// or laid out with the text layer's markup.
//
// game_RoomMatchMessageListBg is the list: a panel on the left of the lobby with a header
// and a scrolling column of one button per message.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "TZSrc/UI/SelectFocusAnim.h"
#include "TZSrc/UI/game_ElementList.h"
#include "TZSrc/UI/game_Sprite.h"
#include "TZSrc/UI/game_TextWidgets.h"

namespace Scene::RoomMatch::UI {

constexpr int32_t kStockMessages = 27;
// The numbers in the list's order.
extern const int32_t kStockMessageNumbers[kStockMessages];
// "Online_Msg_%02d" of the number into `out` (16 bytes); false, and out empty, for a number
// that is none of the 27.
bool StockMessageTextId(int32_t number, char (&out)[16]);
// The text sent for a number: "^t:%03d" in 32 units, zero-filled.
void FormatStockMessage(int32_t number, char16_t (&out)[32]);
// The number a received text names: "^t:" and three digits, terminated within the text's
// `units`, naming one of the 27; -1 for anything else.
int32_t ParseStockMessage(const char16_t* text, size_t units);
// A received text taken as its message's text id; false for anything else, which is said
// once on stderr and must be neither pushed nor logged.
bool TakeStockMessage(const char16_t* text, size_t units, char (&textId)[16]);
// Sends a number to the room's members: the flow's outgoing stock message and request 59.
// The flow's answer (0 when its ring refused the request).
int32_t SendStockMessage(int32_t number);

class game_RoomMatchMessageListButton : public Common::UI::game_UIObject {
public:
    game_RoomMatchMessageListButton();
    void Initialize(bool clearName) override;
    void Update() override;
    void Setup(const char* textId);
    void SetSelect(bool selected);
    // The four images' stencil word.
    void SetDrawModeWord(uint32_t word);
    const char* GetTextId() const { return m_text.GetTextID(); }
    Common::UI::game_SliceSprite& FrameNode() { return m_frame; }
    bool IsSelected() const { return m_onObject.IsActive(); }

private:
    void Link();

    Common::UI::game_UIObject m_object;
    Common::UI::game_UIObject m_offObject;
    Common::UI::game_SliceSprite m_offBg;
    Common::UI::game_UIObject m_onObject;
    Common::UI::game_SliceSprite m_onBg;
    Common::UI::game_SliceSprite m_frame;
    Common::UI::game_UIObject m_textObject;
    Common::UI::game_LocalizedText m_text;
    SelectFocusAnim m_focus;
};

class gameRoomMatchMessageListButtonElement : public Common::UI::game_ElementBase {
public:
    static constexpr float kItemHeight = 48.0f;
    static constexpr uint8_t kDrawLayer = 5;

    explicit gameRoomMatchMessageListButtonElement(const char* textId);
    void Initialize() override;
    void Update() override;
    void Draw(float x, float y, float depth, int32_t layer) override;
    void Release() override {}
    void SetSelect(bool selected) override;
    game_RoomMatchMessageListButton& Button() { return m_button; }

private:
    game_RoomMatchMessageListButton m_button;
};

class game_RoomMatchMessageListBg : public Common::UI::game_UIObject {
public:
    game_RoomMatchMessageListBg();
    ~game_RoomMatchMessageListBg() override;
    void Initialize(bool clearName) override;
    void Update() override;
    void Build();
    void Draw(float depth, int32_t layer);
    // The number under the list's cursor.
    int32_t GetSelectedMessageNumber() const;
    Common::UI::game_ElementList& List() { return m_list; }
    gameRoomMatchMessageListButtonElement& Element(int32_t i) { return *m_elements[size_t(i)]; }

private:
    void Link();

    std::vector<gameRoomMatchMessageListButtonElement*> m_elements;
    Common::UI::game_ElementList m_list;
    Common::UI::ScrollViewParam m_param;
    bool m_listOwnsElements = false;
    Common::UI::game_SliceSprite m_bg;
    Common::UI::game_UIObject m_header;
    Common::UI::game_Sprite m_icon;
    Common::UI::game_LocalizedText m_headerText;
    Common::UI::game_UIObject m_listNode;
};

} // namespace Scene::RoomMatch::UI
