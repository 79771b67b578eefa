#pragma once
// One row of the standings on the result screens: the rank's background and medal, the
// player's icon (person, computer or, online, "you"), the leading member's face icon, the
// player's name and the team's points in digit images. A panel enters with a slide from
// the right (15 frames) or a pop (12 frames) and then stays.
//
// Layout units are those of a 1920 x 1080 screen, drawn at 2/3. An image the scene's
// texture table does not hold is skipped.
#include <cstdint>
#include <memory>

struct ResultRanking;

class ReportPanel {
public:
    static constexpr int32_t kSlideFrames = 15;
    static constexpr int32_t kPopFrames = 12;
    static constexpr int32_t kDigits = 4;
    static constexpr float kPivotX = 682.667f;
    static constexpr float kPivotY = 85.333f;
    static constexpr uint32_t kNameRgb = 0x794016u;

    struct Record {
        int32_t player = 0;
        int32_t rank = 0;
        int32_t points = 0;
        int32_t computer = 0;
        char16_t name[32] = {};
        char digitImages[kDigits][32] = {};   // units first; empty for leading zeros
        char characterIcon[32] = {};
        float nameAdjustY = 0.0f;
        int32_t visible = 0;
        int32_t entryMode = 0;                // 0 slide-in, otherwise pop
        int32_t counter = 0;
        int32_t length = 0;
        float pivotX = kPivotX, pivotY = kPivotY;
    };
    // Where the entry animation has the panel: its left edge (screen units), alpha, scale.
    struct Entry {
        float x;
        uint8_t alpha;
        float scale;
    };

    // The side shown at each of the four display positions: the first side (in side order)
    // whose rank plus tie order is the position; none there: the previous position's side
    // again (side 0 at position 0).
    static void OrderSides(const ResultRanking& ranking, int32_t sides[4]);
    // 1 when the side's leader is no person (a computer, or nobody), else 0.
    static int32_t IsComputerSide(int32_t side);

    static std::unique_ptr<ReportPanel> Create();
    // The player's name from the game state, the leading member's icon, the digits.
    void Set(int32_t player, int32_t computer, int32_t rank, int32_t points, int32_t entryMode);
    void SetVisible(int32_t value) { m_record.visible = value; }
    // Counts the entry animation while visible; the counter.
    int32_t Tick();
    // Draws with the panel's top-left at (x, y) screen units; the font number is the
    // name's and the images' layer. Nothing while hidden.
    void Draw(float x, float y, float depth, int32_t font) const;
    void Release() {}

    Entry GetEntry(float x) const;
    // The digit colour of a player (RGB; white outside 0..3).
    static uint32_t GetDigitRgb(int32_t player);
    const Record& GetRecord() const { return m_record; }

private:
    ReportPanel() = default;
    Record m_record;
};
