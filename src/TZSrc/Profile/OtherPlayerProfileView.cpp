/*
 * Fetches another player's profile block and fills card objects from it, drawing the name and
 * title plate as well. Start stores the user id and requests the fetch, then Update polls until
 * the fetch ends and takes over the block. The drawing and filling calls return at once while
 * there is no block, so they may run before it arrives. Drawing and sounds go through one shared
 * table of function pointers, which can be swapped as a whole. Tag objects depend on each other
 * through a running left shift that Start clears.
 */
#include "TZSrc/Profile/OtherPlayerProfileView.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "QXLib/Online/QXSTEAM_UserProfile.h"
#include "TZSrc/GameState/CharaDataTable.h"
#include "TZSrc/Network/GAME_CNetworkCtrl.h"
#include "TZSrc/Profile/Title/TitlePlate.h"
#include "TZSrc/Scene/Consumer/cons_SeShortcuts.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/GAME_CETCObjParam.h"
#include "TZSrc/UI/OutGameUtility.h"

namespace Scene::Profile {

namespace {

namespace online = Scene::Common::Online;
using O = online::ProfileBlockOffsets;

void EnginePlaceholder(GAME_CETCObjParam& object) { object.Draw(0, 0.0f); }

void EnginePlate(TitlePlate& plate, float x, float y, float depth, float alpha, int32_t layer)
{
    plate.Draw(x, y, depth, alpha, layer, false);
}

void EngineSavedName(const GAME_CETCObjParam& object, const char16_t* name)
{
    DrawObjectWideText(object, name, 0xFFFFFFFFu);
}

void EnginePlatformName(ScrollingNameText& marquee, const GAME_CETCObjParam& object, const char16_t* name)
{
    marquee.DrawForObject(object, name, 0xFFFFFFFFu);
}

void EngineSound(const char* cue) { PlaySeByName(MakeName32(cue)); }

// Filled by position, so the order must follow the struct's members; swapping two of different
// signatures fails to compile.
const OtherProfileViewOutput kEngineOutput = {&EnginePlaceholder, &EnginePlate, &EngineSavedName,
                                              &EnginePlatformName, &EngineSound};
const OtherProfileViewOutput* g_output = &kEngineOutput;

// The block's fields are read from the view's checked copy.
online::ProfileFields Fields(const uint8_t* block) { return online::ReadProfileBlock(block); }

} // namespace

void SetOtherProfileViewOutput(const OtherProfileViewOutput* output)
{
    // Keeps the pointer, not a copy: an installed table must stay alive until it is replaced, and
    // it serves every view at once.
    g_output = output != nullptr ? output : &kEngineOutput;
}

// Defined here, where TitlePlate is a complete type, because the header only forward-declares it
// and the unique_ptr member must be able to delete it.
OtherPlayerProfileView::OtherPlayerProfileView() = default;

OtherPlayerProfileView::~OtherPlayerProfileView() { ReleaseTitlePlate(); }

void OtherPlayerProfileView::Start(uint64_t userId)
{
    m_userId = QX_UserID::FromU64(userId);
    // The request reads the id through this pointer, so m_userId is set first and must stay in
    // place while the fetch runs.
    m_data.userId = &m_userId;
    m_block = nullptr;
    m_platformProfile = nullptr;
    m_reported = 0;
    m_tagShift = 0.0f;
    ReleaseTitlePlate();
    Attach(&m_data);
    RequestFetch(nullptr);
}

bool OtherPlayerProfileView::Update()
{
    // Tested before the early returns below, so a closed profile window is noticed whether the
    // fetch is running, done or ended empty.
    if (m_platformProfile != nullptr && m_platformProfile->IsOverlayClosed())
        m_platformProfile = nullptr;
    if (m_block != nullptr) {
        if (m_titlePlate)
            m_titlePlate->Update();
        return false;
    }
    // Poll answers true while the fetch is still going. Once the end is reported it is not called
    // again, even when no block came.
    if (m_reported != 0 || Poll())
        return false;
    m_reported = 1;
    m_block = m_data.block;
    if (m_block != nullptr) {
        const int16_t title = Fields(m_block).titleId;
        if (title != online::kNoTitle)
            m_titlePlate.reset(CreateTitlePlate(title));
    }
    // Plays, and true is returned, for a fetch that ended without a block too; the caller tells
    // the two apart by GetBlock.
    g_output->sound("se004.wav");
    return true;
}

void OtherPlayerProfileView::OpenPlatformProfile()
{
    QXSTEAM_UserProfile* profile = QXSTEAM_UserProfile::GetInstance();
    profile->SetUserId(m_userId.ToU64());
    profile->ShowProfile();
    m_platformProfile = profile;
    g_output->sound("se000.wav");
}

void OtherPlayerProfileView::DrawName(const GAME_CETCObjParam& object)
{
    if (m_block == nullptr)
        return;
    // With the option off the name comes from the fetched block; otherwise it is the platform's
    // name for the id held by the object, not by the view.
    if (IsSaveOption22Off()) {
        const online::ProfileFields f = Fields(m_block);
        g_output->savedName(object, f.name);
        return;
    }
    QX_UserID user = QX_UserID::FromU64(object.userIdValue);
    // An object without an id shows the local player, so FillCardField must have put the viewed id
    // into it (kFieldUserName) before another player's name can appear.
    if (object.userIdValue == 0)
        GAME_CNetworkCtrl::GetInstance().GetMyUserId(user);
    const char16_t* name = user.GetName();
    if (name != nullptr)
        g_output->platformName(m_nameText, object, name);
}

// Meant to be called in two passes: the placeholder pass draws only when the block has no title,
// the other only when a plate exists. For one block at most one of them draws.
void OtherPlayerProfileView::DrawTitlePlate(GAME_CETCObjParam& object, bool placeholderPass)
{
    if (m_block == nullptr)
        return;
    if (Fields(m_block).titleId == online::kNoTitle) {
        if (placeholderPass)
            g_output->placeholder(object);
        return;
    }
    if (placeholderPass || !m_titlePlate)
        return;
    const ObjectPlacement at = GetObjectPlacement(object);
    g_output->plate(*m_titlePlate, at.x * kObjectToScreen, at.y * kObjectToScreen, GetObjectDepth(object),
                    object.GetDrawAlpha(), object.renderLayer);
}

void OtherPlayerProfileView::ReleaseTitlePlate() { m_titlePlate.reset(); }

void OtherPlayerProfileView::FillCardField(GAME_CETCObjParam& object, int32_t kind)
{
    // Kinds 4 and 5 pass this range test but have no case, so they leave the object untouched.
    if (m_block == nullptr || kind < 1 || kind > 11)
        return;
    const online::ProfileFields f = Fields(m_block);
    switch (kind) {
    case kFieldUserIdText: {
        // The id the view was started with: the block's word at this place is the fan
        // count the peers send, not an id.
        char text[32] = {};
        std::snprintf(text, sizeof text, "%" PRIx64, m_userId.ToU64());
        SetObjectText(object, text);
        break;
    }
    case kFieldUserName:
        object.userIdValue = m_userId.ToU64();
        break;
    case kFieldCharacter:
        if (f.favourite == online::kNoCharacter) {
            // Nobody: the icon stays blank.
            object.SetImage(0, nullptr);
        } else {
            char name[64] = {};
            GetCharaDataTable()->FormatWithCharaCode("cmn_icon_a_%s.hip", f.favourite, name, sizeof name);
            object.SetImage(0, name);
        }
        object.scale[0] = object.scale[1] = 1.0f;
        break;
    case kFieldDay:
        // Day 0 is shown as 1, giving "Profile_Card_dow_01"; the text ids are two digits,
        // zero-padded.
        SetObjectTextFormatted(object, "%s%02d", "Profile_Card_dow_", f.dayOfWeek == 0 ? 1 : f.dayOfWeek);
        break;
    case kFieldTimeFrom:
        SetObjectTextFormatted(object, "%s%02d", "Profile_Card_Time_", f.timeFrom == 0 ? 1 : f.timeFrom);
        break;
    case kFieldTimeTo:
        // An end time of 0 or 1 becomes 25, while a start time of 0 becomes 1, so an unset pair
        // reads Time_01 to Time_25.
        SetObjectTextFormatted(object, "%s%02d", "Profile_Card_Time_", f.timeTo <= 1 ? 25 : f.timeTo);
        break;
    case 9:
    case 10:
    case kFieldTag3:
        // Kind 9 reads tags[0], kind 10 tags[1] and kind 11 tags[2].
        SetTag(object, f.tags[kind - kFieldTag1]);
        break;
    default:
        break;
    }
}

// Call once per tag object, from left to right: the shift grows with each empty tag and is
// subtracted from the parent's present position. With tags 0, 0, 7 the first two parents are
// hidden and the third moves left by 148.
void OtherPlayerProfileView::SetTag(GAME_CETCObjParam& object, int32_t tag)
{
    GAME_CETCObjParam* parent = object.GetParent();
    if (tag == 0) {
        if (parent != nullptr)
            parent->alpha = 0.0f;
        m_tagShift += kTagShift;
        return;
    }
    if (parent != nullptr)
        parent->position[0] -= m_tagShift;
    SetObjectTextFormatted(object, "%s%03d", "Profile_Card_tag_", tag);
}

int32_t PlateWidthForText(int32_t textWidth)
{
    // The divisor as single precision holds it: the quotient lies just below 1.5 x W.
    const double divisor = double(6.66667f);
    // The cast drops the fraction, so even widths land one short of 1.5 x W: for W = 2 the
    // quotient is 2.999..., giving 102, not 103. Width 0 gives 100.
    return 100 + int32_t(double(textWidth) * 10.0 / divisor);
}

void FitPlateToText(GAME_CETCObjParam& object, int32_t plateType)
{
    GAME_CETCObjParam* parent = object.GetParent();
    if (parent == nullptr)
        return;
    const int32_t width = PlateWidthForText(MeasureObjectText(object, false));
    const QX_LooseList& live = GAME_CETCManager::GetInstance().GetLiveList(parent->group);
    // Children are found by walking the live list of the parent's group and comparing parent ids,
    // so every matching plate is resized, not just the first.
    for (QX_ListNode* node = live.head; node != nullptr; node = node->next) {
        GAME_CETCObjParam* plate = static_cast<GAME_CETCObjParam*>(node);
        if (plate->parentId != parent->id || plate->stateWord != plateType)
            continue;
        // A plate is a stretched panel: its width is the panel's, and the pivot follows the
        // width by its share as the panel's scale commands keep it.
        plate->legacy.scale[0] = float(width);
        plate->pivot[0] = plate->legacy.scale[0] * plate->legacy.factor[0];
    }
}

} // namespace Scene::Profile
