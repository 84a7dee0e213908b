/*
 * Maps each cell type name used by the skin to a new cell. For classes shared by several names, it
 * fixes the mode: two check box modes, I/O info with or without the profile, and four label kinds.
 * The cell is returned to the caller, which takes it over.
 */
#include "mainwindow/itemwidgetcellmaker.h"

#include "mainwindow/itemwidgetaudiotrackcell.h"
#include "mainwindow/itemwidgetcheckboxcell.h"
#include "mainwindow/itemwidgetioinfocell.h"
#include "mainwindow/itemwidgetlabelcell.h"
#include "mainwindow/itemwidgetoperatecell.h"
#include "mainwindow/itemwidgetprofilecell.h"
#include "mainwindow/itemwidgetsubtitlecell.h"
#include "mainwindow/itemwidgetthumbcell.h"

ItemWidgetCell* ItemWidgetCellMaker::createCell(const QString& typeName) const
{
    // Names are compared exactly and case-sensitively, so "describle" must be matched as spelled.
    if (typeName == QLatin1String("thumbnail"))
        return new ItemWidgetThumbCell;
    if (typeName == QLatin1String("checkbox"))
        return new ItemWidgetCheckBoxCell(ItemWidgetCheckBoxCell::CheckStateMode);
    if (typeName == QLatin1String("forceSubtitleCheckBox"))
        return new ItemWidgetCheckBoxCell(ItemWidgetCheckBoxCell::ForcedSubtitleMode);
    // "ioinfo" passes false and "ioinfo_noprofile" passes true.
    if (typeName == QLatin1String("ioinfo"))
        return new ItemWidgetIOInfoCell(false);
    if (typeName == QLatin1String("ioinfo_noprofile"))
        return new ItemWidgetIOInfoCell(true);
    if (typeName == QLatin1String("audioTrack"))
        return new ItemWidgetAudioTrackCell;
    if (typeName == QLatin1String("subtitle"))
        return new ItemWidgetSubtitleCell;
    if (typeName == QLatin1String("profile"))
        return new ItemWidgetProfileCell;
    if (typeName == QLatin1String("operation"))
        return new ItemWidgetOperateCell;
    if (typeName == QLatin1String("describle"))
        return new ItemWidgetLabelCell(ItemWidgetLabelCell::Description);
    if (typeName == QLatin1String("videoSourceType"))
        return new ItemWidgetLabelCell(ItemWidgetLabelCell::SourceType);
    if (typeName == QLatin1String("videoTargetType"))
        return new ItemWidgetLabelCell(ItemWidgetLabelCell::TargetType);
    if (typeName == QLatin1String("videoArrow"))
        return new ItemWidgetLabelCell(ItemWidgetLabelCell::Arrow);
    // An unknown name gives null, so callers must check before using the cell.
    return nullptr;
}
