#pragma once

#include <QString>

// Whether the graphics card can speed up the converter. Each probe runs at most once per
// process, on its first call, and its answer is kept: the rest of the system switches its GPU
// features on these answers. GUI thread only.

// CUDA (NVENC): a one-frame h264_nvenc test encode through the ffmpeg program succeeds.
bool probeCudaAcceleration();
// AMD APP acceleration does not exist on this platform: both answers are always "no".
void probeAtiAcceleration();
bool isAtiDriverReady();
bool isAtiAppCardSupported();

// Tests pin what the AMD APP probe answers, until the next reset.
void setAtiProbeAnswersForTest(bool cardSupported, bool driverReady);
// Tests forget the kept answers and name the program the CUDA probe runs (empty: "ffmpeg").
void resetAccelerationProbesForTest(const QString& ffmpegProgram = QString());
