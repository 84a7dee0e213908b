#pragma once

// The entry points of the probe module (libkxconvprobe.so in the application folder): the
// converter's FFmpeg-backed probe and the Blu-ray playlist reading, which need FFmpeg's and
// libbluray's libraries. The converter loads the module only when it has to probe a file itself
// or feed a playlist, so its start maps none of those libraries.
#include <atomic>

class ConvMediaProbe;

#define KX_CONV_PROBE_MODULE "libkxconvprobe.so"

extern "C" {
// A new FFmpeg-backed probe (ConvAvProbe); released by kxconv_probe_destroy.
using KxConvProbeCreate = ConvMediaProbe* (*)();
using KxConvProbeDestroy = void (*)(ConvMediaProbe*);
// Writes the transport stream of a Blu-ray playlist source into fd until it ends, ffmpeg stops
// reading or *stop is set; closes fd.
using KxConvBdFeed = void (*)(const char* uri, int fd, const std::atomic<bool>* stop);
}
