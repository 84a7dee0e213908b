#pragma once

#include <QComboBox>
#include <QIcon>

// The combo box of the audio track and subtitle cells: it shows a skin icon beside the current
// entry, opens a popup wide enough for its longest entry and leaves the wheel to the list.
class CComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit CComboBox(QWidget* parent = nullptr);
    ~CComboBox() override;

    // The icon shown in place of the current entry's own; a null icon shows the entry's.
    void setLabelIcon(const QIcon& icon);
    QIcon labelIcon() const { return m_labelIcon; }

    void showPopup() override;
    // Room for the label icon beside the entry's text.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void wheelEvent(QWheelEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QIcon m_labelIcon;
};
