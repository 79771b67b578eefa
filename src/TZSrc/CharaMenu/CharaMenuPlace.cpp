#include "TZSrc/CharaMenu/CharaMenuPlace.h"

CharaMenuPlace& GetCharaMenuPlace()
{
    static CharaMenuPlace place;
    return place;
}
