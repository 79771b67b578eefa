/*
 * Runs particle effects out of fixed pools. StartEffect takes a work from the free list, the work
 * takes a root group, UpdateWorks steps the active works, and ReleaseFinished hands dead or
 * stopped ones back with their groups. Vectors own the objects while the free and active lists
 * only link them, so the lists are reset whenever a vector is cleared. Pools are rebuilt only
 * while no effect is active. Scenes gather particle handles and sort them by depth, each in its
 * own range of one shared sort buffer.
 */
#include "QXLib/Particle/ParticleManager.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <new>
#include <utility>

#include "QXLib/Particle/ParticleBank.h"
#include "QXLib/Particle/ParticleBankTable.h"
#include "QXLib/Particle/QX_CParticleBaseData.h"
#include "QXLib/Render/QX_CCamera.h"
#include "QXLib/Render/ResourceTable.h"
#include "QXLib/System/QX_Report.h"

namespace m = plat::math;

namespace {

// Each value is also a bit number in m_reported, so the values must stay distinct and below 32.
enum PoolKind { kPoolParticles = 0, kPoolGroups = 1, kPoolWorks = 2 };

QX_CParticleWork* AsWork(QX_ListNode* n) { return static_cast<QX_CParticleWork*>(n); }

// Reads the word's bits as a float; copying the bytes avoids a cast that would break the aliasing
// rules.
float WordFloat(uint32_t v)
{
    float f;
    std::memcpy(&f, &v, 4);
    return f;
}

} // namespace

// ---- particle -------------------------------------------------------------------------------

QX_CParticleHandle* QX_CParticle::ClaimHandle()
{
    // A particle has one handle and so can sit in one scene at a time. Null tells the caller it is
    // taken; the scene's Clear makes it available again.
    if (handle.claimed)
        return nullptr;
    handle.claimed = 1;
    return &handle;
}

// ---- work -----------------------------------------------------------------------------------

void QX_CParticleWork::BuildWorld()
{
    m::Matrix mirror = m::Identity();
    if (flags & 0x2u)
        mirror.m[1][1] = -1.0f;
    if (flags & 0x4u)
        mirror.m[0][0] = -1.0f;
    // The mirror stands between rotation and translation, so it flips the rotated shape about its
    // own origin and leaves the position alone.
    world = m::Scaling(scale[0], scale[1], scale[2]) * m::RotationYawPitchRoll(rotation[1], rotation[0], rotation[2]) *
            mirror * m::Translation(position[0] + offset[0], position[1] + offset[1], position[2] + offset[2]);
    // Unlike bits 0x2 and 0x4, these two negate a single diagonal element of the finished matrix:
    // without rotation, a Y scale of 2 becomes -2.
    if (flags & 0x100u)
        world.m[1][1] = -world.m[1][1];
    if (flags & 0x200u)
        world.m[0][0] = -world.m[0][0];
}

// Works are reused, so the state of the previous effect is overwritten before the root group is
// taken and started. On failure the group is back in its pool, and StartEffect can return the work
// to the free list. The id is given by StartEffect afterwards.
int QX_CParticleWork::Start(const ParticleStartParam& p)
{
    for (int k = 0; k < 3; ++k) {
        position[k] = p.position[k];
        offset[k] = 0.0f;
        rotation[k] = p.rotation[k];
        scale[k] = p.scale[k];
        colour[k] = p.colour[k];
    }
    flags = p.flags;
    BuildWorld();
    bank = p.bank;
    record = p.record;
    steps = 0;
    // Update tests for a limit above 0, so -1 means the effect runs without one.
    stepLimit = -1;
    alive = 1;
    ended = 0;
    advance = 0;
    delay = p.delay;
    delayActive = p.delay != 0;
    loop = (p.flags & 0x1u) ? 1 : 0;
    alpha = p.alpha;
    effectFlags = p.effectFlags;
    camera = p.camera;
    effectWord = 0;
    depth = p.position[2];
    batchWords[0] = p.batchWords[0];
    batchWords[1] = p.batchWords[1];
    frontLayer = p.frontLayer;
    backLayer = p.backLayer;

    ParticleManager* manager = ParticleManager::GetInstance();
    // Exactly one group is taken, which makes it the head of the list, where GetRootGroup looks
    // for it.
    if (!manager->TakeGroups(&groups, 1))
        return 0;
    QX_CParticleGroup* root = GetRootGroup();
    root->Reset();
    if (!root->Start(p.delay, p.bank, p.record)) {
        root->Release();
        manager->ReturnGroups(&groups);
        return 0;
    }
    return 1;
}

// A null pointer in the change means "leave as it is". The matrix is rebuilt once at the end, and
// only if something it may depend on was given.
void QX_CParticleWork::SetParams(const ParticleChangeParam& c)
{
    bool rebuild = false;
    auto copy3 = [&](const float* src, float* dst) {
        if (!src)
            return;
        for (int k = 0; k < 3; ++k)
            dst[k] = src[k];
        rebuild = true;
    };
    copy3(c.position, position);
    copy3(c.offset, offset);
    copy3(c.rotation, rotation);
    copy3(c.scale, scale);
    // Flags are replaced, then cleared, then set, so a bit named in both masks ends up set. Flags
    // 0x6 with clear 0x2 and set 0x100 become 0x104.
    if (c.flags) {
        flags = *c.flags;
        rebuild = true;
    }
    if (c.clearFlags) {
        flags &= ~*c.clearFlags;
        rebuild = true;
    }
    if (c.setFlags) {
        flags |= *c.setFlags;
        rebuild = true;
    }
    if (c.alpha)
        alpha = *c.alpha;
    if (c.colour)
        for (int k = 0; k < 3; ++k)
            colour[k] = c.colour[k];
    if (c.effectWord)
        effectWord = *c.effectWord;
    if (rebuild)
        BuildWorld();
}

QX_CParticleGroup* QX_CParticleWork::GetRootGroup() const { return static_cast<QX_CParticleGroup*>(groups.head); }

// Steps the effect by at most one frame and prepares its drawing. The result says whether it is
// still alive; a dead work stays in the active list until ReleaseFinished.
int QX_CParticleWork::Update()
{
    if (!alive)
        return 0;
    // A looping work steps only when AdvanceEffect or SetEffectAdvance asked for it; others step
    // on each update.
    if (!loop)
        advance = 1;
    QX_CParticleGroup* root = GetRootGroup();
    if (!root) {
        alive = 0;
        return 0;
    }

    const QX_CCamera* cam = CameraManager::GetInstance()->GetCamera(camera);
    // Without a camera the view stays the identity and the planes below are null.
    m::Matrix view = m::Identity();
    if (cam)
        std::memcpy(view.data(), cam->view, sizeof cam->view);
    const m::Matrix worldView = world * view;
    m::Matrix inverse = m::Identity();
    m::Inverse(world, inverse);
    const float origin[3] = {position[0] + offset[0], position[1] + offset[1], position[2] + offset[2]};

    // The parameters point at locals of this call and at the work's own fields, so a group must
    // not keep them after its update returns.
    ParticleDrawParam param;
    param.world = &world;
    param.worldInverse = &inverse;
    param.view = &view;
    param.worldView = &worldView;
    param.origin = origin;
    param.scale = scale;
    param.rotation = rotation;
    for (int k = 0; k < 4; ++k)
        param.planes[k] = cam ? cam->planes[k] : nullptr;
    for (int k = 0; k < 3; ++k)
        param.colour[k] = colour[k];
    param.alpha = alpha;
    param.flags = flags;
    param.groupScale = 1.0f;

    if (advance) {
        // The waiting frames use up whole updates: with a delay of 2, two updates count down and
        // return before drawing is prepared, and the third takes the first step. The root was
        // started with the same delay and is updated meanwhile.
        if (delayActive) {
            if (delay != 0)
                --delay;
            delayActive = delay != 0;
            root->Update(param);
            return 1;
        }
        // With a limit of 3, the updates at steps 0, 1 and 2 run and the fourth ends the effect.
        if (stepLimit > 0 && steps >= static_cast<uint32_t>(stepLimit)) {
            alive = 0;
            return 0;
        }
        ++steps;
        alive = root->Update(param) ? 1 : 0;
    } else {
        // A looping work that was not advanced gets its draw list back, so PrepareDraw below
        // serves both branches.
        root->RestoreDrawList();
    }
    root->PrepareDraw(param);
    // The request is used up: a looping work needs a new one for its next step.
    advance = 0;
    return alive;
}

void QX_CParticleWork::Release()
{
    // The root is found through `groups`, so it has to be released before that list is handed
    // back.
    if (QX_CParticleGroup* root = GetRootGroup())
        root->Release();
    ParticleManager::GetInstance()->ReturnGroups(&groups);
}

// ---- sort buffer ------------------------------------------------------------------------------

int CQuickSortParticle::Allocate(uint32_t n)
{
    // Discards all entries and reservations; ranges handed out by Reserve earlier are no longer
    // valid.
    m_entries.assign(n, Entry{});
    m_index.assign(n, 0);
    m_capacity = n;
    m_fill = 0;
    m_start = m_length = 0;
    return 1;
}

int CQuickSortParticle::Reserve(uint32_t n, uint32_t* start)
{
    // Comparing with the space left avoids the overflow that m_fill + n could have. With capacity
    // 100 and 90 used, a request for 20 exceeds 10 and is refused without reserving a part.
    if (n > m_capacity - m_fill)
        return 0;
    *start = m_fill;
    m_fill += n;
    return 1;
}

void CQuickSortParticle::SetEntry(uint32_t position, float key, void* object)
{
    if (position >= m_capacity)
        return;
    // A key that is not a number would break the ordering: it sorts last.
    m_entries[position] = Entry{object, std::isnan(key) ? -std::numeric_limits<float>::infinity() : key};
    // Sorting permutes this index and leaves the entries in place. Setting an entry resets its
    // index, so a range must be filled completely before it is sorted.
    m_index[position] = position;
}

void CQuickSortParticle::SetRange(uint32_t start, uint32_t length)
{
    // A range that does not fit becomes empty, and SortRange then does nothing.
    if (start > m_capacity || length > m_capacity - start)
        start = length = 0;
    m_start = start;
    m_length = length;
}

void* CQuickSortParticle::GetEntry(uint32_t position) const
{
    // The position counts from the start of the whole buffer, while the sorting helpers below
    // count from m_start.
    return position < m_capacity ? m_entries[m_index[position]].object : nullptr;
}

float CQuickSortParticle::KeyAt(uint32_t position) const
{
    // The position just past the range stands for the pivot, which is kept as a copy so that swaps
    // cannot move it during partitioning.
    return position == m_length ? m_pivot.key : m_entries[m_index[m_start + position]].key;
}

void CQuickSortParticle::SelectPivot(uint32_t position) { m_pivot = m_entries[m_index[m_start + position]]; }

// Answers 1 for equal keys and leaves `smaller` untouched; otherwise answers 0 and stores the
// position of the smaller key.
int CQuickSortParticle::Compare(uint32_t a, uint32_t b, uint32_t* smaller)
{
    const float ka = KeyAt(a), kb = KeyAt(b);
    if (ka == kb)
        return 1;
    *smaller = ka < kb ? a : b;
    return 0;
}

void CQuickSortParticle::Swap(uint32_t a, uint32_t b)
{
    std::swap(m_index[m_start + a], m_index[m_start + b]);
}

// Quicksort over inclusive bounds, largest key first. For 5, 1, 3 the pivot is the median 3: the 5
// stays left, 1 and 3 form the right part, and the next round swaps them to give 5, 3, 1.
void CQuickSortParticle::Sort(uint32_t lo, uint32_t hi)
{
    while (lo < hi) {
        uint32_t i = lo + 1;
        uint32_t smaller = lo;
        // Looks for the first key that differs from the one at lo. If there is none the range is
        // already in order; otherwise at least two distinct keys exist, which the pivot choice
        // needs.
        while (i <= hi && Compare(lo, i, &smaller))
            ++i;
        if (i > hi)
            return;
        // The pivot is the median of the first, middle and last keys when some key lies
        // above it (so neither part can be empty); otherwise the smaller of the two first
        // differing keys. The median keeps ordered input (particles emitted in depth
        // order) from making the sort quadratic.
        const uint32_t mid = lo + (hi - lo) / 2;
        uint32_t a = lo, b = mid, c = hi;
        if (KeyAt(b) < KeyAt(a))
            std::swap(a, b);
        if (KeyAt(c) < KeyAt(b))
            std::swap(b, c);
        if (KeyAt(b) < KeyAt(a))
            std::swap(a, b);
        // For 1, 5, 5 the median equals the largest key, and nothing would lie above it. The
        // smaller of the differing keys, 1, is taken instead and puts both fives on the left.
        SelectPivot(KeyAt(b) < KeyAt(c) ? b : smaller);
        const float pivot = KeyAt(m_length);
        uint32_t l = lo, r = hi;
        for (;;) {
            // Keys above the pivot gather on the left, keys at or below it on the right;
            // both sides are non-empty, so each scan stops inside the range.
            while (l < hi && KeyAt(l) > pivot)
                ++l;
            while (r > lo && !(KeyAt(r) > pivot))
                --r;
            // l is now the first position of the right part. As both parts hold something, lo < l
            // <= hi, and l - 1 below cannot wrap.
            if (l >= r)
                break;
            Swap(l, r);
        }
        // The smaller side recursively, the larger one by the loop: the depth stays
        // logarithmic. The order of the two does not change the result.
        if (l - 1 - lo < hi - l) {
            Sort(lo, l - 1);
            lo = l;
        } else {
            Sort(l, hi);
            hi = l - 1;
        }
    }
}

void CQuickSortParticle::SortRange()
{
    // The test also keeps m_length - 1 from wrapping when the range is empty.
    if (m_length > 1)
        Sort(0, m_length - 1);
}

// ---- scene ------------------------------------------------------------------------------------

QX_CParticleScene::QX_CParticleScene()
{
    std::memset(state, 0, sizeof state);
    state[9] = 0xFFFFFFFFu;
}

int QX_CParticleScene::AddNode(QX_CParticleHandle* handle)
{
    handles.AddTail(handle);
    // Prepare reserves by this count and GetSorted checks against it, so it has to match the
    // length of the list.
    ++count;
    return 1;
}

int QX_CParticleScene::IsSameState(const uint32_t words[12]) const
{
    // Word 0 is compared as a float: 0.0 and -0.0 match, and a value that is not a number differs
    // even from itself. The other words are compared bit by bit.
    if (WordFloat(state[0]) != WordFloat(words[0]))
        return 0;
    for (int k = 1; k < 12; ++k)
        if (state[k] != words[k])
            return 0;
    return 1;
}

void QX_CParticleScene::SetState(const uint32_t words[12]) { std::memcpy(state, words, sizeof state); }

// Call once the scene's handles are all added: it reserves one entry per handle, writes depths in
// list order and sorts its own range alone. It fails when the shared buffer has too little room
// left.
int QX_CParticleScene::Prepare(CQuickSortParticle& sort)
{
    uint32_t start = 0;
    if (!sort.Reserve(count, &start))
        return 0;
    sortStart = start;
    uint32_t i = 0;
    for (QX_ListNode* n = handles.head; n; n = n->next, ++i) {
        QX_CParticle* p = static_cast<QX_CParticleHandle*>(n)->particle;
        sort.SetEntry(start + i, p->depth, p);
    }
    // With this word at zero the particles keep the order in which they were added.
    if (state[4] != 0 && count > 0) {
        sort.SetRange(start, count);
        sort.SortRange();
    }
    m_sort = &sort;
    prepared = 1;
    return 1;
}

void QX_CParticleScene::Clear()
{
    // Giving each handle up lets its particle be claimed again. The state words are left as they
    // are.
    while (QX_ListNode* n = handles.RemoveHead())
        static_cast<QX_CParticleHandle*>(n)->claimed = 0;
    count = 0;
    prepared = 0;
}

QX_CParticle* QX_CParticleScene::GetSorted(uint32_t i) const
{
    // The order lives in the shared sort buffer, so it can be read after Prepare and until that
    // buffer is refilled.
    if (!prepared || !m_sort || i >= count)
        return nullptr;
    return static_cast<QX_CParticle*>(m_sort->GetEntry(sortStart + i));
}

// ---- manager ----------------------------------------------------------------------------------

ParticleManager* ParticleManager::GetInstance()
{
    static ParticleManager manager;
    return &manager;
}

// Reports a shortage once per pool instead of at each refused request; the next successful take
// clears the bit, so a new shortage is reported again.
void ParticleManager::Refused(int kind, const char* what, uint32_t wanted, uint32_t free)
{
    const uint32_t bit = 1u << kind;
    if (m_reported & bit)
        return;
    m_reported |= bit;
    ReportContinueError("ParticleManager: the %s pool is exhausted (%u wanted, %u free)", what, wanted, free);
}

// Replaces the whole pool. This is refused while effects run, since their groups may hold
// particles; if the factory fails midway the pool is left empty, not half filled.
int ParticleManager::CreateParticles(QX_CParticleFactory* factory, uint32_t n)
{
    if (m_activeWorks.head || !factory)
        return 0;
    // The last frame's batches may still hold handles of the particles about to go.
    for (auto& s : m_scenes)
        s->Clear();
    // The list links run through the particles themselves, so the list is reset before the vector
    // destroys them.
    m_freeParticles.head = m_freeParticles.tail = nullptr;
    m_freeParticleCount = 0;
    m_particles.clear();
    m_scratch.clear();
    m_sort.Allocate(0);
    m_particles.reserve(n);
    for (uint32_t i = 0; i < n; ++i) {
        QX_CParticle* p = factory->Create();
        if (!p) {
            m_freeParticles.head = m_freeParticles.tail = nullptr;
            m_particles.clear();
            m_freeParticleCount = 0;
            return 0;
        }
        // The number is the particle's place in m_particles, which GetParticle relies on.
        p->number = i;
        m_particles.emplace_back(p);
        m_freeParticles.AddTail(p);
    }
    m_freeParticleCount = n;
    m_scratch.assign(n, 0);
    // One entry per particle is enough for all scenes together, because a particle's single handle
    // can be in only one of them.
    m_sort.Allocate(n);
    return 1;
}

// Same rules as for particles. The free count is set only after the loop, so it stays 0 when the
// factory fails.
int ParticleManager::CreateGroups(QX_CParticleGroupFactory* factory, uint32_t n)
{
    if (m_activeWorks.head || !factory)
        return 0;
    m_freeGroups.head = m_freeGroups.tail = nullptr;
    m_freeGroupCount = 0;
    m_groups.clear();
    m_groups.reserve(n);
    for (uint32_t i = 0; i < n; ++i) {
        QX_CParticleGroup* g = factory->Create();
        if (!g) {
            m_freeGroups.head = m_freeGroups.tail = nullptr;
            m_groups.clear();
            return 0;
        }
        g->Reset();
        m_groups.emplace_back(g);
        m_freeGroups.AddTail(g);
    }
    m_freeGroupCount = n;
    return 1;
}

int ParticleManager::CreateWorks(uint32_t n)
{
    if (m_activeWorks.head)
        return 0;
    m_freeWorks.head = m_freeWorks.tail = nullptr;
    m_works.clear();
    m_works.reserve(n);
    for (uint32_t i = 0; i < n; ++i) {
        // The non-throwing form yields null when memory runs out, which is answered by an empty
        // pool and 0.
        auto* w = new (std::nothrow) QX_CParticleWork;
        if (!w) {
            m_freeWorks.head = m_freeWorks.tail = nullptr;
            m_works.clear();
            return 0;
        }
        m_works.emplace_back(w);
        m_freeWorks.AddTail(w);
    }
    return 1;
}

int ParticleManager::CreateScenes(uint32_t n)
{
    if (m_activeWorks.head)
        return 0;
    // Handles in the old batches are given back before the batches go.
    for (auto& s : m_scenes)
        s->Clear();
    m_scenes.clear();
    m_scenesInUse = 0;
    m_scenes.reserve(n);
    for (uint32_t i = 0; i < n; ++i) {
        auto* s = new (std::nothrow) QX_CParticleScene;
        if (!s) {
            m_scenes.clear();
            return 0;
        }
        m_scenes.emplace_back(s);
    }
    return 1;
}

int ParticleManager::TakeGroups(QX_LooseList* list, uint32_t n)
{
    if (!list)
        return 0;
    // Checked before anything moves, so a request is met in full or not at all: 3 wanted with 2
    // free takes none.
    if (n > m_freeGroupCount) {
        Refused(kPoolGroups, "particle group", n, m_freeGroupCount);
        return 0;
    }
    for (uint32_t i = 0; i < n; ++i)
        list->AddTail(m_freeGroups.RemoveHead());
    m_freeGroupCount -= n;
    // A successful take ends the shortage and allows the next one to be reported.
    m_reported &= ~(1u << kPoolGroups);
    return 1;
}

int ParticleManager::TakeParticles(QX_LooseList* list, uint32_t n)
{
    if (!list)
        return 0;
    if (n > m_freeParticleCount) {
        Refused(kPoolParticles, "particle", n, m_freeParticleCount);
        return 0;
    }
    for (uint32_t i = 0; i < n; ++i) {
        QX_CParticle* p = static_cast<QX_CParticle*>(m_freeParticles.RemoveHead());
        list->AddTail(p);
    }
    m_freeParticleCount -= n;
    m_reported &= ~(1u << kPoolParticles);
    return 1;
}

void ParticleManager::ReturnGroups(QX_LooseList* list)
{
    if (!list)
        return;
    // Counted before the append, so the total does not depend on what AppendList leaves in the
    // caller's list.
    const int n = list->GetCount();
    m_freeGroups.AppendList(list);
    m_freeGroupCount += static_cast<uint32_t>(n);
}

void ParticleManager::ReturnParticles(QX_LooseList* list)
{
    if (!list)
        return;
    const int n = list->GetCount();
    m_freeParticles.AppendList(list);
    m_freeParticleCount += static_cast<uint32_t>(n);
}

// Works have no running counter as groups and particles do; this walks or asks the free list
// itself.
uint32_t ParticleManager::GetFreeWorkCount() const { return static_cast<uint32_t>(m_freeWorks.GetCount()); }

QX_CParticle* ParticleManager::GetParticle(uint32_t number) const
{
    return number < m_particles.size() ? m_particles[number].get() : nullptr;
}

// There is one scratch buffer with a word per pooled particle. Each caller gets the same memory,
// so its content lasts only until the next user; asking for more than the pool size yields null.
uint32_t* ParticleManager::GetScratch(uint32_t n) { return n <= m_scratch.size() ? m_scratch.data() : nullptr; }

// Expects a bank slot and a local record index; a global number has to go through
// SplitParticleNumber first. All checks come before a work is taken, so a bad request costs
// nothing from the pools.
int ParticleManager::StartEffect(ParticleStartParam* p)
{
    if (!p)
        return 0;
    ParticleBankTable* table = ParticleBankTable::GetInstance();
    if (p->bank < 0 || p->bank >= table->GetCount())
        return 0;
    const QX_CParticleBaseData* data = table->GetBank(p->bank);
    if (!data || p->record < 0 || static_cast<uint32_t>(p->record) >= data->GetRecordCount())
        return 0;
    auto* work = static_cast<QX_CParticleWork*>(m_freeWorks.RemoveHead());
    if (!work) {
        Refused(kPoolWorks, "particle effect", 1, 0);
        return 0;
    }
    m_reported &= ~(1u << kPoolWorks);
    if (!work->Start(*p)) {
        m_freeWorks.AddTail(work);
        return 0;
    }
    // After a clash the search starts over from the head, because the raised id may belong to a
    // work already passed. With 5 and 6 active and 5 next, the effect gets 7 and m_nextId becomes
    // 8.
    int32_t id = m_nextId;
    for (bool taken = true; taken;) {
        taken = false;
        for (QX_ListNode* n = m_activeWorks.head; n; n = n->next) {
            if (AsWork(n)->id == id) {
                taken = true;
                ++id;
                break;
            }
        }
    }
    // The work joins the list only after the search, so the id left from its previous use is not
    // compared.
    m_activeWorks.AddTail(work);
    work->id = id;
    if (p->outId)
        *p->outId = id;
    m_nextId = id + 1;
    return 1;
}

namespace {
QX_CParticleWork* FindWork(QX_LooseList& works, int32_t id)
{
    for (QX_ListNode* n = works.head; n; n = n->next)
        if (AsWork(n)->id == id)
            return AsWork(n);
    return nullptr;
}
} // namespace

int ParticleManager::StopEffect(int32_t id)
{
    QX_CParticleWork* w = FindWork(m_activeWorks, id);
    if (!w)
        return 0;
    // Only marks the work. ReleaseFinished frees it, and an UpdateWorks call before that still
    // updates it.
    w->ended = 1;
    return 1;
}

int ParticleManager::SetEffectParam(int32_t id, const ParticleChangeParam& change)
{
    QX_CParticleWork* w = FindWork(m_activeWorks, id);
    if (!w)
        return 0;
    w->SetParams(change);
    return 1;
}

int ParticleManager::AdvanceEffect(int32_t id)
{
    QX_CParticleWork* w = FindWork(m_activeWorks, id);
    if (!w)
        return 0;
    // Update clears this again after a step, so several calls between two updates still give a
    // single step.
    w->advance = 1;
    return 1;
}

int ParticleManager::SetEffectAdvance(int32_t id, int32_t value)
{
    QX_CParticleWork* w = FindWork(m_activeWorks, id);
    if (!w)
        return 0;
    w->advance = value;
    return 1;
}

void ParticleManager::FreeWork(QX_CParticleWork* work)
{
    // The work gives its groups back first. It must leave the active list before joining the free
    // list, because both use the same links in the node.
    work->Release();
    m_activeWorks.Remove(work);
    m_freeWorks.AddTail(work);
}

void ParticleManager::RemoveAll()
{
    // FreeWork takes the head out of the list, so reading the head afresh each time ends the loop.
    while (QX_ListNode* n = m_activeWorks.head) {
        AsWork(n)->ended = 1;
        FreeWork(AsWork(n));
    }
}

void ParticleManager::UpdateWorks()
{
    for (QX_ListNode* n = m_activeWorks.head; n; n = n->next) {
        if (m_updateEnable)
            AsWork(n)->Update();
        else
            AsWork(n)->advance = 0;
    }
}

void ParticleManager::ReleaseFinished()
{
    QX_ListNode* n = m_activeWorks.head;
    while (n) {
        // Read before FreeWork, which moves the node to the free list and changes its links.
        QX_ListNode* next = n->next;
        if (!AsWork(n)->alive || AsWork(n)->ended)
            FreeWork(AsWork(n));
        n = next;
    }
}

QX_CParticleScene* ParticleManager::GetScene(uint32_t index) const
{
    return index < m_scenes.size() ? m_scenes[index].get() : nullptr;
}

// Answers 0 and leaves `counts` untouched while there is no particle pool; otherwise fills works,
// groups, scenes, particles, scene nodes and records, in that order.
int32_t ParticleManager::GetParticleCounts(uint32_t counts[6]) const
{
    if (m_particles.empty())
        return 0;
    const ParticleStats s = GetStats();
    const uint32_t values[6] = {s.works, s.groups, s.scenes, s.particles, s.sceneNodes, s.records};
    for (int i = 0; i < 6; ++i)
        counts[i] = values[i];
    return 1;
}

const char* ParticleManager::GetParticleEffectName(uint32_t index) { return GetParticleName(index); }

ParticleStats ParticleManager::GetStats() const
{
    ParticleStats s;
    for (QX_ListNode* n = m_activeWorks.head; n; n = n->next) {
        ++s.works;
        if (QX_CParticleGroup* root = AsWork(n)->GetRootGroup())
            s.groups += root->CountGroups();
    }
    s.scenes = m_scenesInUse;
    // Particles in use are those owned minus those free: 1000 owned with 940 free gives 60.
    s.particles = static_cast<uint32_t>(m_particles.size()) - m_freeParticleCount;
    for (uint32_t i = 0; i < m_scenesInUse && i < m_scenes.size(); ++i)
        s.sceneNodes += m_scenes[i]->count;
    ParticleBankTable* table = ParticleBankTable::GetInstance();
    for (int32_t i = 0; i < table->GetCount(); ++i)
        if (const QX_CParticleBaseData* b = table->GetBank(i))
            s.records += b->GetRecordCount();
    return s;
}

void ParticleManager::Shutdown()
{
    // Effects end first, while the pools that take their groups still exist, and the scenes then
    // give up their handles. Only after that are the lists reset and the objects destroyed.
    RemoveAll();
    for (auto& s : m_scenes)
        s->Clear();
    m_freeParticles.head = m_freeParticles.tail = nullptr;
    m_freeGroups.head = m_freeGroups.tail = nullptr;
    m_freeWorks.head = m_freeWorks.tail = nullptr;
    m_activeWorks.head = m_activeWorks.tail = nullptr;
    m_scenes.clear();
    m_works.clear();
    m_groups.clear();
    m_particles.clear();
    m_freeParticleCount = m_freeGroupCount = 0;
    m_scenesInUse = 0;
    m_updateEnable = m_drawEnable = 1;
    m_nextId = 0;
    m_reported = 0;
    m_sort.Allocate(0);
    m_scratch.clear();
}
