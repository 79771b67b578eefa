#pragma once
// The items of a news page, also used for the policy window's paragraphs: a picture, a
// header (title and date on a plate), a caption bar and a text paragraph. Each element owns
// a small view that its set-up lays out once (its first part `top` below the element's
// origin) and that is drawn where the list puts it. An element's height is top + its
// content + spacing, which is how the list stacks them.
#include <cstdint>

#include "TZSrc/UI/game_ElementList.h"
#include "TZSrc/UI/game_Sprite.h"
#include "TZSrc/UI/game_TextWidgets.h"

namespace plat::math {
struct Matrix;
}

namespace Scene::VantoMainMenu::Notice {

// The scroll views draw their frame parts themselves, before their list, so the parts are
// kept out of the tree: `part` is drawn as a child of a node of `parentSize` whose world
// matrix is `world`.
void DrawPartOf(Common::UI::game_UIObject& part, const plat::math::Matrix& world, Common::UI::UIPoint parentSize,
                float alpha, float depth, int32_t layer);
// The list at the point `inner` of that node, scaled by the length of the world's x axis
// (nothing when it is 0) and drawn at whole pixels.
void DrawListIn(Common::UI::game_ElementList& list, const plat::math::Matrix& world, Common::UI::UIPoint inner,
                float alpha, float depth, int32_t layer);

// Width of the list, space above the element and space below it.
struct ElementLayout {
    float width = 0.0f;
    float top = 0.0f;
    float spacing = 0.0f;
};

// The text language index (0 jpn, 1 eng, 2 chi, 3 sim, 4 kor, 5 fre, 6 ita, 7 ger, 8 spa).
enum TextLanguage : int32_t { kLangJapanese = 0, kLangTraditional = 2, kLangSimplified = 3, kLangKorean = 4 };

constexpr uint32_t kNoticeBrown = 0xFF794016u;
constexpr float kUnit = 0.666667f;   // one design unit of the 1920 x 1080 layouts
// The stencil value the policy and news lists clip their paragraphs with.
constexpr uint32_t kListMask = 6;

class game_NoticeElementBase : public Common::UI::game_ElementBase {
public:
    static constexpr uint32_t kDrawModeBase = 0x10200u;

    void Initialize() override;
    void Update() override;
    void Draw(float x, float y, float depth, int32_t layer) override;
    void Release() override {}
    void SetSelect(bool) override {}

    Common::UI::game_UIObject& View() { return m_view; }
    // The view's first part's place (set-up), for tests and neighbours.
    float GetTop() const { return m_top; }

protected:
    // Places the content `top` below the origin and sizes view and element.
    void Place(Common::UI::game_UIObject& first, const ElementLayout& layout, float contentHeight);
    virtual void SetDrawModeWords(uint32_t word) = 0;

    Common::UI::game_UIObject m_view;
    float m_top = 0.0f;
};

class game_NoticeImageElement : public game_NoticeElementBase {
public:
    void Initialize() override;
    void Setup(const ElementLayout& layout, int32_t imageHandle);
    Common::UI::game_Sprite& Picture() { return m_sprite; }

private:
    void SetDrawModeWords(uint32_t word) override { m_sprite.SetDrawModeWord(word); }
    Common::UI::game_Sprite m_sprite;
};

class game_NoticeHeaderElement : public game_NoticeElementBase {
public:
    static constexpr float kTitleWidth = 686.667f;
    static constexpr float kDateWidth = 140.00006f;
    static constexpr float kNarrowerThanLayout = 65.33337f;

    void Initialize() override;
    void Setup(const ElementLayout& layout, const char* titleTextId, const char* dateTextId, int32_t language);
    Common::UI::game_SliceSprite& Plate() { return m_plate; }
    Common::UI::game_LocalizedText& Title() { return m_title; }
    Common::UI::game_LocalizedText& Date() { return m_date; }

private:
    void SetDrawModeWords(uint32_t word) override;
    Common::UI::game_SliceSprite m_plate;
    Common::UI::game_LocalizedText m_title;
    Common::UI::game_LocalizedText m_date;
};

class game_NoticeCaptionElement : public game_NoticeElementBase {
public:
    static constexpr float kBarHeight = 54.666695f;
    static constexpr float kNarrowerThanLayout = 73.33337f;
    static constexpr uint32_t kBarColour = 0xFF6BC10Bu;

    void Initialize() override;
    void Setup(const ElementLayout& layout, const char* textId, int32_t language);
    Common::UI::game_SliceSprite& Bar() { return m_bar; }
    Common::UI::game_LocalizedText& Text() { return m_text; }

private:
    void SetDrawModeWords(uint32_t word) override;
    Common::UI::game_SliceSprite m_bar;
    Common::UI::game_LocalizedText m_text;
};

struct TextElementParam {
    const char* textId = nullptr;
    float x = 0.0f;
    float verticalOffset = 0.0f;
    float widthDelta = 0.0f;
};

class game_NoticeTextElement : public game_NoticeElementBase {
public:
    void Initialize() override;
    void Setup(const ElementLayout& layout, const TextElementParam& param);
    Common::UI::game_LocalizedText& Text() { return m_text; }

private:
    void SetDrawModeWords(uint32_t word) override { m_text.SetDrawModeWord(word); }
    Common::UI::game_LocalizedText m_text;
};

} // namespace Scene::VantoMainMenu::Notice
