#pragma once
// The reusable UI nodes that draw the staff roll's credit lines: an image, one text, a pair
// of texts, or a text between two small icons. Each is built once (Build), kept in a fixed
// pool's free list, set up for a line when the line scrolls into view (Setup: every value
// of the previous line is overwritten) and given back once the line has left the screen.
//
// Lengths of the style are design lengths, used times kAdvDesignScale. A text's own colour
// wins unless it is 0, then its row style's colour is used; a text is at least
// kMinTextHeight high, so an empty or tiny line still takes a row's room.
#include <cstdint>

#include "QXLib/Core/QX_LooseList.h"
#include "TZSrc/Adv/UI/AdvStaffrollDataManager.h"
#include "TZSrc/UI/game_Sprite.h"
#include "TZSrc/UI/game_TextWidgets.h"
#include "TZSrc/UI/game_UIObject.h"

namespace Scene::Adv::UI::Staffroll {

// 40 design.
inline constexpr float kMinTextHeight = 26.66668f;
// The picture both icons of a sandwiched line show.
inline constexpr const char* kSandwichIconImage = "StaffRoll_Icon_HorseShoes";

class UIObjectNodePool;

class UIObjectNode : public QX_ListNode {
public:
    virtual void Build() = 0;
    virtual void Setup(const StaffrollCommonParam& style, const StaffrollNodeData& data) = 0;
    virtual Common::UI::game_UIObject& GetUIObject() = 0;

    UIObjectNodePool* pool = nullptr;
    int32_t startY = 0;
    int32_t endY = 0;
};

// An image line: the file name up to its first "." through the story engine's image index;
// a name it does not know draws nothing and keeps the sprite's size.
class ImageNode : public UIObjectNode {
public:
    void Build() override {}
    void Setup(const StaffrollCommonParam& style, const StaffrollNodeData& data) override;
    Common::UI::game_UIObject& GetUIObject() override { return m_sprite; }
    const Common::UI::game_Sprite& GetSprite() const { return m_sprite; }

private:
    Common::UI::game_Sprite m_sprite;
};

// "Row1" (centred on its offset) and "Row1_L" (starting at it).
class TextNode : public UIObjectNode {
public:
    void Build() override;
    void Setup(const StaffrollCommonParam& style, const StaffrollNodeData& data) override;
    Common::UI::game_UIObject& GetUIObject() override { return m_text; }
    const Common::UI::game_LocalizedText& GetText() const { return m_text; }

private:
    Common::UI::game_LocalizedText m_text;
};

// "Row2" (both texts centred on their offsets) and "Row2_RL" (the left text ending at its
// offset, the right one starting at its own), in a container as large as both texts.
class WTextNode : public UIObjectNode {
public:
    void Build() override;
    void Setup(const StaffrollCommonParam& style, const StaffrollNodeData& data) override;
    Common::UI::game_UIObject& GetUIObject() override { return m_container; }
    const Common::UI::game_LocalizedText& GetLeft() const { return m_left; }
    const Common::UI::game_LocalizedText& GetRight() const { return m_right; }

private:
    Common::UI::game_UIObject m_container;
    Common::UI::game_LocalizedText m_left;
    Common::UI::game_LocalizedText m_right;
};

// "Row1_Sandwiched": left icon, gap, text, gap, right icon side by side from the container's
// left edge; both icons show one picture at one size in the text's colour.
class SandwichedTextNode : public UIObjectNode {
public:
    void Build() override;
    void Setup(const StaffrollCommonParam& style, const StaffrollNodeData& data) override;
    Common::UI::game_UIObject& GetUIObject() override { return m_container; }
    const Common::UI::game_LocalizedText& GetText() const { return m_text; }
    const Common::UI::game_Sprite& GetLeftIcon() const { return m_leftIcon; }
    const Common::UI::game_Sprite& GetRightIcon() const { return m_rightIcon; }

private:
    Common::UI::game_UIObject m_container;
    Common::UI::game_LocalizedText m_text;
    Common::UI::game_Sprite m_leftIcon;
    Common::UI::game_Sprite m_rightIcon;
};

// The free nodes of one class: handed out from the front, given back at the end.
class UIObjectNodePool {
public:
    UIObjectNodePool() = default;
    virtual ~UIObjectNodePool() = default;
    UIObjectNodePool(const UIObjectNodePool&) = delete;
    UIObjectNodePool& operator=(const UIObjectNodePool&) = delete;

    UIObjectNode* Take() { return static_cast<UIObjectNode*>(free.RemoveHead()); }
    void GiveBack(UIObjectNode* node) { free.AddTail(node); }

    QX_LooseList free;
};

// The story engine's handle of an image name (-1 without the engine or for a name it does
// not know).
int32_t FindStaffrollImage(const char* name);

} // namespace Scene::Adv::UI::Staffroll
