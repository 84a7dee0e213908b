/*
 * Passes the cache check and the cache build straight through to the player library.
 */
#include "loading/tcplayerfontconfig.h"

#include "platform/player/yqplayer.h"

bool checkPlayerFontConfig()
{
    return YqPlayer::checkFontConf(0) == 1;
}

int buildPlayerFontConfig(const std::atomic<bool>* cancel, int timeoutMs)
{
    return YqPlayer::buildFontConf(cancel, timeoutMs);
}
