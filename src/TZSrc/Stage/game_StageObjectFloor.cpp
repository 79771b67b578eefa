/*
 * Turns contact with floor-like stage objects into effects on characters and runs the objects' own
 * animation. The square floors share one path: OnTouch records the player in a bit mask, Enters
 * compares it with the mask of the previous update, and a fresh entry reaches the kind's OnEnter.
 * This depends on RollMasks running once per update. The slime splash creates separate piece
 * objects, keeps their handles and moves them until they settle, while contact is handled by the
 * pieces themselves.
 */
#include "TZSrc/Stage/game_StageObjectFloor.h"

#include <cmath>
#include <numbers>

#include "TZSrc/Character/ActionIds.h"
#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/Scene/MainGame/Event/game_EventManager.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "TZSrc/Stage/StageObjectData.h"
#include "TZSrc/Stage/detail/RunObjectKit.h"
#include "TZSrc/Stage/game_StageObjectManager.h"

namespace {
constexpr int32_t kSplashFrames = 30;
constexpr int32_t kPieceSettledAnim = 3;

game_EventManager* Events() { return game_MainGameCommon::GetInstance()->GetEventManager(); }
}  // namespace

// ---- Square floors ----------------------------------------------------------------------

void game_StageObjectSquareFloor::Init()
{
    float* scale = GetScale();
    scale[1] = 0.3f;
    // The picture is optional: without a manager or an event item the floor has no square, but
    // OnTouch still works.
    game_EventManager* events = Events();
    if (events == nullptr)
        return;
    game_EventBase* square = events->CreateEventItemOf(this, kSquareKind, GetPositionConst(), true);
    if (square == nullptr)
        return;
    square->AttachObject(0, m_texture, 0.0f);
    square->SetPhase(1);
    square->SetScaleVector(m_squareScale, 1.0f, m_squareScale);
    if (m_rotated) {
        // The object's rotation is in radians and the event item is given degrees, so pi/2 becomes
        // 90.
        const float* r = GetRotation();
        square->SetRotation(r[0] * 180.0f / std::numbers::pi_v<float>, r[1] * 180.0f / std::numbers::pi_v<float>, r[2] * 180.0f / std::numbers::pi_v<float>);
    }
}

void game_StageObjectSquareFloor::DeleteSquare()
{
    if (game_EventManager* events = Events())
        events->DeleteEventItemsOf(this);
}

// A bit lives on for one roll as the previous mask and is gone after the second unless the player
// touches again, so stepping off for a full update makes the return a new entry.
void game_StageObjectSquareFloor::RollMasks()
{
    m_previousMask = m_mask;
    m_mask = 0;
}

bool game_StageObjectSquareFloor::Enters(int32_t player)
{
    // One bit per player 0 to 7; player 2 has the value 4. An index outside that range is not
    // tracked and counts as an entry on each call.
    if (player >= 0 && player <= 7) {
        const uint8_t bit = static_cast<uint8_t>(1u << player);
        // The bit is set even when the entry is refused; otherwise a standing player would count
        // as new on every second frame.
        m_mask |= bit;
        if (m_previousMask & bit)
            return false;   // still standing on it
    }
    return true;
}

int32_t game_StageObjectSquareFloor::OnTouch(int32_t player)
{
    if (!Enters(player))
        return 0;
    if (gameCharacter* character = stage_kit::PlayerCharacter(player))
        OnEnter(*character);
    return 0;
}

void game_StageObjectSpeedFloor::OnEnter(gameCharacter& character) { character.OnBoostFloor(GetPositionConst()); }

void game_StageObjectStaminaHeal::OnEnter(gameCharacter& character) { character.OnFloorKind7(GetPositionConst()); }

int32_t game_StageObjectSlipArea::OnTouch(int32_t player)
{
    if (m_wearingOut)
        return 0;
    return game_StageObjectSquareFloor::OnTouch(player);
}

void game_StageObjectSlipArea::OnEnter(gameCharacter& character)
{
    // The status comes before the count, so the character whose entry starts the wear-out still
    // gets it. Entries are counted across players: two players entering once each are enough.
    character.SetStatus(kStatusHitReaction);
    m_entries += 1;
    if (m_entries > 1) {
        m_wearingOut = 1;
        m_timer = kWearOutFrames;
    }
}

void game_StageObjectSlipArea::Update()
{
    if (!m_wearingOut) {
        RollMasks();
        return;
    }
    // The timer starts at 60, so the toggle runs at 60, 55 and so on down to 5, twelve times, and
    // the object is killed on the 60th update.
    if (m_timer % kBlinkStep == 0) {
        if (IsObjectActive())
            Hide();
        else
            Show();
    }
    m_timer -= 1;
    if (m_timer <= 0) {
        DeleteSquare();
        Kill();
    }
}

// ---- Trampoline and stairs -----------------------------------------------------------------

void game_StageObjectTrampoline::Init()
{
    CreateModel("obj_trampoline01");
    SetMeshName("trampoline_col.fod");
    LoadOwnMesh();
}

int32_t game_StageObjectTrampoline::OnTouch(int32_t player)
{
    gameCharacter* character = stage_kit::PlayerCharacter(player);
    if (character == nullptr || !character->IsStatus(kStatusAirHop))
        return 0;
    // In the basket game a character that holds nothing is launched here unless its action is
    // already in one of the two jump ranges. One that holds something gets no launch from this
    // method, and in the dash to dunk range the bounce motion is skipped too.
    if (GetGameType() == kGameTypeBasket) {
        const uint16_t action = character->GetActionNo();
        const bool jumping = (action >= kActionBasketBoostJumpStart && action <= kActionBasketBoostFall) || (action >= kActionBasketJumpStart && action <= kActionBasketJumpFall);
        if (!character->IsStatus(kStatusHolding)) {
            if (jumping)
                return 0;
            character->TrampolineJump();
        } else if (action >= kActionBasketDashCharge && action <= kActionBasketDunkLand) {
            return 0;
        }
    }
    SetMotion("bounce", 1);
    return 0;
}

void game_StageObjectStairs::Init()
{
    float* scale = GetScale();
    // The sign is read before fabs removes it, since it selects both the model and its collision
    // mesh.
    const bool left = scale[0] < 0.0f;
    scale[0] = std::fabs(scale[0]);
    CreateModel(left ? "obj_stairs_left01" : "obj_stairs_right01");
    SetMeshName(left ? "stairs_l_col.fod" : "stairs_r_col.fod");
    LoadOwnMesh();
}

// ---- Slime --------------------------------------------------------------------------------

void game_StageObjectNebanebaFloor::Init()
{
    FindAnimSet("slime_land");
    float* scale = GetScale();
    scale[0] = scale[1] = scale[2] = 0.5f;
}

void game_StageObjectNebanebaFloor::Splash()
{
    game_MainGameCommon* hub = game_MainGameCommon::GetInstance();
    const float* own = GetPositionConst();
    const float centre[3] = {own[0], own[1], own[2]};
    for (int32_t gz = -1; gz <= 1; ++gz) {
        for (int32_t gx = -1; gx <= 1; ++gx) {
            const float x = centre[0] + kGridStep * static_cast<float>(gx);
            const float z = centre[2] + kGridStep * static_cast<float>(gz);
            const float from[3] = {x, centre[1] - 2.0f, z};
            const float to[3] = {x, centre[1] + 2.0f, z - 0.1f};
            float hit[3] = {};
            float normal[3] = {};
            float landing[3] = {x, centre[1], z};
            // The probe runs from 2 below to 2 above the splash; on a miss the landing keeps the
            // splash's own height.
            if (hub->HitCheckStage(from, to, hit, normal))
                landing[1] = hit[1];
            const float eye[3] = {landing[0], landing[1] + 1.0f, landing[2]};
            const float floorEye[3] = {centre[0], centre[1] + 1.0f, centre[2]};
            if (hub->HitCheckStage(eye, floorEye, hit, normal))
                continue;   // a wall between the splash and this point
            Piece piece{};
            for (int i = 0; i < 3; ++i) {
                piece.start[i] = centre[i];
                piece.target[i] = landing[i];
            }
            piece.arcHeight = gx == 0 && gz == 0 ? 0.5f : 2.0f;
            piece.handle = -1;
            // A piece whose object could not be created keeps handle -1 and is still stored; the
            // later loops skip entries whose object is not found.
            if (game_StageObject* made = stage_kit::AddObjectAt(*this, kPieceKind, centre, kPieceRadius, false)) {
                if (auto* child = dynamic_cast<game_StageObjectNebanebaFloorChild*>(made))
                    child->SetOwner(m_owner);
                piece.handle = made->GetHandle();
            }
            m_pieces.push_back(piece);
        }
    }
}

void game_StageObjectNebanebaFloor::Update()
{
    // Rounding recovers the whole frame count from the float; truncation could turn 6.9999 into 6
    // and repeat a frame.
    const int32_t frames = static_cast<int32_t>(std::lround(m_progress * kSplashFrames));
    if (frames == 0 && m_pieces.empty())
        Splash();
    const game_StageObjectManager* manager = stage_kit::StageObjects();
    if (frames >= kSplashFrames) {
        for (Piece& piece : m_pieces) {
            if (game_StageObject* made = manager != nullptr ? manager->FindByHandle(piece.handle) : nullptr)
                made->SetAnimNo(kPieceSettledAnim);
            piece.handle = -1;
        }
        Kill();
        return;
    }
    // Progress is counted in whole frames so that the splash ends on its 31st update.
    m_progress = static_cast<float>(frames + 1) / static_cast<float>(kSplashFrames);
    for (const Piece& piece : m_pieces) {
        game_StageObject* made = manager != nullptr ? manager->FindByHandle(piece.handle) : nullptr;
        if (made == nullptr)
            continue;
        // u runs up to 6: until 5 it drives the main arc, and the last sixth is a bounce at a
        // tenth of the height. At frame 10 u is 2 and v 0.4, so an arc of 2.0 adds about 1.9; at
        // frame 28 u is 5.6 and v 0.6, adding about 0.19.
        const float u = 6.0f * m_progress;
        float v = u / 5.0f;
        float h = piece.arcHeight;
        if (v > 1.0f) {
            v = u - 5.0f;
            h = piece.arcHeight * 0.1f;
        }
        v = v < 0.0f ? 0.0f : v > 1.0f ? 1.0f : v;
        float* p = made->GetPosition();
        for (int i = 0; i < 3; ++i)
            p[i] = m_progress * piece.target[i] + (1.0f - m_progress) * piece.start[i];
        p[1] += std::sin(v * std::numbers::pi_v<float>) * h;
    }
}

void game_StageObjectNebanebaFloorChild::Init()
{
    FindAnimSet("slime_floor");
    GetRotation()[0] = 70.0f * std::numbers::pi_v<float> / 180.0f;
    float* scale = GetScale();
    scale[0] = 0.8f;
    scale[1] = 0.8f;
    scale[2] = 0.75f;
}

void game_StageObjectNebanebaFloorChild::Update()
{
    float* offset = GetData()->Offset;
    // Rebuilt from zero on each update, so neither the platform height nor the sink adds up over
    // time.
    offset[1] = 0.0f;
    if (GetGameType() == kGameTypeRun && stage_kit::OnPlatformStage())
        offset[1] = stage_kit::PlatformHeight(GetPositionConst());
    offset[1] -= kSink;
}

int32_t game_StageObjectNebanebaFloorChild::OnTouch(int32_t player)
{
    if (!IsObjectActive() || player == m_owner)
        return 0;
    if (gameCharacter* character = stage_kit::PlayerCharacter(player))
        character->SetStickyStatus();
    return 0;
}
