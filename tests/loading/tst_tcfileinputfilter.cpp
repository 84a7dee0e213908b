/*
 * Tests that a file input filter loaded from a generated catalogue database builds the right
 * file-dialog filter text and answers suffix questions correctly. Each test writes a catalogue
 * whose input set 3 holds the formats under test, plus a set 4 that must never show, then loads
 * the filter for set 3. The dialog test then feeds the filter text into a widget-based QFileDialog
 * and reads back the patterns its file-system model applies for the first entry. The suffix test
 * keeps one catalogue path per all-files flag in member fields, so only the first row for each
 * flag writes a database.
 */
#include "tests/support/kxtestharness.h"

#include "loading/tcfileinputfilter.h"
#include "tests/profiles/profilefixture.h"

#include <QFileDialog>
#include <QFileSystemModel>

// The input filter read from a catalogue database: the dialog filter text and the suffix test.
class TestTcFileInputFilter : public QObject
{
    Q_OBJECT

private:
    // Catalogue with the all-files flag set, written by the first isSupported row that needs it
    // and reused after; empty until then.
    QString m_suffixAll;
    // Catalogue with the all-files flag clear, cached the same way as m_suffixAll.
    QString m_suffixListed;

    // A catalogue with input set 3 holding the given formats (name, patterns, audio flag).
    static QString catalogue(const QString& name, bool allFiles,
                             const QList<std::tuple<QString, QString, int>>& formats)
    {
        // The input_set row's second column is the all-files flag, written as 1 or 0.
        QStringList statements{
            QStringLiteral("INSERT INTO input_set VALUES (3, %1)").arg(allFiles ? 1 : 0)};
        // Filter ids count up from 10, one per format, so two formats get ids 10 and 11 and stay
        // clear of the decoy id 99.
        int id = 10;
        for (const auto& [format, patterns, audio] : formats) {
            // %1 takes the id, .arg(format, patterns) fills %2 and %3, and .arg(audio) fills %4.
            // Names and patterns go into the SQL text as they are, so they must hold no single
            // quote.
            statements << QStringLiteral("INSERT INTO input_filter VALUES (%1, '%2', '%3', %4)")
                              .arg(id)
                              .arg(format, patterns)
                              .arg(audio);
            // Links each filter to set 3, the set that load is asked for.
            statements << QStringLiteral("INSERT INTO input_set_filter VALUES (3, %1)").arg(id);
            ++id;
        }
        // A format of another set that must not show.
        statements << QStringLiteral("INSERT INTO input_set VALUES (4, 0)")
                   << QStringLiteral("INSERT INTO input_filter VALUES (99, 'Other', '*.oth', 0)")
                   << QStringLiteral("INSERT INTO input_set_filter VALUES (4, 99)");
        const QString path = KxTestEnvironment::root() + QLatin1Char('/') + name;
        // An empty path means the database could not be written; callers check for it with
        // QVERIFY.
        return ProfileFixture::makeDatabase(path, statements) ? path : QString();
    }

private slots:
    // The rows expect the following: "All Supported Files" only with two or more formats; an audio
    // or video group only when that kind has at least two formats, audio first; each format by
    // name; "All Files (*.*)" last when the flag is set; an empty string for an empty set.
    void dialogFilter_data()
    {
        QTest::addColumn<bool>("allFiles");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("patterns");
        QTest::addColumn<QList<int>>("audio");
        QTest::addColumn<QString>("expected");
        // What the file dialog matches file names against for the first entry.
        QTest::addColumn<QStringList>("dialogPatterns");
        QTest::newRow("one group each, all files")
            << true << QStringList{"AVI", "MP3"} << QStringList{"*.avi;*.divx", "*.mp3"}
            << QList<int>{0, 1}
            << "All Supported Files (*.avi *.divx *.mp3);;AVI (*.avi *.divx);;MP3 (*.mp3);;"
               "All Files (*.*)"
            << QStringList{"*.avi", "*.divx", "*.mp3"};
        QTest::newRow("two of each kind")
            << false << QStringList{"AVI", "MKV", "MP3", "WAV"}
            << QStringList{"*.avi", "*.mkv", "*.mp3", "*.wav"} << QList<int>{0, 0, 1, 1}
            << "All Supported Files (*.avi *.mkv *.mp3 *.wav);;"
               "Supported Audio Files (*.mp3 *.wav);;Supported Video Files (*.avi *.mkv);;"
               "AVI (*.avi);;MKV (*.mkv);;MP3 (*.mp3);;WAV (*.wav)"
            << QStringList{"*.avi", "*.mkv", "*.mp3", "*.wav"};
        QTest::newRow("exactly one format")
            << false << QStringList{"MP4"} << QStringList{"*.mp4"} << QList<int>{0} << "MP4 (*.mp4)"
            << QStringList{"*.mp4"};
        QTest::newRow("one format and all files")
            << true << QStringList{"MP4"} << QStringList{"*.mp4"} << QList<int>{0}
            << "MP4 (*.mp4);;All Files (*.*)" << QStringList{"*.mp4"};
        // Patterns are split on semicolons, blanks are trimmed, empty pieces are dropped and case
        // is kept, so " *.m4v;;*.3gp " gives "*.m4v *.3gp".
        QTest::newRow("patterns in their stored case, blanks and semicolons")
            << false << QStringList{"AVI", "MP4"} << QStringList{"*.AVI; *.Mp4", " *.m4v;;*.3gp "}
            << QList<int>{0, 0}
            << "All Supported Files (*.AVI *.Mp4 *.m4v *.3gp);;"
               "Supported Video Files (*.AVI *.Mp4 *.m4v *.3gp);;AVI (*.AVI *.Mp4);;"
               "MP4 (*.m4v *.3gp)"
            << QStringList{"*.AVI", "*.Mp4", "*.m4v", "*.3gp"};
        QTest::newRow("empty set")
            << false << QStringList{} << QStringList{} << QList<int>{} << "" << QStringList{};
    }

    // The formats are paired by index, so names, patterns and audio in each row must be the same
    // length.
    void dialogFilter()
    {
        QFETCH(bool, allFiles);
        QFETCH(QStringList, names);
        QFETCH(QStringList, patterns);
        QFETCH(QList<int>, audio);
        QFETCH(QString, expected);
        QFETCH(QStringList, dialogPatterns);
        QList<std::tuple<QString, QString, int>> formats;
        for (int i = 0; i < names.size(); ++i)
            formats.append({names[i], patterns[i], audio[i]});
        const QString path = catalogue(QStringLiteral("filter.data"), allFiles, formats);
        QVERIFY(!path.isEmpty());
        TcFileInputFilter filter;
        QVERIFY(filter.load(path, 3));
        QCOMPARE(filter.dialogFilter(), expected);
        // formatNames is expected in insertion order, without the decoy "Other".
        QCOMPARE(filter.formatNames, names);
        // An empty filter has no entry for the dialog to open with.
        if (expected.isEmpty())
            return;

        // The dialog shows the files of every pattern of the entry it opens with.
        QFileDialog dialog;
        // The check reads the QFileSystemModel that the widget-based dialog holds.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        // Splitting on ";;" gives one dialog entry per filter. The dialog opens on the first
        // entry, e.g. "All Supported Files (*.avi *.divx *.mp3)", whose patterns the model then
        // applies.
        dialog.setNameFilters(filter.dialogFilter().split(QStringLiteral(";;")));
        auto* files = dialog.findChild<QFileSystemModel*>();
        QVERIFY(files);
        QCOMPARE(files->nameFilters(), dialogPatterns);
    }

    // The rows run against the formats "*.avi;*.AVI; *.Mp4" and "*.mp3; *.mkv". Suffixes match
    // without regard to case. With the all-files flag any suffix passes except exe and dll, and an
    // empty suffix never does.
    void isSupported_data()
    {
        QTest::addColumn<bool>("allFiles");
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<bool>("supported");
        QTest::newRow("listed") << false << "avi" << true;
        QTest::newRow("listed, other case") << false << "AVI" << true;
        QTest::newRow("stored in upper case") << false << "mp4" << true;
        QTest::newRow("after a blank") << false << "mkv" << true;
        QTest::newRow("not listed") << false << "flv" << false;
        QTest::newRow("other set's format") << false << "oth" << false;
        QTest::newRow("anything when all files") << true << "flv" << true;
        QTest::newRow("exe never") << true << "EXE" << false;
        QTest::newRow("dll never") << true << "Dll" << false;
        QTest::newRow("empty suffix") << false << "" << false;
    }

    void isSupported()
    {
        QFETCH(bool, allFiles);
        QFETCH(QString, suffix);
        QFETCH(bool, supported);
        // A reference to the member field, so the path written here is kept for later rows with
        // the same flag.
        QString& path = allFiles ? m_suffixAll : m_suffixListed;
        if (path.isEmpty())
            path = catalogue(allFiles ? QStringLiteral("all.data") : QStringLiteral("listed.data"),
                             allFiles,
                             {{QStringLiteral("AVI"), QStringLiteral("*.avi;*.AVI; *.Mp4"), 0},
                              {QStringLiteral("MKV"), QStringLiteral("*.mp3; *.mkv"), 1}});
        QVERIFY(!path.isEmpty());
        TcFileInputFilter filter;
        QVERIFY(filter.load(path, 3));
        QCOMPARE(filter.isSupported(suffix), supported);
    }

    // Loading a path that does not exist fails and leaves every query empty, false or zero.
    void unreadableDatabaseLeavesTheFilterEmpty()
    {
        TcFileInputFilter filter;
        QVERIFY(
            !filter.load(KxTestEnvironment::root() + QStringLiteral("/no/such/profile.data"), 3));
        QCOMPARE(filter.dialogFilter(), QString());
        QVERIFY(!filter.isSupported(QStringLiteral("avi")));
        QCOMPARE(filter.formatCount, 0);
    }
};

KX_TEST_MAIN(TestTcFileInputFilter)
#include "tst_tcfileinputfilter.moc"
