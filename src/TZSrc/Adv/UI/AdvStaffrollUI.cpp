#include "TZSrc/Adv/UI/AdvStaffrollUI.h"

#include "AdvSrc/AdvLib/AdvStandIn.h"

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

} // namespace Scene::Adv::UI
