#pragma once

#include <QString>

class ItemWidgetCell;

// Makes a row cell from its type name ("thumbnail", "checkbox", "forceSubtitleCheckBox",
// "ioinfo", "ioinfo_noprofile", "audioTrack", "subtitle", "profile", "operation", "describle",
// "videoSourceType", "videoTargetType", "videoArrow"); any other name gives null.
class ItemWidgetCellMaker
{
public:
    ItemWidgetCell* createCell(const QString& typeName) const;
};
