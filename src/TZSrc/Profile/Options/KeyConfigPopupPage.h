#pragma once
// The pause menu's key-configuration page is the four-player popup; installed at start-up.
class KeyConfigPage;

namespace Scene::Options {

KeyConfigPage* MakeKeyConfigPopupPage();

} // namespace Scene::Options
