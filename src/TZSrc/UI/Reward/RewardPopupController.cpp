/*
 * Prepares and runs the reward popup's window. A Setup method picks the layout, header, display
 * and placement, a text setter fills the lines, and Build later reads these stored choices to fill
 * the window, so both must run before OpenPopup. The display and the text stay owned by this
 * controller while the window's extra UI root only lists them, which is why a display is detached
 * before it is freed. Until the display is no longer busy the cursor stays hidden and only the
 * display's own callback gets input.
 */
#include "TZSrc/UI/Reward/RewardPopupController.h"

#include <algorithm>
#include <cstring>

#include "TZSrc/GameState/CharaDataTable.h"
#include "TZSrc/Scene/Consumer/cons_SeShortcuts.h"
#include "TZSrc/UI/Popup/CmnPopupWindow.h"
#include "TZSrc/UI/Popup/PopupParts.h"
#include "TZSrc/UI/Reward/game_RewardDisplays.h"
#include "TZSrc/UI/Reward/game_RewardResourceGetDisplay.h"

namespace Scene::Common::UI {

namespace {

constexpr RewardPopupController::Rect kScoutRect = {0.0f, 0.0f, 11.333339f, 0.0f, 178.666748f, 280.000122f};
constexpr float kResourceDisplayY = 12.000006f;
constexpr float kResourceButtonY = 530.000244f;
constexpr float kButtonHeightCut = 26.0f;

// The resource popup's title y by text language.
float ResourceTitleY(int32_t language)
{
    switch (language) {
    case 0:
    case 2:
        return 0.0f;
    case 1:
    case 5:
    case 6:
    case 7:
    case 8:
        return -1.333334f;
    case 3:
        return -0.666667f;
    case 4:
        return 0.666667f;
    default:
        return -2.000001f;
    }
}

} // namespace

// Defined here, where RewardPopupController is a complete type; the sequence's own source knows
// the popup only as IRewardPopup.
RewardAcquireSequence::RewardAcquireSequence() : RewardAcquireSequence(std::make_unique<RewardPopupController>()) {}

RewardPopupController::RewardPopupController()
{
    std::strncpy(m_buttonId, "MSGW_OK", sizeof m_buttonId - 1);
    m_text.Clear();
}

RewardPopupController::~RewardPopupController() { DropDisplay(); }

void RewardPopupController::DropDisplay()
{
    // A window this popup still holds may list the display under its root.
    if (m_window && m_window->GetOwner() == this)
        m_window->PopupInfo().ForgetExtraUI();
    m_display.reset();
    // Both callbacks hold a raw pointer to the display just freed, so they must go with it.
    m_closedCursor = nullptr;
    m_openCursor = nullptr;
}

void RewardPopupController::SetLayout(const char* layout, const char* header)
{
    std::memset(m_layoutName, 0, sizeof m_layoutName);
    std::strncpy(m_layoutName, layout, sizeof m_layoutName - 1);
    m_message.Reset();
    m_message.SetTextId(header);
}

// With adjustForLanguage the title's y is replaced by a fixed value per language, while the text's
// y is shifted from the one given. A language outside 0..8 keeps the rect as it is.
void RewardPopupController::SetRects(const Rect& rect, bool adjustForLanguage)
{
    Rect r = rect;
    if (adjustForLanguage) {
        switch (m_textLanguage) {
        case 0:
            r.titleY = -2.666668f;
            r.textY += 16.666676f;
            break;
        case 1:
        case 5:
        case 6:
        case 7:
        case 8:
            r.titleY = -3.333335f;
            r.textY += 18.666676f;
            break;
        case 2:
            r.titleY = -2.666668f;
            r.textY += 22.666677f;
            break;
        case 3:
            r.titleY = -3.333335f;
            r.textY += 19.333344f;
            break;
        case 4:
            r.titleY = -0.666667f;
            r.textY += 26.000011f;
            r.textOffset = 4.666669f;
            break;
        default:
            break;
        }
        if (m_textLanguage >= 0 && m_textLanguage <= 8) {
            r.titleX = 0.0f;
            // Language 4 has just been given its own text offset, which this reset would wipe out.
            if (m_textLanguage != 4)
                r.textOffset = 0.0f;
        }
    }
    m_rectA = m_rectB = r;
}

// ---- Texts ----------------------------------------------------------------------------

void RewardPopupController::ClearText() { m_text.Clear(); }

void RewardPopupController::SetScoutText(int32_t characterId)
{
    char name[64] = {};
    GetCharaDataTable()->FormatWithCharaCode("CharaSelect_Name%s", characterId, name, sizeof name);
    m_text.Clear();
    m_text.AddHighlightText(name, true);
    // Shares the first row with the highlighted name; AddLine starts the second row.
    m_text.AddPlainText("Story_Scout_Pop_1", true);
    m_text.AddLine();
    m_text.AddPlainText("Story_Scout_Pop_2", true);
    m_text.SetLineGap(game_RewardTextDisplay::kLineSpacing);
}

void RewardPopupController::SetOpenText()
{
    m_text.Clear();
    m_text.AddHighlightText("MM_BUTTON_ClubRoom", true);
    m_text.AddLine();
    m_text.AddPlainText("Story_Open_Pop", true);
    m_text.SetLineGap(game_RewardTextDisplay::kLineSpacing);
}

void RewardPopupController::SetDunexUnlockText()
{
    m_text.Clear();
    m_text.AddPlainText("Clubroom_DUNEXunlock", true);
    m_text.SetTextAlignment(0, 1, 1);
}

// ---- Displays ---------------------------------------------------------------------------

void RewardPopupController::SetupResourceGet(const RewardDisplayList& list)
{
    // The old display and its callbacks go first; called later, this would clear the new ones.
    DropDisplay();
    SetLayout("ResourcePopup1", "Common_Rewards");
    auto display = std::make_unique<game_RewardResourceGetDisplay>();
    display->Initialize(false);
    display->SetData(list);
    display->Setup();
    display->HideItems();
    // The list and panel hang from the display's top edge, as the OK button from its own.
    display->SetPivot(0.5f, 0.0f);
    // Taken before the move, which leaves `display` null. The callbacks use this pointer, and it
    // stays valid until DropDisplay clears them.
    game_RewardResourceGetDisplay* shown = display.get();
    m_display = std::move(display);
    // The player skips the reveal and scrolls the list whether the cursor shows or not.
    m_closedCursor = [shown](int32_t pad) {
        shown->UpdateInput(pad);
        shown->UpdateScroll(pad);
    };
    m_openCursor = m_closedCursor;
    // Without lines Build leaves the text out, so the popup holds just the display and the button.
    m_text.Clear();
    SetRects({0.0f, ResourceTitleY(m_textLanguage), 0.0f, 0.0f, kResourceDisplayY, kResourceButtonY}, false);
}

void RewardPopupController::SetupScoutCharacter(int32_t characterId,
                                                Object::Character::UICharacterCosplayable* character)
{
    // Removes the resource popup's callbacks as well, and none are set here, so this display gets
    // no pad input. The text is left alone: SetScoutText fills it separately.
    DropDisplay();
    SetLayout("ScoutPopup", "Story_Scout_Pop_Header");
    auto display = std::make_unique<game_RewardCharacterDisplay>();
    display->Initialize(false);
    display->SetupCosplayable(character, characterId);
    m_display = std::move(display);
    SetRects(kScoutRect, true);
}

void RewardPopupController::SetupContentPlayable()
{
    DropDisplay();
    SetLayout("ScoutPopup", nullptr);
    auto display = std::make_unique<game_RewardContentPlayableDisplay>();
    display->Initialize(false);
    display->Setup();
    display->SetupClubRoomIcons();
    display->PlayAnimation("in");
    m_display = std::move(display);
    SetRects(kScoutRect, false);
}

void RewardPopupController::SetupDunexUnlock(Object::Character::UICharacter* character)
{
    DropDisplay();
    SetLayout("ScoutPopup", "Clubroom_DUNEXunlock_Header");
    auto display = std::make_unique<game_RewardCharacterDisplay>();
    display->Initialize(false);
    display->SetupCharacter(character);
    m_display = std::move(display);
    SetRects(kScoutRect, true);
}

// ---- Window -----------------------------------------------------------------------------

void RewardPopupController::Build()
{
    // Has to come first, since m_window is dereferenced right after it.
    CmnPopupController::Build();
    CmnPopupWindow& window = *m_window;
    CCmnPopupInfo& info = window.PopupInfo();
    info.CreateButtons(1);
    window.SetLayout(m_layoutName, kPopupResource);
    window.SetName("Reward Popup");
    // A new window knows nothing of an earlier SetPlacementOffset call, so the stored offset is
    // applied on each build.
    window.SetPlacementOffset(m_placementOffset[0], m_placementOffset[1]);
    window.SetCursor(0);
    window.SetScrollTop(0);

    CCmnPopupButtonItem* button = AddPopupButton(window, m_buttonId, 1, kNoGlyph);
    if (button)
        SetButtonWidth(*button, std::max(MeasuredButtonWidth(*button), kMinButtonWidth));

    const bool lines = m_text.HasLines();
    const Rect& r = GetRect(lines);
    float textWidth = 0.0f;
    if (lines) {
        m_text.SetPivot(0.5f, 0.0f);
        m_text.SetPosition(r.textOffset, r.textY);
        m_text.Layout();
        // Saved after the pivot, position and layout are set, so that the saved state is the final
        // placement.
        m_text.SaveState(true);
        textWidth = std::max(m_text.GetWidth(), 0.0f);
    }
    float displayWidth = textWidth;
    if (m_display) {
        m_display->SetPosition(0.0f, r.displayY);
        m_display->SaveState(false);
        // A text 300 wide with a display 500 wide gives 500; the button can only widen that
        // further.
        displayWidth = std::max(textWidth, m_display->GetWidth());
    }
    float width = displayWidth;
    if (button) {
        // The rect's y is added to the button's own position instead of replacing it, whereas the
        // display and the text are placed outright.
        button->SetPosition(button->GetPropertyValue(kPropPositionX),
                            button->GetPropertyValue(kPropPositionY) + r.buttonY);
        button->SetSize(button->GetWidth(), button->GetHeight() - kButtonHeightCut);
        button->SetPivot(0.5f, 0.0f);
        button->SaveState(false);
        width = std::max(button->GetWidth(), displayWidth);
    }
    if (m_display)
        info.ExtraUIRoot().AddChild(m_display.get());
    if (lines)
        info.ExtraUIRoot().AddChild(&m_text);
    if (button)
        info.ExtraUIRoot().AddChild(button);
    // Asks only for what the widest part needs beyond kMinButtonWidth; a width of exactly that
    // asks for 0.
    RequestFrameWidth(window, width - kMinButtonWidth);

    // The title is moved only if its item can be found again by the returned index.
    const int32_t title = AddPropertyText(window, m_message, kPopupWhite);
    if (CCmnPopupTextItem* text = window.GetTextItem(title))
        text->Text().SetPosition(r.titleX, r.titleY);
    // Comes after the button has been moved and resized, so that its final placement is the one
    // saved.
    SaveButtonPlacement(window);
}

void RewardPopupController::OnOpened()
{
    if (m_display)
        m_display->Start();
}

void RewardPopupController::UpdateInput()
{
    // Runs before the busy check, so input that ends the display's reveal can bring up the cursor
    // in the same frame. A popup without a display shows the cursor at once.
    if (m_closedCursor)
        m_closedCursor(m_pad);
    if (!m_display || !m_display->IsBusy())
        ShowCursor();
}

void RewardPopupController::UpdateListInput()
{
    if (IsTrigger(kButtonDecide)) {
        PlaySeConfirm();
        DecideCurrentItem();
    } else if (!HandleHorizontalKeys(true)) {
        HandleVerticalKeys(true);
    }
    // Called whatever the keys did, so the resource list still scrolls while the button has the
    // cursor.
    if (m_openCursor)
        m_openCursor(m_pad);
}

bool RewardPopupController::OpenPopup()
{
    Open();
    // Open's result is not used; whether a window was obtained is read back from IsShowing.
    return IsShowing();
}

void RewardPopupController::SetPlacementOffset(float x, float y)
{
    // Stored even when no window is held, for Build to apply to the next one.
    m_placementOffset[0] = x;
    m_placementOffset[1] = y;
    // Only a window still in this popup's hands: a handed-back one may be another's now.
    if (IsShowing())
        m_window->SetPlacementOffset(x, y);
}

// The null check covers calls made before a window has been taken.
bool RewardPopupController::IsWindowShown() const { return m_window && m_window->IsOpen(); }

} // namespace Scene::Common::UI
