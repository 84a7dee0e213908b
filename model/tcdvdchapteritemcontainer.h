#pragma once

#include "model/tcvideomodelitemcontainer.h"

// The chapter list between a DVD title and its chapters; it shows no check box.
class TcDVDChapterItemContainer : public TcVideoModelItemContainer
{
    Q_OBJECT
public:
    TcDVDChapterItemContainer(TcVideoModel* model, QObject* parent = nullptr);

    int type() const override;
    QVariant data(const QString& key, int role) const override;
    bool setData(const QString& key, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QString& key) const override;
    bool isDVDSource() const override;
};
