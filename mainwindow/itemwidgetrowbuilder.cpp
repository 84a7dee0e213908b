#include "mainwindow/itemwidgetrowbuilder.h"

#include "app/kxsrcmgr.h"
#include "mainwindow/itemwidgetcell.h"
#include "mainwindow/itemwidgetcellmaker.h"
#include "mainwindow/itemwidgetcontrolcell.h"
#include "mainwindow/itemwidgetprofilecell.h"
#include "mainwindow/itemwidgetrowframe.h"
#include "model/tcvideomodel.h"
#include "model/tcvideomodelitem.h"
#include "widgets/specialskinwidget.h"

#include <QBoxLayout>
#include <QFrame>
#include <QGridLayout>
#include <QPointer>
#include <QSpacerItem>
#include <QStyle>

#include <map>

namespace {
// Frames carry names so that a skin can style them (the rows are usually see-through, so that
// the list's row pictures show).
QFrame* newFrame(const char* name)
{
    auto* frame = new QFrame;
    frame->setObjectName(QLatin1String(name));
    frame->setFrameShape(QFrame::NoFrame);
    frame->setFrameShadow(QFrame::Plain);
    return frame;
}

QSpacerItem* verticalSpacer()
{
    return new QSpacerItem(20, 0, QSizePolicy::Minimum, QSizePolicy::Expanding);
}

QSpacerItem* horizontalSpacer()
{
    return new QSpacerItem(0, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
}

void addWidget(QBoxLayout* layout, QWidget* widget)
{
    if (widget)
        layout->addWidget(widget);
}

void addWidget(QGridLayout* layout, QWidget* widget, int row, int column)
{
    if (widget)
        layout->addWidget(widget, row, column);
}

// The cells of one row, made by the maker and bound in a given order.
class RowCells
{
public:
    RowCells(const ItemWidgetCellMaker& maker, std::initializer_list<const char*> types)
    {
        for (const char* type : types)
            m_cells[type] = maker.createCell(QLatin1String(type));
    }

    void bind(TcVideoModelItem* item, std::initializer_list<const char*> order)
    {
        for (const char* type : order) {
            auto found = m_cells.find(type);
            if (found != m_cells.end() && found->second)
                found->second->createWidget(item);
        }
    }

    QWidget* widget(const char* type) const
    {
        ItemWidgetCell* cell = find(type);
        return cell ? cell->widget() : nullptr;
    }

    // Adds the cell's widget to the line, or the place of a control the row draws until it
    // needs it.
    void place(QBoxLayout* layout, const char* type) const
    {
        if (auto* control = dynamic_cast<ItemWidgetControlCell*>(find(type)))
            layout->addItem(control->layoutItem());
        else
            addWidget(layout, widget(type));
    }

    // The row's controls join it once the row frame exists, and cells that ask for the row's
    // events get them.
    void attachTo(ItemWidgetRowFrame* row) const
    {
        for (const auto& entry : m_cells) {
            ItemWidgetCell* cell = entry.second;
            if (auto* control = dynamic_cast<ItemWidgetControlCell*>(cell))
                control->attachToRow(row);
            else if (cell && cell->handlesRowEvents() && cell->widget())
                row->installEventFilter(cell->widget());
        }
    }

private:
    ItemWidgetCell* find(const char* type) const
    {
        auto found = m_cells.find(type);
        return found != m_cells.end() ? found->second : nullptr;
    }

    struct Less
    {
        bool operator()(const char* a, const char* b) const { return qstrcmp(a, b) < 0; }
    };
    std::map<const char*, ItemWidgetCell*, Less> m_cells;
};

// The check box and the thumbnail side by side, at their own width. The groups of a row are
// layouts, not frames: they draw nothing (rows are see-through), and every widget of a row takes
// the list's style sheet, a cost a list of thousands of rows pays per row.
QHBoxLayout* leftGroup(const RowCells& cells)
{
    auto* layout = new QHBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    cells.place(layout, "checkbox");
    cells.place(layout, "thumbnail");
    return layout;
}

// The width the skin gives the "padASFrm" frame between the audio and the subtitle box. One
// hidden frame of that name, shared by all rows, reads the rule: a frame in every row would take
// the style sheet in every row.
int skinnedPadWidth()
{
    static QPointer<QFrame> pad;
    if (!pad) {
        pad = newFrame("padASFrm");
        // A child of the skin carrier, so that it goes with it.
        pad->setParent(SpecialSkinWidget::instance());
        pad->ensurePolished();
    }
    return qMax(
        0, pad->sizeHint().expandedTo(pad->minimumSize()).boundedTo(pad->maximumSize()).width());
}

// Audio track, the space the skin sets, subtitle and forced subtitles in one line.
QHBoxLayout* trackGroup(const RowCells& cells)
{
    auto* layout = new QHBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    // Styled boxes get no spacing of their own from the style; the forced-subtitles box keeps
    // its distance from the subtitle box.
    const int spacing = int(6 * kxSrcMgr::dpiScale());
    layout->setSpacing(spacing);
    cells.place(layout, "audioTrack");
    // The frame this stands for had the layout's spacing on both sides; a spacer has none of its
    // own, so it takes the frame's width and one spacing.
    layout->addSpacing(skinnedPadWidth() + spacing);
    cells.place(layout, "subtitle");
    cells.place(layout, "forceSubtitleCheckBox");
    layout->addItem(horizontalSpacer());
    return layout;
}

QGridLayout* informationGrid(const QWidget* row)
{
    auto* grid = new QGridLayout;
    grid->setContentsMargins(6, 0, 12, 0);
    grid->setVerticalSpacing(8);
    // A layout inside another takes its spacing from the outer one (none here); the grid keeps
    // the style's distance between the names and the profile box.
    grid->setHorizontalSpacing(
        row->style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing, nullptr, row));
    return grid;
}
} // namespace

ItemWidgetRowBuilder* ItemWidgetRowBuilder::instance()
{
    // Lives until the process ends: row widgets may still be torn down during the final
    // cleanup.
    static ItemWidgetRowBuilder* builder = new ItemWidgetRowBuilder;
    return builder;
}

ItemWidgetRowBuilder::ItemWidgetRowBuilder() = default;

ItemWidgetRowBuilder::~ItemWidgetRowBuilder() = default;

bool ItemWidgetRowBuilder::hasProfile(TcVideoModelItem* item)
{
    return ItemWidgetProfileCell::profileOf(item) != nullptr;
}

QWidget* ItemWidgetRowBuilder::createRowWidget(TcVideoModelItem* item)
{
    if (!item)
        return nullptr;
    if (!m_maker)
        m_maker = std::make_unique<ItemWidgetCellMaker>();

    QFrame* row = nullptr;
    switch (item->type()) {
    case TcVideoModelItem::DVDChapterItemType:
    case TcVideoModelItem::DVDTitleItemType:
    case TcVideoModelItem::VideoItemType:
    case TcVideoModelItem::BDMediaItemType:
    case TcVideoModelItem::CUEMediaItemType:
        row = mediaRow(item, true);
        break;
    case TcVideoModelItem::DVDChapterItemContainerType:
        row = chapterListRow(item);
        break;
    case TcVideoModelItem::DVDItemType:
    case TcVideoModelItem::BDItemType:
    case TcVideoModelItem::CUEItemType:
        row = discRow(item);
        break;
    case TcVideoModelItem::TrimItemType:
        row = hasProfile(item) ? mediaRow(item, false) : discRow(item);
        break;
    case TcVideoModelItem::TrimMediaItemType:
        row = hasProfile(item) ? mediaRow(item, true) : segmentRowWithoutProfile(item);
        break;
    default:
        break;
    }
    if (!row)
        return nullptr;

    SpecialSkinWidget* skin = SpecialSkinWidget::instance();
    const int level = ItemWidgetCell::rowLevel(item);
    const QMargins margins = skin->itemMargins(level, item->childCount() > 0, false);
    if (QLayout* layout = row->layout()) {
        // The first row built fixes the default margins from what the style gives a layout.
        if (skin->defaultRowMargins().isNull())
            skin->setDefaultRowMargins(layout->contentsMargins());
        layout->setContentsMargins(skin->resolveMargins(margins));
    }
    return row;
}

QFrame* ItemWidgetRowBuilder::mediaRow(TcVideoModelItem* item, bool withTracks)
{
    auto* row = new ItemWidgetRowFrame;
    auto* layout = new QHBoxLayout;
    layout->setSpacing(0);
    QGridLayout* grid = informationGrid(row);
    if (withTracks) {
        RowCells cells(*m_maker, {"thumbnail", "checkbox", "ioinfo", "audioTrack", "subtitle",
                                  "profile", "operation", "forceSubtitleCheckBox"});
        cells.bind(item, {"checkbox", "thumbnail", "ioinfo", "audioTrack", "subtitle", "profile",
                          "operation", "forceSubtitleCheckBox"});
        layout->addLayout(leftGroup(cells));
        grid->addItem(verticalSpacer(), 0, 0, 1, 2);
        addWidget(grid, cells.widget("ioinfo"), 1, 0);
        addWidget(grid, cells.widget("profile"), 1, 1);
        // The track line reaches under the profile box, so that a narrow list still has room
        // for the boxes and the forced-subtitles switch.
        grid->addLayout(trackGroup(cells), 2, 0, 1, 2);
        grid->addItem(verticalSpacer(), 3, 0, 1, 2);
        layout->addLayout(grid, 1);
        addWidget(layout, cells.widget("operation"));
        cells.attachTo(row);
    } else {
        RowCells cells(*m_maker, {"thumbnail", "checkbox", "ioinfo", "profile", "operation"});
        cells.bind(item, {"checkbox", "thumbnail", "ioinfo", "profile", "operation"});
        layout->addLayout(leftGroup(cells));
        grid->addItem(verticalSpacer(), 0, 0, 1, 2);
        addWidget(grid, cells.widget("ioinfo"), 1, 0);
        addWidget(grid, cells.widget("profile"), 1, 1);
        grid->addItem(verticalSpacer(), 2, 0, 1, 2);
        layout->addLayout(grid, 1);
        addWidget(layout, cells.widget("operation"));
        cells.attachTo(row);
    }
    row->setLayout(layout);
    return row;
}

QFrame* ItemWidgetRowBuilder::discRow(TcVideoModelItem* item)
{
    auto* row = new ItemWidgetRowFrame;
    RowCells cells(*m_maker, {"thumbnail", "checkbox", "describle", "operation"});
    cells.bind(item, {"checkbox", "thumbnail", "describle", "operation"});
    auto* layout = new QHBoxLayout;
    cells.place(layout, "checkbox");
    cells.place(layout, "thumbnail");
    cells.place(layout, "describle");
    layout->addItem(horizontalSpacer());
    addWidget(layout, cells.widget("operation"));
    row->setLayout(layout);
    cells.attachTo(row);
    return row;
}

QFrame* ItemWidgetRowBuilder::chapterListRow(TcVideoModelItem* item)
{
    auto* row = new ItemWidgetRowFrame;
    RowCells cells(*m_maker, {"describle"});
    cells.bind(item, {"describle"});
    auto* layout = new QHBoxLayout;
    addWidget(layout, cells.widget("describle"));
    row->setLayout(layout);
    cells.attachTo(row);
    return row;
}

QFrame* ItemWidgetRowBuilder::segmentRowWithoutProfile(TcVideoModelItem* item)
{
    auto* row = new ItemWidgetRowFrame;
    RowCells cells(*m_maker, {"thumbnail", "ioinfo_noprofile", "audioTrack", "subtitle",
                              "operation", "forceSubtitleCheckBox"});
    cells.bind(item, {"thumbnail", "ioinfo_noprofile", "audioTrack", "subtitle", "operation",
                      "forceSubtitleCheckBox"});
    auto* layout = new QHBoxLayout;
    layout->setSpacing(0);
    addWidget(layout, cells.widget("thumbnail"));
    auto* column = new QVBoxLayout;
    column->setContentsMargins(6, 0, 12, 0);
    column->setSpacing(8);
    column->addItem(verticalSpacer());
    addWidget(column, cells.widget("ioinfo_noprofile"));
    column->addLayout(trackGroup(cells));
    column->addItem(verticalSpacer());
    layout->addLayout(column, 1);
    addWidget(layout, cells.widget("operation"));
    row->setLayout(layout);
    cells.attachTo(row);
    return row;
}
