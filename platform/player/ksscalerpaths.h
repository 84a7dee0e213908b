#pragma once

#include "platform/player/kelvaneshowexport.h"

// FFmpeg's scaler shrinks a picture with AVX2 routines built on vector gathers where the
// processor has AVX2, unless the processor is marked as gathering slowly. Where gathers are slow
// (many AMD processors; newer FFmpeg versions mark some of them, not all) those routines take up
// to three times as long as the plain SSE ones, which compute the same pixels: shrinking a 4K
// picture to a preview pane measured 4.3 ms in place of 1.6 ms. The first preview of a process
// times both on a small picture once and keeps the faster, for the whole process (the mark is
// FFmpeg's processor-wide setting).
class KELVANESHOW_EXPORT KsScalerPaths
{
public:
    // Times both routines once per process and marks gathers slow where the plain ones are
    // clearly faster and give the same picture. Safe to call from any thread.
    static void choose();

    // Shrinks a test picture with the given processor flags; the thread time of the fastest of
    // `runs` scalings, and the picture in *pixels (for tests).
    static double timeShrink(int cpuFlags, int runs, unsigned char* pixels, int bytes);
};
