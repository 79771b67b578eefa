#pragma once
// Opens the platform's profile page of a user.
#include <cstdint>

class QX_CUserProfile {
public:
    QX_CUserProfile() = default;
    virtual ~QX_CUserProfile() = default;
    QX_CUserProfile(const QX_CUserProfile&) = delete;
    QX_CUserProfile& operator=(const QX_CUserProfile&) = delete;

    // Opens the profile page of the user set on the object.
    virtual void ShowProfile() = 0;
    virtual int32_t ReservedA() = 0;
    virtual int32_t ReservedB() = 0;
    virtual int32_t ReservedC() = 0;

protected:
    uint32_t m_word = 0;
};
