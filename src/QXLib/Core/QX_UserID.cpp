#include "QXLib/Core/QX_UserID.h"

// GetName belongs to the online service, which defines it beside the user-name cache.

QX_UserID QX_UserID::FromU64(uint64_t id)
{
    QX_UserID user;
    user.low = static_cast<uint32_t>(id);
    user.high = static_cast<uint32_t>(id >> 32);
    return user;
}

void QX_UserID::Set(const QX_UserID& other)
{
    low = other.low;
    high = other.high;
}

int QX_UserID::IsEqual(const QX_UserID& other) const
{
    return low == other.low && high == other.high ? 1 : 0;
}
