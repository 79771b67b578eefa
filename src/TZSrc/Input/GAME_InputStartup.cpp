/*
 * Builds the input side at startup: the manager and DirectInput, then the keyboard and four pads
 * as devices, each read by two key controllers that run as tasks. InitInput goes first, because
 * the later steps add their devices to the manager it creates. Controllers are published in
 * GAME_KeyControlerTable, where other input code and the optional debug task find them.
 */
#include "TZSrc/Input/GAME_InputStartup.h"

#include "QXLib/Input/QX_CDirectInput.h"
#include "QXLib/Input/QX_CInputManager.h"
#include "QXLib/Input/QXDX_CInputKeyBoard.h"
#include "QXLib/Input/QXDX_CInputXInputPad.h"
#include "TZSrc/Input/GAME_InputTask.h"
#include "TZSrc/Input/GAME_KeyControler.h"
#include "zel/configuration/GAME_KeyDefaults.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

int32_t GAME_InputStartup::InitInput(uint32_t window)
{
    // Five matches the devices added below: one keyboard and four pads.
    QX_CInputManager::GetInstance().Create(5);
    return QX_CDirectInput::GetInstance().Initialize(window) ? 1 : 0;
}

int32_t GAME_InputStartup::InitSystemKey(QX_TaskList& tasks)
{
    QX_CInputManager& m = QX_CInputManager::GetInstance();
    QXDX_CInputKeyBoardFactory kbFactory;
    int32_t index = -1;
    if (!m.AddDevice(&kbFactory, &index))
        return 0;
    auto* keyboard = static_cast<QXDX_CInputKeyBoard*>(m.GetDevice(index));
    m.keyboard = keyboard;
    // Both controllers read the same keyboard device and differ in link set: 0 as on the pads'
    // option controllers, 1 as on their battle controllers.
    for (int32_t i = 0; i < 2; ++i) {
        GAMEDX_SystemKeyControlerFactory f;
        auto* c = static_cast<GAME_KeyControler*>(tasks.AddTask(&f, QX_TASKPRI_SYSTEM_KEY + uint32_t(i)));
        if (!c)
            return 0;
        c->padFlag = 0;
        c->keyboardFlag = 1;
        c->linkSet = i;
        c->Setup(index, GAME_KEY_CODE_COUNT);
        // Published after Setup, so whoever finds a controller in the table gets a configured one.
        GAME_KeyControlerTable::system[i] = c;
    }
    keyboard->OpenDevice();
    return 1;
}

int32_t GAME_InputStartup::InitBattleKey(QX_TaskList& tasks)
{
    QX_CInputManager& m = QX_CInputManager::GetInstance();
    // The same n is the pad's device number, table position and priority offset. A failure returns
    // at once and undoes nothing: if pad 2 fails, pads 0 and 1 stay registered.
    for (int32_t n = 0; n < 4; ++n) {
        QXDX_CInputXInputPadFactory padFactory;
        int32_t index = -1;
        if (!m.AddDevice(&padFactory, &index))
            return 0;
        auto* pad = static_cast<QXDX_CInputXInputPad*>(m.GetDevice(index));
        pad->Initialize(n);
        m.pads[n] = pad;

        GAMEDX_BattleKeyControlerFactory bf;
        // The two controllers are separate tasks over one device index, so a pad's battle and
        // option words can differ.
        auto* b = static_cast<GAME_KeyControler*>(tasks.AddTask(&bf, QX_TASKPRI_BATTLE_KEY + uint32_t(n)));
        GAMEDX_OptionKeyControlerFactory of;
        auto* o = static_cast<GAME_KeyControler*>(tasks.AddTask(&of, QX_TASKPRI_OPTION_KEY + uint32_t(n)));
        if (!b || !o)
            return 0;
        b->linkSet = 1;
        b->Setup(index, GAME_KEY_CODE_COUNT);
        b->padNumber = n;
        GAME_KeyControlerTable::battle[n] = b;
        o->linkSet = 0;
        o->Setup(index, GAME_KEY_CODE_COUNT);
        o->padNumber = n;
        GAME_KeyControlerTable::option[n] = o;
    }
    return 1;
}

int32_t GAME_InputStartup::InitInputTask(QX_TaskList& tasks)
{
    GAME_InputTaskFactory f;
    return tasks.AddTask(&f, QX_TASKPRI_INPUT) ? 1 : 0;
}

namespace {

// Prints a pad's words when they change: pad 0 with the two keyboard controllers' words
// that its answers include, pads 1 to 3 with their battle and option words (scripted runs
// drive them too).
class InputDebugTask : public QX_TaskNode {
public:
    int32_t Update() override
    {
        // A missing controller reads as 0, so the task also works when the table is only partly
        // filled.
        const auto word = [](GAME_KeyControler* c) { return c ? c->GetButtonWord() : 0u; };
        for (int pad = 0; pad < 4; ++pad) {
            // For pads 1 to 3 the last two words are constantly 0 and never cause a print.
            const uint32_t now[4] = {word(GAME_KeyControlerTable::battle[pad]), word(GAME_KeyControlerTable::option[pad]),
                                     pad == 0 ? word(GAME_KeyControlerTable::system[1]) : 0u,
                                     pad == 0 ? word(GAME_KeyControlerTable::system[0]) : 0u};
            // The stored words start at zero, so nothing is printed for a pad until one of its
            // words becomes nonzero; a held button prints once.
            if (std::memcmp(now, last_[pad], sizeof now) == 0)
                continue;
            if (pad == 0)
                std::fprintf(stderr, "pad 0: battle 0x%07X option 0x%07X keyboard action 0x%07X menu 0x%07X\n",
                             now[0], now[1], now[2], now[3]);
            else
                std::fprintf(stderr, "pad %d: battle 0x%07X option 0x%07X\n", pad, now[0], now[1]);
            std::memcpy(last_[pad], now, sizeof now);
        }
        return 0;
    }

private:
    uint32_t last_[4][4] = {};
};

class InputDebugTaskFactory : public QX_TaskNodeFactory {
public:
    QX_TaskNode* Create() override { return new InputDebugTask; }
};

} // namespace

int32_t GAME_InputStartup::AddInputDebugPrint(QX_TaskList& tasks)
{
    const char* v = std::getenv("FERROLUNE_INPUT_DEBUG");
    // Unset, empty and exactly "0" mean off; any other text, even "00", turns the print on. The
    // answer 0 covers both the switched-off case and a failed AddTask.
    if (!v || !*v || std::strcmp(v, "0") == 0)
        return 0;
    InputDebugTaskFactory f;
    return tasks.AddTask(&f, GAME_TASKPRI_INPUT_DEBUG) ? 1 : 0;
}
