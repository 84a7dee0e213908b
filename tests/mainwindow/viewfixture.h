#pragma once

// The list tests' setting: the model of the model tests (standard catalogue, scripted user)
// shown in a TcVideoView, with media records whose streams the tests describe.

#include "mainwindow/tcvideoview.h"
#include "model/tcbdmediaitem.h"
#include "tests/model/modelfixtures.h"

#include <QApplication>
#include <QTest>

#include <cstring>
#include <memory>

struct KxAudioSpec
{
    const char* language;
    const char* codec;
    const char* channelText;
    int channels;
    int index;
    int id;
};

struct KxSubtitleSpec
{
    const char* language;
    int index;
    int id;
};

inline TcMediaInfo kxStreamsInfo(int videos, const QList<KxAudioSpec>& audios,
                                 const QList<KxSubtitleSpec>& subtitles = {})
{
    TcMediaInfo info = kxMediaInfo(videos, 0);
    QList<TcAudioStreamInfo> a;
    for (const KxAudioSpec& spec : audios) {
        TcAudioStreamInfo s = kxAudioStream(spec.channels, spec.codec);
        std::strncpy(s.title, spec.language, sizeof(s.title) - 1);
        std::strncpy(s.probeText, spec.channelText, sizeof(s.probeText) - 1);
        s.index = spec.index;
        s.id = spec.id;
        a.append(s);
    }
    QList<TcSubtitleStreamInfo> t;
    for (const KxSubtitleSpec& spec : subtitles) {
        TcSubtitleStreamInfo s = kxSubtitleStream(spec.language);
        s.index = spec.index;
        s.id = spec.id;
        t.append(s);
    }
    info.setAudioStreams(a);
    info.setSubtitleStreams(t);
    return info;
}

// An application style sheet for the length of a scope: the skin's rules reach the rows through
// the application's sheet.
class KxScopedAppStyleSheet
{
public:
    explicit KxScopedAppStyleSheet(const QString& sheet) : m_before(qApp->styleSheet())
    {
        qApp->setStyleSheet(sheet);
    }
    ~KxScopedAppStyleSheet() { qApp->setStyleSheet(m_before); }
    KxScopedAppStyleSheet(const KxScopedAppStyleSheet&) = delete;
    KxScopedAppStyleSheet& operator=(const KxScopedAppStyleSheet&) = delete;

private:
    QString m_before;
};

class KxViewTestBase : public KxModelTestBase
{
protected:
    void setUpView()
    {
        setUpModel();
        m_view = std::make_unique<TcVideoView>();
        m_view->setModel(m_model.get());
        m_model->setView(m_view.get());
        m_view->resize(900, 600);
    }

    void tearDownView()
    {
        m_view.reset();
        QCOMPARE(tearDownModel(), 0);
    }

    void showView()
    {
        m_view->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
    }

    TcBDMediaItem* addBdRow(const TcMediaInfo& info)
    {
        auto* row = new TcBDMediaItem(m_model.get());
        row->setSource(QStringLiteral("Disc"), QStringLiteral("ubd:/media/disc/1"),
                       m_profiles->index(KxProfileFixture::Mp4), &info, QImage(), false);
        m_model->rootItem()->insertChildAt(row, -1);
        return row;
    }

    QModelIndex indexOf(TcVideoModelItem* item) const { return m_model->indexFromItem(item); }

    // A cell of the item's row widget; the row gets its widget first when it has none (rows out
    // of sight, such as those under a collapsed row, get theirs only when shown).
    template <class Cell> Cell* cellOf(TcVideoModelItem* item) const
    {
        m_view->ensureRowWidget(indexOf(item));
        QWidget* row = item->cachedRowWidget();
        return row ? row->findChild<Cell*>() : nullptr;
    }

    std::unique_ptr<TcVideoView> m_view;
};
