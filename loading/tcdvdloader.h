#pragma once

#include <QModelIndex>
#include <QObject>
#include <QPointer>
#include <QStringList>

class QWidget;
class TcDVDItem;
class TcDVDTitleItem;
class TcLoadDVDThread;
class TcVideoModel;

// The list model's DVD road: a new structure reader for the model, the loader thread with its
// progress dialog, and the placing of every delivered title in the list. The application
// installs it as the model's DVD loader (TcVideoModel::setDiscLoaders).
class TcDvdLoader : public QObject
{
    Q_OBJECT
public:
    // The loader to install: runs one load modally and answers whether it succeeded (with the
    // loader's text for the failure message).
    static bool load(TcVideoModel* model, const QString& dvdFolder, const QStringList& ifoPaths,
                     const QModelIndex& profile, QWidget* parent, int mode, QString* resultText);

public slots:
    void onLoadDVDFinished(TcDVDItem* pDVDItem, TcDVDTitleItem* pTitleItem, QString strDVDPath,
                           bool bFirst);
    void onDVDLost(TcDVDItem* pDVDItem);

private:
    TcDvdLoader(TcVideoModel* model, int mode);

    QPointer<TcVideoModel> m_model;
    int m_mode = 1;
    TcLoadDVDThread* m_thread = nullptr;
};
