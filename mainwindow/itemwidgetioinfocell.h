#pragma once

#include "mainwindow/itemwidgetcell.h"

#include <QFrame>

class CAutoScaleTextLabel;
class ItemWidgetLabelCell;
class QLabel;
class QLineEdit;
class QToolButton;

// What a row converts: the source's name, resolution and length on the left, the kind
// pictures in the middle, and the output's name (renamable in place), resolution and duration
// on the right. Segment rows without a profile show only the duration on the right.
class ItemWidgetIOInfoCell : public QFrame, public ItemWidgetCell
{
    Q_OBJECT
public:
    explicit ItemWidgetIOInfoCell(bool noProfile = false, QWidget* parent = nullptr);
    ~ItemWidgetIOInfoCell() override;

    QString cellTypeName() const override;
    void createWidget(TcVideoModelItem* item) override;
    QWidget* widget() override { return this; }

    bool isEditing() const { return m_bEditing; }
    // The output frame size, "W*H", or empty for sources without video.
    QString outputResolutionText() const;

    CAutoScaleTextLabel* sourceNameLabel() const { return m_pSourceName; }
    CAutoScaleTextLabel* targetNameLabel() const { return m_pTargetName; }
    QLabel* resolutionLabel() const { return m_pResolution; }
    QLabel* outputResolutionLabel() const { return m_pOutputResolution; }
    QLabel* durationLabel() const { return m_pDuration; }
    // The rename editor; made when first asked for (most rows are never renamed).
    QLineEdit* nameEditor();
    QToolButton* editButton() const { return m_pEditBtn; }

    // At most 256 characters, none of ? \ / : " | * < > and no control character.
    static const char NamePattern[];

public slots:
    void onVideoItemDataChanged(const char* key, int role, const QVariant& value);
    void onEditBtnClicked();
    void onEditFinished();
    void updateLanguage(const QString& language);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString displayValue(const char* key) const;
    void refreshOutputResolution();

    bool m_bEditing = false;
    bool m_bNoProfile = false;
    QFrame* m_pSourceFrm = nullptr;
    QFrame* m_pTargetFrm = nullptr;
    QFrame* m_pTypeFrm = nullptr;
    QFrame* m_pNameRow = nullptr;
    CAutoScaleTextLabel* m_pSourceName = nullptr;
    QLabel* m_pResolution = nullptr;
    QLabel* m_pSourceLength = nullptr;
    ItemWidgetLabelCell* m_pSourceType = nullptr;
    ItemWidgetLabelCell* m_pArrow = nullptr;
    ItemWidgetLabelCell* m_pTargetType = nullptr;
    CAutoScaleTextLabel* m_pTargetName = nullptr;
    QLineEdit* m_pNameEdit = nullptr;
    int m_nLevel = 1;
    QToolButton* m_pEditBtn = nullptr;
    QLabel* m_pOutputResolution = nullptr;
    QLabel* m_pDuration = nullptr;
};
