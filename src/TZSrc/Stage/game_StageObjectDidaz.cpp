/*
 * Drives the eating game's stage objects: carts that bring dishes past the seats and throw them,
 * foot panels that light up for seated players, and monitors that show announcements or the
 * leader. A cart is loaded with dishes first and then started, which plans a drop point for each
 * dish; its update moves the stack along and throws from the top as the points are reached. Panels
 * and monitors own no game state: they poll the characters, the sub phase and the announcement,
 * and change the picture on their event square. A table at the end ties type numbers to makers.
 */
#include "TZSrc/Stage/game_StageObjectDidaz.h"

#include <algorithm>
#include <cmath>

#include "QXLib/Core/QX_CRandom.h"
#include "TZSrc/Character/CharacterStatus.h"
#include "TZSrc/Character/CharacterWork.h"
#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/Character/gameCharacterManager.h"
#include "TZSrc/GameState/CharaDataTable.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/MainGame/Didaz/DidazDisplays.h"
#include "TZSrc/Scene/MainGame/Didaz/game_DidazInherentManager.h"
#include "TZSrc/Scene/MainGame/Event/game_EventManager.h"
#include "TZSrc/Scene/MainGame/MainGameSequenceManager.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "TZSrc/Stage/StageObjectData.h"
#include "TZSrc/Stage/game_BackObject.h"
#include "TZSrc/Stage/game_StageObjectManager.h"
#include "TZSrc/UI/FormatNumberWithCommas.h"

namespace {

constexpr int32_t kStream = 1;
// The throw speed is solved for this gravity, so a dish that falls at another rate would miss its
// landing point.
constexpr float kGravity = -0.0016333334f;
constexpr int32_t kSeThrow = 28;
constexpr int32_t kSeGate = 76;
// The panels' and monitors' squares: their layer, and their drawing (the third top monitor
// shows scan lines).
constexpr int32_t kSquareLayer = 15;
constexpr int32_t kDrawPlain = 0;
constexpr int32_t kDrawScanLines = 1;

// Indexed by cart kind, then slot from the bottom of the stack up, then x, y, z from the cart
// position.
constexpr float kStackOffsets[2][12][3] = {
    {{0.5f, 0.4f, 0.1f}, {0.6f, 0.72f, 0.1f}, {0.45f, 1.08f, 0.1f}, {0.55f, 1.4f, 0.1f}, {0.5f, 1.65f, 0.1f},
     {0.4f, 1.95f, 0.1f}, {0.45f, 2.2f, 0.1f}, {0.55f, 2.4f, 0.1f}, {0.4f, 2.65f, 0.1f}, {0.55f, 2.85f, 0.1f},
     {0.5f, 3.02f, 0.1f}, {0.55f, 3.3f, 0.1f}},
    {{0.4f, 0.52f, 0.453f}, {0.5f, 0.84f, 0.453f}, {0.35f, 1.2f, 0.453f}, {0.45f, 1.52f, 0.453f},
     {0.4f, 1.77f, 0.453f}, {0.3f, 2.07f, 0.453f}, {0.35f, 2.32f, 0.453f}, {0.45f, 2.52f, 0.453f},
     {0.3f, 2.77f, 0.453f}, {0.45f, 2.97f, 0.453f}, {0.4f, 3.17f, 0.453f}, {0.45f, 3.42f, 0.453f}}};

// Indexed by announcement number. Entry 15 has no picture and blanks the monitor.
constexpr const char* kMonitorTextures[20] = {
    "monitor_c.hip",     "monitor_y.hip",     "monitor_w.hip",     "monitor_f.hip",     "monitor_c_y.hip",
    "monitor_c_w.hip",   "monitor_c_f.hip",   "monitor_y_w.hip",   "monitor_y_f.hip",   "monitor_w_f.hip",
    "monitor_c_y_w.hip", "monitor_c_y_f.hip", "monitor_c_w_f.hip", "monitor_y_w_f.hip", "monitor_c_y_w_f.hip",
    nullptr,             "monitor_attention.hip", "monitor_s.hip", "monitor_n.hip",   "monitor_h.hip"};

game_MainGameCommon* Hub() { return game_MainGameCommon::GetInstance(); }
game_EventManager* Events() { return Hub()->GetEventManager(); }

gameCharacter* CharacterOf(int32_t player)
{
    gameCharacterManager* m = Hub()->GetCharacterManager();
    return m != nullptr ? m->GetCharacter(player) : nullptr;
}

int32_t SubPhase()
{
    // Without a sequence manager the answer is -1.
    const MainGameSequenceManager* s = Hub()->GetSequenceManager();
    return s != nullptr ? s->GetSubPhase() : -1;
}

uint8_t CurrentAnnouncement()
{
    const game_DidazInherentManager* eating = Hub()->GetDidazManager();
    return eating != nullptr ? eating->GetDisplays()->GetAnnouncement() : DidazDisplays::kAnnounceNone;
}

// The event square of a panel or monitor: the one found, or a new one, on the squares'
// layer and drawn plainly.
game_EventBase* MakeSquare(const void* owner, const float* position)
{
    game_EventManager* events = Events();
    // The result is null when there is no event manager, so callers check it before use.
    game_EventBase* square = events != nullptr ? events->CreateEventItemOf(owner, kEventItemBallMarker, position, false) : nullptr;
    if (square != nullptr) {
        square->SetLayer(kSquareLayer);
        square->SetDrawMode(kDrawPlain);
    }
    return square;
}

// A monitor's square: the collision size, drawn edge-on in x (0.001) at the object's
// rotation.
game_EventBase* MakeMonitorSquare(game_StageObject& monitor)
{
    game_EventBase* square = MakeSquare(&monitor, monitor.GetPositionConst());
    if (square != nullptr) {
        const float* size = monitor.GetCollisionSize();
        square->SetScaleVector(size[0], size[1], size[2]);
        square->SetDrawScale(0.001f, size[1]);
        const float* r = monitor.GetRotation();
        square->SetRotation(r[0], r[1], r[2]);
    }
    return square;
}

void SetPicture(game_EventBase* square, const std::string& name)
{
    if (square != nullptr)
        square->AttachObject(0, name.empty() ? nullptr : name.c_str(), 0.0f);
}

// The seat a cart serves for a player picked by rank: with exactly one person at this
// machine seat 1; with two, player 0 seat 1 and the others seat 2; otherwise the index.
int32_t RankedSeat(int32_t player)
{
    const GameState* state = GetGameState();
    int32_t people = 0;
    // Only players who have a character are counted, so an empty slot marked as local does not
    // change the seating.
    for (int32_t i = 0; i < GameState::kPlayerCount; ++i)
        people += CharacterOf(i) != nullptr && state->matchPlayers[i].localPerson != 0 ? 1 : 0;
    if (people == 1)
        return 1;
    if (people == 2)
        return player == 0 ? 1 : 2;
    return player;
}

} // namespace

// ---- Food cart --------------------------------------------------------------------------------

const float* game_StageObjectFoodCart::StackOffset(int32_t cartKind, int32_t slot)
{
    // Any kind other than 1 uses the first row, and the slot is held to 0 to 11, so the lookup
    // stays inside the table.
    return kStackOffsets[cartKind == 1 ? 1 : 0][std::clamp(slot, 0, kSlots - 1)];
}

void game_StageObjectFoodCart::Init()
{
    FindAnimSet("Deliver_VessaSan");
    cartPosition[0] = frontMarker[0] = rearMarker[0] = kStartX;
    cartPosition[1] = frontMarker[1] = rearMarker[1] = 0.0f;
    cartPosition[2] = frontMarker[2] = rearMarker[2] = kCartZ;
    std::fill(std::begin(dishes), std::end(dishes), nullptr);
    std::fill(std::begin(dropX), std::end(dropX), 0.0f);
    dishCount = 0;
    currentSlot = 0;
    // Speed is in thousandths of a unit per update: 100 moves the cart 0.1.
    speed = 100;
    kind = 0;
    running = gatePassedA = gatePassedB = 0;
    AttachPosition(cartPosition);
    SetPauseWithMatch(1);
}

void game_StageObjectFoodCart::OnRelease()
{
    // The event items are deleted by owner, which covers the shadow and both circles; the pointers
    // are then cleared because they would refer to deleted items.
    if (game_EventManager* events = Events())
        events->DeleteEventItemsOf(this);
    shadow = nullptr;
    circles[0] = circles[1] = nullptr;
}

// Fills the lowest free slot and answers false when all are taken, leaving the dish untouched. The
// dish count is not updated here; StartRun takes it.
bool game_StageObjectFoodCart::AddDish(DidazDish* dish)
{
    for (DidazDish*& slot : dishes) {
        if (slot != nullptr)
            continue;
        slot = dish;
        dish->SetState(DidazDish::kStateCart);
        return true;
    }
    return false;
}

// Looks other than 0 and 1 are ignored. Event items are created only where none is held yet, so
// repeated calls reuse them.
void game_StageObjectFoodCart::SetKind(int32_t look)
{
    if (look != 0 && look != 1)
        return;
    kind = static_cast<uint8_t>(look);
    game_EventManager* events = Events();
    if (look == 0) {
        if (events != nullptr && shadow == nullptr)
            shadow = events->CreateEventItemOf(this, kEventItemShadow, cartPosition, true);
        if (shadow != nullptr)
            shadow->SetDrawScale(1.5f, 1.0f);
        FindAnimSet("Deliver_VessaSan");
    } else {
        if (events != nullptr) {
            const int32_t kinds[2] = {kEventItemAreaCircleFront, kEventItemAreaCircleRear};
            const float* at[2] = {frontMarker, rearMarker};
            for (int32_t i = 0; i < 2; ++i) {
                if (circles[i] == nullptr)
                    circles[i] = events->CreateEventItemOf(this, kinds[i], at[i], true);
                if (circles[i] != nullptr) {
                    circles[i]->SetColor(0xa0000000u);
                    circles[i]->SetScaleVector(0.375f, 0.375f, 0.375f);
                }
            }
        }
        FindAnimSet("Deliver_Kestlor");
    }
    SetAnimSet();
}

void game_StageObjectFoodCart::StopRun()
{
    // The dishes still on the cart leave with it.
    for (DidazDish*& d : dishes) {
        // A dish that has left the cart state is only forgotten, not reset, so one already handled
        // elsewhere keeps its state.
        if (d != nullptr && d->GetState() == DidazDish::kStateCart)
            d->Reset();
        d = nullptr;
    }
    running = 0;
}

// Dishes must be added while the cart is stopped: a call during a run first stops it, and that
// empties every slot.
void game_StageObjectFoodCart::StartRun(uint8_t target, int32_t nearStart)
{
    if (running != 0)
        StopRun();
    cartPosition[0] = nearStart != 0 ? kNearStartX : kStartX;
    dishCount = 0;
    // Counts up from the bottom to the first gap. Throwing starts at the top: five dishes make
    // slot 4 the current one.
    while (dishCount < kSlots && dishes[dishCount] != nullptr)
        ++dishCount;
    currentSlot = dishCount > 0 ? dishCount - 1 : 0;
    // The plan reads the dish count and the current slot, so both have to be set before it.
    PlanDropPoints(target);
    running = 1;
    gatePassedA = gatePassedB = 0;
}

// Answers a mask with bit s set for seat s. Targets 16 and 17 choose by score rank; other values
// name the seats directly.
int32_t game_StageObjectFoodCart::ServedSeats(uint8_t target)
{
    int32_t seats = 0;
    if (target == 16 || target == 17) {
        int32_t worst = -1;
        // Finds the largest rank number in play. Players tied on it are all served, and target 17
        // adds those one rank above.
        for (int32_t i = 0; i < GameState::kPlayerCount; ++i)
            if (const gameCharacter* c = CharacterOf(i))
                worst = std::max(worst, c->GetScoreRank());
        for (int32_t i = 0; i < GameState::kPlayerCount; ++i) {
            const gameCharacter* c = CharacterOf(i);
            if (c == nullptr)
                continue;
            const int32_t rank = c->GetScoreRank();
            if (rank == worst || (target == 17 && rank == worst - 1))
                seats |= 1 << RankedSeat(i);
        }
        return seats;
    }
    // The target's bits run the other way from the result: 8 is seat 0 and 1 is seat 3. Target 10
    // (8 + 2) serves seats 0 and 2.
    for (int32_t s = 0; s < GameState::kPlayerCount; ++s)
        if (target & (8 >> s))
            seats |= 1 << s;
    return seats;
}

// Splits the dishes among the served seats, then spaces the drop points evenly over each run of
// neighbouring seats. The top slot gets the first point of the leftmost run, since the cart moves
// towards +x and throws from the top down.
void game_StageObjectFoodCart::PlanDropPoints(uint8_t target)
{
    const int32_t seats = ServedSeats(target);
    int32_t count = 0;
    for (int32_t s = 0; s < GameState::kPlayerCount; ++s)
        count += (seats >> s) & 1;
    int32_t share[GameState::kPlayerCount] = {};
    if (count > 0) {
        // Seven dishes for three seats give two each, and the one left over is drawn below.
        for (int32_t s = 0; s < GameState::kPlayerCount; ++s)
            share[s] = (seats >> s) & 1 ? dishCount / count : 0;
        // Each remaining dish goes to a seat that has no extra yet, drawn among those left.
        bool extra[GameState::kPlayerCount] = {};
        // The remainder is smaller than the seat count, so a seat without an extra is left for
        // each draw.
        for (int32_t left = dishCount % count; left > 0; --left) {
            int32_t free = 0;
            for (int32_t s = 0; s < GameState::kPlayerCount; ++s)
                free += ((seats >> s) & 1) && !extra[s] ? 1 : 0;
            int32_t pick = GetRandRange(1, free, kStream);
            // Counts the pick down over the free seats; the one where it reaches zero gets the
            // dish.
            for (int32_t s = 0; s < GameState::kPlayerCount; ++s) {
                if (!((seats >> s) & 1) || extra[s] || --pick != 0)
                    continue;
                extra[s] = true;
                ++share[s];
                break;
            }
        }
    }
    // One shift of up to half a unit either way is shared by all points, so their spacing is kept.
    const float jitter = static_cast<float>(GetRandRange(0, 100, kStream) - 50) * 0.01f;
    int32_t slot = currentSlot;
    for (int32_t s = 0; s < GameState::kPlayerCount;) {
        if (!((seats >> s) & 1)) {
            ++s;
            continue;
        }
        int32_t length = 0, total = 0;
        // Neighbouring served seats are joined into one stretch, and their shares are added up.
        while (s + length < GameState::kPlayerCount && ((seats >> (s + length)) & 1)) {
            total += share[s + length];
            ++length;
        }
        // Each seat is 3 wide, and seat 0 starts at x -6. Seats 0 and 1 with five dishes make a
        // stretch of 6 and a step of 1, giving points at -5, -4, -3, -2 and -1 before the shift.
        const float x0 = 3.0f * static_cast<float>(s) - 6.0f;
        const float step = 3.0f * static_cast<float>(length) / static_cast<float>(total + 1);
        for (int32_t m = 1; m <= total && slot >= 0; ++m)
            dropX[slot--] = x0 + static_cast<float>(m) * step + jitter;
        s += length;
    }
}

// Needs a dish in the current slot; Update checks this before calling.
void game_StageObjectFoodCart::ThrowCurrent()
{
    DidazDish* dish = dishes[currentSlot];
    dish->SetState(DidazDish::kStateFree);
    const float* offset = StackOffset(1, currentSlot);
    const float start[3] = {dish->GetFoodObjectPos()[0], offset[1] + cartPosition[1], offset[2] + cartPosition[2]};
    // Draws a landing z from -3.2 to 2.0 and turns it into a distance from the start.
    const float dz = static_cast<float>(GetRandRange(0, 52, kStream) - 32) * 0.1f - start[2];
    // A 45-degree throw landing dz away at height 0 (tan 45 = 1, 2 cos^2 45 = 1).
    const float quotient = kGravity * dz * dz / (-start[1] - dz);
    // A landing point the throw cannot reach (behind or below the start) drops the dish.
    const float v = quotient > 0.0f && std::isfinite(quotient) ? std::sqrt(quotient) : 0.0f;
    // At 45 degrees the speed divides equally between up and forward. From height 1 with dz 3 the
    // squared speed is 0.0016333 * 9 / 4, about 0.003675, so v is about 0.061.
    const float half = std::sqrt(0.5f);
    const float velocity[3] = {0.0f, v * half, v * half};
    dish->Throw(start, nullptr, velocity);
    // The slot is emptied so that StopRun does not take the flying dish back.
    dishes[currentSlot] = nullptr;
    PlaySe(kSeThrow, 0);
    // The slot number stays at 0 after the last throw; the emptied slot then keeps Update from
    // throwing again.
    currentSlot = std::max(currentSlot - 1, 0);
}

// The order matters: the cart moves, the dishes follow, and only then is the drop point tested,
// because both the test and the throw read the dish's own position. At most one dish is thrown per
// update.
void game_StageObjectFoodCart::Update()
{
    if (running == 0)
        return;
    cartPosition[0] += static_cast<float>(speed) * 0.1f / 100.0f;
    frontMarker[0] = cartPosition[0] - 0.5f;
    rearMarker[0] = cartPosition[0] + 0.45f;
    ReserveSoundChannel(kind == 0 ? 54 : 55);
    for (int32_t s = 0; s < kSlots; ++s) {
        if (dishes[s] == nullptr)
            continue;
        const float* o = StackOffset(kind, s);
        const float at[3] = {cartPosition[0] + o[0], cartPosition[1] + o[1], cartPosition[2] + o[2]};
        dishes[s]->SetPosition(at);
    }
    if (dishCount > 0 && dishes[currentSlot] != nullptr && dishes[currentSlot]->GetFoodObjectPos()[0] >= dropX[currentSlot])
        ThrowCurrent();
    // At the end of the track the remaining dishes are reset and the gates are not tested any
    // more.
    if (cartPosition[0] >= kEndX) {
        StopRun();
        return;
    }
    const StageObjectData* data = GetData();
    // The body tested against the gates is a cube with the collision size's x as its side, or 1
    // when the object has no data.
    const float s = data != nullptr ? GetCollisionSize()[0] : 1.0f;
    const float body[3] = {s, s, s};
    game_BackObject* gates[2] = {gateA, gateB};
    int32_t* passed[2] = {&gatePassedA, &gatePassedB};
    for (int32_t g = 0; g < 2; ++g) {
        // A gate is optional and reacts once per run; StartRun clears the marks.
        if (gates[g] == nullptr || *passed[g] != 0 || !gates[g]->HitTest(cartPosition, body))
            continue;
        gates[g]->TriggerHit();
        PlaySe(kSeGate, 0);
        *passed[g] = 1;
    }
}

// ---- Foot panel -------------------------------------------------------------------------------

void game_StageObjectFoodFootPanel::Show(const std::string& name)
{
    shown = name;
    SetPicture(square, name);
}

void game_StageObjectFoodFootPanel::Init()
{
    square = MakeSquare(this, GetPositionConst());
    if (square != nullptr) {
        const float* size = GetCollisionSize();
        square->SetScaleVector(size[0], size[1], size[2]);
        square->SetDrawScale(1.0f, 1.0f);
    }
    Show("footpanel_empty.hip");
}

// The index counts from 0 and the picture names from 1, so player 0 gets "footpanel_1P_Off.hip".
void game_StageObjectFoodFootPanel::SetPlayer(int32_t index)
{
    player = index;
    Show("footpanel_" + IntToText(index + 1) + "P_Off.hip");
}

void game_StageObjectFoodFootPanel::Update()
{
    // A panel without a player keeps its empty picture.
    if (player < 0)
        return;
    const int32_t sub = SubPhase();
    const bool ending = sub == kSubResultHandOver || sub == kSubEnd;
    const gameCharacter* c = CharacterOf(player);
    if (c == nullptr)
        return;
    const bool seated = c->IsStatus(kStatusAtTable);
    // A lit panel waits for its player to leave. In the ending phases an unlit panel takes this
    // branch too, so it can no longer light up.
    if (lit != 0 || ending) {
        if (seated)
            return;
        Show("footpanel_" + IntToText(player + 1) + "P_Off.hip");
        lit = 0;
    } else if (seated) {
        Show("footpanel_" + IntToText(player + 1) + "P_On.hip");
        lit = 1;
    }
}

// ---- Monitors ---------------------------------------------------------------------------------

const char* game_StageObjectFoodMonitor::TextureOf(int32_t kindOf)
{
    // Numbers outside the table give null, which Show turns into a blank monitor.
    return kindOf >= 0 && kindOf < 20 ? kMonitorTextures[kindOf] : nullptr;
}

void game_StageObjectFoodMonitor::Show(const char* name)
{
    shown = name != nullptr ? name : "";
    SetPicture(square, shown);
}

void game_StageObjectFoodMonitor::Init()
{
    square = MakeMonitorSquare(*this);
    Show(nullptr);
    shownAnnouncement = DidazDisplays::kAnnounceNone;
}

void game_StageObjectFoodMonitor::Update()
{
    if (Hub()->GetDidazManager() == nullptr)
        return;
    const int32_t sub = SubPhase();
    if (sub == kSubQuit || sub == kSubResultHandOver || sub == kSubEnd) {
        Show(nullptr);
        return;
    }
    const uint8_t now = CurrentAnnouncement();
    // The picture is changed only when the announcement differs from the last one shown, not on
    // every frame.
    if (now != shownAnnouncement) {
        Show(TextureOf(now));
        shownAnnouncement = now;
    }
}

void game_StageObjectTopMonitor::Show(const std::string& name)
{
    shown = name;
    SetPicture(square, name);
}

void game_StageObjectTopMonitor::Init()
{
    // The variant chooses the layer of the display: 0 the leader's background, 1 the tinted
    // character icon, 2 the scan lines.
    square = MakeMonitorSquare(*this);
    if (square != nullptr && variant == 1)
        square->SetColor(0xffcdcdcdu);
    if (square != nullptr && variant == 2)
        square->SetDrawMode(kDrawScanLines);
    Show("");
    showing = counter = leader = 0;
}

void game_StageObjectTopMonitor::Update()
{
    if (Hub()->GetDidazManager() == nullptr)
        return;
    const bool announcing = CurrentAnnouncement() != DidazDisplays::kAnnounceNone;
    // The leader is looked up again after every 60 updates on show, and also before the first
    // showing. If nobody has rank 0, the former leader stays.
    if ((counter > 0 && counter % 60 == 0) || (counter == 0 && showing == 0 && !announcing)) {
        // From the current leader downwards, wrapping: the last player found with rank 0 leads.
        for (int32_t k = 0; k < GameState::kPlayerCount; ++k) {
            const int32_t p = ((leader - k) % GameState::kPlayerCount + GameState::kPlayerCount) % GameState::kPlayerCount;
            const gameCharacter* c = CharacterOf(p);
            if (c != nullptr && c->GetScoreRank() == 0)
                leader = p;
        }
        counter = 0;
    }
    // The display gives way to announcements and to any phase but play. The counter is kept, so
    // the 60-update cycle goes on from where it stopped.
    if (announcing || SubPhase() != kSubPlay) {
        Show("");
        showing = 0;
        return;
    }
    if (variant == 0) {
        Show("monitor_1stBg_" + IntToText(leader + 1) + "P.hip");
    } else if (variant == 1) {
        const gameCharacter* c = CharacterOf(leader);
        char code[64] = {};
        // The icon's file name is built from the leader's character code, which the character
        // table writes into the buffer.
        if (c != nullptr)
            GetCharaDataTable()->FormatWithCharaCode("%s", c->GetCharaIndex(), code, sizeof code);
        Show(std::string("cmn_icon_a_") + code + ".hip");
    } else {
        Show("monitor_ScanningLine.hip");
    }
    ++counter;
    showing = 1;
}

// ---- Kinds ------------------------------------------------------------------------------------

namespace {

// Passes the stage object's argument on to the constructor. The food monitor takes none, so it has
// its own maker that drops it.
template <class Kind>
game_StageObject* MakeWithArgument(int32_t argument)
{
    return new Kind(argument);
}

game_StageObject* MakeFoodMonitor(int32_t) { return new game_StageObjectFoodMonitor; }

struct DidazKind {
    int32_t typeId;
    game_StageObjectManager::KindMaker maker;
};

// Both functions below walk this table, so a kind added here is registered and unregistered
// together.
constexpr DidazKind kDidazKinds[] = {
    {16, MakeWithArgument<game_StageObjectFoodCart>},      {17, MakeWithArgument<game_StageObjectFoodCart>},
    {18, MakeWithArgument<game_StageObjectFoodFootPanel>}, {19, MakeWithArgument<game_StageObjectFoodFootPanel>},
    {20, MakeWithArgument<game_StageObjectFoodFootPanel>}, {21, MakeWithArgument<game_StageObjectFoodFootPanel>},
    {22, MakeFoodMonitor},                                 {23, MakeWithArgument<game_StageObjectTopMonitor>},
    {24, MakeWithArgument<game_StageObjectTopMonitor>},    {25, MakeWithArgument<game_StageObjectTopMonitor>},
};

} // namespace

void RegisterDidazStageObjectKinds()
{
    for (const DidazKind& k : kDidazKinds)
        game_StageObjectManager::RegisterKind(k.typeId, k.maker);
}

void UnregisterDidazStageObjectKinds()
{
    // Unregistering puts a null maker in place of each kind's own.
    for (const DidazKind& k : kDidazKinds)
        game_StageObjectManager::RegisterKind(k.typeId, nullptr);
}
