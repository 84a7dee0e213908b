#pragma once

#include <sched.h>
#include <sys/types.h>

#include <cstdint>

// The processor mask of the settings is 32 bits wide. Bit b stands for every processor p with
// p mod 32 == b, so a machine with more than 32 processors still uses all of them; the same
// rule builds the mask from the processor boxes of the preferences. The application applies the
// mask to each converter it starts, and the converter to the ffmpeg it runs.

// The bit of the mask that stands for the processor (none for a negative number).
inline std::uint32_t kxMaskBitOfProcessor(int processor)
{
    return processor < 0 ? 0u : std::uint32_t(1) << (processor % 32);
}

inline bool kxMaskSelectsProcessor(std::uint32_t mask, int processor)
{
    return (mask & kxMaskBitOfProcessor(processor)) != 0;
}

// The processors the mask selects, up to the largest set the system call takes. Allocates
// nothing, so that a child may call it between fork and exec.
inline void kxCpuSetFromMask(std::uint32_t mask, cpu_set_t* set)
{
    CPU_ZERO(set);
    for (int processor = 0; processor < CPU_SETSIZE; ++processor) {
        if (kxMaskSelectsProcessor(mask, processor))
            CPU_SET(processor, set);
    }
}

// Restricts the process (0: the caller) to the processors of the mask. A zero mask changes
// nothing; so does a mask that selects none of the processors the process may run on (the
// system refuses it), which leaves the converter running rather than failing it. Returns
// whether the restriction took effect.
inline bool kxApplyCpuAffinity(pid_t pid, std::uint32_t mask)
{
    if (mask == 0)
        return false;
    cpu_set_t set;
    kxCpuSetFromMask(mask, &set);
    return ::sched_setaffinity(pid, sizeof(set), &set) == 0;
}
