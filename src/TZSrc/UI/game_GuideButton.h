#pragma once
// Input guides: a button glyph followed by a word ("Decide", "Back") that tells the player
// which button does what. Guides take no input; they show what the owning screen's pad
// handling does.
//
//   game_GuideButton         one guide: a glyph text ("Icon") and a label ("Text"), with a
//                            frame ("Bg") and a darkening overlay ("Overlay") in style 3
//   game_GuideButtonManager  a pool of eight guides handed out in order and laid out in a
//                            row that ends (or starts) at a reference point
//
// Styles: 0 white label, 1 and 2 brown label, 3 brown label on a light frame that the
// overlay darkens while highlighted; a style above 3 is not laid out (size 0 x 0).
#include <cstdint>
#include <memory>

#include "TZSrc/UI/game_UIObject.h"

namespace Scene::Common::UI {

// The text-language index of the save record's language setting (0 Japanese, 1 English,
// 2 Traditional Chinese, 3 Simplified Chinese, 4 Korean, 5-8 French, Italian, German,
// Spanish); widgets read it once and shift their labels by small per-language offsets.
int32_t GetUITextLanguageIndex();

class game_LocalizedText;
class game_SliceSprite;

class game_GuideButton : public game_UIObject {
public:
    static constexpr int32_t kStyleFramed = 3;
    static constexpr uint32_t kBrownLabel = 0xFF794016u;
    static constexpr float kGap = 3.67f;
    static constexpr float kFrameExtraWidth = 6.67f;
    static constexpr float kHighlightAlpha = 0.5019f;

    game_GuideButton();
    ~game_GuideButton() override;
    // Base reset, then the four members are initialized, named and attached in the order
    // "Bg", "Icon", "Text", "Overlay" (the frame draws first, the overlay last).
    void Initialize(bool clearName) override;

    // Sets the label and glyph texts, the style's colours, offsets and frame, lays the two
    // texts out and sizes the button. A fixedWidth above 0 gives the framed style that width
    // whatever the text.
    void Setup(const char* labelTextId, const char* iconText, bool iconIsTextId, int32_t style, float fixedWidth);
    // The glyph of entry actionIndex of the glyph-name table as markup ("^m<name>;", at most
    // 31 characters), shown as a literal text.
    void SetGuide(const char* labelTextId, int32_t actionIndex, int32_t style, float fixedWidth);
    // A colour of 0 leaves the frame or overlay as it is; the label always takes its colour.
    void SetColors(uint32_t labelColour, uint32_t backgroundColour, uint32_t overlayColour);
    void SetFrameWidth(float width);
    void SetHighlight(bool on);
    // Used by the next Setup.
    void SetLayoutVariant(int32_t variant);

    int32_t GetStyle() const;
    int32_t GetLayoutVariant() const;
    game_LocalizedText& GetIcon();
    game_LocalizedText& GetLabel();
    game_SliceSprite& GetBackground();
    game_SliceSprite& GetOverlay();

private:
    struct Block;
    std::unique_ptr<Block> m_block;
};

class game_GuideButtonManager {
public:
    static constexpr int32_t kPoolSize = 8;

    game_GuideButtonManager();
    ~game_GuideButtonManager();
    game_GuideButtonManager(const game_GuideButtonManager&) = delete;
    game_GuideButtonManager& operator=(const game_GuideButtonManager&) = delete;

    // No guide in use; the free list is all eight in index order (taken from its back);
    // the row size is 0 x 0.
    void Clear();
    void Reset() { Clear(); }
    // A guide for an action glyph, or for a glyph text (markup or a text id). With all
    // eight in use the guide is refused and reported (nothing changes); null then.
    game_GuideButton* AddGuide(const char* labelTextId, int32_t actionIndex, int32_t style);
    game_GuideButton* AddGuideWithTag(const char* labelTextId, const char* iconText, bool iconIsTextId,
                                      int32_t style);
    // Places the guides in use in a row (gap apart) whose point rowOrigin (fractions of
    // its size) lands on the reference point, and measures it.
    void Layout();

    void SetPosition(UIPoint position);
    void SetOffset(UIPoint offset);
    // The row's origin point (fractions of its size), not a distance.
    void SetSpacing(float x, float y);
    // The gap between neighbouring guides, in UI units.
    void SetAlign(int32_t gap);
    UIPoint GetRowSize() const;
    void SetLayoutVariant(int32_t variant);

    void Update();
    void Draw(float scaleX, float scaleY, float alpha, float depth, int32_t layer);
    void Draw(float alpha, float depth, int32_t layer) { Draw(1.0f, 1.0f, alpha, depth, layer); }
    void Draw(float depth, int32_t layer) { Draw(1.0f, 1.0f, 1.0f, depth, layer); }

    // Pool button i (0..7), null outside; the guides in use, in the order they were added.
    game_GuideButton* GetPoolButton(int32_t index);
    const UIObjectList& GetActive() const;
    UIPoint GetPosition() const;
    UIPoint GetOffset() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
    game_GuideButton* Take();
};

} // namespace Scene::Common::UI
