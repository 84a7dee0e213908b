#pragma once

// Row tests shared by the list model's own source files (editing and the run list).

#include "model/tcvideomodelitem.h"

#include <algorithm>
#include <functional>
#include <initializer_list>

namespace {

inline bool isOneOf(const TcVideoModelItem* item, std::initializer_list<int> types)
{
    const int type = item->type();
    return std::find(types.begin(), types.end(), type) != types.end();
}

// Outputs are converted and prepared with their row; they are no rows of a run of their own.
inline bool isOutputRow(const TcVideoModelItem* item)
{
    return isOneOf(item, {TcVideoModelItem::MediaOutputItemType,
                          TcVideoModelItem::MediaOutputItemContainerType});
}

// Depth first, parents before their children.
inline void forEachRow(TcVideoModelItem* parent,
                       const std::function<void(TcVideoModelItem*)>& visit)
{
    for (int i = 0; i < parent->childCount(); ++i) {
        if (TcVideoModelItem* item = parent->child(i)) {
            visit(item);
            forEachRow(item, visit);
        }
    }
}

} // namespace
