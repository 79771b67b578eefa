#pragma once
// The big screen of the result screen's stage (type id 69, order 0 of the stage objects):
// up to four rows of players or teams with icons and numbers, a large team-points figure
// with an optional star, and a banner with a sparkle, each with its own fade or pop-in. The
// result scene decides what is shown and when; the monitor only lays out and animates.
//
// It draws nothing itself: it owns one display item (type 22) of the result scene's
// event-item manager and fills that item's numbered texture slots with images (by name,
// through the scene's texture tables), sizes, offsets and alphas. The monitor keeps its own
// copy of every slot (GetSlot), which is what it writes to the item.
#include <cstdint>
#include <string>

#include "TZSrc/Stage/game_StageObject.h"

class game_EventItemBase;
class game_EventManager;

class game_StageObjectResultMonitor : public game_DynamicStageObject {
public:
    static constexpr int32_t kTypeId = 69;
    static constexpr int32_t kItemType = 22;
    static constexpr int32_t kSlots = 38;
    static constexpr int32_t kMaxRows = 4;
    static constexpr float kWidth = 9.56f;
    static constexpr float kHeight = 4.45f;
    // Slots.
    static constexpr int32_t kSlotBackground = 0;
    static constexpr int32_t kSlotRowBackground = 1;   // + row
    static constexpr int32_t kSlotRowIcon = 5;         // + row
    static constexpr int32_t kSlotRowRank = 9;         // + row (team rows)
    static constexpr int32_t kSlotSparkle = 13;        // 13..15; 13 is also the star
    static constexpr int32_t kSlotPointsLabel = 16;
    static constexpr int32_t kSlotPointsDigits = 17;   // 17 units .. 20 thousands
    static constexpr int32_t kSlotBanner = 36;
    static constexpr int32_t kSlotScanline = 37;

    enum BannerState : int32_t { kBannerNone = 0, kBannerDone = 1, kBannerLifted = 2, kBannerSparkle = 3,
                                 kBannerLifting = 4, kBannerFading = 5 };
    enum PointsState : int32_t { kPointsNone = 0, kPointsShown = 1, kPointsPopIn = 2, kPointsPopInStar = 3,
                                 kPointsFading = 4 };
    enum RowsState : int32_t { kRowsNone = 0, kRowsShown = 1, kRowsFadingIn = 2, kRowsFadingOut = 3 };
    enum Mode : int32_t { kModeTeam = 0, kModePerson = 1 };

    // What the monitor last gave a slot.
    struct Slot {
        std::string image;   // empty: no image
        float size[2] = {1.0f, 1.0f};
        float offset[3] = {};
        int32_t alpha = 0;
    };

    game_StageObjectResultMonitor() = default;
    ~game_StageObjectResultMonitor() override;

    void Init() override;
    void Update() override;
    void OnRelease() override;

    // Player rows, values 0..999 (clamped); a switch from team rows clears those first. A
    // fifth row is refused (false): its slots would fall on the rank and banner slots.
    bool AddPersonRow(int32_t player, int32_t value);
    // Team rows, rank 0..3, values 0..9999 (clamped); a switch from player rows clears them.
    bool AddTeamRow(int32_t rank, int32_t player, int32_t value);
    void ShowRows();
    // Unless already fading out: 10 (quick) or 30 frames; the duration.
    int32_t HideRows(bool quick);
    // Points 0..9999 (clamped); the state (3 with the star, else 2).
    int32_t ShowTeamPoints(int32_t points, bool star);
    int32_t HideTeamPoints(bool quick);
    void StartSparkle(const char* bannerImage);
    void LiftBanner();
    int32_t HideBanner(bool quick);
    // Every running animation ends on the next update.
    void FinishAll();
    // Slots 1..35 emptied, no rows.
    void ClearRows();

    // The event-item manager the display item lives in; the result scene's when none is set.
    void SetEventManager(game_EventManager* events) { m_events = events; }
    const Slot& GetSlot(int32_t slot) const { return m_slot[slot]; }
    int32_t GetBannerState() const { return m_banner.state; }
    int32_t GetPointsState() const { return m_points.state; }
    int32_t GetRowsState() const { return m_rows.state; }
    int32_t GetRowCount() const { return m_rowCount; }
    int32_t GetMode() const { return m_mode; }
    // The display item (found or made), or null without an event-item manager.
    game_EventItemBase* GetDisplayItem();

private:
    game_EventManager* Events() const;
    void SetSlotImage(int32_t slot, const char* image, float w, float h);
    void SetSlotOffset(int32_t slot, float x, float y, float z);
    void SetSlotSize(int32_t slot, float w, float h);
    void SetSlotAlpha(int32_t slot, float alpha);
    void SetDigit(int32_t slot, const char* format, int32_t digit, float w, float h);
    void LayoutRows();
    void UpdateBanner();
    void UpdatePoints();
    void UpdateRows();
    static std::string IconOf(int32_t player);

    game_EventManager* m_events = nullptr;
    Slot m_slot[kSlots];
    // One animated part (the banner, the points, the rows): its state, frame counter and
    // length in frames.
    struct Phase {
        int32_t state = 0, counter = 0, duration = 0;
        void Start(int32_t next, int32_t frames);
        // Starts the fade `fading` (10 frames when quick, else 30) unless it runs already;
        // its length either way.
        int32_t FadeOut(int32_t fading, bool quick);
        // One frame on, up to the length; the share of the length reached (1 without one).
        float Step();
        bool Ended() const { return counter >= duration; }
    };
    Phase m_banner, m_points, m_rows;
    float m_size[2] = {kWidth, kHeight};
    int32_t m_mode = kModeTeam;
    int32_t m_rowCount = 0;
};
