#pragma once
// The key of a user-storage transfer: whose data it is. The storage transfer makes keys
// (GAMESTEAM_COnlineStorageTransfer::MakeUserKey); the user storage reads the user.
#include "QXLib/Core/QX_UserID.h"

struct QX_StorageKey {
    QX_UserID user;
};
