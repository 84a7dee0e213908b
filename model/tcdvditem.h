#pragma once

#include "model/tcvideomodelitemcontainer.h"

// A loaded DVD: its titles are the rows below it.
class TcDVDItem : public TcVideoModelItemContainer
{
    Q_OBJECT
public:
    TcDVDItem(TcVideoModel* model, QObject* parent = nullptr);

    int type() const override;
    QVariant data(const QString& key, int role) const override;
    bool setData(const QString& key, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QString& key) const override;
    bool isDVDSource() const override;

    // The DVD folder without its trailing "/", in native separators.
    QString path() const { return m_strPath; }
    void setPath(const QString& path) { m_strPath = path; }

    // The row before which a newly delivered title goes, or -1 to append: by title number
    // (ascending) or by playing time (longest first).
    int rowForTitleNumber(TcVideoModelItem* row);
    int rowForTitleDuration(TcVideoModelItem* row);

private:
    QString m_strPath;
};
