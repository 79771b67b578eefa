/*
 * Builds one line of text per frame from the match's state and writes it to the file that an
 * environment variable names. TraceMainGameFrame is the entry point: it first lets
 * TraceStageObjects write a short line to a file of its own, then passes one string through the
 * append functions in a fixed order and writes it out with a newline. The append functions read
 * from the MainGameWork they are given or from global instances, and a section with nothing to
 * show is either left out or reduced to a dash. Only the two trace functions keep anything between
 * calls, namely their open file and a flag that the opening was tried.
 */
#include "TZSrc/Scene/MainGame/MainGameTrace.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cxxabi.h>
#include <string>
#include <typeinfo>

#include "QXLib/Core/QX_CRandom.h"
#include "TZSrc/Character/CharacterWork.h"
#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/Character/gameCharacterManager.h"
#include "TZSrc/Scene/MainGame/Event/game_EventItemBase.h"
#include "TZSrc/Scene/MainGame/Hud/MainGameHud.h"
#include "TZSrc/Scene/MainGame/MainGameKeyManager.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/MainGame/Item/gameItemSlot.h"
#include "TZSrc/Scene/MainGame/MainGame.h"
#include "TZSrc/Scene/MainGame/MainGameSequenceState.h"
#include "TZSrc/Scene/MainGame/MainGameSequenceManager.h"
#include "TZSrc/Scene/MainGame/Didaz/game_DidazInherentManager.h"
#include "TZSrc/Scene/MainGame/Didaz/DidazDishTable.h"
#include "TZSrc/Survival/KivtanPopups.h"
#include "TZSrc/Survival/SurvivalCourseData.h"
#include "TZSrc/Survival/Bullet/game_BulletObject.h"
#include "TZSrc/Survival/SurvivalEnemyData.h"
#include "TZSrc/Survival/SurvivalPlayerLevel.h"
#include "TZSrc/Survival/SurvivalDangerState.h"
#include "TZSrc/Survival/SurvivalPickupPool.h"
#include "TZSrc/Survival/SurvivalRunServices.h"
#include "TZSrc/Stage/game_StageObjectKivtanEnemy.h"
#include "TZSrc/Scene/MainGame/game_LiveManagerRemake.h"
#include "TZSrc/Scene/MainGame/Item/game_ItemManager.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "TZSrc/Stage/game_StageObjectLane.h"
#include "TZSrc/Stage/game_BackObjectManager.h"
#include "TZSrc/Stage/game_StageObjectManager.h"
#include "TZSrc/Stage/gameBGManager.h"

// Writes the head of the line, which is present in every game type: frame, phases, rules, random
// counters, sequence record and live commentary. It adds no newline, so the caller can go on
// appending sections. Without a sequence manager both phases read -1 and the sequence record
// becomes a dash.
void AppendMainGameTraceLine(std::string& out, int32_t frame, const MainGameWork& work)
{
    char buffer[256];
    const MainGameSequenceManager* sequence = work.sequence;
    int n = std::snprintf(buffer, sizeof buffer, "%d match phase %d %d rules", frame,
                          sequence != nullptr ? sequence->GetMainPhase() : -1,
                          sequence != nullptr ? sequence->GetSubPhase() : -1);
    out.append(buffer, static_cast<size_t>(n));
    const GameState* state = GetGameState();
    // The rules are printed bare, in index order from 0, so a value is known only by its place
    // after the word "rules". Adding a rule lengthens this run, and the label "draws" marks where
    // it ends.
    for (int32_t rule = 0; rule < GameState::kRuleCount; ++rule) {
        n = std::snprintf(buffer, sizeof buffer, " %d", state->GetMatchRule(rule));
        out.append(buffer, static_cast<size_t>(n));
    }
    // The counters of random streams 0 and 1. When two traces of the same match are compared, a
    // difference here points to a frame where random numbers were used differently.
    const QX_CRandom* random = QX_CRandom::GetInstance();
    n = std::snprintf(buffer, sizeof buffer, " draws %u %u ran %d speed %d", random->GetCounter(0),
                      random->GetCounter(1), work.ranThisFrame, work.speedIndex);
    out.append(buffer, static_cast<size_t>(n));
    AppendSequenceRecord(out, sequence != nullptr ? sequence->GetState() : nullptr);
    AppendLiveLine(out, work.live);
}

// A null state gives " seq -", so the label stays in the line and a reader can tell a missing
// sequence from a truncated line.
void AppendSequenceRecord(std::string& out, const MainGameSequenceState* s)
{
    if (s == nullptr) {
        out += " seq -";
        return;
    }
    char buffer[256];
    // The two frame counts are cast to long long to match %lld, since a variadic call does not
    // convert a 64-bit integer of another type by itself.
    const int n = std::snprintf(
        buffer, sizeof buffer, " seq %lld fade %d %d pending %d %d countdown %d %d play %lld held %d finished %d present %d focus %d %d",
        static_cast<long long>(s->subPhaseFrames), s->fadeKind, s->fadeFrames, s->pendingValid, s->pendingSubPhase,
        s->countdown, s->endCountdown, static_cast<long long>(s->playFrames), s->held, s->finished,
        s->presentedPlayer, s->focusPlayer, s->focusFrames);
    out.append(buffer, static_cast<size_t>(n));
}

// A missing manager and one that is not busy look the same in the trace: both give " live -". The
// current line is read only after the busy check.
void AppendLiveLine(std::string& out, const game_LiveManagerRemake* live)
{
    if (live == nullptr || !live->IsBusy()) {
        out += " live -";
        return;
    }
    const LiveLineSlot& line = live->GetCurrent();
    char buffer[160];
    // An empty voice name is printed as "-", so the number of words separated by spaces stays the
    // same and the frame counts after it do not move up one place.
    const int n = std::snprintf(buffer, sizeof buffer, " live %d %d player %d text %d/%d voice %s %d/%d", line.line.ID,
                                line.line.UID, line.player, live->GetTextShown(), live->GetTextLength(),
                                live->GetVoiceName()[0] != '\0' ? live->GetVoiceName() : "-", live->GetVoiceFrames(),
                                live->GetVoiceLength());
    out.append(buffer, static_cast<size_t>(n));
}

// Bit k set for every kind k of the list the character carries (kinds 1..31).
template <typename Entry, size_t N> static uint32_t BuffMask(const Entry (&list)[N])
{
    uint32_t mask = 0;
    for (const Entry& entry : list)
        if (entry.kind != 0 && entry.kind < 32)
            mask |= 1u << entry.kind;
    return mask;
}

// One section per player who has a character with work data; the others are skipped. The number
// after "p" is the player's index and not a running count, so a gap at player 1 leaves p0 followed
// by p2.
void AppendRunnerFields(std::string& out, const MainGameWork& work)
{
    if (work.characters == nullptr)
        return;
    for (int32_t player = 0; player < GameState::kPlayerCount; ++player) {
        const gameCharacter* c = work.characters->GetCharacter(player);
        const CharacterWork* w = c != nullptr ? c->GetWork() : nullptr;
        if (w == nullptr)
            continue;
        char buffer[224];
        const int n = std::snprintf(buffer, sizeof buffer,
                                    " | p%d x %.3f z %.3f action %d status %x score %d rank %d y %.3f speed %.4f top %.4f "
                                    "guts %d stamina %d buffs %x debuffs %x",
                                    player, w->position.x, w->position.z, w->action, w->status, c->GetScore(),
                                    c->GetScoreRank(), w->position.y, w->speed, w->topSpeed, w->guts, w->stamina,
                                    BuffMask(w->buffList), BuffMask(w->debuffList));
        out.append(buffer, static_cast<size_t>(n));
        // This part follows only for computer players, so sections differ in length and are better
        // read by label than by column. The buffer can be used again because the runner's text is
        // already in the string.
        if (c->IsComputerPlayer()) {
            // What the computer player pressed this frame and its AI bytes.
            const MainGameKeyRecord* keys = work.keys != nullptr ? work.keys->GetRecord(player) : nullptr;
            // The pad value is raw and in hexadecimal. Without a key manager or a record for the
            // player it reads 0000, the same as no button pressed.
            const int m = std::snprintf(buffer, sizeof buffer, " cpu %04x ai %02x %02x %02x %02x %02x",
                                        keys != nullptr ? keys->rawKey : 0, c->GetAiByte(0), c->GetAiByte(1),
                                        c->GetAiByte(2), c->GetAiByte(3), c->GetAiByte(4));
            out.append(buffer, static_cast<size_t>(m));
        }
    }
}

void AppendEatingRaceFields(std::string& out, const MainGameWork& work)
{
    // The cast gives null both when there is no per-mode manager and when it belongs to another
    // game type, so this one test keeps the section out of other matches.
    const auto* eating = dynamic_cast<const game_DidazInherentManager*>(work.perMode);
    if (eating == nullptr)
        return;
    const DidazDishTable* t = eating->GetDishTable();
    char buffer[200];
    int n = std::snprintf(buffer, sizeof buffer, " | eat active %d clock %d event %d field %d serial %d cart %d plates",
                          eating->active, eating->scenarioClock, eating->eventIndex, t->CountFieldDishes(), t->serial,
                          t->GetCurrentCart());
    out.append(buffer, static_cast<size_t>(n));
    for (int32_t p = 0; p < GameState::kPlayerCount; ++p) {
        // One triple per player, in player order: plates eaten, combo gauge and the amount in the
        // player's first stack. For example, 12/3/4 means 12 plates, gauge 3 and 4 in stack 0.
        n = std::snprintf(buffer, sizeof buffer, " %d/%d/%d", t->GetPlatesEaten(p), t->GetComboGauge(p),
                          t->stacks[p][0].GetAmount());
        out.append(buffer, static_cast<size_t>(n));
    }
}

// A bullet state's class name without its namespaces.
std::string StateName(const Scene::MainGame::Kivtan::Bullet::game_BulletState& state)
{
    int status = 0;
    // __cxa_demangle allocates its result with malloc and the caller owns it. The text is
    // therefore copied into a string before free is called, and free accepts the null pointer of a
    // failed call.
    char* plain = abi::__cxa_demangle(typeid(state).name(), nullptr, nullptr, &status);
    // If demangling fails, the mangled name is used instead, so the trace still tells one state
    // class from another.
    std::string name = status == 0 && plain != nullptr ? plain : typeid(state).name();
    std::free(plain);
    const size_t colon = name.rfind("::");
    // Cuts after the last "::". In "A::B::Foo" it is found at 4, so the name starts at 6 and "Foo"
    // remains; a name without "::" is returned whole.
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

// Adds the survival run's state in several pieces: run totals, section and placements, pick-ups,
// enemies, bullets and popup. As in the eating race, the cast to the mode's manager decides
// whether anything is written.
void AppendSurvivalRunFields(std::string& out, const MainGameWork& work)
{
    const auto* run = dynamic_cast<const game_KivtanInherentManager*>(work.perMode);
    if (run == nullptr)
        return;
    const MainGameSequenceManager* sequence = work.sequence;
    // The elapsed value is both printed and used to look up the danger level, so without a
    // sequence the level shown is the one for 0.
    const int32_t elapsed = sequence != nullptr ? sequence->GetKivtanElapsed() : 0;
    const SurvivalEnemyData& enemies = run->Enemies();
    const game_StageObjectEnemy* target = enemies.GetTarget();
    char buffer[256];
    const int n = std::snprintf(
        buffer, sizeof buffer,
        " | run level %d exp %u time %d elapsed %d danger %d area %d enemies %d near %d target %d", run->Level().level,
        run->Level().exp, sequence != nullptr ? sequence->GetKivtanTime() : 0, elapsed,
        run->Course().GetDangerLevel(elapsed), run->Course().GetAreaOrder(), enemies.GetRegisteredCount(),
        enemies.GetNearCount(), target != nullptr ? target->GetKindCode() : 0);
    out.append(buffer, static_cast<size_t>(n));
    // The section: its event and the previous one, the lottery's three chances, how many
    // objects of each stage-object type were placed, then the pick-ups in play.
    const SurvivalDangerState& danger = run->Danger();
    int m = std::snprintf(buffer, sizeof buffer, " event %d previous %d chances %d/%d/%d placed", danger.GetEvent(),
                          danger.GetPreviousEvent(), danger.GetGroupChance(0), danger.GetGroupChance(1),
                          danger.GetGroupChance(2));
    out.append(buffer, static_cast<size_t>(m));
    // Indexed directly by type, hence the size of one more than the last type. It must start at
    // zero because it only gets increments.
    int32_t counts[kPlaceBossToge + 1] = {};
    for (const SectionPlacement& p : danger.GetPlacements())
        ++counts[std::min<int32_t>(p.type, kPlaceBossToge)];
    for (int32_t type = kPlaceExp; type <= kPlaceBossToge; ++type) {
        // Types with no placement are left out, so the pairs are sparse: a type placed three times
        // shows as the type, a colon and 3.
        if (counts[type] == 0)
            continue;
        m = std::snprintf(buffer, sizeof buffer, " %d:%d", type, counts[type]);
        out.append(buffer, static_cast<size_t>(m));
    }
    out.append(" pickups");
    const SurvivalPickupPool& pickups = run->Pickups();
    for (int32_t i = 0; i < SurvivalPickupPool::kCount; ++i) {
        const SurvivalPickupItem* item = pickups.GetItem(i);
        if (item == nullptr || !item->IsActive())
            continue;
        const float* at = item->GetPosition();
        // The code, then the three coordinates, with an L at the end once the item has landed.
        m = std::snprintf(buffer, sizeof buffer, " %d@%.3f,%.3f,%.3f%s", item->GetCode(), static_cast<double>(at[0]),
                          static_cast<double>(at[1]), static_cast<double>(at[2]), item->IsLanded() ? "L" : "");
        out.append(buffer, static_cast<size_t>(m));
    }
    // The registered enemies by kind code with their hit points and place, then every active bullet:
    // slot, kind, state, side, position, life and serial.
    out.append(" foes");
    // Going through the kind codes in order groups the enemies by kind, whatever order they were
    // registered in. Only the first and third coordinates are printed, the place on the ground.
    for (int32_t code = kKivtanStone; code <= kKivtanBossToge; ++code) {
        enemies.ForEachEnemyOfKind(code, [&](game_StageObjectEnemy& e) {
            const float* at = e.GetPositionConst();
            m = std::snprintf(buffer, sizeof buffer, " %d:%d@%.2f,%.2f", code, e.GetHitPoints(),
                              static_cast<double>(at[0]), static_cast<double>(at[2]));
            out.append(buffer, static_cast<size_t>(m));
        });
    }
    out.append(" bullets");
    const game_BulletObjectManager& bullets = run->Bullets();
    for (int32_t i = 0; i < game_BulletObjectManager::kSlots; ++i) {
        const game_BulletObject* bullet = bullets.GetSlot(i);
        if (bullet == nullptr || !bullet->IsActive())
            continue;
        const float* at = bullet->GetPosition();
        // The string returned by StateName is a temporary that lives until the end of this full
        // statement, so its c_str() is valid during the call. Keeping that pointer in a variable
        // for later use would leave it dangling.
        m = std::snprintf(buffer, sizeof buffer, " %d:%d/%s/%d@%.3f,%.3f,%.3f/%d/%d", i, bullet->GetKind(),
                          StateName(*bullet->GetState()).c_str(), bullet->GetSide(), static_cast<double>(at[0]),
                          static_cast<double>(at[1]), static_cast<double>(at[2]), bullet->GetLife(),
                          bullet->GetSerial());
        out.append(buffer, static_cast<size_t>(m));
    }
    // The survival popup showing and its rewards.
    if (game_KivtanETCController* ui = GetKivtanUi())
        if (const auto* host = dynamic_cast<const Scene::MainGame::Kivtan::ETC::PopupHost*>(ui->GetPopupContent()))
            host->AppendTrace(out);
}

// Every item in use, in pool order: id, kind, state, holder, its timers and its position
// (exact, as hexadecimal floats).
static void AppendItemFields(std::string& out, const MainGameWork& work)
{
    if (work.items == nullptr)
        return;
    for (int32_t n = 0; n < work.items->CountItems(); ++n) {
        // Null entries and items of another class both fail the cast and are skipped, so the
        // sections may be fewer than the pool's count.
        const auto* item = dynamic_cast<const gameItemSlot*>(work.items->GetItemAt(n));
        if (item == nullptr)
            continue;
        const gameItem::Data& d = *item->GetImpl()->data;
        char buffer[256];
        // %a prints a float's exact value, so two traces differ here even when positions differ
        // only in the last bit, which rounding to three decimals would hide.
        const int k = std::snprintf(buffer, sizeof buffer,
                                    " | i %u kind %d state %d holder %d timer %d frames %d loose %d out %d settle %u "
                                    "x %a y %a z %a",
                                    d.id, d.kind, d.state, d.holder, d.stateTimer, d.stateFrames, d.looseTimer,
                                    d.outOfCourtTimer, d.settleCountdown, static_cast<double>(d.position[0]),
                                    static_cast<double>(d.position[1]), static_cast<double>(d.position[2]));
        out.append(buffer, static_cast<size_t>(k));
    }
}

// The banners, damage numbers and ranking board of the frame (event items 9..14), by type id
// in slot order.
void AppendBannerFields(std::string& out, const MainGameWork& work)
{
    if (work.events == nullptr)
        return;
    // The ids are collected first so that the label is written only when at least one matches; a
    // frame without banners adds nothing. An id occurring in two slots is listed twice.
    std::string ids;
    for (int32_t i = 0; i < game_EventManager::kSlots; ++i)
        if (const game_EventItemBase* item = work.events->GetSlot(i); item != nullptr)
            if (item->GetTypeId() >= 9 && item->GetTypeId() <= 14)
                ids += " " + std::to_string(item->GetTypeId());
    if (!ids.empty())
        out += " | banners" + ids;
}

// The race's lane arrows lit in the frame, by lane (1-based, as the layout numbers them).
void AppendLaneFields(std::string& out)
{
    const gameBGManager* background = game_MainGameCommon::GetInstance()->GetBGManager();
    const game_LaneEffectStageObjectManager* lanes = background != nullptr ? background->GetLaneEffectManager() : nullptr;
    if (lanes == nullptr)
        return;
    // Lit lanes are gathered as bits, which sorts them and merges several arrows on one lane.
    // Lanes 0 and 2 give mask 5 and are shown as 1 and 3.
    uint32_t lit = 0;
    for (const game_StageObject* object : lanes->GetList())
        if (const auto* arrow = dynamic_cast<const game_StageObjectLaneEffect*>(object); arrow != nullptr && arrow->IsLit())
            lit |= 1u << (arrow->GetLane() & 31);
    std::string shown;
    for (int32_t lane = 0; lane < 32; ++lane)
        if (lit & (1u << lane))
            shown += " " + std::to_string(lane + 1);
    if (!shown.empty())
        out += " | lanes lit" + shown;
}

// The live objects of a stage-object manager: slots holding an object not yet dead.
static int32_t LiveStageObjects(const game_StageObjectManager* objects)
{
    int32_t live = 0;
    // A null manager counts as 0 live objects, so the caller can pass what it found without a
    // check.
    if (objects != nullptr)
        for (int32_t slot = 0; slot < objects->GetObjectCount(); ++slot)
            if (const game_StageObject* object = objects->GetObject(slot); object != nullptr && !object->IsObjectDead())
                ++live;
    return live;
}

// Writes its own small file, independent of the match trace, with live stage objects, handles
// given out since the first one, and back objects. Missing managers print as 0, so the line keeps
// its shape.
void TraceStageObjects(int32_t frame)
{
    static std::FILE* file = nullptr;
    static bool tried = false;
    // The flag is separate from the file pointer because a null file has two meanings: not tried
    // yet, or not wanted or failed. Without it the environment would be read again every frame,
    // and a bad name reported every time.
    if (!tried) {
        tried = true;
        const char* name = std::getenv("FERROLUNE_TRACE_STAGE_OBJECTS");
        if (name != nullptr && name[0] != '\0') {
            file = std::fopen(name, "w");
            if (file == nullptr)
                std::fprintf(stderr, "ferrolune: FERROLUNE_TRACE_STAGE_OBJECTS=%s cannot be written\n", name);
        }
    }
    if (file == nullptr)
        return;
    const gameBGManager* background = game_MainGameCommon::GetInstance()->GetBGManager();
    const game_StageObjectManager* objects = background != nullptr ? background->GetStageObjectManager() : nullptr;
    const game_BackObjectManager* back = background != nullptr ? background->GetBackObjectManager() : nullptr;
    std::fprintf(file, "%d stage %d made %d back %d\n", frame, LiveStageObjects(objects),
                 objects != nullptr ? objects->GetNextHandle() - game_StageObjectManager::kFirstHandle : 0,
                 back != nullptr ? back->GetObjectCount() : 0);
    std::fflush(file);
}

void TraceMainGameFrame(int32_t frame, const MainGameWork& work)
{
    // Called ahead of the checks on the match file, so the stage-object trace also works when only
    // its own variable is set.
    TraceStageObjects(frame);
    // The file stays open for the run; a name that cannot be opened is said once.
    static std::FILE* file = nullptr;
    static bool tried = false;
    if (!tried) {
        tried = true;
        const char* name = std::getenv("FERROLUNE_TRACE_MATCH");
        if (name != nullptr && name[0] != '\0') {
            file = std::fopen(name, "w");
            if (file == nullptr)
                std::fprintf(stderr, "ferrolune: FERROLUNE_TRACE_MATCH=%s cannot be written\n", name);
        }
    }
    // With no file open, the function returns before any of the line is built, so an untraced
    // match is spared that work.
    if (file == nullptr)
        return;
    std::string line;
    // The head must come first because it starts the line with the frame number. The later
    // sections open with their own " | " label, and their order is the order in the file.
    AppendMainGameTraceLine(line, frame, work);
    AppendRunnerFields(line, work);
    AppendEatingRaceFields(line, work);
    AppendSurvivalRunFields(line, work);
    AppendItemFields(line, work);
    AppendBannerFields(line, work);
    AppendLaneFields(line);
    // The HUD objects made and removed in the frame.
    if (!MainGameHud::GetInstance().GetFrameEvents().empty())
        line += " | hud" + MainGameHud::GetInstance().GetFrameEvents();
    line += '\n';
    // The line is written by its stored length in one call, after all sections are in place.
    std::fwrite(line.data(), 1, line.size(), file);
    // Flushing each frame hands the line to the system at once, so the trace still reaches the
    // last finished frame if the program crashes.
    std::fflush(file);
}
