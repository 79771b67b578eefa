/*
 * Runs a one-shot trap: a touch starts a countdown, and when it ends the gimmick fires once. The
 * base class drives this through hooks, with SetUp choosing pictures and delay, OnTriggered
 * reacting to the touch, Fire releasing the result and UpdateKind running on each update. The
 * secret panel picks a random surprise at set-up and either launches six items or throws out rings
 * of coins. Coins are tracked as hops by handle until they land, and those still in flight are
 * removed on release.
 */
#include "TZSrc/Stage/game_StageObjectGimmick.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include "QXLib/Core/QX_CRandom.h"
#include "TZSrc/Scene/MainGame/Event/game_EventManager.h"
#include "TZSrc/Scene/InGame/InGameHudServices.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "TZSrc/Stage/StageObjectData.h"
#include "TZSrc/Stage/detail/RunObjectKit.h"
#include "TZSrc/Stage/game_StageObjectManager.h"

namespace {

constexpr int32_t kRandomStream = 1;
constexpr float kDegrees = std::numbers::pi_v<float> / 180.0f;
// The launched items: the state word the items take when launched, their frames.
constexpr int32_t kLaunchState = 33;
constexpr int32_t kBurstFrames = 1200;
constexpr int32_t kRingFrames = 40;
// The launch loops step by a fixed 60 degrees, so six items close the circle; a different count
// needs a different step.
constexpr int32_t kRingItems = 6;
// The coin kinds of the rings.
constexpr int32_t kCoinIron = 8, kCoinGold = 9, kCoinRainbow = 10;

// The two later pictures of a surprise: the first goes up at the touch, the second when the delay
// has run out.
struct Surprise {
    const char* revealed;
    const char* fired;
};
// The row number is the surprise number and must match the cases in Fire: row 5, the iron coin,
// goes with case 5.
constexpr Surprise kFaces[game_StageObjectGimmickSecret::kSurprises] = {
    {"gmk_banana00.hip", "gmk_banana01.hip"},          {"gmk_balloon00.hip", "gmk_balloon01.hip"},
    {"gmk_penguin00.hip", "gmk_penguin01.hip"},        {"gmk_slime00.hip", "gmk_slime01.hip"},
    {"gmk_snowman00.hip", "gmk_snowman01.hip"},        {"gmk_coin_iron00.hip", "gmk_coin_iron01.hip"},
    {"gmk_coin_gold00.hip", "gmk_coin_gold01.hip"},    {"gmk_coin_rainbow00.hip", "gmk_coin_rainbow01.hip"},
};
constexpr const char* kHiddenFace = "gmk_secret00.hip";

game_EventManager* Events() { return game_MainGameCommon::GetInstance()->GetEventManager(); }

bool TextureLoaded(const char* name)
{
    int32_t handle = -1, image = 0;
    return GAME_CETCManager::GetInstance().FindTexture(name, &handle, &image, nullptr, nullptr);
}

}  // namespace

// ---- Base ---------------------------------------------------------------------------------

void game_StageObjectGimmick::Init()
{
    m_triggered = 0;
    m_armed = 1;
    m_triggerPlayer = -1;
    m_counter = 0;
    m_delay = 0;
    m_textureA = m_textureB = nullptr;
    m_panel = nullptr;
    StoreStateWord();
    // SetUp comes last because it fills in the delay, textures and panel cleared above.
    SetUp();
}

void game_StageObjectGimmick::StoreStateWord()
{
    // The pattern manager's nearest-gimmick search reads the trigger from the kind work.
    std::memcpy(GetKindWork(), &m_triggered, sizeof m_triggered);
}

void game_StageObjectGimmick::Update()
{
    // The counter starts with the touch and keeps running after the shot, since UpdateKind
    // measures the coins' flight from it. With a delay of 3 the third update after the touch
    // fires; clearing m_armed prevents a second shot.
    if (m_triggered != 0) {
        ++m_counter;
        if (m_armed != 0 && m_counter >= m_delay) {
            Fire(m_triggerPlayer);
            m_armed = 0;
            if (m_panel != nullptr)
                m_panel->SetColor(kFiredColour);
        }
    }
    // Runs after the shot, so coins made in Fire get their first placement in the same update.
    UpdateKind();
}

void game_StageObjectGimmick::OnRelease()
{
    if (m_panel != nullptr) {
        if (game_EventManager* events = Events())
            events->DeleteEventItemsOf(this);
    }
    m_panel = nullptr;
    ReleaseKind();
}

int32_t game_StageObjectGimmick::OnTouch(int32_t player)
{
    // The first touch wins: later ones are ignored until Init clears the flag, so the stored
    // player stays the one who set it off.
    if (m_triggered != 0)
        return 0;
    m_triggerPlayer = player;
    m_triggered = 1;
    StoreStateWord();
    OnTriggered();
    if (m_panel != nullptr && m_textureB != nullptr)
        m_panel->AttachObject(0, m_textureB, 0.0f);
    return 0;
}

// ---- Secret panel -------------------------------------------------------------------------

const char* game_StageObjectGimmickSecret::RevealedFace(int32_t surprise)
{
    return surprise >= 0 && surprise < kSurprises ? kFaces[surprise].revealed : nullptr;
}

const char* game_StageObjectGimmickSecret::FiredFace(int32_t surprise)
{
    return surprise >= 0 && surprise < kSurprises ? kFaces[surprise].fired : nullptr;
}

void game_StageObjectGimmickSecret::SetUp()
{
    m_surprise = static_cast<uint8_t>(GetRandRange(0, kSurprises - 1, kRandomStream));
    m_textureA = kHiddenFace;
    m_textureB = RevealedFace(m_surprise);
    // Without an event manager or panel the gimmick still triggers and fires; the base class tests
    // m_panel before using it.
    if (game_EventManager* events = Events()) {
        m_panel = events->CreateEventItemOf(this, kSquareKind, GetPositionConst(), true);
        if (m_panel != nullptr) {
            m_panel->AttachObject(0, m_textureA, 0.0f);
            m_panel->SetPhase(1);
            m_panel->SetScaleVector(2.0f, 1.0f, 2.0f);
            m_panel->SetAreaParam1(0.01f);
        }
    }
    const float box[3] = {2.0f, 0.2f, 2.0f};
    SetCollisionBox(box);
    m_delay = kDelay;
}

void game_StageObjectGimmickSecret::OnTriggered()
{
    if (InGameHudServices* hud = GetInGameHudServices())
        hud->SetGimmickMark(GetHandle());
    PlayEffect("eskill_magic_s", GetPositionConst(), 1, 0, 0, 0, 0, 1.0f, -1);
}

void game_StageObjectGimmickSecret::Fire(int32_t player)
{
    (void)player;
    const char* fired = FiredFace(m_surprise);
    // The fired picture replaces the revealed one if it is loaded; otherwise the revealed one
    // stays up.
    if (m_panel != nullptr && fired != nullptr && TextureLoaded(fired))
        m_panel->AttachObject(0, fired, 0.0f);
    switch (m_surprise) {
    case 0: ItemBurst(4, 0.15f, 0.2f); break;
    case 1: ItemBurst(7, 0.15f, 0.2f); break;
    case 2: ItemRing(2); break;
    case 3: ItemRing(3); break;
    case 4: ItemBurst(16, 0.12f, 0.16f); break;   // lower and slower
    case 5: CoinRing(kCoinIron, 30); break;
    case 6: CoinRing(kCoinGold, 10); break;
    default: CoinRing(kCoinRainbow, 5); break;
    }
}

void game_StageObjectGimmickSecret::ItemBurst(int32_t kind, float horizontal, float vertical)
{
    game_MainGameCommon* hub = game_MainGameCommon::GetInstance();
    const float* at = GetPositionConst();
    const float from[3] = {at[0], at[1] + 0.1f, at[2]};
    for (int32_t i = 0; i < kRingItems; ++i) {
        // Six directions 60 degrees apart with the same upward speed. For item 1 with horizontal
        // 0.15 the velocity is about (0.075, vertical, 0.13).
        const float a = static_cast<float>(60 * i) * kDegrees;
        const float velocity[3] = {horizontal * std::cos(a), vertical, horizontal * std::sin(a)};
        const int32_t id = hub->CreateItem(kind, 0);
        if (id < 0)
            continue;
        hub->SetItemAirImage(m_triggerPlayer, id);
        SpawnItem(id, kLaunchState, from, velocity, kBurstFrames, 0, 1, 0);
    }
}

// Unlike ItemBurst, this sends the items out level, passes 40 frames instead of 1200 and sets no
// air image.
void game_StageObjectGimmickSecret::ItemRing(int32_t kind)
{
    game_MainGameCommon* hub = game_MainGameCommon::GetInstance();
    const float* at = GetPositionConst();
    const float from[3] = {at[0], at[1] + 0.1f, at[2]};
    for (int32_t i = 0; i < kRingItems; ++i) {
        const float a = static_cast<float>(60 * i) * kDegrees;
        const float velocity[3] = {0.2f * std::cos(a), 0.0f, 0.2f * std::sin(a)};
        const int32_t id = hub->CreateItem(kind, 0);
        if (id >= 0)
            SpawnItem(id, kLaunchState, from, velocity, kRingFrames, 0, 1, 0);
    }
}

void game_StageObjectGimmickSecret::CoinRing(int32_t type, int32_t count)
{
    game_StageObjectManager* objects = stage_kit::StageObjects();
    if (objects == nullptr)
        return;
    const float* at = GetPositionConst();
    const float start[3] = {at[0], at[1] + 0.1f, at[2]};
    float radius = 2.0f;
    for (int32_t i = 0; i < count; ++i) {
        // The radius grows at the start of each new ring of five, and i > 0 keeps the first ring
        // at 2.0. For coin 7 the radius is 2.5 and the angle 36 + 504 = 540 degrees, the same as
        // 180. Thirty coins make six rings, out to 4.5.
        if (i > 0 && i % 5 == 0)
            radius += 0.5f;
        // Every other ring of five is turned by half a step.
        const float turn = (i / 5) % 2 == 1 ? 36.0f : 0.0f;
        const float a = (turn + static_cast<float>(i * 72)) * kDegrees;
        game_StageObject* coin = objects->CreateObjectAt(type, GetData()->ResourceManager, start);
        if (coin == nullptr)
            continue;
        coin->SetCollisionSphere(1.0f);
        if (objects->AddObject(coin, true, true) != 0) {
            // A full manager: the coin is not made.
            coin->Release();
            delete coin;
            continue;
        }
        // Keeps the handle rather than the pointer, so a coin removed in flight is simply not
        // found later.
        Hop hop;
        hop.handle = coin->GetHandle();
        for (int k = 0; k < 3; ++k)
            hop.start[k] = start[k];
        hop.target[0] = start[0] + radius * std::cos(a);
        hop.target[1] = start[1];
        hop.target[2] = start[2] + radius * std::sin(a);
        hop.arc = kArcHeight;
        m_hops.push_back(hop);
    }
}

void game_StageObjectGimmickSecret::UpdateKind()
{
    if (m_armed != 0 || m_hops.empty())
        return;
    game_StageObjectManager* objects = stage_kit::StageObjects();
    const int32_t d = m_counter - m_delay;
    // Each coin gets Break on every update of its flight and Repair once here. Clearing the list
    // lets go of the coins, so ReleaseKind no longer removes them.
    if (d >= kHopFrames) {
        for (const Hop& hop : m_hops) {
            if (game_StageObject* coin = objects != nullptr ? objects->FindByHandle(hop.handle) : nullptr)
                coin->Repair();
        }
        m_hops.clear();
        return;
    }
    // t is the share of the flight done. At t = 0.25 u is 1.5 and v 0.3, on the main arc; at t =
    // 0.9 u is 5.4 and v 0.4, on the bounce at a tenth of the height.
    const float t = static_cast<float>(d) / static_cast<float>(kHopFrames);
    const float u = 6.0f * t;
    for (const Hop& hop : m_hops) {
        game_StageObject* coin = objects != nullptr ? objects->FindByHandle(hop.handle) : nullptr;
        if (coin == nullptr)
            continue;
        // Up and down over the first five sixths, then a small bounce.
        float v = u / 5.0f, h = hop.arc;
        if (v > 1.0f) {
            v = u - 5.0f;
            h = hop.arc * 0.1f;
        }
        v = std::clamp(v, 0.0f, 1.0f);
        coin->Break();
        float* p = coin->GetPosition();
        p[0] = t * hop.target[0] + (1.0f - t) * hop.start[0];
        p[2] = t * hop.target[2] + (1.0f - t) * hop.start[2];
        p[1] = t * hop.target[1] + (1.0f - t) * hop.start[1] + std::sin(v * std::numbers::pi_v<float>) * h;
    }
}

void game_StageObjectGimmickSecret::ReleaseKind()
{
    game_StageObjectManager* objects = stage_kit::StageObjects();
    // Removes the coins still in flight; landed ones have left m_hops and are not touched.
    for (const Hop& hop : m_hops) {
        if (game_StageObject* coin = objects != nullptr ? objects->FindByHandle(hop.handle) : nullptr)
            objects->RemoveObject(coin);
    }
    m_hops.clear();
}
