#pragma once
// The character rig: real match characters loaded from the built test content set through
// the real character manager, with the match's other services played by fakes, driven
// frame by frame and traced as text. docs/characters.md ("The character rig") describes
// the set-up, the key bit map and the trace format. Later pieces grow it: they install
// their steps (Steps()), add per-character trace fields (AddTraceField), and run scripted
// rules before each frame (AddFrameHook).
//
// One rig at a time per process: it takes over the hub's services, the game state's match
// words, the character table rows 40..43, the file-buffer slots of the characters and the
// headless pads, and puts everything back when it goes.
//
// The match rig is the same rig with `RigSetup::matchFrame` set: the real match object
// (MainGame) then owns the manager set (the real key history read from the headless pads
// through the battle key controllers, the real characters and skills), the rig's fakes
// stand in for the sequence, camera, collision, effects, event items, sound and live
// commentary, each frame is one MainGame::RunFrame, and the trace gains the match's lines
// (docs/match.md, "The match rig").
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Input.h"
#include "TZSrc/Scene/MainGame/MainGameKeyManager.h"
#include "support/CharacterFakes.h"
#include "support/FakeItems.h"

class gameCharacter;
class gameCharacterManager;
class game_CharacterSpriteRenderer;
class MainGame;
class MainGamePauseMenu;
class QX_TaskList;

namespace chara_rig {

// The made-up characters of the test content set, in their table rows.
constexpr int32_t kFirstRow = 40;
const std::vector<std::string>& Codes();

// The key word a pad gives (docs/characters.md, "Key bit map"): the low four bits are the
// direction value (up 1, right 2, down 4, left 8, from the D-pad or the left stick past
// half way; diagonals sum), A 0x1000, B 0x2000, X 0x4000, Y 0x8000, LB 0x10000, RB
// 0x20000.
uint32_t KeyWordFromPad(const plat::input::PadState& pad);

// The match's key history fed from the pads: ReadPad turns the player's pad into the raw
// battle key word (RawKeyWordFromPad) and the real key history does the rest.
class RigKeys : public MainGameKeyManager {
public:
    void ReadPad(int32_t player) override;
    // The normalised bits held now (KeyWordFromPad's bits).
    uint32_t Word(int32_t player) const
    {
        const MainGameKeyRecord* record = GetRecord(player);
        return record != nullptr ? static_cast<uint32_t>(record->Newest().keys) : 0u;
    }
};

// The raw 16-bit battle key word of a pad: the numpad direction (8 up, 6 right, 2 down, 4
// left, 9 7 3 1 diagonals, 5 none) in bits 0-3 and A, B, X, Y, LB, RB as buttons 1-6 in
// bits 4-9.
uint16_t RawKeyWordFromPad(const plat::input::PadState& pad);

// The match sequence of the rig: in play (sub-phase 5) from frame 1, the phase frame
// counting from 0 on the first frame.
class RigSequence : public chara_test::FakeSequence {
public:
    RigSequence() { phaseFrame = 0; }
};

struct RigSetup {
    int32_t gameType = 1;  // kGameTypeRun
    // The character code per player slot; an empty code leaves the slot out of the match.
    std::string codes[4] = {"amber", "basil", "cobalt", "dune"};
    // Partners (the eating race only): player i's partner plays this code.
    std::string partnerCodes[4] = {"basil", "cobalt", "dune", "amber"};
    // Players whose keys come from elsewhere (not read from their pad).
    bool remote[4] = {};
    // Fill the 3D packs too (the rig then owns a 3D resource manager).
    bool with3D = false;
    // Run the match object with its manager set instead of the character manager alone.
    bool matchFrame = false;
    // With matchFrame: the match's own sequence (MainGameSequenceManager) in place of the
    // rig's fake, its rule from the rule maker the test installs (SetGameRuleMaker).
    bool realSequence = false;
    // With matchFrame: the match's own live commentary (game_LiveManagerRemake) with the
    // test content's "Live.json" in place of the rig's logging fake; its voices find no
    // commentator bank, so each part holds 10 frames.
    bool realLive = false;
    // With matchFrame: the match's own effect pool and event items (game_EffectManager,
    // game_EventManager; the effects on the test content's "char/effect_anim.json") in place
    // of the rig's fakes.
    bool realEffects = false;
    // With matchFrame: how the match makes its pause menu; none unless given (the menu owns
    // the game-wide paused flag during play, so tests that hold frames through it have none).
    MainGamePauseMenu* (*pauseMenu)() = nullptr;
};

class CharacterRig {
public:
    explicit CharacterRig(const RigSetup& setup = RigSetup());
    ~CharacterRig();
    CharacterRig(const CharacterRig&) = delete;
    CharacterRig& operator=(const CharacterRig&) = delete;

    // False when the content set could not be built or read; Error() says why.
    bool Ok() const { return error_.empty(); }
    const std::string& Error() const { return error_; }

    gameCharacterManager& Manager() { return *characters_; }
    // The match object and its key history (match rig only; null otherwise).
    MainGame* Game() { return game_.get(); }
    // The match's sequence: its own with realSequence, else the rig's fake (match rig only).
    MainGameSequenceManager* MatchSequence() const;
    MainGameKeyManager* MatchKeys() const;
    gameCharacter* Character(int32_t player) const;
    gameCharacter* Partner(int32_t player) const;

    // The pads' script, in the FERROLUNE_INPUT_SCRIPT format (docs/platform.md); frame 1
    // is the rig's first Step. False (with the parser's text in Error()) when malformed.
    bool SetInputScript(const std::string& text);

    // Runs before the characters' update of every frame, with the frame number (1 first).
    using FrameHook = std::function<void(CharacterRig& rig, int32_t frame)>;
    void AddFrameHook(FrameHook hook) { hooks_.push_back(std::move(hook)); }
    // Runs after the characters' update of every frame, where the match's collision manager
    // calls the reactions (tackles, balls, stage contacts) in its own order.
    void AddContactHook(FrameHook hook) { contactHooks_.push_back(std::move(hook)); }
    // A trace field: appends " name value" for one character to its line.
    using TraceField = std::function<void(const gameCharacter& character, std::string& line)>;
    void AddTraceField(TraceField field) { fields_.push_back(std::move(field)); }
    // Installed steps last as long as the rig.
    CharacterSteps& Steps() { return GetCharacterSteps(); }
    // The rig's floor at y 0, kept as the stage contact keeps it, after each update (a
    // contact hook): a character (main or partner) below it is put on it, and one in the
    // air lands (CharacterLogic::Land).
    void AddFloorContact();
    // The match before its start (sub-phase 3, the introduction) with the rig's floor under
    // the characters, kept after each update as the stage contact keeps it (a contact
    // hook): the stands keep gravity on, and in a race in play they start the run.
    void StandBeforeTheStart();

    // The sprite renderer the manager's Draw calls (null: nothing drawn), installed for the
    // rig's life; Step draws after the update when one is set.
    void SetRenderer(game_CharacterSpriteRenderer* renderer);
    // Tracing can be turned off (the bench): Step then only plays the frame, and the fakes
    // log nothing (no text is made during the frames).
    void SetTracing(bool on)
    {
        tracing_ = on;
        sound.quiet = effects.quiet = hud.quiet = live.quiet = camera.quiet = !on;
    }

    // One frame: the script moves on, the hooks run, the manager updates (and draws), and
    // the trace gets the frame's lines. The match rig runs the input task, then one match
    // frame (MainGame::RunFrame), and stops stepping once the match reports its end.
    void Step();
    void Run(int32_t frames);
    int32_t Frame() const { return frame_; }
    const std::string& Trace() const { return trace_; }

    // The fakes.
    RigSequence sequence;
    chara_test::FakeSound sound;
    chara_test::FakeEffects effects;
    chara_test::FakeEvents events;
    chara_test::FakeCamera camera;
    chara_test::FakeCollision collision;
    RigKeys keys;
    chara_test::FakeHud hud;
    // Items whose ids can vanish (FakeItems::Remove), and live commentary: its requests join
    // the sound lines as "live CUE".
    chara_test::FakeItems items;
    chara_test::FakeLive live{sound.lines};
    chara_test::FakeDidaz didaz;  // installed in the eating race

private:
    struct Saved;
    bool Load(const RigSetup& setup);
    void StartMatch(const RigSetup& setup);
    void EndMatch();
    void TraceMatch();
    void FillSlot(int32_t slot, const std::string& logicalPath);
    bool LoadLiveLines();
    void TraceCharacter(const char* role, int32_t player, const gameCharacter& character);
    void TraceLog(std::vector<std::string>& lines, size_t& taken, const char* source);

    std::unique_ptr<Saved> saved_;
    std::unique_ptr<gameCharacterManager> manager_;
    // The characters the rig plays: its own manager, or the match object's.
    gameCharacterManager* characters_ = nullptr;
    std::unique_ptr<MainGame> game_;
    std::unique_ptr<QX_TaskList> input_;
    bool matchOver_ = false;
    CharacterStepsScope steps_;
    std::vector<int32_t> slots_;
    std::vector<FrameHook> hooks_;
    std::vector<FrameHook> contactHooks_;
    std::vector<TraceField> fields_;
    std::string error_;
    std::string trace_;
    int32_t frame_ = 0;
    bool tracing_ = true;
    size_t soundTaken_ = 0, effectTaken_ = 0, hudTaken_ = 0, cameraTaken_ = 0, itemTaken_ = 0;
};

// A float as the trace writes it: hexadecimal, exact ("%a").
std::string Hex(float value);

} // namespace chara_rig
