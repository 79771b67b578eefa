/*
 * Holds the single program-wide challenge table, built on first use.
 */
#include "QXLib/Online/ChallengeSelectTable.h"

ChallengeSelectTable& GetChallengeSelectTable()
{
    static ChallengeSelectTable table;
    return table;
}
