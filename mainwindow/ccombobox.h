#pragma once

#include <QIcon>
#include <QList>
#include <QMenu>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QWidget>

class QPainter;
class QStyleOption;
class QStyleOptionComboBox;

// The choice box of the audio track and subtitle cells: a light control drawn as a combo box
// that shows a skin icon beside the current entry and leaves the wheel to the list. Its list
// is a menu made only when it opens, wide enough for the longest entry: a list holds thousands
// of rows, and a full combo box would keep a popup of its own, with a view and scroll bars, in
// every one of them.
class CComboBox : public QWidget
{
    Q_OBJECT
public:
    explicit CComboBox(QWidget* parent = nullptr);
    ~CComboBox() override;

    void addItem(const QString& text, const QVariant& data = QVariant());
    void addItems(const QStringList& texts);
    void clear();
    int count() const { return int(m_entries.size()); }
    QString itemText(int index) const;
    QVariant itemData(int index) const;
    // The first entry holding the data, or -1.
    int findData(const QVariant& data) const;

    int currentIndex() const { return m_current; }
    QString currentText() const { return itemText(m_current); }
    // Shows the entry; -1 (or an index out of range) shows none. Emits currentIndexChanged
    // only; activated is for the user's choices.
    void setCurrentIndex(int index);

    // The box asks for room for this many characters, whatever its entries, so that the boxes
    // of a list line up; longer entries are cut short with an ellipsis.
    void setMinimumContentsLength(int characters);
    int minimumContentsLength() const { return m_minimumContentsLength; }
    QSize iconSize() const;

    // The icon shown beside the current entry.
    void setLabelIcon(const QIcon& icon);
    QIcon labelIcon() const { return m_labelIcon; }

    void showPopup();
    void hidePopup();
    // The open list, or null while it is closed.
    QMenu* popup() const { return m_popup; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // Draws the box closed, showing the text, as this box would look in the option's rectangle
    // with the option's state: a list row draws its boxes this way with a hidden box styled
    // like them until it needs real ones.
    void paintClosed(QPainter* painter, const QStyleOption& base, const QString& text) const;

signals:
    // The user chose the entry (from the list or with the keys), even if it was shown already.
    void activated(int index);
    void currentIndexChanged(int index);

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    struct Entry
    {
        QString text;
        QVariant data;
    };

    void initStyleOption(QStyleOptionComboBox* option) const;
    void paintBox(QPainter* painter, QStyleOptionComboBox* option) const;
    void choose(int index);
    void contentsChanged();

    QList<Entry> m_entries;
    int m_current = -1;
    int m_minimumContentsLength = 0;
    bool m_pressed = false;
    QIcon m_labelIcon;
    QPointer<QMenu> m_popup;
    mutable QSize m_sizeHint;
};
