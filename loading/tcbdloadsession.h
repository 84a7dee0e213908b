#pragma once

#include <QList>
#include <QModelIndex>
#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;
class TcBDItem;
class TcLoadBDThread;
class TcVideoModel;
class TcVideoModelItem;

// One Blu-ray load of the list: runs a TcLoadBDThread while the Blu-ray look of the loading
// dialog is shown, places the delivered rows into the model (the first delivery brings the
// Blu-ray item, which takes the place of the other load mode's item), and reports a failure: the
// help dialog when a readable Blu-ray gave nothing, else the thread's text for the model's box.
class TcBDLoadSession : public QObject
{
    Q_OBJECT
public:
    // Makes the list model load Blu-rays through sessions and reset the information cache.
    static void install();
    // The loader the model calls (see TcVideoModel::DiscLoaders).
    static bool load(TcVideoModel* model, const QString& folder, const QModelIndex& profile,
                     QWidget* parent, int mode, QString* resultText);

public slots:
    void onLoadedBDItems(int nLoadMode, TcBDItem* pBDItem, QList<TcVideoModelItem*>* items,
                         QString strBDPath, bool first);
    void onBDLost(TcBDItem* pBDItem);

private:
    TcBDLoadSession(TcVideoModel* model, TcLoadBDThread* thread);

    QPointer<TcVideoModel> m_pModel;
    TcLoadBDThread* m_pThread = nullptr;
};
