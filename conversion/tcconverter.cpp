/*
 * Holds a list of conversion tasks, each an output's settings plus pointers to one or more edit
 * records, and works on the one at m_nTaskIdx through an external converter program. Start only
 * selects the first task; the caller's GetProgress polls do the work: the first composes the
 * argument lines, writes them to a temporary file, has a pool thread write probe facts beside it
 * and launches the process once those exist. Later polls turn the process's end into success or
 * failure, watch for stalls and report a user cancel. The facts thread reaches back only through a
 * weak pointer and a queued call.
 */
#include "conversion/tcconverter.h"

#include "app/kxsrcmgr.h"
#include "conversion/qconvertprocess.h"
#include "conversion/tcconvertinfowriter.h"
#include "conversion/tcprobefactswriter.h"
#include "platform/kxloghelper/kxloghelper.h"
#include "records/tceditsettings.h"
#include "records/tcfieldtext.h"
#include "records/tcinputfile.h"
#include "records/tcmergeparams.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QThreadPool>

#include <condition_variable>
#include <mutex>

namespace {
const char kProgressTag[] = "TcConverter:GetProgress";
const char kStartTag[] = "TcConverter:startCurrentTask";
const char kStopTag[] = "TcConverter::Stop";

// Output frame rate, or the first source rate that gives a whole number of thousandths.
QString frameRateText(const TcConvertTask& task)
{
    // The output rate is kept in thousandths of a frame per second: 25000 gives specNumber(25.0).
    if (task.output.frameRate > 0)
        return specNumber(task.output.frameRate / 1000.0);
    for (const TcEditSettings* record : task.inputs) {
        const TcVideoStreamInfo* video = record ? record->selectedVideoStream() : nullptr;
        if (!video || video->frameRateNum == 0 || video->frameRateDen == 0)
            continue;
        // Integer division truncates: 30000/1001 gives 29970 thousandths, passed on as 29.97; a
        // rate below one thousandth gives 0 and the next record is tried.
        const qint64 thousandths = qint64(video->frameRateNum) * 1000 / video->frameRateDen;
        if (thousandths > 0)
            return specNumber(thousandths / 1000.0);
    }
    // Used when neither the output nor any selected source stream gives a usable rate.
    return QStringLiteral("25");
}

qint64 audioBitRate(const TcConvertTask& task)
{
    // A nonzero output rate wins; otherwise the first selected audio stream with a positive rate,
    // and 192000 when there is none.
    if (task.output.audioBitRate != 0)
        return task.output.audioBitRate;
    for (const TcEditSettings* record : task.inputs) {
        const TcAudioStreamInfo* audio = record ? record->selectedAudioStream() : nullptr;
        if (audio && audio->bitRate > 0)
            return audio->bitRate;
    }
    return 192000;
}

QByteArray local(const QString& text)
{
    // For the %s arguments of the log calls, which take bytes in the local encoding.
    return text.toLocal8Bit();
}
} // namespace

// Shared by the GUI thread and the pool thread that writes probe facts: the worker sets finished,
// answers and ms under the mutex and then notifies done, and the driver reads answers and ms only
// once waitFor has seen finished.
struct TcConverter::FactsJob
{
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    int answers = 0;
    qint64 ms = 0;

    // A negative limit waits for as long as it takes, zero only checks, and a positive one waits
    // up to that many milliseconds; the predicate makes a notify that came before the wait, or a
    // spurious wakeup, harmless.
    bool waitFor(int ms)
    {
        std::unique_lock<std::mutex> lock(mutex);
        if (ms < 0) {
            done.wait(lock, [this] { return finished; });
            return true;
        }
        return done.wait_for(lock, std::chrono::milliseconds(ms), [this] { return finished; });
    }
};

TcConverter::TcConverter() = default;

TcConverter::~TcConverter()
{
    // A process still running is ended by its own destructor.
    for (TcConvertTask& task : m_vecTasks) {
        delete task.pproc;
        task.pproc = nullptr;
    }
    // Clearing destroys the QTemporaryFile objects, which by default remove their argument files
    // from disk.
    m_vecArgFiles.clear();
    // (Facts still being written are removed when their thread reports.)
    for (const QString& facts : qAsConst(m_lstFactsFiles))
        QFile::remove(facts);
    m_vecMarkCopies.clear();
}

bool TcConverter::hasCurrentTask() const
{
    // Start sets the index to 0; any value outside the task list means there is no current task,
    // and the control calls then do nothing.
    return m_nTaskIdx >= 0 && m_nTaskIdx < int(m_vecTasks.size());
}

const TcConvertTask* TcConverter::currentTask() const
{
    return hasCurrentTask() ? &m_vecTasks[size_t(m_nTaskIdx)] : nullptr;
}

QString TcConverter::converterProgram() const
{
    if (!m_strProgram.isEmpty())
        return m_strProgram;
    return kxSrcMgr::applicationDir() + QStringLiteral("/KelvaneConvertor");
}

void TcConverter::setKillGraceMs(int ms)
{
    m_nKillGraceMs = ms;
    // Tasks already queued get the new value at once; AddMergeTask hands it to tasks queued later.
    for (TcConvertTask& task : m_vecTasks)
        task.pproc->setKillGraceMs(ms);
}

bool TcConverter::AddTask(const TcOutputSettings* output, const TcEditSettings* input)
{
    // A single task is a merge of one record, so both paths share one builder.
    return AddMergeTask(output, 1, input);
}

bool TcConverter::AddMergeTask(const TcOutputSettings* output, int count,
                               const TcEditSettings* first)
{
    TcConvertTask task;
    if (output)
        task.output = *output;
    // Only pointers are stored: the records, lying one after another from first, must outlive the
    // task. A null first or a count below 1 leaves the task without inputs, and a null output
    // leaves default settings.
    for (int i = 0; first && i < count; ++i)
        task.inputs.append(first + i);
    // Each task owns its process until the destructor deletes it.
    task.pproc = new QConvertProcess;
    if (m_nKillGraceMs >= 0)
        task.pproc->setKillGraceMs(m_nKillGraceMs);
    m_vecTasks.push_back(task);
    return true;
}

bool TcConverter::Start()
{
    if (m_vecTasks.empty())
        return false;
    // Nothing launches here: the first GetProgress poll starts the selected task. The cancel flag
    // and the stall count are cleared so that a second run starts afresh.
    m_nTaskIdx = 0;
    m_nUserCanceled = false;
    m_nStallCount = 0;
    return true;
}

bool TcConverter::Stop(bool fromUser)
{
    // The flag makes every later poll report TC_DONE_CANCELED; the stall rule calls this with
    // false, so its failure is not turned into a cancel.
    m_nUserCanceled = fromUser;
    logDone(kStopTag, 1, "from user: %d", fromUser ? 1 : 0);
    if (hasCurrentTask())
        m_vecTasks[size_t(m_nTaskIdx)].pproc->stop();
    return true;
}

bool TcConverter::Pause()
{
    if (!hasCurrentTask())
        return false;
    m_vecTasks[size_t(m_nTaskIdx)].pproc->pause();
    return true;
}

bool TcConverter::Resume()
{
    if (!hasCurrentTask())
        return false;
    m_vecTasks[size_t(m_nTaskIdx)].pproc->resume();
    return true;
}

void TcConverter::Kill()
{
    if (!hasCurrentTask())
        return;
    // A task still waiting for its probe facts never starts.
    m_strPendingArgFile.clear();
    // Dropping the job lets go only of this driver's share; the pool thread holds its own and
    // still finishes writing.
    m_factsJob.reset();
    QConvertProcess* process = m_vecTasks[size_t(m_nTaskIdx)].pproc;
    if (process->isStarted()) {
        process->waitOrKill(1);
        // A killed converter cannot remove its partial output; the kill lands from the event
        // loop, and the output goes once the converter has ended.
        const QString output = m_vecTasks[size_t(m_nTaskIdx)].output.outputPathText();
        // The path is captured by value, so the callback needs neither this task nor this driver
        // when it runs.
        process->whenEnded([output] { removePartialOutput(output); });
    }
    m_bFinished = true;
}

bool TcConverter::removePartialOutput(const QString& outputPath)
{
    QString path = outputPath;
    // The six-character ufile: scheme is dropped to get a plain file path.
    if (path.startsWith(QLatin1String("ufile:")))
        path = path.mid(6);
    const QFileInfo output(path);
    const QString name = output.fileName();
    if (name.isEmpty())
        return false;
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    // A dot at position 0 does not count as an extension dot: ".cache" has no extension. For
    // "/v/clip.mp4" the prefix is ".clip.part-" (11 characters), and ".clip.part-a1B2c3.mp4", 21
    // characters long, matches.
    const QString extension = dot > 0 ? name.mid(dot) : QString();
    const QString stem = name.left(name.size() - extension.size());
    const QString prefix = QLatin1Char('.') + stem + QLatin1String(".part-");
    bool removed = false;
    const QDir folder = output.dir();
    for (const QString& entry : folder.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        // Exactly the converter's pattern: six letters or digits between the two parts.
        if (!entry.startsWith(prefix) || !entry.endsWith(extension) ||
            entry.size() != prefix.size() + 6 + extension.size())
            continue;
        const QString tag = entry.mid(prefix.size(), 6);
        bool plain = true;
        // Only ASCII letters and digits pass, so a tag with a hyphen or a non-ASCII letter leaves
        // the file in place.
        for (const QChar c : tag)
            plain = plain && c.unicode() < 128 && c.isLetterOrNumber();
        if (plain && QFile::remove(folder.filePath(entry))) {
            logDone(kStopTag, 1, "removed the partial output %s", entry.toLocal8Bit().constData());
            removed = true;
        }
    }
    return removed;
}

// Polled by the caller: 0 while the task waits for its facts or still works, TC_DONE_SUCCESS on a
// clean exit, and TC_DONE_FAIL when there is no current task, a start fails, the converter ends
// uncleanly or stalls. Whenever the user cancel flag is set, TC_DONE_CANCELED replaces any of
// these. Each poll with a current task also refreshes progress and m_bFinished from the process.
int TcConverter::GetProgress(double& progress, int& taskIndex)
{
    taskIndex = m_nTaskIdx;
    int result = 0;
    if (!hasCurrentTask()) {
        logDone(kProgressTag, 1, "m_nTaskIdx < 0 || m_nTaskIdx >= m_vecTasks.size()  TC_DONE_FAIL");
        result = TC_DONE_FAIL;
    } else {
        TcConvertTask& ct = m_vecTasks[size_t(m_nTaskIdx)];
        QConvertProcess* process = ct.pproc;
        if (!process->isStarted()) {
            // A task cancelled before its first poll never starts; one paused before it starts
            // paused.
            const bool pausedBeforeStart = process->isPaused();
            if (m_nUserCanceled) {
                m_bFinished = true;
                progress = 0;
                logDone(kProgressTag, 1, "m_nUserCanceled before start   TC_DONE_CANCELED");
                return TC_DONE_CANCELED;
            }
            // A task whose probe facts are still being written starts once they are.
            const bool waiting = !m_strPendingArgFile.isEmpty();
            // waitFor(0) only checks, so a poll during the facts write returns 0 and the next poll
            // tries again.
            if (waiting && !m_factsJob->waitFor(0)) {
                // not yet
            } else if (waiting ? !launchCurrentTask(ct) : !startCurrentTask(ct)) {
                logDone(kProgressTag, 1, "!startCurrentTask(ct)   TC_DONE_FAIL");
                result = TC_DONE_FAIL;
            } else if (pausedBeforeStart && process->isStarted()) {
                process->pause();
            }
        } else if (!process->working()) {
            int exitCode = -1;
            const bool clean = process->exitedCleanly(exitCode);
            logDone(kProgressTag, 1, "exitcode = %d", exitCode);
            result = clean ? TC_DONE_SUCCESS : TC_DONE_FAIL;
            // A converter that fails normally has cleaned up itself; one that was killed or
            // crashed could not.
            if (!clean)
                removePartialOutput(ct.output.outputPathText());
            logDone(kProgressTag, 1,
                    "!ct.pproc->working() state == %d -1 : TC_DONE_FAIL, -2 : TC_DONE_SUCCESS ",
                    result);
        } else {
            // The stall rule runs on the monotonic clock: no jump of the wall clock (midnight,
            // a time change) can fake or hide a silence.
            const qint64 silentSeconds =
                (QConvertProcess::monotonicMs() - process->lastOutputTime(false)) / 1000;
            // Start leaves the count at 0, so the first poll that finds m_nStallSeconds of silence
            // fails the task. A paused silent poll sets it to 1: after the resume the first silent
            // poll only takes it to 0, and the second one fails.
            if (silentSeconds >= m_nStallSeconds) {
                if (process->isPaused())
                    m_nStallCount = 1;
                else
                    --m_nStallCount;
                if (m_nStallCount < 0) {
                    logDone(kProgressTag, 1,
                            "sec>=MAX_SECS_DURATION_PROG   TC_DONE_FAIL--> Stop(false);");
                    // Stop(false) leaves the cancel flag clear, so this result stays TC_DONE_FAIL.
                    Stop(false);
                    result = TC_DONE_FAIL;
                }
            }
        }
        m_bFinished = process->isFinished();
        progress = process->progress();
    }
    // Checked last, so a user cancel replaces every other result, even a clean exit that came at
    // the same time.
    if (m_nUserCanceled) {
        logDone(kProgressTag, 1, "m_nUserCanceled   TC_DONE_CANCELED");
        return TC_DONE_CANCELED;
    }
    return result;
}

// Builds one option and its value a line. For video, -bt is twice the video bit rate (1000000
// gives -bt 2000000), and with any display-ratio part below 1 the aspect falls back to the
// undoubled output size: outputType 1 on 640x360 gives -s 1280x360 and -aspect 640:360.
QStringList TcConverter::composeArguments(const TcConvertTask& task, const QString& logDir,
                                          const QString& inputSpec, int streamCount) const
{
    const TcOutputSettings& out = task.output;
    const TcEditSettings* first = task.inputs.value(0);
    QStringList lines;
    lines << QStringLiteral("-logdir ") + logDir << QStringLiteral("-threads auto");
    if (m_nCpuAffinity != 0)
        lines << QStringLiteral("-cpuaff %1").arg(m_nCpuAffinity);
    lines << QStringLiteral("-i ") + inputSpec << QStringLiteral("-map 0:0");
    // With fewer than two streams only the first input stream is mapped.
    if (streamCount == 2)
        lines << QStringLiteral("-map 0:1");
    const QString videoCodec = out.videoCodecText();
    if (out.outputControl != TcOutputSettings::AudioOnly) {
        qint64 width = out.width, height = out.height;
        // A 3D layout with full-size views puts both views side by side or one over the other;
        // the output type alone decides, as the preview sizes its frame by it.
        if (first) {
            if (first->video3D.outputType == 1)
                width *= 2;
            else if (first->video3D.outputType == 3)
                height *= 2;
        }
        const bool noRatio = out.displayRatioWidth < 1 || out.displayRatioHeight < 1;
        lines << QStringLiteral("-codec:v ") + videoCodec
              << QStringLiteral("-s %1x%2").arg(width).arg(height)
              << QStringLiteral("-r ") + frameRateText(task)
              << QStringLiteral("-aspect %1:%2")
                     .arg(noRatio ? out.width : out.displayRatioWidth)
                     .arg(noRatio ? out.height : out.displayRatioHeight)
              << QStringLiteral("-b:v %1").arg(out.videoBitRate)
              << QStringLiteral("-bt %1").arg(qint64(out.videoBitRate) * 2);
    }
    if (out.outputControl != TcOutputSettings::NoAudio) {
        lines << QStringLiteral("-codec:a ") + out.audioCodecText()
              << QStringLiteral("-ar %1").arg(out.sampleRate)
              << QStringLiteral("-ac %1").arg(out.channels)
              << QStringLiteral("-b:a %1").arg(audioBitRate(task));
    }
    const QString format = out.formatText();
    if (!format.isEmpty())
        lines << QStringLiteral("-f ") + format;
    const QString extra = out.extraArgsText();
    if (!extra.isEmpty())
        lines << extra.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // The preset is added only for libx264 when the extra arguments name no ffpresets themselves;
    // the ipod format gets the ipod640 one.
    if (videoCodec == QLatin1String("libx264") && !extra.contains(QLatin1String("ffpresets"))) {
        lines << QStringLiteral("-vpre ") + (format == QLatin1String("ipod")
                                                 ? QStringLiteral("ffpresets/libx264-ipod640")
                                                 : QStringLiteral("ffpresets/libx264"));
    }
    lines << QStringLiteral("-map_metadata 0:g") << QStringLiteral("-id3v2_version 3");
    return lines;
}

bool TcConverter::startCurrentTask(TcConvertTask& ct)
{
    bool tempOk = false;
    const QString tempDir = kxSrcMgr::tempDir(&tempOk);
    // The argument file belongs to m_vecArgFiles so that it stays on disk while the converter
    // reads it; when tempOk is false or the file cannot open, it is destroyed at once and the
    // start fails.
    auto owned = std::make_unique<QTemporaryFile>(tempDir + QStringLiteral("/convert-XXXXXX.args"));
    if (!tempOk || !owned->open())
        return false;
    QTemporaryFile* argFile = owned.get();
    m_vecArgFiles.push_back(std::move(owned));
    m_lstArgFilePaths << argFile->fileName();
    logDone(kStartTag, 1, "creatTempFile:%s", local(argFile->fileName()).constData());

    // Convert-info mode keeps the conversion for later: it writes into a folder beside the
    // output, and a second argument file makes a checksum of the same output.
    QString outputPath = ct.output.outputPathText();
    if (outputPath.startsWith(QLatin1String("ufile:")))
        outputPath = outputPath.mid(6);
    const TcInputFile* source = ct.inputs.isEmpty() ? nullptr : ct.inputs.first()->firstInput();
    QString sourcePath = source ? source->uriText() : QString();
    if (sourcePath.startsWith(QLatin1String("ufile:")))
        sourcePath = sourcePath.mid(6);
    const TcConvertInfoWriter info(outputPath, sourcePath, kxSrcMgr::applicationDir());

    const QString logDir = kxSrcMgr::dataDir();
    QString spec;
    int streamCount = 0;
    // Set only around composeInputSpec, where composeTaskParts hands it to wrapWatermark; cleared
    // right after so that a later build does not inherit it.
    m_strKeptFilesFolder = m_bConvertInfoMode ? info.keptFilesFolder() : QString();
    composeInputSpec(spec, ct, streamCount);
    m_strKeptFilesFolder.clear();
    QStringList lines = composeArguments(ct, logDir, spec, streamCount);
    QTemporaryFile* checksumFile = nullptr;
    if (m_bConvertInfoMode) {
        auto checksum =
            std::make_unique<QTemporaryFile>(tempDir + QStringLiteral("/convert-XXXXXX.args"));
        if (!checksum->open())
            return false;
        checksumFile = checksum.get();
        m_vecArgFiles.push_back(std::move(checksum));
        // The checksum file gets the same arguments followed by an md5 format and the checksum
        // path as output.
        const QStringList checksumLines =
            lines +
            QStringList{QStringLiteral("-f md5"), QStringLiteral("-y ") + info.checksumPath()};
        const QByteArray text = checksumLines.join(QLatin1Char('\n')).toUtf8();
        const bool ok = checksumFile->write(text) == text.size() && checksumFile->flush();
        checksumFile->close();
        if (!ok)
            return false;
        // In convert-info mode the output argument names movedOutputPath instead of the output
        // itself.
        lines << QStringLiteral("-y ") + info.movedOutputPath();
    } else {
        lines << QStringLiteral("-y ") + ct.output.outputPathText();
    }
    // One argument a line: a line break inside a name would smuggle in arguments of its own.
    for (const QString& line : qAsConst(lines)) {
        if (line.contains(QLatin1Char('\n')) || line.contains(QLatin1Char('\r'))) {
            logDone(kStartTag, 1, "refused: an argument holds a line break: %s",
                    local(line.left(200)).constData());
            argFile->close();
            return false;
        }
    }
    // One argument a line, as UTF-8: the form the converter is given through its single file
    // argument.
    const QByteArray content = lines.join(QLatin1Char('\n')).toUtf8();
    const bool written = argFile->write(content) == content.size() && argFile->flush();
    argFile->close();
    if (!written)
        return false;
    if (m_bConvertInfoMode) {
        if (!info.write(argFile->fileName(), checksumFile->fileName()))
            logDone(kStartTag, 1, "convert-info: cannot write the batch files beside %s",
                    local(outputPath).constData());
        return false;
    }
    // The converter starts without FFmpeg's libraries when it is told what its probes would
    // find; this process has them loaded already. A full probe takes long enough to stall the
    // window, so the facts are written on a thread of their own.
    writeFactsAside(argFile->fileName(), lines);
    m_strPendingArgFile = argFile->fileName();
    // A bounded wait: facts that arrive in time launch the converter at once; otherwise the task
    // stays pending and a later poll launches it. A negative m_nFactsWaitMs waits until the facts
    // are done.
    if (!m_factsJob->waitFor(m_nFactsWaitMs))
        return true; // started by a later poll
    return launchCurrentTask(ct);
}

void TcConverter::writeFactsAside(const QString& argumentFile, const QStringList& lines)
{
    // The facts path is listed so that the destructor removes it, unless the thread is still
    // writing then.
    const QString factsFile = TcProbeFactsWriter::factsPath(argumentFile);
    m_lstFactsFiles << factsFile;
    auto job = std::make_shared<FactsJob>();
    m_factsJob = job;
    // The thread gets copies and a weak pointer only, so it never reads this driver's members
    // while it runs.
    std::weak_ptr<int> alive = m_alive;
    std::function<void()> hook = m_taskEndedHook;
    const QString appDir = kxSrcMgr::applicationDir();
    // It holds nothing of this driver, which may go before it ends; the application waits for
    // the global pool when it ends, so no probe still runs while the libraries unload.
    QThreadPool::globalInstance()->start(
        [job, argumentFile, lines, appDir, alive, hook, factsFile] {
            QElapsedTimer clock;
            clock.start();
            int answers = 0;
            TcProbeFactsWriter::write(argumentFile, lines, appDir, &answers);
            {
                std::lock_guard<std::mutex> lock(job->mutex);
                // Set under the lock, and notified after it is released, so waitFor's predicate
                // sees finished together with answers and ms.
                job->finished = true;
                job->answers = answers;
                job->ms = clock.elapsed();
            }
            job->done.notify_all();
            if (QCoreApplication* app = QCoreApplication::instance()) {
                // Queued onto the application object's thread, so the file removal or the hook
                // runs there and never on the pool thread.
                QMetaObject::invokeMethod(
                    app,
                    [alive, hook, factsFile] {
                        if (alive.expired())
                            QFile::remove(factsFile); // its driver, and argument file, are gone
                        else if (hook)
                            hook();
                    },
                    Qt::QueuedConnection);
            }
        });
}

bool TcConverter::launchCurrentTask(TcConvertTask& ct)
{
    // Clearing the pending file first means the polls stop treating the task as waiting for facts.
    const QString argFile = m_strPendingArgFile;
    m_strPendingArgFile.clear();
    if (m_factsJob) {
        logDone(kStartTag, 1, "probe facts: %d answers in %lld ms", m_factsJob->answers,
                (long long)m_factsJob->ms);
        m_factsJob.reset();
    }
    ct.pproc->setWorkingDirectory(kxSrcMgr::applicationDir());
    ct.pproc->setCpuAffinity(m_nCpuAffinity);
    ct.pproc->setStartTimeoutMs(m_nStartTimeoutMs);
    // The connection's context is the process, so Qt drops it when the process is deleted.
    QObject::connect(ct.pproc, &QWorkProcess::onWorkFinished, ct.pproc, [this] {
        if (m_taskEndedHook)
            m_taskEndedHook();
    });
    // The converter's only argument is the argument file, with native separators.
    return ct.pproc->start(converterProgram(), {QDir::toNativeSeparators(argFile)});
}

// An empty task gives an empty spec and no streams. A single record is composed without merge
// parameters and counts its video and audio only when the output keeps them: a record with both,
// sent to a no-audio output, counts 1. Several records share one set of merge parameters, each
// part is wrapped by fnArg, and all are joined after "merge=". The method returns true on every
// path.
bool TcConverter::composeInputSpec(QString& spec, const TcConvertTask& task, int& streamCount)
{
    const TcOutputSettings& out = task.output;
    spec.clear();
    streamCount = 0;
    if (task.inputs.isEmpty())
        return true;
    if (task.inputs.size() == 1) {
        const TcEditSettings& record = *task.inputs.first();
        spec = composeTaskParts(record, out, nullptr);
        if (record.selectedVideoStream() && out.outputControl != TcOutputSettings::AudioOnly)
            ++streamCount;
        if (record.selectedAudioStream() && out.outputControl != TcOutputSettings::NoAudio)
            ++streamCount;
        return true;
    }
    TcMergeParams params;
    MergeInputParameters(task, params);
    streamCount = params.hasAudio + params.hasVideo;
    QStringList parts;
    for (const TcEditSettings* record : task.inputs)
        parts << fnArg(composeTaskParts(*record, out, &params));
    spec = QStringLiteral("merge=") + parts.join(QLatin1Char(','));
    return true;
}

QString TcConverter::composeTaskParts(const TcEditSettings& record, const TcOutputSettings& output,
                                      const TcMergeParams* merge)
{
    int videoTotal = 0, audioTotal = 0, subtitleTotal = 0;
    TcPairMap pairs;
    const QStringList parts =
        composeInputParts(record, output, merge, videoTotal, audioTotal, pairs);
    const QList<int> positions =
        collectStreamPositions(record, merge, videoTotal, audioTotal, subtitleTotal);
    // The parts from composeInputParts and the stream positions are padded and mixed into one body
    // before any wrapping.
    QString body = composePadAndMix(parts, merge, videoTotal, audioTotal, positions);
    if (output.outputControl != TcOutputSettings::AudioOnly) {
        // Watermark and 3D wrapping only touch video, so an audio-only output skips both; the 3D
        // wrap is given the total stream count and the video count.
        body = wrapWatermark(record, body, &m_vecMarkCopies, m_strKeptFilesFolder);
        body =
            wrap3DOutput(record, body, pairs, videoTotal + audioTotal + subtitleTotal, videoTotal);
    }
    return body;
}

// Looks at records only until both an audio and a video stream have been found. The first record
// with a selected video stream sets the pixel format and the frame rate in thousandths: the output
// rate, else the source rate (24000/1001 gives 23976), else 25000, all over a denominator of 1000.
// The output's stream choice then clears the flags, and size, sample rate and channel layout come
// from the output.
void TcConverter::MergeInputParameters(const TcConvertTask& task, TcMergeParams& params)
{
    params = TcMergeParams();
    const TcOutputSettings& out = task.output;
    for (const TcEditSettings* record : task.inputs) {
        if (params.hasAudio && params.hasVideo)
            break;
        if (!record)
            continue;
        if (const TcAudioStreamInfo* audio = record->selectedAudioStream()) {
            params.hasAudio = 1;
            // The value with the larger remainder modulo 5 is kept: 3 beats 6, whose remainder is
            // 1.
            if (audio->sampleFormat % 5 > params.sampleFormat % 5)
                params.sampleFormat = audio->sampleFormat;
        }
        const TcVideoStreamInfo* video = record->selectedVideoStream();
        if (video && !params.hasVideo) {
            params.hasVideo = 1;
            params.pixelFormat = video->formatCode;
            const qint64 sourceRate = video->frameRateDen != 0
                                          ? qint64(video->frameRateNum) * 1000 / video->frameRateDen
                                          : 0;
            params.frameRateNum = out.frameRate > 0 ? out.frameRate
                                  : sourceRate > 0  ? int(sourceRate)
                                                    : 25000;
        }
    }
    if (out.outputControl == TcOutputSettings::AudioOnly)
        params.hasVideo = 0;
    if (out.outputControl == TcOutputSettings::NoAudio)
        params.hasAudio = 0;
    params.channelLayout = defaultChannelLayout(out.channels);
    params.sampleRate = out.sampleRate;
    params.width = out.width;
    params.height = out.height;
    params.frameRateDen = 1000;
}
