#pragma once

#include "records/tcoutputsettings.h"

#include <QList>

class QConvertProcess;
class TcEditSettings;

// One conversion task: one output file made from one source record, or from several merged
// into one output. The source records belong to the caller, who keeps them alive as long as
// the driver; the output block is the task's own copy; the process belongs to the driver.
struct TcConvertTask
{
    QList<const TcEditSettings*> inputs;
    TcOutputSettings output = {};
    QConvertProcess* pproc = nullptr;
};
