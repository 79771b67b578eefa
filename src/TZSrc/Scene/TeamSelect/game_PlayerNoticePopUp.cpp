/*
 * Builds and runs the window that asks the player to confirm a found match before a countdown
 * ends. The constructor links the parts and leaves the window hidden; Open chooses images for the
 * colour and character, lays the parts out and restarts the countdown; Update rewrites the time
 * text from m_timer and then lowers it. The window does not close itself: its owner watches the
 * timer and the clip state, plays the closing clip and hides it. PopupImages gathers the image
 * names an Open could not find, so that they can be logged together.
 */
#include "TZSrc/Scene/TeamSelect/game_PlayerNoticePopUp.h"

#include <cctype>
#include <cstdio>
#include <string>

#include "QXLib/Save/SystemData.h"
#include "QXLib/System/QX_Report.h"
#include "TZSrc/GameState/CharaDataTable.h"
#include "TZSrc/MatchSetup/SetupWidgetClips.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/Consumer/cons_SeShortcuts.h"
#include "TZSrc/Scene/TeamSelect/game_TeamPanelWidgets.h"
#include "TZSrc/UI/OutGameUtility.h"
#include "TZSrc/UI/UIWidgetParts.h"

namespace Scene::TeamSelect::UI {

namespace {

using Common::UI::AttachNamed;

constexpr uint32_t kBrown = 0xFF794016u;
constexpr float kTextSize = 30.0f;
constexpr int32_t kFramesPerSecond = 60;
constexpr int32_t kTickFrom = 300;
// The colour suffixes of the plate, pattern, player icon and you mark.
constexpr const char* kColourSuffix[game_PlayerNoticePopUp::kColours] = {"_01.hip", "_02.hip", "_03.hip", "_04.hip"};

// The index is not checked here; Open refuses a colour outside 0..3 before it gets this far.
std::string Coloured(const char* stem, int32_t colour) { return std::string(stem) + kColourSuffix[colour]; }

void PlaceText(Common::UI::game_LocalizedText& text, const char* id, float x, float y, uint32_t colour)
{
    text.SetTextID(id, true);
    text.SetLineHeight(kTextSize);
    text.SetAlignment(1, 1);
    text.SetTextColour(colour);
    text.SetPosition(x, y);
}

} // namespace

std::string PopupFaceImage(int32_t characterId)
{
    // A character without a record leaves the code empty, which gives cmn_icon_a_.hip.
    const CharaRecord* record = GetCharaDataTable()->GetRecord(characterId);
    std::string code = record ? record->code : "";
    // tolower is undefined for negative values, which a plain char can hold, so each character
    // goes through unsigned char first.
    for (char& c : code)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return "cmn_icon_a_" + code + ".hip";
}

void FormatNoticeTime(int32_t frames, char (&out)[16])
{
    if (frames < 0)
        frames = 0;
    const int32_t minutes = frames / (kFramesPerSecond * 60);
    // Any frames left add one second: 599 gives 9 + 1 and reads 00:10, 1 gives 0 + 1 and reads
    // 00:01, so 00:00 appears only when nothing is left.
    const int32_t seconds = frames % (kFramesPerSecond * 60) / kFramesPerSecond + (frames != 0 ? 1 : 0);
    std::snprintf(out, sizeof out, "%02d:%02d", minutes, seconds);
}

void PopupImages::Report(const char* popup)
{
    if (!m_missing.empty() && !m_reported) {
        WriteAssertLog("%s: no image %s; those parts show nothing\n", popup, m_missing.c_str());
        m_reported = true;
    }
    // Cleared whether or not a line was written, so that the names of one Open do not run into the
    // next.
    m_missing.clear();
}

game_PlayerNoticePopUp::game_PlayerNoticePopUp()
{
    // The qualified call names the version that runs, since a virtual call from a constructor does
    // not reach an override in a derived class.
    game_PlayerNoticePopUp::Initialize(true);
    SetActive(false);
}

void game_PlayerNoticePopUp::Initialize(bool clearName)
{
    game_UIObject::Initialize(clearName);
    AttachNamed(*this, m_itemList, "ItemList");
    AttachNamed(m_itemList, m_mask, "Mask");
    AttachNamed(m_itemList, m_bg, "Bg");
    AttachNamed(m_bg, m_contents, "Contents");
    AttachNamed(m_contents, m_back, "Back");
    AttachNamed(m_contents, m_pattern, "Pattern");
    AttachNamed(m_contents, m_playerIcon, "PlayerIcon");
    AttachNamed(m_contents, m_message, "Message");
    AttachNamed(m_contents, m_characterIcon, "CharacterIcon");
    AttachNamed(m_contents, m_you, "You");
    AttachNamed(m_contents, m_playerName, "Name");
    AttachNamed(m_contents, m_line, "Line");
    AttachNamed(m_contents, m_timeBg, "TimeBg");
    AttachNamed(m_contents, m_time, "Time");
    AttachNamed(m_bg, m_ok, "OK");
    SetAnimationList(MatchSetup::PlayerNoticePopUpClips());
    m_ok.Setup("GB_OK", Common::UI::game_DesignButton::kTypeWhiteLabel, -1, 0);
}

bool game_PlayerNoticePopUp::Open(int32_t colourIndex, int32_t characterId)
{
    // Checked before any member changes, so a refused call keeps the previous contents and timer.
    // The flag is static and thus shared by all notices: the controller can ask again every frame,
    // and one log line is enough.
    if (colourIndex < 0 || colourIndex >= kColours) {
        static bool named = false;
        if (!named)
            WriteAssertLog("player notice: colour %d is none of 0..3; no notice opens\n", colourIndex);
        named = true;
        return false;
    }
    m_colour = colourIndex;
    const int32_t language = Common::UI::CurrentTextLanguageIndex();
    SetSize(1280.0f, 720.0f);

    m_images.Set(m_mask, "Common_BlackBg.hip");
    m_mask.SetStretchRegion(4.0f, 4.0f, 24.0f, 24.0f);
    m_mask.SetSize(1280.0f, 720.0f);
    m_images.Set(m_bg, "Common_PopBg_00.hip");
    m_bg.SetStretchRegion(56.0f, 56.0f, 16.0f, 16.0f);
    m_bg.SetPosition(0.0f, 2.67f);
    m_bg.SetSize(757.33f, 406.67f);
    m_contents.SetSize(784.0f, 406.67f);

    m_images.Set(m_back, Coloured("Online_PlayerCheckBg", colourIndex).c_str());
    m_back.SetStretchRegion(30.0f, 30.0f, 4.0f, 4.0f);
    m_back.SetPosition(0.0f, -85.67f);
    m_back.SetSize(698.67f, 184.67f);
    m_images.Set(m_pattern, Coloured("Online_PatternBg", colourIndex).c_str());
    m_pattern.FitToImage(true);
    m_pattern.SetPosition(0.0f, -58.67f);
    m_images.Set(m_playerIcon, Coloured("Online_PlayerIcon", colourIndex).c_str());
    m_playerIcon.FitToImage(true);
    m_playerIcon.SetPosition(48.67f, -142.0f);

    // Per-language nudge in 1920 x 1080 units, scaled by 2/3 to the 1280 x 720 root: language 3
    // gives y -143.33, language 4 gives -142, the others -142.67.
    const float messageOffset = language == 3 ? -1.0f : language == 4 ? 1.0f : 0.0f;
    PlaceText(m_message, "Online_Player_Notice_0", -52.0f, (messageOffset - 214.0f) * 2.0f / 3.0f, kBrown);

    m_images.Set(m_characterIcon, PopupFaceImage(characterId).c_str());
    m_characterIcon.FitToImage(true);
    m_characterIcon.SetPosition(-246.67f, -57.33f);
    m_characterIcon.SetScale(1.2f, 1.2f);
    m_images.Set(m_you, Coloured("Online_You_Text", colourIndex).c_str());
    m_you.FitToImage(true);
    m_you.SetPosition(-296.67f, -24.67f);

    // With the display-name option off the saved player name shows (nothing when it is empty); the name of
    // the signed-in platform user has no service here yet, so it shows nothing either.
    m_name[0] = u'\0';
    if (IsSaveOption22Off())
        CSaveDataManager::GetInstance()->GetProfileName(m_name);
    m_playerName.mode = Common::UI::game_PlayerText::kModeRecord;
    m_playerName.text = m_name;
    m_playerName.argB = 450;
    m_playerName.SetColour(kBrown);
    m_playerName.SetPosition(60.67f, -58.0f);

    m_images.Set(m_line, "OnlineRoom_Line.hip");
    m_line.SetStretchRegion(10.0f, 0.0f, 12.0f, 32.0f);
    m_line.SetPosition(60.67f, -34.0f);
    m_line.SetSize(513.33f, 21.33f);
    m_images.Set(m_timeBg, "Online_TimeBg_00.hip");
    m_timeBg.FitToImage(true);
    m_timeBg.SetPosition(0.0f, 58.0f);

    // Only a placeholder: the first Update replaces it with 00:10, worked out from kAnswerFrames.
    std::snprintf(m_timeText, sizeof m_timeText, "01:00");
    // Languages 0 and 2 put the text at y 49.33, 4 and above at 50, the rest at 48.67.
    const float timeOffset = language == 0 || language == 2 ? -1.0f : language >= 4 ? 0.0f : -2.0f;
    PlaceText(m_time, "Online_Player_Notice_1", 0.0f, (timeOffset + 75.0f) * 2.0f / 3.0f, kBrown);
    m_time.SetFormatText(0, m_timeText);

    m_ok.SetPosition(0.0f, 133.33f);
    m_ok.UpdateLayout();
    m_ok.PlayCommonAnimation(Common::UI::game_DesignButton::kClipPick, false);

    m_images.Report("player notice");
    SaveState(true);
    m_timer = kAnswerFrames;
    return true;
}

void game_PlayerNoticePopUp::Update()
{
    // Below 0 the text is left alone, so it stays at the 00:00 written for timer 0.
    if (m_timer >= 0) {
        FormatNoticeTime(m_timer, m_timeText);
        m_time.SetFormatText(0, m_timeText);
        // Sounds at 300, 240, 180, 120, 60 and 0 frames left, provided the notice is still being
        // updated then.
        if (m_timer <= kTickFrom && m_timer % kFramesPerSecond == 0)
            PlaySeByName(MakeName32("se1030.wav"));
    }
    // Keeps falling past 0, so the timer equals 0 for a single frame, which the controller takes
    // as the timeout.
    --m_timer;
}

void game_PlayerNoticePopUp::PlayClip(int32_t index, bool toEnd)
{
    const Common::UI::UIClipTable table = MatchSetup::PlayerNoticePopUpClips();
    // The sign is tested before the cast, because a negative index would turn into a huge unsigned
    // one.
    if (index < 0 || uint32_t(index) >= table.count)
        return;
    // Set only for a valid index; the controller tells a closing notice from an open one by this
    // value.
    m_currentClip = index;
    Common::UI::PlayUIClip(*this, &table.clips[index], toEnd);
}

// True whenever nothing is animating, also after the opening clip, so callers must check
// GetCurrentClip as well before they take the notice as closed.
bool game_PlayerNoticePopUp::HasClipEnded() const { return !IsAnimating(*this); }

// The UI:: qualifier is needed: without it the name finds this member, which hides the free
// function and takes no object.
void game_PlayerNoticePopUp::DrawAtCentre(float depth, int32_t layer) { UI::DrawAtCentre(*this, depth, layer); }

} // namespace Scene::TeamSelect::UI
