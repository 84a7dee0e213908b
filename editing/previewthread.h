#pragma once

#include <QPointer>
#include <QThread>

class QTCPreviewWrapper;
class TcEditSettings;

// Opens the trim editor's first preview away from the GUI thread, so the dialog stays
// responsive while the player opens the file. The wrapper has been moved to this thread; run
// opens it paused on its first frame and hands it back to the owner's thread before it ends.
class PreviewThread : public QThread
{
    Q_OBJECT
public:
    // The open arguments, in QTCPreviewWrapper::openInput order (the last one, the record, apart).
    struct OpenArgs
    {
        int widthOri = -1;
        int heightOri = -1;
        int widthRender = -1;
        int heightRender = -1;
        int widthOutput = -1;
        int heightOutput = -1;
        int ratioNum = -1;
        int ratioDen = -1;
        int reserved = 0;
        quintptr windowHandle = 0;
    };

    explicit PreviewThread(QObject* parent = nullptr);
    ~PreviewThread() override;

    // The record must stay alive and untouched until the thread has finished.
    void setup(const OpenArgs& args, const TcEditSettings* record, QTCPreviewWrapper* preview,
               QThread* ownerThread);
    // What openInput answered; valid once the thread has finished.
    bool openResult() const { return m_opened; }

protected:
    void run() override;

private:
    OpenArgs m_args;
    const TcEditSettings* m_record = nullptr;
    QTCPreviewWrapper* m_preview = nullptr;
    QPointer<QThread> m_ownerThread;
    bool m_opened = false;
};
