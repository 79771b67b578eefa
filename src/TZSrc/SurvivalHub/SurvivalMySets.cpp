/*
 * Keeps the my-sets in memory, mirrors them into a byte area of the system data and runs the
 * window that picks one. Load comes first, since it reads the saved sets and supplies the list
 * whose items are marked. Register and Delete then change a set, its item marks and the saved
 * bytes together and ask for an automatic save. The window works on the block given to Open:
 * Update turns keys into cursor moves and callbacks, and DrawTexts paints one layout object per
 * call.
 */
#include "TZSrc/SurvivalHub/SurvivalMySets.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "QXLib/Save/SystemData.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/GAME_CETCObjParam.h"
#include "TZSrc/SurvivalHub/HudText.h"
#include "TZSrc/SurvivalHub/OwnedEquipmentList.h"
#include "TZSrc/SurvivalHub/SurvivalEvents.h"
#include "TZSrc/SurvivalHub/SurvivalKeyGuide.h"
#include "TZSrc/SurvivalHub/SurvivalListRows.h"
#include "TZSrc/SurvivalHub/UIAnimationPlayer.h"
#include "TZSrc/UI/ListCursor.h"

namespace {

uint8_t* MySetSaveBytes() { return reinterpret_cast<uint8_t*>(GetSystemData()) + SurvivalMySetList::kSaveOffset; }

// Serials are stored low byte first: 0x12345678 is kept as 78 56 34 12. Going byte by byte matters
// because a serial follows a one-byte flag and so need not be aligned.
uint32_t ReadMySetSerial(const uint8_t* b) { return uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24; }

void WriteMySetSerial(uint8_t* b, uint32_t v)
{
    for (int32_t i = 0; i < 4; ++i)
        b[i] = uint8_t(v >> (8 * i));
}

constexpr uint32_t kMySetRarityColours[4] = {0xFFFFFFFFu, 0xFF428CD6u, 0xFFFF61FFu, 0xFFFF9100u};
constexpr uint32_t kMySetWhite = 0xFFFFFFFFu;

} // namespace

// ---- The store -------------------------------------------------------------------------------

SurvivalMySetList::~SurvivalMySetList() { m_subscribers.clear(); }

void SurvivalMySetList::Load(OwnedEquipmentList* owned)
{
    m_owned = owned;
    m_sets = Sets{};
    const uint8_t* saved = MySetSaveBytes();
    for (int32_t set = 0; set < kSets; ++set) {
        // An entry is the registered flag followed by four bytes per position, so the serial of
        // position 1 starts at byte 1 + 4 * 1 = 5.
        const uint8_t* entry = saved + set * kSetSize;
        m_sets[size_t(set)].registered = entry[0];
        for (int32_t p = 0; p < kPositions; ++p) {
            const uint32_t serial = ReadMySetSerial(entry + 1 + 4 * p);
            // The call does two jobs: it marks the item as part of this set again, and its answer
            // decides whether the serial is kept. A refused serial becomes 0 in memory, while the
            // saved bytes change only at the next WriteBack. Without an owned list every serial
            // loads as 0.
            const bool owns = m_owned != nullptr && m_owned->SetMySetBySerial(serial, uint8_t(set), true);
            m_sets[size_t(set)].serial[p] = owns ? serial : 0;
        }
    }
}

bool SurvivalMySetList::Register(int32_t set, const Items& items)
{
    // A registered set is never overwritten: it has to be deleted first. A refusal changes nothing
    // and asks for no save.
    if (set < 0 || set >= kSets || m_sets[size_t(set)].registered != 0)
        return false;
    game_EquipmentMySet& s = m_sets[size_t(set)];
    s.registered = 1;
    for (int32_t p = 0; p < kPositions; ++p) {
        // A null item leaves its position empty, stored as serial 0.
        s.serial[p] = items[size_t(p)] != nullptr ? items[size_t(p)]->serial : 0;
        if (m_owned != nullptr)
            m_owned->SetMySetBySerial(s.serial[p], uint8_t(set), true);
    }
    WriteBack();
    return true;
}

void SurvivalMySetList::Delete(int32_t set)
{
    // Only sets 0-9 exist; a larger number would mark the items with an invalid my-set bit.
    if (set < 0 || set >= kSets || m_sets[size_t(set)].registered == 0)
        return;
    game_EquipmentMySet& s = m_sets[size_t(set)];
    // The marks are taken off before the set is cleared, because the serials that identify the
    // items are lost with it.
    for (int32_t p = 0; p < kPositions; ++p)
        if (m_owned != nullptr)
            m_owned->SetMySetBySerial(s.serial[p], uint8_t(set), false);
    s = game_EquipmentMySet{};
    // A copy: a subscriber may unsubscribe itself.
    const auto subscribers = m_subscribers;
    // Subscribers see the set already emptied, but the bytes are not written yet. The copied list
    // also keeps the observers alive during the calls, so one that is unsubscribed midway is still
    // called in this round.
    for (const auto& [key, observer] : subscribers)
        if (observer && *observer)
            (*observer)(m_sets);
    WriteBack();
}

void SurvivalMySetList::WriteBack()
{
    uint8_t* out = MySetSaveBytes();
    // The whole area is rewritten from memory, whichever set changed. Calling this before Load
    // would therefore replace the saved sets with empty ones.
    std::memset(out, 0, size_t(kSets * kSetSize));
    for (int32_t set = 0; set < kSets; ++set) {
        uint8_t* entry = out + set * kSetSize;
        entry[0] = m_sets[size_t(set)].registered;
        for (int32_t p = 0; p < kPositions; ++p)
            WriteMySetSerial(entry + 1 + 4 * p, m_sets[size_t(set)].serial[p]);
    }
    RequestSurvivalAutoSave();
}

void SurvivalMySetList::Subscribe(int32_t key, std::shared_ptr<Observer> observer)
{
    m_subscribers.emplace_back(key, std::move(observer));
}

void SurvivalMySetList::Unsubscribe(int32_t key)
{
    // Keys need not be unique, and every entry with this key goes.
    std::erase_if(m_subscribers, [key](const auto& entry) { return entry.first == key; });
}

// ---- The window ------------------------------------------------------------------------------

SurvivalMySetWindow::SurvivalMySetWindow() = default;
SurvivalMySetWindow::~SurvivalMySetWindow() = default;

void SurvivalMySetWindow::Open(const SurvivalMySetBlock& shown, std::function<void()> close, OnSet decide,
                               OnSet discard, OnSet confirm, OnSet cursorMoved, Survival_KeyManager* keyManager)
{
    PlaySurvivalSe("se402.wav");
    cursor = std::make_unique<Scene::Common::UI::ByteListCursor>();
    cursor->pageSize = 5;
    cursor->wrap = 1;
    cursor->mode = 0;
    cursor->pageKeys = 1;
    cursor->items = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    cursor->current = 0;
    // The items are 0 to 9 in order, so the position is also the set number. selectedSet is
    // updated before the callback, which can then rely on it.
    cursor->onChanged = [this](int32_t, int32_t position) {
        selectedSet = position;
        if (onCursorMoved)
            onCursorMoved(selectedSet);
        PlaySurvivalSe("se401.wav");
    };
    keys = keyManager;
    block = shown;
    onClose = std::move(close);
    onDecide = std::move(decide);
    onDiscard = std::move(discard);
    onConfirm = std::move(confirm);
    onCursorMoved = std::move(cursorMoved);
}

void SurvivalMySetWindow::Reshow()
{
    // The cursor, block and callbacks are those of the last Open, so the window comes back on the
    // set it was left at. That fits the confirm branch of Update, which only lowers the flag; Shut
    // drops the cursor and callbacks, and Open has to set them again.
    PlaySurvivalSe("se400.wav");
    open = true;
}

void SurvivalMySetWindow::Shut()
{
    open = false;
    // Matches the position 0 at which Open starts the next cursor.
    selectedSet = 0;
    onClose = nullptr;
    onDecide = onDiscard = onConfirm = onCursorMoved = nullptr;
    cursor.reset();
}

void SurvivalMySetWindow::Close()
{
    // The callback runs from a copy because it may itself lead to Shut, which empties onClose; a
    // std::function must not be destroyed while it runs.
    const std::function<void()> close = onClose;
    if (close)
        close();
    Shut();
}

void SurvivalMySetWindow::Update()
{
    // The sets wait for the save a register or delete asked for.
    if (IsSurvivalSaveBusy() || keys == nullptr)
        return;
    // The free key functions used below ignore the lock, so it is tested here.
    if (cursor && keys->lockCounter <= 0) {
        // The cursor's keys as the list cursor reads them: a held key stops at either end,
        // a fresh press wraps; left and right page by five.
        const int32_t last = cursor->Count() - 1, current = cursor->current;
        if (IsSurvivalKeyRepeat(SurvivalKey::kUp)) {
            if (current != 0 || IsSurvivalKeyTrigger(SurvivalKey::kUp))
                cursor->MoveBy(-1);
        } else if (IsSurvivalKeyRepeat(SurvivalKey::kDown)) {
            if (current != last || IsSurvivalKeyTrigger(SurvivalKey::kDown))
                cursor->MoveBy(1);
        } else if (IsSurvivalKeyRepeat(SurvivalKey::kLeft)) {
            // Paging stops at the ends: left from 7 moves by min(7, 5) = 5 to 2, and from 3 by 3
            // to 0. Right from 7 moves by min(9 - 7, 5) = 2 to 9.
            if (current == 0 && IsSurvivalKeyTrigger(SurvivalKey::kLeft))
                cursor->MoveBy(-1);
            else
                cursor->MoveBy(-std::min(current, cursor->pageSize));
        } else if (IsSurvivalKeyRepeat(SurvivalKey::kRight)) {
            if (current == last && IsSurvivalKeyTrigger(SurvivalKey::kRight))
                cursor->MoveBy(1);
            else
                cursor->MoveBy(std::min(last - current, cursor->pageSize));
        }
    }
    const int32_t set = selectedSet;
    // An accepted key ends the chain, so at most one action runs per update. Decide and discard
    // also receive sets that are not registered; telling them apart is up to the callbacks.
    if (keys->IsTrigger(SurvivalKey::kDecide, SurvivalKey::kLockFrames)) {
        if (const OnSet decide = onDecide)
            decide(set);
    } else if (keys->IsTrigger(SurvivalKey::kBack, SurvivalKey::kLockFrames)) {
        PlaySurvivalSe("se400.wav");
        const std::function<void()> close = onClose;
        if (close)
            close();
        Shut();
    } else if (keys->IsTrigger(kConfirmKey, SurvivalKey::kLockFrames)) {
        // An empty set cannot be confirmed: another sound plays and the window stays as it is.
        if (set >= 0 && set < SurvivalMySetList::kSets && block[size_t(set)].registered != 0) {
            if (const OnSet confirm = onConfirm)
                confirm(set);
            // The flag falls after the callback returns, so a Reshow made inside the callback
            // would be undone.
            open = false;
        } else {
            PlaySurvivalSe("se416.wav");
        }
    } else if (keys->IsTrigger(kDiscardKey, SurvivalKey::kLockFrames)) {
        if (const OnSet discard = onDiscard)
            discard(set);
    }
}

void SurvivalMySetWindow::DrawTexts(const GAME_CETCObjParam& o) const
{
    const int32_t word = o.paramWords[kSurvivalDrawHookWord];
    // Objects with other hook words are ignored. The test relies on kNameWord being the lowest of
    // the four words and kTitleWord the highest.
    if (word < kNameWord || word > kTitleWord)
        return;
    const int32_t set = o.paramWords[kSurvivalUserValueWord], position = o.paramWords[kSurvivalColumnWord];
    const float x = o.world[12], y = o.world[13], depth = o.GetDepth();
    SurvivalListPainter& painter = GetSurvivalListPainter();
    HudTextParam p;
    p.x = x, p.y = y;
    p.depth = depth;
    p.layer = o.renderLayer;
    p.verticalAlign = 1;
    p.horizontalAlign = 1;
    p.colour = kMySetWhite;
    if (word == kTitleWord) {
        painter.BoxedText(o, "DUNEX_Myset_lis_001", kMySetWhite);
    } else if (word == kNumberWord) {
        // "01" to "10".
        std::u16string digits;
        FormatNumber(digits, set + 1, false);
        if (set + 1 < 10)
            digits.insert(digits.begin(), u'0');
        p.textId = "Common_String_Value";
        p.replacement = digits.c_str();
        p.size = 38.0f;
        painter.Text(p);
    } else if (word == kNameWord) {
        // The indices come from the layout object, so they are checked before they reach the
        // block. An unregistered set draws nothing, while an unnamed item in a registered set gets
        // the placeholder text.
        if (set < 0 || set >= SurvivalMySetList::kSets || position < 0 || position >= SurvivalMySetList::kPositions ||
            block[size_t(set)].registered == 0)
            return;
        const SurvivalMySetItemView& item = block[size_t(set)].items[size_t(position)];
        char id[32] = {};
        std::memcpy(id, item.name, strnlen(item.name, sizeof id - 1));
        p.textId = id[0] != '\0' ? id : "DUNEX_Myset_lis_006";
        // The mask keeps the index inside the four colours; a rarity of 5 would take colour 1.
        p.colour = kMySetRarityColours[item.rarity & 3u];
        const CSaveDataManager* save = CSaveDataManager::GetInstance();
        // Only language index 0 gets the larger text; the other languages, or no save manager, get
        // 30.
        p.size = save != nullptr && save->GetTextLanguageIndex() == 0 ? 40.0f : 30.0f;
        painter.Text(p);
    } else if (word == kCursorWord) {
        if (set == selectedSet)
            painter.Image("Survival_MoveIcon.hip", x, y, depth, o.renderLayer, kMySetWhite, 1.0f, 1.0f, 0, false);
    }
}
