#include "loading/tcplayerfontconfig.h"

#include "platform/player/yqplayer.h"

bool checkPlayerFontConfig()
{
    return YqPlayer::checkFontConf(0) == 1;
}

int buildPlayerFontConfig()
{
    return YqPlayer::checkFontConf(1);
}
