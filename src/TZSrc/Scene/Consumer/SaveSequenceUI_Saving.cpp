/*
 * Runs the saving indicator as a screen that needs no answer from the player.
 */
#include "TZSrc/Scene/Consumer/SaveSequenceUI_Saving.h"

void SaveSequenceUI_Saving::Open()
{
    m_indicator.Reset();
    m_indicator.SetSaving(1);
}

void SaveSequenceUI_Saving::Update()
{
    m_indicator.Update();
    m_indicator.Draw(kWindowX, kWindowY, kDepth, kLayer);
}
