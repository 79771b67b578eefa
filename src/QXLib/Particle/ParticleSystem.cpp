/*
 * Sets up the particle system, starts effects and runs the per-frame update and draw. A start
 * splits the record number into bank and local record before the manager sees it. The update steps
 * the running works and then trims the two limited classes, oldest first. The draw sorts visible
 * particles into batches by key, prepares those and pushes one render command for each batch that
 * holds particles.
 */
#include "QXLib/Particle/ParticleSystem.h"

#include <cstring>
#include <new>

#include "QXLib/Particle/ParticleBank.h"
#include "QXLib/Particle/ParticleBankTable.h"
#include "QXLib/Particle/ParticleManager.h"
#include "QXLib/Particle/ParticleRenderService.h"
#include "QXLib/Particle/QX_CParticleEdit.h"
#include "QXLib/Particle/QX_CParticleGroupEdit.h"
#include "QXLib/Render/RenderCommand.h"
#include "QXLib/Render/RenderCommandBuffer.h"
#include "QXLib/System/QX_Report.h"

namespace {

constexpr uint32_t kParticleCount = 10000;
constexpr uint32_t kGroupCount = 1024;
constexpr uint32_t kWorkCount = 512;
constexpr uint32_t kSceneCount = 256;
constexpr int32_t kFrontLayer = 39;
constexpr int32_t kBackLayer = 53;
constexpr int32_t kDefaultLimit = 8;

// Holds three consecutive entries from kDebugParticleLimit on; other entries read as 0 and writes
// to them are ignored.
class BuiltInDebugParams : public ParticleDebugParams {
public:
    int32_t Get(int32_t entry) override
    {
        const int32_t i = entry - kDebugParticleLimit;
        return i >= 0 && i < 3 ? m_values[i] : 0;
    }
    void Set(int32_t entry, int32_t value) override
    {
        const int32_t i = entry - kDebugParticleLimit;
        if (i >= 0 && i < 3)
            m_values[i] = value;
    }
    // The first value 0 selects the fixed limits of kDefaultLimit, so the two 30s have no effect
    // until the mode becomes 1.
    void Restore()
    {
        m_values[0] = 0;
        m_values[1] = 30;
        m_values[2] = 30;
    }

private:
    int32_t m_values[3] = {0, 30, 30};
};

BuiltInDebugParams g_builtInParams;
ParticleDebugParams* g_params = &g_builtInParams;
bool g_sceneRefusalReported = false;

// Copies the bits instead of converting the value, so 1.0f becomes 0x3F800000 and can be read back
// as a float.
uint32_t FloatWord(float f)
{
    uint32_t v;
    std::memcpy(&v, &f, 4);
    return v;
}

QX_CParticleWork* AsWork(QX_ListNode* n) { return static_cast<QX_CParticleWork*>(n); }

void BuildKey(const QX_CParticleWork& work, const QX_CParticleGroup& group, int32_t layer, uint32_t key[12])
{
    // The sum is what counts for sharing: offset 0.5 with depth 2.0 gives the same word as 1.0
    // with 1.5.
    key[0] = FloatWord(group.GetDepthOffset() + work.depth);
    key[1] = static_cast<uint32_t>(layer);
    key[2] = group.GetBlendMode();
    key[3] = group.HasBatchBit4();
    // This word makes Prepare sort the batch by depth.
    key[4] = group.HasBatchBit8();
    key[5] = group.HasBatchBit8000000();
    key[6] = group.HasSpin();
    key[7] = static_cast<uint32_t>(group.GetTextureBank());
    key[8] = work.effectWord;
    key[9] = work.batchWords[0];
    key[10] = work.batchWords[1];
    key[11] = 0;
}

// The batch of `key` among the S batches in use, or a new one; null when all are in use.
QX_CParticleScene* FindOrTakeScene(ParticleManager& manager, const uint32_t key[12], uint32_t& used)
{
    // Batches 0 to used - 1 are taken in order of first use, so the index also gives the order in
    // which DrawParticles pushes them.
    for (uint32_t i = 0; i < used; ++i)
        if (manager.GetScene(i)->IsSameState(key))
            return manager.GetScene(i);
    if (used >= manager.GetSceneCount()) {
        // Reported once until ShutdownParticleSystem resets the flag; otherwise a full pool would
        // report again every frame.
        if (!g_sceneRefusalReported) {
            g_sceneRefusalReported = true;
            ReportContinueError("DrawParticles: all %u particle batches are in use; further effects are not drawn",
                                manager.GetSceneCount());
        }
        return nullptr;
    }
    QX_CParticleScene* s = manager.GetScene(used++);
    s->SetState(key);
    return s;
}

// Batches one group and then its children in pre-order; false when the batches ran out.
bool BatchGroup(ParticleManager& manager, const QX_CParticleWork& work, QX_CParticleGroup& group, uint32_t& used)
{
    uint32_t key[12];
    BuildKey(work, group, work.frontLayer, key);
    // Both batches are taken before any particle is looked at, so one may stay empty. With equal
    // layers the second search finds the first batch again.
    QX_CParticleScene* front = FindOrTakeScene(manager, key, used);
    if (!front)
        return false;
    BuildKey(work, group, work.backLayer, key);
    QX_CParticleScene* back = FindOrTakeScene(manager, key, used);
    if (!back)
        return false;
    // A depth above 0 goes to the front batch, 0 or below to the back one.
    for (QX_ListNode* n = group.drawnParticles.head; n; n = n->next) {
        auto* p = static_cast<QX_CParticle*>(n);
        // The top byte is alpha: 0x00FFFFFF is skipped and takes no handle.
        if ((p->colour >> 24) == 0)
            continue;
        QX_CParticleHandle* h = p->ClaimHandle();
        if (!h)
            continue;
        (p->depth > 0.0f ? front : back)->AddNode(h);
    }
    // Running out of batches stops the rest of this tree, but particles already added stay in
    // their batches.
    for (QX_ListNode* n = group.children.head; n; n = n->next)
        if (!BatchGroup(manager, work, *static_cast<QX_CParticleGroup*>(n), used))
            return false;
    return true;
}

int StartSplit(ParticleStartParam* p)
{
    if (!SplitParticleNumber(p))
        return 0;
    return ParticleManager::GetInstance()->StartEffect(p);
}

} // namespace

// The pointer is kept, not owned, so the object must outlive its use here. Null returns to the
// built-in values at their defaults.
void SetParticleDebugParams(ParticleDebugParams* params)
{
    if (!params)
        g_builtInParams.Restore();
    g_params = params ? params : &g_builtInParams;
}

ParticleDebugParams& GetParticleDebugParams() { return *g_params; }

GAME_CParticleTask::GAME_CParticleTask()
{
    g_params->Set(kDebugParticleLimitLow, 8);
    g_params->Set(kDebugParticleLimitMdl, 8);
}

QX_TaskNode* GAME_CParticleTaskFactory::Create() { return new (std::nothrow) GAME_CParticleTask; }

int InitParticleSystem(QX_TaskList* tasks)
{
    ParticleManager* manager = ParticleManager::GetInstance();
    QX_CParticleEditFactory particles;
    QX_CParticleGroupEditFactory groups;
    // The results are joined with &=, so each pool is tried even after an earlier one failed. A
    // failure also does not stop the table, service and task from being set up.
    int ok = manager->CreateParticles(&particles, kParticleCount);
    ok &= manager->CreateGroups(&groups, kGroupCount);
    ok &= manager->CreateWorks(kWorkCount);
    ok &= manager->CreateScenes(kSceneCount);
    ParticleBankTable::GetInstance()->Allocate(ParticleBankTable::kSlotCount);
    InstallParticleRenderService();
    if (tasks) {
        GAME_CParticleTaskFactory factory;
        tasks->AddTask(&factory, QX_TASKPRI_PARTICLE);
    }
    return ok ? 1 : 0;
}

int InitParticle(QX_TaskList* tasks, uint32_t* brokenSlot, std::string* error)
{
    if (!InitParticleSystem(tasks))
        return 0;
    return LoadCommonParticleBank(brokenSlot, error);
}

void ShutdownParticleSystem()
{
    // The service goes first, so the renderer can no longer ask for particles whose pools are
    // about to be freed.
    RemoveParticleRenderService();
    ParticleManager::GetInstance()->Shutdown();
    ParticleBankTable::GetInstance()->Clear();
    g_sceneRefusalReported = false;
}

int CreateParticleEffect(const char* name, float x, float y, float z, int32_t mirror, uint32_t delay,
                         const ParticleStartParam* templ)
{
    // Works on a copy, so the template stays unchanged. Its position and delay are replaced, while
    // a zero mirror leaves a 0x4 flag of the template in place.
    ParticleStartParam p;
    if (templ)
        p = *templ;
    p.position[0] = x;
    p.position[1] = y;
    p.position[2] = z;
    if (mirror)
        p.flags |= 0x4u;
    p.effectFlags |= 0x3u;
    p.delay = delay;
    // Layer 0 counts as not set, so it cannot be requested through this function.
    if (p.frontLayer == 0)
        p.frontLayer = kFrontLayer;
    if (p.backLayer == 0)
        p.backLayer = kBackLayer;
    if (name)
        p.record = FindParticleByName(name);
    // The return value does not tell whether the effect started; a template's outId can receive
    // the id.
    StartSplit(&p);
    return 0;
}

int StartParticleEffect(ParticleStartParam* param, const char* name)
{
    if (!param)
        return 0;
    // The split overwrites record with the local index. Restoring it, and setting bank back to 0,
    // lets the caller start the same record again without splitting an already split number.
    const int32_t record = param->record;
    const float x = param->position[0], y = param->position[1];
    if (name)
        param->record = FindParticleByName(name);
    const int result = StartSplit(param);
    param->record = record;
    param->position[0] = x;
    param->position[1] = y;
    param->bank = 0;
    return result;
}

int StartParticleEffectByNumber(ParticleStartParam* param) { return StartParticleEffect(param, nullptr); }

void UpdateParticles()
{
    ParticleManager* manager = ParticleManager::GetInstance();
    // Finished works are released before the count below, so they do not use up a place within the
    // limits.
    manager->UpdateWorks();
    ParticleBankTable::GetInstance()->ClearForceFields();
    manager->ReleaseFinished();

    // Mode 2 applies no limit, mode 1 reads both limits from the parameters, and other values use
    // 8 for each class.
    const int32_t mode = g_params->Get(kDebugParticleLimit);
    if (mode == 2)
        return;
    int32_t limit1 = kDefaultLimit, limit2 = kDefaultLimit;
    if (mode == 1) {
        limit1 = g_params->Get(kDebugParticleLimitLow);
        limit2 = g_params->Get(kDebugParticleLimitMdl);
    }
    // Each pass frees at most one work per class and then counts afresh: 10 works against a limit
    // of 8 take two freeing passes and a third that ends the loop.
    for (;;) {
        int32_t count1 = 0, count2 = 0;
        QX_CParticleWork* oldest1 = nullptr;
        QX_CParticleWork* oldest2 = nullptr;
        for (QX_ListNode* n = manager->GetActiveWorks().head; n; n = n->next) {
            QX_CParticleWork* w = AsWork(n);
            // A work with both bits counts in the first class alone.
            if (w->effectFlags & 0x1000000u) {
                ++count1;
                // On equal age the later work in the list wins: with steps 40, 40 and 12 the
                // second is chosen, the one started last of the two.
                if (!oldest1 || w->steps >= oldest1->steps)
                    oldest1 = w;
            } else if (w->effectFlags & 0x2000000u) {
                ++count2;
                if (!oldest2 || w->steps >= oldest2->steps)
                    oldest2 = w;
            }
        }
        bool removed = false;
        // With a negative limit the count still exceeds it at 0; the null test then keeps the loop
        // from freeing nothing forever.
        if (count1 > limit1 && oldest1) {
            manager->FreeWork(oldest1);
            removed = true;
        }
        if (count2 > limit2 && oldest2) {
            manager->FreeWork(oldest2);
            removed = true;
        }
        if (!removed)
            break;
    }
}

void DrawParticles()
{
    ParticleManager* manager = ParticleManager::GetInstance();
    if (!manager->GetSecondFlag())
        return;
    for (uint32_t i = 0; i < manager->GetSceneCount(); ++i)
        manager->GetScene(i)->Clear();
    uint32_t used = 0;
    for (QX_ListNode* n = manager->GetActiveWorks().head; n; n = n->next) {
        QX_CParticleWork* w = AsWork(n);
        // The result is not checked: after a refusal the next effect is still tried, since its
        // keys may match batches already in use.
        if (QX_CParticleGroup* root = w->GetRootGroup())
            BatchGroup(*manager, *w, *root, used);
    }
    // Set before the commands are pushed, because the render service refuses batch indexes at or
    // above this number.
    manager->SetScenesInUse(used);
    CQuickSortParticle& sort = manager->GetSortBuffer();
    // Rewinds the shared buffer, from which each Prepare then takes its own run of entries.
    sort.ClearAll();
    for (uint32_t i = 0; i < used; ++i) {
        QX_CParticleScene* s = manager->GetScene(i);
        if (s->count == 0)
            continue;
        // A batch too large for the remaining sort space is passed over, as a smaller one may
        // still fit. A refused push ends the loop instead.
        if (!s->Prepare(sort))
            continue;
        // The command names the batch by index and the render service fetches the particles, so
        // the batch must keep its contents until the renderer has read it.
        const RC_Particles command{i, s->state[11]};
        if (!RenderCommandBuffer::GetInstance()->Push(QX_RC_PARTICLES, &command, sizeof command))
            break;
    }
}
