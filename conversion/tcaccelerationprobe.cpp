/*
 * Answers whether the machine can encode on the GPU, keeping every answer in one function-local
 * static state so that later calls read it instead of probing again. The CUDA check runs an
 * external ffmpeg program on a generated black clip and trusts only its exit; the AMD check only
 * records two negative answers. The query functions probe lazily on their first call, and the test
 * hooks overwrite or wipe the same state, so after a reset the next query probes afresh.
 */
#include "conversion/tcaccelerationprobe.h"

#include "platform/kxloghelper/kxloghelper.h"

#include <QProcess>
#include <QStringList>

namespace {
// The encode of one small frame takes well under a second where NVENC works; a driver that
// hangs must not hold the window for long.
constexpr int kProbeTimeoutMs = 15000;

struct ProbeState
{
    bool cudaProbed = false;
    bool cudaAvailable = false;
    bool amdProbed = false;
    bool amdDriverReady = false;
    bool amdCardSupported = false;
    QString ffmpegProgram;
};

ProbeState& state()
{
    // A function-local static is built on first use, so the state exists before any probe asks for
    // it, whatever the order of static initialization.
    static ProbeState probes;
    return probes;
}

// True only when the encode started, ended within kProbeTimeoutMs and exited normally with code 0;
// a missing program, a hang or a crash each give false.
bool runCudaTestEncode()
{
    const QString program =
        state().ffmpegProgram.isEmpty() ? QStringLiteral("ffmpeg") : state().ffmpegProgram;
    const QStringList arguments{QStringLiteral("-hide_banner"),
                                QStringLiteral("-nostdin"),
                                QStringLiteral("-v"),
                                QStringLiteral("error"),
                                QStringLiteral("-f"),
                                QStringLiteral("lavfi"),
                                QStringLiteral("-i"),
                                QStringLiteral("color=c=black:s=256x256:r=25:d=0.2"),
                                QStringLiteral("-frames:v"),
                                QStringLiteral("1"),
                                QStringLiteral("-c:v"),
                                QStringLiteral("h264_nvenc"),
                                QStringLiteral("-f"),
                                QStringLiteral("null"),
                                QStringLiteral("-")};
    QProcess process;
    // The output is merged into one channel and never read: the exit code alone decides.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments, QIODevice::ReadOnly);
    if (!process.waitForStarted(kProbeTimeoutMs))
        return false;
    if (!process.waitForFinished(kProbeTimeoutMs)) {
        // A hung encoder is killed and waited for before the probe reports failure, so no ffmpeg
        // process outlives the call.
        process.kill();
        process.waitForFinished(kProbeTimeoutMs);
        return false;
    }
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}
} // namespace

bool probeCudaAcceleration()
{
    ProbeState& probes = state();
    if (probes.cudaProbed)
        return probes.cudaAvailable;
    // Marked first: a failed probe is not repeated.
    probes.cudaProbed = true;
    probes.cudaAvailable = runCudaTestEncode();
    logDone("probeCudaAcceleration", 1, "CUDA encoding %s",
            probes.cudaAvailable ? "available" : "not available");
    return probes.cudaAvailable;
}

void probeAtiAcceleration()
{
    ProbeState& probes = state();
    probes.amdProbed = true;
    probes.amdDriverReady = false;
    probes.amdCardSupported = false;
}

bool isAtiDriverReady()
{
    if (!state().amdProbed)
        probeAtiAcceleration();
    return state().amdDriverReady;
}

bool isAtiAppCardSupported()
{
    if (!state().amdProbed)
        probeAtiAcceleration();
    return state().amdCardSupported;
}

void setAtiProbeAnswersForTest(bool cardSupported, bool driverReady)
{
    ProbeState& probes = state();
    probes.amdProbed = true;
    probes.amdCardSupported = cardSupported;
    probes.amdDriverReady = driverReady;
}

void resetAccelerationProbesForTest(const QString& ffmpegProgram)
{
    state() = ProbeState();
    state().ffmpegProgram = ffmpegProgram;
}
