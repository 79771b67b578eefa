/*
 * Animates and draws the gallery's grid of item cells and the cursor over it. ThumbnailManager
 * makes one Thumbnail per list item, then on each update hands it the active flag and whether it
 * is in view before the cell eases its own position, brightness and fade. Scrolling changes only
 * row offsets, and the cells glide to their new places over the next updates. Cells and cursor
 * share one GridLayout, which has to be filled in before they are built because their starting
 * positions are computed there.
 */
#include "TZSrc/Scene/Gallery/GalleryParts.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <numbers>
#include <string>

#include "TZSrc/Scene/Gallery/GalleryDraw.h"
#include "TZSrc/Scene/Gallery/GalleryItemList.h"
#include "TZSrc/Scene/Gallery/GalleryServices.h"

namespace Gallery {

namespace {

constexpr int32_t kLayerGrid = 170;
constexpr int32_t kLayerGridText = 171;
constexpr float kDepthGrid = 0.5f;
constexpr float kDepthCursor = 0.4f;
// Cells outside this band are drawn no more; a gallery header may reach a little higher.
constexpr float kDrawTop = 81.333336f, kDrawBottom = 767.3334f, kHeaderDrawTop = 80.66667f;

// Clamps and rounds to nearest: 0.5 gives 128, and values above 1, which the cursor's glow
// reaches, give 255.
int32_t Channel(float v) { return v <= 0.0f ? 0 : v >= 1.0f ? 255 : int32_t(v * 255.0f + 0.5f); }

// The kind passed in is that of the cell below a header, so -1, for no such cell, takes the
// default label along with kPicture0.
const char* CategoryLabel(int32_t kind)
{
    switch (kind) {
    case GalleryKind::kPicture1: return "GV_NameTag_AWCG";
    case GalleryKind::kPicture2: return "GV_NameTag_AW2CG";
    case GalleryKind::kMovie: return "GV_NameTag_OP";
    case GalleryKind::kStaffRoll: return "GV_NameTag_SR";
    default: return "MM_Item_episode";
    }
}

const char* ShopCategoryIcon(int32_t kind)
{
    switch (kind) {
    case GalleryKind::kVoice: return "itm_ctg_rvoice.hip";
    case GalleryKind::kMusic: return "itm_ctg_bgm.hip";
    case GalleryKind::kCharacter: return "itm_ctg_chara.hip";
    default: return "itm_ctg_ccolor.hip";
    }
}

// The shop's character code of an item: the last two characters of its name; a code whose
// second character is the digit 2 stands for the second colour set, drawn with its
// three-character icon.
std::string CharacterCode(const char* name)
{
    // A name ending in "a2" gives "ac2", one ending in "ab" gives "ab", and a name shorter than
    // two characters is returned whole.
    const size_t n = std::strlen(name);
    std::string code = n >= 2 ? std::string(name + n - 2) : std::string(name);
    if (code.size() == 2 && code[1] == '2')
        code = std::string(1, code[0]) + "c2";
    return code;
}

} // namespace

GridLayout& GetGridLayout()
{
    static GridLayout layout;
    return layout;
}

// Alpha comes first in the arguments and lands in the top byte: (1, 0, 0, 0) is opaque black,
// 0xFF000000.
uint32_t GalleryColour(float a, float r, float g, float b)
{
    return uint32_t(Channel(a)) << 24 | uint32_t(Channel(r)) << 16 | uint32_t(Channel(g)) << 8 | uint32_t(Channel(b));
}

// ---- Thumbnail ---------------------------------------------------------------------------

Thumbnail::Thumbnail(GalleryItem* it, int32_t index, int32_t isUnlocked, int32_t itemIsNew, int32_t isOwned)
    : item(it), unlocked(isUnlocked), isNew(itemIsNew), owned(isOwned)
{
    // Cell 6 lies in column 2 of row 1. The base position is fixed here, so a later change of the
    // origin does not move existing cells.
    const GridLayout& g = GetGridLayout();
    baseX = float(index % 4) * g.pitchX + g.originX;
    baseY = float(index / 4) * g.pitchY + g.originY;
    x = baseX;
    y = baseY;
    // Later cells appear later: cell i about i / 3 frames after its tab is shown.
    appear = -float(index) * 0.05f;
}

void Thumbnail::Update(int32_t)
{
    if (item->kind == GalleryKind::kFiller || item->kind == GalleryKind::kShopFiller)
        return;
    // Cell 12 starts at -0.6 and so needs about four updates before it shows and seven more to
    // reach 1. An inactive update lifts a negative value to 0, so the delay by index is lost once
    // the tab has been inactive.
    if (active) {
        if (appear <= 1.0f)
            appear += 0.15f;
        if (appear > 1.0f)
            appear = 1.0f;
    } else {
        appear -= 0.1f;
        if (appear < 0.0f)
            appear = 0.0f;
    }
    // Brightness settles at 1 for the selected cell, 0.85 for others in view and 0.2 for those out
    // of view. A cell that loses the selection drops from 1 to 0.85 in a single update, through
    // the upper clamp.
    if (selected) {
        brightness += 0.1f;
        if (brightness > 0.99f)
            brightness = 1.0f;
    } else {
        brightness += outOfView ? -0.1f : 0.1f;
        if (brightness < 0.19f)
            brightness = 0.2f;
        if (brightness > 0.84f)
            brightness = 0.85f;
    }
    // Each update closes a third of the distance, so a gap of 90 becomes 60, then 40. The snap
    // below 1 is what ends the glide, which would otherwise only creep closer.
    const float targetY = float(rowOffset) * GetGridLayout().pitchY + baseY;
    y += (targetY - y) / 3.0f;
    if (std::fabs(targetY - y) < 1.0f)
        y = targetY;
    x += (baseX - x) / 3.0f;
    if (std::fabs(baseX - x) < 1.0f)
        x = baseX;
    if (isNew) {
        badgePhase -= 0.02f;
        if (badgePhase <= 0.01f)
            badgePhase = 1.0f;
    }
}

void Thumbnail::Draw()
{
    if (appear <= 0.0f)
        return;
    const int32_t kind = item->kind;
    if (kind == GalleryKind::kFiller || kind == GalleryKind::kShopFiller)
        return;
    const int32_t mode = GetGalleryMode();
    const bool gallery = mode == kGalleryModeGallery;
    const bool header = kind == GalleryKind::kHeader || kind == GalleryKind::kShopHeader;
    if (y < kDrawTop || y > kDrawBottom)
        if (!(kind == GalleryKind::kHeader && y >= kHeaderDrawTop && y <= kDrawBottom))
            return;
    const float a = appear, b = brightness;
    // An item that is neither unlocked nor owned draws nothing. Headers are excluded by name
    // because Start clears their unlocked flag but passes their owned answer through.
    if (unlocked || (owned && !header)) {
        if (gallery) {
            const std::string name = std::string("t_") + item->name + ".hip";
            DrawGalleryImage(name.c_str(), x, y, kDepthGrid, GalleryColour(a, b, b, b), kLayerGrid);
        } else {
            DrawGalleryImage("itm_frame.hip", x, y, kDepthGrid, GalleryColour(a, b, b, b), kLayerGrid);
        }
        if (mode == kGalleryModeShopList) {
            const char* frame = kind == GalleryKind::kVoice  ? "itm_frame_rvoi.hip"
                                : kind == GalleryKind::kMusic ? "itm_frame_bgm.hip"
                                                              : "itm_frame_ccol.hip";
            DrawGalleryImage(frame, x + 238.66667f, y, kDepthGrid, GalleryColour(a, 1, 1, 1), kLayerGridText);
            if (kind != GalleryKind::kMusic) {
                const std::string icon = "itm_ch_ic_" + CharacterCode(item->name) + ".hip";
                DrawGalleryImage(icon.c_str(), x + 229.33334f, y, kDepthGrid, GalleryColour(a, 1, 1, 1), kLayerGridText);
            }
            const std::string label = std::string("Item_") + item->name + "_Unlock";
            DrawTableText(GalleryItemList::GetInstance().textTable, x + 341.33334f, y + 19.333334f, kLayerGridText,
                          label.c_str(), GalleryColour(a, 1, 1, 1));
            if (item->price != 0)
                DrawGalleryText(x + 1108.3334f, y + 5.0f, kLayerGridText, "NM_Item_Bought", GalleryColour(a, 1, 1, 1),
                                0.4f, 0, false);
        }
    }
    if (!header)
        return;
    // A header has no category of its own and takes it from the first cell of the row beneath.
    const int32_t labelKind = below ? below->kind : -1;
    if (gallery) {
        DrawGalleryImage("glr_category_bar.hip", x + 17.333334f, y + 131.33334f, kDepthGrid, GalleryColour(a, 1, 1, 1),
                         kLayerGrid);
        DrawGalleryText(x + 43.333336f, y + 138.0f, kLayerGridText, CategoryLabel(labelKind), GalleryColour(a, 0, 0, 0),
                        1.0f, 0, false);
    } else {
        DrawGalleryImage(ShopCategoryIcon(labelKind), x + 200.0f, y - 2.0f, kDepthGrid, GalleryColour(a, 1, 1, 1),
                         kLayerGridText);
    }
}

// ---- ThumbnailManager --------------------------------------------------------------------

ThumbnailManager::ThumbnailManager(GalleryItem* it, int32_t n, int32_t cols, int32_t top, int32_t listIndex,
                                   int32_t isActive, int32_t positions)
    : items(it), count(n), columns(cols), scrollPositions(positions), topRow(top), list(listIndex)
{
    active = isActive;
}

bool ThumbnailManager::Start()
{
    // A second call keeps the existing cells and their animation. The item states are asked for
    // only here, so a later unlock does not reach cells already built.
    if (!thumbnails.empty() || count <= 0)
        return true;
    IGalleryServices& s = GetGalleryServices();
    thumbnails.reserve(size_t(count));
    for (int32_t i = 0; i < count; ++i) {
        GalleryItem& item = items[i];
        const int32_t seen = s.AskItem(item.flagId, 0);
        const int32_t unlocked = s.AskItem(item.flagId, 1);
        const int32_t owned = s.AskItem(item.flagId, 2);
        const bool spacer = GalleryKind::IsSpacer(item.kind);
        const int32_t isUnlocked = spacer ? 0 : unlocked;
        const int32_t isNew = spacer ? 0 : (isUnlocked && !seen ? 1 : 0);
        thumbnails.push_back(std::make_unique<Thumbnail>(&item, i, isUnlocked, isNew, owned));
        // Four cells on is the same column one row down; cells of the last row get null.
        thumbnails.back()->below = i + 4 < count ? &items[i + 4] : nullptr;
        thumbnails.back()->Start();
    }
    return true;
}

void ThumbnailManager::Update(int32_t)
{
    const GridLayout& g = GetGridLayout();
    // With originY 100 and pitchY 160 the band runs from 60 to 623. It is tested against the eased
    // y from the previous update, not the target.
    const float top = g.originY - g.pitchY / 4.0f, bottom = 43.0f + 3.0f * g.pitchY + g.originY;
    for (auto& t : thumbnails) {
        t->active = active;
        if (t->y < top || t->y > bottom) {
            // While the tab is active, a cell out of view is held at 0.3 before its update, so it
            // fades in again over a few updates once it scrolls into the band. This also overrides
            // the starting delay by index.
            t->outOfView = 1;
            if (active)
                t->appear = 0.3f;
        } else {
            t->outOfView = 0;
        }
        t->Update(0);
    }
}

void ThumbnailManager::Draw()
{
    for (auto& t : thumbnails)
        t->Draw();
}

float ThumbnailManager::GetUnlockRate(float* first, int32_t* countOut)
{
    // Spacers count on neither side, and an owned item counts only if it is also unlocked: 3
    // unlocked of 8 items give 37.5. An empty list gives 0 instead of dividing by zero.
    int32_t counted = 0, unlocked = 0;
    for (auto& t : thumbnails) {
        if (GalleryKind::IsSpacer(t->item->kind))
            continue;
        ++counted;
        unlocked += t->unlocked ? 1 : 0;
    }
    if (first)
        *first = 0.0f;
    if (countOut)
        *countOut = counted;
    return counted == 0 ? 0.0f : 100.0f * float(unlocked) / float(counted);
}

bool ThumbnailManager::ScrollDown()
{
    if (!CanScrollDown())
        return false;
    // topRow and the row offsets must move together and in opposite directions: a grid scrolled
    // down by two rows has its cells offset by -2.
    ++topRow;
    for (auto& t : thumbnails)
        --t->rowOffset;
    return true;
}

bool ThumbnailManager::ScrollUp()
{
    if (!CanScrollUp())
        return false;
    --topRow;
    for (auto& t : thumbnails)
        ++t->rowOffset;
    return true;
}

void ThumbnailManager::ScrollToTop()
{
    while (ScrollUp()) {
    }
}

void ThumbnailManager::ScrollToBottom()
{
    // The steps all fall within one call, so the cells see only the final offset and glide there
    // in one movement.
    while (ScrollDown()) {
    }
}

void ThumbnailManager::ShowAll()
{
    for (auto& t : thumbnails)
        t->appear = 1.0f;
}

// The row is not checked against the scroll range, so the caller has to pass a valid one. Only the
// targets change; the cells still glide.
void ThumbnailManager::SetTopRow(int32_t row)
{
    topRow = row;
    for (auto& t : thumbnails)
        t->rowOffset = -row;
}

// Before Start has built the cells, null comes back for every index.
Thumbnail* ThumbnailManager::At(int32_t index) const
{
    return index >= 0 && index < int32_t(thumbnails.size()) ? thumbnails[size_t(index)].get() : nullptr;
}

// ---- Cursor ------------------------------------------------------------------------------

Cursor::Cursor(int32_t cols, int32_t visibleRows, float, float) : columns(cols), rows(visibleRows)
{
    // The trail starts on the cursor itself, so no streak is drawn from elsewhere on the first
    // move.
    x = CellX(0);
    y = CellY(0);
    for (int32_t k = 0; k < kTrail; ++k) {
        trailX[k] = x;
        trailY[k] = y;
    }
}

float Cursor::CellX(int32_t cell) const
{
    const GridLayout& g = GetGridLayout();
    return float(cell % columns) * g.pitchX + g.originX;
}

float Cursor::CellY(int32_t cell) const
{
    const GridLayout& g = GetGridLayout();
    return float(cell / columns) * g.pitchY + g.originY;
}

// Jumps without a glide: trail, position and both cells are set at once, and a move under way is
// cancelled.
void Cursor::SetCell(int32_t cell)
{
    currentCell = targetCell = cell;
    x = CellX(cell);
    y = CellY(cell);
    for (int32_t k = 0; k < kTrail; ++k) {
        trailX[k] = x;
        trailY[k] = y;
        trailGlow[k] = glow;
    }
    moving = 0;
}

// Only records the request; Update plays the sound and does the moving. Until the glide ends
// currentCell stays the old cell, and a call during a glide bends it towards the new target from
// where the cursor is.
void Cursor::MoveTo(int32_t cell)
{
    targetCell = cell;
    moving = 1;
    glowRestart = 1;
}

void Cursor::Update(int32_t)
{
    // Several moves between two updates give a single sound.
    if (glowRestart) {
        if (active)
            GetGalleryServices().PlaySe("se002.wav");
        glowRestart = 0;
        glowPhase = 0.0f;
    }
    if (active) {
        // One pulse takes 60 updates. The glow is 0.5 at phase 30 and 1.5 at phase 90, the part
        // above 1 being cut off when the colour is made.
        glowPhase = std::fmod(glowPhase + 2.0f, 120.0f);
        glow = 1.0f - std::sin(glowPhase / 120.0f * 2.0f * std::numbers::pi_v<float>) * 0.5f;
    } else {
        glow -= glow * 0.3f;
        if (glow < 0.01f)
            glow = 0.0f;
    }
    // Shifts from the far end so that no point is overwritten before it is copied. This runs
    // before the return for a resting cursor, which lets the trail catch up after arrival.
    for (int32_t k = kTrail - 1; k > 0; --k) {
        trailX[k] = trailX[k - 1];
        trailY[k] = trailY[k - 1];
        trailGlow[k] = trailGlow[k - 1];
    }
    trailX[0] = x;
    trailY[0] = y;
    trailGlow[0] = glow;
    if (!moving)
        return;
    if (paging != 0) {
        // The glide starts where the old cell lies after the scroll, a streak behind it.
        const int32_t previous = paging < 0 ? targetCell + 4 : targetCell - 4;
        // With paging 1 and target cell 8, the old cell is 4: y starts 48 below that cell's place
        // and the trail points lie 16 apart above it. Paging is then cleared, so this happens once
        // per page step.
        y = float(paging) * 48.0f + CellY(previous);
        for (int32_t k = 0; k < kTrail; ++k)
            trailY[k] = y - 16.0f * float(paging) * float(k);
        paging = 0;
    }
    const float tx = CellX(targetCell), ty = CellY(targetCell);
    x += (tx - x) / 3.0f;
    y += (ty - y) / 3.0f;
    // Both axes must be within 1 before the cursor lands, and only then does currentCell change.
    if (std::fabs(tx - x) < 1.0f && std::fabs(ty - y) < 1.0f) {
        x = tx;
        y = ty;
        currentCell = targetCell;
        moving = 0;
    }
}

void Cursor::Draw()
{
    if (glow <= 0.0f)
        return;
    const bool gallery = GetGalleryMode() == kGalleryModeGallery;
    // Drawn from the oldest point to the newest, so newer ones lie on top. Point 0 gets 8/16 of
    // its stored glow, point 1 gets 7/16, and so on down.
    for (int32_t k = kTrail - 1; k >= 0; --k)
        DrawGalleryImage("glr_cursor.hip", trailX[k], trailY[k], kDepthCursor,
                         GalleryColour(trailGlow[k] * float(8 - k) / 16.0f, 1, 1, 1), kLayerGrid, 1.0f, 1.0f, 2);
    DrawGalleryImage("glr_cursor.hip", x, y, kDepthCursor, GalleryColour(gallery ? glow : 1.0f, 1, 1, 1), kLayerGrid);
}

} // namespace Gallery
