#include "TZSrc/Scene/Consumer/SaveSequenceUI_Saving.h"

void SaveSequenceUI_Saving::Open() { m_display.Start(); }

void SaveSequenceUI_Saving::Update()
{
    if (m_startDelay > 0)
        --m_startDelay;
    if (m_startDelay > 0)
        return;
    m_display.Step();
    m_display.Draw(kBoxX, kBoxY, 0.0f, kBoxAlpha);
}
