/*
 * Owns the back objects and takes them through a frame: AddObject numbers and starts an object
 * before listing it, Update steps the list and drops what asks to go, and ClearAll releases what
 * is left. The platform slots only borrow pointers from that list, so both removal paths clear
 * them before anything is deleted. StepObject fills the slots and GetPlatformHeight reads them.
 * ObjectGroupTable is independent of this: it keeps rows of borrowed stage objects that are
 * restarted, hidden or turned as a group.
 */
#include "TZSrc/Stage/game_BackObjectManager.h"

#include <cmath>

#include "TZSrc/Scene/MainGame/MainGameSequenceManager.h"
#include "TZSrc/Scene/MainGame/game_MainCameraManager.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "TZSrc/Scene/Object3D/game_3DObject.h"
#include "TZSrc/Stage/BackObjectDefinition.h"
#include "TZSrc/Stage/game_BackObject.h"
#include "TZSrc/Stage/game_StageObject.h"

namespace {
bool FloatsOnWater(const game_BackObject* object)
{
    const BackObjectDefinition* definition = object->GetDefinition();
    return definition != nullptr && (definition->flags & BackObjectDefinition::kFlagFloatWater) != 0;
}

// Release is called while the object is still whole. The pointer is dead afterwards, so callers
// must already have taken it out of the platform slots.
void ReleaseAndDelete(game_BackObject* object)
{
    object->Release();
    delete object;
}
}  // namespace

game_BackObjectManager::game_BackObjectManager() { m_objects.reserve(kReserved); }

game_BackObjectManager::~game_BackObjectManager() { ClearAll(); }

// Forgets the platforms but keeps the objects and the id counter. Floating objects still in the
// list take slots again the next time they are stepped.
void game_BackObjectManager::Reset()
{
    if (m_objects.capacity() < kReserved)
        m_objects.reserve(kReserved);
    for (game_BackObject*& platform : m_platforms)
        platform = nullptr;
}

void game_BackObjectManager::AddObject(game_BackObject* object)
{
    // The id and the manager are in place before Start runs. The object joins the list only after
    // Start, so a FindById or FindIf made from inside Start does not find it yet.
    object->SetId(m_nextId++);
    object->SetManager(this);
    object->Start();
    m_objects.push_back(object);
}

bool game_BackObjectManager::IsPlatform(const game_BackObject* object) const
{
    for (const game_BackObject* platform : m_platforms) {
        if (platform == object)
            return true;
    }
    return false;
}

void game_BackObjectManager::StepObject(game_BackObject* object)
{
    object->Update();
    // An object takes one slot and keeps it, so the IsPlatform test stops it from filling a second
    // one next frame. When all eight are taken nothing is stored, and the object tries again on
    // each later step until a slot is free.
    if (FloatsOnWater(object) && !IsPlatform(object)) {
        for (game_BackObject*& platform : m_platforms) {
            if (platform == nullptr) {
                platform = object;
                break;
            }
        }
    }
    const BackObjectDefinition* definition = object->GetDefinition();
    game_3DObject* model = object->GetModel();
    if (definition == nullptr || model == nullptr || object->GetPlacement().is3D == 0)
        return;
    game_MainGameCommon* hub = game_MainGameCommon::GetInstance();
    MainGameSequenceManager* sequence = hub->GetSequenceManager();
    if (model->GetMarkerWord() != 0) {
        const game_MainCameraManager* camera = hub->GetMainCameraManager();
        float screen[3];
        // Only the horizontal place is tested, with a margin on both sides: a marker at x = -0.4
        // still counts, one at 1.6 does not.
        if (camera != nullptr && sequence != nullptr && camera->WorldToScreen(object->GetDrawPosition(), screen) &&
            screen[0] >= -0.5f && screen[0] <= 1.5f)
            sequence->CountVisibleMarker();
    }
    // Posted on each step for as long as the model reports an owner, whether or not the object is
    // on screen.
    if (model->GetOwner() != 0 && sequence != nullptr)
        sequence->PostObjectEvent(object->GetId(), object);
}

void game_BackObjectManager::Update()
{
    size_t i = 0;
    // The size is read again on each turn and the list is indexed, so an object added during a
    // step is appended and still reached in this pass, even if the vector reallocates.
    while (i < m_objects.size()) {
        game_BackObject* object = m_objects[i];
        StepObject(object);
        if (object->IsDeleteRequested())
            RemoveAt(static_cast<int32_t>(i));   // the last object, moved here, is stepped next
        else
            ++i;
    }
}

void game_BackObjectManager::Draw()
{
    game_MainCameraManager* camera = game_MainGameCommon::GetInstance()->GetMainCameraManager();
    for (game_BackObject* object : m_objects)
        object->Draw(camera);
}

void game_BackObjectManager::ClearAll()
{
    for (game_BackObject*& platform : m_platforms)
        platform = nullptr;
    for (game_BackObject* object : m_objects)
        ReleaseAndDelete(object);
    m_objects.clear();
}

// Removal does not keep the list order: taking index 1 out of A B C D leaves A D C. For the last
// index the pointer is copied onto itself and then popped. An index outside the list is ignored.
void game_BackObjectManager::RemoveAt(int32_t index)
{
    if (index < 0 || static_cast<size_t>(index) >= m_objects.size())
        return;
    game_BackObject* object = m_objects[static_cast<size_t>(index)];
    for (game_BackObject*& platform : m_platforms) {
        if (platform == object)
            platform = nullptr;
    }
    ReleaseAndDelete(object);
    m_objects[static_cast<size_t>(index)] = m_objects.back();
    m_objects.pop_back();
}

game_BackObject* game_BackObjectManager::FindIf(const std::function<bool(const game_BackObject&)>& predicate) const
{
    for (game_BackObject* object : m_objects) {
        if (predicate(*object))
            return object;
    }
    return nullptr;
}

game_BackObject* game_BackObjectManager::FindById(int32_t id) const
{
    return FindIf([id](const game_BackObject& object) { return object.GetId() == id; });
}

// The first slot whose object passes HitTest decides, even if a later platform is higher. With no
// tilt, a platform drawn at y = 2.0 and a point at y = 1.5 give 0.5 + 0.1 = 0.6. With a rotation
// of 0.1 and the platform's centre 2 units further along x, the sine term takes off about 0.2,
// leaving 0.4.
float game_BackObjectManager::GetPlatformHeight(const float point[3]) const
{
    static const float kBody[3] = {1.0f, 1.0f, 1.0f};
    for (const game_BackObject* platform : m_platforms) {
        if (platform == nullptr || !platform->HitTest(point, kBody))
            continue;
        const float* d = platform->GetDrawPosition();
        const float r = platform->GetRotationZ();
        return std::sin(-r) * (d[0] - point[0]) + (d[1] - point[1]) + 0.1f;
    }
    return 0.0f;
}

// ---- ObjectGroupTable -----------------------------------------------------------------

void ObjectGroupTable::Destroy(ObjectGroupTable* table)
{
    if (table == nullptr)
        return;
    table->ClearRows();
    delete table;
}

// Only the pointers are dropped; the stage objects belong to someone else and live on.
void ObjectGroupTable::ClearRows()
{
    for (auto& row : m_rows)
        row.clear();
}

void ObjectGroupTable::Add(int32_t row, game_StageObject* object)
{
    if (row >= 0 && row < kRows)
        m_rows[row].push_back(object);
}

game_StageObject* ObjectGroupTable::Get(int32_t row, int32_t index) const
{
    if (row < 0 || row >= kRows || index < 0 || static_cast<size_t>(index) >= m_rows[row].size())
        return nullptr;
    return m_rows[row][static_cast<size_t>(index)];
}

int32_t ObjectGroupTable::GetCount(int32_t row) const
{
    return row >= 0 && row < kRows ? static_cast<int32_t>(m_rows[row].size()) : 0;
}

// GetCount answers 0 for a row outside the table, so the loops here and in the two methods below
// never index m_rows with a bad row.
void ObjectGroupTable::ForEachRestart(int32_t row, int32_t value)
{
    for (int32_t i = 0; i < GetCount(row); ++i)
        m_rows[row][static_cast<size_t>(i)]->Restart(value);
}

void ObjectGroupTable::ForEachHide(int32_t row)
{
    for (int32_t i = 0; i < GetCount(row); ++i)
        m_rows[row][static_cast<size_t>(i)]->Hide();
}

void ObjectGroupTable::ForEachTurn(int32_t row)
{
    for (int32_t i = 0; i < GetCount(row); ++i) {
        // Turn exists only on dynamic stage objects, so other kinds in the row are passed over.
        if (auto* dynamic = dynamic_cast<game_DynamicStageObject*>(m_rows[row][static_cast<size_t>(i)]))
            dynamic->Turn();
    }
}
