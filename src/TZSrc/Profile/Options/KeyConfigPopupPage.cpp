#include "TZSrc/Profile/Options/KeyConfigPopupPage.h"

#include "TZSrc/Profile/KeyConfigPage.h"
#include "TZSrc/Profile/Options/KeyConfigInput.h"
#include "TZSrc/Profile/Options/KeyConfigPopup.h"

namespace Scene::Options {

namespace {

class PopupPage : public KeyConfigPage {
public:
    void Reset() override { m_popup.Build(); }
    // The player who paused, on the keyboard only when the last input came from it.
    void Start(int32_t player, int32_t) override { m_popup.OpenFor(player, GetKeyConfigInput().lastDevice() == 1); }
    bool Update() override { return m_popup.Update() == 1; }
    void Draw(float x, float y, float depth, int32_t layer) override { m_popup.Draw(x, y, depth, layer); }
    void Shutdown() override { m_popup.ReleasePanels(); }

private:
    KeyConfigPopup m_popup;
};

} // namespace

KeyConfigPage* MakeKeyConfigPopupPage() { return new PopupPage; }

} // namespace Scene::Options
