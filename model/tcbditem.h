#pragma once

#include "model/tcvideomodelitemcontainer.h"

// A loaded Blu-ray in one load mode: its playlists or stream files are the rows below it.
class TcBDItem : public TcVideoModelItemContainer
{
    Q_OBJECT
public:
    TcBDItem(TcVideoModel* model, QObject* parent = nullptr);

    int type() const override;
    QVariant data(const QString& key, int role) const override;
    bool setData(const QString& key, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QString& key) const override;
    bool isBDSource() const override;

    // The Blu-ray folder, in native separators.
    QString path() const { return m_strPath; }
    void setPath(const QString& path) { m_strPath = path; }

    // The row before which a stream file delivered later goes (ascending number), or -1.
    int rowForStreamFile(TcVideoModelItem* row);

private:
    QString m_strPath;
};
