#pragma once
// The online match control's session record and online test, as the consumer layer reads
// them. The online match control builds both; until it installs its control there is no
// session and nothing online is in progress.
#include "QXLib/Online/OnlineNeighbours.h"

// The session record (GetNetSession), or null while the online control has none.
NetSession* GetNetSession();
// The installed controller's session record whether or not a session exists (a player
// looked up from a list has a peer connection without a room); null before the network
// start-up installs the controller.
NetSession* GetSessionRecord();
// An online match or room is in progress.
bool IsOnlineBattle();
