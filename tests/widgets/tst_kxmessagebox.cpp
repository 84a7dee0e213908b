/*
 * Exercises kxMessageBox: its static question, warning and information helpers, the rule that
 * picks a default button, skin icons with style fallbacks, icon size under a DPI scale, its form
 * object names and the escaping of outside text. The modal tests register a callback with
 * kxOnNextMessageBox before calling a static helper. The callback gets the box while it is shown,
 * inspects it and must close it, or the blocking call never returns. cleanup clears the DPI scale
 * override after every test, so the 1.25 set by iconSide does not reach later tests.
 */
#include "tests/support/kxtestharness.h"

#include "app/kxsrcmgr.h"
#include "tests/widgets/kxwidgettests.h"
#include "widgets/kxmessagebox.h"
#include "widgets/kxwidgetframe.h"
#include "widgets/kxwintitlebar.h"

#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QStyle>
#include <QTextDocument>
#include <QTimer>

#include <functional>

namespace {
// Converts the int to a StandardButton and asks the button box for that button. The result is null
// when the box does not hold it.
QPushButton* pushFor(kxMessageBox* box, int button)
{
    return box->buttonBox()->button(QDialogButtonBox::StandardButton(button));
}

// Reads the pixmap of the "labelicon" label. The image is null when no icon is shown.
QImage shown(kxMessageBox* box)
{
    return box->findChild<QLabel*>(QStringLiteral("labelicon"))->pixmap().toImage();
}

// A single colour fills every pixel, so after scaling any sampled pixel tells which icon is shown.
QIcon solidIcon(const QColor& color)
{
    QPixmap pixmap(64, 64);
    pixmap.fill(color);
    return QIcon(pixmap);
}
} // namespace

class TestMessageBox : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { kxSrcMgr::setDpiScaleForTest(0); }

    void resultIsPressedButton_data()
    {
        QTest::addColumn<int>("buttons");
        QTest::addColumn<int>("press");
        // The numbers are QMessageBox::StandardButton flags (Ok 0x400, Yes 0x4000, No 0x10000,
        // Cancel 0x400000), and buttons is their OR. For example, Yes/No/Cancel is 0x414000.
        QTest::newRow("Ok") << 0x400 << 0x400;
        QTest::newRow("Yes of Yes/No") << 0x14000 << 0x4000;
        QTest::newRow("No of Yes/No") << 0x14000 << 0x10000;
        QTest::newRow("Yes of Yes/No/Cancel") << 0x414000 << 0x4000;
        QTest::newRow("No of Yes/No/Cancel") << 0x414000 << 0x10000;
        QTest::newRow("Cancel of Yes/No/Cancel") << 0x414000 << 0x400000;
        QTest::newRow("Ok of Ok/Cancel") << 0x400400 << 0x400;
        QTest::newRow("Cancel of Ok/Cancel") << 0x400400 << 0x400000;
        QTest::newRow("Yes alone") << 0x4000 << 0x4000;
    }
    void resultIsPressedButton()
    {
        QFETCH(int, buttons);
        QFETCH(int, press);
        QStringList seen;
        kxOnNextMessageBox([&](kxMessageBox* box) {
            for (QAbstractButton* b : box->buttonBox()->buttons())
                seen << QString::number(int(box->buttonBox()->standardButton(b)), 16);
            pushFor(box, press)->click();
        });
        const int result = kxMessageBox::question(
            nullptr, QStringLiteral("Title"), QStringLiteral("Text"),
            QMessageBox::StandardButtons(buttons), QMessageBox::NoButton, QMessageBox::Cancel);
        QCOMPARE(result, press);
        // The number of set bits equals the number of buttons asked for: 0x414000 has three 1
        // bits, so exactly three buttons and no extra ones.
        QCOMPARE(seen.size(), QString::number(buttons, 2).count(QLatin1Char('1')));
    }

    void escapeAndCloseGiveZero_data()
    {
        QTest::addColumn<bool>("useEscape");
        QTest::newRow("Escape") << true;
        QTest::newRow("close") << false;
    }
    void escapeAndCloseGiveZero()
    {
        QFETCH(bool, useEscape);
        kxOnNextMessageBox([useEscape](kxMessageBox* box) {
            if (useEscape)
                QTest::keyClick(box, Qt::Key_Escape);
            else
                box->close();
        });
        // Escape and close both give 0, not Cancel or any shown button.
        QCOMPARE(kxMessageBox::warning(nullptr, QStringLiteral("T"), QStringLiteral("x"),
                                       QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes,
                                       QMessageBox::Cancel),
                 0);
    }

    void defaultButtonRule_data()
    {
        QTest::addColumn<int>("buttons");
        QTest::addColumn<int>("given");
        QTest::addColumn<int>("expectedDefault"); // 0: no default button
        QTest::newRow("Ok, none given") << 0x400 << 0 << 0x400;
        QTest::newRow("Ok, Ok given") << 0x400 << 0x400 << 0x400;
        // Yes/No with no default given gets no default button, while Ok/Cancel with none given
        // defaults to Ok.
        QTest::newRow("Yes/No, none given") << 0x14000 << 0 << 0;
        QTest::newRow("Yes/No, No given") << 0x14000 << 0x10000 << 0x10000;
        QTest::newRow("Yes/No/Cancel, Yes given") << 0x414000 << 0x4000 << 0x4000;
        QTest::newRow("Ok/Cancel, none given") << 0x400400 << 0 << 0x400;
        // The rule leaves the buttons alone; the button box then promotes its accept button
        // when it shows, as it always does.
        QTest::newRow("Ok only, No given") << 0x400 << 0x10000 << 0x400;
        // Save (0x800) and Open (0x2000) with none given expect Save as the default.
        QTest::newRow("Save/Open, none given") << 0x2800 << 0 << 0x800;
        QTest::newRow("Yes alone, none given") << 0x4000 << 0 << 0;
    }
    void defaultButtonRule()
    {
        QFETCH(int, buttons);
        QFETCH(int, given);
        QFETCH(int, expectedDefault);
        QStringList defaults;
        bool focused = false;
        int closeWith = 0;
        kxOnNextMessageBox([&](kxMessageBox* box) {
            for (QAbstractButton* b : box->buttonBox()->buttons()) {
                auto* push = qobject_cast<QPushButton*>(b);
                // Each button is assumed to be a QPushButton, so the cast result is used without a
                // check.
                if (push->isDefault()) {
                    const int value = int(box->buttonBox()->standardButton(push));
                    defaults << QString::number(value, 16);
                    focused = box->focusWidget() == push;
                }
            }
            // Enter presses the default button, and nothing when there is none.
            QTest::keyClick(box, Qt::Key_Return);
            // The box is still open only when Enter found no default. The test then clicks the
            // first button and records its value, so the result can still be compared.
            if (box->isVisible()) {
                closeWith =
                    int(box->buttonBox()->standardButton(box->buttonBox()->buttons().first()));
                box->buttonBox()->buttons().first()->click();
            }
        });
        const int result =
            kxMessageBox::information(nullptr, QStringLiteral("T"), QStringLiteral("x"),
                                      QMessageBox::StandardButtons(buttons),
                                      QMessageBox::StandardButton(given), QMessageBox::Cancel);
        // With a default, exactly one button is marked, Enter closed the box before the fallback
        // click (closeWith stays 0), and the result is that button. Without one, the result is
        // whatever the first button returns.
        if (expectedDefault) {
            QCOMPARE(defaults, QStringList{QString::number(expectedDefault, 16)});
            // The rule's choice also takes the keyboard focus.
            if (given == 0 || given == expectedDefault)
                QVERIFY(focused);
            QCOMPARE(result, expectedDefault);
            QCOMPARE(closeWith, 0);
        } else {
            QVERIFY(defaults.isEmpty());
            QCOMPARE(result, closeWith);
        }
    }

    void defaultNotAmongButtons()
    {
        kxMessageBox box;
        box.setStandardButtons(QMessageBox::Ok);
        // No is not among the buttons, so the request is ignored and Ok stays unmarked. An
        // explicit Ok is then honoured. The box is never shown, so the button box's promotion on
        // show cannot hide the difference.
        box.setDefaultButton(QMessageBox::No);
        QVERIFY(!pushFor(&box, QMessageBox::Ok)->isDefault());
        box.setDefaultButton(QMessageBox::Ok);
        QVERIFY(pushFor(&box, QMessageBox::Ok)->isDefault());
    }

    void iconsWithFallbacks_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("standard"); // the style's pixmap when no skin icon, -1 none
        QTest::newRow("none") << 0 << -1;
        QTest::newRow("information") << 1 << int(QStyle::SP_MessageBoxInformation);
        QTest::newRow("warning") << 2 << int(QStyle::SP_MessageBoxWarning);
        QTest::newRow("critical") << 3 << int(QStyle::SP_MessageBoxCritical);
        QTest::newRow("question") << 4 << int(QStyle::SP_MessageBoxQuestion);
        // The ok and wrong kinds have no style fallback, and 7 lies outside the known kinds. All
        // three show nothing until a skin icon exists.
        QTest::newRow("ok") << 5 << -1;
        QTest::newRow("wrong") << 6 << -1;
        QTest::newRow("out of range") << 7 << -1;
    }
    void iconsWithFallbacks()
    {
        QFETCH(int, kind);
        QFETCH(int, standard);
        kxMessageBox box;
        box.setIconKind(kind);
        // The kind is stored as given even when out of range: 7 reads back as 7.
        QCOMPARE(box.iconKind(), kind);
        if (standard < 0) {
            QVERIFY(shown(&box).isNull());
        } else {
            const QIcon expected = box.style()->standardIcon(QStyle::StandardPixmap(standard));
            QVERIFY(!expected.isNull());
            // The style fallback is drawn at 32x32.
            QCOMPARE(shown(&box), expected.pixmap(32, 32).toImage());
        }

        // Skin icons win for every kind from 1 to 6.
        const char* const names[] = {"iconInformation", "iconWarning", "iconCritical",
                                     "iconQuestion",    "iconOK",      "iconWrong"};
        // setProperty returns true only for declared properties, so this also checks that the six
        // icon properties exist. The colours differ per kind: k=1 gives (40,20,20) and k=6 gives
        // (240,20,20).
        for (int k = 1; k <= 6; ++k)
            QVERIFY(box.setProperty(names[k - 1], solidIcon(QColor(40 * k, 20, 20))));
        // The kind is not set again here, so a matching skin icon must replace the shown one as
        // soon as it is set. Kinds 0 and 7 stay empty.
        if (kind >= 1 && kind <= 6) {
            QCOMPARE(shown(&box).size(), QSize(32, 32));
            QCOMPARE(shown(&box).pixelColor(10, 10), QColor(40 * kind, 20, 20));
        } else {
            QVERIFY(shown(&box).isNull());
        }
    }

    void iconSide()
    {
        // At scale 1.25 the 32-pixel icon becomes 32 × 1.25 = 40.
        kxSrcMgr::setDpiScaleForTest(1.25);
        kxMessageBox box;
        box.setIconInformation(solidIcon(Qt::cyan));
        box.setIconKind(1);
        QCOMPARE(shown(&box).size(), QSize(40, 40));
        // A new iconSize does not redraw the current icon. It applies only on the next
        // setIconKind, giving a square of 48x48 that is not multiplied by the 1.25 scale.
        QVERIFY(box.setProperty("iconSize", QSize(48, 20)));
        QCOMPARE(shown(&box).size(), QSize(40, 40));
        box.setIconKind(1);
        QCOMPARE(shown(&box).size(), QSize(48, 48));
    }

    void skinIconChangesWhileShown()
    {
        QColor before;
        QColor afterSameKind;
        QColor afterOtherKind;
        int modalCount = -1;
        int flags = 0;
        QString title;
        kxOnNextMessageBox([&](kxMessageBox* box) {
            // Inside the callback the box counts as one open modal dialog. Before the call the
            // count is 0.
            modalCount = kxDialogBase::openModalCount();
            flags = int(box->windowFlags());
            // The title passed to the helper appears in the frame's title bar.
            title = qobject_cast<kxWinTitleBar*>(box->frame()->titleBar())->title();
            box->setIconInformation(solidIcon(Qt::green));
            before = shown(box).pixelColor(5, 5);
            // A new warning icon leaves the shown information icon green. Setting the information
            // icon again replaces it at once with blue.
            box->setIconWarning(solidIcon(Qt::red));
            afterOtherKind = shown(box).pixelColor(5, 5);
            box->setIconInformation(solidIcon(Qt::blue));
            afterSameKind = shown(box).pixelColor(5, 5);
            // accept closes the box so the static helper returns.
            box->accept();
        });
        QCOMPARE(kxDialogBase::openModalCount(), 0);
        kxMessageBox::information(nullptr, QStringLiteral("Clipwright"), QStringLiteral("Done."));
        QCOMPARE(modalCount, 1);
        QCOMPARE(flags, 0x40803);
        QCOMPARE(title, QStringLiteral("Clipwright"));
        QCOMPARE(before, QColor(Qt::green));
        QCOMPARE(afterOtherKind, QColor(Qt::green));
        QCOMPARE(afterSameKind, QColor(Qt::blue));
    }

    void formContract()
    {
        kxMessageBox box;
        QCOMPARE(box.objectName(), QStringLiteral("kxMessageBox"));
        // These frame names must exist as QFrame children of the box.
        for (const char* name :
             {"kxDialogExClient", "frmContent", "frmContentContainer", "frmButtonBoxBackGround"})
            QVERIFY2(box.findChild<QFrame*>(QString::fromLatin1(name)), name);
        QWidget* bar = box.frame()->titleBar();
        // The title bar sits first in the client frame's layout.
        QCOMPARE(box.findChild<QFrame*>(QStringLiteral("kxDialogExClient"))->layout()->indexOf(bar),
                 0);
        // No close-button hint: the box is answered with its own buttons.
        QVERIFY(bar->findChild<QWidget*>(QStringLiteral("btnClose"))->isHidden());
        auto* info = box.findChild<QLabel*>(QStringLiteral("labelinfo"));
        QVERIFY(info->wordWrap());
        QVERIFY(info->openExternalLinks());
        // A freshly built box offers only Ok.
        QCOMPARE(box.buttonBox()->standardButtons(), QDialogButtonBox::Ok);
    }

    void textFromOutsideIsEscaped()
    {
        // The name holds a link, an ampersand and bold tags, all of which must appear literally.
        const QString name =
            QStringLiteral("<a href=\"http://example.invalid/\">clip</a> & <b>x</b>.mp4");
        kxMessageBox box;
        // fromPlainText turns the text into HTML, so the label still looks like rich text.
        // Rendering it back gives the original characters, and no live link remains.
        box.setText(kxMessageBox::fromPlainText(QStringLiteral("Failed: ") + name));
        auto* info = box.findChild<QLabel*>(QStringLiteral("labelinfo"));
        QVERIFY(Qt::mightBeRichText(info->text()));
        QTextDocument doc;
        doc.setHtml(info->text());
        QCOMPARE(doc.toPlainText(), QStringLiteral("Failed: ") + name);
        QVERIFY(!info->text().contains(QStringLiteral("<a ")));

        // The system's own rich texts keep their links.
        box.setText(QStringLiteral("See <a href=\"https://example.invalid/help\">help</a>."));
        doc.setHtml(info->text());
        QCOMPARE(doc.toPlainText(), QStringLiteral("See help."));
        QVERIFY(info->text().contains(QStringLiteral("<a href")));
    }
};

KX_TEST_MAIN(TestMessageBox)
#include "tst_kxmessagebox.moc"
