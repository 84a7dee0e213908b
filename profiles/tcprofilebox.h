#pragma once

#include <QComboBox>
#include <QModelIndex>
#include <QPointer>

class TcProfileModel;
class TcProfileView;

// The combo box through which the user picks one output profile. It holds the chosen profile
// as an index of the profile model; the closed box shows that profile, the drop-down is the
// two-pane picker TcProfileView. A pick made inside "Recent Used" is re-anchored to the group
// the profile was recorded from, so the box's index never lies in "Recent Used".
class TcProfileBox : public QComboBox
{
    Q_OBJECT
    Q_PROPERTY(QModelIndex currentItemIndex READ currentItemIndex WRITE setCurrentItemIndex)
public:
    enum ArrowMode
    {
        SmallIconAndName = 1,
        LargeIconOnly = 2
    };

    explicit TcProfileBox(QWidget* parent = nullptr);
    ~TcProfileBox() override;

    bool setProfileModel(TcProfileModel* model, const QModelIndex& index);
    TcProfileModel* profileModel() const { return m_model; }

    // Emits currentItemIndexChanged and returns true only when the index really changes.
    bool setCurrentItemIndex(const QModelIndex& index);
    QModelIndex currentItemIndex() const { return m_currentItemIndex; }

    int arrowMode() const { return m_arrowMode; }
    void setArrowMode(int mode);

    // The picker, once the drop-down has opened (null before).
    TcProfileView* popupView() const { return m_view; }

    void showPopup() override;

signals:
    void currentItemIndexChanged(QModelIndex index);

public slots:
    void on_view_currentItemIndexChanged(const QModelIndex& index);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QModelIndex reanchoredPick(const QModelIndex& index) const;

    QPointer<TcProfileModel> m_model;
    TcProfileView* m_view = nullptr;
    QModelIndex m_currentItemIndex;
    int m_arrowMode = SmallIconAndName;
};
