/*
 * Checks ATISupportNotifyDlg: when the static isWanted allows the notice, how each way of leaving
 * the notice records its "do not show again" box, and the link built from the product's address.
 * The product is loaded from inline XML, and the preference is read straight from kxSettings. init
 * clears the stores before each case and cleanup resets the acceleration probe answers, so no case
 * sees another case's preference or card.
 */
#include "tests/support/kxtestharness.h"

#include "app/kxproductinfo.h"
#include "app/kxsettings.h"
#include "conversion/tcaccelerationprobe.h"
#include "mainwindow/atisupportnotifydlg.h"
#include "mainwindow/tcpreferences.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>

namespace {
// The load must succeed, or the case fails here.
void useProduct(const QString& xml)
{
    kxTestResetFramework();
    QVERIFY(kxProductInfo::instance()->loadProductExtendXml(xml));
}

// Returns the raw value under the stored key: an invalid QVariant when nothing is stored, whose
// toString is empty.
QVariant storedPreference()
{
    return kxSettings::instance()->value(QStringLiteral("Conversion/ATISupportShowAtStartUp"));
}
} // namespace

class TestATISupportNotifyDlg : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        kxTestClearStores();
        // The address carries an escaped ampersand, so linkShowsTheProductsAddress can see how it
        // reaches the label.
        useProduct(QStringLiteral("<E><Param name=\"showATIControls\" value=\"1\"/>"
                                  "<Param name=\"aboutATIUrl\" "
                                  "value=\"https://example.invalid/amd?a=1&amp;b=2\"/></E>"));
    }
    void cleanup() { resetAccelerationProbesForTest(); }

    // Only the first two rows are wanted. The notice needs showATIControls equal to 1 (not 0 and
    // not "yes"), a supported card, a driver that is not ready, and a stored preference that is
    // not false.
    void wantedOnlyForASupportedCardWithoutDriver_data()
    {
        QTest::addColumn<QString>("showATIControls");
        QTest::addColumn<QVariant>("preference"); // invalid: nothing stored
        QTest::addColumn<bool>("cardSupported");
        QTest::addColumn<bool>("driverReady");
        QTest::addColumn<bool>("wanted");
        QTest::newRow("all hold") << "1" << QVariant() << true << false << true;
        QTest::newRow("preference on") << "1" << QVariant(true) << true << false << true;
        QTest::newRow("turned off") << "1" << QVariant(false) << true << false << false;
        QTest::newRow("driver ready") << "1" << QVariant() << true << true << false;
        QTest::newRow("card unsupported") << "1" << QVariant() << false << false << false;
        QTest::newRow("controls hidden") << "0" << QVariant() << true << false << false;
        QTest::newRow("controls not a number") << "yes" << QVariant() << true << false << false;
    }
    void wantedOnlyForASupportedCardWithoutDriver()
    {
        QFETCH(QString, showATIControls);
        QFETCH(QVariant, preference);
        QFETCH(bool, cardSupported);
        QFETCH(bool, driverReady);
        // Replaces init's product with one whose only parameter is showATIControls.
        useProduct(QStringLiteral("<E><Param name=\"showATIControls\" value=\"%1\"/></E>")
                       .arg(showATIControls));
        if (preference.isValid())
            setAtiSupportShowAtStartUp(preference.toBool());
        setAtiProbeAnswersForTest(cardSupported, driverReady);
        // QTEST compares against the "wanted" column, which is not fetched.
        QTEST(ATISupportNotifyDlg::isWanted(), "wanted");
    }

    // The box shows the negation of the stored preference: a stored false shows it ticked. OK
    // stores true for an unticked box and false for a ticked one, while Escape and close store
    // nothing.
    void okRecordsTheBoxOtherWaysOutRecordNothing_data()
    {
        QTest::addColumn<QVariant>("preference"); // before; invalid: nothing stored
        QTest::addColumn<bool>("boxShown");       // the box as the notice opens
        QTest::addColumn<bool>("tick");           // click the box before leaving
        QTest::addColumn<QString>("leave");       // "ok", "escape" or "close"
        QTest::addColumn<QString>("after");       // stored afterwards ("" nothing)
        QTest::newRow("OK, box left unticked") << QVariant() << false << false << "ok"
                                               << "true";
        QTest::newRow("OK, box ticked") << QVariant() << false << true << "ok"
                                        << "false";
        QTest::newRow("OK, box unticked again") << QVariant(false) << true << true << "ok"
                                                << "true";
        QTest::newRow("Escape after ticking") << QVariant() << false << true << "escape"
                                              << "";
        QTest::newRow("close after ticking") << QVariant() << false << true << "close"
                                             << "";
    }
    void okRecordsTheBoxOtherWaysOutRecordNothing()
    {
        QFETCH(QVariant, preference);
        QFETCH(bool, boxShown);
        QFETCH(bool, tick);
        QFETCH(QString, leave);
        QFETCH(QString, after);
        if (preference.isValid())
            setAtiSupportShowAtStartUp(preference.toBool());
        ATISupportNotifyDlg notice;
        notice.show();
        auto* box = notice.findChild<QCheckBox*>(QStringLiteral("chkHideThisMsg"));
        QCOMPARE(box->text(), QStringLiteral("Do not show this message again"));
        QCOMPARE(box->isChecked(), boxShown);
        if (tick)
            box->click();
        if (leave == QLatin1String("ok"))
            notice.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))
                ->button(QDialogButtonBox::Ok)
                ->click();
        else if (leave == QLatin1String("escape"))
            QTest::keyClick(&notice, Qt::Key_Escape);
        else
            notice.close();
        QVERIFY(!notice.isVisible());
        // OK accepts the notice; Escape and close reject it.
        QCOMPARE(notice.result(),
                 int(leave == QLatin1String("ok") ? QDialog::Accepted : QDialog::Rejected));
        // When nothing is recorded, the earlier value stays (as its string), or the text is empty
        // if there was none, which matches an invalid storedPreference.
        const QString expected =
            preference.isValid() && after.isEmpty() ? preference.toString() : after;
        QCOMPARE(storedPreference().toString(), expected);
    }

    void linkShowsTheProductsAddress()
    {
        ATISupportNotifyDlg notice;
        auto* link = notice.findChild<QLabel*>(QStringLiteral("labelATISupport"));
        // The address appears still escaped, both as the href and as the shown text, and
        // openExternalLinks lets Qt open it outside the program.
        QCOMPARE(link->text(), QStringLiteral("<a href=\"https://example.invalid/amd?a=1&amp;b=2\">"
                                              "https://example.invalid/amd?a=1&amp;b=2</a>"));
        QVERIFY(link->openExternalLinks());
        QVERIFY(notice.findChild<QLabel*>(QStringLiteral("label"))
                    ->text()
                    .startsWith(QStringLiteral("In order to use the AMD APP technology")));
    }
};

KX_TEST_MAIN(TestATISupportNotifyDlg)
#include "tst_atisupportnotifydlg.moc"
