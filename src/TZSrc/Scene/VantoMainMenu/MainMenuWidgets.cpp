/*
 * Assembles the main menu's widgets from sprites and drives their looks. In each widget Initialize
 * attaches the named parts, and Setup then gives them images, sizes and, for the animated ones, a
 * clip table looked up by name. After that Select, Layout and Show choose what is visible. Buttons
 * and their icons also react to string events from animations, so a button's look can change after
 * the call that started a clip. Availability of an entry is asked for again whenever a button clip
 * is chosen.
 */
#include "TZSrc/Scene/VantoMainMenu/MainMenuWidgets.h"

#include <algorithm>
#include <cstdio>
#include <strings.h>

#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/VantoMainMenu/MainMenuEntries.h"
#include "TZSrc/UI/UIObjectAnimationManager.h"
#include "TZSrc/UI/UIWidgetParts.h"

namespace Scene::VantoMainMenu::UI {

namespace {

using Common::UI::AttachNamed;
using Common::UI::SetImageOrBlank;
using Common::UI::UIPoint;
using Common::UI::UIUV;

// Scale from 1920 x 1080 authoring units to the 1280 x 720 UI space, for values still written in
// the larger units.
constexpr float k23 = 0.666667f;

template <class Sprite>
void FitImage(Sprite& sprite, const char* name)
{
    // The sprite takes the image's size only when the image was set; otherwise it keeps the size
    // it had.
    if (SetImageOrBlank(sprite, name))
        sprite.FitToImage(true);
}

void FitSlice(game_SliceSprite& sprite, const char* name)
{
    if (!SetImageOrBlank(sprite, name))
        return;
    float w = 0, h = 0;
    if (Common::UI::GetUIImageSize(sprite.GetImageHandle(), &w, &h))
        sprite.SetSize(w, h);
}

// The lookup result is not passed on: for an unknown name the caller gets the table as FindClipSet
// left it.
UIClipTable FindList(const UIObjectAnimationManager& animations, const char* name)
{
    UIClipTable table;
    animations.FindClipSet(name, &table);
    return table;
}

} // namespace

// ---- Tab item ----------------------------------------------------------------------------------

void game_VantoMainMenuTabItem::Initialize(bool clearName)
{
    game_UIObject::Initialize(clearName);
    AttachNamed(*this, m_off, "off");
    // The names "bg", "icon" and "text" occur under both "off" and "on", so only the parent tells
    // the two sets apart.
    AttachNamed(m_off, m_offBg, "bg");
    AttachNamed(m_off, m_offIcon, "icon");
    AttachNamed(m_off, m_offText, "text");
    AttachNamed(*this, m_on, "on");
    AttachNamed(m_on, m_onBg, "bg");
    AttachNamed(m_on, m_onIcon, "icon");
    AttachNamed(m_on, m_onText, "text");
    AttachNamed(m_onIcon, m_efRoot, "ef_root");
    static constexpr const char* kEffects[4] = {"ef01", "ef02", "ef03", "ef04"};
    for (int32_t i = 0; i < 4; ++i)
        AttachNamed(m_efRoot, m_ef[i], kEffects[i]);
}

void game_VantoMainMenuTabItem::SetDepth(float depth, int32_t layer, bool recursive)
{
    game_UIObject::SetDepth(depth, layer, recursive);
    if (!recursive)
        return;
    // Runs after the base call because it starts from the depth that call gave the texts. The
    // clamp keeps the result in 0 to 1: a text at 0.5 moves to 0.49, but one at 0.0 stays there
    // and gains no offset.
    for (game_Sprite* text : {&m_offText, &m_onText})
        text->SetDepth(std::clamp(text->GetDepth() - 0.01f, 0.0f, 1.0f), text->GetLayer(), false);
}

void game_VantoMainMenuTabItem::Setup(int32_t tab, const UIClipTable& list)
{
    // An index outside the table is pulled to the nearest tab, so -1 gives the first record.
    // SetSelected does nothing until this pointer is set.
    m_record = &MainMenuTabTable[std::clamp(tab, 0, kTabCount - 1)];
    const MainMenuTabRecord& r = *m_record;
    SetAnimationList(list);
    FitSlice(m_offBg, r.offImage);
    m_offBg.SetStretchRegion(r.insets[0], r.insets[1], r.insets[2], r.insets[3]);
    m_offBg.SetPosition(0, 44.67f);
    FitImage(m_onBg, r.onImage);
    m_onBg.SetPosition(0, 39.33f);
    FitImage(m_offIcon, r.icons[0]);
    m_offIcon.SetPosition(0, 22.67f);
    FitImage(m_onIcon, r.icons[1]);
    m_onIcon.SetPosition(0, 12.0f);
    FitImage(m_offText, r.offText);
    m_offText.SetPosition(0, 56.0f);
    FitImage(m_onText, r.onText);
    m_onText.SetPosition(0, 56.0f);
    // icons holds six names: 0 for the off icon, 1 for the on icon, and 2 to 5 for the four
    // effects.
    for (int32_t i = 0; i < 4; ++i)
        FitImage(m_ef[i], r.icons[2 + i]);
    SetSize(149.33f, 149.33f);
    char name[64];
    std::snprintf(name, sizeof name, "%s_initialize", r.name);
    // Frame 0 of the "_initialize" clip is applied before SaveState, so the saved state includes
    // that pose. The "_default" clip starts only afterwards and so cannot leak into it. Without an
    // "_initialize" clip, the layout set above is what gets saved.
    if (const Common::UI::UIClipDef* clip = FindAnimation(name))
        ApplyAnimationFrame(clip, 0);
    SaveState(true);
    std::snprintf(name, sizeof name, "%s_default", r.name);
    PlayAnimation(name);
}

void game_VantoMainMenuTabItem::SetSelected(bool selected)
{
    if (!m_record)
        return;
    char name[64];
    std::snprintf(name, sizeof name, "%s_%s", m_record->name, selected ? "in" : "default");
    PlayAnimation(name);
}

// ---- Tab bar -----------------------------------------------------------------------------------

void game_VantoMainMenuTab::Initialize(bool clearName)
{
    game_UIObject::Initialize(clearName);
    AttachNamed(*this, m_lb, "LbIcon");
    static constexpr const char* kItems[3] = {"GameButton", "TrainerButton", "OthersButton"};
    for (int32_t i = 0; i < 3; ++i)
        AttachNamed(*this, m_items[i], kItems[i]);
    AttachNamed(*this, m_rb, "RbIcon");
    AttachNamed(*this, m_line02, "Line02");
    AttachNamed(*this, m_line01, "Line01");
}

void game_VantoMainMenuTab::Setup(const UIObjectAnimationManager& animations)
{
    const UIClipTable list = FindList(animations, "MainMenuTabItem");
    static constexpr float kItemX[3] = {-147.33f, 0.0f, 147.33f};
    for (int32_t i = 0; i < 3; ++i) {
        m_items[i].Setup(i, list);
        m_items[i].SetPosition(kItemX[i], -30.67f);
    }
    // The shoulder glyphs: L1 on the bar's left edge, R1 on its right edge.
    m_lb.SetIcon(21);
    m_lb.SetAnchor(0.0f, 0.5f);
    m_lb.SetPivot(0.0f, 0.5f);
    // With anchor and pivot both at the left, the glyph starts half its own width in from the
    // bar's edge. The right glyph mirrors this with a negative offset.
    m_lb.SetPosition(m_lb.GetWidth() * 0.5f, -24.0f);
    m_rb.SetIcon(23);
    m_rb.SetAnchor(1.0f, 0.5f);
    m_rb.SetPivot(1.0f, 0.5f);
    m_rb.SetPosition(-m_rb.GetWidth() * 0.5f, -24.0f);
    for (game_Sprite* line : {&m_line02, &m_line01}) {
        UIPoint size{};
        SetImageOrBlank(*line, "Menu_TabLine.hip");
        // The width comes from the image while the height is fixed at 53.33, with tiled drawing to
        // cover it. If no size is written, the zeroed point gives a width of 0.
        line->GetImageSize(&size, true);
        line->SetSize(size.x, 53.33f);
        line->SetDrawMode(game_Sprite::kDrawModeTiled);
        line->SetTilingUV({0, 1}, {0, 0});
    }
    m_line02.SetPosition(-74.0f, 14.67f);
    m_line01.SetPosition(74.0f, 14.67f);
    SetSize(533.33f, 170.67f);
    SaveState(true);
}

void game_VantoMainMenuTab::Select(int32_t tab)
{
    // Every item is told its state, so the formerly selected one returns to its default clip. A
    // tab outside 0 to 2 leaves all three unselected.
    for (int32_t i = 0; i < 3; ++i)
        m_items[i].SetSelected(i == tab);
}

// ---- Button icon -------------------------------------------------------------------------------

void game_VantoMainMenuButtonIcon::Initialize(bool clearName)
{
    game_UIObject::Initialize(clearName);
    AttachNamed(*this, m_on, "iconOn");
    AttachNamed(*this, m_off, "iconOff");
}

void game_VantoMainMenuButtonIcon::OnAnimationEvent(float, const char* text)
{
    // The event text is used directly as a clip name, so it has to match a clip in the list given
    // to Setup.
    if (text)
        PlayAnimation(text);
}

void game_VantoMainMenuButtonIcon::Setup(const UIClipTable& list)
{
    SetAnimationList(list);
    m_on.SetSize(MainMenuButtonIconSize[0], MainMenuButtonIconSize[1]);
    m_off.SetSize(MainMenuButtonIconSize[0], MainMenuButtonIconSize[1]);
    SaveState(true);
}

void game_VantoMainMenuButtonIcon::SetEntry(int32_t entry)
{
    // Both images are set together; which of them is seen is not decided here.
    const MainMenuButtonIconImagePair& images = MainMenuButtonIconImages[std::clamp(entry, 0, kEntryCount - 1)];
    SetImageOrBlank(m_on, images.select);
    SetImageOrBlank(m_off, images.normal);
}

// ---- Button ------------------------------------------------------------------------------------

void game_VantoMainMenuButton::Initialize(bool clearName)
{
    game_UIObject::Initialize(clearName);
    AttachNamed(*this, m_button, "button");
    AttachNamed(*this, m_text, "text");
    AttachNamed(*this, m_frame, "frame");
    AttachNamed(*this, m_lock, "lock");
    AttachNamed(*this, m_icon, "icon");
}

void game_VantoMainMenuButton::Setup(const UIClipTable& buttonList, const UIClipTable& iconList, int32_t textLanguage)
{
    SetAnimationList(buttonList);
    m_button.SetStretchRegion(132, 0, 2, 128);
    m_button.SetSize(328.0f, 85.33f);
    SetImageOrBlank(m_frame, "Common_SelectFrame.hip");
    m_frame.SetPosition(0, 3.33f);
    m_frame.SetStretchRegion(42, 46, 44, 36);
    m_frame.SetSize(341.33f, 73.33f);
    // Vertical text correction per language, in authoring units. Index 0 gives (-2 + 4) * 2/3 =
    // 1.33, index 4 gives 2.67 and the others give 0.67.
    const float offset = textLanguage == 0 ? -2.0f : textLanguage == 4 ? 0.0f : -3.0f;
    m_text.SetPosition(37.33f, (offset + 4.0f) * k23);
    m_text.SetSize(213.33f, 26.67f);
    m_text.SetLineHeight(30.0f);
    m_text.SetTextColour(kTextSelected);
    m_text.SetAlignment(0, 1);
    FitImage(m_lock, "Common_LockIcon.hip");
    m_lock.SetDrawMode(5);
    m_icon.SetPosition(-122.67f, 2.67f);
    m_icon.Setup(iconList);
    SetSize(m_button.GetWidth(), m_button.GetHeight());
    SaveState(true);
}

void game_VantoMainMenuButton::SetEntry(int32_t entry)
{
    m_entry = std::clamp(entry, 0, kEntryCount - 1);
    // Draws with the flags already stored, so SetLocked has to come before SetEntry for the lock
    // state to show.
    SetLook(m_selected != 0, m_locked != 0);
    m_text.SetTextID(MainMenuButtonStyles[m_entry].textId, false);
    m_icon.SetEntry(m_entry);
}

void game_VantoMainMenuButton::ShowLook(bool selected, bool locked)
{
    const MainMenuButtonImagePair& images = MainMenuButtonImages[std::clamp(MainMenuButtonStyles[m_entry].style, 0, 2)];
    // Locked wins over selected: a button that is both gets the plain image and the locked text
    // colour. The stored flags are not touched, which lets events change the look temporarily.
    const bool highlighted = selected && !locked;
    SetImageOrBlank(m_button, highlighted ? images.highlighted : images.plain);
    m_text.SetTextColour(locked ? kTextLocked : highlighted ? kTextSelected : kTextPlain);
}

void game_VantoMainMenuButton::SetLook(bool selected, bool locked)
{
    m_selected = selected ? 1 : 0;
    m_locked = locked ? 1 : 0;
    ShowLook(selected, locked);
}

void game_VantoMainMenuButton::OnAnimationEvent(float, const char* text)
{
    if (!text)
        return;
    // "on" and "off" change only the look, as if unlocked, and leave IsSelected and IsLocked as
    // they were. "disabled_on" redraws from the stored flags, and "disabled_off" also clears the
    // stored selection. Case is ignored, and other texts change nothing.
    if (strcasecmp(text, "on") == 0)
        ShowLook(true, false);
    else if (strcasecmp(text, "off") == 0)
        ShowLook(false, false);
    else if (strcasecmp(text, "disabled_on") == 0)
        SetLook(m_selected != 0, m_locked != 0);
    else if (strcasecmp(text, "disabled_off") == 0)
        SetLook(false, m_locked != 0);
}

void PlayMainMenuButtonAnim(game_VantoMainMenuButton& button, int32_t kind)
{
    // Guards the name table: negative kinds and those past kAnimPickNoneCursor are ignored, as is
    // kAnimNone.
    if (kind <= kAnimNone || kind > kAnimPickNoneCursor)
        return;
    button.PlayAnimation(MainMenuButtonAnimNames[kind]);
}

// ---- Button manager ----------------------------------------------------------------------------

void game_VantoMainMenuMenuButtonManager::Setup(const UIObjectAnimationManager& animations)
{
    const UIClipTable buttons = FindList(animations, "MainMenuButton");
    const UIClipTable icons = FindList(animations, "MainMenuButtonIcon");
    const int32_t language = CSaveDataManager::GetInstance()->GetTextLanguageIndex();
    for (int32_t i = 0; i < kButtons; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "button%d", i);
        m_buttons[i].Initialize(true);
        m_buttons[i].SetName(name, 0);
        m_buttons[i].Setup(buttons, icons, language);
        m_buttons[i].SetDepth(0.0f, kLayer, true);
    }
}

void game_VantoMainMenuMenuButtonManager::Layout(const std::vector<int32_t>& list, int32_t currentEntry)
{
    // Hiding all buttons first means a list shorter than the previous one leaves no old button
    // visible. Entries beyond the fourth are not shown.
    for (game_VantoMainMenuButton& button : m_buttons)
        button.SetActive(false);
    const int32_t count = std::min(int32_t(list.size()), kButtons);
    for (int32_t i = 0; i < count; ++i) {
        game_VantoMainMenuButton& button = m_buttons[i];
        const int32_t entry = list[size_t(i)];
        button.SetActive(true);
        // Must precede SetEntry, which picks the image and text colour from this flag.
        button.SetLocked(!IsMainMenuEntryAvailable(entry));
        button.SetEntry(entry);
        // Rows are 132 authoring units apart, or 88 in UI space: the four sit at about -137.33,
        // -49.33, 38.67 and 126.67.
        button.SetPosition(0.0f, float(-206 + 132 * i) * k23);
        // Saved after the move and before the clip starts, so the state holds this row's position.
        button.SaveState(false);
        int32_t kind = entry == currentEntry ? kAnimIn : kAnimOut;
        if (!IsMainMenuEntryAvailable(entry))
            kind = kind == kAnimIn ? kAnimDisabledIn : kAnimDisabledOut;
        PlayMainMenuButtonAnim(button, kind);
    }
}

void game_VantoMainMenuMenuButtonManager::PlayAnim(int32_t entry, int32_t kind)
{
    for (game_VantoMainMenuButton& button : m_buttons) {
        // Hidden buttons keep the entry of an earlier layout, so the active test stops a stale one
        // from taking the animation.
        if (!button.IsActive() || button.GetEntry() != entry)
            continue;
        // A locked entry needs the disabled clips, because a plain "on" event would draw it as
        // unlocked. Kinds not listed here pass through unchanged.
        if (!IsMainMenuEntryAvailable(entry)) {
            if (kind == kAnimIn)
                kind = kAnimDisabledIn;
            else if (kind == kAnimOut || kind == kAnimPickNoneCursor)
                kind = kAnimDisabledOut;
        }
        PlayMainMenuButtonAnim(button, kind);
        return;
    }
}

bool game_VantoMainMenuMenuButtonManager::IsAnimating() const
{
    for (const game_VantoMainMenuButton& button : m_buttons) {
        const Common::UI::UIClipDef* clip = button.GetCurrentClip();
        // Looping clips are left out because they never end, and would keep this true for as long
        // as they play. A button without a clip counts as idle, and so does one whose frame has
        // reached the length.
        if (button.IsActive() && clip && !clip->loop && button.GetAnimationFrame() < button.GetAnimationLength())
            return true;
    }
    return false;
}

void game_VantoMainMenuMenuButtonManager::Update()
{
    // The manager is not a UI object and has no tree of its own, so it steps each button's tree
    // itself.
    for (game_VantoMainMenuButton& button : m_buttons)
        if (button.IsActive())
            button.UpdateTree();
}

void game_VantoMainMenuMenuButtonManager::Draw(const plat::math::Matrix& matrix, float alpha, float depth,
                                                 int32_t layer)
{
    for (game_VantoMainMenuButton& button : m_buttons) {
        if (!button.IsActive())
            continue;
        // Depth and layer are applied to the whole button on each draw, replacing the values given
        // in Setup.
        button.SetDepth(depth, layer, true);
        button.DrawTree(&matrix, alpha);
    }
}

// ---- Image display -----------------------------------------------------------------------------

game_VantoMainMenuImageDisplay::game_VantoMainMenuImageDisplay()
{
    game_VantoMainMenuImageDisplay::Initialize(true);
    // 1382 x 980 is the display area in authoring units; times 2/3 it is the 921.33 x 653.33 used
    // for the sprites. Initialize has already run by now, including its Stop call on this
    // background.
    m_background.Initialize(1382.0f, 980.0f, 1, 1, 1);
}

void game_VantoMainMenuImageDisplay::Initialize(bool clearName)
{
    game_UIObject::Initialize(clearName);
    AttachNamed(*this, m_thumbnail, "Thumbnail");
    AttachNamed(*this, m_movie, "Movie");
    AttachNamed(*this, m_overlay, "Overlay");
    const UIPoint area{921.33f, 653.33f};
    // The first size is the picture's, in UI units: 1365.33 x 682.67 is 2048 x 1024 at 2/3, and
    // the movie's 1280 x 720 is 1920 x 1080 at 2/3.
    m_thumbnail.SetTilingUVFor({1365.33f, 682.67f}, area, {0, 0}, {0, 0});
    m_movie.SetDrawMode(5);
    m_movie.SetTilingUVFor({1280.0f, 720.0f}, area, {0, 0}, {0, 0});
    // The movie texture is stored upside down.
    UIUV uv[4];
    // Reads back the corners that SetTilingUVFor has just set, so tiling the movie again would
    // undo the flip. Each v becomes -v - 1: 0.25 turns into -1.25, which with repeating texture
    // coordinates is the same row as 0.75.
    m_movie.GetUV(uv);
    for (UIUV& corner : uv)
        corner.v = -corner.v - 1.0f;
    m_movie.SetUV(uv);
    m_overlay.SetDrawMode(game_Sprite::kDrawModeTiled);
    m_overlayOffset[0] = m_overlayOffset[1] = 0.0f;
    m_background.Stop();
}

void game_VantoMainMenuImageDisplay::Show(int32_t entry)
{
    const MainMenuEntry& e = GetMainMenuEntry(entry);
    m_mode = e.displayKind == 1 ? kModeMovie : kModeStill;
    // Restarts the hand-over for every entry: the thumbnail stands in until Update finds the movie
    // ready. Without this reset, a change made while a movie was showing would never swap in the
    // new texture.
    m_phase = kPhaseWaiting;
    SetImageOrBlank(m_thumbnail, e.thumbnail);
    m_thumbnail.SetActive(true);
    m_movie.SetActive(false);
    m_background.Stop();
    // A movie entry without a movieName also takes the second branch, so its thumbnail stays with
    // the display's alpha set to 1.
    if (m_mode == kModeMovie && e.movieName)
        m_background.ChangeMovie(e.movieName);
    else
        SetPropertyValue(Common::UI::kPropColorA, 1.0f);
}

void game_VantoMainMenuImageDisplay::Update()
{
    game_UIObject::Update();
    if (m_mode != kModeMovie)
        return;
    m_background.Update();
    if (m_phase == kPhaseWaiting) {
        if (m_background.IsReady())
            m_phase = kPhaseReady;
    } else if (m_phase == kPhaseReady) {
        // The texture handle is fetched once per Show, at the swap. In the showing phase later
        // updates only step the movie.
        m_movie.SetImageHandle(m_background.GetTextureHandle());
        m_movie.SetActive(true);
        m_thumbnail.SetActive(false);
        m_phase = kPhaseShowing;
    }
}

void game_VantoMainMenuImageDisplay::SetOverlay(const char* image, float offsetX, float offsetY)
{
    SetImageOrBlank(m_overlay, image);
    // Kept so that SetArea can tile the overlay again with the same offsets after a resize.
    m_overlayOffset[0] = offsetX;
    m_overlayOffset[1] = offsetY;
    m_overlay.SetTilingUV({0, 1}, {offsetX, offsetY});
}

void game_VantoMainMenuImageDisplay::SetArea(float width, float height)
{
    SetSize(width, height);
    m_thumbnail.SetSize(width, height);
    m_movie.SetSize(width, height);
    m_overlay.SetSize(width, height);
    // The tiling is set again once the overlay has its new size. The movie gets a new size but no
    // new tiling, which keeps its flipped corners.
    m_overlay.SetTilingUV({0, 1}, {m_overlayOffset[0], m_overlayOffset[1]});
}

void game_VantoMainMenuImageDisplay::AddMovies(const std::vector<const char*>& names)
{
    // Names go straight to the background, so the caller has to leave out null ones.
    for (const char* name : names)
        m_background.AddMovie(name);
}

// ---- News button -------------------------------------------------------------------------------

void game_VantoMainMenuNewsButton::Initialize(bool clearName)
{
    game_UIObject::Initialize(clearName);
    AttachNamed(*this, m_icon, "icon");
    AttachNamed(*this, m_guideIcon, "guideIcon");
}

void game_VantoMainMenuNewsButton::Setup()
{
    FitImage(m_icon, "Menu_Icon_News00.hip");
    m_guideIcon.SetIcon(19);
    m_guideIcon.SetPosition(31.33f, 24.0f);
    m_guideIcon.SetScale(1.0f, 1.0f);
    // The button's own size is fixed at 160 x 160 authoring units, whatever size the icon image
    // gave the sprite.
    SetSize(106.67f, 106.67f);
}

} // namespace Scene::VantoMainMenu::UI
