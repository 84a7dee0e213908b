/*
 * Exercises DVD loading on a DVD folder built once in initTestCase, with TcDvdLoader::load
 * registered as the model's only disc loader. Each test gets a fresh model with two columns, a
 * scripted interaction that collects messages, and a QAbstractItemModelTester that checks every
 * model change. DialogWatcher counts the progress dialog's shows and can act on it. The tests
 * cover the rows each load mode gives, the title and chapter details, row pictures, cancel, a
 * folder lost mid-load and odd folder names. One test runs TcLoadDVDThread directly and reads the
 * diagnostics log; another maps audio codes to format names.
 */
#include "tests/support/kxtestharness.h"

#include "app/kxproductinfo.h"
#include "app/kxsrcmgr.h"
#include "loading/qtcdvdinfowrapper.h"
#include "loading/tcadddvdprocessingdlg.h"
#include "loading/tcdvdloader.h"
#include "loading/tcloaddvdthread.h"
#include "model/tccolumnkey.h"
#include "model/tcdvdchapteritem.h"
#include "model/tcdvdchapteritemcontainer.h"
#include "model/tcdvditem.h"
#include "model/tcdvdtitleitem.h"
#include "model/tcmediainputitem.h"
#include "model/tcvideomodel.h"
#include "model/tcvideomodelitemcontainer.h"
#include "platform/player/yqplayer.h"
#include "records/tceditsettings.h"
#include "records/tcinputfile.h"
#include "tests/model/modelfixtures.h"
#include "tests/support/kxdvdfixture.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QTimer>

#include <cmath>
#include <functional>

using namespace KxDvdFixture;

namespace {

// Acts on the disc loading dialog when it shows: what to do is given by the test.
struct DialogWatcher : public QObject
{
    // Called with the dialog on each show; when empty, shows are only counted.
    std::function<void(TcAddDVDProcessingDlg*)> onShow;
    int shown = 0;

    // Installed on the application so it sees the dialog that the load creates; it is removed on
    // destruction.
    DialogWatcher() { qApp->installEventFilter(this); }
    ~DialogWatcher() override { qApp->removeEventFilter(this); }

    // Reacts to Show events only, and returns false so the dialog still handles them.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            if (auto* dialog = qobject_cast<TcAddDVDProcessingDlg*>(watched)) {
                ++shown;
                if (onShow)
                    onShow(dialog);
            }
        return false;
    }
};

// Gives an empty string for a row that is not a media item or has no input item, so comparisons
// fail cleanly instead of matching.
QString uriOf(TcVideoModelItem* row)
{
    auto* media = qobject_cast<TcMediaItem*>(row);
    return media && media->inputItem() ? media->inputItem()->sourceUri() : QString();
}

// Expects a TcMediaItem with an input item; it reads the duration of the first input of its edit
// settings.
double durationOf(TcVideoModelItem* row)
{
    auto* media = qobject_cast<TcMediaItem*>(row);
    return media->inputItem()->editSettings()->firstInput()->info.duration;
}

// The mean colour of the picture inside the rectangle.
QColor meanColour(const QImage& picture, const QRect& area)
{
    // Converted to RGB32 so that pixel() gives plain red, green and blue whatever the source
    // format is.
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    double sum[3] = {0, 0, 0};
    int n = 0;
    // QRect bounds are inclusive: QRect(20, 20, 120, 80) covers x 20..139 and y 20..99, which is
    // 9600 pixels.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x, ++n) {
            const QRgb p = rgb.pixel(x, y);
            sum[0] += qRed(p), sum[1] += qGreen(p), sum[2] += qBlue(p);
        }
    // An empty area gives an invalid QColor; the channel means are cut to integers.
    return n ? QColor(int(sum[0] / n), int(sum[1] / n), int(sum[2] / n)) : QColor();
}

// The shipped product with the title and chapter picture switches as given.
void setPictureSwitches(bool titles, bool chapters)
{
    kxTestLoadShippedProduct();
    QFile file(QStringLiteral(KX_SOURCE_ROOT "/data/product/product_extend.xml"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QString extend = QString::fromUtf8(file.readAll());
    // Finds `<Param name="X" value="` and overwrites the single character after it with '1' or
    // '0', so it relies on a one-digit value. A failed QVERIFY2 here returns only from the lambda,
    // so the caller checks QTest::currentTestFailed.
    const auto set = [&extend](const char* name, bool on) {
        const QString param =
            QStringLiteral("<Param name=\"%1\" value=\"").arg(QLatin1String(name));
        const int at = extend.indexOf(param);
        QVERIFY2(at >= 0, name);
        extend[at + param.size()] = on ? QLatin1Char('1') : QLatin1Char('0');
    };
    set("isShowTitleThumbnail", titles);
    set("isShowChapterThumbnail", chapters);
    // The edited text is loaded in place of the shipped extend file; tests put the shipped product
    // back with kxTestLoadShippedProduct.
    QVERIFY(kxProductInfo::instance()->loadProductExtendXml(extend));
}

} // namespace

// The DVD road: loader thread, progress dialog and rows placed in the list, on a DVD folder
// authored at test time.
class TestTcDvdLoader : public QObject
{
    Q_OBJECT

private:
    // The fixture root, ending in a separator: paths are built as m_root + "VIDEO_TS/…", and
    // chopped(1) gives the disc path.
    QString m_root;
    KxProfileFixture* m_profiles = nullptr;
    TcVideoModel* m_model = nullptr;
    // Owned here and deleted after the model that points at it.
    KxScriptedInteraction* m_user = nullptr;
    // Created last and deleted first, so it never watches a model that has already been deleted.
    QAbstractItemModelTester* m_tester = nullptr;

    QModelIndex profile() const { return m_profiles->index(KxProfileFixture::Mp4); }
    // The first TcDVDItem among the root's children, or null when the load placed none.
    TcDVDItem* dvdRow() const
    {
        TcVideoModelItemContainer* root = m_model->rootItem();
        for (int i = 0; i < root->childCount(); ++i)
            if (auto* dvd = qobject_cast<TcDVDItem*>(root->child(i)))
                return dvd;
        return nullptr;
    }
private slots:
    // Only the dvd loader is set, so any other kind of disc has no loader. The player is
    // initialised before any load and uninitialised in cleanupTestCase. make returns an empty path
    // on failure.
    void initTestCase()
    {
        kxSrcMgr::setApplicationDirForTest(QStringLiteral(KX_APP_DIR));
        kxTestLoadShippedProduct();
        YqPlayer::init();
        TcVideoModel::DiscLoaders loaders;
        loaders.dvd = &TcDvdLoader::load;
        TcVideoModel::setDiscLoaders(loaders);
        m_root = KxDvdFixture::make(KxTestEnvironment::root() + QStringLiteral("/dvd"));
        QVERIFY2(!m_root.isEmpty(), "the DVD fixture could not be made");
    }
    void cleanupTestCase()
    {
        TcVideoModel::setDiscLoaders({});
        YqPlayer::uninit();
    }

    void init()
    {
        m_profiles = new KxProfileFixture;
        m_profiles->addStandard();
        m_model = new TcVideoModel;
        m_model->setProfileModel(&m_profiles->model);
        // A null-terminated list; static, so the pointer stays valid for as long as the model uses
        // it.
        static const char* const keys[] = {TcColumnKey::FileName, TcColumnKey::Profile, nullptr};
        m_model->setColumnKeys(keys);
        m_user = new KxScriptedInteraction;
        m_model->setInteraction(m_user);
        m_tester = new QAbstractItemModelTester(
            m_model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    }
    void cleanup()
    {
        delete m_tester;
        delete m_model;
        delete m_user;
        delete m_profiles;
    }

    void modesGiveTheirRows_data()
    {
        // titles is the expected order of the title numbers under the DVD item.
        QTest::addColumn<int>("mode");
        QTest::addColumn<QList<int>>("titles");
        // The 0.6 s title 2 is never a row; modes 1 and 3 put the longest first.
        QTest::newRow("navigator") << 1 << QList<int>{3, 1};
        QTest::newRow("parser") << 2 << QList<int>{1, 3};
        QTest::newRow("deep") << 3 << QList<int>{3, 1};
    }
    void modesGiveTheirRows()
    {
        QFETCH(int, mode);
        QFETCH(QList<int>, titles);
        DialogWatcher watcher;
        QVERIFY(m_model->loadDvdFolder(m_root, profile(), nullptr, false, mode));
        // One load shows the progress dialog exactly once.
        QCOMPARE(watcher.shown, 1);
        // value(0) gives an empty message when there is none, so the failure text still prints.
        QVERIFY2(m_user->messages.isEmpty(), qPrintable(m_user->messages.value(0).text));
        TcDVDItem* dvd = dvdRow();
        QVERIFY(dvd);
        QCOMPARE(m_model->rootItem()->childCount(), 1);
        QCOMPARE(dvd->name(), QStringLiteral("DVD"));
        QCOMPARE(dvd->path(), QDir::toNativeSeparators(m_root.chopped(1)));
        QCOMPARE(dvd->childCount(), titles.size());
        for (int i = 0; i < titles.size(); ++i)
            QCOMPARE(uriOf(dvd->child(i)), QStringLiteral("udvd:%1/%2").arg(m_root).arg(titles[i]));
        // After a successful load the model keeps its reader; cancel and failure leave none.
        QVERIFY(m_model->dvdReader());
    }

    // Mode 2 gives titles 1 and 3 in that order; durations are allowed to differ by one frame.
    void titleRowsCarryChaptersAndTracks()
    {
        QVERIFY(m_model->loadDvdFolder(m_root, profile(), nullptr, false, 2));
        TcDVDItem* dvd = dvdRow();
        QVERIFY(dvd && dvd->childCount() == 2);
        auto* title = qobject_cast<TcDVDTitleItem*>(dvd->child(0));
        QVERIFY(title);
        QVERIFY(std::fabs(durationOf(title) - kTitleSeconds) <= kFrameSeconds);

        // Its audio: the disc's streams, in the disc's order, with languages and formats.
        const TcEditSettings* settings = title->inputItem()->editSettings();
        const TcMediaInfo& info = settings->firstInput()->info;
        QCOMPARE(info.audioCount, 2);
        QCOMPARE(info.audioStreams[0].id, kAudioEnglishId);
        QCOMPARE(QByteArray(info.audioStreams[0].title), QByteArray("en"));
        QCOMPARE(info.audioStreams[1].id, kAudioGermanId);
        QCOMPARE(QByteArray(info.audioStreams[1].title), QByteArray("de"));
        QCOMPARE(info.subtitleCount, 1);
        QCOMPARE(info.subtitleStreams[0].id, kSubpictureId);
        QCOMPARE(QByteArray(info.subtitleStreams[0].title), QByteArray("fr"));
        // Track tables are keyed by stream id: text32 holds the format name and text64 the
        // language.
        const TcAudioTrackTable* audio = title->audioTrackTable();
        QCOMPARE(audio->size(), 2);
        QCOMPARE(QByteArray(audio->value(kAudioEnglishId).text32), QByteArray("AC3"));
        QCOMPARE(QByteArray(audio->value(kAudioGermanId).text64), QByteArray("de"));
        QCOMPARE(title->subtitleTrackTable()->size(), 1);
        QCOMPARE(QByteArray(title->subtitleTrackTable()->value(kSubpictureId).text64),
                 QByteArray("fr"));

        // Three chapters of two seconds under it.
        QVERIFY(title->hasChapterContainer());
        TcDVDChapterItemContainer* chapters = title->chapterContainer();
        QCOMPARE(chapters->childCount(), kChapters);
        for (int j = 0; j < kChapters; ++j) {
            TcVideoModelItem* chapter = chapters->child(j);
            // Chapter URIs add ":chapter", counted from 1, to the title URI.
            QCOMPARE(uriOf(chapter), QStringLiteral("udvd:%1/1:%2").arg(m_root).arg(j + 1));
            QVERIFY2(std::fabs(durationOf(chapter) - kChapterSeconds) <= kFrameSeconds,
                     qPrintable(QString::number(durationOf(chapter))));
            const TcMediaInfo& chapterInfo = qobject_cast<TcMediaItem*>(chapter)
                                                 ->inputItem()
                                                 ->editSettings()
                                                 ->firstInput()
                                                 ->info;
            // Each chapter carries its title's audio streams with the same ids.
            QCOMPARE(chapterInfo.audioCount, 2);
            QCOMPARE(chapterInfo.audioStreams[0].id, kAudioEnglishId);
            QCOMPARE(chapterInfo.audioStreams[1].id, kAudioGermanId);
        }

        // The second title set's title: one part, so no chapter list; Japanese MPEG audio.
        auto* second = qobject_cast<TcDVDTitleItem*>(dvd->child(1));
        QVERIFY(!second->hasChapterContainer());
        QVERIFY(std::fabs(durationOf(second) - kSecondSetSeconds) <= kFrameSeconds);
        QCOMPARE(QByteArray(second->audioTrackTable()->value(kMpegAudioId).text32),
                 QByteArray("MPEG1"));
        QCOMPARE(QByteArray(second->audioTrackTable()->value(kMpegAudioId).text64),
                 QByteArray("ja"));
    }

    // With a picture switch on, the rows of that kind show the authored picture at about a
    // tenth of their length: title 1 its first chapter's colour, each chapter its own, title 3
    // its coloured upper left quarter; with it off, the general video picture.
    void rowPicturesAreTheAuthoredOnes_data()
    {
        QTest::addColumn<bool>("titles");
        QTest::addColumn<bool>("chapters");
        QTest::newRow("title and chapter pictures") << true << true;
        QTest::newRow("title pictures only") << true << false;
        QTest::newRow("chapter pictures only") << false << true;
    }
    void rowPicturesAreTheAuthoredOnes()
    {
        QFETCH(bool, titles);
        QFETCH(bool, chapters);
        // Returns early if the switch helper failed, since its QVERIFY returned only from the
        // helper.
        setPictureSwitches(titles, chapters);
        if (QTest::currentTestFailed())
            return;
        const bool loaded = m_model->loadDvdFolder(m_root, profile(), nullptr, false, 2);
        // The shipped product is restored straight after the load, before any check can return, so
        // the changed switches never reach later tests.
        kxTestLoadShippedProduct();
        QVERIFY(loaded);
        TcDVDItem* dvd = dvdRow();
        QVERIFY(dvd && dvd->childCount() == 2);
        auto* first = qobject_cast<TcDVDTitleItem*>(dvd->child(0));
        auto* second = qobject_cast<TcDVDTitleItem*>(dvd->child(1));
        QVERIFY(first && second && first->hasChapterContainer());
        const QImage general = TcVideoModel::thumbVideoImage();
        // Away from the edges, where the scaling blends in the letterbox.
        const QRect whole(20, 20, 120, 80), quarter(10, 10, 60, 40);
        const auto check = [&](TcVideoModelItem* row, bool on, const QRect& area,
                               const QColor& authored, const char* what) {
            const QImage picture = row->image();
            if (!on) {
                QVERIFY2(picture == general, what);
                return;
            }
            QCOMPARE(picture.size(), QSize(160, 120));
            const QColor seen = meanColour(picture, area);
            // Up to 40 of colour distance is allowed for compression and scaling.
            QVERIFY2(kxTestColourDistance(seen, authored) <= 40,
                     qPrintable(QStringLiteral("%1: %2 for %3")
                                    .arg(QLatin1String(what), seen.name(), authored.name())));
        };
        check(first, titles, whole, chapterColour(1), "title 1");
        check(second, titles, quarter, secondSetColour(), "title 3");
        TcDVDChapterItemContainer* list = first->chapterContainer();
        QCOMPARE(list->childCount(), kChapters);
        // Chapters are counted from 1 for their colours, while the list index starts at 0.
        for (int j = 1; j <= kChapters; ++j)
            check(list->child(j - 1), chapters, whole, chapterColour(j),
                  qPrintable(QStringLiteral("chapter %1").arg(j)));
    }

    void cancelEndsWithoutRows()
    {
        DialogWatcher watcher;
        // singleShot(0) delays the click until the dialog's event loop runs, after the Show has
        // been handled.
        watcher.onShow = [](TcAddDVDProcessingDlg* dialog) {
            QTimer::singleShot(0, dialog, [dialog] {
                dialog->findChild<QPushButton*>(QStringLiteral("btnCancel"))->click();
            });
        };
        // A cancelled load still returns true, but it leaves no row, no message, no reader and no
        // modal window.
        QVERIFY(m_model->loadDvdFolder(m_root, profile(), nullptr, false, 1));
        QCOMPARE(watcher.shown, 1);
        QCOMPARE(m_model->rootItem()->childCount(), 0);
        QVERIFY(m_user->messages.isEmpty());
        QVERIFY(!m_model->dvdReader());
        QVERIFY(!QApplication::activeModalWidget());
    }

    void aFolderRemovedWhileLoadingFails()
    {
        const QString copy =
            KxDvdFixture::copy(m_root, KxTestEnvironment::root() + QStringLiteral("/vanishing"));
        QVERIFY(!copy.isEmpty());
        DialogWatcher watcher;
        // The reader exists by the time the dialog shows. The direct connection runs the removal
        // on the loader thread at its first menu report, so the folder disappears in the middle of
        // reading.
        watcher.onShow = [this, copy](TcAddDVDProcessingDlg*) {
            // The loader's first report of the menus, on its own thread: the folder goes.
            auto* reader = dynamic_cast<QTCDVDInfoWrapper*>(m_model->dvdReader());
            QVERIFY(reader);
            connect(
                reader, &QTCDVDInfoWrapper::displayDVDMenu, reader,
                [copy](int current, int) {
                    if (current == 1)
                        QDir(copy).removeRecursively();
                },
                Qt::DirectConnection);
        };
        // The loss fails the load with one exact message, and the reader is released.
        QVERIFY(!m_model->loadDvdFolder(copy, profile(), nullptr, false, 1));
        QCOMPARE(m_model->rootItem()->childCount(), 0);
        QCOMPARE(m_user->messages.size(), 1);
        QCOMPARE(m_user->messages[0].title, QStringLiteral("Load DVD Failed"));
        QCOMPARE(m_user->messages[0].text,
                 QStringLiteral("Can not read DVD Drive correctly, load DVD Failed.\nPlease check "
                                "your DVD Drive and make sure your computer can identify it, then "
                                "load again."));
        QVERIFY(!m_model->dvdReader());
    }

    void onlyTheVideoTsIfoFindsNoTitle()
    {
        // Given only VIDEO_TS.IFO, the load finds no title and says so.
        QVERIFY(!m_model->loadDvd({m_root + QStringLiteral("VIDEO_TS/VIDEO_TS.IFO")}, profile(),
                                  nullptr, false, 1));
        QCOMPARE(m_model->rootItem()->childCount(), 0);
        QCOMPARE(m_user->messages.size(), 1);
        QCOMPARE(m_user->messages[0].text, QStringLiteral("No valid title found."));
    }

    void aLowerCaseFolderLoads()
    {
        const QString copy =
            KxDvdFixture::copy(m_root, KxTestEnvironment::root() + QStringLiteral("/lower"), true);
        QVERIFY(!copy.isEmpty());
        // The copy must load in mode 2 and give both titles, like the original.
        QVERIFY(m_model->loadDvdFolder(copy, profile(), nullptr, false, 2));
        QVERIFY(dvdRow());
        QCOMPARE(dvdRow()->childCount(), 2);
    }

    // A folder whose name holds "%1" and "%2" loads like any other, and its titles and chapters
    // name it as it is.
    void percentSignsInTheFolderName()
    {
        const QString copy = KxDvdFixture::copy(m_root, KxTestEnvironment::root() +
                                                            QStringLiteral("/Film %1 Disc %2"));
        QVERIFY(!copy.isEmpty());
        QVERIFY(m_model->loadDvdFolder(copy, profile(), nullptr, false, 2));
        QVERIFY2(m_user->messages.isEmpty(), qPrintable(m_user->messages.value(0).text));
        TcDVDItem* dvd = dvdRow();
        QVERIFY(dvd);
        QCOMPARE(dvd->name(), QStringLiteral("Film %1 Disc %2"));
        QCOMPARE(dvd->childCount(), 2);
        // Built by concatenation: with .arg(copy).arg(1), the second arg would replace the "%1"
        // inside the folder name instead of the title number.
        const QString disc = QStringLiteral("udvd:") + copy + QLatin1Char('/');
        QCOMPARE(uriOf(dvd->child(0)), disc + QStringLiteral("1"));
        QCOMPARE(uriOf(dvd->child(1)), disc + QStringLiteral("3"));
        auto* title = qobject_cast<TcDVDTitleItem*>(dvd->child(0));
        QVERIFY(title && title->hasChapterContainer());
        TcDVDChapterItemContainer* chapters = title->chapterContainer();
        QCOMPARE(chapters->childCount(), kChapters);
        for (int j = 0; j < kChapters; ++j)
            QCOMPARE(uriOf(chapters->child(j)),
                     disc + QStringLiteral("1:") + QString::number(j + 1));
    }

    // Runs the loader thread directly, in mode 2 on both title-set IFOs, and reads the Log.txt it
    // writes in the diagnostics folder.
    void diagnosticsLogListsTitlesLongestFirst()
    {
        const QString base = kxTestDiagnosticsBase();
        QVERIFY(QDir().mkpath(base));
        const QString folder = kxSrcMgr::diagnosticsDir();
        QVERIFY(!folder.isEmpty());
        {
            TcLoadDVDThread thread;
            QTCDVDInfoWrapper dvd;
            TcVideoModel model;
            thread.setLoadRequest(m_root, 2,
                                  {m_root + QStringLiteral("VIDEO_TS/VTS_01_0.IFO"),
                                   m_root + QStringLiteral("VIDEO_TS/VTS_02_0.IFO")},
                                  &dvd, &model, QModelIndex());
            QList<TcDVDTitleItem*> titles;
            QList<bool> firsts;
            TcDVDItem* disc = nullptr;
            TcDVDItem* lost = nullptr;
            connect(
                &thread, &TcLoadDVDThread::loadDVDItem, this,
                [&](TcDVDItem* item, TcDVDTitleItem* title, const QString& path, bool first) {
                    disc = item;
                    titles.append(title);
                    firsts.append(first);
                    QCOMPARE(path, m_root);
                    QCOMPARE(title->thread(), QThread::currentThread());
                },
                Qt::BlockingQueuedConnection);
            connect(&thread, &TcLoadDVDThread::DVDLost, this,
                    [&lost](TcDVDItem* item) { lost = item; });
            QSignalSpy finished(&thread, &QThread::finished);
            thread.start();
            // Waits up to 120 s for the thread to finish.
            QVERIFY(finished.wait(120000));
            QVERIFY(thread.isSucceeded());
            QCOMPARE(thread.resultText(), QStringLiteral("Succeed."));
            QVERIFY(thread.hasLoadedItems());
            QCOMPARE(titles.size(), 2);
            QCOMPARE(firsts, (QList<bool>{true, false}));
            QVERIFY(!lost);
            // No model took these items, so the test deletes them itself.
            qDeleteAll(titles);
            delete disc;
            QFile log(folder + QStringLiteral("/Log.txt"));
            QVERIFY(log.open(QIODevice::ReadOnly));
            // Every found title is logged, longest first, including the zero-length title 2.
            QCOMPARE(QString::fromUtf8(log.readAll()),
                     QStringLiteral("Find 3 titles.\nTitle 3 , 00:00:07.000.\nTitle 1 , "
                                    "00:00:06.000.\nTitle 2 , 00:00:00.000.\n"));
        }
        QFile log(folder + QStringLiteral("/Log.txt"));
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(log.readAll()).split(QLatin1Char('\n'));
        // split leaves an empty last element after the final newline, so size() - 2 is the last
        // line with text.
        QVERIFY2(lines.value(lines.size() - 2).startsWith(QStringLiteral("Time used: 00:00:")),
                 qPrintable(lines.join(QLatin1Char('|'))));
        QDir(base).removeRecursively();
    }

    void audioFormatNames_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("name");
        // Codes 0 to 5 have names; 6 and -1, like any other out-of-range code tested here, give
        // "N/A".
        QTest::newRow("0") << 0 << QStringLiteral("NONE");
        QTest::newRow("1") << 1 << QStringLiteral("AC3");
        QTest::newRow("2") << 2 << QStringLiteral("MPEG1");
        QTest::newRow("3") << 3 << QStringLiteral("MPEG2");
        QTest::newRow("4") << 4 << QStringLiteral("LPCM");
        QTest::newRow("5") << 5 << QStringLiteral("DTS");
        QTest::newRow("6") << 6 << QStringLiteral("N/A");
        QTest::newRow("-1") << -1 << QStringLiteral("N/A");
    }
    void audioFormatNames()
    {
        QFETCH(int, code);
        QFETCH(QString, name);
        QCOMPARE(TcLoadDVDThread::audioFormatName(code), name);
    }
};

KX_TEST_MAIN(TestTcDvdLoader)
#include "tst_tcdvdloader.moc"
