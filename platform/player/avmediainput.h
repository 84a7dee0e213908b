#pragma once

#include "platform/player/avmediarecords.h"
#include "platform/player/kelvaneshowexport.h"

// The stream choice of the input side: which probed streams the application may use, and which
// of two video streams is the better one to show and convert first.

// Non-zero when the application may use the stream: a decoder for it exists; a video stream has
// a size and is neither an attached picture (cover art) nor text drawn as video; an audio stream
// has a sample rate and channels; a subtitle stream needs nothing more. Other kinds are unusable.
KELVANESHOW_EXPORT int avMedia_IsUsableInputStream(const avMediaStream* stream);

// Non-zero when candidate is a better video stream than current: a default stream beats one that
// is not; then the larger picture area wins; then the higher bit rate. Equal streams answer 0.
KELVANESHOW_EXPORT int avMedia_BetterVideoStream(const avMediaStream* current,
                                                 const avMediaStream* candidate);
