/*
 * Puts a survival hub visit under a test's control and records what the hub does with it. Scripted
 * keys go in through the key source; sounds and save requests come back through observers into
 * static logs, which the whole test binary shares and which the fixture therefore resets before
 * each test. HubFixture installs these hooks, copies the system data and parts of the game state,
 * and undoes both in TearDown. Between the two, a test prepares the save record, calls Visit for a
 * context, and moves time on with Frames. A DrawRecorder stands beside this and catches draw calls
 * while it lives.
 */
#pragma once
// What the survival hub's tests share: menu keys, sounds, the save sequence and the save
// record's survival words under the test's control, over the hub's scene script; a hub visit
// of a context of the test's own and frames of it.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "QXLib/Layout/QX_CText_ATF.h"
#include "QXLib/Render/ResourceTable.h"
#include "QXLib/Save/SystemData.h"
#include "QXLib/Text/FontManager.h"
#include "TZSrc/Scene/MainGame/Hud/CockpitFonts.h"
#include "TZSrc/SurvivalHub/HudText.h"
#include "formats2d/AtfWriter.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "TZSrc/Legacy/SceneSaveSeam.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/GAME_CETCObjParam.h"
#include "TZSrc/Scene/TestSceneScript.h"
#include "TZSrc/SurvivalHub/OwnedEquipmentList.h"
#include "TZSrc/SurvivalHub/SurvivalContext.h"
#include "TZSrc/SurvivalHub/SurvivalEvents.h"
#include "TZSrc/SurvivalHub/SurvivalHubState.h"
#include "TZSrc/SurvivalHub/SurvivalKeyGuide.h"
#include "TZSrc/SurvivalHub/SurvivalListRows.h"
#include "TZSrc/SurvivalHub/SurvivalScrollView.h"
#include "TZSrc/SurvivalHub/Survival_Resources.h"
#include "TZSrc/SurvivalHub/Survival_TitleScene.h"

namespace survival_test {

// The lists are static because Trigger and Repeat are handed to the hub as bare functions, without
// an object to read from.
struct Keys {
    static inline std::vector<int32_t> pressed;  // newly pressed this frame
    static inline std::vector<int32_t> held;     // held (repeating)
    static bool In(const std::vector<int32_t>& list, int32_t c)
    {
        for (int32_t k : list)
            if (k == c)
                return true;
        return false;
    }
    static bool Trigger(int32_t c) { return In(pressed, c); }
    // A fresh press counts as a repeat as well: a key listed only in pressed answers both
    // questions with true, while a key listed only in held never answers Trigger.
    static bool Repeat(int32_t c) { return In(pressed, c) || In(held, c); }
};

// The scroll views' keys from the same scripted presses (their sounds heard as the hub's).
inline bool ListTrigger(int32_t, int32_t key) { return Keys::Trigger(key); }
// The first argument is ignored here and in ListTrigger, so whichever value a scroll view passes,
// it gets the same scripted keys.
inline bool ListRepeat(int32_t, int32_t key) { return Keys::Repeat(key); }
inline void ListSe(const char* name) { PlaySurvivalSe(name); }
inline const SurvivalListInput kListInput = {ListTrigger, ListRepeat, ListSe};

// Every text and image the survival parts draw through the list painter, in order.
class DrawRecorder : public SurvivalListPainter {
public:
    // One recorded call. what holds the text id or image name, or a glyph's name behind the prefix
    // "glyph:". Boxed draws carry no position of their own and are recorded at 0, 0; a call
    // without a number or scale leaves 0 and 1.
    struct Drawn {
        std::string what;
        float x = 0.0f, y = 0.0f;
        uint32_t colour = 0;
        int32_t number = 0;
        float scale = 1.0f;
    };
    // The painter is registered by address and the destructor sets it to null, not to an earlier
    // painter. Recorders must not be nested: when the inner one ends, the outer one no longer
    // receives anything.
    DrawRecorder() { SetSurvivalListPainter(this); }
    ~DrawRecorder() override { SetSurvivalListPainter(nullptr); }
    // Copying is barred because the copy's destructor would unregister the painter while the
    // original still records.
    DrawRecorder(const DrawRecorder&) = delete;
    DrawRecorder& operator=(const DrawRecorder&) = delete;
    void Image(const char* name, float x, float y, float, int32_t, uint32_t colour, float sx, float, uint32_t,
               bool) override
    {
        // Of the scales only sx is kept, and the unnamed arguments are dropped, so a test cannot
        // check them through this recorder.
        drawn.push_back({name, x, y, colour, 0, sx});
    }
    // A null textId becomes an empty string, since building a std::string from a null pointer is
    // undefined. The other draws pass their id straight on and so need a non-null one.
    void Text(HudTextParam& t) override { drawn.push_back({t.textId != nullptr ? t.textId : "", t.x, t.y, t.colour, t.number}); }
    void TextAfter(float x, float y, float, int32_t, const char* id, const char*, uint32_t colour, int32_t number,
                   float) override
    {
        drawn.push_back({id, x, y, colour, number});
    }
    void BoxedText(const GAME_CETCObjParam&, const char* id, uint32_t colour) override
    {
        drawn.push_back({id, 0.0f, 0.0f, colour});
    }
    void GlyphBeforeBoxed(const GAME_CETCObjParam&, const char* glyph, const char*, float, float,
                          uint32_t colour) override
    {
        drawn.push_back({std::string("glyph:") + glyph, 0.0f, 0.0f, colour});
    }
    void Glyph(const char* glyph, float x, float y, float, int32_t, uint32_t colour) override
    {
        drawn.push_back({std::string("glyph:") + glyph, x, y, colour});
    }
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const Drawn& d : drawn)
            names.push_back(d.what);
        return names;
    }
    // Returns the first match in draw order, or null when nothing of that name was drawn. The
    // pointer leads into drawn, so the next recorded draw can invalidate it.
    const Drawn* Find(const std::string& what) const
    {
        for (const Drawn& d : drawn)
            if (d.what == what)
                return &d;
        return nullptr;
    }
    std::vector<Drawn> drawn;
};

// The log grows over all frames of a test; to tie a sound to one key press, clear played just
// before that press.
struct Sounds {
    static inline std::vector<std::string> played;
    static void Heard(const char* name) { played.push_back(name); }
};

struct AutoSaves {
    // Counts requests, not completed saves, so it also rises when nothing is written in the test.
    static inline int32_t count = 0;
    static void Asked() { ++count; }
};

// One flag answers both questions, so a test cannot set up a sequence that is running but not
// busy.
struct BusySave : ISaveSequenceState {
    bool busy = false;
    bool IsRunning() override { return busy; }
    bool IsBusy() override { return busy; }
};

// The live hub objects (group 0) not yet finished.
inline int32_t CountLiveObjects()
{
    int32_t n = 0;
    // Finished objects can still hang in the list, so they count as 0 instead of ending the walk.
    for (QX_ListNode* node = GAME_CETCManager::GetInstance().GetLiveList(0).head; node; node = node->next)
        n += static_cast<GAME_CETCObjParam*>(node)->finished ? 0 : 1;
    return n;
}

// A screen that only stands where another screen came from.
class StandingScene : public Survival_ISceneBase {
public:
    // Whether it is resident is the one thing a scene manager can learn from this screen; its
    // other hooks do nothing and leave no trace in a test.
    explicit StandingScene(bool resident = false) : m_resident(resident) {}
    bool IsResident() const override { return m_resident; }
    void SetActive(bool) override {}
    void Build() override {}
    void Release() override {}
    void Update() override {}
    void Draw(GAME_CETCObjParam*) override {}
    void OnEnter() override {}

private:
    bool m_resident;
};

// A small survival text table of the test's own texts with the cockpit font, installed as the
// survival texts' table while it lives.
class OwnTextTable {
public:
    explicit OwnTextTable(const std::vector<formats2d_tools::AtfRow>& texts)
    {
        FontManager::GetInstance()->Init(16, 4);
        TextTableManager::GetInstance()->Init(4);
        // The bytes are a member so that the pointer given to Bind stays valid for as long as the
        // table is installed.
        m_bytes = formats2d_tools::WriteAtf(texts);
        QX_CText_ATFFactory factory;
        ok = TextTableManager::GetInstance()->AddItem(&factory, &m_table);
        auto* atf = static_cast<QX_CText_ATF*>(TextTableManager::GetInstance()->GetItem(m_table));
        if (ok && atf != nullptr) {
            atf->Bind(m_bytes.data(), uint32_t(m_bytes.size()));
            VANTO_CFontFactory_Cockpit fonts(0);
            // When binding fails, AddFont is not called and the handle stored below stays at -1.
            // ok ends up true only if the table, the binding and the font all worked, so a test
            // should check it before relying on any text.
            ok = atf->IsBound() && FontManager::GetInstance()->AddFont(&fonts, &m_font);
            atf->m_fontHandle = m_font;
        }
        SetHudTextTable(m_table);
    }
    ~OwnTextTable()
    {
        // The table is taken out of use before the managers are initialised again, and m_bytes is
        // destroyed only after this body has run.
        SetHudTextTable(-1);
        FontManager::GetInstance()->ClearText();
        TextTableManager::GetInstance()->Init(4);
        FontManager::GetInstance()->Init(16, 4);
    }
    OwnTextTable(const OwnTextTable&) = delete;
    OwnTextTable& operator=(const OwnTextTable&) = delete;
    bool ok = false;

private:
    std::vector<uint8_t> m_bytes;
    int32_t m_table = -1, m_font = -1;
};

// A hub visit's objects over the hub's scene script, with keys, sounds, the save sequence
// and the save record's survival words under the test's control.
class HubFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        scene_test::LoadSceneScript(m_script, "survival.fls");
        GAME_CETCManager::GetInstance().DeleteAllObjects();
        Keys::pressed.clear(), Keys::held.clear(), Sounds::played.clear();
        SurvivalKeySource keys{Keys::Trigger, Keys::Repeat};
        SetSurvivalKeySource(&keys);
        SetSurvivalSeObserver(Sounds::Heard);
        SceneSaveSeam::Install(&m_save);
        AutoSaves::count = 0;
        SetSurvivalAutoSaveObserver(AutoSaves::Asked);
        // The copy has to come before the record is changed below; otherwise TearDown would put
        // the zeroed run records and the set tutorial flag back as if they had been there before
        // the test.
        std::memcpy(&m_savedSystem, GetSystemData(), sizeof m_savedSystem);
        KeepGameState();
        std::memset(Bytes() + SurvivalSave::kRunRecordsOffset, 0, 920);
        // Tests start with the tutorial flag set; one that needs it clear calls SetSeen(false)
        // itself.
        SetSeen(true);
    }
    void TearDown() override
    {
        // The context goes first, while the hooks, the save record and the scene objects it may
        // still reach during destruction are in place.
        m_context.reset();
        SceneSaveSeam::Install(nullptr);
        SetSurvivalAutoSaveObserver(nullptr);
        SetSurvivalSeObserver(nullptr);
        SetSurvivalKeySource(nullptr);
        std::memcpy(GetSystemData(), &m_savedSystem, sizeof m_savedSystem);
        RestoreGameState();
        // Objects are deleted before the script table they were created from is cleared.
        GAME_CETCManager::GetInstance().DeleteAllObjects();
        GAME_CETCManager::GetInstance().GetScriptTable(0).Clear();
    }
    static uint8_t* Bytes() { return reinterpret_cast<uint8_t*>(GetSystemData()); }
    static void SetSeen(bool seen)
    {
        SystemData* s = GetSystemData();
        // Only the tutorial bit changes; the other bits of flagWord keep their values.
        s->flagWord = seen ? (s->flagWord | Survival_TitleScene::kTutorialFlag)
                           : (s->flagWord & ~Survival_TitleScene::kTutorialFlag);
    }
    // The save's owned equipment: these items as stored entries (their equipped flags as given).
    static void StoreOwned(const std::vector<Survival_Equipment>& items)
    {
        uint8_t* save = Bytes();
        // Entries lie kSavedSize bytes apart, so item 2 starts two sizes after the offset. Entries
        // behind the last one are left as they were; the count written below is what marks them as
        // not owned. The caller keeps the list within the record's room.
        for (size_t i = 0; i < items.size(); ++i)
            items[i].WriteEntry(save + SurvivalSave::kEquipmentOffset + i * Survival_Equipment::kSavedSize);
        const uint16_t count = uint16_t(items.size());
        std::memcpy(save + SurvivalSave::kEquipmentCountOffset, &count, sizeof count);
    }
    // An owned item: its serial, part, equipment id and four stats, techniques (id, level).
    static Survival_Equipment OwnedItem(uint32_t serial, uint8_t part, uint16_t id, std::array<uint16_t, 4> stats,
                                        std::vector<std::pair<uint8_t, uint8_t>> techniques = {}, bool worn = false)
    {
        Survival_Equipment item;
        item.serial = serial, item.part = part, item.equipmentId = id;
        // The order of stats matters: {1, 2, 3, 4} means speed 1, stamina 2, power 3 and guts 4.
        item.speed = stats[0], item.stamina = stats[1], item.power = stats[2], item.guts = stats[3];
        // An item is given at most three techniques; a fourth pair in the list is dropped without
        // notice.
        for (size_t k = 0; k < techniques.size() && k < 3; ++k)
            item.techniques[k] = techniques[k].first, item.techniqueLevels[k] = techniques[k].second;
        item.equipped = worn ? 1 : 0;
        return item;
    }
    SurvivalContext& Visit()
    {
        // On a second call the new context is built before the old one is destroyed. The returned
        // reference is good until the next Visit or TearDown.
        m_context = std::make_unique<SurvivalContext>();
        m_context->LoadTables();
        return *m_context;
    }
    // The current sub-scene as the screen type it is.
    template <class Screen>
    Screen& Current()
    {
        // The cast is unchecked, so Screen must be the type of the scene that is current;
        // CurrentId can confirm that first. Don't hold the reference across a scene change, which
        // may delete the scene.
        return *static_cast<Screen*>(m_context->GetHubState()->scenes->GetCurrent());
    }
    int32_t CurrentId() const { return m_context->GetHubState()->scenes->GetCurrentId(); }
    // Frames of the hub with the keys given pressed on the first only.
    void Frames(int n, std::vector<int32_t> press = {}, std::vector<int32_t> hold = {})
    {
        for (int i = 0; i < n; ++i) {
            // With n = 3 and one key in press, the hub sees a trigger on the first update and none
            // on the other two, while a key in hold is there for all three.
            Keys::pressed = i == 0 ? press : std::vector<int32_t>{};
            Keys::held = hold;
            m_context->Update();
            // Clearing after each update means a direct call made between two Frames sees no fresh
            // press. The held keys stay set until the next Frames call or SetUp.
            Keys::pressed.clear();
        }
    }
    // Frames until the title takes keys again.
    void Settle() { Frames(75); }
    bool Heard(const char* name) const
    {
        for (const std::string& s : Sounds::played)
            if (s == name)
                return true;
        return false;
    }

    // What a run start writes into the game state, put back after every test.
    void KeepGameState()
    {
        GameState* game = GetGameState();
        // The values follow the member order of Kept, and the three empty braces are the arrays
        // that the copies below fill. A member added to Kept needs its place here too.
        m_kept = {game->eventRules[0], game->match.lineUpEvent, game->currentEvent, {}, game->stageNo,
                  game->speedOption, {}, GetGameType(), {}};
        // The lengths come from Kept, so four entries of each array are protected and no more.
        std::memcpy(m_kept.pads, game->pads, sizeof m_kept.pads);
        std::memcpy(m_kept.charas, game->charaEntries, sizeof m_kept.charas);
        std::memcpy(m_kept.slots, game->matchPlayers, sizeof m_kept.slots);
    }
    void RestoreGameState()
    {
        GameState* game = GetGameState();
        game->eventRules[0] = m_kept.rules;
        game->match.lineUpEvent = m_kept.lineUp, game->currentEvent = m_kept.event;
        game->stageNo = m_kept.stage, game->speedOption = m_kept.speed;
        std::memcpy(game->pads, m_kept.pads, sizeof m_kept.pads);
        std::memcpy(game->charaEntries, m_kept.charas, sizeof m_kept.charas);
        std::memcpy(game->matchPlayers, m_kept.slots, sizeof m_kept.slots);
        // The game type is the one value that goes back through a setter instead of being written
        // into the game state here.
        game_MainGameCommon::GetInstance()->SetGameType(m_kept.type);
    }
    // The arrays are moved with memcpy, which is valid only while their element types stay
    // trivially copyable.
    struct Kept {
        GameEventRules rules;
        int32_t lineUp, event, pads[4], stage, speed;
        GameCharaEntry charas[4];
        int32_t type;
        GameMatchPlayer slots[4];
    } m_kept{};

    // Holds the loaded script; as a member it outlives the objects and the script table, both of
    // which are emptied in TearDown.
    std::vector<uint8_t> m_script;
    std::unique_ptr<SurvivalContext> m_context;
    BusySave m_save;
    SystemData m_savedSystem;
};

} // namespace survival_test
