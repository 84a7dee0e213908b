#include "conversion/tcclipwrightmanger.h"

#include "conversion/tcclipwright.h"
#include "conversion/tcclipwrightpagewidget.h"
#include "model/tcvideomodel.h"
#include "model/tcvideomodelitem.h"

#include "ui_tcclipwrightmanger.h"

TcClipwrightManger::TcClipwrightManger(QWidget* parent)
    : QFrame(parent), m_form(new Ui::TcClipwrightManger)
{
    m_form->setupUi(this);
    // The stack holds exactly one page per entry: the form's placeholders go.
    while (QWidget* placeholder = m_form->stackedWidget->widget(0)) {
        m_form->stackedWidget->removeWidget(placeholder);
        delete placeholder;
    }
}

TcClipwrightManger::~TcClipwrightManger()
{
    // The pages go with the stack; each takes its converter down with it.
    delete m_form;
}

void TcClipwrightManger::setMaxParallel(int count)
{
    m_nMaxParallel = qMax(1, count);
}

const TcClipwrightEntry* TcClipwrightManger::entryAt(int i) const
{
    return i >= 0 && i < int(m_entries.size()) ? m_entries[size_t(i)].get() : nullptr;
}

TcClipwrightEntry* TcClipwrightManger::addEntry(const QModelIndex& index)
{
    auto entry = std::make_unique<TcClipwrightEntry>();
    entry->index = index;
    entry->pageWidget = new TcClipwrightPageWidget(m_form->stackedWidget);
    entry->page = entry->pageWidget->clipwright();
    TcClipwright* page = entry->page;
    page->setCpuAffinity(m_nAffinityMask);
    connect(page, &TcClipwright::convertStarted, this, &TcClipwrightManger::onItemConvertStarted);
    connect(page, &TcClipwright::convertPaused, this, &TcClipwrightManger::onItemConvertPaused);
    connect(page, &TcClipwright::convertStopped, this, &TcClipwrightManger::onItemConvertStopped);
    connect(page, &TcClipwright::progressChanged, this, &TcClipwrightManger::onProgressChanged);
    if (m_bConvertInfoMode)
        page->setConvertInfoMode(true);
    m_form->stackedWidget->addWidget(entry->pageWidget);
    m_entries.push_back(std::move(entry));
    return m_entries.back().get();
}

int TcClipwrightManger::setItems(const QList<QModelIndex>& rows)
{
    m_rows = rows;
    m_nRowCount = int(rows.size());
    m_nFinishedCount = 0;
    for (const QModelIndex& index : rows) {
        TcVideoModelItem* item = TcVideoModel::itemFromIndex(index);
        if (!m_pModel || !m_pModel->containsItem(item))
            continue;
        TcClipwrightEntry* entry = addEntry(index);
        entry->page->setSource(index, 0);
    }
    return int(m_entries.size());
}

int TcClipwrightManger::setMergedItem(TcVideoModelItem* item)
{
    if (!item)
        return 0;
    TcClipwrightEntry* entry = addEntry(QModelIndex());
    entry->page->setSourceItem(item, 0);
    m_pMergedItem = item;
    m_bMerged = true;
    return int(m_entries.size());
}

void TcClipwrightManger::start()
{
    if (!m_rows.isEmpty() || m_bMerged)
        schedule();
}

void TcClipwrightManger::schedule()
{
    if (m_bScheduling)
        return;
    if (m_bPaused || m_nRunningCount >= m_nMaxParallel) {
        // A run with nothing waiting and nothing running is over, paused or not: a row whose
        // last output ended during a pause must not keep the run open.
        if (m_nRunningCount <= 0 && !hasWaitingEntry())
            m_bAllFinished = true;
        return;
    }
    m_bScheduling = true;
    bool walkedToTheEnd = true;
    // Indexes, not iterators: a page that reports at once may change states, never the list.
    for (size_t i = 0; i < m_entries.size(); ++i) {
        TcClipwrightEntry* entry = m_entries[i].get();
        if (entry->state == TcClipwrightEntry::Waiting) {
            // Counted before the start, so that a row reporting at once balances its own count.
            ++m_nRunningCount;
            entry->page->onConvert();
        }
        if (m_nRunningCount >= m_nMaxParallel) {
            walkedToTheEnd = i + 1 == m_entries.size();
            break;
        }
    }
    m_bScheduling = false;
    if (walkedToTheEnd && m_nRunningCount <= 0)
        m_bAllFinished = true;
}

bool TcClipwrightManger::hasWaitingEntry() const
{
    for (const auto& entry : m_entries) {
        if (entry->state == TcClipwrightEntry::Waiting)
            return true;
    }
    return false;
}

void TcClipwrightManger::pauseAll()
{
    m_bPaused = true;
    for (const auto& entry : m_entries) {
        if (entry->state == TcClipwrightEntry::Running)
            entry->page->onPause();
    }
}

void TcClipwrightManger::continueAll()
{
    m_bPaused = false;
    for (const auto& entry : m_entries) {
        if (entry->state == TcClipwrightEntry::Paused)
            entry->page->onContinue();
    }
    // The rows that hold a converter are the running ones: the resumed rows, and a row whose
    // output ended just as the pause was asked for and whose next output could not be paused.
    m_nRunningCount = 0;
    for (const auto& entry : m_entries) {
        if (entry->state == TcClipwrightEntry::Running || entry->state == TcClipwrightEntry::Paused)
            ++m_nRunningCount;
    }
    schedule();
}

void TcClipwrightManger::cancelAll()
{
    m_bCancelling = true;
    for (const auto& entry : m_entries) {
        if (entry->state == TcClipwrightEntry::Waiting)
            entry->state = TcClipwrightEntry::Canceled;
        else
            entry->page->onCancel();
    }
    m_bAllFinished = true;
}

const TcClipwrightEntry* TcClipwrightManger::findEntry(const QModelIndex& index) const
{
    if (m_bMerged)
        return m_entries.empty() ? nullptr : m_entries.front().get();
    for (const auto& entry : m_entries) {
        if (entry->index == index)
            return entry.get();
    }
    return nullptr;
}

TcClipwrightEntry* TcClipwrightManger::entryOfSender()
{
    QObject* page = sender();
    for (const auto& entry : m_entries) {
        if (entry->page == page)
            return entry.get();
    }
    return nullptr;
}

int TcClipwrightManger::stateOf(const QModelIndex& index) const
{
    const TcClipwrightEntry* entry = findEntry(index);
    return entry ? entry->state : -1;
}

int TcClipwrightManger::percentOf(const QModelIndex& index) const
{
    const TcClipwrightEntry* entry = findEntry(index);
    return entry ? entry->percent : -1;
}

double TcClipwrightManger::convertedOf(const QModelIndex& index) const
{
    const TcClipwrightEntry* entry = findEntry(index);
    return entry ? entry->converted : -1.0;
}

void TcClipwrightManger::onProgressChanged(double nProgress)
{
    TcClipwrightEntry* entry = entryOfSender();
    if (!entry)
        return;
    double duration = entry->page->duration();
    if (duration == 0)
        duration = 1.0;
    const double percent = 100.0 * nProgress / duration;
    entry->percent = percent >= 100 ? 99 : int(percent);
    entry->converted = nProgress == 0 ? 1.0 : nProgress;
}

void TcClipwrightManger::onItemConvertStarted()
{
    if (TcClipwrightEntry* entry = entryOfSender())
        entry->state = TcClipwrightEntry::Running;
}

void TcClipwrightManger::onItemConvertPaused()
{
    if (TcClipwrightEntry* entry = entryOfSender())
        entry->state = TcClipwrightEntry::Paused;
}

void TcClipwrightManger::onItemConvertStopped(bool bError, bool bCanceled)
{
    TcClipwrightEntry* entry = entryOfSender();
    if (!entry)
        return;
    TcVideoModelItem* item = m_bMerged ? m_pMergedItem : TcVideoModel::itemFromIndex(entry->index);
    // After cancel all, no row goes on with another output.
    if (bCanceled || m_bCancelling) {
        entry->state = TcClipwrightEntry::Canceled;
    } else {
        ++entry->outputIndex;
        if (item && item->outputCount(true) > entry->outputIndex) {
            // The next output starts at once on the same page; the row stays running.
            entry->percent = 0;
            entry->converted = 0;
            if (m_bMerged)
                entry->page->setSourceItem(m_pMergedItem, entry->outputIndex);
            else
                entry->page->setSource(entry->index, entry->outputIndex);
            entry->page->onConvert();
            // A paused run keeps the row's next output paused too.
            if (m_bPaused)
                entry->page->onPause();
            return;
        }
        entry->state = bError ? TcClipwrightEntry::Failed : TcClipwrightEntry::Completed;
    }
    --m_nRunningCount;
    ++m_nFinishedCount;
    schedule();
}
