/*
 * Turns raw device codes into one button word per frame and answers input questions from it. Setup
 * must run first: it sizes the code table, fills the ring and calls the derived class's
 * SetupCodes. Each Update then lets ReadBits ask IsCodePressed bit by bit and compare the result
 * with the ring's current entry, which gives the trigger and release bits; a changed word opens a
 * new ring entry. The mask queries read these results and, for pad 0, also ask the linked keyboard
 * found through GAME_KeyControlerTable. The command input works from deviceBits instead.
 */
#include "TZSrc/Input/GAME_KeyControler.h"

#include "QXLib/Input/QX_CInput.h"
#include "QXLib/Input/QX_CInputManager.h"
#include "zel/configuration/GAME_KeyDefaults.h"
#include "TZSrc/Input/GAME_KeyQuery.h"

GAME_KeyControler* GAME_KeyControlerTable::system[2] = {};
GAME_KeyControler* GAME_KeyControlerTable::battle[4] = {};
GAME_KeyControler* GAME_KeyControlerTable::option[4] = {};

namespace {

QX_CInput* DeviceAt(int32_t index) { return QX_CInputManager::GetInstance().GetDevice(index); }

template <size_t N>
void Forget(GAME_KeyControler* (&table)[N], const GAME_KeyControler* c)
{
    for (auto& entry : table)
        if (entry == c)
            entry = nullptr;
}

constexpr uint32_t kFaceMask = (1u << 12) | (1u << 13) | (1u << 14) | (1u << 15);

} // namespace

// The ring's entries are allocated by Setup, so they are deleted here, and the table slots are
// nulled so that a later lookup cannot reach a deleted controller.
GAME_KeyControler::~GAME_KeyControler()
{
    while (QX_ListNode* n = ring.RemoveCurrent())
        delete n;
    Forget(GAME_KeyControlerTable::system, this);
    Forget(GAME_KeyControlerTable::battle, this);
    Forget(GAME_KeyControlerTable::option, this);
}

int32_t GAME_KeyControler::Setup(int32_t device, int32_t count)
{
    // Each code owns one bit of a 32-bit word, so a larger count would not fit. A refused count
    // leaves an earlier setup untouched.
    if (count < 1 || count > 32)
        return 0;
    deviceIndex = device;
    codeCount = count;
    codes.assign(static_cast<size_t>(count), -1);
    while (QX_ListNode* n = ring.RemoveCurrent())
        delete n;
    for (int32_t i = 0; i < kRingSize; ++i)
        ring.Add(new GAME_CKeyRingBuffer);
    // Comes last because SetCode ignores bits outside the table sized above. The keyboard's
    // version reads linkSet, so that must be set before Setup is called.
    SetupCodes();
    return 1;
}

void GAME_KeyControler::SetCode(int32_t bit, int32_t code)
{
    if (bit >= 0 && bit < codeCount)
        codes[static_cast<size_t>(bit)] = code;
}

int32_t GAME_KeyControler::GetCode(int32_t bit) const
{
    return (bit >= 0 && bit < codeCount) ? codes[static_cast<size_t>(bit)] : -1;
}

// Builds two words: deviceBits is what the device reports, newWord is what the controller will
// report, taken from injectedBits while an injection is active. The ring's current entry must
// still hold the previous frame's word, so this runs before Update advances the ring.
void GAME_KeyControler::ReadBits(uint32_t& newWord)
{
    deviceBits = 0;
    newWord = 0;
    for (int32_t i = 0; i < codeCount; ++i) {
        const int32_t code = codes[static_cast<size_t>(i)];
        // A skipped code drops its injected bit too. Pads do not skip -1, so an injected bit still
        // gets through there although the device answers false.
        if ((padFlag && code == 32) || (keyboardFlag && code == -1))
            continue;
        const bool d = IsCodePressed(i);
        const bool r = injectionActive ? ((injectedBits >> i) & 1u) != 0 : d;
        if (d)
            deviceBits |= 1u << i;
        if (r)
            newWord |= 1u << i;
    }
    // Done before the edges are derived: with Left held, adding Right empties the pair and reports
    // a release of Left, and letting go of Right triggers Left again.
    if (keyboardFlag) {
        // Opposite directions held together cancel each other.
        for (uint32_t pair : {GAME_KEYBIT_UP | GAME_KEYBIT_DOWN, GAME_KEYBIT_RIGHT | GAME_KEYBIT_LEFT}) {
            if ((deviceBits & pair) == pair)
                deviceBits &= ~pair;
            if ((newWord & pair) == pair)
                newWord &= ~pair;
        }
    }
    const uint32_t was = GetButtonWord();
    triggerBits = newWord & ~was;
    releaseBits = ~newWord & was;
    injectionActive = 0;
}

int32_t GAME_KeyControler::Update()
{
    if (frozen || !ring.current)
        return 0;
    triggerBits = 0;
    releaseBits = 0;
    uint32_t word = 0;
    ReadBits(word);
    // Any edge opens a new entry, so a change of one button also restarts the hold count of the
    // others still held. The increment below makes the first frame of a word count as 1.
    if (triggerBits | releaseBits) {
        ring.Advance();
        Current()->holdCount = 0;
    }
    Current()->holdCount++;
    Current()->buttonWord = word;
    if (holdCountdown > 0)
        --holdCountdown;
    return 0;
}

GAME_KeyControler* GAME_KeyControler::GetLinkedKeyboard() const
{
    if (!padFlag || padNumber != 0 || linkSet < 0 || linkSet > 1)
        return nullptr;
    GAME_KeyControler* k = GAME_KeyControlerTable::system[linkSet];
    // Keyboard controllers clear padFlag and so have no link of their own, which ends the
    // recursion of the mask queries after one step.
    return k == this ? nullptr : k;
}

bool GAME_KeyControler::IsPressMask(uint32_t mask)
{
    if (mask & GetButtonWord())
        return true;
    GAME_KeyControler* k = GetLinkedKeyboard();
    return k && k->IsPressMask(mask);
}

bool GAME_KeyControler::IsTriggerMask(uint32_t mask)
{
    if (mask & triggerBits)
        return true;
    GAME_KeyControler* k = GetLinkedKeyboard();
    return k && k->IsTriggerMask(mask);
}

bool GAME_KeyControler::IsReleaseMask(uint32_t mask)
{
    if (mask & releaseBits)
        return true;
    GAME_KeyControler* k = GetLinkedKeyboard();
    return k && k->IsReleaseMask(mask);
}

// Looks at one controller alone, so that pad and keyboard each use their own hold count. With
// delay 8 and interval 4 it answers on the trigger, then at hold counts 12, 16 and 20.
bool GAME_KeyControler::RepeatOf(GAME_KeyControler* c, uint32_t mask, int32_t delay, int32_t interval)
{
    if (mask & c->triggerBits)
        return true;
    if (interval <= 0 || !(mask & c->GetButtonWord()))
        return false;
    const int64_t hold = c->GetHoldCount();
    return hold > delay && (hold - delay) % interval == 0;
}

bool GAME_KeyControler::IsRepeatMask(uint32_t mask, int32_t delay, int32_t interval)
{
    if (RepeatOf(this, mask, delay, interval))
        return true;
    GAME_KeyControler* k = GetLinkedKeyboard();
    return k && RepeatOf(k, mask, delay, interval);
}

bool GAME_KeyControler::IsPress(int32_t n) { return IsPressMask(GAME_GetButtonMask(n)); }
bool GAME_KeyControler::IsTrigger(int32_t n) { return IsTriggerMask(GAME_GetButtonMask(n)); }
bool GAME_KeyControler::IsRelease(int32_t n) { return IsReleaseMask(GAME_GetButtonMask(n)); }
bool GAME_KeyControler::IsRepeat(int32_t n)
{
    // Hold count above 8 and a multiple of 4: the 12th frame of a hold, then every 4.
    const uint32_t mask = GAME_GetButtonMask(n);
    const auto rep = [mask](GAME_KeyControler* c) {
        if (mask & c->triggerBits)
            return true;
        const uint32_t hold = c->GetHoldCount();
        return (mask & c->GetButtonWord()) && hold > uint32_t(kRepeatDelay) && hold % kRepeatInterval == 0;
    };
    if (rep(this))
        return true;
    GAME_KeyControler* k = GetLinkedKeyboard();
    return k && rep(k);
}

bool GAME_KeyControler::IsFaceButtonPress() { return IsPressMask(kFaceMask); }

bool GAME_KeyControler::IsStartTrigger(int32_t pad)
{
    if (pad < 0 || pad > 3 || !GAME_KeyControlerTable::battle[pad])
        return false;
    return GAME_KeyControlerTable::battle[pad]->IsTriggerMask(GAME_KEYBIT_START);
}

// With the current word at 0, a button still held at the next Update counts as newly pressed. The
// trigger and release bits of this frame stay as they are.
void GAME_KeyControler::ResetHistory()
{
    const auto clear = [](QX_LooseRingList& r) {
        QX_ListNode* n = r.current;
        for (int32_t i = 0; n && i < r.count; ++i, n = n->next) {
            auto* e = static_cast<GAME_CKeyRingBuffer*>(n);
            e->buttonWord = 0;
            e->holdCount = 0;
        }
    };
    clear(ring);
    if (GAME_KeyControler* k = GetLinkedKeyboard())
        clear(k->ring);
}

void GAME_KeyControler::AdvanceHistory()
{
    const auto advance = [](QX_LooseRingList& r) {
        for (int32_t i = 0; i < kRingSize; ++i)
            r.Advance();
    };
    advance(ring);
    if (GAME_KeyControler* k = GetLinkedKeyboard())
        advance(k->ring);
}

int32_t GAME_KeyControler::GetCommandInput(int32_t kind)
{
    // The device's own bits, so injected input does not show in the command.
    const uint32_t bits = deviceBits;
    // Left wins over right, and below down wins over up: down with left gives 4 - 3 = 1.
    int32_t digit = (bits & GAME_KEYBIT_LEFT) ? 4 : (bits & GAME_KEYBIT_RIGHT) ? 6 : 5;
    if (bits & GAME_KEYBIT_DOWN)
        digit -= 3;
    else if (bits & GAME_KEYBIT_UP)
        digit += 3;
    int32_t groups = 0;
    for (int32_t g = 0; g < 6; ++g)
        if (bits & GetAssignedBits(padNumber, kind, g))
            groups |= 0x10 << g;
    return digit | groups;
}

int32_t GAME_KeyControler::GetCombinedCommandInput()
{
    if (!padFlag)
        return 0;
    const int32_t p = GetCommandInput(1);
    GAME_KeyControler* k = GetLinkedKeyboard();
    if (padNumber != 0 || !k)
        return p;
    const int32_t kb = k->GetCommandInput(2);
    const auto axes = [](int32_t v, int32_t& dx, int32_t& dy) {
        const int32_t d = (v & 0xF) - 1;   // 0..8, numeric-pad layout with 1 at bottom left
        dx = d % 3 - 1;
        dy = d / 3 - 1;
    };
    int32_t px, py, kx, ky;
    axes(p, px, py);
    axes(kb, kx, ky);
    const auto clamp1 = [](int32_t v) { return v < -1 ? -1 : (v > 1 ? 1 : v); };
    // The same direction on both devices counts once; opposite ones cancel.
    const int32_t dx = clamp1(px + kx);
    const int32_t dy = clamp1(py + ky);
    // Pad digit 6 gives axes (1, 0) and keyboard digit 8 gives (0, 1), so the result is 5 + 1 + 3
    // = 9, with the group bits of both devices kept above it.
    return ((p | kb) & ~0xF) | (5 + dx + 3 * dy);
}

// ---- keyboard controllers ----

GAMEDX_SystemKeyControler::GAMEDX_SystemKeyControler()
{
    padFlag = 0;
    keyboardFlag = 1;
}

bool GAMEDX_SystemKeyControler::IsCodePressed(int32_t bit)
{
    QX_CInput* kb = DeviceAt(deviceIndex);
    return kb && kb->IsPress(GetCode(bit));
}

void GAMEDX_SystemKeyControler::SetupCodes()
{
    const uint8_t* set = linkSet == 1 ? GAME_DefaultActionKeySet : GAME_DefaultMenuKeySet;
    // 255 (no key) stays unassigned.
    const auto key = [set](int32_t pos) { return set[pos] == GAME_KEY_UNASSIGNED ? -1 : int32_t(set[pos]); };
    // The set orders the directions differently from the button word: positions 0, 3, 1 and 2 feed
    // bits 0, 1, 2 and 3.
    SetCode(0, key(0));
    SetCode(1, key(3));
    SetCode(2, key(1));
    SetCode(3, key(2));
    // Position 4 + i on bit 12 + i matches GetKeyAssignedBits, which puts position p on bit p + 8;
    // the two mappings must change together.
    for (int32_t i = 0; i < 12; ++i)
        SetCode(12 + i, key(4 + i));
    SetCode(24, key(21));
}

bool GAMEDX_SystemKeyControler::IsConnected()
{
    QX_CInput* kb = DeviceAt(deviceIndex);
    return kb && kb->IsConnected();
}

// ---- pad controllers ----

namespace {

bool PadCodePressed(int32_t deviceIndex, int32_t code)
{
    if (code == -1)
        return false;
    QX_CInput* pad = DeviceAt(deviceIndex);
    return pad && pad->IsPress(code);
}

bool PadConnected(const GAME_KeyControler& c)
{
    QX_CInput* pad = DeviceAt(c.deviceIndex);
    if (pad && pad->IsConnected())
        return true;
    if (c.padNumber == 0) {
        QX_CInput* kb = QX_CInputManager::GetInstance().keyboard;
        return kb && kb->IsConnected();
    }
    return false;
}

} // namespace

GAMEDX_BattleKeyControler::GAMEDX_BattleKeyControler() { linkSet = 1; }

bool GAMEDX_BattleKeyControler::IsCodePressed(int32_t bit) { return PadCodePressed(deviceIndex, GetCode(bit)); }

void GAMEDX_BattleKeyControler::SetupCodes()
{
    const uint8_t* row = GAME_DefaultPadKeyRow;
    SetCode(0, GAME_GetPadCodeOfSetting(row[17]));
    SetCode(1, GAME_GetPadCodeOfSetting(row[20]));
    SetCode(2, GAME_GetPadCodeOfSetting(row[18]));
    SetCode(3, GAME_GetPadCodeOfSetting(row[19]));
    // A setting above 30 leaves the bit's code as it was, which is -1 when Setup makes the call.
    for (int32_t i = 0; i < 12; ++i)
        if (row[i] <= 30)
            SetCode(12 + i, GAME_GetPadCodeOfSetting(row[i]));
    SetCode(24, GAME_GetPadCodeOfSetting(row[21]));
    SetCode(25, 9);
}

bool GAMEDX_BattleKeyControler::IsConnected() { return PadConnected(*this); }

GAMEDX_OptionKeyControler::GAMEDX_OptionKeyControler() { linkSet = 0; }

bool GAMEDX_OptionKeyControler::IsCodePressed(int32_t bit) { return PadCodePressed(deviceIndex, GetCode(bit)); }

void GAMEDX_OptionKeyControler::SetupCodes()
{
    // Indexed by bit number. Codes 6 and 7 appear twice, so each of them sets two bits: 6 sets
    // bits 19 and 22, 7 sets bits 18 and 23.
    static const int32_t kCodes[26] = {
        33, 34, 35, 36,        // directions
        -1, -1, -1, -1,
        39, 38, 37, 40,        // right stick up, right, down, left
        2, 0, 3, 1,            // X, A, Y, B
        5, 4, 7, 6,            // shoulders and triggers
        11, 10, 6, 7,
        8, 9,                  // Start, Back
    };
    for (int32_t i = 0; i < 26; ++i)
        SetCode(i, kCodes[i]);
}

bool GAMEDX_OptionKeyControler::IsConnected() { return PadConnected(*this); }
