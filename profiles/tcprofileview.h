#pragma once

#include <QAbstractItemView>
#include <QPointer>

class QLabel;
class QSortFilterProxyModel;
class TcProfileItemDelegate;
class TcProfileItemModel;
class TcProfileModel;
class WvAutoScrollListView;
namespace Ui {
class TcProfileView;
}

// The drop-down of the profile box: the catalogue's top-level groups on the left with a search
// box under them, the profiles of one group on the right, scroll buttons above and below both
// lists and a 3D link under groups marked as 3D. Searching always looks through "All Profiles"
// and matches the typed text literally, ignoring case.
class TcProfileView : public QAbstractItemView
{
    Q_OBJECT
    Q_PROPERTY(QModelIndex currentItemIndex READ currentItemIndex WRITE setCurrentItemIndex)
    Q_PROPERTY(QString clrSerchDefault READ clrSerchDefault WRITE setClrSerchDefault)
public:
    explicit TcProfileView(QWidget* parent = nullptr);
    ~TcProfileView() override;

    void setModel(QAbstractItemModel* model) override;
    TcProfileModel* profileModel() const { return m_model; }

    QModelIndex currentItemIndex() const { return m_currentItemIndex; }
    void setCurrentItemIndex(const QModelIndex& index);
    QString clrSerchDefault() const { return m_placeholderColour; }
    void setClrSerchDefault(const QString& colour);

    void preparePopup(const QModelIndex& index);
    bool showGroupItems(const QModelIndex& groupIndex, bool useSearchText, const QString& text);

    // The parts the box, the skin and the tests reach.
    WvAutoScrollListView* groupList() const;
    WvAutoScrollListView* itemList() const;
    QSortFilterProxyModel* filterModel() const { return m_filter; }
    TcProfileItemModel* itemModel() const { return m_itemModel; }
    QLabel* placeholder() const { return m_placeholder; }
    bool isSearchEmpty() const { return m_searchEmpty; }
    bool isPlaceholderShown() const { return m_placeholderShown; }

    QRect visualRect(const QModelIndex& index) const override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    QModelIndex indexAt(const QPoint& point) const override;

signals:
    void currentItemIndexChanged(QModelIndex index);

public slots:
    void on_profileGroup_clicked(const QModelIndex& index);
    void on_profileGroup_entered(const QModelIndex& index);
    void on_profileGroup_more();
    void on_profileGroup_currentChanged(const QModelIndex& current, const QModelIndex& previous);
    void on_profileItem_clicked(const QModelIndex& index);
    void on_profileItem_entered(const QModelIndex& index);
    void on_profileItem_parent();
    void on_editSearch_textChanged(const QString& text);
    void on_btnCleanSearch_clicked();
    void on_btnGroupPageDown();
    void on_btnGroupPageUp();
    void on_btnItemPageDown();
    void on_btnItemPageUp();
    void onlblsearchpClicked();

private slots:
    void showGroup();

protected:
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    int horizontalOffset() const override { return 0; }
    int verticalOffset() const override { return 0; }
    bool isIndexHidden(const QModelIndex&) const override { return false; }
    void setSelection(const QRect&, QItemSelectionModel::SelectionFlags) override {}
    QRegion visualRegionForSelection(const QItemSelection& selection) const override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The row of the right-hand list that shows the profile index, or an invalid index when the
    // list shows another group.
    QModelIndex itemRowOf(const QModelIndex& profileIndex) const;
    QModelIndex profileIndexOfRow(const QModelIndex& filterIndex) const;
    void applyFilter(const QString& text);
    static QString searchPattern(const QString& text, bool* empty);
    void placePlaceholder();
    void retranslate();
    static void selectAlone(QAbstractItemView* list, const QModelIndex& index);
    static void focusCurrentRow(QAbstractItemView* list);

    Ui::TcProfileView* m_form;
    QPointer<TcProfileModel> m_model;
    QModelIndex m_currentItemIndex;
    TcProfileItemModel* m_itemModel;
    QSortFilterProxyModel* m_filter;
    TcProfileItemDelegate* m_delegate;
    bool m_searchEmpty = true;
    bool m_placeholderShown = true;
    QLabel* m_placeholder;
    QString m_placeholderColour = QStringLiteral("#818181");
};
