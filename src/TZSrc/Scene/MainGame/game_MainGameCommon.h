#pragma once
// The hub through which in-game code reaches the managers of the running match. It is
// built on first use and lives until the process ends.
#include <cstdint>

class MainGameSequenceManager;
class MainGameKeyManager;
class game_SoundManager;
class game_EventManager;
class game_EffectManager;
class game_CharacterSpriteRenderer;
class gameBGManager;
class game_KivtanInherentManager;
class gameCharacterManager;
class gameCharacter;
class game_SkillManager;
class game_MainCameraManager;
class gameCollisionManager;
class gameManager;
class game_ItemManager;
class game_AIManager;
class game_LiveManagerRemake;
class game_DidazInherentManager;
class MainGame_CBase;
class EffectObjectBase;
class gameItem;

// Game types as matches and content name them.
enum GameType : int32_t {
    kGameTypeRun = 1,
    kGameTypeRedorore = 2,
    kGameTypeBasket = 3,
    kGameTypeDidaz = 4,
    kGameTypeKivtan = 5,
};

class game_MainGameCommon {
public:
    static game_MainGameCommon* GetInstance();

    game_MainGameCommon(const game_MainGameCommon&) = delete;
    game_MainGameCommon& operator=(const game_MainGameCommon&) = delete;

    // The game type of the match being loaded or played. The match set-up stores it before
    // any manager loads; until then it is Run.
    void SetGameType(int32_t type) { gameType = type; }
    int32_t GetMatchGameType() const { return gameType; }

    // Whether the race's 2D course view is on and the sequence is early enough for the
    // sprites' tilt to apply to the 3D background. The match sequence sets it; until it is
    // built the view is never on.
    bool IsRunSideView() const { return runSideView; }
    void SetRunSideView(bool on) { runSideView = on; }

    // The match's managers. Each subsystem hands its own over when the match scene builds
    // the managers and takes it back (null) at clean-up; a null manager is absent, and its
    // callers skip what they would ask of it.
    MainGameSequenceManager* GetSequenceManager() const { return sequenceManager; }
    void SetSequenceManager(MainGameSequenceManager* manager) { sequenceManager = manager; }
    MainGameKeyManager* GetKeyManager() const { return keyManager; }
    void SetKeyManager(MainGameKeyManager* manager) { keyManager = manager; }
    game_SoundManager* GetSoundManager() const { return soundManager; }
    void SetSoundManager(game_SoundManager* manager) { soundManager = manager; }
    game_EventManager* GetEventManager() const { return eventManager; }
    void SetEventManager(game_EventManager* manager) { eventManager = manager; }
    game_EffectManager* GetEffectManager() const { return effectManager; }
    void SetEffectManager(game_EffectManager* manager) { effectManager = manager; }
    game_CharacterSpriteRenderer* GetSpriteRenderer() const { return spriteRenderer; }
    void SetSpriteRenderer(game_CharacterSpriteRenderer* renderer) { spriteRenderer = renderer; }
    gameBGManager* GetBGManager() const { return bgManager; }
    void SetBGManager(gameBGManager* manager) { bgManager = manager; }
    game_KivtanInherentManager* GetKivtanManager() const { return kivtanManager; }
    void SetKivtanManager(game_KivtanInherentManager* manager) { kivtanManager = manager; }
    gameCharacterManager* GetCharacterManager() const { return characterManager; }
    void SetCharacterManager(gameCharacterManager* manager) { characterManager = manager; }
    game_SkillManager* GetSkillManager() const { return skillManager; }
    void SetSkillManager(game_SkillManager* manager) { skillManager = manager; }

    game_MainCameraManager* GetMainCameraManager() const { return cameraManager; }
    void SetMainCameraManager(game_MainCameraManager* manager) { cameraManager = manager; }
    gameCollisionManager* GetCollisionManager() const { return collisionManager; }
    void SetCollisionManager(gameCollisionManager* manager) { collisionManager = manager; }
    // The match scene's body while the match scene runs (null otherwise).
    MainGame_CBase* GetMainGameBody() const { return mainGameBody; }
    void SetMainGameBody(MainGame_CBase* body) { mainGameBody = body; }

    // Match states the match framework keeps here for the characters: a global pause (the
    // pause menu, a skill cut-in), a cut scene, the race's leading character (null = none) and
    // the match's hit counter.
    bool IsPaused() const { return paused; }
    void SetPaused(bool on) { paused = on; }
    bool IsCutScene() const { return cutScene; }
    void SetCutScene(bool on) { cutScene = on; }
    const gameCharacter* GetLeadingCharacter() const { return leadingCharacter; }
    void SetLeadingCharacter(const gameCharacter* character) { leadingCharacter = character; }
    int32_t GetHitCounter() const { return hitCounter; }
    void AddHit() { ++hitCounter; }
    // Whether damage is switched off for the match (a character's damage then counts as 0).
    bool IsDamageOff() const { return damageOff; }
    void SetDamageOff(bool on) { damageOff = on; }
    // Back to a match's start: no pause, no cut scene, no leader, no hits, damage on.
    void ResetMatchStates()
    {
        paused = cutScene = damageOff = false;
        leadingCharacter = nullptr;
        hitCounter = 0;
    }

    game_ItemManager* GetItemManager() const { return itemManager; }
    void SetItemManager(game_ItemManager* manager) { itemManager = manager; }
    game_AIManager* GetAIManager() const { return aiManager; }
    // Always null: the match keeps a spare entry it never fills.
    gameManager* GetSpareManager() const { return spareManager; }
    game_LiveManagerRemake* GetLiveManager() const { return liveManager; }
    void SetLiveManager(game_LiveManagerRemake* manager) { liveManager = manager; }
    game_DidazInherentManager* GetDidazManager() const { return didazManager; }
    void SetDidazManager(game_DidazInherentManager* manager) { didazManager = manager; }
    // The per-mode manager: the eating race's in Didaz, the survival run's in Kivtan, else
    // null.
    gameManager* GetPerModeManager() const { return perModeManager; }

    // The running match's fifteen managers, published by the match at its preparation
    // (note the order: the camera comes fourth here). The per-mode manager is typed by the
    // game type. Returns the per-mode manager.
    gameManager* SetManagers(MainGameSequenceManager* sequence, gameCharacterManager* characters,
                             gameCollisionManager* collision, game_MainCameraManager* camera, game_ItemManager* items,
                             game_EffectManager* effects, game_SoundManager* sound, game_AIManager* ai,
                             gameManager* spare, game_LiveManagerRemake* live, game_SkillManager* skills,
                             MainGameKeyManager* keys, game_EventManager* events, gameBGManager* background,
                             gameManager* perMode);
    // Every manager pointer back to null (between matches).
    void Clear();

    // ---- Services over the running match's managers (game_MainGameCommonServices.cpp) ----
    // The value x 0.9 under the slow match speed option, x 1.1 under the fast one.
    static float ScaleByMatchOption(float value);
    // No sequence, or the sequence in phase 2, sub-phase 5: fast-forward may run.
    bool IsFastForwardPhase() const;
    void FreezeSequence();
    void UnfreezeSequence();
    int32_t IsSequenceFrozen() const;
    void HoldSequence();
    void ReleaseSequence();
    int32_t IsSequenceHeld() const;
    bool IsFocusActive() const;
    void StartFocus(int32_t frames, int32_t player);
    int32_t GetSequenceRequestCount() const;
    int32_t GetSequenceRequestWord() const;
    int32_t GetSequenceRequestValue() const;
    void SetLiveMode(int32_t value);

    // Sound and voice forwards to the sound manager (nothing without one).
    int32_t PlaySeByName(const char* cue, int32_t priorityFlag);
    int32_t PlaySeTimed(int32_t number, int32_t frameLimit, int32_t repeats, int32_t priorityFlag);
    void FadeOutSe(int32_t number, int32_t frames);
    int32_t StopPlayerVoices(int32_t player, int32_t channel);
    // One of up to three suffixes (the later ones may be null) drawn on random stream 1,
    // then the voice of the player's first (second) character.
    int32_t PlayVoiceRandom(int32_t player, const char* first, const char* second, const char* third,
                            int32_t volume = -1);
    int32_t PlaySecondVoice(int32_t player, const char* suffix, int32_t volume);
    int32_t PlaySecondVoiceRandom(int32_t player, const char* first, const char* second, const char* third,
                                  int32_t volume = -1);
    // The jingle of a listed character: sound 84 + its place in the list.
    void PlayCharacterSe(int32_t characterId);
    // True when no existing player is still in play with stamina above 0.
    bool AreAllPlayersDown() const;
    // The reaction code for a percentage (bands of 20, drawn on random stream 1).
    static int32_t PickReaction(int32_t percentage, int32_t ignored, int32_t allowFull);
    // The parabola y = P0.y + a s^2 + b s over the horizontal distance s from P0 through
    // the three points; false (a, b untouched) when two distances coincide or one is 0.
    static bool ParabolaThrough(const float p0[3], const float p1[3], const float p2[3], float* a, float* b);

    // ---- Camera: forwards to the main camera's current avatar camera (nothing without a
    // main camera) ----
    // Camera effect kind 3 (ShakeEx) and kind 2 (Shake).
    void ShakeCamera(int32_t frames, float strength, float speed);
    void StartCameraEffect2(int32_t frames, float strength);
    void SetCameraTargetPoint(const float point[3], float value);
    void SetCameraTarget(const float* point, float value);
    bool IsCameraTargetActive() const;
    // Didaz always; Redorore and Basket with flag 0; otherwise the avatar camera within 10
    // of z 0.
    bool IsCameraNearCentre(int32_t flag) const;

    // ---- Players (absent players are skipped) ----
    // The character in first place (rank byte 0), or null.
    gameCharacter* GetPlayerByRank() const;
    // Whether the action (-1: the player's current one) is one of the listed "in the ball's
    // way" actions of the game type.
    bool IsListedAction(int32_t player, int32_t action) const;
    // 1 when the point lies behind the player's chest seen along the direction; `out` gets
    // the normalised direction, then (when the player exists) the unit vector from the point
    // to the chest.
    int32_t IsBehindPlayer(int32_t ignored, const float point[3], const float direction[3], float out[3],
                           int32_t player) const;
    // The nearest targetable player other than `excluded`, preferring one ahead along the
    // direction; the direction becomes the unit vector to it. -1 when none.
    int32_t FindNearestPlayer(int32_t excluded, const float point[3], float direction[3]) const;
    // The targetable player after `current` in x order (ascending when the flag is set),
    // wrapping; the first when `current` is not in the line, -1 when nobody is.
    int32_t NextPlayerInLine(int32_t excluded, int32_t current, int32_t ascending) const;
    void UnmarkOtherPlayers(int32_t excluded);
    void MarkAllPlayers();
    bool AnyPlayerHasBuff(int32_t kind) const;
    bool AnyPlayerInRunSpecial() const;

    // The character found by the second rank search (placing byte 0), or null.
    gameCharacter* GetPlayerByRank2() const;
    // The player's status word, -1 when the player is absent.
    int32_t GetPlayerWord(int32_t player) const;
    // Dodgeball only: the first player in the dodge special state aiming at `value`, else the
    // owner of the first thrown ball aimed at it. False (out untouched) when none.
    bool FindDodgeTarget(int32_t value, int32_t* player) const;
    void OnPlayStartAll();

    // ---- Rule queries over the sequence (false outside their game type) ----
    bool IsFinalLap() const;
    bool IsRunOpening() const;
    bool IsDecidingRound() const;

    // ---- Effects (game_MainGameCommonItems.cpp): each takes a handle PlayEffect gave and
    // does nothing (answers 0) unless it still names an active effect ----
    // Starts the particle effect of the particle name table's entry; 0.
    int32_t PlayParticleById(int32_t index, const float position[3], int32_t flagA, int32_t, int32_t, int32_t,
                             int32_t flagB);
    // Keeps a deferred effect request in the first empty of 16 records; 0 when all are used.
    int32_t QueueEffect(const char* name, const float position[3], const int32_t params[8]);
    // The queued requests in record order; TakeQueuedEffect empties a record.
    struct QueuedEffect {
        char name[32];
        float position[3];
        int32_t params[8];
        bool used;
    };
    static constexpr int32_t kQueuedEffects = 16;
    const QueuedEffect& GetQueuedEffect(int32_t index) const { return queuedEffects[index]; }
    void TakeQueuedEffect(int32_t index) { queuedEffects[index].used = false; }
    void StopEffectMotion(EffectObjectBase* handle);
    int32_t GetEffectParamWord(EffectObjectBase* handle);
    void FlipEffect(EffectObjectBase* handle);
    void SetEffectMotion(EffectObjectBase* handle, int32_t kind, const float point[3], float speed, int32_t duration,
                         const void* follow);
    void SetEffectMotionTimed(EffectObjectBase* handle, int32_t kind, const float point[3], float speed, int32_t wordA,
                              const void* follow, int32_t wordB);
    // The second form passes kinds 0, 1, 3 and turns any other into 2; the third passes 0 and 1.
    void SetEffectMotionB(EffectObjectBase* handle, int32_t kind, const float point[3], float speed, int32_t ignored,
                          int32_t word, const void* follow);
    void SetEffectMotionC(EffectObjectBase* handle, int32_t kind, const float point[3], float speed, int32_t ignored,
                          int32_t word, const void* follow);
    void SetEffectMotionD(EffectObjectBase* handle, int32_t kind, const float point[3], float speed, int32_t word,
                          const void* follow);
    void SetEffectSwitch(EffectObjectBase* handle, int32_t flag);
    void SetEffectVector(EffectObjectBase* handle, const float vector[3]);
    void SetEffectParamInt(EffectObjectBase* handle, int32_t value);
    void SetEffectFacing(EffectObjectBase* handle, int32_t flag);
    void SetEffectParamFloat(EffectObjectBase* handle, float value);
    void SetEffectParamFloat2(EffectObjectBase* handle, float value);

    // ---- Items, the basketball and stage queries ----
    int32_t CreateItem(int32_t kind, int32_t extra);
    bool IsBallItem(int32_t id) const;
    int32_t GetItemKind(int32_t id) const;
    bool SetItemAirImage(int32_t player, int32_t id);
    bool AnyPlayerHoldsItemKind(int32_t kind) const;
    // A lottery item for the character: drawn by its result-kind byte (race) or result-flag
    // byte, spawned, taken, switched to its air image; the player's voice "032".
    void GiveLotteryItem(gameCharacter* character);
    void ApplyItemToOwner(int32_t id, int32_t value);
    void NotifyItem(int32_t id, int32_t value);
    void ShootBasketball(const float target[3], int32_t word0, int32_t word1, const float direction[3], int32_t value);
    void DropBasketball(const float point[3]);
    gameItem* BasketballAction(const float point[3], void* first, void* second, const int32_t words[5]);
    void ShowShootOrbit(const float point[3]);
    void DeleteShootOrbit();
    bool HitCheckStage(const float start[3], const float end[3], float point[3], float normal[3]);
    // The nearest gimmick and push hand, searched by the background's stage set over the
    // gimmicks its patterns spawned and its push hands; 0 without a background.
    int32_t FindStageTarget(int32_t withTanks, const float point[3], int32_t* handle, int32_t aheadOnly);
    int32_t FindApproachingShout(const void* object, const float point[3], int32_t* handle, int32_t flag);
    int32_t FindStageObjectNear(const float point[3], int32_t* handle, int32_t aheadOnly, int32_t enabled);

    // True while the sequence's running counter is above zero: every character is frozen.
    bool IsSequenceRunning() const;
    // The sequence's running frame counter; 0 without a sequence manager.
    int32_t GetSequenceCounter() const;

private:
    game_MainGameCommon() = default;
    // The second to fourth motion forms: the kind as passed and one word.
    void SetWordMotion(EffectObjectBase* handle, int32_t form, int32_t kind, const float point[3], float speed,
                       int32_t word, const void* follow);
    ~game_MainGameCommon() = default;

    int32_t gameType = kGameTypeRun;
    bool runSideView = false;
    MainGameSequenceManager* sequenceManager = nullptr;
    MainGameKeyManager* keyManager = nullptr;
    game_SoundManager* soundManager = nullptr;
    game_EventManager* eventManager = nullptr;
    game_EffectManager* effectManager = nullptr;
    game_CharacterSpriteRenderer* spriteRenderer = nullptr;
    gameBGManager* bgManager = nullptr;
    game_KivtanInherentManager* kivtanManager = nullptr;
    gameCharacterManager* characterManager = nullptr;
    game_SkillManager* skillManager = nullptr;
    game_MainCameraManager* cameraManager = nullptr;
    gameCollisionManager* collisionManager = nullptr;
    MainGame_CBase* mainGameBody = nullptr;
    game_ItemManager* itemManager = nullptr;
    game_AIManager* aiManager = nullptr;
    gameManager* spareManager = nullptr;
    game_LiveManagerRemake* liveManager = nullptr;
    game_DidazInherentManager* didazManager = nullptr;
    gameManager* perModeManager = nullptr;
    bool paused = false;
    bool cutScene = false;
    bool damageOff = false;
    const gameCharacter* leadingCharacter = nullptr;
    int32_t hitCounter = 0;
    QueuedEffect queuedEffects[kQueuedEffects] = {};
    // The basketball's last shot target; the ball may keep pointing at it.
    float shotTarget[3] = {};
};

// The current game type, 1..5; a stored value outside 1..5 counts as Run.
int32_t GetGameType();

// Forwards to the running match's sound manager (nothing without one).
void PlaySe(int32_t number, int32_t priorityFlag);
int32_t PlayVoice(int32_t player, const char* suffix, int32_t volume);
void ReserveSoundChannel(int32_t number);
void StopSeGroup(int32_t number);
// Effect forwards: PlayEffect spawns and gives the effect's handle (null when none); the
// others do nothing unless the handle still names an active effect.
EffectObjectBase* PlayEffect(const char* name, const float position[3], int32_t mirror, int32_t wordB, int32_t wordC,
                             int32_t type, int32_t follow, float scale, int32_t owner);
void ChangeEffectAnim(EffectObjectBase* handle, const char* animation, int32_t flag);
void StopEffect(EffectObjectBase* handle);
void SetEffectDrawParam(EffectObjectBase* handle, int32_t word0, int32_t word1, int32_t flag);
void SetEffectFloatParam(EffectObjectBase* handle, float value);
// The angle override of the effect, in degrees (a bullet turns its look to its heading).
void SetEffectAngle(EffectObjectBase* handle, float degrees);
// Launches the item of that id (nothing when none names it).
void SpawnItem(int32_t id, int32_t kind, const float position[3], const float direction[3], int32_t speed,
               int32_t flags, int32_t word2, int32_t word3);

// Forwards to live commentary; nothing without a live manager (the survival run).
void RequestLiveComment(int32_t cue, int32_t player, int32_t lingerFrames, int32_t stream);

// The tilt of match sprites about x, in degrees (-11); the race's side view tilts the 3D
// background by it as well.
float GetSpriteTiltDegrees();
