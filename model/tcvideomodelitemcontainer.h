#pragma once

#include "model/tcvideomodelitem.h"

// A node with children: the ordered child list it owns, the check-state rules between the node
// and its children, and the notified insert, remove and move operations.
class TcVideoModelItemContainer : public TcVideoModelItem
{
    Q_OBJECT
public:
    TcVideoModelItemContainer(TcVideoModel* model, QObject* parent = nullptr);
    ~TcVideoModelItemContainer() override;

    int childCount() const override;
    TcVideoModelItem* child(int row) const override;
    int indexOfChild(const TcVideoModelItem* item) const override;
    void moveChild(TcVideoModelItem* item, int row) override;
    void onChildCheckStateChanged(TcVideoModelItem* child, int state) override;
    void appendChildren(const QList<TcVideoModelItem*>& items) override;
    void appendChild(TcVideoModelItem* item) override;
    void insertChildren(int row, const QList<TcVideoModelItem*>& items) override;
    void insertChild(int row, TcVideoModelItem* item) override;
    bool removeChild(TcVideoModelItem* item) override;
    void removeChildAt(int row) override;
    void clearChildren(bool deleteChildren) override;
    int type() const override;
    void setCheckState(int state) override;
    void updateWatermarkGeometry(const TcEditSettings* source,
                                 const TcWatermarkInfo* watermark) override;
    QVariant data(const QString& key, int role) const override;
    bool setData(const QString& key, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QString& key) const override;
    bool checkOutputNameUnique(const TcVideoModelItem* except,
                               const QString& fileName) const override;

    bool insertChildAt(TcVideoModelItem* item, int row);
    virtual bool insertChildrenAt(const QList<TcVideoModelItem*>& items, int row);
    virtual bool removeChildNotify(TcVideoModelItem* item);
    virtual int moveToTop(TcVideoModelItem* item);
    virtual int moveUp(TcVideoModelItem* item);
    virtual int moveDown(TcVideoModelItem* item);
    virtual int moveToBottom(TcVideoModelItem* item);

    bool moveChildRow(int from, int to);

    // Where the disc containers place a row delivered later: before the lowest existing row
    // whose key is not below (ascending) or not above (descending) the new row's; -1 appends.
    int placementRow(TcVideoModelItem* row, double (*key)(TcVideoModelItem*), bool ascending) const;
    // The decimal number after the last "/" of a row's first input URI (0 when none).
    static double uriNumberKey(TcVideoModelItem* row);
    // The playing time of a row's first input.
    static double durationKey(TcVideoModelItem* row);
    void updateCheckStateFromChildren();

protected:
    // Answers of the DVD, Blu-ray and CUE nodes and the outputs node: name, picture and check
    // state under "File Name"; the check state can be changed.
    QVariant nodeData(const QString& key, int role) const;
    bool nodeSetData(const QString& key, const QVariant& value, int role);
    Qt::ItemFlags nodeFlags(const QString& key) const;

    QList<TcVideoModelItem*> m_lstChildren;
    bool m_bUpdating = false;

private:
    // The state the children share (1 when they differ); the last answer is kept while no
    // child and no list entry changed, so that adding rows one by one to a long list does not
    // look at every row again.
    int childrenState() const;
    void childListChanged() { ++m_nChildStateEpoch; }

    mutable quint32 m_nKnownEpoch = 0;
    mutable int m_nKnownCount = -1;
    mutable int m_nKnownState = Checked;
};
