/*
 * Drives TcDialogInteraction, the dialog-based form of the list model's questions, through each of
 * its dialogs and its progress box. A test registers a callback with kxTestOnNextModal for a
 * dialog type before calling the form method that opens that dialog. The callback records what the
 * dialog shows and ends it with finish(). When the call returns, the test compares the recorded
 * values and the returned answer. init gives every test a reset framework, cleared stores and a
 * shown 640x480 window that the form is built over, and calls passing a null parent expect that
 * window as the dialog's parent. The progress tests read the box the form keeps instead of waiting
 * for a modal dialog.
 */
#include "tests/support/kxtestharness.h"

#include "app/kxproductinfo.h"
#include "app/kxsettings.h"
#include "app/kxsrcmgr.h"
#include "conversion/tcconvertfileoverwritedlg.h"
#include "conversion/tcfilecannotconvertdlg.h"
#include "loading/tcdvdonlytitleconvertdlg.h"
#include "loading/tcdvdparsermodedlg.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/tcdialoginteraction.h"
#include "mainwindow/tcworkprogressdlg.h"
#include "model/tcvideomodel.h"
#include "widgets/kxmessagebox.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTextDocument>
#include <QToolButton>

namespace {
// How a test ends a dialog: a button by its text, Escape, or the title bar's close button.
const QString kEscape = QStringLiteral("<Escape>");
const QString kClose = QStringLiteral("<Close>");

// Ends the dialog as "how" says: with the Escape key, with close(), or by clicking the first
// visible button whose text, with the '&' mnemonic marks removed, equals "how", so "&Yes" matches
// "Yes".
void finish(QDialog* dialog, const QString& how)
{
    if (how == kEscape) {
        QTest::keyClick(dialog, Qt::Key_Escape);
        return;
    }
    if (how == kClose) {
        // What the title bar's close button and the window manager do.
        dialog->close();
        return;
    }
    const auto buttons = dialog->findChildren<QAbstractButton*>();
    for (QAbstractButton* button : buttons) {
        // isVisibleTo skips buttons hidden in the dialog, so a hidden button with the same text is
        // never clicked.
        if (button->isVisibleTo(dialog) && button->text().remove(QLatin1Char('&')) == how) {
            button->click();
            return;
        }
    }
    // QFAIL returns from finish at once, so the dialog is rejected first; otherwise the modal call
    // that opened it would never return and the test would hang.
    dialog->reject(); // never leave a test waiting on a box
    QFAIL(qPrintable(QStringLiteral("no button %1").arg(how)));
}

// Gives "<no label>" when no label has that object name, so a missing label shows up as a readable
// mismatch instead of a null dereference.
QString labelText(QWidget* dialog, const char* name)
{
    auto* label = dialog->findChild<QLabel*>(QLatin1String(name));
    return label ? label->text() : QStringLiteral("<no label>");
}

// The radio buttons of a dialog the user can see, and the one checked.
QStringList shownRadios(QWidget* dialog, QString* checked)
{
    // Names are sorted so the comparison does not depend on child order; if no visible radio is
    // checked, *checked is left as the caller set it.
    QStringList names;
    const auto radios = dialog->findChildren<QRadioButton*>();
    for (QRadioButton* radio : radios) {
        if (!radio->isVisibleTo(dialog))
            continue;
        names << radio->objectName();
        if (radio->isChecked())
            *checked = radio->objectName();
    }
    names.sort();
    return names;
}

void useLoadingModeType(const QString& type)
{
    // A null type loads extend XML with no DVDLoadingModeType parameter, and any other value loads
    // it as that parameter's value.
    const QString xml =
        type.isNull()
            ? QStringLiteral("<E/>")
            : QStringLiteral("<E><Param name=\"DVDLoadingModeType\" value=\"%1\"/></E>").arg(type);
    QVERIFY(kxProductInfo::instance()->loadProductExtendXml(xml));
}
} // namespace

class TestTcDialogInteraction : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void messageBoxes_data();
    void messageBoxes();
    void overwriteQuestion_data();
    void overwriteQuestion();
    void refusedFiles_data();
    void refusedFiles();
    void dvdLoadingMode_data();
    void dvdLoadingMode();
    void dvdOnlyTitles_data();
    void dvdOnlyTitles();
    void progressAndCancel();
    void progressEndsWithItsParent();
    void mainWindowInstallsTheForm();

private:
    // The window is shown in init, and the form is built over it as its default dialog parent.
    std::unique_ptr<QWidget> m_window;
    std::unique_ptr<TcDialogInteraction> m_form;
};

void TestTcDialogInteraction::init()
{
    // The framework and stores are reset before each test, so settings and product parameters from
    // one row cannot reach the next.
    kxTestResetFramework();
    kxTestClearStores();
    kxSrcMgr::setApplicationDirForTest(QStringLiteral(KX_APP_DIR));
    m_window = std::make_unique<QWidget>();
    m_window->resize(640, 480);
    m_window->show();
    m_form = std::make_unique<TcDialogInteraction>(m_window.get());
}

void TestTcDialogInteraction::cleanup()
{
    // The form goes first, so it never outlives the window it was given.
    m_form.reset();
    m_window.reset();
}

void TestTcDialogInteraction::messageBoxes_data()
{
    QTest::addColumn<int>("icon");
    QTest::addColumn<int>("buttons");
    QTest::addColumn<int>("defaultButton");
    QTest::addColumn<int>("escapeButton");
    QTest::addColumn<QString>("press");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("answer");
    using I = TcModelInteraction;
    // Yes and No are combined as flags into a single buttons value.
    const int yesNo = I::Yes | I::No;
    // The kind column is the kxMessageBox icon kind expected for each TcModelInteraction icon, and
    // answer is what message() must return.
    QTest::newRow("information OK")
        << int(I::Information) << int(I::Ok) << int(I::NoButton) << int(I::Cancel) << "OK"
        << int(kxMessageBox::Kind_Information) << int(I::Ok);
    QTest::newRow("warning OK") << int(I::Warning) << int(I::Ok) << int(I::NoButton)
                                << int(I::Cancel) << "OK" << int(kxMessageBox::Kind_Warning)
                                << int(I::Ok);
    QTest::newRow("critical escaped")
        << int(I::Critical) << int(I::Ok) << int(I::NoButton) << int(I::Cancel) << kEscape
        << int(kxMessageBox::Kind_Critical) << int(I::Cancel);
    QTest::newRow("question Yes") << int(I::Question) << yesNo << int(I::Yes) << int(I::Cancel)
                                  << "Yes" << int(kxMessageBox::Kind_Question) << int(I::Yes);
    QTest::newRow("question No") << int(I::Question) << yesNo << int(I::Yes) << int(I::Cancel)
                                 << "No" << int(kxMessageBox::Kind_Question) << int(I::No);
    QTest::newRow("question default No")
        << int(I::Question) << yesNo << int(I::No) << int(I::Cancel) << "No"
        << int(kxMessageBox::Kind_Question) << int(I::No);
    // Escape and close both return the escape button, even when that button is not shown: in the
    // closed row the box shows Yes and No but the answer is Cancel.
    QTest::newRow("question escaped gives its escape button")
        << int(I::Question) << yesNo << int(I::Yes) << int(I::No) << kEscape
        << int(kxMessageBox::Kind_Question) << int(I::No);
    QTest::newRow("question closed gives its escape button")
        << int(I::Question) << yesNo << int(I::Yes) << int(I::Cancel) << kClose
        << int(kxMessageBox::Kind_Question) << int(I::Cancel);
}

// Each message opens the framework's box with the given title, text, icon and buttons over the
// right window, and answers the button pressed.
void TestTcDialogInteraction::messageBoxes()
{
    QFETCH(int, icon);
    QFETCH(int, buttons);
    QFETCH(int, defaultButton);
    QFETCH(int, escapeButton);
    QFETCH(QString, press);
    QFETCH(int, kind);
    QFETCH(int, answer);
    // A file name that looks like markup is shown as it is.
    const QString text = QStringLiteral("Cannot use \"<b>clip</b>.mp4\"");
    // Each row runs twice, with a null parent and with the window, and the box must sit over the
    // window both times.
    for (QWidget* given : {static_cast<QWidget*>(nullptr), m_window.get()}) {
        QString title;
        QString shown;
        int shownKind = -1;
        QStringList shownButtons;
        QWidget* parent = nullptr;
        int defaultShown = 0;
        kxTestOnNextModal<kxMessageBox>([&](kxMessageBox* box) {
            title = box->windowTitle();
            auto* label = box->findChild<QLabel*>(QStringLiteral("labelinfo"));
            shown = label ? label->text() : QString();
            if (label) {
                // The label text is parsed as HTML and turned back to plain text; the match holds
                // only if the markup-like file name was shown as literal text rather than
                // rendered.
                QTextDocument document;
                document.setHtml(shown);
                shown = document.toPlainText();
            }
            shownKind = box->iconKind();
            parent = box->parentWidget();
            const auto boxButtons = box->buttonBox()->buttons();
            for (QAbstractButton* button : boxButtons) {
                shownButtons << button->text().remove(QLatin1Char('&'));
                auto* push = qobject_cast<QPushButton*>(button);
                if (push && push->isDefault())
                    defaultShown = int(box->buttonBox()->standardButton(button));
            }
            finish(box, press);
        });
        const int result =
            m_form->message(TcModelInteraction::Icon(icon), given, QStringLiteral("Profile"), text,
                            buttons, defaultButton, escapeButton);
        QCOMPARE(result, answer);
        QCOMPARE(title, QStringLiteral("Profile"));
        QCOMPARE(shown.trimmed(), text);
        QCOMPARE(shownKind, kind);
        QCOMPARE(parent, m_window.get());
        // Ok alone shows one button, and Yes with No shows two.
        QCOMPARE(shownButtons.size(), buttons == TcModelInteraction::Ok ? 1 : 2);
        if (defaultButton != TcModelInteraction::NoButton)
            QCOMPARE(defaultShown, defaultButton);
    }
}

void TestTcDialogInteraction::overwriteQuestion_data()
{
    QTest::addColumn<bool>("applyToFollowing");
    QTest::addColumn<QString>("press");
    QTest::addColumn<int>("answer");
    using I = TcModelInteraction;
    // Ticking "apply to following" turns Yes into YesToAll and No into NoToAll; Cancel and Escape
    // give Cancel either way.
    QTest::newRow("Yes") << false << "Yes" << int(I::Yes);
    QTest::newRow("Yes to all") << true << "Yes" << int(I::YesToAll);
    QTest::newRow("No") << false << "No" << int(I::No);
    QTest::newRow("No to all") << true << "No" << int(I::NoToAll);
    QTest::newRow("Cancel") << true << "Cancel" << int(I::Cancel);
    QTest::newRow("Escape cancels") << false << kEscape << int(I::Cancel);
}

void TestTcDialogInteraction::overwriteQuestion()
{
    QFETCH(bool, applyToFollowing);
    QFETCH(QString, press);
    QFETCH(int, answer);
    const QString question = QStringLiteral("File \"/out/<a>.mp4\" exists, Would you like to "
                                            "replace it?");
    QString shown;
    QWidget* parent = nullptr;
    bool applyShown = false;
    kxTestOnNextModal<TcConvertFileOverwriteDlg>([&](TcConvertFileOverwriteDlg* dialog) {
        shown = labelText(dialog, "labelMessage");
        parent = dialog->parentWidget();
        auto* apply = dialog->findChild<QCheckBox*>(QStringLiteral("chkApplyToFollowing"));
        // The apply checkbox must be visible in the overwrite dialog, and it is ticked or cleared
        // to match the row before the button is pressed.
        applyShown = apply && apply->isVisibleTo(dialog);
        if (apply)
            apply->setChecked(applyToFollowing);
        finish(dialog, press);
    });
    // A null parent must still place the dialog over the form's window.
    QCOMPARE(m_form->askOverwrite(nullptr, question), answer);
    QVERIFY(applyShown);
    QCOMPARE(shown, question);
    QCOMPARE(parent, m_window.get());
}

void TestTcDialogInteraction::refusedFiles_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shownTitle");
    QTest::addColumn<QString>("shownMessage");
    QTest::newRow("profile refusals") << "Profile"
                                      << "Failed to set profile for the following file(s):"
                                      << "Profile"
                                      << "Failed to set profile for the following file(s):";
    // Null title and message make the dialog keep its own texts, "Conversion" and the conversion
    // failure line.
    QTest::newRow("the list's own texts")
        << QString() << QString() << "Conversion"
        << "Could not perform conversion for the following file(s):";
}

void TestTcDialogInteraction::refusedFiles()
{
    QFETCH(QString, title);
    QFETCH(QString, message);
    QFETCH(QString, shownTitle);
    QFETCH(QString, shownMessage);
    const QStringList names{QStringLiteral("a.mp4"), QStringLiteral("b<i>.mkv")};
    const QStringList reasons{QStringLiteral("No audio stream."), QStringLiteral("Too long.")};
    QString seenTitle;
    QString seenMessage;
    QStringList cells;
    QWidget* parent = nullptr;
    kxTestOnNextModal<TcFileCannotConvertDlg>([&](TcFileCannotConvertDlg* dialog) {
        seenTitle = dialog->windowTitle();
        seenMessage = labelText(dialog, "label");
        parent = dialog->parentWidget();
        auto* table = dialog->findChild<QTableWidget*>(QStringLiteral("tableErrorFiles"));
        // Each row is read as column 0 and column 1 joined by '|', so a name and its reason must
        // land in the same row and keep their order.
        for (int row = 0; table && row < table->rowCount(); ++row)
            cells << table->item(row, 0)->text() + QLatin1Char('|') + table->item(row, 1)->text();
        finish(dialog, QStringLiteral("OK"));
    });
    m_form->showRefusedFiles(m_window.get(), title, message, names, reasons);
    QCOMPARE(seenTitle, shownTitle);
    QCOMPARE(seenMessage, shownMessage);
    QCOMPARE(cells, QStringList({QStringLiteral("a.mp4|No audio stream."),
                                 QStringLiteral("b<i>.mkv|Too long.")}));
    QCOMPARE(parent, m_window.get());
}

void TestTcDialogInteraction::dvdLoadingMode_data()
{
    QTest::addColumn<QString>("type"); // product parameter DVDLoadingModeType
    QTest::addColumn<int>("preset");   // the mode the question starts from
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QString>("presetRadio"); // checked when the dialog shows
    QTest::addColumn<QString>("pick");        // radio the user clicks, empty for none
    QTest::addColumn<int>("hideClicks");      // clicks on "Do not show this message again"
    QTest::addColumn<QString>("press");
    QTest::addColumn<bool>("answered");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("showAgain");
    const QStringList navParser{QStringLiteral("radNavMode"), QStringLiteral("radParserMode")};
    const QStringList deepFast{QStringLiteral("rBtnDeepMode"), QStringLiteral("rBtnFastMode")};
    const QStringList all{QStringLiteral("rBtnDeepMode"), QStringLiteral("rBtnFastMode"),
                          QStringLiteral("radNavMode"), QStringLiteral("radParserMode")};
    // In the first row, no type shows the navigator and parser radios, preset 1 checks radNavMode,
    // and picking radParserMode makes the answer 2.
    QTest::newRow("no type: parser") << QString() << 1 << navParser << "radNavMode"
                                     << "radParserMode" << 0 << "OK" << true << 2 << true;
    QTest::newRow("type 1: preset parser kept") << "1" << 2 << navParser << "radParserMode"
                                                << "" << 0 << "OK" << true << 2 << true;
    QTest::newRow("type 1: navigator, not again")
        << "1" << 2 << navParser << "radParserMode"
        << "radNavMode" << 1 << "OK" << true << 1 << false;
    // Type 2 shows deep and fast radios instead, with fast as 1 and deep as 3; type 3 makes the
    // navigator 3; type 5 shows all four radios and always answers 1.
    QTest::newRow("type 2: preset fast") << "2" << 1 << deepFast << "rBtnFastMode"
                                         << "" << 0 << "OK" << true << 1 << true;
    QTest::newRow("type 2: deep") << "2" << 1 << deepFast << "rBtnFastMode"
                                  << "rBtnDeepMode" << 0 << "OK" << true << 3 << true;
    QTest::newRow("type 3: navigator is 3") << "3" << 3 << navParser << "radNavMode"
                                            << "" << 0 << "OK" << true << 3 << true;
    QTest::newRow("type 5: all shown, always 1")
        << "5" << 2 << all << "radNavMode"
        << "rBtnDeepMode" << 0 << "OK" << true << 1 << true;
    // Ticking and then unticking the hide box leaves showAgain true.
    QTest::newRow("ticked and unticked asks again") << "1" << 1 << navParser << "radNavMode"
                                                    << "" << 2 << "OK" << true << 1 << true;
    // Cancel and Escape return false and leave both the mode and the show-again flag as passed in,
    // even after a pick and a tick.
    QTest::newRow("Cancel refuses") << "1" << 2 << navParser << "radParserMode"
                                    << "radNavMode" << 1 << "Cancel" << false << 2 << true;
    QTest::newRow("Escape refuses") << "1" << 2 << navParser << "radParserMode"
                                    << "radNavMode" << 1 << kEscape << false << 2 << true;
}

// The loading-mode question: its choices follow the product's type, it starts from the given
// mode, and only OK hands back the mode and the show-again box.
void TestTcDialogInteraction::dvdLoadingMode()
{
    QFETCH(QString, type);
    QFETCH(int, preset);
    QFETCH(QStringList, shown);
    QFETCH(QString, presetRadio);
    QFETCH(QString, pick);
    QFETCH(int, hideClicks);
    QFETCH(QString, press);
    QFETCH(bool, answered);
    QFETCH(int, mode);
    QFETCH(bool, showAgain);
    useLoadingModeType(type);
    QStringList seenRadios;
    QString seenChecked;
    QString title;
    QWidget* parent = nullptr;
    kxTestOnNextModal<TcDVDParserModeDlg>([&](TcDVDParserModeDlg* dialog) {
        title = dialog->windowTitle();
        parent = dialog->parentWidget();
        seenRadios = shownRadios(dialog, &seenChecked);
        if (!pick.isEmpty())
            dialog->findChild<QRadioButton*>(pick)->click();
        for (int i = 0; i < hideClicks; ++i)
            dialog->findChild<QCheckBox*>(QStringLiteral("chkBoxHide"))->click();
        finish(dialog, press);
    });
    // chosen and again are in/out values: chosen sets the checked radio, and both are overwritten
    // only when OK is pressed.
    int chosen = preset;
    bool again = true;
    QCOMPARE(m_form->askDvdLoadingMode(nullptr, &chosen, &again), answered);
    QCOMPARE(title, QStringLiteral("Select DVD Loading Mode"));
    QCOMPARE(parent, m_window.get());
    QCOMPARE(seenRadios, shown);
    QCOMPARE(seenChecked, presetRadio);
    QCOMPARE(chosen, mode);
    QCOMPARE(again, showAgain);
}

void TestTcDialogInteraction::dvdOnlyTitles_data()
{
    QTest::addColumn<bool>("preset");
    QTest::addColumn<QString>("presetRadio");
    QTest::addColumn<QString>("pick");
    QTest::addColumn<bool>("hide");
    QTest::addColumn<QString>("press");
    QTest::addColumn<bool>("answered");
    QTest::addColumn<bool>("onlyTitles");
    QTest::addColumn<bool>("showAgain");
    // The preset picks chkonlytitleout for true and chknottitleout for false, and the test reads
    // that checked radio before any click.
    QTest::newRow("titles kept") << true << "chkonlytitleout"
                                 << "" << false << "OK" << true << true << true;
    QTest::newRow("chapters kept") << false << "chknottitleout"
                                   << "" << false << "OK" << true << false << true;
    QTest::newRow("chapters chosen, not again")
        << true << "chkonlytitleout"
        << "chknottitleout" << true << "OK" << true << false << false;
    QTest::newRow("titles chosen") << false << "chknottitleout"
                                   << "chkonlytitleout" << false << "OK" << true << true << true;
    // Cancel and close return false and keep the preset and show-again values, even after a
    // different radio is picked and hide is ticked.
    QTest::newRow("Cancel keeps the choice")
        << false << "chknottitleout"
        << "chkonlytitleout" << true << "Cancel" << false << false << true;
    QTest::newRow("closed keeps the choice")
        << true << "chkonlytitleout"
        << "chknottitleout" << true << kClose << false << true << true;
}

void TestTcDialogInteraction::dvdOnlyTitles()
{
    QFETCH(bool, preset);
    QFETCH(QString, presetRadio);
    QFETCH(QString, pick);
    QFETCH(bool, hide);
    QFETCH(QString, press);
    QFETCH(bool, answered);
    QFETCH(bool, onlyTitles);
    QFETCH(bool, showAgain);
    QString seenChecked;
    QString title;
    QWidget* parent = nullptr;
    kxTestOnNextModal<TcDVDOnlyTitleConvertDlg>([&](TcDVDOnlyTitleConvertDlg* dialog) {
        title = dialog->windowTitle();
        parent = dialog->parentWidget();
        shownRadios(dialog, &seenChecked);
        if (!pick.isEmpty())
            dialog->findChild<QRadioButton*>(pick)->click();
        if (hide)
            dialog->findChild<QCheckBox*>(QStringLiteral("chkBoxHide"))->click();
        finish(dialog, press);
    });
    // titles and again are in/out values, like the mode question's.
    bool titles = preset;
    bool again = true;
    QCOMPARE(m_form->askDvdOnlyTitles(nullptr, &titles, &again), answered);
    QCOMPARE(title, QStringLiteral("Conversion Settings"));
    QCOMPARE(parent, m_window.get());
    QCOMPARE(seenChecked, presetRadio);
    QCOMPARE(titles, onlyTitles);
    QCOMPARE(again, showAgain);
}

// The progress box follows the work, hears Cancel (and Escape) without closing, and goes when
// the work ends; a new progress starts uncancelled.
void TestTcDialogInteraction::progressAndCancel()
{
    QVERIFY(!m_form->progressCancelled());
    // Before any beginProgress there is no box, so this call must do nothing.
    m_form->setProgress(1, QStringLiteral("nothing shown")); // no box: nothing happens
    m_form->beginProgress(nullptr, QStringLiteral("Checking"), 4);
    QPointer<TcWorkProgressDlg> box = m_form->progressDialog();
    QVERIFY(box);
    QVERIFY(box->isVisible());
    QCOMPARE(box->windowTitle(), QStringLiteral("Checking"));
    QCOMPARE(box->parentWidget(), m_window.get());
    // The box must be the application's active modal widget while the work runs.
    QCOMPARE(QApplication::activeModalWidget(), box.data());
    m_form->setProgress(3, QStringLiteral("<b>c.mp4</b>"));
    QCOMPARE(box->value(), 3);
    QCOMPARE(box->maximum(), 4);
    QCOMPARE(box->text(), QStringLiteral("<b>c.mp4</b>"));
    QVERIFY(!m_form->progressCancelled());

    // The Cancel button is found through the box's button box, as a user would press it.
    auto* cancel = box->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel);
    cancel->click();
    QVERIFY(m_form->progressCancelled());
    QVERIFY(box->isVisible()); // the work closes it
    // Cancel sets the cancelled flag and disables itself, but the box stays up until endProgress.
    QVERIFY(!cancel->isEnabled());
    m_form->endProgress();
    QVERIFY(!m_form->progressDialog());
    // The box may be destroyed after endProgress returns, so the test polls until the QPointer
    // clears.
    QTRY_VERIFY(!box);
    QVERIFY(m_form->progressCancelled()); // still readable after the end

    m_form->beginProgress(m_window.get(), QStringLiteral("Again"), 0);
    box = m_form->progressDialog();
    QVERIFY(box);
    QVERIFY(!m_form->progressCancelled());
    // A maximum of 0 puts the box in busy mode, and Escape cancels it the same way as the button
    // does.
    QCOMPARE(box->maximum(), 0); // busy
    QTest::keyClick(box, Qt::Key_Escape);
    QVERIFY(m_form->progressCancelled());
    QVERIFY(box->isVisible());
    // A second begin replaces the box.
    m_form->beginProgress(m_window.get(), QStringLiteral("Third"), 2);
    // The new box replaces the old one and resets the cancelled flag, and the old box is destroyed
    // afterwards.
    QVERIFY(m_form->progressDialog() != box.data());
    QVERIFY(!m_form->progressCancelled());
    QTRY_VERIFY(!box);
    m_form->endProgress();
    m_form->endProgress(); // twice is harmless
}

// A progress box open when its window goes is gone with it, and the form stays usable.
void TestTcDialogInteraction::progressEndsWithItsParent()
{
    // Deleting the parent widget deletes the box with it as a Qt child, and the form must clear
    // its pointer so that later setProgress and endProgress calls do not touch it.
    auto other = std::make_unique<QWidget>();
    other->show();
    m_form->beginProgress(other.get(), QStringLiteral("Checking"), 3);
    QPointer<TcWorkProgressDlg> box = m_form->progressDialog();
    QVERIFY(box);
    other.reset();
    QVERIFY(!box);
    QVERIFY(!m_form->progressDialog());
    m_form->setProgress(2, QStringLiteral("x"));
    m_form->endProgress();
}

// The running window's list puts its questions in these dialogs, over the window.
void TestTcDialogInteraction::mainWindowInstallsTheForm()
{
    // Product parameters input_set_id and profile_set_id are loaded before the window is built.
    QVERIFY(kxProductInfo::instance()->loadProductExtendXml(
        QStringLiteral("<E><Param name=\"input_set_id\" value=\"1\"/>"
                       "<Param name=\"profile_set_id\" value=\"1\"/></E>")));
    MainWindow window;
    // The list model's interaction must be this dialog form, with the window as its dialog parent.
    auto* form = dynamic_cast<TcDialogInteraction*>(window.listModel()->interaction());
    QVERIFY(form);
    QCOMPARE(form->dialogParent(), &window);

    // A Blu-ray load that fails tells the user in a box over the window.
    QString title;
    QWidget* parent = nullptr;
    kxTestOnNextModal<kxMessageBox>([&](kxMessageBox* box) {
        title = box->windowTitle();
        parent = box->parentWidget();
        finish(box, QStringLiteral("OK"));
    });
    // Loading a Blu-ray from a path that does not exist fails, and the failure box must show over
    // the window.
    QVERIFY(!window.listModel()->loadBd(QStringLiteral("/nonexistent/"), QModelIndex(), nullptr, 1,
                                        true));
    QCOMPARE(title, QStringLiteral("Load Blu-ray"));
    QCOMPARE(parent, &window);

    // A DVD load asks for the mode over the window and keeps the answer and the show-again box
    // even when the load itself then fails.
    QString failure;
    // Two callbacks are queued before loadDvd: the mode dialog is answered first, and the failure
    // box that follows it is handled second.
    kxTestOnNextModal<TcDVDParserModeDlg>([](TcDVDParserModeDlg* dialog) {
        dialog->findChild<QRadioButton*>(QStringLiteral("radParserMode"))->click();
        dialog->findChild<QCheckBox*>(QStringLiteral("chkBoxHide"))->click();
        finish(dialog, QStringLiteral("OK"));
    });
    kxTestOnNextModal<kxMessageBox>([&](kxMessageBox* box) {
        failure = box->windowTitle();
        finish(box, QStringLiteral("OK"));
    });
    QVERIFY(!window.listModel()->loadDvd({QStringLiteral("/nonexistent/VIDEO_TS/VIDEO_TS.IFO")},
                                         QModelIndex(), nullptr, true, 1));
    QCOMPARE(failure, QStringLiteral("Load DVD Failed"));
    kxSettings* settings = kxSettings::instance();
    // The parser radio is stored as mode 2, and the ticked hide box stores ShowModeSel as false,
    // even though the load failed.
    QCOMPARE(settings->value(QStringLiteral("DVD/DVDLoadingMode")).toInt(), 2);
    QCOMPARE(settings->value(QStringLiteral("DVD/ShowModeSel")).toBool(), false);
}

KX_TEST_MAIN(TestTcDialogInteraction)
#include "tst_tcdialoginteraction.moc"
