#pragma once

#include <QElapsedTimer>
#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QTreeView>

class CustomItemDelegate;
class QMargins;
class TcVideoModel;
class TcVideoModelItem;

// The tree view of the conversion list. It shows one column, "File Name"; it draws every row's
// background and expand arrow from skin pictures and covers the row with the widget the row
// builder makes from cells. Clicks on the cells' buttons come back as requests that the view
// turns into delayed trigger signals for the file-list page; dropped files are handed on.
class TcVideoView : public QTreeView
{
    Q_OBJECT
public:
    explicit TcVideoView(QWidget* parent = nullptr);
    ~TcVideoView() override;

    // Only a TcVideoModel is taken; its column keys become the single key "File Name".
    void setModel(QAbstractItemModel* model) override;
    void doItemsLayout() override;
    TcVideoModel* videoModel() const { return m_pModel; }
    CustomItemDelegate* rowDelegate() const { return m_pDelegate; }

    // Selects the index's whole row (an invalid index clears the selection) and scrolls to it;
    // the current index stays.
    void selectRow(const QModelIndex& index);
    void scrollToAndSelect(const QModelIndex& index);
    QModelIndexList selectedRows() const;
    // The selected row when exactly one is selected, else an invalid index.
    QModelIndex singleSelectedRow() const;

    bool isRowSelected(const QModelIndex& index) const;
    QModelIndex indexUnderCursor() const;
    // A press on a row's control selects the row first, unless it is selected already (the
    // row's painted buttons call it, the controls' presses reach it through the event filter).
    void selectRowUnder(const QPoint& viewportPos);
    // 1 for a top-level row, 2 for its children, ...; -1 for an invalid index.
    int rowLevel(const QModelIndex& index) const;
    // Whether the row shows its children (a row without children never counts as expanded,
    // whatever the tree remembers for it).
    bool isRowExpanded(const QModelIndex& index) const;
    // A collapsed row that closes its group: the last row at every level up to its top-level
    // row. Top-level rows never close a group.
    bool isLastOfGroup(const QModelIndex& index) const;

    // Gives the row its widget now, when it has none yet. Rows get their widgets as they come
    // into sight (see below); code that needs a row's cells at once calls this.
    void ensureRowWidget(const QModelIndex& index);
    // The widget covering the row, or null while the row has none. The view places row widgets
    // itself rather than as index widgets: the tree view lays the whole list out again for
    // every index widget set, and a list of thousands of rows sets some at every page.
    QWidget* rowWidget(const QModelIndex& index) const;
    // The number of rows that hold a row widget at the moment.
    int rowWidgetCount() const;

    // Requests of the row cells; the view decides and signals the page 200 ms later.
    void requestPlay(const QModelIndex& index);
    void requestProfileSetting(const QModelIndex& index);
    void requestMoveUp(const QModelIndex& index);
    void requestMoveDown(const QModelIndex& index);
    void requestDelete(const QModelIndex& index);

    // Draws the picture into the target in nine pieces: corners at their own size, edges
    // stretched along, the centre both ways. Margins are left, top, right, bottom.
    static void drawBorderPicture(QPainter* painter, const QRect& target, const QPixmap& picture,
                                  const QMargins& margins);

    // How long a cell's request waits before its trigger is signalled, so that a double click
    // is not taken for two commands.
    static constexpr int TriggerDelayMs = 200;
    static const char RowDragMimeType[];

signals:
    void selectedItemsChanged(const QModelIndexList& indexes);
    void fileDropped(const QStringList& files);
    void triggerCurItemPlay();
    void triggerCurItemPause();
    void triggerCurItemStop();
    void triggerCurItemProfileSetting();
    void triggerCurItemDelete();
    void triggerCurItemMoveUp();
    void triggerCurItemMoveDown();

public slots:
    void onModelRowsInserted(const QModelIndex& parent, int start, int end);
    void onItemCollapsed(const QModelIndex& index);
    void onItemExpanded(const QModelIndex& index);

protected:
    void rowsInserted(const QModelIndex& parent, int start, int end) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void selectionChanged(const QItemSelection& selected,
                          const QItemSelection& deselected) override;
    void startDrag(Qt::DropActions supportedActions) override;
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option,
                 const QModelIndex& index) const override;
    void drawBranches(QPainter* painter, const QRect& rect,
                      const QModelIndex& index) const override;
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;

private slots:
    void onModelRowsAboutToBeRemoved(const QModelIndex& parent, int start, int end);
    void onModelAboutToBeReset();
    void onModelReset();

private:
    void setRowWidgets(const QModelIndex& parent, int start, int end);
    // Whether a newly inserted row may be in sight, judged without laying the list out.
    bool mayBeInSight(const QModelIndex& index) const;
    // Gives the rows in sight their widgets, as many as fit in a frame and the rest in the next
    // frames. In a pause (idle), also gives the rows near the viewport theirs and lets rows far
    // out of sight go of theirs, a slice at a time.
    void followViewport(bool idle = false);
    void releaseRowWidgets(const QModelIndex& parent, int start, int end);
    // Where the row's widget goes: the row less the strip a group's last row keeps for the
    // group's bottom picture; invalid for a row out of the list's layout.
    QRect rowWidgetRect(const QModelIndex& index) const;
    void placeRowWidget(QWidget* widget, const QModelIndex& index);
    static void realiseRowControls(QWidget* rowWidget);
    void placeRowWidgets();
    // Takes the item's widget from it and deletes it, now or at the next turn of the event loop.
    void dropRowWidget(TcVideoModelItem* item, bool now);
    // Deletes every widget the view placed, at the next turn of the event loop.
    void dropAllRowWidgets();
    // Hides and deletes a widget, now or at the next turn, if it is one this view placed.
    void discardRowWidget(QWidget* widget, bool now);
    void onRowExpansionChanged(const QModelIndex& index);
    bool isHoverRow(const QModelIndex& index) const;
    // Whether exactly one row is selected and it is the item's row.
    bool isSingleSelected(TcVideoModelItem* item) const;
    // Makes the index current (unless its row is the single selection) and emits the trigger
    // after the delay.
    void scheduleTrigger(const QModelIndex& index, void (TcVideoView::*trigger)());

    TcVideoModel* m_pModel = nullptr;
    CustomItemDelegate* m_pDelegate = nullptr;
    // The row of a running row drag and the token its drag data carries.
    QPointer<TcVideoModelItem> m_pDraggedItem;
    quint32 m_nDragToken = 0;
    // The rows holding a widget the view placed, and the top-level row at the top of the
    // viewport at the last look. The widget is kept beside its item, as the widget outlives an
    // item deleted with its model.
    struct PlacedRow
    {
        QPointer<TcVideoModelItem> item;
        QPointer<QWidget> widget;
        // Whether the item still has this widget (it may have let go of it or be gone).
        bool holdsWidget() const;
    };
    QList<PlacedRow> m_placedRows;
    int m_nFirstTopLevelRow = 0;
    bool m_bFollowingViewport = false;
    // Rows that came near or into view but did not get their widget within a frame's budget get
    // it in the next frames.
    QTimer m_followTimer;
    // The frame under way and what row widgets took of it, in ns.
    QElapsedTimer m_frameClock;
    qint64 m_nFrameSpentNs = 0;
    // The way the list last scrolled: 1 down, -1 up, 0 not yet.
    int m_nScrollDirection = 0;
    // What building and deleting one row widget took lately, in ns: a frame starts only what
    // still fits in its budget.
    qint64 m_nRowWidgetCostNs = 0;
    qint64 m_nRowReleaseCostNs = 0;
    // Rows arriving from the model get their widgets placed by the layout that follows.
    bool m_bInsertingRows = false;
    // Rows appended soon after a layout wait for the next one, which this timer schedules; the
    // time since the last layout and what it took, in ns.
    QTimer m_appendLayoutTimer;
    QElapsedTimer m_sinceLayout;
    qint64 m_nLayoutCostNs = 0;
    // The skin's list background stretched over the viewport, and the picture it came from.
    QPixmap m_scaledBackground;
    qint64 m_nScaledBackgroundKey = 0;
};
