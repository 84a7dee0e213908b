#pragma once

// What the player library shows to the application; everything else stays inside it.
#if defined(KELVANESHOW_BUILDING)
#define KELVANESHOW_EXPORT __attribute__((visibility("default")))
#else
#define KELVANESHOW_EXPORT
#endif
