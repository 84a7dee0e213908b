#pragma once

#include "mainwindow/itemwidgetcell.h"

#include <QFrame>
#include <QImage>
#include <QRect>

class QLineEdit;

// What a row converts: the source's name, resolution and length on the left, the kind
// pictures in the middle, and the output's name (renamable in place), resolution and duration
// on the right. Segment rows without a profile show only the duration on the right.
//
// Every widget takes the application's style sheet, which costs a row more than anything else
// it does, so the cell is one widget that draws its texts, pictures and rename button itself.
// Their places, fonts, colours and the button's looks are those of the styled widgets a cell
// used to be made of: a hidden template of those widgets per row level is styled once and lays
// out each row's texts, and the cell paints with the template's fonts, colours and skin rules.
// Only the rename editor is a real widget, made when the row is first renamed.
class ItemWidgetIOInfoCell : public QFrame, public ItemWidgetCell
{
    Q_OBJECT
public:
    // The parts the cell draws, in their order from the source's side to the output's.
    enum Part
    {
        SourceName,
        Resolution,
        SourceLength,
        SourceType,
        Arrow,
        TargetType,
        TargetName,
        EditButton,
        OutputResolution,
        Duration,
        PartCount
    };
    Q_ENUM(Part)

    explicit ItemWidgetIOInfoCell(bool noProfile = false, QWidget* parent = nullptr);
    ~ItemWidgetIOInfoCell() override;

    QString cellTypeName() const override;
    void createWidget(TcVideoModelItem* item) override;
    QWidget* widget() override { return this; }

    bool isEditing() const { return m_bEditing; }
    // The output frame size, "W*H", or empty for sources without video.
    QString outputResolutionText() const;

    // The whole text of a part (the names before elision; the edit button's is its tooltip).
    QString partText(Part part) const;
    // The text as drawn: a name wider than its place is elided in the middle.
    QString shownText(Part part) const;
    // The tooltip of the point: a name's whole text where it is elided, "Rename" on the edit
    // button, else empty (the list's own tooltip shows).
    QString toolTipAt(const QPoint& pos) const;
    // Where a part is drawn in the cell; empty while the part is hidden.
    QRect partRect(Part part) const;
    bool isPartVisible(Part part) const { return !partRect(part).isEmpty(); }
    // The picture of a picture part (kind pictures and arrow).
    QImage partPicture(Part part) const;
    // Whether the edit button shows its hover or pressed look.
    bool isEditButtonHovered() const { return m_bEditHovered; }
    bool isEditButtonDown() const { return m_bEditDown; }

    // A template styles and lays out the parts of the cells of a list; it is never shown.
    bool isTemplate() const { return m_pTemplate != nullptr; }

    // The rename editor; made when first asked for (most rows are never renamed).
    QLineEdit* nameEditor();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // At most 256 characters, none of ? \ / : " | * < > and no control character.
    static const char NamePattern[];

public slots:
    void onVideoItemDataChanged(const char* key, int role, const QVariant& value);
    void onEditBtnClicked();
    void onEditFinished();
    void updateLanguage(const QString& language);

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    struct Template;
    struct TemplateTag
    {
    };
    ItemWidgetIOInfoCell(TemplateTag, int level, bool noProfile);
    static Template* templateFor(QWidget* host, int level, bool noProfile);
    static void dropTemplates();
    QWidget* templateHost() const;
    Template* currentTemplate() const;

    QString displayValue(const char* key) const;
    void refreshOutputResolution();
    void refreshPictures();
    void setPartText(Part part, const QString& text);
    bool editButtonWanted() const;
    // Places the parts as the template lays them out for this row's texts, size and state.
    void layoutParts() const;
    void invalidateLayout();
    void setEditHovered(bool hovered);

    bool m_bEditing = false;
    bool m_bNoProfile = false;
    bool m_bEditHovered = false;
    bool m_bEditPressed = false;
    bool m_bEditDown = false;
    bool m_bPointerInside = false;
    bool m_bRowUnderPointer = false;
    int m_nLevel = 1;
    QString m_texts[PartCount];
    QImage m_pictures[PartCount];
    QLineEdit* m_pNameEdit = nullptr;

    // The laid-out parts, computed when first needed after a change.
    mutable bool m_bLaidOut = false;
    mutable bool m_bLaidOutWithButton = false;
    mutable bool m_bLaidOutEditing = false;
    mutable QSize m_laidOutSize;
    mutable QRect m_rects[PartCount];
    // The source column, the kind pictures, the output column and the output's name row.
    mutable QRect m_frameRects[4];
    mutable QSize m_sizeHint;
    mutable QSize m_minimumSizeHint;

    // Set only on a template: the styled widgets that lay out and style the painted parts.
    Template* m_pTemplate = nullptr;
};
