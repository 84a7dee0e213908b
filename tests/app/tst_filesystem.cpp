/*
 * Tests the mount table reader and the file-system helpers against a fixture tree under the test
 * root: a mountinfo text, block devices under sys and dev, udev label links and udev device data.
 * initTestCase builds the tree and points kxMountTable at it through setSourcesForTest. init
 * rewrites the table with both the disc and the stick present before each test, and every test
 * that switches sources restores the fixture sources before it ends. The writability tests fork a
 * child process and restrict it first, with a read-only mount in a private namespace or a file
 * size limit of zero, then call isFolderWritable there, so the test process itself is left
 * unchanged.
 */
#include "tests/support/kxtestharness.h"

#include "app/kxfilesystem.h"
#include "app/kxmounttable.h"

#include <QSignalSpy>

#include <csignal>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

// The mount table, the block devices, udev's label links and device data are fixtures under the
// test root: sr0 holds a UDF disc, sr1 is empty, sr2 holds an ISO 9660 disc, sr10 is empty; the
// other mounts are disks of several file systems.
class TestFileSystem : public QObject
{
    Q_OBJECT
private:
    // The root of the fixture tree; m_media holds the folders used as mount points.
    QString m_root;
    QString m_media;

    // Builds a mountinfo text with the fields mount id, parent id, major:minor, root, mount point,
    // options, optional fields, "-", file system type, source and superblock options. One line is
    // deliberately not a mount. With both the disc and the stick it holds 8 mounts, which is the
    // count checked in tableLinesAreParsed.
    QByteArray mountInfo(bool discInserted, bool stickInserted) const
    {
        const QByteArray media = QFile::encodeName(m_media);
        QByteArray table = "22 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw\n"
                           "this line is not a mount\n";
        if (discInserted)
            table += "30 22 11:0 / " + media + "/MY\\040MOVIE ro shared:7 - udf /dev/sr0 ro\n";
        // The ISO disc is mounted through the alias /dev/cdrom2, which is linked to sr2 in
        // initTestCase.
        table += "31 22 11:2 / " + media + "/iso ro - iso9660 /dev/cdrom2 ro\n" + "32 22 8:17 / " +
                 media + "/usb rw - fuseblk /dev/sdb1 rw\n" + "33 22 8:19 / " + media +
                 "/ex rw - exfat /dev/sdb3 rw\n" + "34 22 8:20 / " + media +
                 "/fusex rw shared:5 master:2 - fuse.exfat /dev/sdb4 rw\n" + "35 22 0:40 / " +
                 media + "/net rw - nfs4 server:/export rw\n";
        if (stickInserted)
            table += "36 22 8:18 / " + media + "/stick rw - vfat /dev/sdb2 rw\n";
        return table;
    }

    void useFixtureSources() const
    {
        // The five sources, in order: the mountinfo file, the sys block folder, dev, the by-label
        // folder and the udev data folder.
        kxMountTable::setSourcesForTest({m_root + "/mountinfo", m_root + "/sys", m_root + "/dev",
                                         m_root + "/by-label", m_root + "/udev"});
    }

    // Asks isFolderWritable(folder) in a child process after prepare(encoded folder path) has
    // changed what that process may do. 1 writable, 0 not, -1 when prepare failed or the child
    // did not end normally.
    static int writableInChild(const QString& folder, bool (*prepare)(const QByteArray& path))
    {
        const QByteArray path = QFile::encodeName(folder);
        // The check runs in a forked child, so prepare's restrictions never reach the test
        // process.
        const pid_t child = ::fork();
        if (child < 0)
            return -1;
        if (child == 0) {
            // Exit code 10 marks a failed prepare. _exit leaves the child without running the
            // parent's atexit handlers or flushing its stdio buffers.
            if (!prepare(path))
                ::_exit(10);
            ::_exit(isFolderWritable(folder) ? 1 : 0);
        }
        int status = 0;
        // A failed wait or a child killed by a signal gives -1.
        if (::waitpid(child, &status, 0) != child || !WIFEXITED(status))
            return -1;
        const int code = WEXITSTATUS(status);
        // Codes 10 and above come from a failed prepare and map to -1.
        return code < 10 ? code : -1;
    }

    void useTable(bool discInserted, bool stickInserted)
    {
        QVERIFY(kxTestWriteFile(m_root + "/mountinfo", mountInfo(discInserted, stickInserted)));
    }

private slots:
    void initTestCase()
    {
        m_root = KxTestEnvironment::root() + QStringLiteral("/fs");
        m_media = m_root + QStringLiteral("/media");
        // srx has a sys entry but no dev node; the expected drive list at
        // opticalDrivesInDriveOrder leaves it out.
        for (const char* name : {"sr0", "sr1", "sr2", "sr10", "sda", "sdb", "srx"})
            QDir().mkpath(m_root + "/sys/" + name);
        for (const char* name : {"sr0", "sr1", "sr2", "sr10", "sda1", "sdb1", "sdb2"})
            QVERIFY(kxTestWriteFile(m_root + "/dev/" + name, QByteArray()));
        // udev's alias for the third drive.
        QVERIFY(QFile::link(m_root + "/dev/sr2", m_root + "/dev/cdrom2"));
        QDir().mkpath(m_root + "/by-label");
        // The link name uses udev's "\x20" escape for a blank; udfVolumeLabel is expected to give
        // "MY MOVIE".
        QVERIFY(QFile::link("../dev/sr0", m_root + "/by-label/MY\\x20MOVIE"));
        QVERIFY(QFile::link("../dev/sr2", m_root + "/by-label/ISO_DISC"));
        QVERIFY(QFile::link("../dev/sdb1", m_root + "/by-label/Backup"));
        // The udev data file for device 8:17 (sdb1, mounted as fuseblk) names ntfs as its type;
        // fileSystemName reports that type.
        QVERIFY(
            kxTestWriteFile(m_root + "/udev/b8:17", "S:disk/by-label/Backup\nE:ID_FS_TYPE=ntfs\n"));
        // "MY MOVIEX" is not a mount point. It checks that a path sharing its first characters
        // with the disc's mount point does not match it.
        for (const char* folder : {"MY MOVIE", "MY MOVIEX", "iso", "usb", "ex", "fusex", "stick"})
            QDir().mkpath(m_media + "/" + folder);
        useTable(true, true);
        useFixtureSources();
    }

    void cleanupTestCase() { kxMountTable::setSourcesForTest({}); }

    // Some tests rewrite the table, so each test starts again from the full table.
    void init() { useTable(true, true); }

    void tableLinesAreParsed()
    {
        const QList<kxMountTable::Entry> entries = kxMountTable::entries();
        QCOMPARE(entries.size(), 8);
        // Entry 0 is the root mount and the malformed line is dropped, so index 1 is the disc.
        const kxMountTable::Entry disc = entries.at(1);
        // Blanks in paths are written in octal.
        QCOMPARE(disc.mountPoint, m_media + QStringLiteral("/MY MOVIE"));
        QCOMPARE(disc.source, QStringLiteral("/dev/sr0"));
        QCOMPARE(disc.fileSystemType, QStringLiteral("udf"));
        QCOMPARE(disc.major, 11);
        QCOMPARE(disc.minor, 0);
        // Several optional fields before the separator.
        QCOMPARE(entries.at(5).fileSystemType, QStringLiteral("fuse.exfat"));
        QCOMPARE(entries.at(5).source, QStringLiteral("/dev/sdb4"));
        const QList<kxMountTable::Entry> odd =
            kxMountTable::parse("1 2 3:4 / /a\\134b\\0 rw - tmpfs none rw\n1 2 - x\n");
        QCOMPARE(odd.size(), 1);
        QCOMPARE(odd.at(0).mountPoint, QStringLiteral("/a\\b\\0"));
    }

    void opticalDrivesInDriveOrder()
    {
        // The stale entry checks that the list is replaced, not appended to.
        QStringList drives{QStringLiteral("stale")};
        QVERIFY(opticalDrives(drives));
        // A drive without a disc is listed by its device.
        QCOMPARE(drives,
                 (QStringList{m_media + "/MY MOVIE", "/dev/sr1", m_media + "/iso", "/dev/sr10"}));

        useTable(false, true);
        QVERIFY(opticalDrives(drives));
        // With the disc ejected, sr0 is listed by its device.
        QCOMPARE(drives.first(), QStringLiteral("/dev/sr0"));
    }

    void unreadableTableGivesNoDrives()
    {
        kxMountTable::setSourcesForTest({m_root + "/missing", m_root + "/sys", m_root + "/dev",
                                         m_root + "/by-label", m_root + "/udev"});
        QStringList drives{QStringLiteral("stale")};
        // An unreadable table gives false and an empty list.
        QVERIFY(!opticalDrives(drives));
        QVERIFY(drives.isEmpty());
        QVERIFY(!::isOnOpticalDrive(m_media + "/MY MOVIE"));
        useFixtureSources();
    }

    void isOnOpticalDrive_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("optical");
        const QString media = KxTestEnvironment::root() + QStringLiteral("/fs/media");
        QTest::newRow("disc root") << media + "/MY MOVIE" << true;
        QTest::newRow("trailing slash") << media + "/MY MOVIE/" << true;
        QTest::newRow("file on disc") << media + "/MY MOVIE/VIDEO_TS/VTS_01_1.VOB" << true;
        // The ".." is resolved before matching, so this path lies on the disc.
        QTest::newRow("through ..") << media + "/usb/../MY MOVIE/x" << true;
        QTest::newRow("same first characters") << media + "/MY MOVIEX/a.mp4" << false;
        QTest::newRow("ISO disc") << media + "/iso/BDMV" << true;
        QTest::newRow("disk") << media + "/usb/a.mp4" << false;
        // The device path of an empty drive counts as optical. "/dev/sr" alone names no drive and
        // does not.
        QTest::newRow("empty drive's device") << "/dev/sr1" << true;
        QTest::newRow("other device") << "/dev/sr" << false;
        QTest::newRow("empty") << "" << false;
    }
    void isOnOpticalDrive()
    {
        QFETCH(QString, path);
        QTEST(::isOnOpticalDrive(path), "optical");
    }

    void udfVolumeLabel_data()
    {
        QTest::addColumn<QString>("root");
        QTest::addColumn<QString>("label");
        const QString media = KxTestEnvironment::root() + QStringLiteral("/fs/media");
        QTest::newRow("UDF disc, escaped blank") << media + "/MY MOVIE"
                                                 << "MY MOVIE";
        // Only UDF gives a label: the ISO disc has a by-label link (ISO_DISC) and the usb disk has
        // one too, yet both give an empty label here.
        QTest::newRow("ISO 9660 only") << media + "/iso"
                                       << "";
        QTest::newRow("empty drive") << "/dev/sr1"
                                     << "";
        QTest::newRow("labelled disk") << media + "/usb"
                                       << "";
        QTest::newRow("empty") << ""
                               << "";
    }
    void udfVolumeLabel()
    {
        QFETCH(QString, root);
        QTEST(::udfVolumeLabel(root), "label");
    }

    void labelsOfAnyVolume()
    {
        QCOMPARE(kxMountTable::volumeLabel(m_media + "/iso"), QStringLiteral("ISO_DISC"));
        // A path below a mount point gets that volume's label.
        QCOMPARE(kxMountTable::volumeLabel(m_media + "/usb/sub"), QStringLiteral("Backup"));
        // An NFS source has no by-label link, so no label is found.
        QCOMPARE(kxMountTable::volumeLabel(m_media + "/net"), QString());
    }

    void fileSystemName_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("name");
        const QString media = KxTestEnvironment::root() + QStringLiteral("/fs/media");
        // vfat is reported as "FAT". fuseblk takes its type from udev's ID_FS_TYPE, fuse.exfat
        // takes the subtype after "fuse.", and "MY MOVIEX" falls back to the root mount, which is
        // ext4.
        QTest::newRow("vfat") << media + "/stick/out"
                              << "FAT";
        QTest::newRow("exfat") << media + "/ex"
                               << "exfat";
        QTest::newRow("fuse block, udev knows") << media + "/usb/a/b"
                                                << "ntfs";
        QTest::newRow("fuse with subtype") << media + "/fusex"
                                           << "exfat";
        QTest::newRow("root") << media + "/MY MOVIEX"
                              << "ext4";
        QTest::newRow("disc") << media + "/MY MOVIE"
                              << "udf";
        QTest::newRow("network") << media + "/net/x"
                                 << "nfs4";
    }
    void fileSystemName()
    {
        QFETCH(QString, path);
        QTEST(kxMountTable::fileSystemName(path), "name");
    }

    void freeSpaceOfFoldersToBe()
    {
        const QString root = KxTestEnvironment::root();
        // Measures the real disk under the test root.
        QVERIFY(kxMountTable::bytesAvailable(root) > 0);
        // A folder that does not exist yet is measured on its nearest existing parent.
        QVERIFY(kxMountTable::bytesAvailable(root + "/not/yet/there") > 0);
    }

    void watcherReportsMountsThatComeAndGo()
    {
        kxMountTable table;
        QVERIFY(table.mountPoints().contains(m_media + "/MY MOVIE"));
        QSignalSpy added(&table, &kxMountTable::mountPointAdded);
        QSignalSpy removed(&table, &kxMountTable::mountPointRemoved);

        useTable(false, true); // the disc is ejected
        // refresh compares the new table with the mount points known so far and signals only the
        // differences.
        table.refresh();
        QCOMPARE(removed.count(), 1);
        QCOMPARE(removed.at(0).at(0).toString(), m_media + "/MY MOVIE");
        QCOMPARE(added.count(), 0);

        useTable(true, false); // disc back, stick pulled
        table.refresh();
        QCOMPARE(added.count(), 1);
        QCOMPARE(added.at(0).at(0).toString(), m_media + "/MY MOVIE");
        // The spy counts add up across refreshes: one removal from the ejection and one from the
        // pulled stick.
        QCOMPARE(removed.count(), 2);
        QCOMPARE(removed.at(1).at(0).toString(), m_media + "/stick");

        table.refresh(); // nothing changed
        QCOMPARE(added.count() + removed.count(), 3);
    }

    void watcherReadsTheSystemTable()
    {
        // Empty sources select the system's own table, where "/" is always mounted.
        kxMountTable::setSourcesForTest({});
        kxMountTable table;
        QVERIFY(table.mountPoints().contains(QStringLiteral("/")));
        useFixtureSources();
    }

    void discFolders_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("isFolder");
        QTest::addColumn<bool>("dvd");
        QTest::addColumn<bool>("bluray");
        QTest::newRow("VIDEO_TS") << "VIDEO_TS" << true << true << false;
        QTest::newRow("lower-case video_ts") << "video_ts" << true << true << false;
        // Per the data, a plain file named VIDEO_TS still counts as a DVD, and matching ignores
        // case. A longer name or AUDIO_TS alone does not count.
        QTest::newRow("file named VIDEO_TS") << "VIDEO_TS" << false << true << false;
        QTest::newRow("BDMV") << "BDMV" << true << false << true;
        QTest::newRow("lower-case bdav") << "bdav" << true << false << true;
        QTest::newRow("similar name") << "VIDEO_TS2" << true << false << false;
        QTest::newRow("AUDIO_TS only") << "AUDIO_TS" << true << false << false;
    }
    void discFolders()
    {
        QFETCH(QString, entry);
        QFETCH(bool, isFolder);
        // Each data row uses its own folder, named by its tag, so entries from earlier rows do not
        // carry over.
        const QString folder = KxTestEnvironment::root() + "/disc/" + QTest::currentDataTag();
        if (isFolder)
            QVERIFY(QDir().mkpath(folder + "/" + entry));
        else
            QVERIFY(kxTestWriteFile(folder + "/" + entry, "x"));
        QTEST(hasVideoTsFolder(folder), "dvd");
        QTEST(hasBdmvFolder(folder), "bluray");
    }

    void missingFolderHoldsNoDisc()
    {
        QVERIFY(!hasVideoTsFolder(KxTestEnvironment::root() + "/nowhere"));
        QVERIFY(!hasBdmvFolder(KxTestEnvironment::root() + "/nowhere"));
    }

    void writableFolderKeepsExistingProbeNames()
    {
        const QString folder = KxTestEnvironment::root() + QStringLiteral("/writable");
        // Both names are taken before the check, so isFolderWritable has to probe with another
        // name and must leave these files as they are.
        QVERIFY(kxTestWriteFile(folder + "/1.temp", "mine"));
        QVERIFY(kxTestWriteFile(folder + "/1(0).temp", "mine too"));
        QVERIFY(isFolderWritable(folder));
        // The two files are untouched and the probe is gone.
        QCOMPARE(QDir(folder).entryList(QDir::Files, QDir::Name),
                 (QStringList{"1(0).temp", "1.temp"}));
        QFile first(folder + "/1.temp");
        QVERIFY(first.open(QIODevice::ReadOnly));
        QCOMPARE(first.readAll(), QByteArray("mine"));

        // A link in place of the probe name is never written through.
        const QString target = KxTestEnvironment::root() + QStringLiteral("/linktarget");
        QVERIFY(kxTestWriteFile(target, "keep"));
        // The next candidate probe name is a symbolic link to a file outside the folder, and the
        // target keeps its content.
        QVERIFY(QFile::link(target, folder + "/1(1).temp"));
        QVERIFY(isFolderWritable(folder));
        QFile kept(target);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), QByteArray("keep"));
        // The three entries are the two files and the link; no probe is left behind.
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::System, QDir::Name).size(), 3);
    }

    void unwritableFolders_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::newRow("missing") << KxTestEnvironment::root() + "/no/such/folder";
        QTest::newRow("kernel folder") << "/proc/self";
    }
    void unwritableFolders()
    {
        QFETCH(QString, folder);
        // The listing before and after shows that the failed check created nothing.
        const QStringList before = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden);
        QVERIFY(!isFolderWritable(folder));
        QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden), before);
    }

    void readOnlyFileSystem()
    {
        // Permissions do not bind the superuser, a read-only file system binds everyone. A
        // child process gets a mount namespace of its own (inside a user namespace, so no
        // privilege is needed), covers the folder with a read-only file system there and asks.
        const QString folder = KxTestEnvironment::root() + QStringLiteral("/readonly");
        QVERIFY(QDir().mkpath(folder));
        const int answer = writableInChild(folder, [](const QByteArray& path) {
            // A user namespace allows a private mount namespace without privilege. Making "/"
            // recursively private keeps the read-only tmpfs from propagating to the parent's
            // mounts.
            return ::unshare(CLONE_NEWUSER | CLONE_NEWNS) == 0 &&
                   ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
                   ::mount("none", path.constData(), "tmpfs", MS_RDONLY, nullptr) == 0;
        });
        // -1 means the namespace or the mount could not be set up in the child.
        QVERIFY2(answer >= 0, "no read-only file system could be set up for the child");
        QCOMPARE(answer, 0);
        // The folder outside the child's namespace stays writable and untouched.
        QVERIFY(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
        QVERIFY(isFolderWritable(folder));
    }

    void failedWriteLeavesTheEmptyProbe()
    {
        // A child process may create files but not write a single byte into them (a file size
        // limit of 0), so the probe is made and its write fails.
        const QString folder = KxTestEnvironment::root() + QStringLiteral("/sizelimited");
        QVERIFY(QDir().mkpath(folder));
        const int answer = writableInChild(folder, [](const QByteArray&) {
            ::signal(SIGXFSZ, SIG_IGN);
            struct rlimit limit;
            if (::getrlimit(RLIMIT_FSIZE, &limit) != 0)
                return false;
            limit.rlim_cur = 0;
            return ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
        });
        QVERIFY2(answer >= 0, "no file size limit could be set for the child");
        QCOMPARE(answer, 0);
        // The probe file is created but stays at zero bytes and is not removed.
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"1.temp"});
        QCOMPARE(QFileInfo(folder + QStringLiteral("/1.temp")).size(), 0);
    }

    void toBackslashes()
    {
        // Each slash becomes a backslash, and existing backslashes are kept; an empty string stays
        // empty.
        QCOMPARE(::toBackslashes(QStringLiteral("/a\\b/c/")), QStringLiteral("\\a\\b\\c\\"));
        QCOMPARE(::toBackslashes(QString()), QString());
    }
};

KX_TEST_MAIN(TestFileSystem)
#include "tst_filesystem.moc"
