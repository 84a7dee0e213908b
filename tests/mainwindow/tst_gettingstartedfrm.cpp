/*
 * Builds GettingStartedFrm pages under different sets of product switches and checks which note
 * rows and buttons are visible, how the page takes drops, and that its buttons take no focus.
 * setSwitches loads the switches into kxProductInfo before each page is built, since the page
 * decides its rows from them. visibleRows and shown test visibility relative to the page, so the
 * page never has to be shown on screen.
 */
#include "tests/support/kxtestharness.h"

#include "app/kxproductinfo.h"
#include "mainwindow/gettingstartedfrm.h"

#include <QAbstractButton>
#include <QFrame>
#include <QMimeData>
#include <QSignalSpy>
#include <QUrl>

namespace {
// visibleRows reports names in this order, so each expected list in rowsByProduct_data must follow
// it.
const QStringList kRows{"frmVideoNote1", "frmDVDNote1",  "frmBDNote1",   "frmMediaNote1",
                        "frmEditNote2",  "frmEditNote3", "frmEditNote4", "frmEditNote",
                        "frmEditNote1",  "frmNoEdit2",   "frmHaveEdit3", "frmNoEdit3",
                        "frmHaveEdit4"};

// Product switches given as "name=1 name=1 ...".
void setSwitches(const QString& switches)
{
    // For example "enableVideoInput notEnableEdit" gives <E><Param name="enableVideoInput"
    // value="1"/><Param name="notEnableEdit" value="1"/></E>, and an empty string gives <E></E>.
    QString xml = QStringLiteral("<E>");
    // SkipEmptyParts keeps doubled spaces and the empty switch string from adding a nameless
    // parameter.
    for (const QString& name : switches.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        xml += QStringLiteral("<Param name=\"%1\" value=\"1\"/>").arg(name);
    xml += QStringLiteral("</E>");
    // QVERIFY inside a void helper records the failure and returns from the helper only.
    QVERIFY(kxProductInfo::instance()->loadProductExtendXml(xml));
}

QStringList visibleRows(GettingStartedFrm& page)
{
    QStringList visible;
    for (const QString& name : kRows) {
        auto* row = page.findChild<QFrame*>(name);
        // isVisibleTo answers as if the page were shown; frames that do not exist are skipped
        // rather than failing.
        if (row && row->isVisibleTo(&page))
            visible << name;
    }
    return visible;
}

bool shown(GettingStartedFrm& page, const char* name)
{
    // A widget that does not exist counts as not shown.
    QWidget* widget = page.findChild<QWidget*>(QLatin1String(name));
    return widget && widget->isVisibleTo(&page);
}
} // namespace

class TestGettingStartedFrm : public QObject
{
    Q_OBJECT

private slots:
    // Resets the product switches, so those loaded by one test do not leak into the next.
    void init() { kxTestResetFramework(); }

    void rowsByProduct_data();
    void rowsByProduct();
    void threeDButtonFollowsItsSwitch();
    void sourceButtonsOfTheMediaRow();
    void drops();
    void recipeButtonsTakeNoFocus();
};

void TestGettingStartedFrm::rowsByProduct_data()
{
    QTest::addColumn<QString>("switches");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("files, single-page editor")
        << "enableVideoInput"
        << QStringList{"frmVideoNote1", "frmEditNote2", "frmHaveEdit3", "frmHaveEdit4"};
    QTest::newRow("files, no editing") << "enableVideoInput notEnableEdit"
                                       << QStringList{"frmVideoNote1", "frmNoEdit2", "frmNoEdit3"};
    QTest::newRow("discs only") << "enableDVDInput enableBDInput"
                                << QStringList{"frmDVDNote1", "frmEditNote4", "frmHaveEdit3",
                                               "frmHaveEdit4"};
    QTest::newRow("Blu-ray only") << "enableBDInput"
                                  << QStringList{"frmBDNote1", "frmEditNote2", "frmHaveEdit3",
                                                 "frmHaveEdit4"};
    QTest::newRow("files and DVD")
        << "enableVideoInput enableDVDInput"
        << QStringList{"frmMediaNote1", "frmEditNote4", "frmHaveEdit3", "frmHaveEdit4"};
    QTest::newRow("audio, tabbed editor")
        << "enableVideoInput isOnlyAudioOutput varelleProduct"
        << QStringList{"frmVideoNote1", "frmEditNote1", "frmHaveEdit3", "frmHaveEdit4"};
    QTest::newRow("audio, single-page editor")
        << "enableVideoInput isOnlyAudioOutput"
        << QStringList{"frmVideoNote1", "frmEditNote3", "frmHaveEdit3", "frmHaveEdit4"};
    QTest::newRow("tabbed editor, three sources, audio")
        << "enableVideoInput enableDVDInput enableBDInput varelleProduct isOnlyAudioOutput"
        << QStringList{"frmMediaNote1", "frmEditNote", "frmHaveEdit3", "frmHaveEdit4"};
    QTest::newRow("tabbed editor, no editing")
        << "enableVideoInput varelleProduct notEnableEdit"
        << QStringList{"frmVideoNote1", "frmNoEdit2", "frmNoEdit3"};
    // With no source switch at all, all four source notes are shown.
    QTest::newRow("no source switch")
        << "" << QStringList{"frmVideoNote1", "frmDVDNote1",  "frmBDNote1",  "frmMediaNote1",
                             "frmEditNote4",  "frmHaveEdit3", "frmHaveEdit4"};
}

void TestGettingStartedFrm::rowsByProduct()
{
    QFETCH(QString, switches);
    QFETCH(QStringList, rows);
    setSwitches(switches);
    GettingStartedFrm page;
    QCOMPARE(visibleRows(page), rows);
    // The two logos stay hidden under every switch set.
    QVERIFY(!shown(page, "lblCUDALogo"));
    QVERIFY(!shown(page, "lblATILogo"));
    QCOMPARE(page.contextMenuPolicy(), Qt::CustomContextMenu);
    QVERIFY(page.acceptDrops());
}

void TestGettingStartedFrm::threeDButtonFollowsItsSwitch()
{
    setSwitches(QStringLiteral("enableVideoInput varelleProduct"));
    GettingStartedFrm plain;
    QVERIFY(shown(plain, "lblBtnTrim") && shown(plain, "label_6") && shown(plain, "lblBtnEdit"));
    QVERIFY(!shown(plain, "label_4") && !shown(plain, "lblBtn3D"));
    // The reset clears the first page's switches before the second set is loaded.
    kxTestResetFramework();
    setSwitches(QStringLiteral("enableVideoInput varelleProduct enableShow3DSettings"));
    GettingStartedFrm threeD;
    QVERIFY(shown(threeD, "label_4") && shown(threeD, "lblBtn3D"));
}

void TestGettingStartedFrm::sourceButtonsOfTheMediaRow()
{
    setSwitches(QStringLiteral("enableVideoInput enableBDInput"));
    GettingStartedFrm page;
    QVERIFY(shown(page, "lblBtnAddFile_2"));
    QVERIFY(shown(page, "lblBtnLoadDVD_2"));
}

void TestGettingStartedFrm::drops()
{
    GettingStartedFrm page;
    QSignalSpy dropped(&page, &GettingStartedFrm::fileDropped);
    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(QStringLiteral("/v/c.mp4")),
                   QUrl::fromLocalFile(QStringLiteral("/v/a.mp4")),
                   QUrl(QStringLiteral("http://example.invalid/b.mp4"))});
    // The enter event offers copy and link; the page is expected to pick copy.
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction | Qt::LinkAction, &files, Qt::LeftButton,
                          Qt::NoModifier);
    QApplication::sendEvent(&page, &enter);
    QVERIFY(enter.isAccepted());
    QCOMPARE(enter.dropAction(), Qt::CopyAction);
    QDropEvent drop(QPoint(5, 5), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&page, &drop);
    QVERIFY(drop.isAccepted());
    QCOMPARE(dropped.count(), 1);
    // The list keeps the drop order (c before a), and the non-local URL turns into an empty string
    // instead of being dropped.
    QCOMPARE(dropped.at(0).at(0).toStringList(),
             QStringList({QStringLiteral("/v/c.mp4"), QStringLiteral("/v/a.mp4"), QString()}));

    QMimeData text;
    text.setText(QStringLiteral("/v/a.mp4"));
    QDragEnterEvent textEnter(QPoint(5, 5), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    // Acceptance is cleared before sending, so any acceptance seen afterwards comes from the page
    // alone.
    textEnter.setAccepted(false);
    QApplication::sendEvent(&page, &textEnter);
    QVERIFY(!textEnter.isAccepted());
    QDropEvent textDrop(QPoint(5, 5), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    textDrop.setAccepted(false);
    QApplication::sendEvent(&page, &textDrop);
    QVERIFY(!textDrop.isAccepted());
    // Still one: the plain-text drop emitted nothing.
    QCOMPARE(dropped.count(), 1);
}

void TestGettingStartedFrm::recipeButtonsTakeNoFocus()
{
    GettingStartedFrm page;
    const auto buttons = page.findChildren<QAbstractButton*>();
    // findChildren searches the whole tree and counts hidden buttons too.
    QCOMPARE(buttons.size(), 20); // eighteen recipe buttons and the two hidden logos
    for (QAbstractButton* button : buttons)
        QCOMPARE(button->focusPolicy(), Qt::NoFocus);
}

KX_TEST_MAIN(TestGettingStartedFrm)
#include "tst_gettingstartedfrm.moc"
