/*
 * A tree view that takes only a TcVideoModel as its model and passes mouse presses and releases
 * straight on to QTreeView.
 */
#include "editing/tceditdialogvideoview.h"

#include "model/tcvideomodel.h"

TcEditDialogVideoView::TcEditDialogVideoView(QWidget* parent) : QTreeView(parent) {}

TcEditDialogVideoView::~TcEditDialogVideoView() = default;

void TcEditDialogVideoView::setModel(QAbstractItemModel* model)
{
    auto* videoModel = qobject_cast<TcVideoModel*>(model);
    // Any other model type, or the model already set, is ignored, and the current model stays in
    // place.
    if (!videoModel || videoModel == QTreeView::model())
        return;
    QTreeView::setModel(videoModel);
}

void TcEditDialogVideoView::mousePressEvent(QMouseEvent* event)
{
    QTreeView::mousePressEvent(event);
}

void TcEditDialogVideoView::mouseReleaseEvent(QMouseEvent* event)
{
    QTreeView::mouseReleaseEvent(event);
}
