// The character menu's character select, skill views and scouting (states 7 to 19), the two
// character lists with their tabs and order, and the voice player of the scout list.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "QXLib/Core/QX_Util.h"
#include "TZSrc/CharaMenu/CharaMenuController.h"
#include "TZSrc/CharaMenu/CharaMenuRoster.h"
#include "TZSrc/CharaMenu/CharaMenuSounds.h"
#include "TZSrc/CharaMenu/game_FerroluneMenuStatusPanel.h"
#include "TZSrc/GameState/CharaDataTable.h"
#include "TZSrc/GameState/TeamNameTable.h"
#include "TZSrc/Scene/Chara2D/UICharacter.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/UI/Popup/CmnTogglePopups.h"
#include "TZSrc/UI/Toggle/game_ToggleButtonGroup.h"

namespace Scene::CharaMenu {

namespace {


using C = CharaMenuController;

// The tab titles of both lists; the last tab differs.
const char* const kTabTitles[6] = {"KIV_List_All",  "TeamName_COS", "TeamName_FRE",
                                   "TeamName_ROS", "TeamName_LIL", "TeamName_SEC"};

// The members of tabs 1-5: the first four built-in teams, then the fixed list. A missing
// team record ends the team tabs there (its tab and the later team tabs stay empty); an id
// outside 0..126 is not listed.
std::vector<int32_t> TeamTabMembers(int32_t tab)
{
    std::vector<int32_t> ids;
    if (tab == 5) {
        ids.assign(std::begin(C::kFixedTab), std::end(C::kFixedTab));
        return ids;
    }
    const TeamNameTable* names = TeamNameTable::GetInstance();
    // Checks the earlier teams as well as the tab's own. If built-in team 1 is missing, tab 1 is
    // still filled while tabs 2 to 4 stay empty. It also proves that names and the wanted record
    // are not null for the lines below.
    for (int32_t i = 0; i < tab; ++i)
        if (!names || !names->GetBuiltinTeam(i))
            return ids;
    const TeamNameRecord* team = names->GetBuiltinTeam(tab - 1);
    for (int32_t m = 0; m < 5; ++m)
        if (team->members[m] >= 0 && team->members[m] < C::kNobody)
            ids.push_back(team->members[m]);
    return ids;
}

// The roster in the order of a tab 0, 6 or 7: the roster's own or the language's name order.
std::vector<int32_t> RosterOrder(bool byDefault)
{
    std::vector<int32_t> ids;
    if (byDefault) {
        ids.assign(std::begin(CharaMenuRoster::kIds), std::end(CharaMenuRoster::kIds));
        return ids;
    }
    const CharaDataTable* table = GetCharaDataTable();
    // Goes from a position in the name order to an id; SortByNameRank uses the opposite direction,
    // from an id to its rank.
    for (int32_t i = 0; i < CharaMenuRoster::kCount; ++i)
        ids.push_back(table->GetNameOrderId(i));
    return ids;
}

// A team tab's members sorted by their name rank; equal ranks keep their member order.
void SortByNameRank(std::vector<int32_t>& ids)
{
    const CharaDataTable* table = GetCharaDataTable();
    std::stable_sort(ids.begin(), ids.end(), [table](int32_t a, int32_t b) {
        return table->GetNameOrderRank(a) < table->GetNameOrderRank(b);
    });
}

// The scout flags live in the save record the menu runs on.
void ClearScoutFlag(SystemData* record, int32_t id)
{
    // IsNotYetScouted reads the same flag by offset, as menu flag byte 10 + id, so this array must
    // keep its place in the record.
    if (record && id >= 0 && id < C::kNobody)
        record->userTeams.ones[id] = 0;
}

int32_t TicketCount(const SystemData* record)
{
    // The count is read as a signed byte, so it reaches at most 127 and a stored 255 reads as -1.
    // Without a record there are no tickets.
    return record ? int32_t(int8_t(record->pointRecord.smallTotal)) : 0;
}

void CopyId(char* out, size_t bytes, const char* id)
{
    // Zeroing the field first and copying at most bytes - 1 characters leaves a terminator even
    // when the id is too long.
    std::memset(out, 0, bytes);
    std::strncpy(out, id, bytes - 1);
}

// One frame of a panel's skill view (the compare or the detail panel): the cursor's button
// selected (none on the frame of the back key), the game tab shown, the list under it
// locked, the panel updated; whether a press is running or has just ended, and the skill
// under the cursor.
struct PanelStep {
    bool deciding = false;
    bool decided = false;
    CharaSkillRef skill;
};

template <class Panel>
PanelStep StepPanelSkillView(Panel& panel, game_FerroluneMenuCharaList& list, int32_t cursor, int32_t gameType,
                             bool back)
{
    // On the frame of the back key no button is selected, so the cursor is gone before the list
    // state takes over.
    for (int32_t n = 0; n < Panel::kSkillButtons; ++n)
        panel.SetSkillButtonSelected(n, !back && n == cursor);
    for (int32_t i = 0; i < C::kGameTypes; ++i)
        panel.SetGameTab(i, i == gameType);
    panel.SetGameType(gameType);
    list.Update(1);
    panel.Update();
    PanelStep step;
    // Read after the panel's update, so the answer is that of the current frame. The skill is
    // fetched only when the press has ended and keeps its default otherwise.
    step.deciding = panel.IsSkillButtonDeciding();
    step.decided = panel.IsSkillButtonDecided();
    if (step.decided)
        panel.GetSkillInfo(cursor, &step.skill);
    return step;
}

} // namespace

// Returns kNobody for a team or slot out of range, so callers may pass a cursor that stands on
// neither. Inside the block the stored value comes back unchanged.
int32_t CharaMenuController::WorkTeams::GetMember(int32_t t, int32_t s) const
{
    if (t < 0 || t >= kBlockTeams || s < 0 || s >= kBlockMembers)
        return kNobody;
    return block.members[t][s];
}

// ---- The lists -------------------------------------------------------------------------------

void CharaMenuController::BuildScoutList(bool resort, int32_t ascending, int32_t byDefault)
{
    game_FerroluneMenuCharaList& list = scoutList;
    // A re-sort keeps the open tab and the members of the scoutable tab; a full build starts from
    // nothing and works out afresh who is scoutable.
    if (resort) {
        // A re-sort to the order already shown changes nothing, so the buttons and the cursor are
        // left alone.
        if (ascending == list.sortUp && byDefault == list.sortDefault)
            return;
        list.ClearKeepTab();
    } else {
        list.Clear();
        std::fill(std::begin(scoutableNow), std::end(scoutableNow), 0);
    }
    list.sortUp = ascending;
    list.sortDefault = byDefault;
    const int32_t tickets = TicketCount(H().Record());
    // Descending is the ascending order reversed, for the default order too: a roster that starts
    // 0, 1, 2 then ends 2, 1, 0. The ids are taken by value, so the reversal does not reach the
    // caller's list.
    const auto add = [&](int32_t tab, const char* title, std::vector<int32_t> ids) {
        if (!ascending)
            std::reverse(ids.begin(), ids.end());
        for (int32_t id : ids)
            list.AddButton(tab, title, id, 0, 0, 1, 1);
    };
    add(0, kTabTitles[0], RosterOrder(byDefault != 0));
    for (int32_t tab = 1; tab <= 5; ++tab) {
        std::vector<int32_t> ids = TeamTabMembers(tab);
        // In the default order a team tab keeps the order of the team record; only name order
        // needs sorting.
        if (!byDefault)
            SortByNameRank(ids);
        add(tab, kTabTitles[tab], ids);
    }
    std::vector<int32_t> scoutable, locked;
    for (int32_t id : RosterOrder(byDefault != 0)) {
        // The id is used as an index into scoutableNow below, so anything outside the table is
        // dropped first.
        if (id < 0 || id >= kNobody)
            continue;
        // With no tickets the scoutable tab stays empty even for characters whose conditions hold.
        // Id 125 with an amount of 40000 goes to the locked tab instead, which is worked out again
        // on every build, re-sorts included.
        if (!resort && tickets != 0 && IsScoutConditionMet(id) && IsNotYetScouted(id))
            scoutableNow[id] = 1;
        // A re-sort keeps the tab's members of the last full rebuild, scouted or not.
        if (scoutableNow[id])
            scoutable.push_back(id);
        if (!IsScoutConditionMet(id))
            locked.push_back(id);
    }
    add(6, "KIV_List_Scoutable", scoutable);
    add(7, "KIV_List_Lock", locked);
}

void CharaMenuController::BuildSelectList(int32_t t, bool resort, int32_t ascending, int32_t byDefault)
{
    game_FerroluneMenuCharaList& list = selectList;
    if (resort) {
        if (ascending == list.sortUp && byDefault == list.sortDefault)
            return;
        list.ClearKeepTab();
    } else {
        list.Clear();
    }
    list.sortUp = ascending;
    list.sortDefault = byDefault;
    list.SetTeam(t);
    const auto add = [&](int32_t tab, const char* title, std::vector<int32_t> ids) {
        // Done inside add so that it covers every tab: a character not yet scouted cannot be
        // offered for a team.
        ids.erase(std::remove_if(ids.begin(), ids.end(), [](int32_t id) { return IsNotYetScouted(id); }), ids.end());
        if (!ascending)
            std::reverse(ids.begin(), ids.end());
        for (int32_t id : ids)
            list.AddButton(tab, title, id, 1, 1, 0, 0);
    };
    add(0, kTabTitles[0], RosterOrder(byDefault != 0));
    for (int32_t tab = 1; tab <= 5; ++tab) {
        std::vector<int32_t> ids = TeamTabMembers(tab);
        if (!byDefault)
            SortByNameRank(ids);
        add(tab, kTabTitles[tab], ids);
    }
    std::vector<int32_t> unformed;
    // The last tab holds the characters outside team t, going by the working copy of the teams and
    // not the save record. The loop condition also checks t, so for a team out of range no members
    // are read and everyone counts as free.
    for (int32_t id : RosterOrder(byDefault != 0)) {
        bool member = false;
        for (int32_t s = 0; t >= 0 && t < kBlockTeams && s < kBlockMembers; ++s)
            member = member || work.members[t][s] == id;
        if (!member)
            unformed.push_back(id);
    }
    add(6, "KIV_List_UnFormed", unformed);
}

std::vector<Common::UI::ToggleTabDesc> CharaMenuController::MakeSortTabs(int32_t byDefault, int32_t ascending)
{
    using Common::UI::ToggleButtonDesc;
    using Common::UI::ToggleGroupDesc;
    // In both rows the first item stands for the setting's value 1 (default order, ascending) and
    // the second for 0; firstOn says which of them is on now.
    struct Row {
        const char* title;
        const char* items[2];
        const char* infos[2];
        bool firstOn;
    };
    // The order of these rows is fixed by UpdateSortAnswer, which reads the first group as the
    // kind of order and the second as the direction.
    const Row rows[2] = {
        {"KIV_Order", {"KIV_OrderDefault", "KIV_OrderName"}, {"KIV_OrderDefault_Info", "KIV_OrderName_Info"},
         byDefault != 0},
        {"KIV_UpDown", {"KIV_OrderUp", "KIV_OrderDown"}, {"KIV_OrderUp_Info", "KIV_OrderDown_Info"}, ascending != 0},
    };
    // Both groups go into a single tab, because GetToggleAnswer reports only the groups of the
    // first one.
    std::vector<Common::UI::ToggleTabDesc> tabs(1);
    for (const Row& r : rows) {
        ToggleGroupDesc group;
        CopyId(group.title, sizeof group.title, r.title);
        // A single choice: exactly one of the two items is on.
        group.kind = Common::UI::kToggleRadioUnchecked;
        group.m_LineButtonNum = 2;
        for (int32_t i = 0; i < 2; ++i) {
            ToggleButtonDesc item;
            CopyId(item.label, sizeof item.label, r.items[i]);
            CopyId(item.description, sizeof item.description, r.infos[i]);
            // With firstOn false, item 0 gives true == false, so off, and item 1 gives false ==
            // false, so on. Exactly one item of the pair therefore starts on.
            item.initialOn = (i == 0) == r.firstOn;
            item.defaultOn = i == 0;
            group.buttons.push_back(item);
        }
        tabs[0].groups.push_back(group);
    }
    return tabs;
}

void CharaMenuController::OpenSortPopup()
{
    // Opens with the current order already marked. Both lists share these two settings, so an
    // order chosen in one also applies when the other is built.
    H().OpenToggle("KIV_Rearrange", "KIV_Rearrange_Info", MakeSortTabs(sortDefault, sortAscending), 1, 10);
    OpenPopup(CharaMenuHost::kPopupSort);
}

// ---- The voice player ------------------------------------------------------------------------

void CharaMenuController::SetVoiceBuffer(int32_t bufferSlot, int32_t size)
{
    voiceBufferSlot = bufferSlot;
    voiceBufferSize = size;
}

// A record with code "ABC" gives data/sound/Voice/partvoice_ABC.pac. The path is empty when there
// is no record or code, and UpdateVoice then treats the pack as missing without asking for a file.
std::string CharaMenuController::MakeVoicePackPath(int32_t character)
{
    const CharaRecord* record = GetCharaDataTable()->GetRecord(character);
    if (!record || !record->code[0])
        return "";
    return std::string("data/") + "sound/Voice/" + "partvoice_" + record->code + ".pac";
}

// The same record gives the cue ABC722.wav; it is looked up in the pack that MakeVoicePackPath
// names.
std::string CharaMenuController::MakeVoiceCue(int32_t character)
{
    const CharaRecord* record = GetCharaDataTable()->GetRecord(character);
    if (!record || !record->code[0])
        return "";
    return std::string(record->code) + "722" + ".wav";
}

void CharaMenuController::UpdateVoice()
{
    // Runs the voice player by one step without blocking. voiceWanted is the wish left by the
    // scout list, voiceLoading the character whose read is running and voiceLoaded the one whose
    // pack fills the sound slot; kNobody means none, and voiceRequest is -1 without a read. A wish
    // is met at once from the loaded pack, waits for its own read, or replaces whatever is
    // running.
    CharaMenuHost& h = H();
    const auto play = [&](int32_t c) {
        const std::string cue = MakeVoiceCue(c);
        h.PlayVoice(cue.c_str());
        const CharaRecord* record = GetCharaDataTable()->GetRecord(c);
        h.Note((std::string("voice ") + (record ? record->code : "")).c_str());
    };
    // Said once per character: the pack is missing, broken or larger than the buffer.
    const auto refuse = [&](int32_t c, const std::string& path, const char* why) {
        // The check lets kNobody itself through, so voiceRefusedNamed needs kNobody + 1 entries.
        if (c >= 0 && c <= kNobody && !voiceRefusedNamed[c]) {
            voiceRefusedNamed[c] = true;
            h.Note(("voice pack " + path + " " + why + "; no voice").c_str());
        }
    };
    // The pack is already in the slot, so it plays without a read. Clearing the wish makes one key
    // press play the voice once and not on every step.
    if (voiceWanted != kNobody && voiceWanted == voiceLoaded) {
        play(voiceWanted);
        voiceWanted = kNobody;
    }
    // Only a read for the character still wanted is waited for. If the wish has changed meanwhile,
    // control falls through to the part below, which cancels the read.
    if (voiceRequest != -1 && voiceWanted == voiceLoading && voiceWanted != kNobody) {
        if (!h.IsReadDone(voiceRequest))
            return;
        // The result has to be fetched before the request is released, since the handle is given
        // back there.
        const bool failed = h.IsReadFailed(voiceRequest);
        h.ReleaseRead(voiceRequest);
        voiceRequest = -1;
        const std::string path = MakeVoicePackPath(voiceLoading);
        // Only a read that finished without failure builds the slot.
        if (failed) {
            refuse(voiceLoading, path, "could not be read");
        } else if (!h.SetupVoiceSlot(h.GetFileBuffer(voiceBufferSlot), voiceLoadingSize)) {
            h.ClearVoiceSlot();
            refuse(voiceLoading, path, "is broken");
        } else {
            play(voiceLoading);
            voiceLoaded = voiceLoading;
        }
        // Cleared on success and failure alike; otherwise a pack that cannot be used would be
        // requested again on every step.
        voiceWanted = voiceLoading = kNobody;
    }
    if (voiceWanted == kNobody)
        return;
    // From here a different pack is wanted. The order matters: stop the sound, cancel the old read
    // and empty the slot, and only then read into the buffer. Otherwise a playing voice would use
    // memory that is being overwritten.
    h.StopVoice();
    if (voiceRequest != -1) {
        // Taken back, waited for when already issued: no late write reaches the buffer.
        h.CancelRead(voiceRequest);
        voiceRequest = -1;
    }
    voiceLoading = kNobody;
    // The slot's banks live in the buffer the new pack is read into.
    if (voiceLoaded != kNobody) {
        h.ClearVoiceSlot();
        voiceLoaded = kNobody;
    }
    const int32_t c = voiceWanted;
    const std::string path = MakeVoicePackPath(c);
    void* buffer = h.GetFileBuffer(voiceBufferSlot);
    // An empty path becomes -1, and an empty file counts as missing too, because of the test for
    // size <= 0.
    const int64_t size = path.empty() ? -1 : h.GetFileSize(path.c_str());
    if (size <= 0) {
        refuse(c, path, "is missing");
    } else if (!buffer || size > voiceBufferSize) {
        refuse(c, path, "is larger than the voice buffer");
    } else if (!h.RequestRead(buffer, path.c_str(), uint32_t(size), &voiceRequest)) {
        voiceRequest = -1;
        refuse(c, path, "could not be queued");
    } else {
        voiceLoading = c;
        voiceLoadingSize = uint32_t(size);
        // Leaves voiceWanted set on purpose: the next step finds it equal to voiceLoading and
        // waits for the read.
        return;
    }
    voiceWanted = kNobody;
}

// ---- Shared pieces ---------------------------------------------------------------------------

game_FerroluneMenuCharaButton* CharaMenuController::CurrentButton(game_FerroluneMenuCharaList& list)
{
    return list.GetCurrentButton();
}

bool CharaMenuController::MoveListTab(game_FerroluneMenuCharaList& list)
{
    // Returns true when a tab key was down, even if the tab did not change, so that the caller
    // tests no further keys in that frame. If both keys are down, the one for the previous tab
    // wins.
    CharaMenuHost& h = H();
    for (const int32_t key : {int32_t(kKeyPrevTeam), int32_t(kKeyNextTeam)}) {
        const bool fresh = h.IsKeyTrigger(key);
        if (!fresh && !h.IsKeyRepeat(key))
            continue;
        // A held key stops at the first or last tab; going on from there takes a fresh press.
        const bool onEdge = key == kKeyPrevTeam ? list.currentTab == 0 : list.currentTab == list.lastTab;
        if (onEdge && !fresh)
            return true;
        if (key == kKeyPrevTeam)
            list.PrevTab();
        else
            list.NextTab();
        h.PlaySe(sounds::kCursor);
        return true;
    }
    return false;
}

void CharaMenuController::PrepareSkillDetail(const CharaSkillRef& skill)
{
    skillDetailPopup.SetSkill(skill);
    H().PlaySe(sounds::kWindowOpen);
}

void CharaMenuController::TakePanelPress(bool deciding, bool decided, const CharaSkillRef& skill, uint8_t detail)
{
    // The popup's state waits for the press to end.
    if (requestedState == detail)
        busy = deciding ? 1 : 0;
    // The key handlers raise busy when they request the detail state, and it falls above when the
    // press stops running. The popup gets its skill when the press has ended.
    if (decided)
        PrepareSkillDetail(skill);
}

void CharaMenuController::CompactTeam(int32_t t)
{
    if (t < 0 || t >= kBlockTeams)
        return;
    // Moves the members to the front and keeps their order: 5, none, 7 becomes 5, 7, none. Working
    // in place is possible because kept never gets ahead of i, so no unread entry is overwritten.
    int32_t* members = work.members[t];
    int32_t kept = 0;
    for (int32_t i = 0; i < kBlockMembers; ++i)
        if (members[i] != kNoMember)
            members[kept++] = members[i];
    for (; kept < kBlockMembers; ++kept)
        members[kept] = kNoMember;
}

void CharaMenuController::AssignChosen(int32_t chosen)
{
    // The cursors can also stand outside the teams or slots, and there is nothing to assign then.
    if (team >= kBlockTeams || slot >= kBlockMembers)
        return;
    int32_t* members = work.members[team];
    // A member of this team swaps places with the replaced one; anyone else is copied in.
    for (int32_t j = 0; j < kBlockMembers; ++j)
        if (j != slot && members[j] == chosen)
            members[j] = replacedMember;
    // With members 5, 7, 8, slot 0 and 8 chosen, the loop turns the old 8 into 5 and this line
    // gives 8, 7, 5. Choosing the member already in the slot leaves the team as it was.
    members[slot] = chosen;
    char text[48];
    std::snprintf(text, sizeof text, "member %d.%d = %d", int32_t(team), int32_t(slot), chosen);
    H().Note(text);
    // Closes gaps last: a character put behind an empty slot, or an empty value swapped into the
    // middle, would otherwise leave a hole. The chosen character may therefore end up left of the
    // slot the cursor is on.
    CompactTeam(team);
}

void CharaMenuController::RefreshCompareRight()
{
    const int32_t c = selectList.GetCurrentCharacter();
    comparePanel.SetRightNobody(c == kNobody);
    comparePanel.SetRightCharacter(c);
}

void CharaMenuController::OpenCharaSelect()
{
    // Prepares state 9. The member in the slot goes on the left of the comparison and is
    // remembered in replacedMember, which AssignChosen needs for its swap.
    const int32_t current = team < kBlockTeams && slot < kBlockMembers ? work.members[team][slot] : kNobody;
    replacedMember = current;
    comparePanel.SetLeftNobody(current == kNobody);
    comparePanel.SetLeftCharacter(current);
    comparePanel.SetLeader(slot == 0);
    comparePanel.skillView = 0;
    // A full build, so the tabs match the present teams and scout flags. It has to come before
    // RefreshCompareRight, which reads the character under the list's cursor.
    BuildSelectList(team, false, sortAscending, sortDefault);
    selectList.SetDimmed(0);
    RefreshCompareRight();
    selectGameType = selectSkill = 0;
}

// ---- State 7: a member's skills --------------------------------------------------------------

namespace {

// The game type moved by one with wrap over 0..3 until it has the skill index.
int32_t StepGameType(int32_t type, int32_t skill, int32_t step)
{
    for (int32_t n = 0; n < C::kGameTypes; ++n) {
        // Adding kGameTypes keeps the sum from going negative: from type 0 one step back is (0 - 1
        // + 4) % 4 = 3. After four steps the loop is back at the type it started from, so if no
        // other type has the skill index, the type does not change.
        type = (type + step + C::kGameTypes) % C::kGameTypes;
        if (skill < C::kSkillCounts[type])
            return type;
    }
    return type;
}

} // namespace

void CharaMenuController::UpdateSkillView()
{
    CharaMenuHost& h = H();
    bool back = false;
    if (CanAcceptInput()) {
        if (h.IsKeyTrigger(kKeyDecide)) {
            Request(kStateSkillDetail);
            // Holds the change to the popup back until the icon's press animation is over;
            // TakePanelPress lowers it again.
            busy = 1;
            teamView.StartSkillIconDecide(slot, editGameType, editSkill);
            h.PlaySe(sounds::kConfirm);
        } else if (h.IsKeyTrigger(kKeyBack)) {
            Request(kStateMemberEdit);
            h.PlaySe(sounds::kDecide);
            back = true;
        } else {
            for (const int32_t key : {int32_t(kKeyUp), int32_t(kKeyDown)}) {
                const bool fresh = h.IsKeyTrigger(key);
                if (!fresh && !h.IsKeyRepeat(key))
                    continue;
                const int32_t step = key == kKeyUp ? -1 : 1;
                const int32_t next = StepGameType(editGameType, editSkill, step);
                // A move that wraps round (or comes back to the same tab) needs a fresh press.
                const bool wraps = step < 0 ? next >= editGameType : next <= editGameType;
                if (wraps && !fresh)
                    break;
                editGameType = uint8_t(next);
                h.PlaySe(sounds::kCursor);
                break;
            }
            // Comes after the step of the game type, so the limit is that of the new type.
            // StepGameType stops only where the skill index exists, so the cursor is still in
            // range here.
            uint8_t skill = editSkill;
            if (MoveCursor(&skill, kSkillCounts[editGameType] - 1, kKeyLeft, kKeyRight)) {
                editSkill = skill;
                h.PlaySe(sounds::kCursor);
            }
        }
    }
    for (int32_t i = 0; i < kBlockMembers; ++i) {
        game_FerroluneMenuMemberSlot* column = teamView.Slot(i);
        column->selected = i == slot ? 1 : 0;
        column->frameHidden = 1;
        teamView.raised[i] = !back && i == slot ? 1 : 0;
    }
    // Clears the old mark before the new one is set, so only one icon is selected. On the back key
    // none is, and the column is not raised either.
    teamView.ClearSkillIcons();
    if (!back)
        teamView.SetSkillIconSelected(slot, editGameType, editSkill, 1);
    UpdateTeamWidgets(true);
    CharaSkillRef skill;
    // Asked after UpdateTeamWidgets, so it reflects the current frame; the skill is read only when
    // the press has ended.
    const bool decided = teamView.IsSkillIconDecided();
    if (decided)
        teamView.GetSkillInfo(slot, editGameType, editSkill, &skill);
    TakePanelPress(teamView.IsSkillIconDeciding(), decided, skill, kStateSkillDetail);
}

// ---- States 8, 12, 17: the skill detail popup -------------------------------------------------

void CharaMenuController::UpdateSkillDetail(uint8_t back)
{
    // Serves three states. The back parameter is the state to return to and also tells which view
    // under the popup has to go on being updated.
    CharaMenuHost& h = H();
    game_FerroluneMenuSkillDetailPopup& popup = skillDetailPopup;
    // Keys count only while the popup stands still, so it cannot be closed twice or in the middle
    // of opening. Both keys close it and differ only in sound.
    if (!popup.IsAnimating() && !popup.closing) {
        if (h.IsKeyTrigger(kKeyDecide)) {
            h.PlaySe(sounds::kConfirm);
            popup.Decide();
        } else if (h.IsKeyTrigger(kKeyBack)) {
            h.PlaySe(sounds::kDecide);
            popup.Decide();
        }
    }
    popup.Update();
    if (back == kStateSkillView)
        UpdateTeamWidgets(true);
    else if (back == kStateSelectSkillView)
        comparePanel.Update();
    else
        detailPanel.Update();
    // The return waits for the closing animation to finish, not for the key press.
    if (popup.closed) {
        busy = 0;
        Request(back);
    }
}

// ---- State 9: character select ---------------------------------------------------------------

void CharaMenuController::UpdateCharaSelect()
{
    CharaMenuHost& h = H();
    game_FerroluneMenuCharaList& list = selectList;
    // A tab can be without buttons, for instance when none of a team's members has been scouted.
    // The keys below check for this before they use the current button.
    const bool empty = CurrentButton(list) == nullptr;
    bool pickedView = false;
    if (CanAcceptInput() && !listInputLocked) {
        if (h.IsKeyTrigger(kKeyDecide)) {
            if (!empty) {
                // Only starts the press animation. listInputLocked shuts out further keys until it
                // ends, and the choice itself is taken at the end of this method.
                CurrentButton(list)->highlight.StartDecide();
                listInputLocked = 1;
                h.PlaySe(sounds::kConfirm);
            }
        } else if (h.IsKeyTrigger(kKeyBack)) {
            Request(kStateMemberEdit);
            h.PopHeaderImage();
            h.PlaySe(sounds::kDecide);
        } else if (h.IsKeyTrigger(kKeySort)) {
            if (empty) {
                h.PlaySe(sounds::kBuzzer);
            } else {
                OpenSortPopup();
                Request(kStateSelectSort);
                pickedView = true;
            }
        } else if (h.IsKeyTrigger(kKeyDetail)) {
            if (!empty) {
                Request(kStateSelectSkillView);
                h.PlaySe(sounds::kConfirm);
                list.SetDimmed(1);
                comparePanel.skillView = 1;
                pickedView = true;
            }
        } else if (h.IsKeyTrigger(kKeyPrevTeam) || h.IsKeyRepeat(kKeyPrevTeam) || h.IsKeyTrigger(kKeyNextTeam) ||
                   h.IsKeyRepeat(kKeyNextTeam)) {
            if (empty)
                h.PlaySe(sounds::kBuzzer);
            else
                MoveListTab(list);
        }
    }
    RefreshCompareRight();
    for (int32_t i = 0; i < kGameTypes; ++i)
        comparePanel.SetGameTab(i, i == selectGameType);
    comparePanel.SetGameType(selectGameType);
    // When another view opens over the list, the button's frame is hidden in the same frame; the
    // pointer is tested because the tab may be empty.
    if (game_FerroluneMenuCharaButton* b = CurrentButton(list))
        if (pickedView)
            b->frameHidden = 1;
    list.sortUp = sortAscending;
    list.sortDefault = sortDefault;
    // While a press runs, the list is updated in its locked form, so the cursor stays on the
    // button that was pressed.
    list.Update(listInputLocked || !CanAcceptInput() ? 1 : 0);
    comparePanel.Update();
    game_FerroluneMenuCharaButton* current = CurrentButton(list);
    busy = current && current->highlight.IsDeciding() ? 1 : 0;
    // Runs once, on the frame the press ends. The lock is tested too, so only a press started in
    // this state is taken. AssignChosen works on the teams before the member edit state shows
    // them.
    if (listInputLocked && current && current->highlight.decided) {
        listInputLocked = 0;
        AssignChosen(current->character);
        Request(kStateMemberEdit);
        h.PopHeaderImage();
    }
}

// ---- States 10 and 14: the sort popup --------------------------------------------------------

void CharaMenuController::UpdateSortAnswer(bool scout)
{
    if (!PopupAnswered())
        return;
    std::vector<int32_t> chosen;
    currentPopup = CharaMenuHost::kPopupNone;
    // A cancelled popup leaves the order as it was. The size is checked because GetToggleAnswer
    // can return true with an empty list.
    if (H().GetToggleAnswer(&chosen) && chosen.size() >= 2) {
        // An answer of {1, 0} gives sortDefault 0 and sortAscending 1: by name, ascending.
        sortDefault = chosen[0] == 0 ? 1 : 0;
        sortAscending = chosen[1] == 0 ? 1 : 0;
        if (scout) {
            // Asks for a re-sort, which keeps the tab and returns at once if the order is
            // unchanged. The panel is refreshed afterwards because another character may now be
            // under the cursor.
            BuildScoutList(true, sortAscending, sortDefault);
            detailPanel.SetCharacter(scoutList.GetCurrentCharacter());
        } else {
            BuildSelectList(team, true, sortAscending, sortDefault);
            RefreshCompareRight();
        }
    }
    Request(scout ? kStateScout : kStateCharaSelect);
}

// ---- State 11: a candidate's skills ----------------------------------------------------------

void CharaMenuController::UpdateSelectSkillView()
{
    CharaMenuHost& h = H();
    bool back = false;
    const int32_t count = kSkillCounts[selectGameType];
    // selectSkill counts both sides of the comparison: 0 to 2 on the left, 3 to 5 on the right.
    // The value 4 is side 1, skill 1.
    const int32_t side = selectSkill / 3, skill = selectSkill % 3;
    if (CanAcceptInput()) {
        if (h.IsKeyTrigger(kKeyDecide)) {
            // A side that shows nobody has no skill to open, so the key only buzzes.
            if (comparePanel.IsSideEmpty(selectSkill)) {
                h.PlaySe(sounds::kBuzzer);
            } else {
                Request(kStateSelectSkillDetail);
                busy = 1;
                comparePanel.StartSkillButtonDecide(selectSkill);
                h.PlaySe(sounds::kConfirm);
            }
        } else if (h.IsKeyTrigger(kKeyBack)) {
            Request(kStateCharaSelect);
            h.PlaySe(sounds::kDecide);
            back = true;
        } else if (uint8_t s = uint8_t(skill); MoveCursor(&s, count - 1, kKeyUp, kKeyDown)) {
            // The cursor moved within one side only, so the side is added back: from 3, one step
            // down gives 3 + 1 = 4.
            selectSkill = uint8_t(side * 3 + s);
            h.PlaySe(sounds::kCursor);
        } else if (h.IsKeyTrigger(kKeyLeft) || h.IsKeyRepeat(kKeyLeft) || h.IsKeyTrigger(kKeyRight) ||
                   h.IsKeyRepeat(kKeyRight)) {
            const bool left = h.IsKeyTrigger(kKeyLeft) || h.IsKeyRepeat(kKeyLeft);
            const bool fresh = h.IsKeyTrigger(left ? kKeyLeft : kKeyRight);
            // Towards the other side a repeat moves; the way back round only on a fresh press.
            const bool wraps = left ? side == 0 : side == 1;
            if (!wraps || fresh) {
                // Adding or taking 3 changes the side and keeps the row, so 1 and 4 lead to each
                // other.
                selectSkill = uint8_t(side == 0 ? selectSkill + 3 : selectSkill - 3);
                h.PlaySe(sounds::kCursor);
            }
        } else if (uint8_t t = selectGameType; MoveCursor(&t, kGameTypes - 1, kKeyPrevTeam, kKeyNextTeam)) {
            selectGameType = t;
            // The new game type may have fewer skills, so the cursor returns to the first one on
            // the left.
            selectSkill = 0;
            h.PlaySe(sounds::kCursor);
        }
    }
    const PanelStep step = StepPanelSkillView(comparePanel, selectList, selectSkill, selectGameType, back);
    TakePanelPress(step.deciding, step.decided, step.skill, kStateSelectSkillDetail);
}

// ---- State 13: the scout list ----------------------------------------------------------------

void CharaMenuController::UpdateScout()
{
    CharaMenuHost& h = H();
    game_FerroluneMenuCharaList& list = scoutList;
    const int32_t c = list.GetCurrentCharacter();
    bool pickedView = false;
    if (CanAcceptInput() && !listInputLocked) {
        if (h.IsKeyTrigger(kKeyDecide)) {
            // Both tests are needed, since a character already scouted also passes
            // IsScoutConditionMet. An empty tab, a scouted character and a locked one all give the
            // buzzer.
            if (CurrentButton(list) && IsNotYetScouted(c) && IsScoutConditionMet(c)) {
                CurrentButton(list)->highlight.StartDecide();
                listInputLocked = 1;
                h.PlaySe(sounds::kConfirm);
            } else {
                h.PlaySe(sounds::kBuzzer);
            }
        } else if (h.IsKeyTrigger(kKeyBack)) {
            Request(kStateTopMenu);
            h.PopHeaderImage();
            SpeakTopCursor();
            h.PlaySe(sounds::kDecide);
        } else if (h.IsKeyTrigger(kKeySort)) {
            OpenSortPopup();
            Request(kStateScoutSort);
            pickedView = true;
        } else if (h.IsKeyTrigger(kKeyDetail)) {
            // The skills can be viewed for scouted characters and for those that could be scouted
            // now; a locked one gives only a sound.
            if (IsScoutConditionMet(c)) {
                Request(kStateScoutSkillView);
                h.PlaySe(sounds::kConfirm);
                list.SetDimmed(1);
                detailPanel.skillView = 1;
                pickedView = true;
            } else {
                h.PlaySe(sounds::kDecide);
            }
        } else if (MoveListTab(list)) {
        } else if (h.IsKeyTrigger(kKeyVoice)) {
            // Only leaves the wish; UpdateVoice loads the pack and plays it. The empty branch
            // above means that a tab key was handled, and it keeps the voice key from acting on
            // the old tab's character in the same frame.
            if (IsScoutConditionMet(c))
                voiceWanted = c;
        }
    }
    // Asks the list again instead of using c, because MoveListTab may have changed the tab since c
    // was read.
    detailPanel.SetCharacter(list.GetCurrentCharacter());
    for (int32_t i = 0; i < kGameTypes; ++i)
        detailPanel.SetGameTab(i, i == scoutGameType);
    detailPanel.SetGameType(scoutGameType);
    if (pickedView)
        if (game_FerroluneMenuCharaButton* b = CurrentButton(list))
            b->frameHidden = 1;
    list.sortUp = sortAscending;
    list.sortDefault = sortDefault;
    list.Update(listInputLocked || !CanAcceptInput() ? 1 : 0);
    detailPanel.Update();
    game_FerroluneMenuCharaButton* current = CurrentButton(list);
    busy = current && current->highlight.IsDeciding() ? 1 : 0;
    // Everything below runs once, when the press on a button has ended.
    if (!(listInputLocked && current && current->highlight.decided))
        return;
    listInputLocked = 0;
    const int32_t chosen = current->character;
    const int32_t tickets = TicketCount(h.Record());
    // Tickets are checked after the press and not before it, so the player gets the notice instead
    // of a dead key.
    if (tickets < 1) {
        h.OpenNotice("KIV_NotEnoughTicket", "MSGW_OK");
        OpenPopup(CharaMenuHost::kPopupNotice);
        Request(kStateNoTicket);
        return;
    }
    // UpdateScoutCost takes the character from here once the question is answered, so it has to be
    // set before the popup opens.
    scoutResultPopup.character = chosen;
    if (scoutResultPopup.figure)
        scoutResultPopup.figure->SetCostume(chosen);
    // The question's argument: the character's name id, kept until the popup has shown it.
    static char parameter[256];
    const CharaRecord* record = GetCharaDataTable()->GetRecord(chosen);
    CopyString256(parameter, "CharaSelect_Name", 0);
    // The second copy starts at the end of the first, at offset 16, and so appends the code.
    CopyString256(parameter, record ? record->upperCode : "", std::strlen(parameter));
    // With 3 tickets the question shows 3 and 2. Nothing is spent yet; that happens in
    // UpdateScoutCost.
    h.OpenCost("KIV_ScoutedQuestion", parameter, tickets, tickets - 1);
    OpenPopup(CharaMenuHost::kPopupCost);
    Request(kStateScoutCost);
}

void CharaMenuController::UpdateNoTicket()
{
    if (!PopupAnswered())
        return;
    currentPopup = CharaMenuHost::kPopupNone;
    Request(kStateScout);
}

// ---- State 16: a scout candidate's skills -----------------------------------------------------

void CharaMenuController::UpdateScoutSkillView()
{
    CharaMenuHost& h = H();
    bool back = false;
    if (CanAcceptInput()) {
        if (h.IsKeyTrigger(kKeyDecide)) {
            Request(kStateScoutSkillDetail);
            // As in the other skill views, busy holds the popup's state back until TakePanelPress
            // sees the button's press end.
            busy = 1;
            detailPanel.StartSkillButtonDecide(scoutSkill);
            h.PlaySe(sounds::kConfirm);
        } else if (h.IsKeyTrigger(kKeyBack)) {
            Request(kStateScout);
            h.PlaySe(sounds::kDecide);
            back = true;
        } else if (uint8_t s = scoutSkill; MoveCursor(&s, kSkillCounts[scoutGameType] - 1, kKeyUp, kKeyDown)) {
            scoutSkill = s;
            h.PlaySe(sounds::kCursor);
        } else if (uint8_t t = scoutGameType; MoveCursor(&t, kGameTypes - 1, kKeyPrevTeam, kKeyNextTeam)) {
            scoutGameType = t;
            // Set back to the first skill, since the count can differ between game types and the
            // old index might not exist.
            scoutSkill = 0;
            h.PlaySe(sounds::kCursor);
        }
    }
    const PanelStep step = StepPanelSkillView(detailPanel, scoutList, scoutSkill, scoutGameType, back);
    TakePanelPress(step.deciding, step.decided, step.skill, kStateScoutSkillDetail);
}

// ---- States 18 and 19: the cost question and the scout result ---------------------------------

void CharaMenuController::UpdateScoutCost()
{
    if (!PopupAnswered())
        return;
    CharaMenuHost& h = H();
    const int32_t answer = h.GetPopupAnswer(CharaMenuHost::kPopupCost);
    currentPopup = CharaMenuHost::kPopupNone;
    // Only 0 is consent. Any other answer, including the -1 given without a frame, returns to the
    // list with nothing spent.
    if (answer != 0) {
        Request(kStateScout);
        return;
    }
    const int32_t chosen = scoutResultPopup.character;
    // The ticket counter refuses to go below 0: no ticket, no scout.
    if (!PointRecord::AddSmallCount(-1)) {
        h.PlaySe(sounds::kBuzzer);
        Request(kStateScout);
        return;
    }
    ClearScoutFlag(h.Record(), chosen);
    // The amounts on screen are brought up to date here, after the ticket was taken from the
    // record.
    h.UpdateResourceAmounts();
    h.PlaySe(sounds::kScout);
    char text[32];
    std::snprintf(text, sizeof text, "scouted %d", chosen);
    h.Note(text);
    // Written by the next save of the menu, as every edit is.
    Request(kStateScoutResult);
}

void CharaMenuController::UpdateScoutResult()
{
    CharaMenuHost& h = H();
    game_FerroluneMenuScoutResultPopup& popup = scoutResultPopup;
    // Keys are ignored while the popup is animating or closing, so a key still held from the cost
    // question cannot dismiss it early.
    if (!popup.anim.IsRunning() && !popup.closing) {
        if (h.IsKeyTrigger(kKeyDecide) || h.IsKeyTrigger(kKeyConfirm)) {
            h.PlaySe(sounds::kConfirm);
            popup.Decide();
        } else if (h.IsKeyTrigger(kKeyBack)) {
            h.PlaySe(sounds::kDecide);
            popup.Decide();
        }
    }
    popup.Update();
    // The list under the popup goes on being drawn but takes no input. It is not rebuilt here, so
    // the character just scouted keeps its place in the scoutable tab until the next full build;
    // pressing decide on it again gives the buzzer.
    scoutList.Update(1);
    detailPanel.Update();
    if (popup.closed) {
        busy = 0;
        Request(kStateScout);
    }
}

} // namespace Scene::CharaMenu
