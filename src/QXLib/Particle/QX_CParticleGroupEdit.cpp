/*
 * Runs one particle group and the tree of child groups it spawns at birth, at intervals and at
 * death. Start finds the record, and Setup draws a particle count, lives and delays, then lets
 * SetupChildren take and set up the whole subtree in advance, each child with its own start delay.
 * After that, each frame needs Update, which counts delays down and moves particles, and then
 * PrepareDraw, which shifts visible particles from liveParticles to drawnParticles. Update and
 * RestoreDrawList join the two lists again. Release hands the groups and particles of the subtree
 * back to ParticleManager.
 */
#include "QXLib/Particle/QX_CParticleGroupEdit.h"

#include <algorithm>
#include <new>
#include <vector>

#include "QXLib/Particle/ParticleBankTable.h"
#include "QXLib/Particle/ParticleManager.h"
#include "QXLib/Particle/ParticleRandom.h"
#include "QXLib/Particle/QX_CParticleBaseData.h"
#include "QXLib/Particle/QX_CParticleEdit.h"

namespace {

// The static casts check nothing, so the particle lists may hold only QX_CParticleEdit nodes and
// the child list only QX_CParticleGroupEdit nodes.
QX_CParticleEdit* AsParticle(QX_ListNode* n) { return static_cast<QX_CParticleEdit*>(n); }
QX_CParticleGroupEdit* AsGroup(QX_ListNode* n) { return static_cast<QX_CParticleGroupEdit*>(n); }

// ceil(x / t) - 1 for x > 0 (0 for x == 0); t > 0.
uint64_t IntervalCount(uint32_t x, uint32_t t)
{
    // Without this case x = 0 would give 0 - 1 and wrap to a huge count.
    if (x == 0)
        return 0;
    // Counts the multiples of t strictly between 0 and x, so an interval that falls exactly on the
    // end does not count. x = 10, t = 3 gives 3 + 1 - 1 = 3 (frames 3, 6, 9); x = 9, t = 3 gives 3
    // + 0 - 1 = 2 (frames 3, 6).
    return uint64_t(x / t) + (x % t != 0 ? 1u : 0u) - 1u;
}

// End frame counted from the group's own start. A particle with life 0 never ends and reports 0,
// so it cannot raise the maximum taken in Setup.
uint32_t ParticleEnd(const QX_CParticleEdit* p) { return p->life == 0 ? 0u : p->delay + p->life; }

} // namespace

// A failed allocation gives null instead of an exception.
QX_CParticleGroup* QX_CParticleGroupEditFactory::Create() { return new (std::nothrow) QX_CParticleGroupEdit; }

// Clears the counters, state and links but not the three lists, so Release empties those first.
void QX_CParticleGroupEdit::Reset()
{
    delay = 0;
    childTotal = birthChildren = intervalChildren = deathChildren = 0;
    frames = 0;
    bank = 0;
    textureBank = 0;
    origin[0] = origin[1] = origin[2] = 0.0f;
    waiting = 0;
    active = 0;
    visibleCount = 0;
    particleCount = 0;
    vertexCount = 0;
    endFrame = 0;
    record = nullptr;
    parentGroup = nullptr;
    parentParticle = nullptr;
}

// Starts a root group, one with no parent. The bank and delay must be set before Setup, which
// reads the bank for the texture and passes the delay on into the children's delays. Returns 0
// when the record is not found or the setup fails.
int QX_CParticleGroupEdit::Start(uint32_t startDelay, int32_t bankIndex, int32_t recordIndex)
{
    bank = bankIndex;
    const QX_CParticleBaseData* data = ParticleBankTable::GetInstance()->GetBank(bankIndex);
    // A negative index is refused before the cast, which would turn it into a large unsigned one.
    const ParticleBaseRecord* rec = data && recordIndex >= 0 ? data->GetData(static_cast<uint32_t>(recordIndex)) : nullptr;
    if (!rec)
        return 0;
    delay = startDelay;
    waiting = 1;
    active = 0;
    return Setup(rec, nullptr, nullptr);
}

// Shared by root and child groups; together with SetupChildren it recurses down the tree until a
// record defines no children. The caller sets bank, delay and waiting beforehand.
int QX_CParticleGroupEdit::Setup(const ParticleBaseRecord* rec, QX_CParticleGroupEdit* pGroup,
                                 QX_CParticleEdit* pParticle)
{
    ParticleManager* manager = ParticleManager::GetInstance();
    // A common texture is looked up in bank 0, any other in the group's own bank.
    textureBank = rec->anime->commonTexture ? 0 : bank;
    record = rec;
    parentGroup = pGroup;
    parentParticle = pParticle;
    visibleCount = 0;

    const uint32_t n = ParticleRandRange(rec->countMin, rec->countMax);
    // Zeroed before the take, so a group that gets no particles also reports none.
    particleCount = 0;
    vertexCount = 0;
    if (!manager->TakeParticles(&liveParticles, n))
        return 0;
    particleCount = n;
    // Counted for the full group, visible or not, while visibleCount follows what is drawn.
    vertexCount = 6u * n;

    float texW = 1.0f, texH = 1.0f;
    ParticleBankTable::GetInstance()->GetTextureSize(textureBank, &texW, &texH);
    uint32_t i = 0;
    for (QX_ListNode* node = liveParticles.head; node; node = node->next, ++i)
        AsParticle(node)->Init(i, n, rec, texW, texH);

    // Both flags are needed. The delays then become a running sum, so particles start one after
    // another: draws of 4, 6 and 5 give delays 0, 4 and 10. Otherwise each delay is drawn on its
    // own.
    const bool sequential = (rec->flags & kPRecSequential1) && (rec->flags & kPRecSequential2);
    uint32_t sum = 0;
    endFrame = 0;
    uint32_t smallest = 0;
    bool first = true;
    for (QX_ListNode* node = liveParticles.head; node; node = node->next) {
        QX_CParticleEdit* p = AsParticle(node);
        p->life = ParticleRandRange(rec->lifeMin, rec->lifeMax);
        if (sequential) {
            p->delay = sum;
            sum += ParticleRandRange(rec->delayMin, rec->delayMax);
        } else {
            p->delay = ParticleRandRange(rec->delayMin, rec->delayMax);
        }
        // The latest end in the group: delay 4 with life 20 ends at 24.
        endFrame = std::max(endFrame, ParticleEnd(p));
        smallest = first ? p->delay : std::min(smallest, p->delay);
        first = false;
    }

    const uint32_t mf = rec->move->flags;
    // Gives the particles a random order through shuffledIndex. Only swaps are used, so each index
    // from 0 to n - 1 occurs exactly once. When there is no scratch memory the setup still goes on
    // and shuffledIndex is left as it was.
    if ((mf & 0x8000000u) && (mf & 0x80u) && !(mf & 0x10000000u) && n > 0) {
        uint32_t* perm = manager->GetScratch(n);
        if (perm) {
            for (uint32_t k = 0; k < n; ++k)
                perm[k] = k;
            for (uint32_t k = 0; k < n; ++k)
                std::swap(perm[k], perm[static_cast<uint32_t>(ParticleRand()) % n]);
            i = 0;
            for (QX_ListNode* node = liveParticles.head; node; node = node->next, ++i)
                AsParticle(node)->shuffledIndex = perm[i];
        }
    }

    frames = 0;
    return SetupChildren(smallest);
}

// Works in two passes: count the children and take them in one go, then set them up in the same
// order of birth, interval and death. The loops of the second pass must match the counts of the
// first, because setupChild steps through the list without testing for its end. m is the smallest
// particle delay.
int QX_CParticleGroupEdit::SetupChildren(uint32_t m)
{
    const ParticleBaseRecord& rec = *record;
    const uint32_t f = rec.flags;
    const uint32_t g = delay;
    const uint32_t t = rec.interval;
    const bool birthGroup = (f & kPRecBirthChildren) && !(f & kPRecBirthPerParticle) && rec.birthChild;
    const bool birthEach = (f & kPRecBirthChildren) && (f & kPRecBirthPerParticle) && rec.birthChild;
    // An interval of 0 frames defines no interval children.
    const bool intervalGroup =
        (f & kPRecIntervalChildren) && !(f & kPRecIntervalPerParticle) && rec.intervalChild && t != 0;
    const bool intervalEach =
        (f & kPRecIntervalChildren) && (f & kPRecIntervalPerParticle) && rec.intervalChild && t != 0;
    const bool deathGroup = (f & kPRecDeathChildren) && !(f & kPRecDeathPerParticle) && rec.deathChild;
    const bool deathEach = (f & kPRecDeathChildren) && (f & kPRecDeathPerParticle) && rec.deathChild;

    // The sums are 64-bit so that many particles with many intervals cannot wrap before the check
    // against the 32-bit limit below.
    uint64_t births = birthGroup ? 1 : birthEach ? particleCount : 0;
    uint64_t intervals = 0;
    if (intervalGroup) {
        intervals = IntervalCount(endFrame - m, t);
    } else if (intervalEach) {
        for (QX_ListNode* node = liveParticles.head; node; node = node->next) {
            const uint32_t life = AsParticle(node)->life;
            // An endless particle gets no interval children; the setup loop below applies the same
            // test.
            if (life > 0)
                intervals += IntervalCount(life, t);
        }
    }
    uint64_t deaths = deathGroup ? 1 : deathEach ? particleCount : 0;
    const uint64_t total = births + intervals + deaths;
    if (total == 0)
        return 1;
    if (total > 0xFFFFFFFFu || !ParticleManager::GetInstance()->TakeGroups(&children, static_cast<uint32_t>(total)))
        return 0;
    birthChildren = static_cast<uint32_t>(births);
    intervalChildren = static_cast<uint32_t>(intervals);
    deathChildren = static_cast<uint32_t>(deaths);
    childTotal = static_cast<uint32_t>(total);
    // Reset must come first because it clears the bank. The bank is then inherited, since the
    // child's Setup needs it to choose its texture.
    for (QX_ListNode* node = children.head; node; node = node->next) {
        AsGroup(node)->Reset();
        AsGroup(node)->bank = bank;
    }

    // One failed child does not stop the rest; only the result turns 0. What was taken stays in
    // the lists until Release.
    int ok = 1;
    QX_ListNode* child = children.head;
    // Takes the next unused child. Its delay includes this group's delay g because Update reaches
    // children even while their parent waits, so every delay in the tree counts from the root's
    // start. With g = 10, a particle delay of 4 and a birthDelay of 2, the child waits 16 frames.
    auto setupChild = [&](uint32_t childDelay, const ParticleBaseRecord* childRecord, QX_CParticleEdit* particle) {
        QX_CParticleGroupEdit* c = AsGroup(child);
        child = child->next;
        c->delay = childDelay;
        c->waiting = 1;
        c->active = 0;
        if (!c->Setup(childRecord, this, particle))
            ok = 0;
    };
    if (birthGroup) {
        setupChild(g + rec.birthDelay, rec.birthChild, nullptr);
    } else if (birthEach) {
        for (QX_ListNode* node = liveParticles.head; node; node = node->next)
            setupChild(g + AsParticle(node)->delay + rec.birthDelay, rec.birthChild, AsParticle(node));
    }
    if (intervalGroup) {
        // j starts at 1, so the first child comes one interval after the earliest particle: m = 5
        // and t = 10 give g + 15.
        for (uint64_t j = 1; j <= intervals; ++j)
            setupChild(g + m + static_cast<uint32_t>(j) * t, rec.intervalChild, nullptr);
    } else if (intervalEach) {
        for (QX_ListNode* node = liveParticles.head; node; node = node->next) {
            QX_CParticleEdit* p = AsParticle(node);
            const uint64_t k = p->life > 0 ? IntervalCount(p->life, t) : 0;
            // With life 20 and t = 6 there are 3 children, at 6, 12 and 18 frames after the
            // particle's own start.
            for (uint64_t j = 1; j <= k; ++j)
                setupChild(g + p->delay + static_cast<uint32_t>(j) * t, rec.intervalChild, p);
        }
    }
    if (deathGroup) {
        // endFrame does not include the group's delay, so g is added here.
        setupChild(g + rec.deathDelay + endFrame, rec.deathChild, nullptr);
    } else if (deathEach) {
        for (QX_ListNode* node = liveParticles.head; node; node = node->next)
            setupChild(g + rec.deathDelay + ParticleEnd(AsParticle(node)), rec.deathChild, AsParticle(node));
    }
    return ok;
}

// Goes depth first: each child returns its own groups and particles before its node goes back to
// the manager.
void QX_CParticleGroupEdit::Release()
{
    ParticleManager* manager = ParticleManager::GetInstance();
    for (QX_ListNode* node = children.head; node; node = node->next)
        AsGroup(node)->Release();
    manager->ReturnGroups(&children);
    childTotal = 0;
    // Particles drawn last frame sit in the other list and would not be returned without this
    // join.
    liveParticles.PrependList(&drawnParticles);
    manager->ReturnParticles(&liveParticles);
    Reset();
}

// Latest end over the subtree. Update counts delay down, so the full length can be read only
// before the first Update.
uint32_t QX_CParticleGroupEdit::GetEndFrame() const
{
    uint32_t end = endFrame + delay;
    for (QX_ListNode* node = children.head; node; node = node->next)
        end = std::max(end, AsGroup(node)->GetEndFrame());
    return end;
}

uint32_t QX_CParticleGroupEdit::CountGroups() const
{
    uint32_t n = 1;
    for (QX_ListNode* node = children.head; node; node = node->next)
        n += AsGroup(node)->CountGroups();
    return n;
}

// Numbers the subtree with this group as 0, then each child followed by its own descendants. If
// the first child counts 3 groups, n = 1 to 3 lie inside it and n = 4 is the second child. Returns
// null past the end.
QX_CParticleGroup* QX_CParticleGroupEdit::GetGroup(uint32_t n)
{
    if (n == 0)
        return this;
    --n;
    for (QX_ListNode* node = children.head; node; node = node->next) {
        const uint32_t c = AsGroup(node)->CountGroups();
        if (n < c)
            return AsGroup(node)->GetGroup(n);
        n -= c;
    }
    return nullptr;
}

uint32_t QX_CParticleGroupEdit::GetBlendMode() const { return record ? ParticleBlendMode(record->anime->flags) : 0; }
uint32_t QX_CParticleGroupEdit::HasBatchBit4() const { return record && (record->anime->flags & 0x4u) ? 1 : 0; }
uint32_t QX_CParticleGroupEdit::HasBatchBit8() const { return record && (record->anime->flags & 0x8u) ? 1 : 0; }
uint32_t QX_CParticleGroupEdit::HasBatchBit8000000() const
{
    return record && (record->anime->flags & 0x8000000u) ? 1 : 0;
}
// Without a record this gives 0, like the tests above, although the bit is not set either.
uint32_t QX_CParticleGroupEdit::LacksBatchBit20() const { return record && !(record->anime->flags2 & 0x20u) ? 1 : 0; }
uint32_t QX_CParticleGroupEdit::HasSpin() const
{
    // Particles spin when the look keeps a spin range and does not switch spin off.
    if (!record)
        return 0;
    const uint32_t f2 = record->anime->flags2;
    return !(f2 & 0x4u) && (f2 & (0x8u | 0x10u)) ? 1 : 0;
}
float QX_CParticleGroupEdit::GetDepthOffset() const { return record ? record->anime->depthOffset : 0.0f; }

// Advances the subtree by one frame and returns nonzero while any group still waits or any
// particle is busy.
int QX_CParticleGroupEdit::Update(ParticleDrawParam& param)
{
    // Must come first, as the loops below walk only liveParticles and would pass over the
    // particles drawn last frame.
    liveParticles.PrependList(&drawnParticles);
    int busy = 0;
    if (waiting) {
        busy = 1;
        // With delay 2, two calls count down and the third starts the group; its particles take
        // their first step in that same call.
        if (delay != 0) {
            --delay;
        } else {
            float o[3] = {0.0f, 0.0f, 0.0f};
            bool ready = true;
            // A child starts only once its parent group has started; until then it stays waiting
            // and tries again next frame. The parent particle's position is copied at this moment,
            // so the child does not follow it afterwards.
            if (parentParticle) {
                ready = parentGroup && !parentGroup->waiting;
                if (ready)
                    for (int k = 0; k < 3; ++k)
                        o[k] = parentParticle->motion.position[k] + parentParticle->origin[k];
            } else if (parentGroup) {
                ready = !parentGroup->waiting;
                if (ready)
                    for (int k = 0; k < 3; ++k)
                        o[k] = parentGroup->origin[k];
            }
            if (ready) {
                waiting = 0;
                active = 1;
                for (int k = 0; k < 3; ++k)
                    origin[k] = o[k];
                for (QX_ListNode* node = liveParticles.head; node; node = node->next)
                    AsParticle(node)->SetOrigin(o);
            }
        }
    }
    if (active && record) {
        // param is shared by the whole tree, so each group sets its own scale before its particles
        // use it.
        param.groupScale = record->emit->particleScale;
        int busyParticles = 0;
        for (QX_ListNode* node = liveParticles.head; node; node = node->next)
            busyParticles |= AsParticle(node)->Update(param);
        ++frames;
        active = busyParticles;
        busy |= busyParticles;
    }
    // Children come after the group's own particles, so a child starting this frame sees its
    // parent already started and the parent particle's new position.
    for (QX_ListNode* node = children.head; node; node = node->next)
        busy |= AsGroup(node)->Update(param);
    return busy;
}

// Undoes the list moves of PrepareDraw over the subtree, so it can choose the visible particles
// again without an Update in between.
void QX_CParticleGroupEdit::RestoreDrawList()
{
    liveParticles.PrependList(&drawnParticles);
    for (QX_ListNode* node = children.head; node; node = node->next)
        AsGroup(node)->RestoreDrawList();
}

void QX_CParticleGroupEdit::PrepareDraw(ParticleDrawParam& param)
{
    if (active && record && !(param.flags & 0x8u)) {
        uint32_t moved = 0;
        QX_ListNode* node = liveParticles.head;
        while (node) {
            // Read before the node can move to the other list, which changes its links.
            QX_ListNode* following = node->next;
            QX_CParticleEdit* p = AsParticle(node);
            // Skips particles that are dead or still waiting for their own delay.
            if (p->alive && !p->waiting) {
                param.groupScale = record->emit->particleScale;
                if (p->ComputeQuad(param)) {
                    liveParticles.Remove(node);
                    drawnParticles.AddTail(node);
                    ++moved;
                }
            }
            node = following;
        }
        visibleCount = moved;
    }
    // Children are visited even when this group is inactive, since they can outlive its particles.
    for (QX_ListNode* node = children.head; node; node = node->next)
        AsGroup(node)->PrepareDraw(param);
}
