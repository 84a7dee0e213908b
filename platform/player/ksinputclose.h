#pragma once

// Closes an input the player opened, whichever reader it came through: a Blu-ray playlist, a DVD
// title or chapter, or a plain file. Each reader must free what it put under the context.

#include "platform/bluray/kxbdavio.h"
#include "platform/player/ksdvdsource.h"

inline void ksCloseInput(AVFormatContext** context)
{
    if (context && *context && kxBdIsPlaylistInput(*context))
        kxBdCloseInput(context);
    else
        KsDvdSource::closeInput(context);
}
