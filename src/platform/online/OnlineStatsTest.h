#pragma once
// A control of the "test" online back end for leaderboards: which simulated users are
// friends, as the friends request of a leaderboard download sees them. Nothing happens
// while the test back end does not run; every start begins without friends.
#include <cstddef>

namespace plat::online::test {

// Makes users a and b (indexes as in OnlineTest.h) friends, both ways, or not.
void SetLeaderboardFriends(size_t a, size_t b, bool friends);

} // namespace plat::online::test
