/*
 * Stands in for the match's managers and for the loader's file access, so a test can run the match
 * and loader code while watching the calls and choosing the answers. The makers hand out managers
 * whose lifecycle calls only append to a shared log, while the queries the fakes override answer
 * from public fields or fixed values. For files, Install hooks a private ring, buffer table and
 * two callbacks into the loader services, Serve completes the queued reads, and Remove unhooks
 * them. Much of the state is static and outlives a single test.
 */
#pragma once
// Fake managers for the match object: each logs its lifecycle calls ("I3", "U14", "D8",
// "R0" with its table index) into one shared log, and the makers that create them.
#include <string>
#include <utility>
#include <vector>

#include "TZSrc/Character/CharacterFakes.h"
#include "TZSrc/Scene/MainGame/AI/game_AIManager.h"
#include "QXLib/File/FileBufferTable.h"
#include "QXLib/File/QX_CFileRequestManager.h"
#include "TZSrc/Character/gameCharacterManager.h"
#include "TZSrc/Character/game_SkillManager.h"
#include "TZSrc/Scene/MainGame/Item/game_ItemManager.h"
#include "TZSrc/Scene/MainGame/Event/game_EventManager.h"
#include "TZSrc/Scene/MainGame/Effect/game_EffectManager.h"
#include "TZSrc/Scene/MainGame/MainGame.h"
#include "TZSrc/Scene/MainGame/MainGameLoader.h"
#include "TZSrc/Scene/MainGame/MainGameSequenceManager.h"
#include "TZSrc/Scene/MainGame/game_MainCameraManager.h"
#include "TZSrc/Scene/MainGame/Didaz/game_DidazInherentManager.h"
#include "TZSrc/Scene/Collision/gameCollisionManager.h"
#include "TZSrc/Scene/MainGame/game_LiveManagerRemake.h"
#include "TZSrc/Stage/StageServices.h"
#include "TZSrc/Survival/SurvivalRunServices.h"
#include "content/PackageWriter.h"
#include "support/FakeBackground.h"
#include "support/FakeKivtan.h"
#include <algorithm>
#include <set>

namespace match_test {

// An inline function's local static is one object across all translation units, so every fake
// appends to the same list and the order between managers can be compared. Entries pile up until a
// caller clears them.
inline std::vector<std::string>& Log()
{
    static std::vector<std::string> log;
    return log;
}

// The lifecycle of manager `Index`, logged.
template <int Index, typename Base> class Logged : public Base {
public:
    using Base::Base;
    // The base's Init is not called, so nothing it would set up exists. Update, Release and Draw
    // bypass the base in the same way.
    int Init() override
    {
        Log().push_back("I" + std::to_string(Index));
        return 1;
    }
    int Update() override
    {
        Log().push_back("U" + std::to_string(Index));
        return 1;
    }
    int Release() override
    {
        Log().push_back("R" + std::to_string(Index));
        return 1;
    }
    void Draw() override { Log().push_back("D" + std::to_string(Index)); }
};

// The test drives the match by writing the public fields; the setters called by the match write
// the same fields, so they can also be read back afterwards.
class FakeSequence : public Logged<kManagerSequence, chara_test::FakeSequence> {
public:
    int32_t GetMainPhase() const override { return mainPhase; }
    bool IsHalted() const override { return halted; }
    bool IsFrozen() const override { return frozen; }
    void Freeze() override { frozen = true; }
    void Unfreeze() override { frozen = false; }
    bool IsHoldSet() const override { return hold; }
    void SetHold(bool on) override { hold = on; }
    int32_t GetDrawMode() const override { return drawMode; }
    void SetDrawMode(int32_t mode) override { drawMode = mode; }
    // Reading consumes the flag: with markers set to true, the first call returns true and the
    // next returns false until the test sets it again. TakeObjectEvent works alike.
    bool TakeVisibleMarkers() override { return std::exchange(markers, false); }
    bool TakeObjectEvent() override { return std::exchange(objectEvent, false); }
    int32_t GetMatchFinished() const override { return finished; }

    int32_t mainPhase = 2;
    bool halted = false;
    bool frozen = false;
    bool hold = false;
    int32_t drawMode = 0;
    bool markers = false;
    bool objectEvent = false;
    int32_t finished = 0;
};

// For these five the logging layer sits on top of the character tests' fakes, which supply the
// remaining overrides; only the lifecycle calls are replaced here.
class FakeSound : public Logged<kManagerSound, chara_test::FakeSound> {};
class FakeCamera : public Logged<kManagerCamera, chara_test::FakeCamera> {};
class FakeCollision : public Logged<kManagerCollision, chara_test::FakeCollision> {};
class FakeEffects : public Logged<kManagerEffects, chara_test::FakeEffects> {};
class FakeEvents : public Logged<kManagerEvents, chara_test::FakeEvents> {};

class FakeBackground : public Logged<kManagerBackground, gameBGManager> {
public:
    int32_t GetWeatherKind() const override { return 0; }
    void GetWind(float out[3]) const override { out[0] = out[1] = out[2] = 0.0f; }
    int32_t GetGroundKind() const override { return 0; }
    void SetStageDarkening(bool) override {}
};

// Shares its table index with the Didaz manager made below, so the log shows the same number for
// either one.
class FakeKivtan : public Logged<kManagerPerMode, game_KivtanInherentManager> {
public:
    bool IsAlternateMovement(int32_t) const override { return false; }
    void NotifyOutOfPlay(int32_t) override {}
    void NotifyDamage(int32_t, int32_t) override {}
    // Returns false without writing the two out parameters, so a caller must not read them after
    // this result.
    bool GetEquipmentEffect(int32_t, int32_t, int32_t*, int32_t*) const override { return false; }
    int32_t GetWordAt(int32_t) const override { return 0; }
    bool IsCourseScrolling() const override { return false; }
    void HoldCourse(int32_t) override {}
};

class FakeCharacters : public Logged<kManagerCharacters, gameCharacterManager> {
public:
    // Keeps the flag the maker was given, so that a test can check which value the match passed.
    explicit FakeCharacters(bool extra) : Logged(extra), extraCharacters(extra) {}
    bool extraCharacters;
};

// The makers of every manager, each a logged fake (the characters and skills too, so that
// no file is read); the last made sequence is kept for the test.
struct FakeMakers {
    // A non-owning pointer: each run of the sequence maker overwrites it, and it dangles once that
    // sequence is deleted.
    static inline FakeSequence* sequence = nullptr;

    static MainGameManagerMakers All()
    {
        MainGameManagerMakers makers;
        // The cast gives the lambda the base pointer as its return type instead of the fake's own
        // type; the other makers follow the same pattern.
        makers.ai = [] { return static_cast<game_AIManager*>(new Logged<kManagerAI, game_AIManager>); };
        makers.characters = [](bool extra) { return static_cast<gameCharacterManager*>(new FakeCharacters(extra)); };
        makers.items = [] { return static_cast<game_ItemManager*>(new Logged<kManagerItems, game_ItemManager>); };
        makers.background = [] { return static_cast<gameBGManager*>(new FakeBackground); };
        makers.camera = [] { return static_cast<game_MainCameraManager*>(new FakeCamera); };
        makers.collision = [] { return static_cast<gameCollisionManager*>(new FakeCollision); };
        makers.effects = [] { return static_cast<game_EffectManager*>(new FakeEffects); };
        makers.events = [] { return static_cast<game_EventManager*>(new FakeEvents); };
        makers.sound = [] { return static_cast<game_SoundManager*>(new FakeSound); };
        makers.live = [] { return static_cast<game_LiveManagerRemake*>(new Logged<kManagerLive, game_LiveManagerRemake>); };
        makers.skills = [] { return static_cast<game_SkillManager*>(new Logged<kManagerSkills, game_SkillManager>); };
        makers.sequence = [] {
            sequence = new FakeSequence;
            return static_cast<MainGameSequenceManager*>(sequence);
        };
        makers.didaz = [] {
            return static_cast<game_DidazInherentManager*>(new Logged<kManagerPerMode, game_DidazInherentManager>);
        };
        makers.kivtan = [] { return static_cast<game_KivtanInherentManager*>(new FakeKivtan); };
        makers.pauseMenu = nullptr;   // the match's own menu would own the paused flag
        return makers;
    }
};

// The match loader's files for a test: its own request ring and file buffer table, and a
// content where every file is the same small package; the files named in `missing` do not
// exist, and of the optional character files (particles, character 3D packs) only the
// `present` ones do. Serve does the reader's work.
class FakeContent {
public:
    // Static because Size and Register are static functions without an object to reach; all
    // instances therefore share the package and the name lists.
    static inline std::vector<uint8_t> package;
    static inline std::set<std::string> missing;
    static inline std::set<std::string> present;
    // The images the loader's build step registered, by name, in order.
    static inline std::vector<std::string> registered;

    bool Install(int32_t ringSlots)
    {
        std::string error;
        if (!content_tools::BuildPackage({{"entry", {1, 2, 3, 4}}}, content_tools::PackageOptions{}, package, &error)) {
            // ADD_FAILURE records the failure but does not leave the function, so the return is
            // needed to keep the services from being installed without a package.
            ADD_FAILURE() << error;
            return false;
        }
        // Names left by an earlier test are dropped here, so a test must fill missing and present
        // after Install, not before.
        missing.clear();
        present.clear();
        ring.Init(ringSlots);
        MainGameLoaderServices services;
        // The services point at this object's own members, so it must stay alive until Remove is
        // called.
        services.ring = &ring;
        services.buffers = &buffers;
        services.fileSize = &Size;
        services.registerImage = &Register;
        registered.clear();
        SetMainGameLoaderServices(&services);
        return true;
    }
    void Remove() { SetMainGameLoaderServices(nullptr); }

    // Every queued read done, the package's bytes in its buffer.
    void Serve()
    {
        ring.ResetScan();
        int32_t id = -1;
        while (ring.PopQueued(&id)) {
            QX_FileRequest* request = ring.GetRequest(id);
            // Copies the smaller of the two sizes: a 16-byte request against a 100-byte package
            // gets 16 bytes, and a larger buffer keeps its old contents past the package's end.
            std::memcpy(request->buffer, package.data(), std::min<size_t>(request->size, package.size()));
            // Marked done only after the copy, so a request seen as done already holds its bytes.
            ring.SetState(id, QX_FILEREQ_DONE);
        }
    }

    // Keeps the name alone and ignores the image bytes; it reports success every time, so a failed
    // registration is not simulated.
    static bool Register(const char* name, const uint8_t*, uint32_t)
    {
        registered.emplace_back(name);
        return true;
    }

    static int64_t Size(const char* path)
    {
        const std::string name = path;
        // Tested first, so a name in both sets counts as absent. Both sets need the exact path,
        // while the optional test below looks for substrings.
        if (missing.count(name) != 0)
            return -1;
        // Any path containing "particle/" is optional. An "eff3d/eff3d_" path is optional unless
        // it contains one of the five listed names: "eff3d/eff3d_Run" exists by default, while
        // "eff3d/eff3d_x" gives -1 until the test adds it to present.
        const bool optional = name.find("particle/") != std::string::npos ||
                              (name.find("eff3d/eff3d_") != std::string::npos && name.find("eff3d_e0") == std::string::npos &&
                               name.find("eff3d_Run") == std::string::npos && name.find("eff3d_Dodge") == std::string::npos &&
                               name.find("eff3d_Basket") == std::string::npos && name.find("eff3d_Didaz") == std::string::npos);
        if (optional && present.count(name) == 0)
            return -1;
        // The size of the very package Serve copies, so a buffer of this size receives it whole.
        return static_cast<int64_t>(package.size());
    }

    QX_CFileRequestManager ring;
    FileBufferTable buffers;
};

} // namespace match_test
