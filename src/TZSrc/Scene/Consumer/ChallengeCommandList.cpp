/*
 * Runs a list panel that has no choices of its own and serves to show guide texts. OnOpen rebuilds
 * the blank row and the layout each time, IsGuideHidden posts the texts while the panel has the
 * focus, and button 5 closes it.
 */
#include "TZSrc/Scene/Consumer/ChallengeCommandList.h"

#include "TZSrc/Scene/Consumer/CommandList.h"
#include "TZSrc/Scene/Consumer/GuideLine.h"
#include "TZSrc/Scene/Consumer/LegacyMenus.h"
#include "TZSrc/Scene/Consumer/cons_Base.h"
#include "TZSrc/Scene/Consumer/cons_SeShortcuts.h"

CChallengeCommandListManager::CChallengeCommandListManager()
{
    Setup("Mission Spec.", menuItems, kItems, &GetResidentImageSet(), &layout);
    closeDelay = 8;
    drawPriority = 1050;
}

void CChallengeCommandListManager::BuildItems()
{
    // Row 0 links to itself both ways and the other 49 rows lose the selectable flag, so the
    // cursor has one place to rest.
    menuItems[0].Setup("", 0, 0, 0, 0, kMenuLinkNone, kMenuLinkNone, 0, 0, 0, 0, 0, 0, &GetResidentImageSet(),
                       MenuItem::kValueInitial, 0, 0, 0, 0, -1);
    for (int32_t i = 1; i < kItems; ++i)
        menuItems[i].ClearFlags(kItemSelectable);
}

int32_t CChallengeCommandListManager::OnOpen()
{
    BuildItems();
    SelectFirstItem();
    layout.width = 1050;
    layout.posY = 335;
    layout.posX = 96;
    layout.rowsPerPage = 12;
    layout.SetStyleFlags(kListNoLabel);
    return 0;
}

int32_t CChallengeCommandListManager::OnButton5()
{
    SetActive(0);
    PlaySeDecide();
    return 0;
}

int32_t CChallengeCommandListManager::IsGuideHidden()
{
    if (HasFocus()) {
        // The texts are posted under the name that holds the focus; the result is 1 with or
        // without it.
        const Name32 owner = FocusName();
        GuideLine::GetB().SetText(0, "CTRL_ChallengeCommand", owner.text);
        GuideLine::GetA().SetText(0, "TIPS_ChallengeCommand", owner.text);
    }
    return 1;
}

void OpenChallengeCommandList() { GetChallengeCommandListManager().SetActive(1); }
