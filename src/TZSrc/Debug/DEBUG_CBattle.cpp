/*
 * Redraws the current choices on each Run, then works on one of three phases: characters, stage
 * and start. The constructor loads the choices from a static store and both choosing phases write
 * them back through Keep, so they survive the menu object. StartMatch copies characters, member
 * settings and costumes into the game state and requests the match scene. A phase change takes
 * effect on the next Run.
 */
#include "TZSrc/Debug/DEBUG_CBattle.h"

#include "TZSrc/Debug/DebugInputBlock.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/Debug/DebugParamTable.h"
#include "TZSrc/Scene/Fade/Fade.h"
#include "TZSrc/Scene/SceneIds.h"

namespace {

constexpr int32_t kCharacterLine = 4;
constexpr int32_t kBackgroundLine = 9;
constexpr int32_t kMusicLine = 12;
// Follows the list's length; with its single entry, Wrap gives 0 for every step.
constexpr int32_t kBackgroundCount = int32_t(sizeof DEBUG_CBattle::kBackgroundList / sizeof(int32_t));

// In C++ the remainder of a negative value is negative or zero, so count is added before the
// second one: -1 of 9 becomes 8, and 9 becomes 0. The count must not be 0.
int32_t Wrap(int32_t value, int32_t count) { return ((value % count) + count) % count; }

} // namespace

DEBUG_CBattle::Kept& DEBUG_CBattle::GetKept()
{
    static Kept kept;
    return kept;
}

DEBUG_CBattle::DEBUG_CBattle() : GAME_CDebugBase("battle")
{
    const Kept& kept = GetKept();
    for (int32_t i = 0; i < 4; ++i) {
        character[i] = kept.character[i];
        memberKind[i] = kept.memberKind[i];
        memberValue[i] = kept.memberValue[i];
    }
    background = kept.background;
    bgm = kept.bgm;
}

// Member kinds and values are not written back, so the store keeps its own.
void DEBUG_CBattle::Keep()
{
    Kept& kept = GetKept();
    for (int32_t i = 0; i < 4; ++i)
        kept.character[i] = character[i];
    kept.background = background;
    kept.bgm = bgm;
}

void DEBUG_CBattle::Run()
{
    Print(kTitleLine, kColourItem, "-------- Battle NY_ComiCon --------");
    for (int32_t i = 0; i < 4; ++i)
        Printf(kCharacterLine + i, kColourItem, "%dP  chara[%3d]", int(i + 1), int(character[i]));
    Print(kBackgroundLine, kColourItem, "----------- Background -----------");
    Printf(kBackgroundLine + 1, kColourItem, "bg[%d]", int(kBackgroundList[background]));
    Print(kMusicLine, kColourItem, "----------- BGM -----------");
    Printf(kMusicLine + 1, kColourItem, "bgm[%d] id[%d]", int(bgm), int(kMusicList[bgm]));
    switch (phase) {
    case kPhaseCharacters:
        ChooseCharacters();
        break;
    case kPhaseStage:
        ChooseStage();
        break;
    default:
        StartMatch();
        break;
    }
}

void DEBUG_CBattle::ChooseCharacters()
{
    for (int32_t pad = 0; pad < 2; ++pad) {
        // Skipping a finished pad is also a bounds rule: its step is 2, which would index
        // character 4 or 5 of an array of four.
        if (IsDebugInputBlocked() != 0 || done[pad])
            continue;
        // Pad 0 chooses players 0 and 2, pad 1 players 1 and 3.
        int32_t& edited = character[pad + 2 * step[pad]];
        if (DebugPadRepeat(pad, kMaskUp))
            edited = edited == 0 ? kLastCharacter : edited - 1;
        else if (DebugPadRepeat(pad, kMaskDown))
            edited = edited == kLastCharacter ? 0 : edited + 1;
        // The step advances on a decide press alone: the first press moves on to the pad's second
        // player, the second press finishes the pad.
        if (DebugPadTrigger(pad, kMaskDecideButtons) != 0 && ++step[pad] == 2)
            done[pad] = 1;
    }
    Keep();
    // One finished pad waits here for the other.
    if (done[0] && done[1])
        phase = kPhaseStage;
}

void DEBUG_CBattle::ChooseStage()
{
    if (DebugPadsRepeat(2, kMaskUp))
        background = Wrap(background - 1, kBackgroundCount);
    if (DebugPadsRepeat(2, kMaskDown))
        background = Wrap(background + 1, kBackgroundCount);
    if (DebugPadsTrigger(2, kMaskDecideButtons) != 0)
        start = 1;
    if (DebugPadsRepeat(2, kMaskRight))
        bgm = Wrap(bgm + 1, kMusicCount);
    else if (DebugPadsRepeat(2, kMaskLeft))
        bgm = Wrap(bgm - 1, kMusicCount);
    // Stored before the phase moves on, so a music change made in the same frame as the decide
    // press still counts.
    Keep();
    if (start)
        phase = kPhaseStart;
}

void DEBUG_CBattle::StartMatch()
{
    SetDebugParam(kDbgMeter, 0);
    SetDebugParam(kDbgSkillPoint, 0);
    GameState& game = *GetGameState();
    game.battleDebugReturn = 1;
    for (int32_t i = 0; i < 4; ++i) {
        game.SetPlayerCharaId(i, character[i]);
        // The three words after the id: the member value, the member kind and the costume
        // (player 0's record, the others share the second); then the entry flag.
        GameCharaEntry& entry = *game.GetPlayerChara(i);
        entry.value100 = memberValue[i];
        entry.settings[0] = memberKind[i];
        entry.settings[2] = GetDebugParam(i == 0 ? kDbgCostume1P : kDbgCostume2P);
        entry.flag = 1;
    }
    // The background and music ids stay in the menu's storage (BackgroundId, MusicId):
    // the match loader takes its stage and music from its own set-up.
    FadeOutInstant();
    game.nextScene = kSceneMainGame;
    Close();
}
