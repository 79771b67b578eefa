/*
 * Plays a bound event for one 3D object by walking its command stream with three separate readers.
 * The setup scan writes initial values into the target once, the frame scan runs the commands of
 * the frame just reached, and the loop walk picks the current step of the chosen label. Start must
 * come before Step, which then advances the counters, scans and loops in that order. Blocks and
 * queued commands are kept as command numbers in slots, for the caller to read, run or clear
 * between steps. The frame scan's cursor only moves forward, until a jump sends it back to the
 * start.
 */
#include "QXLib/Event/TZ_CEventInstance.h"

#include "QXLib/Core/QX_CRandom.h"
#include "QXLib/Event/ParticleNameLookup.h"
#include "QXLib/Event/TZ_CEvent.h"
#include "QXLib/Model/ModelBytes.h"

#include <cmath>

using model_bytes::I32;
using model_bytes::U32;

namespace {

enum CommandType : int32_t {
    kEnd = -1, kEndSetup = 1, kHalt = 2, kFrame = 3, kEndFrame = 4, kGoToLabel = 5, kSetValue = 6, kQueue7 = 7,
    kQueue8 = 8, kLabel = 9, kEndLoop = 10, kStep = 11, kBlockOnce = 12, kBlock = 13, kEndBlock = 14,
    kJump = 15, kVelocity = 16, kDamping = 17, kFade = 18, kRandom = 19, kEndRandom = 20, kWait = 21,
    kSetBit = 23, kClearBit = 24, kSecondCounter = 25, kBeginSetup = 26, kFinishSetup = 27, kColour = 28,
    kPosition = 29, kPair = 30, kScalarA = 31, kFlag = 32, kFlags = 33, kScalarB = 34, kScalarC = 35,
    kWordA = 36, kWordB = 37, kParticlePair = 38, kParticle = 39, kRotation = 40, kSecondColour = 41,
    kMark = 42, kQueue43 = 43, kPairValues = 44
};

inline int32_t Type(const uint8_t* c) { return I32(c); }
// Argument a1..a7.
inline int32_t Arg(const uint8_t* c, int n) { return I32(c + 4 * n); }
// The unsigned reading lets a single upper-bound test on a slot number reject negative values too,
// since they turn into very large ones.
inline uint32_t UArg(const uint8_t* c, int n) { return U32(c + 4 * n); }

// Each component keeps only its low byte instead of being clamped, so 256 becomes 0. Arguments
// 255, 128, 0 give 0xFFFF8000.
uint32_t OpaqueColour(const uint8_t* c)
{
    return 0xFF000000u | (UArg(c, 1) & 0xFF) << 16 | (UArg(c, 2) & 0xFF) << 8 | (UArg(c, 3) & 0xFF);
}

// Counters advance by wrapping, never by signed overflow.
inline int32_t Increment(int32_t v) { return int32_t(uint32_t(v) + 1u); }

} // namespace

// Leaves the bound event alone, so the same one can be started again. In the request fields -1
// means that nothing is pending, a damping of 1 keeps the velocity unchanged, and a level of 1000
// reads as 1.0.
void TZ_CEventInstance::Reset()
{
    m_frame = 0;
    m_jumpRequest = -1;
    m_secondCounter = 0;
    m_secondRequest = -1;
    m_wait = 0;
    m_stepFlags = 0;
    m_cursor = 0;
    m_loopCommand = kNone;
    m_labelIndex = -1;
    m_loopCounter = 0;
    m_stepValue = -1;
    m_setValue = -1;
    m_spare[0] = m_spare[1] = -1;
    for (int32_t i = 0; i < kSlots; ++i)
        m_blocks[i] = m_queue[i] = kNone;
    for (int a = 0; a < 3; ++a) {
        m_position[a] = 0.0f;
        m_velocity[a] = 0.0f;
        m_damping[a] = 1.0f;
    }
    m_bits = 0;
    m_level = m_targetLevel = 1000.0f;
    m_levelFrames = 0;
    m_levelStep = 0.0f;
    for (int32_t i = 0; i < kPairs; ++i) {
        m_pairA[i] = 0;
        m_pairB[i] = -1;
    }
    m_markerFrame = 0;
    m_labelRequest = -1;
    m_hasLabelRequest = false;
}

// A null or a script of another type leaves the instance without an event, yet the answer is still
// 1. Stored command numbers are not reset here, so Start has to follow before the new event is
// stepped.
int TZ_CEventInstance::SetEvent(QX_CModelScript* event)
{
    m_event = dynamic_cast<TZ_CEvent*>(event);
    return 1;
}

QX_CModelScript* TZ_CEventInstance::GetEvent() const { return m_event; }

uint32_t TZ_CEventInstance::CommandCount() const { return m_event ? m_event->GetCommandCount() : 0; }

const uint8_t* TZ_CEventInstance::Command(uint32_t n) const { return m_event ? m_event->GetCommand(n) : nullptr; }

// Frame 0 is played here, so the first Step normally moves on to frame 1. The setup scan leaves
// the cursor at its end command and the frame scan continues from there; without a target it walks
// over the setup commands, which Execute ignores.
int TZ_CEventInstance::Start(TZ_EventTarget* target)
{
    Reset();
    if (!m_event || !m_event->IsBound())
        return 0;
    m_cursor = 0;
    if (target)
        SetupScan(target);
    FrameScan();
    AdvanceLoop();
    return 1;
}

// Only commands between a begin and a finish marker reach the target, and several such sections
// may come before the end of the setup.
void TZ_CEventInstance::SetupScan(TZ_EventTarget* t)
{
    bool applying = false;
    uint32_t n = m_cursor;
    for (const uint8_t* c; (c = Command(n)) != nullptr; ++n) {
        const int32_t type = Type(c);
        if (type == kEndSetup || type == kEnd)
            break;
        if (type == kBeginSetup) {
            applying = true;
            continue;
        }
        if (type == kFinishSetup) {
            applying = false;
            continue;
        }
        if (!applying)
            continue;
        switch (type) {
        case kColour: t->colour = OpaqueColour(c); break;
        case kPosition:
            // Arguments are thousandths: 1500 gives 1.5.
            for (int a = 0; a < 3; ++a)
                t->position[a] = float(Arg(c, a + 1)) / 1000.0f;
            break;
        case kPair:
            t->u = float(Arg(c, 1)) / 1000.0f;
            t->v = float(Arg(c, 2)) / 1000.0f;
            break;
        case kScalarA: t->scalarA = float(UArg(c, 1)) / 1000.0f; break;
        case kFlag:
            if (Arg(c, 1) != 0)
                t->flags |= 0x100;
            break;
        case kFlags:
            // Replaces bits 4 to 7 as a group, while kFlag can only set its bit. Arguments 1, 0,
            // 1, 0 give 0x50 in that group.
            t->flags &= ~0xF0u;
            for (int k = 0; k < 4; ++k)
                if (Arg(c, k + 1) != 0)
                    t->flags |= 0x10u << k;
            break;
        case kScalarB: t->scalarB = float(UArg(c, 1)) / 1000.0f; break;
        case kScalarC: t->scalarC = float(UArg(c, 1)) / 1000.0f; break;
        case kWordA: t->wordA = Arg(c, 1); break;
        case kWordB: t->wordB = Arg(c, 1); break;
        case kParticlePair: {
            const uint32_t e = UArg(c, 1);
            if (e < 8) {
                t->particles[e].values[0] = uint16_t(UArg(c, 2));
                t->particles[e].values[1] = uint16_t(UArg(c, 3));
            }
            break;
        }
        case kParticle: {
            const uint32_t e = UArg(c, 1);
            if (e >= 8)
                break;
            // An index outside name table 2 yields a null name, which the look-up answers with -1
            // just like an unknown one; both are stored as 0xFFFF.
            const int32_t number = LookupParticleNumber(m_event->Name(2, Arg(c, 4)));
            const uint16_t value = number < 0 ? uint16_t(0xFFFF) : uint16_t(number);
            // The array is addressed in pairs: a2 = 3 and a3 = 1 give index 7. The 64-bit sum
            // keeps a large a2 from overflowing before the range test.
            const int64_t index = int64_t(Arg(c, 2)) * 2 + int64_t(Arg(c, 3));
            TZ_EventTarget::ParticleEntry& entry = t->particles[e];
            if (entry.array && index >= 0 && index < entry.arrayCapacity)
                entry.array[index] = value;
            break;
        }
        case kRotation:
            // Whole degrees to radians: 90 becomes about 1.571.
            for (int a = 0; a < 3; ++a)
                t->rotation[a] = 2.0f * 3.14159265f * float(Arg(c, a + 1)) / 360.0f;
            break;
        case kSecondColour: t->secondColour = OpaqueColour(c); break;
        case kMark: t->wordC = 1; break;
        default: break;
        }
    }
    m_cursor = n;
}

// Answers the number after the first end-block command, so blocks do not nest. Without such a
// command it answers the number past the stream, where the caller's walk stops.
uint32_t TZ_CEventInstance::SkipBlock(uint32_t blockCommand) const
{
    uint32_t n = blockCommand + 1;
    for (const uint8_t* c; (c = Command(n)) != nullptr; ++n)
        if (Type(c) == kEndBlock)
            return n + 1;
    return n;
}

// Resumes at the cursor and stops on the first marker of a later frame, leaving the cursor there.
// With markers at 0 and 10, frame 0 runs the first section, frames 1 to 9 stop at once and frame
// 10 runs the second. Earlier markers are passed without activating their sections, which is how a
// jump skips them. Markers must therefore be in ascending order, as a later one hides whatever
// follows it.
void TZ_CEventInstance::FrameScan()
{
    bool active = false;
    Random random = Random::None;
    m_hasLabelRequest = false;
    uint32_t n = m_cursor;
    for (;;) {
        const uint8_t* c = Command(n);
        if (!c)
            break;   // the end of the stream stands for an end command
        const int32_t type = Type(c);
        if (type == kFrame) {
            const int32_t f = Arg(c, 1);
            if (f > m_frame)
                break;
            if (f == m_frame) {
                m_stepFlags |= kFlagFrameMatched;
                m_markerFrame = f;
                active = true;
            }
            ++n;
            continue;
        }
        // The cursor stays on this command, so further steps stop here again until a jump rewinds
        // it.
        if (type == kHalt || type == kEnd)
            break;
        const bool runs = active && random != Random::Skipped && random != Random::Done;
        switch (type) {
        case kEndFrame: active = false; ++n; continue;
        case kBlockOnce:
        case kBlock:
            // The block's body is run by RunBlock, never inline.
            if (runs)
                for (int32_t i = 0; i < kSlots; ++i)
                    if (m_blocks[i] == kNone) {
                        m_blocks[i] = n;
                        break;
                    }
            n = SkipBlock(n);
            continue;
        case kEndBlock: ++n; continue;
        case kRandom:
            // Alternatives are tried in turn until one is taken, and the rest are then skipped up
            // to kEndRandom. With chances 30 and 100, a roll of 20 runs the first group only; a
            // roll of 70 skips it, and the second group's fresh roll is always below 100. Chances
            // are thus not cumulative. Rolls also happen in inactive sections, so these use up
            // random numbers too.
            if (random == Random::Taken) {
                random = Random::Done;
            } else if (random != Random::Done) {
                const int32_t r = GetRandomNum(0) % 100;
                random = r < Arg(c, 1) ? Random::Taken : Random::Skipped;
            }
            ++n;
            continue;
        case kEndRandom: random = Random::None; ++n; continue;
        default:
            if (runs)
                Execute(c, n, false);
            ++n;
            continue;
        }
    }
    m_cursor = n;
    // Resolved once after the scan, so the last of several label requests in a frame wins.
    LookUpLabel();
}

// Carries out one command for both the frame scan and RunBlock. Types without a case, such as
// setup commands and loop steps, do nothing here.
void TZ_CEventInstance::Execute(const uint8_t* c, uint32_t number, bool inBlock)
{
    switch (Type(c)) {
    case kGoToLabel:
        m_labelRequest = Arg(c, 1);
        m_hasLabelRequest = true;
        m_loopCounter = inBlock ? 0 : int32_t(uint32_t(m_frame) - uint32_t(m_markerFrame));
        m_stepFlags |= kFlagGoToLabel;
        break;
    case kSetValue:
        m_setValue = Arg(c, 1);
        m_secondCounter = 0;
        m_stepFlags |= kFlagValueSet;
        break;
    case kQueue7:
    case kQueue8:
    case kQueue43:
        // Entries stay until ClearQueue or Reset. With no free slot the command is lost, but its
        // flag is raised all the same.
        for (int32_t i = 0; i < kSlots; ++i)
            if (m_queue[i] == kNone) {
                m_queue[i] = number;
                break;
            }
        m_stepFlags |= Type(c) == kQueue7 ? kFlagQueued7 : Type(c) == kQueue8 ? kFlagQueued8 : kFlagQueued43;
        break;
    case kBlockOnce:
    case kBlock:
        for (int32_t i = 0; i < kSlots; ++i)
            if (m_blocks[i] == kNone) {
                m_blocks[i] = number;
                break;
            }
        break;
    case kJump:
        m_jumpRequest = Arg(c, 1);
        m_stepFlags |= kFlagJumpRequested;
        break;
    case kVelocity:
        for (int a = 0; a < 3; ++a)
            m_velocity[a] = float(UArg(c, a + 1));
        break;
    case kDamping:
        for (int a = 0; a < 3; ++a)
            m_damping[a] = float(UArg(c, a + 1));
        break;
    case kFade: {
        // A length of zero or less counts as one frame. From 1000 to 0 over 4 frames the step is
        // -250, and the following Steps give 750, 500, 250 and 0.
        const int32_t frames = Arg(c, 2) > 0 ? Arg(c, 2) : 1;
        m_targetLevel = float(UArg(c, 1));
        m_levelFrames = frames;
        m_levelStep = (m_targetLevel - m_level) / float(frames);
        break;
    }
    // Holds the frame for that many Steps: a wait of 3 set on frame 10 keeps it at 10 for three
    // Steps, and the fourth moves to 11.
    case kWait: m_wait = Arg(c, 1); break;
    // Bit numbers wrap at 32, so 33 addresses bit 1; this also keeps the shift within the word.
    case kSetBit: m_bits |= 1u << (UArg(c, 1) % 32); break;
    case kClearBit: m_bits &= ~(1u << (UArg(c, 1) % 32)); break;
    case kSecondCounter: m_secondRequest = Arg(c, 1); break;
    case kPairValues: {
        const uint32_t slot = UArg(c, 1);
        if (slot < uint32_t(kPairs)) {
            m_pairA[slot] = Arg(c, 2);
            m_pairB[slot] = Arg(c, 3);
        }
        break;
    }
    default: break;
    }
}

// Needs an entry that points at a label command with the requested number, and takes the first of
// duplicates. An unknown number leaves the loop command and label index as they were.
void TZ_CEventInstance::LookUpLabel()
{
    if (!m_hasLabelRequest || !m_event)
        return;
    m_hasLabelRequest = false;
    for (int32_t i = 0; i < m_event->GetLabelCount(); ++i) {
        const int32_t n = m_event->GetLabelCommand(i);
        const uint8_t* c = Command(uint32_t(n));
        if (c && Type(c) == kLabel && Arg(c, 1) == m_labelRequest) {
            m_loopCommand = uint32_t(n);
            m_labelIndex = i;
            return;
        }
    }
}

// The loop counter holds the frames spent in the current step. The walk subtracts durations until
// a step outlasts what is left. With steps of 3 and 5 frames, a count of 3 in the first moves to
// the second with 0 left; a count of 5 there reaches the loop's end and restarts at the first.
void TZ_CEventInstance::AdvanceLoop()
{
    if (m_labelIndex < 0 || m_loopCommand == kNone)
        return;
    const int32_t label = m_event ? m_event->GetLabelCommand(m_labelIndex) : -1;
    if (label < 0)
        return;
    int64_t counter = m_loopCounter;
    uint32_t start = m_loopCommand;
    bool wrapped = false;
    // A loop of non-negative durations settles within two restarts (the second walk covers
    // the whole loop); the bound only guards against loops that never reach a step.
    for (int walk = 0; walk < 4; ++walk) {
        int64_t passed = 0;
        bool restart = false;
        uint32_t n = start;
        for (const uint8_t* c; (c = Command(n)) != nullptr; ++n) {
            const int32_t type = Type(c);
            if (type == kStep) {
                // Steps of zero or negative length are passed over and can never become current.
                const int64_t duration = Arg(c, 1) > 0 ? Arg(c, 1) : 0;
                if (duration > counter) {
                    // The wrap test makes a loop with a single step report a new step on each
                    // round, although its command number stays the same.
                    if (n != m_loopCommand || wrapped)
                        m_stepFlags |= kFlagNewStep;
                    m_loopCommand = n;
                    m_stepValue = Arg(c, 2);
                    m_loopCounter = int32_t(counter);
                    return;
                }
                counter -= duration;
                passed += duration;
            } else if (type == kEndLoop) {
                // No time passed between the start and the loop's end, so a restart could not get
                // any further.
                if (passed == 0) {
                    m_loopCounter = int32_t(counter);
                    return;
                }
                if (passed == counter) {
                    m_loopCounter = int32_t(counter);
                    return;
                }
                if (passed < counter)
                    counter %= passed;
                restart = true;
                break;
            }
        }
        if (!restart)
            break;   // the stream ended inside the loop
        m_stepFlags |= kFlagLoopWrapped;
        wrapped = true;
        start = uint32_t(label) + 1;
    }
    m_loopCounter = int32_t(counter);
}

int TZ_CEventInstance::Step()
{
    // Flags and pair values describe one Step only, so the caller must read them before the next
    // one.
    m_stepFlags = 0;
    for (int32_t i = 0; i < kPairs; ++i) {
        m_pairA[i] = 0;
        m_pairB[i] = -1;
    }
    // A wait also holds back a pending jump. The second counter, movement, level and label loop
    // below keep running meanwhile.
    if (m_wait > 0) {
        --m_wait;
    } else if (m_jumpRequest != -1) {
        m_frame = m_jumpRequest;
        m_jumpRequest = -1;
        // The scan cannot go backwards, so each jump restarts it from the first command; sections
        // before the target frame are passed without being run.
        m_cursor = 0;
    } else {
        m_frame = Increment(m_frame);
    }
    if (m_secondRequest != -1) {
        m_secondCounter = m_secondRequest;
        m_secondRequest = -1;
    } else {
        m_secondCounter = Increment(m_secondCounter);
    }
    // Done before the frame scan, so a label chosen in this Step starts its count afresh instead
    // of losing a frame.
    if (m_labelIndex != -1)
        m_loopCounter = Increment(m_loopCounter);
    for (int a = 0; a < 3; ++a) {
        // Moves before damping, so a new velocity acts once at full strength; speeds below 1 then
        // snap to a stop.
        m_position[a] += m_velocity[a];
        m_velocity[a] *= m_damping[a];
        if (std::fabs(m_velocity[a]) < 1.0f)
            m_velocity[a] = 0.0f;
    }
    if (m_levelFrames > 0) {
        m_level += m_levelStep;
        --m_levelFrames;
    } else {
        // Assigning the target once the fade is over removes any rounding left by the repeated
        // additions.
        m_level = m_targetLevel;
    }
    if (m_level > 1000.0f)
        m_level = 1000.0f;
    else if (m_level <= 0.0f)
        m_level = 0.0f;
    if (m_wait <= 0)
        FrameScan();
    // Comes last so that a label requested in this frame shows its first step in the same Step.
    AdvanceLoop();
    return 1;
}

// Only records the request, which the next Step outside a wait carries out. A later call replaces
// it, and -1 cancels it.
int TZ_CEventInstance::JumpToFrame(int32_t frame)
{
    m_jumpRequest = frame;
    return 1;
}

int32_t TZ_CEventInstance::GetValue(int32_t code) const
{
    switch (code) {
    case 0: return m_stepValue;
    case 1:
    case 2:
    case 3:
    case 4: {
        const uint8_t* c = m_loopCommand == kNone ? nullptr : Command(m_loopCommand);
        // Codes 1 to 4 read arguments a3 to a6 of the current loop command.
        return c ? Arg(c, code + 2) : 0;
    }
    case 5: return m_setValue;
    case 6: return m_secondCounter;
    case 7: return int32_t(m_bits);
    default: return 0;
    }
}

float TZ_CEventInstance::GetFloat(int32_t code) const
{
    if (code >= 8 && code <= 10)
        return m_position[code - 8];
    if (code == 11)
        return m_level / 1000.0f;
    return 0.0f;
}

// Reports arguments a1 to a4 of the block's opening command. Slots read as empty during a wait,
// although RunBlock does not test for one.
int TZ_CEventInstance::GetBlock(int32_t slot, Words* out) const
{
    if (slot < 0 || slot >= kSlots || m_blocks[slot] == kNone || m_wait > 0 || !out)
        return 0;
    const uint8_t* c = Command(m_blocks[slot]);
    if (!c)
        return 0;
    for (int k = 0; k < 4; ++k)
        out->w[k] = Arg(c, k + 1);
    return 1;
}

// Runs the body at once, up to the first end-block command, and resolves its label request
// immediately; the loop's step is picked by the next Step. A kBlockOnce gives up its slot
// afterwards, while a kBlock stays and can be run again.
int TZ_CEventInstance::RunBlock(int32_t slot)
{
    if (slot < 0 || slot >= kSlots || m_blocks[slot] == kNone)
        return 0;
    const uint32_t block = m_blocks[slot];
    const uint8_t* head = Command(block);
    if (!head)
        return 0;
    m_hasLabelRequest = false;
    for (uint32_t n = block + 1;; ++n) {
        const uint8_t* c = Command(n);
        if (!c || Type(c) == kEndBlock)
            break;
        Execute(c, n, true);
    }
    LookUpLabel();
    if (Type(head) == kBlockOnce)
        m_blocks[slot] = kNone;
    return 1;
}

// The first word tells the kind: 0, 1 or 2 for kQueue7, kQueue8 and kQueue43. A kQueue8 with 5, 6,
// 7 gives {1, 5, 6, 7}. Reading does not remove the entry.
int TZ_CEventInstance::GetQueued(int32_t slot, Words* out) const
{
    if (slot < 0 || slot >= kSlots || m_queue[slot] == kNone || !out)
        return 0;
    const uint8_t* c = Command(m_queue[slot]);
    if (!c)
        return 0;
    switch (Type(c)) {
    case kQueue7: *out = {{0, Arg(c, 1), Arg(c, 2), -1}}; break;
    case kQueue8: *out = {{1, Arg(c, 1), Arg(c, 2), Arg(c, 3)}}; break;
    default: *out = {{2, Arg(c, 1), 0, 0}}; break;
    }
    return 1;
}

// Step never empties the queue, so the caller clears it after reading; otherwise the slots fill up
// and later commands are dropped.
int TZ_CEventInstance::ClearQueue()
{
    for (int32_t i = 0; i < kSlots; ++i)
        m_queue[i] = kNone;
    return 1;
}

// An index out of range answers the same values as a slot that was not set in this Step.
int32_t TZ_CEventInstance::GetPairA(int32_t i) const { return i >= 0 && i < kPairs ? m_pairA[i] : 0; }
int32_t TZ_CEventInstance::GetPairB(int32_t i) const { return i >= 0 && i < kPairs ? m_pairB[i] : -1; }
