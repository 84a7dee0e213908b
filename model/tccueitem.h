#pragma once

#include "model/tcvideomodelitemcontainer.h"

// A CUE sheet: one row per track below it.
class TcCUEItem : public TcVideoModelItemContainer
{
    Q_OBJECT
public:
    TcCUEItem(TcVideoModel* model, QObject* parent = nullptr);

    int type() const override;
    QVariant data(const QString& key, int role) const override;
    bool setData(const QString& key, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QString& key) const override;
};
