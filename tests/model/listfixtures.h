#pragma once

// Builders of disc, merged and trim rows shared by the list-operation and run-list tests.

#include "model/tcbditem.h"
#include "model/tcbdmediaitem.h"
#include "model/tcdvdchapteritem.h"
#include "model/tcdvdchapteritemcontainer.h"
#include "model/tcdvditem.h"
#include "model/tcdvdtitleitem.h"
#include "model/tcmediaoutputitem.h"
#include "model/tcmediaoutputitemcontainer.h"
#include "model/tcmergeditem.h"
#include "model/tctrimitem.h"
#include "model/tctrimmediaitem.h"
#include "tests/model/modelfixtures.h"

#include <utility>

// The names of an item's child rows, in order.
inline QStringList kxChildNames(const TcVideoModelItem* item)
{
    QStringList names;
    for (int i = 0; i < item->childCount(); ++i) {
        names.append(item->child(i)->name());
    }
    return names;
}

// The scripted user, also answering the DVD only-title question and keeping the lists of
// refused files.
class KxListInteraction : public KxScriptedInteraction
{
public:
    struct Refused
    {
        QString title;
        QString message;
        QStringList names;
        QStringList reasons;
    };
    QList<Refused> refused;
    // Answers of the only-title question: accepted, titles only, show again.
    struct OnlyTitleAnswer
    {
        bool accepted;
        bool onlyTitles;
        bool showAgain;
    };
    QList<OnlyTitleAnswer> onlyTitleAnswers;
    QList<bool> onlyTitlePresets; // what the question was preset with, per question

    void showRefusedFiles(QWidget* parent, const QString& title, const QString& text,
                          const QStringList& names, const QStringList& reasons) override
    {
        KxScriptedInteraction::showRefusedFiles(parent, title, text, names, reasons);
        refused.append({title, text, names, reasons});
    }
    bool askDvdOnlyTitles(QWidget*, bool* onlyTitles, bool* showAgain) override
    {
        onlyTitlePresets.append(*onlyTitles);
        if (onlyTitleAnswers.isEmpty()) {
            ++unexpected;
            return false;
        }
        const OnlyTitleAnswer answer = onlyTitleAnswers.takeFirst();
        if (answer.accepted) {
            *onlyTitles = answer.onlyTitles;
            *showAgain = answer.showAgain;
        }
        return answer.accepted;
    }
};

// A list test with the list interaction installed in place of the plain script.
class KxListTestBase : public KxModelTestBase
{
protected:
    void setUpList()
    {
        setUpModel();
        m_list = std::make_unique<KxListInteraction>();
        m_model->setInteraction(m_list.get());
    }
    int tearDownList()
    {
        const int unexpected = tearDownModel() + (m_list ? m_list->unexpected : 0);
        m_list.reset();
        return unexpected;
    }

    QModelIndex mp4() const { return m_profiles->index(KxProfileFixture::Mp4); }

    // A loaded DVD placed at the end of the list: titles of the given playing times, each
    // with chapters (of a tenth of the title each) when asked.
    TcDVDItem* addDvd(const QList<double>& titleSeconds, int chaptersPerTitle = 0,
                      const QString& name = QStringLiteral("DISC"))
    {
        auto* dvd = new TcDVDItem(m_model.get());
        dvd->setName(name);
        for (int t = 0; t < titleSeconds.size(); ++t) {
            auto* title = new TcDVDTitleItem(m_model.get());
            const TcMediaInfo info = kxMediaInfo(1, 1, 0, titleSeconds.at(t));
            title->setSource(name, QStringLiteral("udvd:/d/%1").arg(t + 1), mp4(), &info, QImage(),
                             false);
            for (int c = 0; c < chaptersPerTitle; ++c) {
                auto* chapter = new TcDVDChapterItem(m_model.get());
                const TcMediaInfo part = kxMediaInfo(1, 1, 0, titleSeconds.at(t) / 10);
                chapter->setSource(name, QStringLiteral("udvd:/d/%1:%2").arg(t + 1).arg(c + 1),
                                   mp4(), &part, QImage(), false);
                title->chapterContainer()->appendChild(chapter);
            }
            dvd->appendChild(title);
        }
        m_model->rootItem()->insertChildAt(dvd, -1);
        return dvd;
    }

    TcBDItem* makeBd(int rows, const QString& prefix = QStringLiteral("ubd:/b/"))
    {
        auto* bd = new TcBDItem(m_model.get());
        bd->setName(QStringLiteral("MOVIE"));
        for (int i = 0; i < rows; ++i) {
            auto* row = new TcBDMediaItem(m_model.get());
            const TcMediaInfo info = kxMediaInfo(1, 1, 0, 100);
            row->setSource(QStringLiteral("MOVIE"), prefix + QString::number(800 + i), mp4(), &info,
                           QImage(), false);
            bd->appendChild(row);
        }
        return bd;
    }

    // A trim row as the trim editor builds it from a list row: one segment per [start, end).
    TcTrimItem* makeTrim(TcVideoModelItem* source, const QList<std::pair<int, int>>& pieces,
                         bool merge)
    {
        auto* trim = new TcTrimItem(m_model.get());
        trim->setFromMediaItem(source, merge, mp4());
        for (const auto& piece : pieces) {
            auto* segment = new TcTrimMediaItem(m_model.get(), trim);
            segment->setParentItem(trim);
            segment->setFromSource(source, piece.first, piece.second, mp4());
            trim->appendChild(segment);
        }
        return trim;
    }

    TcTrimItem* addTrim(TcVideoModelItem* source, const QList<std::pair<int, int>>& pieces,
                        bool merge)
    {
        TcTrimItem* trim = makeTrim(source, pieces, merge);
        m_model->appendTrimItem(trim);
        return trim;
    }

    // A merged row of the given list rows, appended to the list.
    TcMergedItem* addMerged(const QList<TcVideoModelItem*>& rows)
    {
        QModelIndexList indexes;
        for (TcVideoModelItem* row : rows) {
            indexes.append(m_model->indexFromItem(row));
        }
        const int before = m_model->rootItem()->childCount();
        if (!m_model->mergeItems(indexes)) {
            return nullptr;
        }
        return qobject_cast<TcMergedItem*>(m_model->rootItem()->child(before));
    }

    QModelIndex indexOf(const TcVideoModelItem* item) const { return m_model->indexFromItem(item); }

    std::unique_ptr<KxListInteraction> m_list;
};
