#include "TZSrc/Adv/UI/AdvStaffrollUI.h"

#include "AdvSrc/AdvLib/AdvStandIn.h"
#include "QXLib/Core/QX_Util.h"

namespace Scene::Adv::UI {

namespace {
bool g_said = false;
} // namespace

void AdvStaffrollUI::SetLayers(int32_t textLayer, int32_t backLayer)
{
    m_layers[0] = textLayer;
    m_layers[1] = backLayer;
}

void AdvStaffrollUI::Load(const char*, std::size_t size)
{
    advlib::SayStandInOnce(g_said, "the staff roll screen is a stand-in until \"Staff roll\" builds it: the file is "
                                   "taken and nothing is shown");
    m_loadedSize = size;
    ++m_loads;
}

void AdvStaffrollUI::Play(const char* name, int32_t value)
{
    CopyString32(m_playing, name);
    m_playValue = value;
    m_endValue = -1;
}

void AdvStaffrollUI::End(int32_t value)
{
    m_playing[0] = '\0';
    m_endValue = value;
}

} // namespace Scene::Adv::UI
