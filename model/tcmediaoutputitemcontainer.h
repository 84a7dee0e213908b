#pragma once

#include "model/tcvideomodelitemcontainer.h"

// The outputs node of a row: it keeps at least one output and is a row of the list only while
// it holds two or more.
class TcMediaOutputItemContainer : public TcVideoModelItemContainer
{
    Q_OBJECT
public:
    TcMediaOutputItemContainer(TcVideoModel* model, QObject* parent = nullptr);
    ~TcMediaOutputItemContainer() override;

    int type() const override;
    QVariant data(const QString& key, int role) const override;
    bool setData(const QString& key, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QString& key) const override;
    // Outputs move with the container's moves (announced as moves, so the node never looks
    // empty to the views in between); only the removal differs.
    bool removeChildNotify(TcVideoModelItem* item) override;
};
