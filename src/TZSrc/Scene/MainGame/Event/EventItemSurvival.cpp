// The survival run's displays.
#include "TZSrc/Scene/MainGame/Event/EventItemSurvival.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <random>
#include <utility>

#include "QXLib/Core/QX_CRandom.h"
#include "QXLib/Render/RenderDraw.h"
#include "TZSrc/Scene/Consumer/cons_Draw2D.h"
#include "TZSrc/Scene/Consumer/cons_EtcSprite.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/MainGame/Event/EventItemBanners.h"
#include "TZSrc/Scene/MainGame/Event/EventOwners.h"
#include "TZSrc/Scene/MainGame/game_MainCameraManager.h"
#include "TZSrc/Scene/MainGame/Sprite/BillboardExtent.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "TZSrc/Stage/game_StageObject.h"
#include "TZSrc/Stage/StageObjectData.h"
#include "TZSrc/Survival/SurvivalRunServices.h"
#include "TZSrc/SurvivalHub/HudText.h"

namespace {

// How an overhead text moves: it rises and fades, bounces off to a side (mirrored: to the
// left), or climbs slowly.
enum TextAnimation : int32_t { kTextRise = 0, kTextBounceMirrored = 1, kTextBounce = 2, kTextClimb = 3 };

// The text kinds of the overhead texts: text id, colour, animation.
struct TextKind {
    const char* id;
    // Only the lower 24 bits reach the screen: Draw replaces the top byte with the text's current
    // alpha.
    uint32_t colour;
    TextAnimation animation;
};
// The index is the kind given to PushText. Draw treats kinds 4 and 5 specially by number, so
// moving a row means changing those tests too.
constexpr TextKind kTextKinds[8] = {
    {"DUNEX_GetExp", 0xFF00B900u, kTextRise},
    {"DUNEX_GetMoney", 0xFFFF9C00u, kTextRise},
    {"DUNEX_GetClock", 0xFF00ABFFu, kTextRise},
    {"DUNEX_GetEquip", 0xFFFF9C00u, kTextRise},
    {"Common_Numeric_Value", 0xFFFF0000u, kTextBounceMirrored},
    {"Common_Numeric_Value", 0xFFFF7E00u, kTextBounceMirrored},
    {"Common_Numeric_Value", 0xFFFF0000u, kTextBounce},
    {"DUNEX_GetCarrot", 0xFF00B900u, kTextClimb},
};
// Kinds at or past this count still run in Update as rising texts, but Draw skips them, so the
// table is not read out of range.
constexpr int32_t kTextKindCount = static_cast<int32_t>(std::size(kTextKinds));

// The beats of the texts' timelines: a rising text fades in, holds and fades out; a climbing
// text the same over a longer hold; a bouncing one fades in and ends with its bounce.
constexpr int32_t kRiseFadeIn = 10, kRiseHoldEnd = 50, kRiseEnd = 60;
constexpr int32_t kClimbFadeIn = 10, kClimbHoldEnd = 60, kClimbEnd = 70;
constexpr int32_t kBounceFadeIn = 10, kBounceEnd = 50;

// The bounce's offsets by frame, linear between these frames.
struct BounceKey {
    int32_t frame;
    // World offsets from the followed point; the mirrored animation negates x.
    float x, y;
};
// The last key must reach kBounceEnd, since Update still reads the curve on that frame. The text
// peaks at 0.7 on frame 10, falls to 0.2 by frame 30 and then only drifts sideways.
constexpr BounceKey kBounce[] = {{0, 0.4f, 0.55f},  {5, 0.45f, 0.65f}, {10, 0.5f, 0.7f}, {15, 0.53f, 0.65f},
                                 {30, 0.62f, 0.2f}, {40, 0.68f, 0.2f}, {50, 0.74f, 0.2f}};

// The corners' (x, y) of a 1280 x 720 quad from the camera: each corner turned by the view,
// moved to `at`, projected; false without a camera.
bool ProjectCorners(const game_MainCameraManager* camera, const float at[3], const float local[4][3],
                    float out[12])
{
    if (camera == nullptr)
        return false;
    // Turning the corner before adding the position makes the quad follow the camera's direction
    // while staying centred on `at`. A corner that cannot be projected fails the whole quad and
    // leaves `out` partly written, so callers must not draw after false. Screen fractions become
    // pixels: 0.5 gives x = 640 or y = 360.
    for (int32_t i = 0; i < 4; ++i) {
        float turned[3], world[3], screen[3];
        camera->TransformToView(local[i], turned);
        for (int32_t k = 0; k < std::ssize(world); ++k)
            world[k] = at[k] + turned[k];
        if (!camera->WorldToScreen(world, screen))
            return false;
        out[i * 3] = screen[0] * 1280.0f;
        out[i * 3 + 1] = screen[1] * 720.0f;
        out[i * 3 + 2] = 1.0f;
    }
    return true;
}

} // namespace

// The cast is sound only for a stage object owner, so the kind is tested first and other kinds
// give null.
game_StageObject* KivtanOwnerObject(const game_EventItemBase& item)
{
    return item.GetOwnerKind() == kEventOwnerStageObject ? reinterpret_cast<game_StageObject*>(item.GetOwner())
                                                         : nullptr;
}

// ---- Floor ------------------------------------------------------------------------------------

void game_EventItemKivtanFloor::Create()
{
    // The floor lies under the run (the table's set-up gives every item layer 41 first).
    SetLayer(15);
    SetEndWhenStale(0);
    FixScreenDepth(1.0f);
}

// Stores the corners and texture coordinates that Draw uses, so a new draw scale shows only after
// another call. The longer side repeats the texture instead of stretching it: scales 8 and 2 give
// u = 4 and v = 1. Both scales should be above zero, as the smaller divides the larger.
void game_EventItemKivtanFloor::BuildQuad()
{
    const float a = GetDrawScaleX(), b = GetDrawScaleY();
    float u = 1.0f, v = 1.0f;
    if (a < b)
        v = b / a;
    else if (a > b)
        u = a / b;
    const float uv[4][2] = {{0.0f, 0.0f}, {u, 0.0f}, {0.0f, -v}, {u, -v}};
    const float flat[4][3] = {{-a, -b, 0.0f}, {a, -b, 0.0f}, {-a, b, 0.0f}, {a, b, 0.0f}};
    // The angle is -117 degrees about x, which lays the quad back: a corner at y = -b moves to
    // about 0.45b in y and 0.89b in z.
    const float c = std::cos(-2.0420353f), s = std::sin(-2.0420353f);
    for (int32_t i = 0; i < std::ssize(corners); ++i) {
        corners[i][0] = flat[i][0];
        corners[i][1] = flat[i][1] * c - flat[i][2] * s;
        corners[i][2] = flat[i][1] * s + flat[i][2] * c;
        uvs[i][0] = uv[i][0];
        uvs[i][1] = uv[i][1];
    }
}

void game_EventItemKivtanFloor::Draw()
{
    if (!HasTexture(0))
        return;
    // Only a stage object owner can hide the floor; with another kind of owner it is drawn
    // whenever it has a texture and can be projected.
    if (GetOwnerKind() == kEventOwnerStageObject) {
        const game_StageObject* owner = KivtanOwnerObject(*this);
        if (owner == nullptr || !owner->IsObjectActive())
            return;
    }
    float at[3], quad[12];
    UpdatePositionInto(at);
    if (!ProjectCorners(m_mainCamera, at, corners, quad))
        return;
    const float uv[8] = {uvs[0][0], uvs[0][1], uvs[1][0], uvs[1][1], uvs[2][0], uvs[2][1], uvs[3][0], uvs[3][1]};
    const TextureSlot& slot = GetTextureSlot(0);
    DrawSprite3D(&slot.handle, static_cast<uint32_t>(slot.image), nullptr, 0, nullptr, 1.0f, 0xFFFFFFFFu, 0, 0,
                 0x10006u, static_cast<uint32_t>(GetLayer()), quad, uv, nullptr, nullptr, nullptr, 0, nullptr, 0);
}

// ---- Overhead texts ---------------------------------------------------------------------------

void game_EventItemKivtanOverheadText::Create()
{
    SetEndWhenStale(1);
    for (Entry& e : entries)
        e = Entry{};
    head = tail = 0;
    FixScreenDepth(1.0f);
}

// Adds a text at the tail of a ring whose head is the oldest. At keepLimit the oldest leaves
// first: with a limit of 3 and three texts shown, one goes and the new one makes three again. If
// the ring still holds kShownMax texts, the new one is dropped.
void game_EventItemKivtanOverheadText::PushText(int32_t kind, int32_t value)
{
    // The test for an empty ring matters when keepLimit is 0: without it the head would step past
    // the tail.
    if (Count() > 0 && Count() >= keepLimit)
        head = (head + 1) % kRing;
    if (Count() >= kShownMax)
        return;
    Entry& e = entries[tail];
    // Clears what an earlier text left in this slot, so the new one starts its timeline afresh.
    e = Entry{};
    e.value = value;
    // Stored in a byte, so -1 becomes 255, which Draw skips as an unknown kind.
    e.kind = static_cast<uint8_t>(kind);
    tail = (tail + 1) % kRing;
}

void game_EventItemKivtanOverheadText::Update()
{
    const int32_t n = Count();
    // The item lives as long as it has texts; once the ring is empty it is no longer kept alive.
    if (n > 0)
        KeepAlive();
    bool finished[kRing] = {};
    for (int32_t i = 0; i < n; ++i) {
        Entry& e = entries[(head + i) % kRing];
        // Counted before use, so a text's first update is frame 1.
        const int32_t f = ++e.frame;
        const TextAnimation animation = e.kind < kTextKindCount ? kTextKinds[e.kind].animation : kTextRise;
        if (animation == kTextRise) {
            // Stacks rising texts 0.5 apart with the newest lowest: of three texts, the oldest
            // gets 1.0, the next 0.5 and the newest 0. The count n covers other kinds too.
            const float base = 0.5f * static_cast<float>(n - i - 1);
            if (f <= kRiseFadeIn) {
                // Frame 5 gives a height of 1.5 above the stacking base and an alpha of 127; frame
                // 10 gives 2.0 and 255, where the next ramp takes over without a jump.
                e.targetY = 1.0f + static_cast<float>(f) / float{kRiseFadeIn} + base;
                e.alpha = static_cast<uint8_t>(255 * f / kRiseFadeIn);
            } else if (f <= kRiseHoldEnd) {
                e.targetY = event_ramp::Ramp(f, kRiseFadeIn, kRiseHoldEnd, 2.0f, 2.3f) + base;
                e.alpha = 255;
            } else if (f <= kRiseEnd) {
                e.targetY = event_ramp::Ramp(f, kRiseHoldEnd, kRiseEnd, 2.3f, 2.4f) + base;
                e.alpha = static_cast<uint8_t>(event_ramp::RampInt(f, kRiseHoldEnd, kRiseEnd, 255, 0));
            } else {
                finished[i] = true;
            }
            // It rises by at most 0.1 a frame and drops at once.
            if (f == 1)
                e.y = e.targetY;
            else
                e.y += std::min(e.targetY - e.y, 0.1f);
        } else if (animation == kTextClimb) {
            if (f > kClimbEnd) {
                finished[i] = true;
                continue;
            }
            // Climbs 0.01 a frame, from 0.4 at frame 10 to 1.0 at frame 70, with no regard to the
            // other texts.
            e.y = 0.3f + 0.1f * static_cast<float>(f) / 10.0f;
            e.alpha = static_cast<uint8_t>(f <= kClimbFadeIn    ? event_ramp::RampInt(f, 0, kClimbFadeIn, 0, 255)
                                           : f <= kClimbHoldEnd ? 255
                                                                : event_ramp::RampInt(f, kClimbHoldEnd, kClimbEnd, 255, 0));
        } else {
            if (f > kBounceEnd) {
                finished[i] = true;
                continue;
            }
            // Finds the two keys around the frame, stopping early enough that k + 1 stays in the
            // table. Frame 12 lies between the keys at 10 and 15, two fifths of the way, giving y
            // = 0.68 and x = 0.512.
            size_t k = 0;
            while (k + 2 < std::size(kBounce) && f > kBounce[k + 1].frame)
                ++k;
            const BounceKey& a = kBounce[k];
            const BounceKey& b = kBounce[k + 1];
            const float x = event_ramp::Ramp(f, a.frame, b.frame, a.x, b.x);
            e.y = event_ramp::Ramp(f, a.frame, b.frame, a.y, b.y);
            e.x = animation == kTextBounceMirrored ? -x : x;
            // No fade at the end: a bouncing text stays opaque until it is removed after frame 50.
            e.alpha = static_cast<uint8_t>(f <= kBounceFadeIn ? 255 * f / kBounceFadeIn : 255);
        }
    }
    // The finished texts leave the ring wherever they stand (the kinds last differently: a
    // younger short text must not take an older long one with it), the others keep order.
    int32_t kept = 0;
    // Packs the remaining texts towards the head. `kept` is never ahead of `i`, so no entry is
    // overwritten before it has been read. With the second of three finished, the third moves into
    // its place and the tail steps back by one.
    for (int32_t i = 0; i < n; ++i)
        if (!finished[i])
            entries[(head + kept++) % kRing] = entries[(head + i) % kRing];
    tail = (head + kept) % kRing;
}

void game_EventItemKivtanOverheadText::Draw()
{
    float at[3];
    UpdatePositionInto(at);
    for (int32_t i = 0; i < Count(); ++i) {
        const Entry& e = entries[(head + i) % kRing];
        if (e.kind >= kTextKindCount)
            continue;
        const TextKind& kind = kTextKinds[e.kind];
        // The animation offset is added in the world before projecting, so its size on screen
        // depends on the camera.
        const float world[3] = {at[0] + e.x, at[1] + e.y, at[2]};
        float screen[2];
        // A text that cannot be projected is only left out of this frame; Update keeps running its
        // timeline.
        if (!EventItemScreenPoint(m_mainCamera, world, screen))
            continue;
        HudTextParam text;
        text.textId = kind.id;
        text.number = e.value;
        text.size = e.kind == 5 ? 50.0f : 40.0f;
        text.layer = 51;
        text.verticalAlign = text.horizontalAlign = 1;
        text.x = screen[0], text.y = screen[1];
        // Outline and fill carry the same alpha so that they fade together.
        const uint32_t alpha = static_cast<uint32_t>(e.alpha) << 24;
        const uint32_t outline = alpha | (e.kind == 5 ? 0xFFFF00u : 0xFFFFFFu);
        DrawHudText(text, outline, alpha | (kind.colour & 0xFFFFFFu), 2.0f, e.kind == 4 ? 4 : 8);
    }
}

// ---- HP gauge ---------------------------------------------------------------------------------

void game_EventItemKivtanHPGauge::Create()
{
    SetEndWhenStale(1);
    frameCounter = 0;
    // -1 means no value has been given yet; until SetHP is called the trail stays still and
    // nothing is drawn.
    lastChange = -1;
    hp = maximum = trail = trailStep = 0.0f;
    set = 0;
    FixScreenDepth(1.0f);
}

// Sets the new value and starts the delayed trail behind it. From a trail of 100, a drop to 40
// gives a step of 6; after the wait, the trail needs ten updates to reach 40. Another hit on the
// way restarts the wait and takes a tenth of the gap left from where the trail stands.
void game_EventItemKivtanHPGauge::SetHP(int32_t value, int32_t max)
{
    hp = static_cast<float>(value > 0 ? value : 0);
    maximum = static_cast<float>(max);
    // On the first call the trail starts from the maximum, so the first loss is shown as a drop
    // from a full bar.
    if (set == 0)
        trail = maximum, set = 1;
    trailStep = (trail - hp) * 0.1f;
    lastChange = frameCounter;
}

void game_EventItemKivtanHPGauge::Update()
{
    // Once the value is 0 and the trail has drained, the gauge is no longer kept alive. The exact
    // comparison works because the max below lands the trail on hp itself, not near it.
    if (trail != 0.0f)
        KeepAlive();
    // The trail waits until five frames after the last change before it moves.
    if (lastChange >= 0 && frameCounter - lastChange >= 5)
        trail = std::max(hp, trail - trailStep);
    ++frameCounter;
}

void game_EventItemKivtanHPGauge::Draw()
{
    // Shown up to 60 frames after the last change and then hidden, though the item may live on.
    // The test of the maximum also guards the divisions below.
    if (lastChange < 0 || frameCounter - lastChange > 60 || maximum <= 0.0f)
        return;
    EtcSpriteParam bar;
    if (!bar.SetTexture("cmn_white.hip"))
        return;
    float at[3], screen[2];
    UpdatePositionInto(at);
    if (!EventItemScreenPoint(m_mainCamera, at, screen))
        return;
    // x is the bar's left edge, as centring is off, so half of the 66.67 width is taken off to put
    // the bar in the middle.
    bar.x = screen[0] - 33.33335f;
    bar.y = screen[1];
    bar.centred = 0;
    bar.layer = 51;
    bar.scaleY = 10.666672f / 64.0f;
    // The order matters: black background, white trail, then red value on top, so that white shows
    // only where the trail is longer. A value of 40 out of 100 gives a red bar 26.67 wide.
    const std::pair<float, uint32_t> bars[3] = {
        {66.6667f, 0xFF000000u}, {trail / maximum * 66.6667f, 0xFFFFFFFFu}, {hp / maximum * 66.6667f, 0xFFFF0000u}};
    for (const auto& [width, colour] : bars) {
        // Width over 64 is the scale; an empty bar is skipped.
        bar.scaleX = width / 64.0f;
        bar.colour = colour;
        if (width > 0.0f)
            DrawEtcSprite(bar);
    }
}

// ---- Light ------------------------------------------------------------------------------------

void game_EventItemKivtanLight::Create()
{
    SetLayer(15);
    SetEndWhenStale(0);
    scroll = 0.0f;
    frames = 0;
    int32_t image = 0;
    // A failed lookup leaves -1, which Draw tests before using the handle.
    if (!GAME_CETCManager::GetInstance().FindTexture("kivtan_bonus_light.hip", &texture, &image, nullptr, nullptr))
        texture = -1;
    FixScreenDepth(1.0f);
}

void game_EventItemKivtanLight::Update()
{
    KeepAlive();
    // The pattern jumps by 640 on the first update and then on each 15th after it, and stands
    // still in between.
    if (frames % 15 == 0)
        scroll -= 640.0f;
    ++frames;
    // The distance from the camera to the light at x = 250, which Draw uses too, is held between
    // -15 and -10 and sets the alpha. A camera at 265 or beyond gives 255, one at 262.5 gives 127,
    // and one at 260 or less gives 0. Without a camera the distance clamps to -10, so the light is
    // invisible.
    const float x = 250.0f - (m_mainCamera != nullptr ? m_mainCamera->GetCameraPosX() : 0.0f);
    lightX = x < -15.0f ? -15.0f : x > -10.0f ? -10.0f : x;
    const float a = (1.0f - (lightX + 15.0f) * 0.2f) * 255.0f;
    SetColor(static_cast<uint32_t>(a < 0.0f ? 0.0f : a > 255.0f ? 255.0f : a) << 24 | 0x00FFFFFFu);
}

void game_EventItemKivtanLight::Draw()
{
    if (texture == -1)
        return;
    const float world[3] = {250.0f, 0.0f, 10.0f};
    float screen[2];
    if (!EventItemScreenPoint(m_mainCamera, world, screen))
        return;
    // Only the projected x is used; the height on screen is fixed.
    DrawImageRotated(texture, screen[0] - 5.0f, -140.0f, 25600.012f, 720.0004f, 0.14f, GetLayer(), GetColor(), 1,
                     scroll + 1024.0f, 128.0f, 4.0f, 4.0f, nullptr, 0);
}

// ---- Enemy cluster ----------------------------------------------------------------------------

void game_EventItemKivtanEnemyCluster::Create()
{
    SetEndWhenStale(1);
    // The swarm's places are shuffled afresh each time (a picture only: the match's own
    // random streams are not drawn from but for the small jitter below).
    int32_t order[16];
    for (int32_t i = 0; i < std::ssize(order); ++i)
        order[i] = i;
    std::mt19937 shuffle(std::random_device{}());
    // Swaps each place with a random one at or before it, itself included, which makes every order
    // equally likely.
    for (int32_t i = 1; i < std::ssize(order); ++i) {
        std::uniform_int_distribution<int32_t> pick(0, i);
        std::swap(order[i], order[pick(shuffle)]);
    }
    for (int32_t i = 0; i < kMembers; ++i) {
        Member& m = members[i];
        m = Member{};
        // The shuffled number picks a cell of a 4 x 4 grid with rows and columns from -2 to 1, so
        // kMembers must not exceed 16. Cell 6 is row -1, column 0: z = -0.4 and x = 0.1 before a
        // jitter of up to 0.12 each way. The -0.1 per row slants the grid.
        const int32_t v = order[i];
        const float row = static_cast<float>(v / 4 - 2), column = static_cast<float>(v % 4 - 2);
        // Two draws per member, z before x; another number or order of calls would change what
        // later draws from that generator return.
        const float jz = static_cast<float>(GetRandRange(-20, 20, 0)) * 0.006f;
        const float jx = static_cast<float>(GetRandRange(-20, 20, 0)) * 0.006f;
        m.offset[2] = row * 0.4f + jz;
        m.offset[0] = column * 0.65f - 0.1f * row + jx;
        m.offset[1] = 0.5f;
    }
    memberCount = kMembers;
}

// Sends the last n standing members flying and keeps the lower indices standing. Asking for more
// than are left takes those that remain; n is expected to be zero or more.
void game_EventItemKivtanEnemyCluster::RemoveMembers(int32_t n)
{
    const int32_t c = memberCount;
    const int32_t next = c - n > 0 ? c - n : 0;
    for (int32_t i = c - 1; i >= next; --i) {
        Member& m = members[i];
        // Start speeds of 0.15 to 0.195 a frame, sideways and upwards, drawn separately so that
        // the members scatter.
        m.velocity[0] = static_cast<float>(GetRandRange(50, 65, 0)) * 0.003f;
        m.velocity[1] = static_cast<float>(GetRandRange(50, 65, 0)) * 0.003f;
        m.flying = 1;
        m.flightFrame = 0;
    }
    memberCount = next;
}

void game_EventItemKivtanEnemyCluster::Update()
{
    float follow[3];
    UpdatePositionInto(follow);
    const float* offset = GetOffsetVector();
    int32_t gone = 0;
    for (Member& m : members) {
        if (m.gone != 0) {
            ++gone;
            continue;
        }
        if (m.flying == 0) {
            // A standing member's anchor follows the owner with the item's offset taken out,
            // because Draw adds it back. Once flying, a member keeps its last anchor, so its arc
            // does not move with the owner.
            for (int32_t k = 0; k < std::ssize(m.anchor); ++k)
                m.anchor[k] = follow[k] - offset[k];
            continue;
        }
        for (int32_t k = 0; k < std::ssize(m.offset); ++k)
            m.offset[k] += m.velocity[k];
        // Gravity, applied after the move. A member starting at height 0.5 with a speed of 0.15
        // drops below 0 on its 34th update, so it blinks for roughly the last third of the flight.
        m.velocity[1] -= 0.01f;
        // A flying member blinks (two frames shown, two hidden) from its blink frame on; its
        // frame count stops at the byte's top.
        constexpr int32_t kBlinkFrom = 20, kBlinkPeriod = 4, kBlinkShown = 2;
        if (m.flightFrame >= kBlinkFrom)
            m.alpha = (m.flightFrame - kBlinkFrom) % kBlinkPeriod >= kBlinkShown ? 0 : 255;
        // Height here is the member's own offset, not the world's. A gone member is counted in
        // this same update and stays gone until Create.
        if (m.offset[1] < 0.0f)
            m.gone = 1, ++gone;
        if (m.flightFrame < UINT8_MAX)
            ++m.flightFrame;
    }
    // The last member gone, the swarm is not kept alive and ends.
    if (gone < kMembers)
        KeepAlive();
}

void game_EventItemKivtanEnemyCluster::Draw()
{
    const game_StageObject* owner = KivtanOwnerObject(*this);
    // Without an owner of the stage object kind there is no sprite to show, as the members all use
    // the picture from that object's data.
    const StageObjectData* data = owner != nullptr ? owner->GetData() : nullptr;
    if (data == nullptr || m_mainCamera == nullptr)
        return;
    const float* offset = GetOffsetVector();
    for (const Member& m : members) {
        if (m.gone != 0)
            continue;
        const float at[3] = {m.anchor[0] + offset[0] + m.offset[0], m.anchor[1] + offset[1] + m.offset[1],
                             m.anchor[2] + offset[2] + m.offset[2]};
        float half[2], anchor[4];
        // Each member is sized and projected by itself, so one that fails is skipped and the rest
        // are still drawn.
        if (!CalcBillboardHalfExtent(64.0f, 64.0f, at, m_mainCamera, half, anchor))
            continue;
        const float local[4][3] = {{-half[0], -half[1], 0.0f}, {half[0], -half[1], 0.0f}, {-half[0], half[1], 0.0f},
                                   {half[0], half[1], 0.0f}};
        float quad[12];
        if (!ProjectCorners(m_mainCamera, at, local, quad))
            continue;
        const float uv[8] = {0.0f, 0.0f, 1.0f, 0.0f, 0.0f, -1.0f, 1.0f, -1.0f};
        // A blinking member in its hidden frames is still submitted, with an alpha of 0.
        DrawSprite3D(&data->SpriteHandles[0], static_cast<uint32_t>(data->SpriteHandles[2]), nullptr, 0, nullptr,
                     anchor[2] + 0.00005f, static_cast<uint32_t>(m.alpha) << 24 | 0x00FFFFFFu, 0, 0, 7u, 46u, quad, uv,
                     nullptr, nullptr, nullptr, 0, nullptr, 0);
    }
}

// ---- Reward guide -----------------------------------------------------------------------------

void game_EventItemKivtanRewardGuide::Create()
{
    SetEndWhenStale(1);
    FixScreenDepth(1.0f);
}

void game_EventItemKivtanRewardGuide::Draw()
{
    const game_StageObject* owner = KivtanOwnerObject(*this);
    const StageObjectData* data = owner != nullptr ? owner->GetData() : nullptr;
    if (data == nullptr)
        return;
    float at[3];
    UpdatePositionInto(at);
    // The followed z moves the guide up the screen by 58 pixels a unit: z = 1 puts the frame at
    // 295.33 instead of 353.33. The picture below uses the same shift, so the two stay together.
    const float z = at[2];
    EtcSpriteParam frame;
    // If the frame's texture is not found, the object's picture is still drawn.
    if (frame.SetTexture("Survival_RewardsWin.hip")) {
        frame.x = 1146.6672f;
        frame.y = 353.3335f - 58.0f * z;
        frame.depth = 0.5f;
        frame.layer = 142;
        frame.centred = 0;
        frame.scaleX = frame.scaleY = 5.0f;
        DrawEtcSprite(frame);
    }
    const int32_t image[2] = {data->SpriteHandles[0], data->SpriteHandles[2]};
    DrawPaletteSprite(image, 1141.3339f, 330.6668f - 58.0f * z, 0.5f, 0xFFFFFFFFu, 142, 1.5f, 1.5f);
}

// ---- Boss meter -------------------------------------------------------------------------------

void game_EventItemKivtanBossDestroyMeter::Draw()
{
    if (shown == 0)
        return;
    const game_KivtanInherentManager* run = game_MainGameCommon::GetInstance()->GetKivtanManager();
    float at[3];
    UpdatePositionInto(at);
    // The text is anchored 9.5 further along z than the followed point, and nothing is drawn if
    // that point cannot be projected.
    const float world[3] = {at[0], at[1], at[2] + 9.5f};
    float screen[2];
    if (run == nullptr || !EventItemScreenPoint(m_mainCamera, world, screen))
        return;
    HudTextParam text;
    text.textId = "DUNEX_Event_005";
    // The remaining distance along x, cut to a whole number: 250.9 shows as 250.
    text.number = static_cast<int32_t>(run->GetBossDistance() - at[0]);
    text.size = 40.0f;
    text.layer = 51;
    text.x = screen[0], text.y = screen[1];
    DrawHudText(text, 0xFFFFFFFFu, 0xFFFF0000u, 2.0f, 12);
}
