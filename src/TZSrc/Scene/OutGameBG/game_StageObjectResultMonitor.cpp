/*
 * Drives a result screen made of numbered image slots on one event item: a background, score rows,
 * a team points total, a banner with sparkles and a scanline. The Add, Show, Hide and Start calls
 * fill slots and start one of three independent phases (banner, points, rows), and Update advances
 * these once per call and turns their counters into alpha, size and offset. Each slot setter
 * records its value in m_slot and passes it on to the item if there is one. Images are dropped
 * when a fade-out ends, so content has to be filled in again before it is shown again.
 */
#include "TZSrc/Scene/OutGameBG/game_StageObjectResultMonitor.h"

#include <algorithm>
#include <cstdio>

#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Network/NetworkFlow.h"
#include "TZSrc/Result/ResultSceneReference.h"
#include "TZSrc/Scene/MainGame/Event/game_EventItemBase.h"
#include "TZSrc/Scene/MainGame/Event/game_EventManager.h"

namespace {
constexpr const char* kRankImages[4] = {"Report_1st.hip", "Report_2nd.hip", "Report_3rd.hip", "Report_4th.hip"};
constexpr const char* kSparkleImages[3] = {"Report_Kira_01.hip", "Report_Kira_02.hip", "Report_Kira_03.hip"};
constexpr const char* kStarImage = "ScoutEffect_Star.hip";
constexpr const char* kRowLabel = "Report_TeamPoints_S_Pt.hip";
constexpr const char* kRowDigit = "Report_TeamPoints_S%02d.hip";
constexpr const char* kPointsLabel = "Report_TeamPoints.hip";
constexpr const char* kPointsDigit = "Report_TeamPoints_%02d.hip";
constexpr float kRowHeight = 0.5975f;
constexpr float kTeamRowHeight = 1.195f;
constexpr float kIcon[2] = {1.195f, 0.5975f};
constexpr float kBanner[2] = {9.56f, 2.39f};

// The z of each slot's layer.
float SlotDepth(int32_t slot)
{
    // Overlapping images get z values 0.0001 apart, so that they do not share a plane; slot 0 and
    // unlisted slots stay at 0.
    if (slot >= 1 && slot <= 4)
        return -0.0002f;
    if (slot >= 5 && slot <= 12)
        return -0.0003f;
    if (slot >= 13 && slot <= 15)
        return -0.0004f;
    if (slot >= 16 && slot <= 35)
        return -0.0005f;
    if (slot == 36)
        return -0.0006f;
    if (slot == 37)
        return -0.0007f;
    return 0.0f;
}

// Row 0 takes slots 16 to 20 and row 3 takes 31 to 35, so the rows never share a label or digit
// slot.
int32_t RowSlot(int32_t row, int32_t k) { return 5 * row + 16 + k; }   // k 0 label, 1 units .. 4 thousands

int32_t Alpha255(float fraction) { return static_cast<int32_t>(fraction * 255.0f); }
}  // namespace

// Restarts from frame 0 even when the same state is already running; FadeOut is the variant that
// does not.
void game_StageObjectResultMonitor::Phase::Start(int32_t next, int32_t frames)
{
    duration = frames;
    counter = 0;
    state = next;
}

int32_t game_StageObjectResultMonitor::Phase::FadeOut(int32_t fading, bool quick)
{
    const int32_t frames = quick ? 10 : 30;
    // A repeated call during the fade leaves the counter alone; restarting it each time would keep
    // the fade from ending.
    if (state != fading)
        Start(fading, frames);
    return frames;
}

float game_StageObjectResultMonitor::Phase::Step()
{
    // Counts before dividing, so the first step of a 30 frame phase gives 1/30 and the thirtieth
    // gives exactly 1. The counter then stays at the duration, and a duration of 0 counts as
    // complete at once.
    counter = std::min(counter + 1, duration);
    return duration > 0 ? static_cast<float>(counter) / static_cast<float>(duration) : 1.0f;
}

game_StageObjectResultMonitor::~game_StageObjectResultMonitor() = default;

game_EventManager* game_StageObjectResultMonitor::Events() const
{
    // An event manager set on this object wins over the one of the result scene.
    return m_events != nullptr ? m_events : ResultSceneReference::GetInstance().events;
}

// Finds this monitor's item or creates it on first use, so callers need no separate creation step.
// Null means there is no event manager, no stage data or the creation failed, and every caller has
// to check for it.
game_EventItemBase* game_StageObjectResultMonitor::GetDisplayItem()
{
    game_EventManager* events = Events();
    if (events == nullptr || GetData() == nullptr)
        return nullptr;
    // The object's own address is the key of its item, so OnRelease must delete with the same
    // address and type.
    const intptr_t owner = reinterpret_cast<intptr_t>(this);
    if (game_EventItemBase* item = events->FindEventItemFor(kItemType, owner))
        return item;
    game_EventItemBase* item = events->CreateEventItemFor(kItemType, owner, nullptr, 1, 0);
    if (item != nullptr) {
        // The position is handed over only at creation; a later move of the stage object is not
        // passed on here.
        const float* p = GetPositionConst();
        item->SetPosition(p[0], p[1], p[2]);
    }
    return item;
}

void game_StageObjectResultMonitor::SetSlotImage(int32_t slot, const char* image, float w, float h)
{
    // The record is written even without an item, because the clearing code reads the slot's size
    // back from it. The slot index is not checked, so callers must stay within the array.
    Slot& s = m_slot[slot];
    s.image = image != nullptr ? image : "";
    s.size[0] = w, s.size[1] = h;
    game_EventItemBase* item = GetDisplayItem();
    if (item == nullptr)
        return;
    const float size[2] = {w, h};
    // A name the scene's textures lack leaves the slot without an image.
    if (s.image.empty() || !item->AttachTexture(slot, s.image.c_str(), size))
        item->SetTextureHandle(slot, -1, 0, size);
}

void game_StageObjectResultMonitor::SetSlotOffset(int32_t slot, float x, float y, float z)
{
    Slot& s = m_slot[slot];
    s.offset[0] = x, s.offset[1] = y, s.offset[2] = z;
    if (game_EventItemBase* item = GetDisplayItem())
        item->SetTextureOffset(slot, x, y, z);
}

void game_StageObjectResultMonitor::SetSlotSize(int32_t slot, float w, float h)
{
    Slot& s = m_slot[slot];
    s.size[0] = w, s.size[1] = h;
    if (game_EventItemBase* item = GetDisplayItem()) {
        const float size[2] = {w, h};
        item->SetTextureScale(slot, size);
    }
}

void game_StageObjectResultMonitor::SetSlotAlpha(int32_t slot, float alpha)
{
    // Alpha is on a 0 to 255 scale, not 0 to 1. The fraction is dropped before clamping: 127.5
    // becomes 127, 300 becomes 255 and -3 becomes 0.
    const int32_t a = std::clamp(static_cast<int32_t>(alpha), 0, 255);
    m_slot[slot].alpha = a;
    if (game_EventItemBase* item = GetDisplayItem())
        item->SetTextureAlpha(slot, static_cast<uint8_t>(a));
}

void game_StageObjectResultMonitor::SetDigit(int32_t slot, const char* format, int32_t digit, float w, float h)
{
    char name[64];
    // The format must take exactly one integer; with kRowDigit, digit 7 gives
    // Report_TeamPoints_S07.hip.
    std::snprintf(name, sizeof name, format, digit);
    SetSlotImage(slot, name, w, h);
}

void game_StageObjectResultMonitor::Init()
{
    if (game_EventItemBase* item = GetDisplayItem()) {
        item->SetScaleVector(kWidth, kHeight, 0.0f);
        item->SetDrawScale(0.001f, kHeight);
        item->SetSubTextureDepth(0.001f);
    }
    // Slots start transparent, so a row or total filled in later stays unseen until its phase
    // raises the alpha.
    for (int32_t slot = 1; slot <= 34; ++slot) {
        SetSlotOffset(slot, 0.0f, 0.0f, SlotDepth(slot));
        SetSlotAlpha(slot, 0.0f);
    }
    SetSlotOffset(kSlotBanner, 0.0f, 0.0f, -0.0005f);
    SetSlotAlpha(kSlotBanner, 0.0f);
    SetSlotOffset(kSlotScanline, 0.0f, 0.0f, -0.0007f);
    // The scanline covers the full monitor, so it is kept faint at 24 of 255; no phase changes it
    // afterwards.
    SetSlotAlpha(kSlotScanline, 24.0f);
    m_size[0] = kWidth, m_size[1] = kHeight;
    SetSlotImage(kSlotBackground, "", kWidth, kHeight);
    SetSlotSize(kSlotBanner, kBanner[0], kBanner[1]);
    SetSlotImage(kSlotBackground, "Report_Bg.hip", kWidth, kHeight);
    SetSlotImage(kSlotScanline, "Report_Scanline.hip", kWidth, kHeight);
    m_slot[kSlotBackground].alpha = 255;
    // Only the states are reset: duration and counter are written by Start before a phase runs
    // again.
    m_banner.state = kBannerNone;
    m_points.state = kPointsNone;
    m_rows.state = kRowsNone;
    m_mode = kModeTeam;
    m_rowCount = 0;
}

void game_StageObjectResultMonitor::OnRelease()
{
    // Deletes by key instead of calling GetDisplayItem, which would create an item just to remove
    // it. This call takes the owner first and the type second, the reverse of the find and create
    // calls.
    if (game_EventManager* events = Events())
        events->DeleteEventItemFor(reinterpret_cast<intptr_t>(this), kItemType);
}

std::string game_StageObjectResultMonitor::IconOf(int32_t player)
{
    GameState* state = GetGameState();
    char name[64];
    const GameCharaEntry* member = state->GetTeamMember(player, 0);
    // A missing first team member counts as a CPU player.
    const bool person = member != nullptr && member->settings[GameCharaEntry::kPersonWord] != 0;
    const bool local = player >= 0 && player < GameState::kPlayerCount && state->matchPlayers[player].localPerson != 0;
    const char* format = person ? "Report_PlayerIcon_%02d.hip" : "Report_CpuIcon_%02d.hip";
    // Online, the local player's icon replaces the person or CPU icon chosen above. The range test
    // on the player comes before the array access, so an index outside the table is simply not
    // local.
    if (NetworkFlow::IsOnline() && local)
        format = "Local_TeamYouIcon_%02d.hip";
    // Icon files count from 1, so player 0 gets number 01.
    std::snprintf(name, sizeof name, format, player + 1);
    return name;
}

// Appends a row of the person layout and returns false when the monitor is full. The new row takes
// the current alpha of its slots, and only a running row fade changes that, so rows are added
// before ShowRows.
bool game_StageObjectResultMonitor::AddPersonRow(int32_t player, int32_t value)
{
    // Both layouts use the same slots, so rows of the other kind are cleared before the first one
    // of this kind.
    if (m_mode != kModePerson) {
        ClearRows();
        m_mode = kModePerson;
    }
    if (m_rowCount >= kMaxRows)
        return false;
    // Three digits: beyond 999 (or below 0) there is no digit image to show.
    value = std::clamp(value, 0, 999);
    const int32_t r = m_rowCount;
    SetSlotImage(kSlotRowBackground + r, "Report_PersonBg.hip", kWidth, kRowHeight);
    SetSlotImage(kSlotRowIcon + r, IconOf(player).c_str(), kIcon[0], kIcon[1]);
    SetSlotImage(RowSlot(r, 0), kRowLabel, 1.0f, 0.5f);
    // Leading zeros are blanked by clearing the slot: 45 shows as 4 and 5, and 0 as a single 0.
    // Clearing also removes a digit left from earlier use.
    if (value > 99)
        SetDigit(RowSlot(r, 3), kRowDigit, value / 100, 0.5f, 0.5f);
    else
        SetSlotImage(RowSlot(r, 3), "", 0.5f, 0.5f);
    if (value > 9)
        SetDigit(RowSlot(r, 2), kRowDigit, (value % 100) / 10, 0.5f, 0.5f);
    else
        SetSlotImage(RowSlot(r, 2), "", 0.5f, 0.5f);
    SetDigit(RowSlot(r, 1), kRowDigit, value % 10, 0.5f, 0.5f);
    ++m_rowCount;
    LayoutRows();
    return true;
}

// Works like AddPersonRow with a rank image and up to four digits. A rank outside 0 to 3 leaves
// the rank slot empty but still adds the row.
bool game_StageObjectResultMonitor::AddTeamRow(int32_t rank, int32_t player, int32_t value)
{
    if (m_mode != kModeTeam) {
        ClearRows();
        m_mode = kModeTeam;
    }
    if (m_rowCount >= kMaxRows)
        return false;
    value = std::clamp(value, 0, 9999);
    const int32_t r = m_rowCount;
    SetSlotImage(kSlotRowBackground + r, "Report_TeamBg.hip", kWidth, kTeamRowHeight);
    SetSlotImage(kSlotRowRank + r, rank >= 0 && rank < 4 ? kRankImages[rank] : "", kIcon[0], kIcon[1]);
    SetSlotImage(kSlotRowIcon + r, IconOf(player).c_str(), kIcon[0], kIcon[1]);
    SetSlotImage(RowSlot(r, 0), kRowLabel, 1.0f, 0.5f);
    if (value > 999) {
        SetDigit(RowSlot(r, 4), kRowDigit, value / 1000, 0.5f, 0.5f);
        // Without the thousands taken off, value / 100 would not be a single digit: 2345 shows its
        // 2 here and leaves 345 for the three slots below. Those are always filled, so 45 reads
        // 045.
        value %= 1000;
    }
    SetDigit(RowSlot(r, 3), kRowDigit, value / 100, 0.5f, 0.5f);
    SetDigit(RowSlot(r, 2), kRowDigit, (value % 100) / 10, 0.5f, 0.5f);
    SetDigit(RowSlot(r, 1), kRowDigit, value % 10, 0.5f, 0.5f);
    ++m_rowCount;
    LayoutRows();
    return true;
}

// Places all rows again after each addition, because the top position depends on the row count.
// Three person rows stand at y 2.44, 1.87 and 1.30; four team rows at 3.03, 2.23, 1.43 and 0.63.
void game_StageObjectResultMonitor::LayoutRows()
{
    static const float kPersonTop[4] = {1.89f, 2.17f, 2.44f, 2.61f};
    static const float kTeamTop[4] = {1.59f, 1.96f, 2.20f, 3.03f};
    if (m_rowCount <= 0)
        return;
    // Index into the tables of top positions, which have four entries, so kMaxRows must not exceed
    // 4.
    const int32_t n = std::min(m_rowCount, kMaxRows) - 1;
    for (int32_t i = 0; i < m_rowCount && i < kMaxRows; ++i) {
        if (m_mode == kModePerson) {
            const float y = kPersonTop[n] - 0.57f * static_cast<float>(i);
            SetSlotOffset(kSlotRowBackground + i, 0.0f, y, SlotDepth(kSlotRowBackground + i));
            SetSlotOffset(kSlotRowIcon + i, -2.9f, y, SlotDepth(kSlotRowIcon + i));
            const float ny = y + 0.05f;
            // Listed in RowSlot order, label first and then units, tens and hundreds, so x falls
            // as the digit's weight grows.
            const float xs[4] = {3.08f, 2.57f, 2.38f, 2.19f};
            for (int32_t k = 0; k < 4; ++k)
                SetSlotOffset(RowSlot(i, k), xs[k], ny, -0.0005f);
        } else {
            const float y = kTeamTop[n] - 0.8f * static_cast<float>(i);
            SetSlotOffset(kSlotRowBackground + i, 0.0f, y, SlotDepth(kSlotRowBackground + i));
            SetSlotOffset(kSlotRowRank + i, -2.9f, y + 0.3f, SlotDepth(kSlotRowRank + i));
            SetSlotOffset(kSlotRowIcon + i, -2.13f, y + 0.3f, SlotDepth(kSlotRowIcon + i));
            const float ny = y + 0.35f;
            const float xs[5] = {3.19f, 2.68f, 2.49f, 2.3f, 2.11f};
            for (int32_t k = 0; k < 5; ++k)
                SetSlotOffset(RowSlot(i, k), xs[k], ny, -0.0005f);
        }
    }
}

void game_StageObjectResultMonitor::ShowRows()
{
    // The five frame fade covers the rows present while it runs.
    m_rows.Start(kRowsFadingIn, 5);
}

int32_t game_StageObjectResultMonitor::HideRows(bool quick)
{
    return m_rows.FadeOut(kRowsFadingOut, quick);
}

// Fills the label and digit slots and starts the 40 frame pop-in; the returned state tells whether
// the star variant runs. The star borrows the first sparkle slot, which StartSparkle also fills,
// so the two effects compete for it when they overlap.
int32_t game_StageObjectResultMonitor::ShowTeamPoints(int32_t points, bool star)
{
    points = std::clamp(points, 0, 9999);
    if (star)
        SetSlotImage(kSlotSparkle, kStarImage, 1.195f, 1.195f);
    SetSlotImage(kSlotPointsLabel, kPointsLabel, 2.39f, 1.195f);
    // The thousands slot is written only above 999; for smaller totals it relies on the clearing
    // at the end of the previous fade.
    if (points > 999) {
        SetDigit(kSlotPointsDigits + 3, kPointsDigit, points / 1000, 1.195f, 1.195f);
        points %= 1000;
    }
    SetDigit(kSlotPointsDigits + 2, kPointsDigit, points / 100, 1.195f, 1.195f);
    SetDigit(kSlotPointsDigits + 1, kPointsDigit, (points % 100) / 10, 1.195f, 1.195f);
    SetDigit(kSlotPointsDigits + 0, kPointsDigit, points % 10, 1.195f, 1.195f);
    m_points.Start(star ? kPointsPopInStar : kPointsPopIn, 40);
    return m_points.state;
}

int32_t game_StageObjectResultMonitor::HideTeamPoints(bool quick)
{
    return m_points.FadeOut(kPointsFading, quick);
}

// Sets image, size and offset anew, since an earlier lift leaves the banner smaller and higher and
// the end of an earlier sparkle drops the sparkle images.
void game_StageObjectResultMonitor::StartSparkle(const char* bannerImage)
{
    SetSlotImage(kSlotBanner, bannerImage, kBanner[0], kBanner[1]);
    SetSlotOffset(kSlotBanner, 0.0f, 1.03f, SlotDepth(kSlotBanner));
    for (int32_t i = 0; i < 3; ++i) {
        SetSlotImage(kSlotSparkle + i, kSparkleImages[i], kBanner[0], kBanner[1]);
        SetSlotOffset(kSlotSparkle + i, 0.0f, 0.94f, SlotDepth(kSlotSparkle + i));
    }
    m_banner.Start(kBannerSparkle, 60);
}

void game_StageObjectResultMonitor::LiftBanner()
{
    // Must stay at 30 frames, because UpdateBanner divides the lift's counter by a fixed 30.
    m_banner.Start(kBannerLifting, 30);
}

int32_t game_StageObjectResultMonitor::HideBanner(bool quick)
{
    return m_banner.FadeOut(kBannerFading, quick);
}

// Moves the counters to their end but writes no slot. The next Update computes the last frame of
// each running phase and makes its state change, so the result matches a phase that ran out
// normally.
void game_StageObjectResultMonitor::FinishAll()
{
    for (Phase* phase : {&m_banner, &m_points, &m_rows}) {
        phase->duration = std::max(phase->duration, 0);
        phase->counter = phase->duration;
    }
}

void game_StageObjectResultMonitor::ClearRows()
{
    // Passes each slot's own size back in, so only the image goes; offset and alpha keep their
    // last values.
    for (int32_t slot = 1; slot <= 35; ++slot)
        SetSlotImage(slot, "", m_slot[slot].size[0], m_slot[slot].size[1]);
    m_rowCount = 0;
}

void game_StageObjectResultMonitor::Update()
{
    // Banner before points: when both write the first sparkle slot in one frame, the values from
    // the points remain.
    UpdateBanner();
    UpdatePoints();
    UpdateRows();
}

void game_StageObjectResultMonitor::UpdateBanner()
{
    switch (m_banner.state) {
    case kBannerSparkle: {
        m_banner.Step();
        const int32_t c = m_banner.counter;
        SetSlotAlpha(kSlotBanner, c < 10 ? static_cast<float>(Alpha255(static_cast<float>(c) / 10.0f)) : 255.0f);
        // Each sparkle rises for 16 frames and falls for 14, overlapping the next. The third
        // starts at 30 and reaches zero at frame 60, the very length StartSparkle gives the phase,
        // so these numbers have to change together.
        static const int32_t kStarts[3] = {0, 13, 30};
        for (int32_t i = 0; i < 3; ++i) {
            // At frame 21 the second sparkle has t = 8 and an alpha of 127, while the first is
            // already falling and the third has not begun.
            const int32_t t = c - kStarts[i];
            float alpha = 0.0f;
            if (t >= 0 && t < 16)
                alpha = static_cast<float>(t) * 0.0625f * 255.0f;
            else if (t >= 16 && t < 30)
                alpha = 255.0f - static_cast<float>(t - 16) / 14.0f * 255.0f;
            SetSlotAlpha(kSlotSparkle + i, alpha);
        }
        if (m_banner.Ended()) {
            m_banner.state = kBannerDone;
            for (int32_t i = 0; i < 3; ++i)
                SetSlotImage(kSlotSparkle + i, "", kBanner[0], kBanner[1]);
        }
        break;
    }
    case kBannerLifting: {
        m_banner.Step();
        const float t = m_banner.duration > 0 ? static_cast<float>(m_banner.counter) / 30.0f : 1.0f;
        // Shrinks to 60 percent while rising: the banner ends 5.736 by 1.434 at y 2.85.
        SetSlotSize(kSlotBanner, kBanner[0] * (1.0f - 0.4f * t), kBanner[1] * (1.0f - 0.4f * t));
        SetSlotOffset(kSlotBanner, 0.0f, 1.03f + 1.82f * t, -0.0006f);
        if (m_banner.Ended())
            m_banner.state = kBannerLifted;
        break;
    }
    case kBannerFading: {
        SetSlotAlpha(kSlotBanner, 255.0f - m_banner.Step() * 255.0f);
        if (m_banner.Ended()) {
            m_banner.state = kBannerNone;
            // The size kept in the record is the lifted one if the banner was lifted; StartSparkle
            // restores the full size.
            SetSlotImage(kSlotBanner, "", m_slot[kSlotBanner].size[0], m_slot[kSlotBanner].size[1]);
        }
        break;
    }
    default: break;
    }
}

void game_StageObjectResultMonitor::UpdatePoints()
{
    if (m_points.state == kPointsPopIn || m_points.state == kPointsPopInStar) {
        m_points.Step();
        const float c = static_cast<float>(m_points.counter);
        // Starts near double size and settles at frame 10: at c = 5 the scale is 1.5 and the alpha
        // 127. The remaining 30 frames are there for the star.
        const float w = c < 10.0f ? 2.0f - c / 10.0f : 1.0f;
        const float alpha = c < 10.0f ? static_cast<float>(Alpha255(c / 10.0f)) : 255.0f;
        SetSlotSize(kSlotPointsLabel, 2.39f * w, 1.195f * w);
        SetSlotOffset(kSlotPointsLabel, 1.85f * w, 2.2f - 0.7f * w, -0.0005f);
        SetSlotAlpha(kSlotPointsLabel, alpha);
        for (int32_t i = 0; i < 4; ++i) {
            const int32_t slot = kSlotPointsDigits + i;
            SetSlotSize(slot, 1.195f * w, 1.195f * w);
            // Index 0 is the units digit on the right, each further one 0.57 to the left: 0.56,
            // -0.01, -0.58 and -1.15 at full settle. Offsets scale with w as well, so the digits
            // spread and close in together with their size.
            SetSlotOffset(slot, (0.56f - 0.57f * static_cast<float>(i)) * w, 2.2f - 0.58f * w, -0.0005f);
            SetSlotAlpha(slot, alpha);
        }
        if (m_points.state == kPointsPopInStar) {
            float starAlpha, s;
            // The star grows to 3 times its size by frame 5 and then slowly to 4.75 at frame 40.
            // Its alpha peaks at 255 on frame 5, falls to 127 by frame 10 and reaches 0 at 40; the
            // pieces meet at these frames, so a changed constant needs its neighbour adjusted.
            if (c < 5.0f) {
                starAlpha = 255.0f * c / 5.0f;
                s = 1.0f + 2.0f * c / 5.0f;
            } else {
                s = 3.0f + (c - 5.0f) / 35.0f * 1.75f;
                starAlpha = c < 10.0f ? 255.0f - (c - 5.0f) / 5.0f * 128.0f : 127.0f - (c - 10.0f) / 30.0f * 127.0f;
            }
            SetSlotAlpha(kSlotSparkle, starAlpha);
            SetSlotSize(kSlotSparkle, 1.195f * s, 1.195f * s);
            SetSlotOffset(kSlotSparkle, 0.0f, 2.2f - 0.58f * s, -0.0004f);
        }
        if (m_points.Ended()) {
            m_points.state = kPointsShown;
            SetSlotImage(kSlotSparkle, "", m_slot[kSlotSparkle].size[0], m_slot[kSlotSparkle].size[1]);
        }
    } else if (m_points.state == kPointsFading) {
        const float f = m_points.Step();
        // The loop relies on the label slot coming directly before the four digit slots.
        for (int32_t slot = kSlotPointsLabel; slot <= kSlotPointsDigits + 3; ++slot)
            SetSlotAlpha(slot, 255.0f - f * 255.0f);
        if (m_points.Ended()) {
            m_points.state = kPointsNone;
            for (int32_t slot = kSlotPointsLabel; slot <= kSlotPointsDigits + 3; ++slot)
                SetSlotImage(slot, "", m_slot[slot].size[0], m_slot[slot].size[1]);
        }
    }
}

void game_StageObjectResultMonitor::UpdateRows()
{
    if (m_rows.state != kRowsFadingIn && m_rows.state != kRowsFadingOut)
        return;
    const float f = m_rows.Step();
    // Rows fade in by about 51 per frame over five frames; a fade-out starts from full alpha
    // whatever was shown before.
    const float alpha = m_rows.state == kRowsFadingIn ? f * 255.0f : 255.0f - f * 255.0f;
    for (int32_t r = 0; r < m_rowCount && r < kMaxRows; ++r) {
        SetSlotAlpha(kSlotRowBackground + r, alpha);
        SetSlotAlpha(kSlotRowIcon + r, alpha);
        if (m_mode == kModeTeam)
            SetSlotAlpha(kSlotRowRank + r, alpha);
        // Person rows have no thousands digit, but setting the alpha of that empty slot draws
        // nothing.
        for (int32_t k = 0; k < 5; ++k)
            SetSlotAlpha(RowSlot(r, k), alpha);
    }
    if (m_rows.Ended()) {
        if (m_rows.state == kRowsFadingIn) {
            m_rows.state = kRowsShown;
        } else {
            m_rows.state = kRowsNone;
            // Resets the row count too, so the next added row starts again at row 0.
            ClearRows();
        }
    }
}
