#pragma once
// The ball launches of the match's ball services, built on the item pool: a dodgeball
// thrown at its target, a basketball shot along its planned path or dropped, and the hub's
// item launch. The match installs them when its items are ready and takes them back at its
// end; the other ball services stay as installed (docs/items.md, "In play").

// Installs the item pool's ball launches as the ball-game services; RemoveItemBallServices
// puts the neutral ones back.
void InstallItemBallServices();
void RemoveItemBallServices();
