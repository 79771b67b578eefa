#pragma once
// The block of up to four names that the final result screen shows in the middle of the
// stage while the commentator announces winners: either localised text ids (character
// names) or players, whose display names come from the game state. The result show fades
// it in and out and ticks it every frame; the result body draws it for the scene object
// whose draw mode asks for it.
//
// The board holds four entries. A fifth add between two clears is ignored: nothing is
// written past the four entries.
#include <cstdint>
#include <memory>

class GAME_CETCObjParam;

class ResultNameBoard {
public:
    enum State : int32_t { kHidden = 0, kShown = 1, kFadingIn = 2, kFadingOut = 3 };
    enum Mode : int32_t { kModePlayers = 0, kModeTextIds = 1 };
    static constexpr int32_t kEntries = 4;
    static constexpr int32_t kFadeInFrames = 5;
    static constexpr int32_t kFadeOutFrames = 30;
    static constexpr int32_t kFastFadeOutFrames = 10;
    // Korean glyphs sit higher in their line: every row moves down by this (layout units).
    static constexpr float kKoreanExtraY = 3.0f;
    static constexpr int32_t kObjectFont = 58;

    // What the result show hands to AddTextId; only the text id is kept.
    struct TextIdEntry {
        int32_t player = 0;
        char textId[32] = {};
        int32_t rankText = 0;
    };

    // The record fields, readable by the show and the tests.
    struct Record {
        int32_t state = kHidden;
        char textIds[kEntries][32] = {};
        int32_t players[kEntries] = {};
        float extraY = 0.0f;
        int32_t mode = kModePlayers;
        int32_t count = 0;
        int32_t counter = 0;
        int32_t total = 0;
        uint8_t maxAlpha = 255;
    };

    // The record with everything 0, empty text ids and maximum alpha 255.
    static std::unique_ptr<ResultNameBoard> Create();

    // Hidden, player mode, no entries; with the language Korean (3) the rows move down.
    void Reset();
    // Text-id mode (entries of player mode are dropped first); ignored past four entries.
    void AddTextId(TextIdEntry entry);
    // Player mode (entries of text-id mode are dropped first); ignored past four entries.
    // The first and last arguments are not read.
    void AddPlayer(int32_t unusedA, int32_t player, int32_t unusedB);
    void Clear() { m_record.count = 0; }
    // A 5-frame fade-in from any state.
    void FadeIn();
    // A fade-out of 10 (fast) or 30 frames; a fade-out in progress goes on unchanged.
    void FadeOut(int32_t fast);
    // One frame of the running fade; 0.
    int32_t Tick();
    // The next Tick ends the running fade.
    void FinishFade();
    // The alpha the board draws with now.
    uint8_t GetAlpha() const;
    // The screen y (1280 x 720) of row `row` for the current mode and count; 0 without
    // entries.
    float GetRowY(int32_t row) const;
    // Draws the rows (nothing while hidden or empty) at that depth with that font number.
    void Draw(float depth, int32_t font) const;
    // The board the result scene publishes, drawn for a scene object: depth from the
    // object's two priorities, font 58. Nothing when no board is published.
    static void DrawForObject(const GAME_CETCObjParam* object);

    const Record& GetRecord() const { return m_record; }

private:
    ResultNameBoard() = default;

    Record m_record;
};
