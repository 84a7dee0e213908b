/*
 * Tests the list model: column keys and headers, row height by DPI scale, change signals,
 * source-file lookup, source and target kinds, data and check state through model indexes, and
 * skin pictures read from a loader thread. It also tests adding files, with no file loader
 * installed and with a recording one. setUpModel builds the model before each test, and cleanup
 * requires tearDownModel() to report 0 and resets the DPI scale. Tests that swap the model's
 * static loader hooks restore the installed ones before they end.
 */
#include "tests/support/kxtestharness.h"

#include "app/kxsrcmgr.h"
#include "model/tccolumnkey.h"
#include "model/tccueitem.h"
#include "model/tccuemediaitem.h"
#include "model/tcfileloader.h"
#include "model/tcmediaoutputitem.h"
#include "model/tcmediaoutputitemcontainer.h"
#include "model/tcvideoitem.h"
#include "model/tcvideomodel.h"
#include "records/tceditsettings.h"
#include "tests/model/modelfixtures.h"
#include "widgets/specialskinwidget.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>

#include <memory>

#include <unistd.h>

namespace {
// A key of the same text as a system key, but not that key.
const char kOtherProfile[] = "Profile";

// Creates a one-byte file. A failed open is recorded as a test failure, but QVERIFY2 in a helper
// only returns from the helper, not from the test.
void touch(const QString& path)
{
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
    file.write("x");
}

// A file loader that records what the model hands it, and the model's options while it runs.
struct RecordingFileLoader : public TcFileLoader
{
    // Lives on the test's stack, so it outlasts the loader and can still be read after the model
    // destroys it.
    struct Log
    {
        QList<Request> requests;
        QList<bool> namedWithProfile;
        int stops = 0;
    };

    RecordingFileLoader(TcVideoModel* model, Log* log) : m_model(model), m_log(log) {}
    // Logs each request together with the model's profile-naming option at that moment, to show
    // that the option is set only during the request that asked for it.
    void load(const Request& request) override
    {
        m_log->requests.append(request);
        m_log->namedWithProfile.append(m_model->nameItemsWithProfile());
    }
    // Never reports busy, so each request counts as finished as soon as it is logged.
    bool isLoading() const override { return false; }
    void stop() override { ++m_log->stops; }

    TcVideoModel* m_model;
    Log* m_log;
};
} // namespace

class TestTcVideoModel : public KxModelTestBase
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void emptyList();
    void columnKeys();
    void headers_data();
    void headers();
    void rowHeight_data();
    void rowHeight();
    void itemDataChangedNotifies();
    void detachedRowsNotifyNobody();
    void editSignals();
    void sourceFiles_data();
    void sourceFiles();
    void sourceAndTargetKinds();
    void dataThroughTheModel();
    void skinPicturesReachLoaderThreads();
    void addingFilesWithoutLoader_data();
    void addingFilesWithoutLoader();
    void addingFilesThroughTheLoader();

private:
};

void TestTcVideoModel::init()
{
    setUpModel();
}

// The DPI scale is a global test override; resetting it keeps a rowHeight case from affecting
// later tests.
void TestTcVideoModel::cleanup()
{
    QCOMPARE(tearDownModel(), 0);
    kxSrcMgr::setDpiScaleForTest(0);
}

// On an empty list both "all checked" and "all unchecked" hold, checkAll and uncheckAll emit
// nothing, and the root item itself does not count as a contained item.
void TestTcVideoModel::emptyList()
{
    QCOMPARE(m_model->rowCount(), 0);
    QVERIFY(m_model->isAllCheckState(0));
    QVERIFY(m_model->isAllCheckState(2));
    QVERIFY(!m_model->findDvdItem());
    QVERIFY(!m_model->findBdItem());
    QSignalSpy changed(m_model.get(), &QAbstractItemModel::dataChanged);
    m_model->checkAll();
    m_model->uncheckAll();
    QCOMPARE(changed.count(), 0);
    QVERIFY(!m_model->index(0, 0).isValid());
    QVERIFY(!m_model->index(-1, 0).isValid());
    QVERIFY(!m_model->hasSourceFile(QStringLiteral("/nothing")));
    QVERIFY(!m_model->containsItem(m_model->rootItem()));
    QVERIFY(!m_model->containsItem(nullptr));
    QVERIFY(!m_model->containsIndex(QModelIndex()));
}

// setColumnKeys takes a null-terminated array and resets the model once. A key is found by its
// text, but the model's own change checks compare against the key constants themselves.
void TestTcVideoModel::columnKeys()
{
    QSignalSpy reset(m_model.get(), &QAbstractItemModel::modelReset);
    const char* const keys[] = {TcColumnKey::FileName, kOtherProfile, TcColumnKey::Duration,
                                nullptr};
    m_model->setColumnKeys(keys);
    QCOMPARE(reset.count(), 1);
    QCOMPARE(m_model->columnCount(), 3);
    QCOMPARE(m_model->columnKey(1), kOtherProfile);
    QVERIFY(!m_model->columnKey(3));
    // Found by text, although it is not the system's constant.
    QCOMPARE(m_model->columnOfKey(TcColumnKey::Profile), 1);
    QCOMPARE(m_model->columnOfKey("Duration"), 2);
    QCOMPARE(m_model->columnOfKey("Status"), -1);
    QCOMPARE(m_model->columnOfKey(nullptr), -1);
    // The model's own key tests use the constants: no "Profile" change for the look-alike.
    TcVideoItem* row = addRow(QStringLiteral("/v/a.mkv"));
    // The look-alike key still gets the Profile header and the profile text, so headers and data
    // are looked up by the key's text.
    QCOMPARE(m_model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Profile"));
    QCOMPARE(m_model->data(m_model->index(0, 1), Qt::DisplayRole).toString(),
             QStringLiteral("MP4 Video"));
    QCOMPARE(m_model->data(m_model->index(0, 2), Qt::DisplayRole).toString(),
             QStringLiteral("00:01:00"));
    QSignalSpy changed(m_model.get(), &QAbstractItemModel::dataChanged);
    // itemChanged emits one dataChanged that ends at the last column (2).
    m_model->itemChanged(row);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(1).value<QModelIndex>().column(), 2);
    m_model->itemDataChanged(row, TcColumnKey::ofColumn(kOtherProfile));
    QCOMPARE(changed.count(), 1);
    // A null key array leaves the model with no columns.
    m_model->setColumnKeys(nullptr);
    QCOMPARE(m_model->columnCount(), 0);
}

// The file-name header shows no text but has a tool tip. Any other role, the vertical header and a
// column past the end all give an invalid QVariant. 0x81 is Qt::AlignLeft | Qt::AlignVCenter.
void TestTcVideoModel::headers_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<int>("section");
    QTest::addColumn<int>("role");
    QTest::addColumn<QVariant>("value");

    QTest::newRow("file name shows no text")
        << int(Qt::Horizontal) << 0 << int(Qt::DisplayRole) << QVariant(QString());
    QTest::newRow("tool tip") << int(Qt::Horizontal) << 0 << int(Qt::ToolTipRole)
                              << QVariant(QStringLiteral("File Name"));
    QTest::newRow("alignment") << int(Qt::Horizontal) << 0 << int(Qt::TextAlignmentRole)
                               << QVariant(0x81);
    QTest::newRow("other role") << int(Qt::Horizontal) << 0 << int(Qt::DecorationRole)
                                << QVariant();
    QTest::newRow("vertical") << int(Qt::Vertical) << 0 << int(Qt::ToolTipRole) << QVariant();
    QTest::newRow("no such column")
        << int(Qt::Horizontal) << 1 << int(Qt::DisplayRole) << QVariant();
}

// Validity is compared first, so an expected invalid value is never compared as an empty string.
void TestTcVideoModel::headers()
{
    QFETCH(int, orientation);
    QFETCH(int, section);
    QFETCH(int, role);
    QFETCH(QVariant, value);
    const QVariant got = m_model->headerData(section, Qt::Orientation(orientation), role);
    QCOMPARE(got.isValid(), value.isValid());
    if (value.isValid()) {
        QCOMPARE(got.toString(), value.toString());
    }
}

// The height is 40 times the scale with the fraction dropped, for example 1.33 * 40 = 53.2, giving
// 53.
void TestTcVideoModel::rowHeight_data()
{
    QTest::addColumn<double>("scale");
    QTest::addColumn<int>("height");
    QTest::newRow("96 dpi") << 1.0 << 40;
    QTest::newRow("120 dpi") << 1.25 << 50;
    QTest::newRow("144 dpi") << 1.5 << 60;
    QTest::newRow("truncated") << 1.33 << 53;
}

void TestTcVideoModel::rowHeight()
{
    QFETCH(double, scale);
    QFETCH(int, height);
    kxSrcMgr::setDpiScaleForTest(scale);
    addRow(QStringLiteral("/v/a.mkv"));
    // The size hint carries only the height; the width is 0.
    QCOMPARE(m_model->data(m_model->index(0, 0), Qt::SizeHintRole).toSize(), QSize(0, height));
    QCOMPARE(TcVideoModel::rowHeight(), height);
}

// itemDataChanged emits dataChanged for one cell of the row (first and last index are the same)
// only for keys the model shows, but it always publishes videoItemDataChanged on the item. Role
// and value default to 0 and an invalid QVariant. A null item or the root emits nothing.
void TestTcVideoModel::itemDataChangedNotifies()
{
    TcVideoItem* row = addRow(QStringLiteral("/v/a.mkv"));
    QSignalSpy changed(m_model.get(), &QAbstractItemModel::dataChanged);
    QSignalSpy published(row, &TcVideoModelItem::videoItemDataChanged);
    m_model->itemDataChanged(row, TcColumnKey::Profile, 3, QStringLiteral("v"));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).value<QModelIndex>(), m_model->indexFromItem(row));
    QCOMPARE(changed.at(0).at(1).value<QModelIndex>(), m_model->indexFromItem(row));
    QCOMPARE(published.count(), 1);
    QCOMPARE(published.at(0).at(1).toInt(), 3);
    QCOMPARE(published.at(0).at(2).toString(), QStringLiteral("v"));
    m_model->itemDataChanged(row, TcColumnKey::OutputName);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(published.count(), 2);
    QCOMPARE(published.at(1).at(1).toInt(), 0);
    QVERIFY(!published.at(1).at(2).isValid());
    m_model->itemDataChanged(nullptr, TcColumnKey::Profile);
    m_model->itemDataChanged(m_model->rootItem(), TcColumnKey::Profile);
    QCOMPARE(changed.count(), 1);

    // A cell's edit reaches the item through its slot.
    emit row->videoItemDataChanged(TcColumnKey::FileName, Qt::CheckStateRole, 0);
    QCOMPARE(row->checkState(), 2); // nothing connected yet
    row->onVideoItemDataChanged(TcColumnKey::FileName, Qt::CheckStateRole, 0);
    QCOMPARE(row->checkState(), 0);
}

// A row that is not listed yet has no index, so filling it and adding outputs neither emits
// dataChanged nor inserts rows.
void TestTcVideoModel::detachedRowsNotifyNobody()
{
    // A loader's row is filled before it is placed: its reports reach no view.
    QSignalSpy changed(m_model.get(), &QAbstractItemModel::dataChanged);
    QSignalSpy inserted(m_model.get(), &QAbstractItemModel::rowsInserted);
    TcVideoItem row(m_model.get());
    const TcMediaInfo info = kxMediaInfo(1, 1);
    row.setSource(QStringLiteral("/v/b.mkv"), m_profiles->index(KxProfileFixture::Mp4), &info,
                  QImage(), false);
    row.addOutput();
    row.addOutput();
    QVERIFY(!m_model->indexFromItem(&row).isValid());
    QCOMPARE(changed.count(), 0);
    QCOMPARE(inserted.count(), 0);
    QVERIFY(!m_model->containsItem(&row));
}

// The emit helpers report success and carry the role as their second argument. Then the Blu-ray
// loader hook is swapped for a recording one, to see the folder and the dialog parent that
// switchBdLoadMode hands it.
void TestTcVideoModel::editSignals()
{
    TcVideoItem* row = addRow(QStringLiteral("/v/a.mkv"));
    const QModelIndex index = m_model->indexFromItem(row);
    QSignalSpy edit(m_model.get(), &TcVideoModel::editDataChanged);
    QSignalSpy detail(m_model.get(), &TcVideoModel::editDataChangedDetail);
    QVERIFY(m_model->emitEditDataChanged(index));
    QVERIFY(m_model->emitEditDataChangedDetail(index, Qt::CheckStateRole, 0));
    QCOMPARE(edit.count(), 1);
    QCOMPARE(detail.count(), 1);
    QCOMPARE(detail.at(0).at(1).toInt(), int(Qt::CheckStateRole));
    QCOMPARE(TcVideoModel::itemFromIndex(index), row);
    QVERIFY(!TcVideoModel::itemFromIndex(QModelIndex()));
    QVERIFY(m_model->containsIndex(index));
    QVERIFY(TcVideoModel::isDescendant(row->outputsItem(), m_model->rootItem()));
    QVERIFY(!TcVideoModel::isDescendant(row, row));
    // The dialog parent is the one a reading of the listed Blu-ray in its other mode shows
    // its dialogs over.
    QWidget parent;
    QWidget* shownOver = nullptr;
    QString folder;
    const TcVideoModel::DiscLoaders installed = TcVideoModel::installedDiscLoaders();
    TcVideoModel::DiscLoaders recording = installed;
    recording.bd = [&](TcVideoModel*, const QString& path, const QModelIndex&, QWidget* over, int,
                       QString*) {
        shownOver = over;
        folder = path;
        return true;
    };
    TcVideoModel::setDiscLoaders(recording);
    m_model->setBdItems(nullptr, nullptr, 1, QStringLiteral("/media/bd/"));
    m_model->setDialogParent(&parent);
    const bool switched = m_model->switchBdLoadMode(0);
    // The hooks and the Blu-ray state are restored before any check, so a failing check cannot
    // leave the recording lambda, which refers to locals on this stack, installed.
    TcVideoModel::setDiscLoaders(installed);
    m_model->setBdItems(nullptr, nullptr, 1, QString());
    QVERIFY(switched);
    QCOMPARE(folder, QStringLiteral("/media/bd/"));
    QCOMPARE(shownOver, &parent);
    QVERIFY(m_model->interaction());
}

// hasSourceFile matches the same file reached through a dot segment, a symbolic link or a hard
// link. It does not match another name that differs only in letter case, another file, or a disc
// URI. A track inside a CUE sheet counts.
void TestTcVideoModel::sourceFiles_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<bool>("found");
    QTest::newRow("same text") << "same" << true;
    QTest::newRow("dot segment") << "dot" << true;
    QTest::newRow("symbolic link") << "symlink" << true;
    QTest::newRow("hard link") << "hardlink" << true;
    QTest::newRow("other letter case") << "case" << false;
    QTest::newRow("other file") << "other" << false;
    QTest::newRow("member of a container") << "member" << true;
}

// Either lists the file as a track under a CUE sheet, or lists a disc-URI form of it before the
// plain row. Then it asks for the file under the form named by the data row.
void TestTcVideoModel::sourceFiles()
{
    QFETCH(QString, form);
    QFETCH(bool, found);
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("clip.mkv"));
    touch(source);
    touch(dir.filePath(QStringLiteral("other.mkv")));
    if (form == QLatin1String("member")) {
        auto* sheet = new TcCUEItem(m_model.get());
        auto* track = new TcCUEMediaItem(m_model.get());
        const TcMediaInfo info = kxMediaInfo(0, 1);
        track->setSource(QStringLiteral("t"), source, m_profiles->index(KxProfileFixture::Mp3),
                         &info, QImage(), false);
        sheet->appendChild(track);
        m_model->rootItem()->insertChildAt(sheet, -1);
    } else {
        addRow(QStringLiteral("udvd:") + source); // a disc URI is not a file
        addRow(source);
    }
    QString asked = source;
    if (form == QLatin1String("dot")) {
        asked = dir.path() + QStringLiteral("/./clip.mkv");
    } else if (form == QLatin1String("symlink")) {
        asked = dir.filePath(QStringLiteral("link.mkv"));
        QVERIFY(QFile::link(source, asked));
    } else if (form == QLatin1String("hardlink")) {
        asked = dir.filePath(QStringLiteral("hard.mkv"));
        // POSIX link() makes a hard link and returns 0 on success.
        QCOMPARE(
            ::link(QFile::encodeName(source).constData(), QFile::encodeName(asked).constData()), 0);
    } else if (form == QLatin1String("case")) {
        asked = dir.filePath(QStringLiteral("CLIP.mkv"));
    } else if (form == QLatin1String("other")) {
        asked = dir.filePath(QStringLiteral("other.mkv"));
    }
    QCOMPARE(m_model->hasSourceFile(asked), found);
}

// sourceKind describes the input and targetKind the output. The output counts as 3D only when the
// edit record sets a 3D output, and as video only when the profile is not audio-only. A null
// source clears both flags.
void TestTcVideoModel::sourceAndTargetKinds()
{
    bool video = true;
    bool threeD = true;
    TcVideoModel::sourceKind(nullptr, &video, &threeD);
    QVERIFY(!video && !threeD);
    QVERIFY(!m_model->targetKind(QModelIndex(), &video, &threeD));

    TcVideoItem* audio =
        addRow(QStringLiteral("/a/song.mp3"), KxProfileFixture::Mp3, kxMediaInfo(0, 1));
    TcVideoModel::sourceKind(audio, &video, &threeD);
    QVERIFY(!video && !threeD);
    QVERIFY(!TcVideoModel::hasEditInput(audio));
    QVERIFY(TcVideoModel::hasAudioStream(audio));
    video = threeD = true;
    QVERIFY(m_model->targetKind(m_model->indexFromItem(audio), &video, &threeD));
    QVERIFY(!video && !threeD);

    TcVideoItem* stereo = addRow(QStringLiteral("/v/3d.mkv"), KxProfileFixture::Mp4,
                                 kxMediaInfo(1, 1, 0, 60, TcMediaInfo::MultiStream3D));
    TcVideoModel::sourceKind(stereo, &video, &threeD);
    QVERIFY(video && threeD);
    QVERIFY(m_model->targetKind(m_model->indexFromItem(stereo), &video, &threeD));
    QVERIFY(video && !threeD);
    // The copied record is cut down to just the 3D flag with output type 10, so only the 3D output
    // changes.
    TcEditSettings edited(*stereo->editSettings());
    edited.flags = TcEditSettings::Video3DFlag;
    edited.video3D.outputType = 10;
    QVERIFY(stereo->applyEditSettings(&edited, nullptr, nullptr));
    QVERIFY(m_model->targetKind(m_model->indexFromItem(stereo), &video, &threeD));
    QVERIFY(video && threeD);
    // An audio-only output has no picture, whatever the source.
    QVERIFY(
        stereo->setProfile(m_profiles->index(KxProfileFixture::Mp3), nullptr, true, true, nullptr));
    QVERIFY(m_model->targetKind(m_model->indexFromItem(stereo), &video, &threeD));
    QVERIFY(!video && !threeD);
    // A node has no output block.
    auto* sheet = new TcCUEItem(m_model.get());
    m_model->rootItem()->insertChildAt(sheet, -1);
    video = threeD = true;
    // For a node, targetKind returns false and leaves both flags as they were (true).
    QVERIFY(!m_model->targetKind(m_model->indexFromItem(sheet), &video, &threeD));
    QVERIFY(video && threeD);
}

// Display, check state, alignment and flags are read through model indexes. An invalid index gives
// no data and refuses setData. After addOutput, the row's first child is the "Outputs" node, a
// tristate checkable item, and the added output is that node's second child.
void TestTcVideoModel::dataThroughTheModel()
{
    TcVideoItem* row = addRow(QStringLiteral("/v/a.mkv"));
    const QModelIndex index = m_model->indexFromItem(row);
    QCOMPARE(m_model->data(index, Qt::DisplayRole).toString(), QStringLiteral("a.mkv"));
    QCOMPARE(m_model->data(index, Qt::CheckStateRole).toInt(), 2);
    QCOMPARE(m_model->data(index, Qt::TextAlignmentRole).toInt(), 129);
    QVERIFY(m_model->flags(index) & Qt::ItemIsUserCheckable);
    QVERIFY(m_model->flags(index) & Qt::ItemIsSelectable);
    QVERIFY(m_model->setData(index, 0, Qt::CheckStateRole));
    QVERIFY(m_model->isAllCheckState(0));
    m_model->checkAll();
    QVERIFY(m_model->isAllCheckState(2));
    QVERIFY(!m_model->setData(QModelIndex(), 0, Qt::CheckStateRole));
    QVERIFY(!m_model->data(QModelIndex(), Qt::DisplayRole).isValid());
    QCOMPARE(m_model->parent(index), QModelIndex());
    row->addOutput();
    const QModelIndex node = m_model->index(0, 0, index);
    QCOMPARE(m_model->parent(node), index);
    const QModelIndex output = m_model->index(1, 0, node);
    QCOMPARE(m_model->data(output, Qt::DisplayRole).toString(), QString());
    QCOMPARE(m_model->data(node, Qt::DisplayRole).toString(), QStringLiteral("Outputs"));
    QCOMPARE(m_model->flags(node) & (Qt::ItemIsUserCheckable | Qt::ItemIsUserTristate),
             Qt::ItemIsUserCheckable | Qt::ItemIsUserTristate);
    m_model->uncheckAll();
    // uncheckAll reaches outputs below the top-level rows too.
    QCOMPARE(m_model->data(output, Qt::CheckStateRole).toInt(), 0);
}

// The picture set on the skin widget on the GUI thread is given, as the same image, to code
// running on another thread. The 3D edit picture, which was never set, comes back null there.
void TestTcVideoModel::skinPicturesReachLoaderThreads()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("video.png"));
    QImage red(20, 10, QImage::Format_RGB32);
    red.fill(Qt::red);
    QVERIFY(red.save(file));
    SpecialSkinWidget::instance()->setThumbVideoImage(file);
    const QImage onGuiThread = TcVideoModel::thumbVideoImage();
    QCOMPARE(onGuiThread.size(), QSize(20, 10));
    // A loader thread never touches the carrier widget; it gets the GUI thread's copy.
    QImage onLoaderThread;
    QImage editPicture(1, 1, QImage::Format_RGB32);
    std::unique_ptr<QThread> thread(QThread::create([&] {
        onLoaderThread = TcVideoModel::thumbVideoImage();
        editPicture = TcVideoModel::thumbInput3DEditImage();
    }));
    thread->start();
    // The worker thread gets up to 10 seconds; if it has not finished by then, the check fails.
    QVERIFY(thread->wait(10000));
    QCOMPARE(onLoaderThread, onGuiThread);
    QVERIFY(editPicture.isNull());
    // The skin widget is a singleton; deleting it keeps this picture from reaching later tests.
    SpecialSkinWidget::deleteInstance();
}

void TestTcVideoModel::addingFilesWithoutLoader_data()
{
    QTest::addColumn<QString>("entry");
    QTest::newRow("files with profiles") << "files";
    QTest::newRow("files at one profile") << "at";
    QTest::newRow("folder") << "folder";
}

// With an empty loader factory, every add entry point still returns true. The failure only shows
// later as one message box, delivered through the event loop, and the list, the loading state and
// the profile-naming option are left as they were.
void TestTcVideoModel::addingFilesWithoutLoader()
{
    QFETCH(QString, entry);
    const TcVideoModel::FileLoaderFactory installed = TcVideoModel::installedFileLoaderFactory();
    // The guard restores the installed factory even when a check returns from the test early.
    const auto restore = qScopeGuard([&] { TcVideoModel::setFileLoaderFactory(installed); });
    TcVideoModel::setFileLoaderFactory({});
    TcVideoItem* listed = addRow(QStringLiteral("/v/a.mkv"));
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("clip.mkv"));
    touch(file);
    const QModelIndex mp4 = m_profiles->index(KxProfileFixture::Mp4);
    QSignalSpy appended(m_model.get(), &TcVideoModel::filesAppended);

    bool scheduled = false;
    if (entry == QLatin1String("files")) {
        scheduled = m_model->appendFiles({file}, {mp4, m_profiles->index(KxProfileFixture::Mp3)},
                                         true, true, nullptr, true);
    } else if (entry == QLatin1String("at")) {
        scheduled = m_model->appendFilesAt({file}, mp4, nullptr);
    } else {
        scheduled = m_model->appendFolder(dir.path(), mp4, nullptr);
    }
    QVERIFY(scheduled);
    QVERIFY(m_user->messages.isEmpty()); // not before the current event is done
    QVERIFY(QTest::qWaitFor([this] { return !m_user->messages.isEmpty(); }, 10000));

    QCOMPARE(m_user->messages.size(), 1);
    QCOMPARE(m_user->messages.first().title, QStringLiteral("Add File"));
    QCOMPARE(m_user->messages.first().text,
             QStringLiteral("Files cannot be added by this program."));
    // The list is as it was, and the request's options end with it.
    QCOMPARE(m_model->rowCount(), 1);
    QCOMPARE(TcVideoModel::itemFromIndex(m_model->index(0, 0)), listed);
    QCOMPARE(appended.count(), 0);
    QVERIFY(!m_model->isLoadingFiles());
    QVERIFY(!m_model->nameItemsWithProfile());
}

// Each add call becomes one loader request once control returns to the event loop. The request
// carries the paths, the profiles and the expand and title flags. The model makes a single loader
// on the first request, reuses it afterwards, and stops it when the model is destroyed.
void TestTcVideoModel::addingFilesThroughTheLoader()
{
    const TcVideoModel::FileLoaderFactory installed = TcVideoModel::installedFileLoaderFactory();
    const auto restore = qScopeGuard([&] { TcVideoModel::setFileLoaderFactory(installed); });
    RecordingFileLoader::Log log;
    int made = 0;
    TcVideoModel::setFileLoaderFactory([&](TcVideoModel* model) {
        ++made;
        return std::make_unique<RecordingFileLoader>(model, &log);
    });
    const QModelIndex mp4 = m_profiles->index(KxProfileFixture::Mp4);
    const QModelIndex mp3 = m_profiles->index(KxProfileFixture::Mp3);

    // The last argument asks for rows named with their profile, which the loader logs as true for
    // this request only.
    QVERIFY(m_model->appendFiles({QStringLiteral("/v/a.mkv"), QStringLiteral("/v/b.mkv")},
                                 {mp4, mp3}, true, true, nullptr, true));
    QCOMPARE(made, 0); // not before the current event is done
    QVERIFY(QTest::qWaitFor([&] { return log.requests.size() == 1; }, 10000));
    QVERIFY(m_model->appendFolder(QStringLiteral("/v"), mp3, nullptr));
    QVERIFY(QTest::qWaitFor([&] { return log.requests.size() == 2; }, 10000));

    const TcFileLoader::Request& first = log.requests.at(0);
    QCOMPARE(first.paths, (QStringList{"/v/a.mkv", "/v/b.mkv"}));
    QCOMPARE(first.profileIndexes, (QList<QModelIndex>{mp4, mp3}));
    QVERIFY(first.expandProfiles);
    QVERIFY(first.addFileTitle);
    const TcFileLoader::Request& second = log.requests.at(1);
    // A folder request carries the single folder path and one profile, and both flags are off.
    QCOMPARE(second.paths, QStringList{"/v"});
    QCOMPARE(second.profileIndexes, QList<QModelIndex>{mp3});
    QVERIFY(!second.expandProfiles);
    QVERIFY(!second.addFileTitle);
    // Rows are named with their profile only while the request that asked for it runs.
    QCOMPARE(log.namedWithProfile, (QList<bool>{true, false}));
    QVERIFY(!m_model->nameItemsWithProfile());
    QCOMPARE(made, 1); // one loader per model
    QVERIFY(m_user->messages.isEmpty());

    // The model stops its loader when it goes.
    m_tester.reset();
    m_model.reset();
    QCOMPARE(log.stops, 1);
}

KX_TEST_MAIN(TestTcVideoModel)
#include "tst_tcvideomodel.moc"
