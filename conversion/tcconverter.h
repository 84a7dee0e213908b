#pragma once

#include "conversion/tcconverttask.h"
#include "records/tcspeccomposer.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class QTemporaryFile;
class TcEditSettings;
struct TcMergeParams;

// Result codes of TcConverter::GetProgress besides 0 (starting or running).
enum TcConvertResult
{
    TC_DONE_FAIL = -1,
    TC_DONE_SUCCESS = -2,
    TC_DONE_CANCELED = -3,
};

// The driver of one conversion: a list of tasks, the first of which runs in the converter
// program. It has no thread or timer of its own: its owner polls GetProgress every 500 ms, and
// the first poll composes the argument file and starts the converter. Everything runs on the
// GUI thread.
class TcConverter
{
public:
    // Seconds without any standard output after which a running task counts as stalled.
    static constexpr int MAX_SECS_DURATION_PROG = 600;

    TcConverter();
    ~TcConverter();
    TcConverter(const TcConverter&) = delete;
    TcConverter& operator=(const TcConverter&) = delete;

    void SetCpuAffinity(int mask) { m_nCpuAffinity = mask; }
    void SetConvertInfoMode(bool on) { m_bConvertInfoMode = on; }
    bool AddTask(const TcOutputSettings* output, const TcEditSettings* input);
    bool AddMergeTask(const TcOutputSettings* output, int count, const TcEditSettings* first);
    bool Start();
    bool Stop(bool fromUser);
    bool Pause();
    bool Resume();
    int GetProgress(double& progress, int& taskIndex);
    bool IsFinished() const { return m_bFinished; }
    void Kill();

    // The input specification of a task and the number of streams it gives the output.
    bool composeInputSpec(QString& spec, const TcConvertTask& task, int& streamCount);
    // The specification of one source record (merge parameters only inside a merge).
    QString composeTaskParts(const TcEditSettings& record, const TcOutputSettings& output,
                             const TcMergeParams* merge);
    static void MergeInputParameters(const TcConvertTask& task, TcMergeParams& params);
    // Rows 1 to 21 of the argument file (everything but the output line).
    QStringList composeArguments(const TcConvertTask& task, const QString& logDir,
                                 const QString& inputSpec, int streamCount) const;

    // Tests shorten the stall time, the process start wait and the grace a converter gets to
    // end before it is killed, and use their own program.
    void setStallSeconds(int seconds) { m_nStallSeconds = seconds; }
    void setStartTimeoutMs(int ms) { m_nStartTimeoutMs = ms; }
    void setKillGraceMs(int ms);
    void setConverterProgram(const QString& path) { m_strProgram = path; }
    // How long a poll waits for the probe facts of the task it starts (TcProbeFactsWriter,
    // written on a thread of their own, as a full probe of a large picture takes tens of ms):
    // -1 waits until they are written, so the first poll starts the converter; a task whose
    // facts take longer starts at a later poll, and the task-ended hook asks for that poll.
    void setFactsWaitMs(int ms) { m_nFactsWaitMs = ms; }
    // Called on the GUI thread when a task's converter has ended (from the process's own
    // signal), or when a task waiting for its probe facts can start, so the owner need not wait
    // for its next poll to see it.
    void setTaskEndedHook(std::function<void()> hook) { m_taskEndedHook = std::move(hook); }
    // The current task, for the owner's diagnostics; null when there is none.
    const TcConvertTask* currentTask() const;
    const QStringList& argumentFilePaths() const { return m_lstArgFilePaths; }

    // The hidden partial file a converter that was killed (or crashed) could not remove:
    // ".<name>.part-XXXXXX<.ext>" beside the output. Removed by the driver, which knows the
    // output path; true when one was removed.
    static bool removePartialOutput(const QString& outputPath);

private:
    bool startCurrentTask(TcConvertTask& ct);
    // Starts the converter once the facts are written; false when it cannot start.
    bool launchCurrentTask(TcConvertTask& ct);
    void writeFactsAside(const QString& argumentFile, const QStringList& lines);
    bool hasCurrentTask() const;
    QString converterProgram() const;

    int m_nTaskIdx = 0;
    std::vector<TcConvertTask> m_vecTasks;
    std::vector<std::unique_ptr<QTemporaryFile>> m_vecArgFiles;
    bool m_nUserCanceled = false;
    int m_nStallCount = 0;
    bool m_bConvertInfoMode = false;
    bool m_bFinished = false;
    int m_nCpuAffinity = 0;

    std::vector<std::unique_ptr<QTemporaryFile>> m_vecMarkCopies;
    // Convert-info mode keeps its mark copies with the saved files, which outlive the driver.
    QString m_strKeptFilesFolder;
    QStringList m_lstArgFilePaths;
    QStringList m_lstFactsFiles; // beside the argument files, removed with them
    // The facts of the current task being written: the argument file the converter gets once
    // they are; shared with the writing thread.
    struct FactsJob;
    std::shared_ptr<FactsJob> m_factsJob;
    QString m_strPendingArgFile;
    int m_nFactsWaitMs = -1;
    // Lives as long as this driver; the writing threads' reports check it on the GUI thread.
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
    int m_nStallSeconds = MAX_SECS_DURATION_PROG;
    int m_nStartTimeoutMs = 5000;
    int m_nKillGraceMs = -1; // the process's own default
    QString m_strProgram;
    std::function<void()> m_taskEndedHook;
};
