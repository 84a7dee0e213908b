#pragma once

#include "model/tcfileloader.h"

#include <QObject>
#include <QString>
#include <QStringList>

class TcAddFileProcessingDlg;
class TcCUEItem;
class TcCUEMediaItem;
class TcFolderWalk;
class TcLoadFilesThread;
class TcPaintPacer;
class TcVideoItem;
class TcVideoModel;

// The add-files road of one list model: counts the request's files under the progress dialog,
// runs a TcLoadFilesThread, places every delivered row at the end of the list, shows the failed
// files afterwards and tells the model's filesAppended when rows came. While rows arrive, the
// list view's and the dialog's paints are paced.
class TcFilesLoadSession : public QObject, public TcFileLoader
{
    Q_OBJECT
public:
    // Makes every list model add files through a session of its own.
    static void install();

    explicit TcFilesLoadSession(TcVideoModel* model);
    ~TcFilesLoadSession() override;

    void load(const Request& request) override;
    bool isLoading() const override { return m_pLoadFilesThread != nullptr; }
    void stop() override;

public slots:
    void onLoadSingleFileStarted(const QString& path);
    void onGotSingleFileInfo(const QString& path, bool ok, const QString& error, TcVideoItem* item);
    void onLoadedCUEFile(TcCUEItem* cueItem, TcCUEMediaItem* track, const QString& path,
                         bool first);
    void onLoadFileThreadFinished();
    void onUserCancelAddFileProcess();

private:
    // Adds the number of files below folder to count; false when the user cancelled (or the
    // folder does not exist), which ends the request.
    bool countFolderEntries(TcAddFileProcessingDlg* dialog, const QString& folder, int& count,
                            TcFolderWalk& walk);

    TcVideoModel* m_pModel = nullptr;
    int m_nLoadedCount = 0;
    int m_nFailedCount = 0;
    QStringList m_lstFailedPaths;
    QStringList m_lstFailedReasons;
    TcAddFileProcessingDlg* m_pAddFileDlg = nullptr;
    TcLoadFilesThread* m_pLoadFilesThread = nullptr;
    // Paints the view a few dozen times a second while rows arrive, not once per row.
    TcPaintPacer* m_pLoadPaintPacer = nullptr;
    TcPaintPacer* m_pDialogPaintPacer = nullptr;
};
