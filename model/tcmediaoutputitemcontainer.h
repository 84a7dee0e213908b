#pragma once

#include "model/tcvideomodelitemcontainer.h"

class TcMediaOutputItem;
struct TcOutputSettings;

// The outputs node of a row: it keeps at least one output and is a row of the list only while
// it holds two or more.
class TcMediaOutputItemContainer : public TcVideoModelItemContainer
{
    Q_OBJECT
public:
    TcMediaOutputItemContainer(TcVideoModel* model, QObject* parent = nullptr);
    ~TcMediaOutputItemContainer() override;

    // A new node below row holding one output owned by row; the row deletes the node.
    static TcMediaOutputItemContainer* createFor(TcVideoModelItem* row, TcVideoModel* model,
                                                 QObject* parent);

    int type() const override;
    QVariant data(const QString& key, int role) const override;
    bool setData(const QString& key, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QString& key) const override;
    // Outputs move with the container's moves (announced as moves, so the node never looks
    // empty to the views in between); only the removal differs.
    bool removeChildNotify(TcVideoModelItem* item) override;

    // What the rows that own a node ask of it. An output counts for checkedOnly when it is
    // fully checked.
    TcMediaOutputItem* output(int i) const;
    // The output the row stands for: the only one, or null while there are several.
    TcMediaOutputItem* singleOutput() const;
    int countOutputs(bool checkedOnly) const;
    // The settings block of the n-th counting output; null past the end.
    TcOutputSettings* settingsOf(int n, bool checkedOnly) const;
    // Before a run: the only output, or every checked one while there are several (the row is
    // one entry of the run and converts them one after another). False at the first refusal.
    bool prepareOutputs(const QString& outputFolder, QWidget* parent);
    // One more output owned by row. When it is the second, the node becomes row's child at
    // nodeRow (the row is told to refresh); later ones are announced under the node.
    TcMediaOutputItem* addOutputNotify(TcVideoModelItem* row, int nodeRow);
    // The first output when it has a profile and its file fits the output folder; otherwise
    // null, with noProfile or the path's problem as the reason.
    TcMediaOutputItem* validFirstOutput(const QString& outputFolder, const QString& noProfile,
                                        QString* reason) const;
};
