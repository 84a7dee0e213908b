#include "conversion/tcclipwright.h"

#include "conversion/qtcconverterwrapper.h"
#include "model/tcbdmediaitem.h"
#include "model/tcmergeditem.h"
#include "model/tcvideomodel.h"
#include "model/tcvideomodelitem.h"
#include "records/tceditsettings.h"

namespace {
// The edit records of one wrapper's task. The driver keeps their addresses, so they belong to
// the wrapper (as its child) and go only after the driver has gone.
class TcTaskRecords : public QObject
{
public:
    TcTaskRecords(std::vector<TcEditSettings>&& copies, QObject* wrapper)
        : QObject(wrapper), records(std::move(copies))
    {
    }
    std::vector<TcEditSettings> records;
};
} // namespace

TcClipwright::TcClipwright(QWidget* parent) : QFrame(parent) {}

TcClipwright::~TcClipwright()
{
    // Deleting the wrapper stops a converter that is still running.
    releaseWrapper(false);
}

bool TcClipwright::setSource(const QModelIndex& index, int outputIndex)
{
    if (!index.model())
        return false;
    return setSourceItem(TcVideoModel::itemFromIndex(index), outputIndex);
}

bool TcClipwright::setSourceItem(TcVideoModelItem* item, int outputIndex)
{
    if (!item)
        return false;
    m_pItem = item;
    m_nOutputIndex = outputIndex;
    m_dDuration = computeDuration(item);
    return true;
}

std::vector<TcEditSettings> TcClipwright::collectEditSettings(TcVideoModelItem* item)
{
    std::vector<TcEditSettings> copies;
    if (!item)
        return copies;
    TcVideoModelItem* source = item;
    if (item->type() == TcVideoModelItem::BDMediaItemType) {
        auto* bd = qobject_cast<TcBDMediaItem*>(item);
        if (bd && bd->parts()) {
            bd->syncParts();
            source = bd->parts();
        }
    }
    const int count = source->editSettingsList(nullptr, 0);
    if (count <= 0)
        return copies;
    std::vector<TcEditSettings*> list(size_t(count), nullptr);
    const int filled = source->editSettingsList(list.data(), count);
    copies.reserve(size_t(count));
    for (int i = 0; i < filled && i < count; ++i) {
        if (list[size_t(i)])
            copies.push_back(*list[size_t(i)]);
    }
    return copies;
}

double TcClipwright::computeDuration(TcVideoModelItem* item)
{
    double sum = 0;
    for (const TcEditSettings& record : collectEditSettings(item))
        sum += record.trim.trimLength;
    return sum > 0 && sum < 1 ? 1.0 : sum;
}

void TcClipwright::releaseWrapper(bool deferred)
{
    if (!m_pWrapper)
        return;
    QTCConverterWrapper* wrapper = m_pWrapper;
    m_pWrapper = nullptr;
    wrapper->disconnect(this);
    if (deferred)
        wrapper->deleteLater();
    else
        delete wrapper;
}

void TcClipwright::onConvert()
{
    // Without a row, or while the current output converts, there is nothing to start.
    if (!m_pItem || m_pWrapper)
        return;
    std::vector<TcEditSettings> copies = collectEditSettings(m_pItem);
    const TcOutputSettings* output = m_pItem->outputSettings(m_nOutputIndex, true);
    if (!copies.empty() && output) {
        auto* wrapper = new QTCConverterWrapper(this);
        if (m_nAffinityMask != 0)
            wrapper->setCpuAffinity(m_nAffinityMask);
        connect(wrapper, &QTCConverterWrapper::convertStarted, this,
                &TcClipwright::onConvertStarted);
        connect(wrapper, &QTCConverterWrapper::convertPaused, this, &TcClipwright::onConvertPaused);
        connect(wrapper, &QTCConverterWrapper::convertStopped, this,
                &TcClipwright::onConvertStopped);
        connect(wrapper, &QTCConverterWrapper::progressChanged, this,
                &TcClipwright::onProgressChanged);
        m_pWrapper = wrapper;
        auto* records = new TcTaskRecords(std::move(copies), wrapper);
        const int count = int(records->records.size());
        const bool added =
            wrapper->init() &&
            (count > 1 ? wrapper->AddMergeTask(output, count, records->records.data())
                       : wrapper->AddTask(output, records->records.data()));
        if (added && m_bConvertInfoMode)
            wrapper->setOutputConvertInfoMode();
        // A driver that starts makes the wrapper emit convertStarted before this returns.
        if (added && wrapper->startConvert())
            return;
        releaseWrapper(false);
    }
    // An output that cannot start is reported as failed at once, so that the scheduler frees
    // the row's slot and goes on with the row's next output or the next row.
    emit convertStopped(true, false);
}

void TcClipwright::onPause()
{
    if (m_pWrapper)
        m_pWrapper->pauseConvert();
}

void TcClipwright::onContinue()
{
    if (m_pWrapper)
        m_pWrapper->continueConvert();
}

void TcClipwright::onCancel()
{
    if (m_pWrapper)
        m_pWrapper->cancelConvert();
}

void TcClipwright::onConvertStarted()
{
    if (m_pItem)
        emit convertStarted();
}

void TcClipwright::onConvertPaused()
{
    if (m_pItem)
        emit convertPaused();
}

void TcClipwright::onConvertStopped(bool bError, bool bCanceled)
{
    // The signal comes from inside the wrapper's own timer handler.
    releaseWrapper(true);
    if (m_pItem)
        emit convertStopped(bError, bCanceled);
}

void TcClipwright::onProgressChanged(double nProgress)
{
    emit progressChanged(nProgress);
}
