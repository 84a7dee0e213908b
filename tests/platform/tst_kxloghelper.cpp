/*
 * Tests the log helper by writing through it and reading the log file back. A line logged before
 * any file path is set never reaches the file, and a line above the set level is dropped. A line
 * that is kept carries a millisecond timestamp, its level in brackets, the tag and the
 * printf-style message. Four threads logging at once must leave exactly their 800 lines, each one
 * whole.
 */
#include "platform/kxloghelper/kxloghelper.h"
#include "tests/support/kxtestharness.h"

#include <QFile>
#include <QThread>

class TestLogHelper : public QObject
{
    Q_OBJECT
private:
    // Returns no lines when the file cannot be opened. SkipEmptyParts drops the empty piece after
    // the final newline, so the size is the number of lines written.
    static QStringList lines(const QString& path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

private slots:
    void writesFormattedLinesAtOrBelowTheLevel()
    {
        const QString path = KxTestEnvironment::root() + QStringLiteral("/log1.txt");
        // The count of 1 checked below shows that this call, made before a path is set, left
        // nothing in the file.
        logDone("Early:before", 1, "nothing is written before a path is set");
        setKxFilePath(QFile::encodeName(path).constData());
        setKxLevel(1);
        // The checks below read the line back as plain UTF-8 text even with this flag at 1.
        setKxEncryptFlag(1);
        QCOMPARE(kxEncryptFlag(), 1);
        // The format is filled printf-style, so this yields "[1] TcConverter:startCurrentTask:
        // task 3 of five" after the timestamp.
        logDone("TcConverter:startCurrentTask", 1, "task %d of %s", 3, "five");
        // Level 2 is above the level of 1 set above, so this line must not appear.
        logDone("Chatty::detail", 2, "dropped at level 1");
        const QStringList written = lines(path);
        QCOMPARE(written.size(), 1);
        QVERIFY(written.first().endsWith(
            QStringLiteral("[1] TcConverter:startCurrentTask: task 3 of five")));
        // The line must start with a yyyy-MM-dd hh:mm:ss.zzz stamp and a space.
        QVERIFY(QRegularExpression(
                    QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\.\\d{3} "))
                    .match(written.first())
                    .hasMatch());
    }

    void concurrentWritersKeepWholeLines()
    {
        const QString path = KxTestEnvironment::root() + QStringLiteral("/log2.txt");
        setKxFilePath(QFile::encodeName(path).constData());
        // Level 5 lets every level-1 line through, so all 4 × 200 = 800 calls must be written.
        setKxLevel(5);
        QList<QThread*> threads;
        for (int t = 0; t < 4; ++t) {
            threads << QThread::create([t]() {
                for (int i = 0; i < 200; ++i)
                    logDone("Worker:run", 1, "thread %d line %d", t, i);
            });
            threads.last()->start();
        }
        for (QThread* thread : threads) {
            // Each thread is joined before it is deleted, so all 800 lines exist before the file
            // is read.
            thread->wait();
            delete thread;
        }
        const QStringList written = lines(path);
        QCOMPARE(written.size(), 800);
        // Every line must end with the full message; a line cut short or mixed with another
        // thread's line would fail the pattern.
        for (const QString& line : written)
            QVERIFY(QRegularExpression(QStringLiteral("Worker:run: thread \\d line \\d+$"))
                        .match(line)
                        .hasMatch());
    }
};

KX_TEST_MAIN(TestLogHelper)
#include "tst_kxloghelper.moc"
