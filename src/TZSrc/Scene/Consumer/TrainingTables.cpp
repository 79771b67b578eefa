/*
 * Holds the rows of the offline and online training menus as constant tables and sets up the state
 * both menus work on. Each table is copied once into a static object whose rows keep their page
 * order, while a separate sorted index serves lookups by text id. The state getters run Init on
 * first use, which finds the quick-change rows, lays out the row positions and numbers the memory
 * slots. Row numbers link the parts: a row's index in the table is also its index in the online
 * values.
 */
#include "TZSrc/Scene/Consumer/TrainingTables.h"

#include <cstring>
#include <utility>

#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Input/InputDevice.h"

namespace {

// The match mode value that counts as training; IsTrainingMode compares the game state with it.
constexpr int32_t kTrainingModeWord = 6;

using Row = TrainingItemRow;

// The tables are written as (kind, style, initial, max, flag, text id).
struct RowSource {
    // The fields are filled by position, so their order must match the helper functions and the
    // rows written out in full below.
    int32_t kind, style, initial, maximum, flag;
    const char* id;
};

constexpr RowSource kBlank{Row::kBlank, 0, 0, 0, 0, ""};
// The same close row ends each page, so its id occurs many times in a table. A lookup of it
// returns one of those rows, not a particular page's.
constexpr RowSource kClose{Row::kEntry, Row::kAction, 0, 0, 0, "TRI_Close"};
// A page top starts each page. The offline pages are 13 rows long, so page p starts at row 13 * p,
// and blanks fill a short page up to keep that spacing.
constexpr RowSource Page(const char* id) { return {Row::kPageTop, 0, 0, 0, 0, id}; }
constexpr RowSource Choice(const char* id, int32_t initial, int32_t maximum)
{
    return {Row::kEntry, Row::kChoice, initial, maximum, 0, id};
}
constexpr RowSource Action(const char* id, int32_t maximum = 0) { return {Row::kEntry, Row::kAction, 0, maximum, 0, id}; }
constexpr RowSource Gauge(const char* id, int32_t initial, int32_t maximum)
{
    return {Row::kEntry, Row::kGauge, initial, maximum, 0, id};
}

// Pages 5 to 7 hold the character-specific options (made-up ids of the test content,
// listed in docs/consumer.md).
constexpr RowSource kOfflineSource[kTrainingRows] = {
    // Page 0: quick change.
    Page("TRI_PageTop00"), Action("TRI_QuickChangePlayerMain", 126), Action("TRI_QuickChangePlayerSub", 126),
    Action("TRI_QuickChangeEnemyMain", 126), Action("TRI_QuickChangeEnemySub", 126), Action("TRI_QuickChangeStage", 33),
    Action("TRI_QuickChangeBGM", 55), Choice("TRI_QuickChangePlayerActive", 0, 1),
    Choice("TRI_QuickChangeEnemyActive", 0, 1), Choice("TRI_ResetPosition", 0, 2), kBlank, kBlank, kClose,
    // Page 1: gauges.
    Page("TRI_PageTop01"), Choice("TRI_HitPoint", 1, 3), Gauge("TRI_HitPointMax1P", 100, 100),
    Gauge("TRI_HitPointMax3P", 100, 100), Gauge("TRI_HitPointMax2P", 100, 100), Gauge("TRI_HitPointMax4P", 100, 100),
    Choice("TRI_HeatGage", 1, 1), Gauge("TRI_HeatGageMax", 5, 9), Choice("TRI_TagGage", 1, 2),
    Gauge("TRI_TagGageMax", 100, 100), Choice("TRI_ResonanceLv", 0, 4), kBlank, kClose,
    // Page 2: the dummy.
    Page("TRI_PageTop02"), Choice("TRI_Enemy", 0, 3), Gauge("TRI_CPULevel", 50, 100), Choice("TRI_Posing", 0, 2),
    Choice("TRI_CounterHit", 0, 2), Choice("TRI_Guard", 0, 5), Gauge("TRI_PushGuard", 0, 10),
    Choice("TRI_AirUkemi", 1, 4), Choice("TRI_LandUkemi", 0, 3), Choice("TRI_ThrowReject", 0, 2),
    Choice("TRI_StaggerRecover", 1, 2), Choice("TRI_Reversal", 0, 7), kClose,
    // Page 3: information.
    Page("TRI_PageTop03"), Choice("TRI_VrKeyInfo", 1, 3), Choice("TRI_InputInfo", 1, 1),
    Choice("TRI_AttackInfo", 1, 1), Choice("TRI_UkemiInfo", 1, 1), Choice("TRI_EnemyInfo", 1, 1), kBlank, kBlank,
    kBlank, kBlank, kBlank, kBlank, kClose,
    // Page 4: memory slots.
    Page("TRI_PageTop04"), Choice("TRI_ActiveSlot", 0, 3), Choice("TRI_RandomPlay", 0, 1),
    Gauge("TRI_RandomSlot1", 100, 100), Gauge("TRI_RandomSlot2", 100, 100), Gauge("TRI_RandomSlot3", 100, 100),
    Gauge("TRI_RandomSlot4", 100, 100), Action("TRI_DeleteSlot"), Action("TRI_MemorySave"), Action("TRI_MemoryLoad"),
    kBlank, kBlank, kClose,
    // Page 5: four character options.
    Page("TRI_PageTop05"), Choice("TRI_CharaOptAmberStance", 0, 2), Gauge("TRI_CharaOptAmberCharge", 0, 5),
    Choice("TRI_CharaOptBasilSeed", 1, 3), Choice("TRI_CharaOptCobaltShield", 0, 1), kBlank, kBlank, kBlank, kBlank,
    kBlank, kBlank, kBlank, kClose,
    // Page 6: nine character options.
    Page("TRI_PageTop06"), Choice("TRI_CharaOptDuneSand", 0, 3), Gauge("TRI_CharaOptFernBloom", 3, 6),
    Choice("TRI_CharaOptGarnetFlare", 0, 1), Choice("TRI_CharaOptHazelWind", 0, 2),
    Gauge("TRI_CharaOptIndigoTide", 50, 100), Choice("TRI_CharaOptJasperForm", 0, 4),
    Choice("TRI_CharaOptKelpDrift", 1, 1), Choice("TRI_CharaOptLichenRoot", 0, 2),
    Gauge("TRI_CharaOptMapleSap", 0, 9), kBlank, kBlank, kClose,
    // Page 7: one character option.
    Page("TRI_PageTop07"), Choice("TRI_CharaOptNutmegSpice", 0, 3), kBlank, kBlank, kBlank, kBlank, kBlank, kBlank,
    kBlank, kBlank, kBlank, kBlank, kClose,
};

// The online table has two pages of 12 rows, starting at rows 0 and 12. The two gauge rows are
// written out in full because the Gauge helper always sets the flag to 0.
constexpr RowSource kOnlineSource[kOnlineTrainingRows] = {
    Page("TRI_PageTop"), Action("NTWK_GoBackToRoom"), Action("TRI_SetToDefault"), Choice("TRI_VrKeyInfo", 1, 3),
    Choice("TRI_VrKeyType", 0, 1), Choice("TRI_InputInfo", 1, 1), Choice("TRI_ResetPosOnline", 0, 2), kBlank, kBlank,
    kBlank, kBlank, kClose,
    Page("TRI_PageTop"), Choice("TRI_HitPoint", 1, 1), {Row::kEntry, Row::kGauge, 100, 100, 1, "TRI_HitPointMax1P"},
    {Row::kEntry, Row::kGauge, 100, 100, 1, "TRI_HitPointMax2P"}, Choice("TRI_HeatGageAutoRecover", 1, 1),
    Choice("TRI_Barrier", 1, 1), Choice("TRI_BurstStock", 1, 1), Choice("TRI_OverDrive", 0, 1),
    Choice("TRI_ActiveFlow", 1, 1), Choice("TRI_CharaSetting", 0, 1), kBlank, kClose,
};

// A table with its sorted name index, built on the first lookup.
template <int32_t N>
struct Table {
    // The row's own index is stored last, so a row found by name still tells its place in the
    // table.
    explicit Table(const RowSource (&source)[N])
    {
        for (int32_t i = 0; i < N; ++i) {
            Row& r = rows[i];
            r = Row{source[i].kind, source[i].style, source[i].initial, source[i].maximum, source[i].flag, {}, i};
            // The text field was zeroed just above and at most its size less one is copied, so the
            // id always ends in a zero. A longer id would be cut off.
            std::strncpy(r.textId, source[i].id, sizeof r.textId - 1);
        }
    }

    static int Compare(const char* a, const char* b) { return std::strncmp(a, b, sizeof(Row::textId)); }

    // Sorts row numbers and leaves the rows where they are, since callers rely on the page order.
    // The sort compares every pair, 5356 comparisons for 104 rows, which is why it runs once and
    // the flag guards it.
    void BuildIndex()
    {
        if (indexed)
            return;
        for (int32_t i = 0; i < N; ++i)
            order[i] = i;
        // For each position, every later row whose id compares lower or equal is swapped in.
        for (int32_t i = 0; i < N; ++i)
            for (int32_t j = i + 1; j < N; ++j)
                if (Compare(rows[order[j]].textId, rows[order[i]].textId) <= 0)
                    std::swap(order[i], order[j]);
        indexed = true;
    }

    // A binary search over the sorted order. With 24 rows it starts at position 11 and, if the id
    // sorts lower, goes on with 0 to 10 and position 5. Null or an unknown id gives null.
    const Row* Find(const char* textId)
    {
        if (!textId)
            return nullptr;
        // The search is valid only on a sorted order, so the index must exist before the first
        // probe.
        BuildIndex();
        int32_t lo = 0, hi = N - 1;
        while (lo <= hi) {
            const int32_t mid = (lo + hi) / 2;
            const int c = Compare(textId, rows[order[mid]].textId);
            if (c == 0)
                return &rows[order[mid]];
            if (c < 0)
                hi = mid - 1;
            else
                lo = mid + 1;
        }
        return nullptr;
    }

    Row rows[N];
    // Row numbers in the order of their ids, meaningful only once indexed is true.
    int32_t order[N] = {};
    bool indexed = false;
};

// The table is static, so pointers to its rows stay valid after the call.
Table<kTrainingRows>& Offline()
{
    static Table<kTrainingRows> table(kOfflineSource);
    return table;
}

Table<kOnlineTrainingRows>& Online()
{
    static Table<kOnlineTrainingRows> table(kOnlineSource);
    return table;
}

void NumberSlots(TrainingSlotRecord (&slots)[TrainingMenuState::kSlots])
{
    for (int32_t k = 0; k < TrainingMenuState::kSlots; ++k) {
        slots[k].slot = k;
        // Sets bit 0 and leaves the other bits as they were.
        slots[k].flags |= 1u;
    }
}

// The order here is the order of quickChangeRows, so entry q of one belongs to entry q of the
// other.
constexpr const char* kQuickChangeIds[TrainingMenuState::kQuickChangeRows] = {
    "TRI_QuickChangePlayerMain", "TRI_QuickChangePlayerSub", "TRI_QuickChangeEnemyMain",
    "TRI_QuickChangeEnemySub",   "TRI_QuickChangeStage",     "TRI_QuickChangeBGM",
};

} // namespace

const TrainingItemRow* GetTrainingItemTable() { return Offline().rows; }
const TrainingItemRow* GetOnlineTrainingItemTable() { return Online().rows; }
const TrainingItemRow* FindTrainingItem(const char* textId) { return Offline().Find(textId); }
const TrainingItemRow* FindOnlineTrainingItem(const char* textId) { return Online().Find(textId); }

void TrainingMenuState::Init()
{
    // With the table above this gives rows 1 to 6, as row 0 is the page top. An id that is not in
    // the table would leave its entry untouched.
    for (int32_t q = 0; q < kQuickChangeRows; ++q)
        for (int32_t i = 0; i < kTrainingRows; ++i)
            if (std::strcmp(Offline().rows[i].textId, kQuickChangeIds[q]) == 0)
                quickChangeRows[q] = i;
    // The help row is not in the table: the lookup only builds the index.
    (void)FindTrainingItem("TRI_ReadHelp");
    flags = 0;
    words[0] = words[1] = words[2] = 0;
    NumberSlots(slots);
    rowPositions[0] = 0.0f;
    // Rows 1 to 10 are 36 apart, from 81 to 81 + 36 * 9 = 405. Row 11 is set apart at 461 instead
    // of following at 441.
    for (int32_t r = 1; r <= 10; ++r)
        rowPositions[r] = 81.0f + 36.0f * float(r - 1);
    rowPositions[11] = 461.0f;
    for (int32_t& s : selections)
        s = -1;
    for (int32_t& c : counters)
        c = 0;
}

// Without a game state the answer is false, so a true result also tells the caller that the state
// exists.
bool TrainingMenuState::IsTrainingMode()
{
    GameState* game = GetGameState();
    return game && game->matchMode == kTrainingModeWord;
}

bool TrainingMenuState::IsQuickChangeOpen() const { return (flags & kQuickChangeOpen) && IsTrainingMode(); }

// Modes 1 and 2 hold for every pad, mode 3 for every pad but the main player's: with main pad 0,
// pad 1 gets true and pad 0 false. Other modes give false.
bool TrainingMenuState::IsDummyControlledFor(int32_t pad) const
{
    if (!IsTrainingMode())
        return false;
    if (dummyMode == 1 || dummyMode == 2)
        return true;
    // The game state can be used without a null test because IsTrainingMode has already returned
    // true.
    return dummyMode == 3 && pad != GetGameState()->GetMainPlayerPad();
}

void OnlineTrainingMenuState::Init()
{
    (void)FindOnlineTrainingItem("TRI_ReadHelp");
    rowPositions[0] = 0.0f;
    // The spacing comes from the rowHeight member, which must have its value before Init runs.
    for (int32_t r = 1; r <= 10; ++r)
        rowPositions[r] = 81.0f + rowHeight * float(r - 1);
    rowPositions[11] = 461.0f;
    rowPositions[12] = 507.0f;
    // This leaves every value at 0, not at the table's initial value. LoadInitialValues therefore
    // has to run after Init, or its work is lost.
    for (int32_t i = 0; i < kAreaWords; ++i)
        values[i] = area2[i] = 0;
    flags = 0;
    NumberSlots(slots);
}

// Value i belongs to online row i: row 3, TRI_VrKeyInfo, becomes 1 and row 14, TRI_HitPointMax1P,
// becomes 100.
void OnlineTrainingMenuState::LoadInitialValues()
{
    for (int32_t i = 0; i < kOnlineTrainingRows; ++i)
        values[i] = Online().rows[i].initialValue;
}

bool OnlineTrainingMenuState::CanUseShortcut() const { return false; }

TrainingMenuState& GetTrainingMenuState()
{
    // The lambda runs once, so Init is complete before the first caller gets the state. Init must
    // not call this getter, as that would enter the same static initialisation again.
    static TrainingMenuState& state = [] () -> TrainingMenuState& {
        static TrainingMenuState s;
        s.Init();
        return s;
    }();
    return state;
}

OnlineTrainingMenuState& GetOnlineTrainingMenuState()
{
    static OnlineTrainingMenuState& state = [] () -> OnlineTrainingMenuState& {
        static OnlineTrainingMenuState s;
        s.Init();
        return s;
    }();
    return state;
}

// The first argument is ignored, and any non-zero result counts as true.
bool QueryInputDevice(const void*, int32_t value) { return InputDevice::Query(nullptr, value) != 0; }
