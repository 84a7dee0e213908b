#include "tests/support/kxtestharness.h"

#include "app/kxproductinfo.h"
#include "app/kxsrcmgr.h"
#include "tests/widgets/kxwidgettests.h"
#include "widgets/kxaboutdlg.h"

#include <QLabel>

// The About box by the company's title: one brand names its own rights holder and shows no
// product picture; every other shows the configured company and the skin's About picture.
class TestKxAboutBrand : public QObject
{
    Q_OBJECT

private slots:
    // The rows after the first differ from the special title only in letter case or by extra
    // words, and all of them fall back to the configured full name and show the picture.
    void rightsHolderAndPictureByCompanyTitle_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("rights");
        QTest::addColumn<bool>("picture");
        QTest::newRow("Tovrel") << "Tovrel"
                                << "Copyright (C) 2019-2026 Tovrelix. All rights reserved."
                                << false;
        QTest::newRow("another title")
            << "Acme"
            << "Copyright (C) 2019-2026 Configured Name Ltd. All rights reserved." << true;
        // Only the exact title counts.
        QTest::newRow("title in other letters")
            << "TOVREL"
            << "Copyright (C) 2019-2026 Configured Name Ltd. All rights reserved." << true;
        QTest::newRow("longer title")
            << "Tovrel Labs"
            << "Copyright (C) 2019-2026 Configured Name Ltd. All rights reserved." << true;
    }
    void rightsHolderAndPictureByCompanyTitle()
    {
        QFETCH(QString, title);
        QFETCH(QString, rights);
        QFETCH(bool, picture);
        // Starts each row from default singletons so that no earlier row's product data carries
        // over.
        kxTestResetFramework();
        const QString xml =
            QStringLiteral("<Config><Company><Title>%1</Title>"
                           "<FullName>Configured Name Ltd</FullName><FoundYear>2019</FoundYear>"
                           "<ToYear>2026</ToYear></Company><Product><Name>Tool</Name>"
                           "<Version>1.0</Version></Product></Config>")
                .arg(title);
        kxTestMakeAppDir(QStringLiteral("about"), xml);
        kxProductInfo::instance()->loadProductXml(xml);
        // The folder exists by now. When the picture is shown, only its centre pixel is checked,
        // and it must be this colour.
        kxMakeSolidPicture(kxSrcMgr::cfgDir() + QStringLiteral("/about.png"), QSize(476, 138),
                           Qt::darkCyan);

        kxAboutDlg about;
        QCOMPARE(about.findChild<QLabel*>(QStringLiteral("labelCopyright"))->text(), rights);
        QCOMPARE(kxAboutDlg::rightsLine(), rights);
        const QPixmap shown = about.findChild<QLabel*>(QStringLiteral("lblAboutImage"))->pixmap();
        QCOMPARE(!shown.isNull(), picture);
        if (picture)
            QCOMPARE(shown.toImage().pixelColor(shown.width() / 2, shown.height() / 2),
                     QColor(Qt::darkCyan));
    }
};

KX_TEST_MAIN(TestKxAboutBrand)
#include "tst_kxaboutbrand.moc"
