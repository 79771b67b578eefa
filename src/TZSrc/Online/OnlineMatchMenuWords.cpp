/*
 * Keeps one process-wide set of menu words, zero at first use.
 */
#include "TZSrc/Online/OnlineMatchMenuWords.h"

OnlineMatchMenuWords& GetOnlineMatchMenuWords()
{
    static OnlineMatchMenuWords words;
    return words;
}
