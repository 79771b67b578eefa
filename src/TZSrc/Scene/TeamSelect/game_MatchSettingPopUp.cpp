/*
 * Builds and runs the window that confirms a match setting with a decline button, an OK button and
 * a private option, and answers through requests pushed to NetworkFlow. Initialize hangs the parts
 * in a tree; Open places them, fills in the texts and resets the choice. From then on Update hands
 * pad 0's keys to HandleInput, which only marks a decision in m_decided; a later Update pushes the
 * request, once the chosen button's clip is over. OnlineMatchingWords holds input back while it is
 * busy or searching. Open starts no window clip: after a close, Update stays idle until PlayClip
 * starts another.
 */
#include "TZSrc/Scene/TeamSelect/game_MatchSettingPopUp.h"

#include <initializer_list>

#include "QXLib/Online/OnlineMatchingWords.h"
#include "QXLib/Save/SystemData.h"
#include "TZSrc/Input/GAME_KeyQuery.h"
#include "TZSrc/MatchSetup/SetupWidgetClips.h"
#include "TZSrc/Network/NetworkFlow.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/Consumer/cons_SeShortcuts.h"
#include "TZSrc/Scene/TeamSelect/game_PlayerNoticePopUp.h"
#include "TZSrc/Scene/TeamSelect/game_TeamPanelWidgets.h"
#include "TZSrc/UI/OutGameUtility.h"
#include "TZSrc/UI/UIWidgetParts.h"

namespace Scene::TeamSelect::UI {

namespace {

using Common::UI::AttachNamed;
using Common::UI::game_DesignButton;

constexpr uint32_t kBrown = 0xFF794016u, kWhite = 0xFFFFFFFFu, kGreen = 0xFF78CC1Fu, kGrey = 0xFFB9B7C3u;
constexpr float kTextSize = 30.0f;
constexpr int32_t kPad = 0;
constexpr const char* kNoName = "";
enum Key : int32_t { kKeyDecide = 3, kKeyCancel = 4, kKeyLeft = 9, kKeyRight = 10, kKeyPrivate = 11 };

void Slice(PopupImages& images, Common::UI::game_SliceSprite& s, const char* image, float x, float y, const float (&st)[4],
           float w, float h)
{
    images.Set(s, image);
    s.SetStretchRegion(st[0], st[1], st[2], st[3]);
    s.SetPosition(x, y);
    s.SetSize(w, h);
}

void Text(Common::UI::game_LocalizedText& t, const char* id, float x, float y, uint32_t colour, int32_t hAlign = 1)
{
    t.SetTextID(id, true);
    t.SetLineHeight(kTextSize);
    t.SetAlignment(hAlign, 1);
    t.SetTextColour(colour);
    t.SetPosition(x, y);
}

// A width of 0, the default, takes the picture's own size, and h is then ignored; the face is
// placed this way. Pass both to force a size, as the 42.67 square icons do.
void Image(PopupImages& images, Common::UI::game_Sprite& s, const char* image, float x, float y, float w = 0.0f,
           float h = 0.0f)
{
    images.Set(s, image);
    if (w > 0.0f)
        s.SetSize(w, h);
    else
        s.FitToImage(true);
    s.SetPosition(x, y);
}

// A button's clip is over: none, ended, or one that loops.
bool ButtonAtRest(const game_DesignButton& button)
{
    // A looping clip counts as at rest whatever its frame; otherwise a button idling in a loop
    // would hold back input and a pending decision for as long as it loops.
    const Common::UI::UIClipDef* clip = button.GetCurrentClip();
    return !clip || clip->loop || button.GetAnimationFrame() >= button.GetAnimationLength();
}

bool ButtonRunsOneShot(const game_DesignButton& button) { return !ButtonAtRest(button); }

} // namespace

// The window starts inactive, so Update returns at once until Open activates it. The qualified
// call names this class's Initialize, the one a constructor would reach in any case.
game_MatchSettingPopUp::game_MatchSettingPopUp()
{
    game_MatchSettingPopUp::Initialize(true);
    SetActive(false);
}

game_MatchSettingPopUp::~game_MatchSettingPopUp() = default;

// The base is initialised before parts are attached. Positions set in Open are relative to the
// parent chosen here, so moving a part to another parent also means new coordinates.
void game_MatchSettingPopUp::Initialize(bool clearName)
{
    game_UIObject::Initialize(clearName);
    AttachNamed(*this, m_itemList, "ItemList");
    AttachNamed(m_itemList, m_mask, "Mask");
    AttachNamed(m_itemList, m_bg, "Bg");
    AttachNamed(m_bg, m_matchBase, "MatchBase");
    for (game_UIObject* part : std::initializer_list<game_UIObject*>{&m_matchPlate, &m_matchPattern, &m_matchLabel, &m_competition})
        AttachNamed(m_matchBase, *part, "");
    AttachNamed(m_bg, m_player, "Player");
    for (game_UIObject* part : std::initializer_list<game_UIObject*>{&m_playerPlate, &m_colourBand, &m_fanFrame1, &m_fanFrame2, &m_fanIcon,
                                                                      &m_fanLabel, &m_fanCount, &m_playerName, &m_face})
        AttachNamed(m_player, *part, "");
    AttachNamed(m_bg, m_private, "Private");
    for (game_UIObject* part : std::initializer_list<game_UIObject*>{&m_privateLabel, &m_checkIcon, &m_checkLine, &m_onPlate, &m_offPlate,
                                                                      &m_mail, &m_onText, &m_offText})
        AttachNamed(m_private, *part, "");
    AttachNamed(m_private, m_guide, "Guide");
    AttachNamed(m_private, m_separator, "");
    AttachNamed(m_bg, m_upperText, "UpperText");
    AttachNamed(m_bg, m_underText, "UnderText");
    AttachNamed(m_bg, m_ngButton, "NG");
    AttachNamed(m_bg, m_okButton, "OK");
    // The same table PlayClip indexes, so the kClip numbers given to PlayClip must match its
    // order.
    SetAnimationList(MatchSetup::MatchSettingPopUpClips());
    m_ngButton.Setup("MSGW_NG", game_DesignButton::kTypeNormalAlt, -1, 0);
    m_okButton.Setup("MSGW_OK", game_DesignButton::kTypeWhiteLabel, -1, 0);
}

// Gives the text ID for a competition number. Only 14 to 17 have their own; any other value, an
// unexpected one included, shows the text for all events.
const char* game_MatchSettingPopUp::CompetitionText(int32_t competition)
{
    switch (competition) {
    case 14: return "KIV_ConpeName_Run";
    case 15: return "KIV_ConpeName_Basket";
    case 16: return "KIV_ConpeName_Dodge";
    case 17: return "KIV_ConpeName_Didaz";
    default: return "LM_EventSelect_All";
    }
}

// Fills the window anew at each opening, so the fan count, name, face and competition are those of
// the moment. The first argument is not used.
void game_MatchSettingPopUp::Open(int32_t, int32_t characterId)
{
    const int32_t language = Common::UI::CurrentTextLanguageIndex();
    SetSize(1280.0f, 720.0f);
    Slice(m_images, m_mask, "Common_BlackBg.hip", 0.0f, 0.0f, {4, 4, 24, 24}, 1280.0f, 720.0f);
    Slice(m_images, m_bg, "Common_PopBg_01.hip", 0.0f, 0.0f, {400, 100, 52, 56}, 986.67f, 586.67f);

    m_matchBase.SetPosition(0.0f, -181.33f);
    m_matchBase.SetSize(873.33f, 85.33f);
    Slice(m_images, m_matchPlate, "Common_ListButtonBg_00.hip", 0.0f, 0.0f, {26, 48, 12, 32}, 873.33f, 85.33f);
    Slice(m_images, m_matchPattern, "Common_ListButtonPattern_00.hip", -275.67f, 0.0f, {28, 0, 10, 128}, 324.0f, 85.33f);
    Text(m_matchLabel, "Online_MatchSelect", -276.67f, 0.0f, kWhite);
    Text(m_competition, CompetitionText(NetworkFlow::GetInstance().selectedCompetition), 162.67f, 0.0f, kBrown);

    m_player.SetPosition(89.33f, -77.33f);
    m_player.SetSize(773.33f, 106.67f);
    Slice(m_images, m_playerPlate, "Common_PlayerBg.hip", -85.33f, 0.0f, {28, 28, 8, 8}, 604.0f, 100.0f);
    Slice(m_images, m_colourBand, "Common_PlayerColor.hip", -85.33f, 35.33f, {148, 0, 60, 256}, 604.0f, 170.67f);
    Slice(m_images, m_fanFrame1, "Common_CostBg_00.hip", -46.67f, 21.33f, {56, 0, 16, 64}, 522.67f, 42.67f);
    Slice(m_images, m_fanFrame2, "Common_CostBg_01.hip", -186.67f, 21.33f, {56, 0, 16, 64}, 232.0f, 42.67f);
    Image(m_images, m_fanIcon, "Common_FanIcon_01.hip", -255.33f, 21.33f, 42.67f, 42.67f);
    Text(m_fanLabel, "Common_Number_Of_Fans", -175.33f, 21.33f, kBrown);
    m_fanLabel.SetSize(173.33f, 40.0f);
    // The offsets shift text by language and are added before the scale by 2/3, so one unit moves
    // it about 0.67. For the count, language 3 gives (113 - 2) * 2 / 3 = 74, and language 4 gives
    // 75.33.
    const float fanOffset = language == 3 ? -2.0f : language == 4 || language > 8 ? 0.0f : -1.0f;
    m_fanCount.SetNumber(int64_t(CSaveDataManager::GetInstance()->GetFanCount()));
    m_fanCount.SetColour(kBrown);
    m_fanCount.SetAlignment(1, 1);
    // The fan count and the private option's guide are placed from their parent's top-left
    // corner: from the centre, as the other parts are, they would stand outside the window
    // (the count 415 right of the plate's centre, the guide's right end 813 right of it);
    // from the corner the count sits in its frame and the guide under the option's plate.
    m_fanCount.SetAnchor(0.0f, 0.0f);
    m_fanCount.SetPosition(414.67f, (113.0f + fanOffset) * 2.0f / 3.0f);
    // With the display-name option off the saved name shows (nothing when it is empty); the signed-in
    // platform user's name has no service here yet, so it shows nothing either.
    m_name[0] = u'\0';
    // The buffer was emptied just before, so a name read at an earlier opening cannot show again
    // once the option is on.
    if (IsSaveOption22Off())
        CSaveDataManager::GetInstance()->GetProfileName(m_name);
    m_playerName.mode = Common::UI::game_PlayerText::kModeRecord;
    m_playerName.text = m_name;
    m_playerName.argB = 450;
    m_playerName.SetColour(kWhite);
    m_playerName.SetPosition(-42.67f, IsSaveOption22Off() ? -26.67f : -28.67f);
    Image(m_images, m_face, PopupFaceImage(characterId).c_str(), -339.33f, -0.67f);

    m_private.SetPosition(0.0f, 64.0f);
    m_private.SetSize(873.33f, 160.0f);
    // Language 4 gives (-5 - 80) * 2 / 3 = -56.67, level with the check icon; an index above 8
    // gives -53.33 and the rest -58.
    const float privateOffset = language == 4 ? -5.0f : language > 8 ? 0.0f : -7.0f;
    Text(m_privateLabel, "Online_Plate_privat", 44.0f, (privateOffset - 80.0f) * 2.0f / 3.0f, kGreen, 0);
    m_privateLabel.SetSize(873.33f, 37.33f);
    Image(m_images, m_checkIcon, "Common_CheckIcon.hip", -411.33f, -56.67f, 42.67f, 42.67f);
    m_checkIcon.SetColour(kGreen);
    Slice(m_images, m_checkLine, "Common_CheckLine.hip", 0.0f, -40.0f, {3, 12, 26, 8}, 872.0f, 21.33f);
    m_checkLine.SetColour(kGreen);
    Slice(m_images, m_onPlate, "Common_PlayerBg.hip", 0.0f, 14.67f, {28, 28, 8, 8}, 773.33f, 57.33f);
    Slice(m_images, m_offPlate, "Common_SubWindowMask.hip", 0.0f, 14.67f, {22, 22, 20, 20}, 773.33f, 57.33f);
    Image(m_images, m_mail, "Common_Mail_00.hip", 302.67f, 14.67f, 85.33f, 85.33f);
    Text(m_onText, "Online_Setting_custom_on", -85.33f, 14.67f, kBrown);
    m_onText.SetSize(533.33f, 58.67f);
    Text(m_offText, "Online_Setting_custom_off", 0.0f, 14.67f, kWhite);
    m_offText.SetSize(773.33f, 58.67f);
    m_guide.SetGuide("Online_Room_Guidebutton_invitation", 13, 0, 0.0f);
    m_guide.SetAnchor(0.0f, 0.0f);
    m_guide.SetPosition(813.33f, 148.0f);
    // With the pivot at the right middle, 813.33 is the guide's right end, 60 short of the
    // parent's width of 873.33; a longer text grows to the left.
    m_guide.SetPivot(1.0f, 0.5f);
    Image(m_images, m_separator, "Common_DotLine_00.hip", 218.67f, 14.67f, 48.0f, 21.33f);
    // Turned by 90 degrees, the 48 long line stands upright within the 57.33 high plate, in the
    // gap between the on text, whose box ends at 181.33, and the mail picture, which begins at
    // 260.
    m_separator.SetPropertyValue(Common::UI::kPropRotation, 90.0f);
    m_separator.SetColour(kGrey);
    m_separator.SetDrawMode(Common::UI::game_Sprite::kDrawModeTiled);

    const float upperOffset = language == 4 ? 1.0f : language > 8 ? 0.0f : -1.0f;
    Text(m_upperText, "GB_ConfirmDetail", 0.0f, (upperOffset - 398.0f) * 2.0f / 3.0f, kWhite);
    // Language 0 gives (394 - 5) * 2 / 3 = 259.33, language 1 gives 258.67 and an index above 8
    // gives 262.67.
    const float underOffset = language == 0 || language == 2 || language == 3 ? -5.0f
                              : language == 4                                ? -4.0f
                              : language > 8                                 ? 0.0f
                                                                             : -6.0f;
    Text(m_underText, "Online_Match_confirm", 0.0f, (underOffset + 394.0f) * 2.0f / 3.0f, kBrown);

    // Both buttons begin in the out clip, even OK, which has the focus; Update plays OK's in clip
    // once the window's own clip is over and input is open.
    for (game_DesignButton* button : {&m_ngButton, &m_okButton}) {
        button->SetFixedWidth(266.67f);
        button->UpdateLayout();
        button->PlayCommonAnimation(game_DesignButton::kClipOut, true);
    }
    m_ngButton.SetPosition(-133.33f, 186.67f);
    m_okButton.SetPosition(133.33f, 186.67f);
    // Each opening starts on OK with the private option off and no decision pending; a decision
    // left set would be sent by the next Update.
    m_okFocused = 1;
    m_privateOn = 0;
    m_decided = 0;
    ShowPrivate();
    m_images.Report("match setting");
    SaveState(true);
    SetActive(true);
}

// Swaps the on parts for the off parts from m_privateOn. Nothing else does so, so call it after
// every change of that flag. The label, check mark and guide stay in both cases.
void game_MatchSettingPopUp::ShowPrivate()
{
    m_onPlate.SetActive(m_privateOn != 0);
    m_mail.SetActive(m_privateOn != 0);
    m_onText.SetActive(m_privateOn != 0);
    m_separator.SetActive(m_privateOn != 0);
    m_offPlate.SetActive(m_privateOn == 0);
    m_offText.SetActive(m_privateOn == 0);
}

void game_MatchSettingPopUp::PlayClip(int32_t index, bool toEnd)
{
    const Common::UI::UIClipTable table = MatchSetup::MatchSettingPopUpClips();
    // The sign is tested before the cast, since -1 as unsigned would be a huge index. A refused
    // index leaves m_currentClip and the running clip as they were.
    if (index < 0 || uint32_t(index) >= table.count)
        return;
    m_currentClip = index;
    Common::UI::PlayUIClip(*this, &table.clips[index], toEnd);
}

// Tells only that nothing is animating, not which clip ended; Update also tests m_currentClip to
// know that the window has closed.
bool game_MatchSettingPopUp::HasClipEnded() const { return !IsAnimating(*this); }

// UI:: is needed to reach the free function: inside the class the bare name finds this member,
// which takes no object.
void game_MatchSettingPopUp::DrawAtCentre(float depth, int32_t layer) { UI::DrawAtCentre(*this, depth, layer); }

// Finishes a pending decision first, then leaves early while something is still moving or busy,
// and only then takes input or the order to close.
void game_MatchSettingPopUp::Update()
{
    if (!IsActive())
        return;
    if (m_decided) {
        game_DesignButton& chosen = m_okFocused ? m_okButton : m_ngButton;
        // The request waits for the select clip to end. m_decided stays set meanwhile, so this
        // branch is tried again in each Update and no key is read.
        if (!ButtonAtRest(chosen))
            return;
        // OK with the private option on keeps the window open after the request. Decline ignores
        // the option: it sends kRequestDecline and closes, as a plain OK does with
        // kRequestConfirm.
        if (m_okFocused && m_privateOn) {
            NetworkFlow::PushRequest(kRequestPrivate);
        } else {
            NetworkFlow::PushRequest(m_okFocused ? kRequestConfirm : kRequestDecline);
            PlayClip(kClipClose, false);
        }
        m_decided = 0;
    }
    // Once the close clip has ended the window is still active, so this test is what keeps a
    // closed window from taking keys.
    if (IsAnimating(*this) || (m_currentClip == kClipClose && HasClipEnded()))
        return;
    const OnlineMatchingWords& words = OnlineMatchingWords::GetInstance();
    // Pick, out and select clips that do not loop block input until they end, so a held direction
    // cannot move the cursor again halfway through a move.
    if (ButtonRunsOneShot(m_okButton) || ButtonRunsOneShot(m_ngButton) ||
        words.resultCode == OnlineMatchingWords::kResultBusy)
        return;
    // While searching no key is read, and the window stays up until the result code asks for it to
    // close.
    if (words.state != OnlineMatchingWords::kStateSearching) {
        const Common::UI::UIClipDef* clip = m_okButton.GetCurrentClip();
        // OK is at rest here, so a clip that does not loop has ended. Playing the in clip brings
        // the focused button back, for example after its opening out clip or after a private
        // request.
        if (m_okFocused && (!clip || !clip->loop))
            m_okButton.PlayCommonAnimation(game_DesignButton::kClipIn, false);
        HandleInput();
    } else if (words.resultCode == OnlineMatchingWords::kResultCloseSetting) {
        PlayClip(kClipClose, false);
    }
}

void game_MatchSettingPopUp::MoveCursor(bool toOk)
{
    m_okFocused = toOk ? 1 : 0;
    (toOk ? m_okButton : m_ngButton).PlayCommonAnimation(game_DesignButton::kClipPick, false);
    (toOk ? m_ngButton : m_okButton).PlayCommonAnimation(game_DesignButton::kClipOut, false);
    PlaySeCursor();
}

// Takes one action per call, in the order decide, cancel, private, right, left; with decide and
// cancel pressed together, decide wins.
void game_MatchSettingPopUp::HandleInput()
{
    NetworkFlow::State& flow = NetworkFlow::GetInstance();
    if (IsKeyTrigger(kPad, kKeyDecide, kNoName)) {
        (m_okFocused ? m_okButton : m_ngButton).PlayCommonAnimation(game_DesignButton::kClipSelect, false);
        // Cleared at the key press, not when the request goes out after the clip.
        flow.ready = 0;
        if (m_okFocused)
            PlaySeConfirm();
        else
            PlaySeDecide();
        m_decided = 1;
    } else if (IsKeyTrigger(kPad, kKeyCancel, kNoName)) {
        if (m_okFocused)
            m_okButton.PlayCommonAnimation(game_DesignButton::kClipOut, false);
        m_ngButton.PlayCommonAnimation(game_DesignButton::kClipSelect, false);
        flow.ready = 0;
        PlaySeDecide();
        // Cancel is a decision for decline wherever the cursor was. Without this, Update would
        // watch OK's clip and send OK's request.
        m_okFocused = 0;
        m_decided = 1;
    } else if (IsKeyTrigger(kPad, kKeyPrivate, kNoName)) {
        // The option can be switched with either button focused and only changes what OK sends.
        m_privateOn = m_privateOn ? 0 : 1;
        ShowPrivate();
    } else if (IsKeyRepeat(kPad, kKeyRight, kNoName)) {
        // Holding right moves from decline to OK and stops there; going round from OK to decline
        // takes a new press. Left mirrors this and stops on decline.
        if (!m_okFocused)
            MoveCursor(true);
        else if (IsKeyTrigger(kPad, kKeyRight, kNoName))
            MoveCursor(false);
    } else if (IsKeyRepeat(kPad, kKeyLeft, kNoName)) {
        if (m_okFocused)
            MoveCursor(false);
        else if (IsKeyTrigger(kPad, kKeyLeft, kNoName))
            MoveCursor(true);
    }
}

} // namespace Scene::TeamSelect::UI
