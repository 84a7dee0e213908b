/*
 * Decides which rows a conversion run takes, and builds the merged output item. runPick holds the
 * rule for one row: whether the row is converted itself and whether its children are looked at,
 * with a DVD title choosing between itself and its chapters. collectRunRows and collectCheckedRows
 * walk the tree with that rule; the first prepares each taken row and sums its length, and the
 * second only gathers rows for merging. collectConvertItems re-arms the titles-only question once
 * per run before its walk, and the merged item is built on demand and kept in m_pMergedOutputItem
 * until it is rebuilt or released.
 */
#include "model/tcvideomodel.h"

#include "app/kxsettings.h"
#include "model/tccolumnkey.h"
#include "model/tcdvdchapteritemcontainer.h"
#include "model/tcdvdtitleitem.h"
#include "model/tcmergeditem.h"
#include "model/tcmodelinteraction.h"
#include "model/tcvideomodelitem.h"
#include "profiles/tcprofileitem.h"
#include "profiles/tcprofilemodel.h"
#include "records/tceditsettings.h"
#include "records/tcoutputsettings.h"

#include <memory>
#include <utility>

#include "model/tcvideomodel_p.h"

// --- run list ----------------------------------------------------------------------------------

bool TcVideoModel::hasCheckedOutput() const
{
    // True when any row at any depth is checked or partly checked and has at least one output.
    // Once found is set, the test short-circuits, but the walk still visits every row.
    bool found = false;
    forEachRow(m_pRootItem, [&found](TcVideoModelItem* row) {
        found = found ||
                (row->checkState() != TcVideoModelItem::Unchecked && row->outputCount(true) > 0);
    });
    return found;
}

// Gathers the names and reasons of fully checked rows with outputs whose validateOutput refuses
// the folder. Output rows are skipped and not searched.
void TcVideoModel::collectRefusedOutputs(TcVideoModelItem* parentItem, const QString& outputFolder,
                                         QStringList* names, QStringList* reasons)
{
    for (int i = 0; i < parentItem->childCount(); ++i) {
        TcVideoModelItem* row = parentItem->child(i);
        if (!row || isOutputRow(row)) {
            continue;
        }
        QString reason;
        if (row->checkState() == TcVideoModelItem::Checked && row->outputCount(true) > 0 &&
            !row->validateOutput(&reason, outputFolder)) {
            names->append(
                row->data(QLatin1String(TcColumnKey::FileName), Qt::DisplayRole).toString());
            reasons->append(reason);
        }
        // A title converted whole or not at all speaks for its chapters.
        if (row->type() != TcVideoModelItem::DVDTitleItemType ||
            row->checkState() == TcVideoModelItem::PartiallyChecked) {
            collectRefusedOutputs(row, outputFolder, names, reasons);
        }
    }
}

// Returns true when nothing is refused; otherwise every refusal is shown in one list and false is
// returned.
bool TcVideoModel::checkOutputs(QWidget* parent, const QString& outputFolder)
{
    QStringList names;
    QStringList reasons;
    collectRefusedOutputs(m_pRootItem, outputFolder, &names, &reasons);
    if (names.isEmpty()) {
        return true;
    }
    interaction()->showRefusedFiles(parent, QString(), QString(), names, reasons);
    return false;
}

// Decides for one row whether it is converted itself (take) and whether its children are walked
// (descend). A chapter is taken without descending, and a checked row with outputs that is no
// title is taken. A fully checked title with chapters may ask whether only titles should be
// converted.
TcVideoModel::RunPick TcVideoModel::runPick(TcVideoModelItem* row, bool ask, QWidget* parent)
{
    RunPick pick;
    const int state = row->checkState();
    if (state == TcVideoModelItem::Unchecked || row->outputCount(true) == 0) {
        // Not converted itself; an unchecked title's chapters are not either.
        pick.descend = !(state == TcVideoModelItem::Unchecked &&
                         row->type() == TcVideoModelItem::DVDTitleItemType);
        return pick;
    }
    if (row->type() == TcVideoModelItem::DVDChapterItemType) {
        pick.take = true;
        pick.descend = false;
        return pick;
    }
    auto* title = qobject_cast<TcDVDTitleItem*>(row);
    if (!title) {
        pick.take = true;
        return pick;
    }
    if (state == TcVideoModelItem::PartiallyChecked) {
        return pick; // its chapters decide
    }
    const bool hasChapters =
        title->hasChapterContainer() && title->chapterContainer()->childCount();
    // m_bOnlyTitleAsked is reset in collectConvertItems, so the question comes at most once per
    // run, however many titles there are. When the stored setting turns the dialog off, the
    // current m_bDVDTitlesOnly stands.
    if (hasChapters && ask && !m_bOnlyTitleAsked) {
        m_bOnlyTitleAsked = true;
        kxSettings* settings = kxSettings::instance();
        if (settings->value(QStringLiteral("DVD/onlytitledlgshow"), true).toBool()) {
            bool onlyTitles = m_bDVDTitlesOnly;
            bool showAgain = true;
            // A cancelled dialog keeps the current choice and the stored settings.
            if (interaction()->askDvdOnlyTitles(parent, &onlyTitles, &showAgain)) {
                m_bDVDTitlesOnly = onlyTitles;
                settings->setValue(QStringLiteral("DVD/onlytitledlgshow"), showAgain);
                settings->setValue(QStringLiteral("DVD/onlytitleout"), m_bDVDTitlesOnly);
            }
        }
    }
    // A title without chapters is converted whole in any case.
    pick.take = !hasChapters || m_bDVDTitlesOnly;
    pick.descend = !pick.take;
    return pick;
}

// Stops at the first taken row whose prepareConversion fails and returns false; rows appended
// before that stay in list. total grows by outputs times duration, so a row with 2 outputs and a
// duration of 90 adds 180.
bool TcVideoModel::collectRunRows(TcVideoModelItem* parentItem, QModelIndexList* list,
                                  double* total, QWidget* parent, const QString& outputFolder)
{
    for (int i = 0; i < parentItem->childCount(); ++i) {
        TcVideoModelItem* row = parentItem->child(i);
        if (!row || isOutputRow(row)) {
            continue;
        }
        const RunPick pick = runPick(row, true, parent);
        if (pick.take) {
            if (!row->prepareConversion(outputFolder, parent)) {
                return false;
            }
            list->append(indexFromItem(row));
            *total += row->outputCount(true) * row->duration();
        }
        if (pick.descend && !collectRunRows(row, list, total, parent, outputFolder)) {
            return false;
        }
    }
    return true;
}

bool TcVideoModel::collectConvertRows(const QModelIndex& parentIndex, QModelIndexList* list,
                                      double* total, QWidget* parent, const QString& outputFolder)
{
    // An invalid index stands for the whole list.
    TcVideoModelItem* parentItem = parentIndex.isValid() ? itemFromIndex(parentIndex) : m_pRootItem;
    QModelIndexList ownList;
    double ownTotal = 0;
    // When list or total is null, a local one takes the results, which are then dropped, so the
    // call can be used only to prepare rows.
    return parentItem && collectRunRows(parentItem, list ? list : &ownList,
                                        total ? total : &ownTotal, parent, outputFolder);
}

// Starts a full run: it clears the overwrite answers and re-arms the titles-only question before
// walking from the root.
bool TcVideoModel::collectConvertItems(QModelIndexList* list, double* total, QWidget* parent,
                                       const QString& outputFolder)
{
    clearOverwriteAnswerForAll();
    m_bOnlyTitleAsked = false;
    return collectConvertRows(QModelIndex(), list, total, parent, outputFolder);
}

// The same walk as collectRunRows, but it never asks and prepares nothing.
void TcVideoModel::collectCheckedRows(TcVideoModelItem* parentItem, QList<TcVideoModelItem*>* items,
                                      QModelIndexList* indexes)
{
    for (int i = 0; i < parentItem->childCount(); ++i) {
        TcVideoModelItem* row = parentItem->child(i);
        if (!row || isOutputRow(row)) {
            continue;
        }
        const RunPick pick = runPick(row, false, nullptr);
        if (pick.take) {
            items->append(row);
            indexes->append(indexFromItem(row));
        }
        if (pick.descend) {
            collectCheckedRows(row, items, indexes);
        }
    }
}

// Any previous merged item is deleted first, so a failure leaves none. Returns false when no row
// is checked, when canMerge refuses (it fills reason), without a current profile, or when the
// profile or the members are refused.
bool TcVideoModel::buildMergedOutputItem(int* reason)
{
    delete std::exchange(m_pMergedOutputItem, nullptr);
    clearOverwriteAnswerForAll();
    QList<TcVideoModelItem*> items;
    QModelIndexList indexes;
    collectCheckedRows(m_pRootItem, &items, &indexes);
    if (items.isEmpty() || !canMerge(indexes, reason)) {
        return false;
    }
    const QModelIndex current = m_pProfileModel ? m_pProfileModel->currentIndex() : QModelIndex();
    const TcProfileItem* profile =
        m_pProfileModel ? m_pProfileModel->profileFromIndex(current) : nullptr;
    if (!profile) {
        return false;
    }
    // Built aside; only a complete item is kept.
    auto merged = std::make_unique<TcMergedItem>(this, this);
    merged->setName(uniqueMergeName());
    merged->setImage(thumbMergeImage());
    merged->setThumbnail(thumbMergeImageSmall());
    // The profile is copied and then adjusted from the first item's settings, so the stored
    // profile stays unchanged.
    TcProfileItem copy(profile);
    TcEditSettings* editSettings = nullptr;
    TcOutputSettings* outputSettings = nullptr;
    if (profileSource(items.first(), &editSettings, &outputSettings)) {
        copy.setFromOutputSettings(editSettings, outputSettings);
    }
    QString refusal;
    // On this path the unique_ptr frees the half-built item.
    if (!merged->setProfile(current, &copy, false, true, &refusal) || !merged->addMembers(items)) {
        return false;
    }
    m_pMergedOutputItem = merged.release();
    return true;
}

// Builds on demand. A failed build returns null and is tried again on the next call; a kept item
// is returned as it is, even if the checks have changed since it was built.
TcMergedItem* TcVideoModel::mergedOutputItem(int* reason)
{
    if (!m_pMergedOutputItem) {
        buildMergedOutputItem(reason);
    }
    return m_pMergedOutputItem;
}
