/*
 * Turns JSON action lists into owned lists of entries, then plays one of them a frame at a time.
 * Load cuts off trailing notes, parses the rest and builds one list per array element, with
 * ReadElement adding up to three entries for each animation element. A player only borrows the
 * finished lists through SetLists, so they must stay alive while it uses them. SetAction picks a
 * list by name and Step advances the frame and entry counters, telling the host what to do. Step
 * calls SetAction itself when a finished list names a follow-up.
 */
#include "TZSrc/Stage/ObjectActionList.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "TZSrc/Stage/StageLayout.h"
#include "TZSrc/Stage/detail/StageJson.h"

namespace {

using nlohmann::json;

// Index = the in-game sound number.
constexpr const char* kSoundSymbols[kActionSoundCount] = {
    "START_COUNTDOWN", "START", "TIMEUP_COUNTDOWN", "TIMEUP", "ROUND", "UI_SOUND1", "UI_SOUND2", "UI_SOUND3",
    "SKILL_ACTIVE", "CUTIN", "DASH1", "DASH2", "JUMP1", "JUMP2", "LANDING", "STEP_DIRT", "STEP_NEBANEBA",
    "STEP_WATER", "DAMAGE_SMALL", "DAMAGE_HORIZONTAL", "DAMAGE_VERTICAL", "DAMAGE_EARTH", "DEBUFF_STUN",
    "DEBUFF_CHANGE", "GUARD_SUCCESS", "BUFF_COMMON", "DEBUFF_COMMON", "SHOOT1", "SHOOT2", "NORMAL_SPSHOOT1",
    "NORMAL_SPSHOOT2", "ITEM_GET", "SUCCESS1", "SUCCESS2", "SUCCESS3", "GET_COIN_IRON", "GET_COIN_GOLD",
    "GET_COIN_RAINBOW", "CHECKPOINT", "CHECKPOINT_1st", "HEAL", "CHEERS_ONE", "CHEERS_LOOP", "ZAWAZAWA", "CANNON",
    "BREAK_SMALL", "BREAK_MIDDLE", "BREAK_BIG", "BREAK_WINDOW", "GATE_OPEN", "GATE_CLOSE", "ENERGY_CHARGE",
    "DISH_FALL", "TANK_MOVE", "QOVR_CART_MOVE", "ZEMM_CART_MOVE", "PIGEON_FLIGHT", "CAT_RUN", "BALL_CATCH1",
    "BALL_CATCH2", "BASKET_GOAL_HIT", "BALL_BOUND", "DRIBBLE", "DISH", "BOARD_FLIP", "BOARD_FLIP_LOOP",
    "PLACARD_ROTATE", "RESULT_1st", "RESULT_2nd", "RESULT_OTHER", "DRUMROLL_START", "DRUMROLL_LOOP",
    "DRUMROLL_HIT", "RESULT_ANNOUNCE", "BASKET_WIND", "BASKET_THUNDER", "DIDAZ_GATE_OPEN", "DIDAZ_REACH",
    "DIDAZ_REACH_SP", "DIDAZ_SPEED_UP", "DIDAZ_SPEED_DOWN", "DIDAZ_BREAK", "EN_CHARGE", "EN_CHARGE_LOCKON",
};

// Copies at most size - 1 characters and ends the text.
void CopyName(char* out, size_t size, const std::string& text)
{
    // The size must be at least 1, because size - 1 would wrap for 0; the callers pass the sizeof
    // of a fixed array. The cut counts bytes: a 40-byte text in a 32-byte array keeps 31.
    const size_t n = text.size() < size - 1 ? text.size() : size - 1;
    std::memcpy(out, text.data(), n);
    out[n] = '\0';
}

// "FALSE" 0, "TRUE" every loop, else an unsigned decimal number (digits only, 32 bits).
uint32_t ReadLoop(const std::string& text)
{
    if (text == "FALSE")
        return 0;
    if (text == "TRUE")
        return ObjectActionList::kLoopForever;
    // The digits are checked first because strtoull would accept leading blanks and a sign,
    // turning "-1" into a huge value. Empty text fails here as well.
    bool digits = !text.empty();
    for (char c : text)
        digits = digits && c >= '0' && c <= '9';
    // strtoull sets errno on overflow but does not clear it, so a value left by an earlier call
    // would look like a range error.
    errno = 0;
    const unsigned long long value = digits ? std::strtoull(text.c_str(), nullptr, 10) : 0;
    if (!digits || errno == ERANGE || value > 0xFFFFFFFFull)
        throw StageDataError("\"Loop\" is not a number: \"" + text + "\"");
    return static_cast<uint32_t>(value);
}

// A number or boolean that is not 0 (the library's type error for other values).
bool NonZero(const json& value)
{
    // Booleans need their own branch: the library's get<double>() throws for them.
    if (value.is_boolean())
        return value.get<bool>();
    return value.get<double>() != 0.0;
}

// Entries play one after another in the order image, effect, sound. Effect and sound entries keep
// frames at 0 and last one step each, so an element with all three and "Frame" 4 takes 5 + 1 + 1 =
// 7 steps.
void ReadElement(const json& element, ObjectActionList& list)
{
    if (const json* image = stage_json::Optional(element, "Image")) {
        auto entry = std::make_unique<ObjectActionEntry>();
        entry->type = ObjectActionEntry::kImage;
        // With the four characters of ".hip", an image name of up to 27 characters fits; a longer
        // one loses the end of its extension.
        CopyName(entry->name, sizeof entry->name, stage_json::ReadString(*image) + ".hip");
        entry->frames = stage_json::ReadInt(stage_json::Required(element, "Frame"));
        list.entries.push_back(std::move(entry));
    }
    if (const json* effect = stage_json::Optional(element, "Effect")) {
        auto entry = std::make_unique<ObjectActionEntry>();
        entry->type = ObjectActionEntry::kEffect;
        CopyName(entry->name, sizeof entry->name, stage_json::ReadString(*effect));
        if (const json* offset = stage_json::Optional(element, "OfsPos"))
            stage_json::ReadVector(*offset, entry->offset);
        if (const json* scale = stage_json::Optional(element, "Scale"))
            entry->scale = stage_json::ReadFloat(*scale);
        if (const json* attach = stage_json::Optional(element, "IsAttach"); attach != nullptr && NonZero(*attach))
            entry->type = ObjectActionEntry::kAttachedEffect;
        list.entries.push_back(std::move(entry));
    }
    // An "OLD" key, whatever its value, drops the sound but not the element's image or effect.
    if (const json* se = stage_json::Optional(element, "SE"); se != nullptr && !element.contains("OLD")) {
        auto entry = std::make_unique<ObjectActionEntry>();
        entry->type = ObjectActionEntry::kSound;
        entry->sound = FindActionSoundNumber(stage_json::ReadString(*se).c_str());
        // Only the presence of "Stop" counts, so "Stop": false also gives 1.
        entry->stop = element.contains("Stop") ? 1 : 0;
        list.entries.push_back(std::move(entry));
    }
}

}  // namespace

// The result 0 is also the index of the first symbol, so a caller cannot tell an unknown text from
// "START_COUNTDOWN".
int32_t FindActionSoundNumber(const char* text)
{
    for (int32_t i = 0; i < kActionSoundCount; ++i) {
        if (std::strcmp(kSoundSymbols[i], text) == 0)
            return i;
    }
    return 0;
}

const char* GetActionSoundName(int32_t number)
{
    return number >= 0 && number < kActionSoundCount ? kSoundSymbols[number] : nullptr;
}

// Throws on the first bad element; the lists finished before it stay in `out`, while the half-read
// one is freed by its unique_ptr.
void ObjectActionList::Load(const char* text, size_t size, Lists& out)
{
    std::string_view view(text, size);
    // Notes may follow the JSON: a "ZZZ" trailer, then an empty line, each searched from
    // the second character.
    for (std::string_view cut : {std::string_view("ZZZ"), std::string_view("\r\n\r\n")}) {
        // The second search runs on the text the first one already shortened. Both are plain text
        // searches that also see inside JSON strings, so the data itself must not hold either
        // marker.
        const size_t at = view.size() > 1 ? view.find(cut, 1) : std::string_view::npos;
        if (at != std::string_view::npos)
            view = view.substr(0, at);
    }
    const json document = json::parse(view.begin(), view.end());
    for (const json& element : stage_json::Required(document, "ObjList")) {
        auto list = std::make_unique<ObjectActionList>();
        CopyName(list->name, sizeof list->name, stage_json::ReadString(stage_json::Required(element, "Name")));
        // Only the low 8 bits are kept, so 257 becomes 1. Without "ID" the list keeps 255.
        if (const json* id = stage_json::Optional(element, "ID"))
            list->id = static_cast<uint8_t>(stage_json::ReadInt(*id));
        list->loop = ReadLoop(stage_json::ReadString(stage_json::Required(element, "Loop")));
        if (const json* flip = stage_json::Optional(element, "Flip"))
            list->flip = NonZero(*flip) ? 1 : 0;
        if (const json* move = stage_json::Optional(element, "AnimMove")) {
            stage_json::ReadVector(*move, list->animMove);
            list->hasAnimMove = 1;
        }
        for (const json& data : stage_json::Required(element, "AnimData"))
            ReadElement(data, *list);
        if (const json* next = stage_json::Optional(element, "NextAction"))
            CopyName(list->nextAction, sizeof list->nextAction, stage_json::ReadString(*next));
        if (const json* remove = stage_json::Optional(element, "IsDeleteByEndAnim"))
            list->deleteAtEnd = NonZero(*remove) ? 1 : 0;
        out.push_back(std::move(list));
    }
}

// ---- ObjectActionPlayer -------------------------------------------------------------------

void ObjectActionPlayer::SetLists(const ObjectActionList::Lists* lists)
{
    m_lists = lists;
    m_actionIndex = 0;
    m_loopCount = m_entryIndex = m_entryFrame = 0;
    // The move stays zero even if list 0 has one, since only SetAction copies a list's move.
    m_animMove[0] = m_animMove[1] = m_animMove[2] = 0.0f;
}

const ObjectActionList* ObjectActionPlayer::GetCurrentList() const
{
    // The negative test must come before the cast, which would turn -1 into a very large index.
    if (m_lists == nullptr || m_actionIndex < 0 || static_cast<size_t>(m_actionIndex) >= m_lists->size())
        return nullptr;
    return (*m_lists)[static_cast<size_t>(m_actionIndex)].get();
}

bool ObjectActionPlayer::Playable() const
{
    const ObjectActionList* list = GetCurrentList();
    return list != nullptr && !list->entries.empty();
}

const ObjectActionEntry* ObjectActionPlayer::GetCurrentEntry() const
{
    const ObjectActionList* list = GetCurrentList();
    if (list == nullptr || m_entryIndex < 0 || static_cast<size_t>(m_entryIndex) >= list->entries.size())
        return nullptr;
    return list->entries[static_cast<size_t>(m_entryIndex)].get();
}

int32_t ObjectActionPlayer::GetActionId() const
{
    const ObjectActionList* list = GetCurrentList();
    return list != nullptr ? list->id : -1;
}

void ObjectActionPlayer::SetAction(const char* name, ObjectActionHost& host)
{
    if (m_lists == nullptr || name == nullptr)
        return;
    for (size_t i = 0; i < m_lists->size(); ++i) {
        const ObjectActionList& list = *(*m_lists)[i];
        if (std::strcmp(list.name, name) != 0)
            continue;
        // Runs also when "normal" is already the current list, unlike the counter reset below.
        if (std::strcmp(name, "normal") == 0)
            host.ResetActionHitState();
        // Selecting the current list again leaves its counters alone, so calling this every frame
        // does not restart the animation.
        if (static_cast<size_t>(m_actionIndex) != i) {
            m_actionIndex = static_cast<int16_t>(i);
            m_entryIndex = m_loopCount = m_entryFrame = 0;
        }
        // A list without a move clears the previous list's move instead of inheriting it.
        for (int k = 0; k < 3; ++k)
            m_animMove[k] = list.hasAnimMove != 0 ? list.animMove[k] : 0.0f;
        if (list.flip == 1)
            host.ToggleActionFacing();
        return;
    }
}

void ObjectActionPlayer::Step(bool visible, ObjectActionHost& host)
{
    const ObjectActionEntry* entry = GetCurrentEntry();
    if (entry == nullptr)
        return;
    const ObjectActionList& list = *GetCurrentList();
    if (m_entryFrame == 0) {
        switch (entry->type) {
        case ObjectActionEntry::kImage:
            // A hidden object still uses up the entry's frames. If it becomes visible halfway, the
            // image waits until an entry next starts.
            if (visible)
                host.ShowActionImage(*entry);
            break;
        case ObjectActionEntry::kEffect:
        case ObjectActionEntry::kAttachedEffect: host.PlayActionEffect(*entry); break;
        default: host.PlayActionSound(*entry); break;
        }
    }
    // With frames 2 the counter goes 0, 1, 2 and the third step moves on. The unsigned compare
    // makes a negative count huge, so such an entry is in practice held for good.
    if (static_cast<uint32_t>(m_entryFrame) < static_cast<uint32_t>(entry->frames)) {
        ++m_entryFrame;
    } else {
        m_entryFrame = 0;
        ++m_entryIndex;
    }
    if (static_cast<size_t>(m_entryIndex) < list.entries.size())
        return;
    // The count starts at 0, so loop 2 replays at counts 0 and 1 and ends at 2: three plays in
    // all.
    if (list.loop != 0 && m_loopCount < list.loop) {
        ++m_loopCount;
        m_entryIndex = 0;
        return;
    }
    // Step back onto the last entry before selecting the next list: if the name is unknown or is
    // this same list, SetAction leaves the counters alone and the index must still be valid.
    m_entryIndex = static_cast<int32_t>(list.entries.size()) - 1;
    // A follow-up name takes precedence, so deletion is asked for only when there is none. The
    // request repeats each time the held last entry runs out again.
    if (list.nextAction[0] != '\0')
        SetAction(list.nextAction, host);
    else if (list.deleteAtEnd == 1)
        host.RequestActionDelete();
}
