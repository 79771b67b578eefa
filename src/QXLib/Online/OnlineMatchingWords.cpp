/*
 * Keeps one shared set of matching words; Reset points a redirected notice back without clearing
 * its former target.
 */
#include "QXLib/Online/OnlineMatchingWords.h"

OnlineMatchingWords& OnlineMatchingWords::GetInstance()
{
    static OnlineMatchingWords words;
    return words;
}

void OnlineMatchingWords::Reset()
{
    state = next = resultCode = reserved = search = 0;
    ownNotice = 0;
    returnMode = inviteAnswered = 0;
    notice = &ownNotice;
}
