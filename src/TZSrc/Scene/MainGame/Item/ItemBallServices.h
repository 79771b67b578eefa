#pragma once
#include <cstdint>
// The ball launches of the match's ball services, built on the item pool: a dodgeball
// thrown at its target, a basketball shot along its planned path or dropped, and the hub's
// item launch. The match installs them when its items are ready and takes them back at its
// end; the other ball services stay as installed (docs/items.md, "In play").

// Installs the item pool's ball launches as the ball-game services; RemoveItemBallServices
// puts the neutral ones back.
void InstallItemBallServices();
void RemoveItemBallServices();

// The basketball shot table: the goal animation (flight state) a shot plays at the goal
// for its chance (percent), outcome and dunk flag; kStraightIn (53) goes straight in.
// Sure and dunked goals drop clean; less likely goals come off the board (36), zigzag
// into the net (35) or spin on the rim before dropping (37); misses circle the rim and
// are pushed out (39), bounce off it (38) or come off the board (36).
constexpr int32_t kFirstGoalAnimation = 35;
constexpr int32_t kLastGoalAnimation = 42;
int32_t BasketShotResultKind(int32_t chance, bool scored, bool dunk);
