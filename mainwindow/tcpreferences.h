#pragma once

#include "conversion/tcaccelerationprobe.h"

#include <QString>

// Typed access to the user preferences of conversion, DVD loading, GPU acceleration, the AMD
// APP start-up notice and the last-used folders. Each function keeps its settings key and its
// default in one place; nothing is cached, so a value written anywhere is what the next read
// returns. GUI thread.

// "Conversion/DoneAction" equals "Shut Down" (default "No Action").
bool isDoneActionShutDown();

bool dvdShowModeSel();  // "DVD/ShowModeSel", default true
int dvdLoadingMode();   // "DVD/DVDLoadingMode", default 1
bool dvdOnlyTitleOut(); // "DVD/onlytitleout", default true

// The machine's processor count, or the product parameter "ProcessorsCount" when positive.
int processorCount();
// "Convert/ProcessesCount", default the processor count; reads are kept within 1..8.
int processesCount();
void setProcessesCount(int count);
// "Conversion/CPUAffinity": a 32-bit mask stored as a signed number; processor i is bit
// i mod 32, so the default of 32 or more processors is -1.
int cpuAffinityMask();
void setCpuAffinityMask(int mask);
// The mask with one bit for each processor of processorCount.
int defaultCpuAffinityMask();

// What the GPU probes of the conversion answer (isAtiAppCardSupported is the probe itself).
bool isCudaAvailable();
bool isAtiAppReady();

bool isCudaEnabled(); // "Conversion/CUDAEnabled", default true
void setCudaEnabled(bool enabled);
bool isAtiEnabled(); // "Conversion/ATIEnabled", default true
void setAtiEnabled(bool enabled);
bool atiSupportShowAtStartUp(); // "Conversion/ATISupportShowAtStartUp", default true
void setAtiSupportShowAtStartUp(bool show);

// The folders the open dialogs start in; default the Documents folder.
QString lastVideoFilePath(); // "Edit/LastVideoFilePath"
void setLastVideoFilePath(const QString& path);
QString lastVideoFolder(); // "Edit/LastVideoFolder"
void setLastVideoFolder(const QString& folder);
QString lastDvdFolder(); // "Edit/LastDVDFolder"
void setLastDvdFolder(const QString& folder);
QString lastDvdIfoPath(); // "Edit/LastDVDIfoPath"
void setLastDvdIfoPath(const QString& path);
QString lastBdPlaylist(); // "Edit/LastBDPlaylist"
void setLastBdPlaylist(const QString& path);
// Written only.
void setLastBdFolder(const QString& folder); // "Edit/LastBDFolder"
void setVideoViewShowMode(int mode);         // "VideoView/showMode": 1 list, 2 report
