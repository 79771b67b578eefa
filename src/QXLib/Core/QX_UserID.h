#pragma once
// A 64-bit platform user id held as two 32-bit halves; 0 means no user.

#include <cstdint>

class QX_UserID {
public:
    QX_UserID() = default;
    QX_UserID(const QX_UserID& other) = default;
    QX_UserID& operator=(const QX_UserID& other) = default;
    static QX_UserID FromU64(uint64_t id);

    void Set(const QX_UserID& other);
    // Nonzero when both halves are equal.
    int IsEqual(const QX_UserID& other) const;
    uint64_t ToU64() const { return (uint64_t(high) << 32) | low; }

    // The user's display name (zero-terminated UTF-16) from the online service: the own
    // name for the local user, else the cached name, and an empty name while it has not
    // arrived (which asks that user for it). Defined by the online service.
    const char16_t* GetName() const;

    uint32_t low = 0;
    uint32_t high = 0;
};
