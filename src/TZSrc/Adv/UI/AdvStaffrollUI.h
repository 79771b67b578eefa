#pragma once
// The story's staff roll screen, made once per story UI manager when the first staff roll
// file arrives; every later file only reloads its data. It is a stand-in until "Staff roll"
// builds it: it says so on stderr once, keeps the size of the file it was handed and the
// staff roll asked to play or end, and shows nothing.
#include <cstddef>
#include <cstdint>

#include "TZSrc/UI/game_UIObject.h"

namespace Scene::Adv::UI {

class AdvStaffrollUI : public Scene::Common::UI::game_UIObject {
public:
    void PreparePools() {}
    void SetLayers(int32_t textLayer, int32_t backLayer);
    // The staff roll file's text, with its loaded size.
    void Load(const char* text, std::size_t size);

    // The staff roll data named `name` started with `value`; the current one ended.
    void Play(const char* name, int32_t value);
    void End(int32_t value);

    std::size_t GetLoadedSize() const { return m_loadedSize; }
    const char* GetPlaying() const { return m_playing; }
    int32_t GetPlayValue() const { return m_playValue; }
    int32_t GetEndValue() const { return m_endValue; }
    int32_t GetLoadCount() const { return m_loads; }

private:
    std::size_t m_loadedSize = 0;
    int32_t m_loads = 0;
    int32_t m_layers[2] = {};
    char m_playing[32] = {};
    int32_t m_playValue = 0;
    int32_t m_endValue = -1;
};

} // namespace Scene::Adv::UI
