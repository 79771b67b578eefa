/*
 * Plays named picture sequences from a 2D background resource on an event square, and builds the
 * belt conveyor on top of that. SetAnimation finds the resource and keeps a pointer to its action
 * lists, which it doesn't own; SelectSequence picks one list, and Update times its images and
 * passes the current one to the square. The belt finishes its placement in its first Update, since
 * that needs the rotation, scale and box. From then on it also keeps one touch bit per player, set
 * by OnTouch, read by IsCarrying and cleared by the next Update.
 */
#include "TZSrc/Stage/game_StageObjectShowTex.h"

#include <cmath>
#include <cstring>
#include <numbers>
#include <string>

#include "TZSrc/Character/CharacterWork.h"
#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/MainGame/Event/game_EventManager.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "TZSrc/Stage/BackObject2DResource.h"
#include "TZSrc/Stage/StageObjectData.h"
#include "TZSrc/Stage/detail/RunObjectKit.h"
#include "TZSrc/Stage/gameBGManager.h"

namespace {

constexpr const char* kNormal = "normal";
constexpr const char* kReverse = "reverse";
constexpr float kFlatDrawScale = 0.001f;
// The square's draw layer: in the ball court below the court's own markers.
constexpr int32_t kBasketSquareLayer = 29;
constexpr int32_t kSquareLayer = 40;
// A belt lies on the floor: its square takes the floor panels' layer.
constexpr int32_t kBeltSquareLayer = 15;

game_EventManager* Events() { return game_MainGameCommon::GetInstance()->GetEventManager(); }

// Compares at most size characters, so longer names that agree that far count as equal.
bool SameName(const char* a, const char* b, size_t size) { return std::strncmp(a, b, size) == 0; }

}  // namespace

// ---- Texture show ---------------------------------------------------------------------------

const ObjectActionList* game_StageObjectShowTex::Current() const
{
    if (m_sequences == nullptr || m_sequence < 0 || static_cast<size_t>(m_sequence) >= m_sequences->size())
        return nullptr;
    return (*m_sequences)[static_cast<size_t>(m_sequence)].get();
}

int32_t game_StageObjectShowTex::FrameCount(const ObjectActionList& list)
{
    // Entries of other types are not counted, because m_frame numbers the images and not the
    // entries.
    int32_t n = 0;
    for (const auto& entry : list.entries)
        n += entry->type == ObjectActionEntry::kImage ? 1 : 0;
    return n;
}

const ObjectActionEntry* game_StageObjectShowTex::FrameAt(const ObjectActionList& list, int32_t index)
{
    for (const auto& entry : list.entries) {
        if (entry->type != ObjectActionEntry::kImage)
            continue;
        // Counts down on images only: with image, other, image, index 1 gives the third entry. A
        // negative index never meets zero and ends in null.
        if (index-- == 0)
            return entry.get();
    }
    return nullptr;
}

const char* game_StageObjectShowTex::GetFrameImage() const
{
    const ObjectActionList* list = Current();
    const ObjectActionEntry* frame = list != nullptr ? FrameAt(*list, m_frame) : nullptr;
    return frame != nullptr ? frame->name : "";
}

game_EventBase* game_StageObjectShowTex::MakeSquare()
{
    game_EventManager* events = Events();
    if (events == nullptr)
        return nullptr;
    // Called again for an existing square, this is expected to hand back the same one, so phase
    // and layer are set only when the pointer changes. A null result clears m_square, and the next
    // ShowFrame asks again.
    game_EventBase* square = events->CreateEventItemOf(this, kSquareKind, GetPositionConst(), false);
    if (square != nullptr && square != m_square) {
        square->SetPhase(1);
        square->SetLayer(game_MainGameCommon::GetInstance()->GetMatchGameType() == kGameTypeBasket ? kBasketSquareLayer
                                                                                            : kSquareLayer);
    }
    m_square = square;
    return square;
}

void game_StageObjectShowTex::ShowFrame()
{
    const char* image = GetFrameImage();
    game_EventBase* square = m_square != nullptr ? m_square : MakeSquare();
    if (square == nullptr)
        return;
    // ".hip" alone names no image: the square shows nothing for the frame.
    if (image[0] == '\0' || std::strcmp(image, ".hip") == 0)
        square->AttachObject(0, "", 0.0f);
    else
        square->AttachObject(0, image, 0.0f);
}

bool game_StageObjectShowTex::SelectSequence(const char* name)
{
    if (m_sequences == nullptr || name == nullptr)
        return false;
    for (size_t i = 0; i < m_sequences->size(); ++i) {
        if (!SameName((*m_sequences)[i]->name, name, kSequenceNameSize))
            continue;
        // Selecting the sequence that is already playing succeeds without restarting it, so
        // repeated calls don't make the picture jump back.
        if (static_cast<int16_t>(i) != m_sequence) {
            m_sequence = static_cast<int16_t>(i);
            m_frame = m_loops = m_timer = 0;
        }
        return true;
    }
    return false;
}

void game_StageObjectShowTex::SetAnimation(const char* setName, const char* sequenceName)
{
    const gameBGManager* background = game_MainGameCommon::GetInstance()->GetBGManager();
    if (background == nullptr || setName == nullptr || background->Get2DResources() == nullptr)
        return;
    const std::string wanted(setName, strnlen(setName, kSetNameSize));
    const std::vector<std::string>& names = background->Get2DObjectNames();
    for (size_t i = 0; i < names.size(); ++i) {
        // Both names are cut to kSetNameSize before they are compared. The position in this list
        // is also the id of the resource.
        if (names[i].substr(0, kSetNameSize) != wanted)
            continue;
        const BackObject2DResource* resource = background->Get2DResources()->FindById(static_cast<int32_t>(i));
        if (resource == nullptr)
            return;
        m_setIndex = static_cast<int32_t>(i);
        m_sequences = &resource->actionLists;
        // This creates the square if there is none yet, which the belt's Init relies on when it
        // asks for the square straight afterwards. A newly selected sequence has its timer at 0,
        // so its own first picture follows at the next Update.
        ShowFrame();
        if (!SelectSequence(sequenceName))
            SelectSequence(kNormal);
        return;
    }
}

void game_StageObjectShowTex::Init()
{
    if (m_square == nullptr)
        return;
    const float* size = GetCollisionSize();
    m_square->SetScaleVector(size[0], size[1], size[2]);
    m_square->SetDrawScale(kFlatDrawScale, size[1]);
}

void game_StageObjectShowTex::Update()
{
    const ObjectActionList* list = Current();
    if (m_sequences == nullptr)
        return;
    // The picture is sent only when the timer stands at 0, not on every frame.
    if (m_timer == 0)
        ShowFrame();
    const ObjectActionEntry* frame = list != nullptr ? FrameAt(*list, m_frame) : nullptr;
    const int32_t duration = frame != nullptr ? frame->frames : 0;
    // With a duration of 3 the timer reaches 3 in three updates and the fourth moves on, so the
    // next picture appears on the fifth. A missing frame has duration 0 and moves on at once.
    if (m_timer < duration) {
        ++m_timer;
    } else {
        m_timer = duration > 0 ? m_timer % duration : 0;
        ++m_frame;
    }
    const int32_t frames = list != nullptr ? FrameCount(*list) : 0;
    if (list != nullptr && m_frame >= frames) {
        // The value counts repeats after the first run: a loop of 2 plays the sequence three
        // times.
        if (static_cast<uint32_t>(m_loops) < list->loop) {
            m_frame = 0;
            ++m_loops;
        } else {
            // Holds the last picture when no other sequence follows. If nextAction names a
            // different sequence that exists, SelectSequence sets the frame back to 0.
            m_frame = frames > 0 ? frames - 1 : 0;
            if (list->nextAction[0] != '\0')
                SelectSequence(list->nextAction);
        }
    }
    // The event manager keeps a square only while its owner finds it every frame.
    if (m_square != nullptr)
        MakeSquare();
}

void game_StageObjectShowTex::OnRelease()
{
    if (m_square == nullptr)
        return;
    // The square is tied to this object as its owner, so it is deleted through the owner; the
    // pointer is then cleared so that no later call uses it.
    if (game_EventManager* events = Events())
        events->DeleteEventItemsOf(this);
    m_square = nullptr;
}

void game_StageObjectShowTex::OnTurn()
{
    ApplyBox();
    // A set without that sequence simply keeps playing the current one.
    SelectSequence(IsPlacementB() ? kReverse : kNormal);
}

// ---- Belt conveyor --------------------------------------------------------------------------

void game_StageObjectBeltConveyor::RotateAroundY(float out[3], const float in[3], float angle)
{
    const float c = std::cos(angle), s = std::sin(angle);
    // The input is copied first, so in and out may be the same array. A quarter turn takes +x to
    // -z and +z to +x.
    const float x = in[0], y = in[1], z = in[2];
    out[0] = c * x + s * z;
    out[1] = y;
    out[2] = c * z - s * x;
}

void game_StageObjectBeltConveyor::Init()
{
    // Leaves the rest of the placement to the first Update, so rotation, scale and box values
    // written after Init still count.
    m_setUp = 0;
    m_direction[0] = 1.0f, m_direction[1] = 0.0f, m_direction[2] = 0.0f;
    m_speed = kSpeed;
    // The belt's pictures by stage: the later stages have belts of their own.
    const int32_t stage = GetGameState()->match.stageId;
    const char* set = stage == 20 || stage == 21 ? "stage2" : stage == 22 || stage == 23 ? "stage3" : "stage1";
    SetAnimation("BeltConveyor", set);
    if (game_EventBase* square = GetSquare())
        square->SetRotation(0.0f, 1.5707964f, 0.0f);
    SetPauseWithMatch(1);
}

void game_StageObjectBeltConveyor::Update()
{
    if (m_setUp != 0) {
        game_StageObjectShowTex::Update();
        if (m_previousTouch != m_touch)
            m_previousTouch = m_touch;
        // Touches last one frame: a player who stays on the belt must be reported again by
        // OnTouch. The old bits are kept in m_previousTouch before the clear.
        m_touch = 0;
        return;
    }
    game_StageObjectShowTex::Init();
    if (game_EventBase* square = GetSquare()) {
        float* rotation = GetRotation();
        float angle = rotation[1] * 360.0f / (2.0f * std::numbers::pi_v<float>);
        // A mirrored belt along x runs the other way.
        if (GetScale()[0] < 0.0f && (std::fabs(angle) < 0.01f || std::fabs(angle - 180.0f) < 0.01f)) {
            // 0 becomes 180 and 180 becomes 0. The result is written back to the object's
            // rotation, so the direction and the offset below follow it.
            angle = std::fmod(angle + 180.0f, 360.0f);
            rotation[1] = angle * (2.0f * std::numbers::pi_v<float>) / 360.0f;
        }
        // Along z: the box turns with it.
        if (std::fabs(std::fmod(angle + 90.0f, 180.0f)) < 0.01f) {
            // At a quarter turn either way the x and z extents change places; a box of 4 by 1 by 2
            // becomes 2 by 1 by 4.
            float box[3] = {GetCollisionSize()[2], GetCollisionSize()[1], GetCollisionSize()[0]};
            SetCollisionBox(box);
        }
        square->SetRotation(0.0f, rotation[1], 0.0f);
        // Init left the direction at +x, so this single turn gives the final one: a rotation of 90
        // degrees makes it -z.
        const float along[3] = {m_direction[0], m_direction[1], m_direction[2]};
        RotateAroundY(m_direction, along, rotation[1]);
        // The square's offset turns with the belt: 0.75 towards -z becomes 0.75 towards -x at 90
        // degrees.
        const float back[3] = {0.0f, 0.0f, -0.75f};
        float offset[3];
        RotateAroundY(offset, back, rotation[1]);
        square->SetOffset(offset[0], offset[1], offset[2]);
        square->SetLayer(kBeltSquareLayer);
    }
    // Set even without a square, so the placement is not tried again until the next Init. Running
    // it twice would turn the direction twice.
    m_setUp = 1;
}

void game_StageObjectBeltConveyor::OnRelease() { game_StageObjectShowTex::OnRelease(); }

int32_t game_StageObjectBeltConveyor::OnTouch(int32_t player)
{
    // A hidden timer or a dead or inactive belt takes no touches, and neither does a player in the
    // air or above kHighestFoot.
    const StageObjectData* d = GetData();
    if (d == nullptr || !IsActive() || IsObjectDead() || d->TimerEnabled != 0)
        return 0;
    const gameCharacter* character = stage_kit::PlayerCharacter(player);
    if (character == nullptr || character->IsStatus(kStatusAirborne) || character->GetPosition()->y > kHighestFoot)
        return 0;
    // One bit per player in eight bits: player 2 sets the value 4. Nothing moves here; the bit is
    // only noted for IsCarrying.
    if (player <= 7)
        m_touch = static_cast<uint8_t>(m_touch | (1u << player));
    return 0;
}

bool game_StageObjectBeltConveyor::IsCarrying(int32_t player) const
{
    // The range is tested before the shift, so an index outside 0 to 7 gives false.
    return player >= 0 && player <= 7 && (m_touch & (1u << player)) != 0;
}
