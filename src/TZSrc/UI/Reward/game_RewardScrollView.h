#pragma once
// The reward list of the reward popup: header lines and reward items in a framed, clipped
// list that reveals the items one by one (a flash over the icon, the name and amount, a
// stamp with its sound) and scrolls itself along.
//
//   game_RewardItemIcon            a framed icon (background, icon, optional label)
//   game_RewardItemScrollElement   a list item drawing a RewardItemView
//   game_RewardScrollView          the frame and the list: 0 idle, 1 items hidden,
//                                  2 revealing (one item every 30 frames)
#include <cstdint>
#include <vector>

#include "TZSrc/UI/game_ElementList.h"
#include "TZSrc/UI/game_GraphicFont.h"
#include "TZSrc/UI/game_Sprite.h"
#include "TZSrc/UI/game_TextWidgets.h"

namespace Scene::Common::UI {

class game_RewardItemIcon : public game_UIObject {
public:
    game_RewardItemIcon();
    void Initialize(bool clearName) override;
    void Setup(bool showLabel);
    // Fitted to the image; an unknown name leaves the icon blank.
    void SetIcon(const char* image);
    // The clipping word of the list (0x10200 | mask value) for all four parts.
    void SetMaskWord(uint32_t word);

    game_Sprite& Background() { return m_background; }
    game_Sprite& Icon() { return m_icon; }
    game_SliceSprite& LabelBackground() { return m_labelBackground; }
    game_LocalizedText& Label() { return m_label; }

private:
    game_Sprite m_background;
    game_Sprite m_icon;
    game_SliceSprite m_labelBackground;
    game_LocalizedText m_label;
};

class game_RewardItemScrollElement : public game_ElementBase {
public:
    static constexpr float kHeight = 86.67f;
    static constexpr uint8_t kMaskValue = 5;
    static constexpr uint32_t kMaskDrawWord = 0x10200;

    class RewardItemView : public game_UIObject {
    public:
        static constexpr float kWidth = 733.33f;
        static constexpr float kHeight = 86.67f;

        RewardItemView();
        void Initialize(bool clearName) override;
        // "img:<image>" puts that image on "Effect"; "se:<cue>" plays the effect.
        void OnAnimationEvent(float value, const char* text) override;
        void Setup();
        void SetMaskWord(uint32_t word);

        game_RewardItemIcon icon;
        game_Sprite effect;
        game_LocalizedText name;
        game_SliceSprite amountBackground;
        game_UserResourceNumber amount;
        game_Sprite stamp;
        game_Sprite dotLine;
    };

    game_RewardItemScrollElement();
    void Initialize() override;
    void Update() override;
    void Draw(float x, float y, float depth, int32_t layer) override;
    void Release() override {}
    void SetSelect(bool) override {}

    // The amount shows as the number font's "*" and the amount with thousands separators.
    void SetData(const char* textId, const char* image, int64_t amount, bool stamped);
    void PlayPreIn() { m_view.PlayAnimation("prein"); }
    void PlayIn() { m_view.PlayAnimation("in"); }
    void PlayIdle() { m_view.PlayAnimation("idle"); }

    RewardItemView& View() { return m_view; }

private:
    RewardItemView m_view;
};

class game_RewardScrollView : public game_UIObject {
public:
    enum State : int32_t { kIdle = 0, kHidden = 1, kRevealing = 2 };
    static constexpr int32_t kItemFrames = 30;
    static constexpr uint32_t kHeaderColour = 0xFF6BC10Bu;

    game_RewardScrollView();
    ~game_RewardScrollView() override;
    void Initialize(bool clearName) override;
    void Update() override;
    void Draw(const plat::math::Matrix& world, uint32_t colour) override;

    void Setup(UIPoint size, uint8_t maskValue);
    void AddHeader(const char* textId);
    void AddItem(const char* textId, const char* image, int64_t amount, bool stamped);
    void HideItems();
    void StartReveal();
    bool RevealNext();
    void SkipReveal();
    bool IsRevealing() const { return m_state == kRevealing; }
    // The player moves the list with the right stick; whether it moved.
    bool UpdateScrollInput(int32_t pad);

    int32_t GetState() const { return m_state; }
    uint32_t GetNext() const { return m_next; }
    const std::vector<game_RewardItemScrollElement*>& Items() const { return m_items; }
    game_ElementList& List() { return m_list; }
    game_SliceSprite& Background() { return m_background; }

private:
    void DeleteElements();
    // The list takes its elements once it is set up: an element appended earlier would
    // keep the mask value and bar of a list with no view.
    void Append(game_ElementBase* element);

    int32_t m_state = kIdle;
    uint32_t m_next = 0;
    game_SliceSprite m_background;
    game_ElementList m_list;
    std::vector<game_RewardItemScrollElement*> m_items;
    std::vector<game_ElementBase*> m_pending;   // owned until the list takes them
    bool m_listReady = false;
    int32_t m_scrollFrame = 0, m_scrollTotal = 0;
    int32_t m_itemFrame = 0, m_itemLength = 0;
};

} // namespace Scene::Common::UI
