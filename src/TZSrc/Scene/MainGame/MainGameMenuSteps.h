#pragma once
// What the pause and result menus over a match share at the end of their step (defined
// with the pause menu).
namespace Scene::Common::UI {
class CmnPopupController;
}

// While the menu is open its current popup takes its per-frame update; once closed, a popup
// still up goes back to the pool and the menu holds none.
void StepMenuPopup(bool open, Scene::Common::UI::CmnPopupController*& current);
// For whoever follows a run on stderr: "match: <what> (scene objects free F, static S)", the
// object pool as a menu opens, hides or takes a choice, so that a run shows whether menus
// cost objects.
void NoteMenuObjects(const char* what);
// Updates the rule's help shown over the match (nothing without a running sequence).
void UpdateSequenceHelp();
