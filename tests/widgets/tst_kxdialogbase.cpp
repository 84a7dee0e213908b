/*
 * Exercises kxDialogBase and its frame. The tests cover window flags as the constructor and
 * setWindowFlags adjust them, the title bar's place in the client layout, the count of open modal
 * runs, and centring. They also cover the background that tracks the dialog's size, the window
 * mask built from a nine-slice skin picture, and the no-etch style that flattens disabled text.
 * KxTestDialog supplies the layout every form builds, and cleanup removes leftover dialogs between
 * tests. The mask tests compare against shapes drawn here by hand.
 */
#include "tests/support/kxtestharness.h"

#include "app/kxframework.h"
#include "app/kxsrcmgr.h"
#include "tests/widgets/kxtestdialog.h"
#include "widgets/kxbackgroundwidget.h"
#include "widgets/kxcustomstylenoetch.h"
#include "widgets/kxwidgetframe.h"
#include "widgets/kxwintitlebar.h"

#include <QBitmap>
#include <QCommonStyle>
#include <QPainter>
#include <QProxyStyle>
#include <QSignalSpy>
#include <QTimer>
#include <QToolButton>

namespace {
// A base style that records how it was asked to draw text.
class RecordingStyle : public QCommonStyle
{
public:
    // Draws nothing. It keeps the Light colour of the Active and Disabled groups and the enabled
    // flag from the last call, so a test can see which palette a wrapping style passed down.
    void drawItemText(QPainter*, const QRect&, int, const QPalette& pal, bool enabled,
                      const QString&, QPalette::ColorRole) const override
    {
        ++calls;
        lastLight = pal.brush(QPalette::Active, QPalette::Light).color();
        lastLightDisabled = pal.brush(QPalette::Disabled, QPalette::Light).color();
        lastEnabled = enabled;
    }
    mutable int calls = 0;
    mutable QColor lastLight;
    mutable QColor lastLightDisabled;
    mutable bool lastEnabled = true;
};

// An application style that etches disabled text or not, as asked.
class EtchHintStyle : public QProxyStyle
{
public:
    explicit EtchHintStyle(bool etches) : QProxyStyle(QStringLiteral("Fusion")), m_etches(etches) {}
    // Answers the etch hint as configured and defers every other hint to Fusion; start-up reads
    // this hint when it decides on the no-etch style.
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* data) const override
    {
        if (hint == SH_EtchDisabledText)
            return m_etches ? 1 : 0;
        return QProxyStyle::styleHint(hint, option, widget, data);
    }

private:
    bool m_etches;
};

QPixmap roundedMaskPicture()
{
    // 12 x 12: opaque except the four corner pixels.
    QImage image(12, 12, QImage::Format_ARGB32);
    image.fill(Qt::white);
    for (const QPoint& p : {QPoint(0, 0), QPoint(11, 0), QPoint(0, 11), QPoint(11, 11)})
        image.setPixelColor(p, Qt::transparent);
    return QPixmap::fromImage(image);
}
// The window shape drawn the plain way: the nine slices painted on one picture of the window's
// size, smoothly scaled, and its opaque pixels taken.
QRegion nineSliceMask(const QPixmap& picture, int l, int t, int r, int b, const QSize& size)
{
    const qreal L = l, T = t, R = r, B = b, W = size.width(), H = size.height();
    const qreal IW = picture.width(), IH = picture.height();
    // Each row pairs a target rectangle in the window with its source in the picture: corners
    // first, then the four sides, then the centre. Margins keep their own size while sides and
    // centre stretch. For a 300-wide window with L = R = 2 and a 12-wide picture, the top side
    // maps picture columns 2 to 9 onto window columns 2 to 297.
    const QRectF slices[][2] = {
        {{0, 0, L, T}, {0, 0, L, T}},
        {{W - R, 0, R, T}, {IW - R, 0, R, T}},
        {{0, H - B, L, B}, {0, IH - B, L, B}},
        {{W - R, H - B, R, B}, {IW - R, IH - B, R, B}},
        {{L, 0, W - R - L, T}, {L, 0, IW - R - L, T}},
        {{0, T, L, H - B - T}, {0, T, L, IH - B - T}},
        {{W - R, T, R, H - B - T}, {IW - R, T, R, IH - B - T}},
        {{L, H - B, W - R - L, B}, {L, IH - B, IW - R - L, B}},
        {{L, T, W - R - L, H - B - T}, {L, T, IW - R - L, IH - B - T}},
    };
    QPixmap whole(size);
    whole.fill(Qt::transparent);
    QPainter painter(&whole);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    for (const auto& slice : slices) {
        // Slices with a zero or negative side are skipped. With the defaults of -1 for right and
        // bottom, every slice but the centre is such a slice.
        if (!slice[0].isEmpty() && !slice[1].isEmpty())
            painter.drawPixmap(slice[0], picture, slice[1]);
    }
    painter.end();
    return QRegion(whole.mask());
}

// 16 x 16 with a rounded outline (alpha falling off towards the corners) and a half-transparent
// stripe across the top side, so that stretched sides with partly clear pixels are drawn too.
QPixmap outlineMaskPicture()
{
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(QRectF(0, 0, 16, 16), 6, 6);
    painter.end();
    // Alternating alphas of 100 and 200 on row 1, columns 6 to 9, give the top side pixels that
    // are neither clear nor opaque, so smooth scaling of a partly clear side shapes the mask
    // there.
    for (int x = 6; x < 10; ++x)
        image.setPixelColor(x, 1, QColor(255, 255, 255, x % 2 ? 100 : 200));
    return QPixmap::fromImage(image);
}
} // namespace

class TestDialogBase : public QObject
{
    Q_OBJECT
private slots:
    // Deletes any top-level kxDialogBase still alive after a test so that none carries into the
    // next.
    void cleanup()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<kxDialogBase*>(w))
                delete w;
    }

    void constructorFlags_data()
    {
        QTest::addColumn<int>("given");
        QTest::addColumn<int>("expected");
        // In every row the expected flags are the given ones with 0x803 set; only the empty row
        // also gains 0x08000000. The windowFlags property mirrors the same number.
        QTest::newRow("none") << 0 << 0x08000803;
        QTest::newRow("stays on top dialog") << 0x40003 << 0x40803;
        QTest::newRow("minimise hint only") << 0x4000 << 0x4803;
        QTest::newRow("close and maximise") << 0x08008001 << 0x08008803;
    }
    void constructorFlags()
    {
        QFETCH(int, given);
        QFETCH(int, expected);
        kxDialogBase dialog(nullptr, Qt::WindowFlags(given));
        QCOMPARE(int(dialog.windowFlags()), expected);
        QCOMPARE(dialog.property("windowFlags").toInt(), expected);
        // Without createFrame there is no frame, yet the background widget already exists from
        // construction.
        QVERIFY(dialog.frame() == nullptr);
        QCOMPARE(dialog.background()->objectName(), QStringLiteral("kxBackgroundFrame"));
    }

    void setWindowFlagsRelaysTitleBar()
    {
        KxTestDialog dialog;
        auto* bar = qobject_cast<kxWinTitleBar*>(dialog.frame()->titleBar());
        QVERIFY(bar);
        auto* minimize = bar->findChild<QToolButton*>(QStringLiteral("btnMinimize"));
        auto* close = bar->findChild<QToolButton*>(QStringLiteral("btnClose"));
        // The default flags are those of the empty row in constructorFlags; with them the minimise
        // button is hidden and close is shown.
        QVERIFY(minimize->isHidden());
        QVERIFY(!close->isHidden());

        QSignalSpy spy(&dialog, &kxDialogBase::windowFlagsChanged);
        dialog.setWindowFlags(Qt::WindowMinimizeButtonHint | Qt::WindowStaysOnTopHint);
        QCOMPARE(spy.count(), 1);
        // The new flags 0x44000 come back as 0x44803: the 0x803 bits are added but 0x08000000 is
        // not. The signal fires once with that final value, and the close button, shown before,
        // now hides.
        QCOMPARE(spy.first().first().toInt(), 0x44803);
        QCOMPARE(dialog.property("windowFlags").toInt(), 0x44803);
        QVERIFY(!minimize->isHidden());
        QVERIFY(close->isHidden());
        QCOMPARE(minimize->property("ButtonSkinFlag").toString(), QStringLiteral("3"));
    }

    void createFramePutsTitleBarFirst()
    {
        KxTestDialog dialog;
        QWidget* bar = dialog.frame()->titleBar();
        QVERIFY(bar);
        QCOMPARE(dialog.client->layout()->indexOf(bar), 0);
        QCOMPARE(dialog.client->layout()->indexOf(dialog.content), 1);
        QVERIFY(dialog.hasMouseTracking());
        // The frame widget itself keeps an empty geometry, while the title bar it provides sits in
        // the client frame's layout ahead of the content.
        QCOMPARE(dialog.frame()->geometry(), QRect(0, 0, 0, 0));

        // A dialog that asks for no title bar keeps it hidden and out of the layout.
        KxTestDialog bare(nullptr, {}, false);
        // Passing framed as false skips the constructor's createFrame, so this call is the only
        // one.
        bare.createFrame(false, false, nullptr);
        QCOMPARE(bare.client->layout()->indexOf(bare.frame()->titleBar()), -1);
        QVERIFY(bare.frame()->titleBar()->isHidden());
    }

    void openModalCountNested()
    {
        QCOMPARE(kxDialogBase::openModalCount(), 0);
        KxTestDialog outer;
        int seenInner = -1;
        int seenOuterAfterInner = -1;
        // The timers fire inside each exec's event loop. The outer loop sees a count of 1 and the
        // inner loop sees 2; after inner.exec returns, the count is back to 1 before outer is
        // rejected.
        QTimer::singleShot(0, &outer, [&]() {
            QCOMPARE(kxDialogBase::openModalCount(), 1);
            KxTestDialog inner(&outer);
            QTimer::singleShot(0, &inner, [&]() {
                seenInner = kxDialogBase::openModalCount();
                inner.accept();
            });
            inner.exec();
            seenOuterAfterInner = kxDialogBase::openModalCount();
            outer.reject();
        });
        QCOMPARE(outer.exec(), int(QDialog::Rejected));
        QCOMPARE(seenInner, 2);
        QCOMPARE(seenOuterAfterInner, 1);
        QCOMPARE(kxDialogBase::openModalCount(), 0);
    }

    // A dialog answered while showCentered lets events through (a quick click or key) ends
    // with that answer; its modal run does not show it again and wait. A dialog shown again
    // for a later run is not taken for answered.
    void answerWhileShowingEndsTheRun()
    {
        KxTestDialog dialog;
        // The timer fires while showCentered is still processing events, so the dialog is rejected
        // before any exec starts.
        QTimer::singleShot(0, &dialog, [&dialog]() { dialog.reject(); });
        dialog.showCentered(nullptr);
        QVERIFY(!dialog.isVisible());
        bool loopRan = false;
        QTimer::singleShot(0, &dialog, [&]() {
            loopRan = true;
            dialog.accept();
        });
        // exec returns the answer given during showCentered even though an accepting timer is
        // pending; that timer's accept belongs to the second run below.
        QCOMPARE(dialog.exec(), int(QDialog::Rejected));
        QVERIFY(!dialog.isVisible());
        QCOMPARE(kxDialogBase::openModalCount(), 0);

        // The next run of the same dialog is a run of its own.
        dialog.showCentered(nullptr);
        QCOMPARE(dialog.exec(), int(QDialog::Accepted));
        QVERIFY(loopRan);
    }

    void showCenteredOneScreenLeavesPlacement()
    {
        // The offscreen platform gives one screen. With one screen, showCentered shows the dialog
        // modal and leaves its position as set.
        QCOMPARE(QGuiApplication::screens().size(), 1);
        QWidget anchor;
        anchor.setGeometry(300, 300, 400, 300);
        anchor.show();
        KxTestDialog dialog(&anchor);
        dialog.move(17, 23);
        dialog.showCentered(&anchor);
        QVERIFY(dialog.isVisible());
        QVERIFY(dialog.isModal());
        QCOMPARE(dialog.pos(), QPoint(17, 23));
        dialog.hide();
    }

    void backgroundFollowsResize()
    {
        KxTestDialog dialog;
        dialog.resize(420, 260);
        dialog.show();
        QCOMPARE(dialog.background()->geometry(), QRect(0, 0, 420, 260));
        dialog.resize(333, 222);
        QCOMPARE(dialog.background()->geometry(), QRect(0, 0, 333, 222));
        // Index 0 among the children keeps the background beneath every other child, and it stays
        // there after updateOnParentSize.
        QCOMPARE(dialog.children().indexOf(dialog.background()), 0);

        dialog.background()->updateOnParentSize(QRect(1, 2, 30, 40));
        QCOMPARE(dialog.background()->geometry(), QRect(1, 2, 30, 40));
        QCOMPARE(dialog.children().indexOf(dialog.background()), 0);
    }

    void maskFromSkinPicture()
    {
        KxTestDialog dialog;
        dialog.resize(300, 200);
        dialog.show();
        // There is no mask until a mask picture is set and updateMask runs.
        QVERIFY(dialog.mask().isEmpty());

        const QString path = KxTestEnvironment::root() + QStringLiteral("/mask.png");
        QVERIFY(roundedMaskPicture().save(path));
        dialog.frame()->setMaskImage(path);
        // Margins of 2 on every side keep the picture's transparent corner pixels as corners, so
        // only the window's four corner pixels fall outside the mask: (0,0) is out, while its
        // neighbour (1,0) is in.
        dialog.frame()->setMaskMargin(QStringLiteral("2,2,2,2"));
        dialog.updateMask();
        const QRegion mask = dialog.mask();
        QVERIFY(!mask.isEmpty());
        QVERIFY(!mask.contains(QPoint(0, 0)));
        QVERIFY(!mask.contains(QPoint(299, 199)));
        QVERIFY(mask.contains(QPoint(1, 0)));
        QVERIFY(mask.contains(QPoint(150, 100)));
        QVERIFY(mask.contains(QPoint(298, 199)));

        // A resize rebuilds the mask for the new size.
        dialog.resize(400, 300);
        QCOMPARE(dialog.size(), QSize(400, 300));
        QVERIFY(!dialog.mask().contains(QPoint(399, 299)));
        QVERIFY(dialog.mask().contains(QPoint(398, 299)));
    }

    void maskIsTheNineSliceShape_data()
    {
        QTest::addColumn<QString>("margins");
        QTest::addColumn<QSize>("size");
        QTest::newRow("rounded, 6 each") << "6,6,6,6" << QSize(982, 533);
        QTest::newRow("uneven margins, odd size") << "5,3,7,2" << QSize(401, 257);
        QTest::newRow("no margins: one stretched slice") << "0,0,0,0" << QSize(120, 80);
        QTest::newRow("defaults (0 and -1)") << "" << QSize(300, 200);
    }
    void maskIsTheNineSliceShape()
    {
        QFETCH(QString, margins);
        QFETCH(QSize, size);
        const QString path = KxTestEnvironment::root() + QStringLiteral("/outline.png");
        const QPixmap picture = outlineMaskPicture();
        QVERIFY(picture.save(path));
        kxWidgetFrame frame;
        frame.setMaskImage(path);
        if (!margins.isEmpty())
            frame.setMaskMargin(margins);
        // The frame's defaults: no left and top margin, -1 right and bottom.
        int t = 0, r = -1, b = -1, l = 0;
        // The margin string is read in the order top, right, bottom, left, while nineSliceMask
        // takes left, top, right, bottom.
        if (!margins.isEmpty()) {
            const QStringList parts = margins.split(QLatin1Char(','));
            t = parts.at(0).toInt();
            r = parts.at(1).toInt();
            b = parts.at(2).toInt();
            l = parts.at(3).toInt();
        }
        QRegion mask;
        // buildMask must return true and fill the given region so that it matches the reference
        // region exactly.
        QVERIFY(frame.buildMask(size, &mask));
        const QRegion expected = nineSliceMask(QPixmap(path), l, t, r, b, size);
        QVERIFY(!expected.isEmpty());
        QCOMPARE(mask, expected);
    }

    void noEtchDrawsDisabledTextFlat_data()
    {
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("role");
        QTest::addColumn<bool>("flattened");
        QTest::newRow("disabled window text")
            << false << "Label" << int(QPalette::WindowText) << true;
        QTest::newRow("disabled text") << false << "Label" << int(QPalette::Text) << true;
        QTest::newRow("disabled button text") << false << "OK" << int(QPalette::ButtonText) << true;
        QTest::newRow("disabled highlight")
            << false << "x" << int(QPalette::HighlightedText) << false;
        QTest::newRow("enabled text") << true << "Label" << int(QPalette::Text) << false;
        QTest::newRow("empty disabled text") << false << "" << int(QPalette::Text) << false;
    }
    void noEtchDrawsDisabledTextFlat()
    {
        QFETCH(bool, enabled);
        QFETCH(QString, text);
        QFETCH(int, role);
        QFETCH(bool, flattened);
        auto* base = new RecordingStyle;
        // The no-etch style wraps the recording style, so whatever it changes shows up in what the
        // base style receives.
        kxCustomStyleNoEtch style(base);
        QPalette palette;
        palette.setColor(QPalette::Light, QColor(250, 250, 250));
        QImage canvas(20, 20, QImage::Format_ARGB32);
        QPainter painter(&canvas);
        style.drawItemText(&painter, QRect(0, 0, 20, 20), 0, palette, enabled, text,
                           QPalette::ColorRole(role));
        QCOMPARE(base->calls, 1);
        QCOMPARE(base->lastEnabled, enabled);
        // Flattened means the Light colour reaches the base style fully transparent in both the
        // Active and Disabled groups; otherwise the palette's own Light of 250 grey is passed in
        // both.
        const QColor expected = flattened ? QColor(0, 0, 0, 0) : QColor(250, 250, 250);
        QCOMPARE(base->lastLight, expected);
        QCOMPARE(base->lastLightDisabled, expected);
    }

    void applyNoEtchStyleFollowsFlag_data()
    {
        QTest::addColumn<bool>("etches");
        // The etching row last: it leaves the flag as the usual application style sets it.
        QTest::newRow("application style draws disabled text flat") << false;
        QTest::newRow("application style etches disabled text") << true;
    }
    void applyNoEtchStyleFollowsFlag()
    {
        QFETCH(bool, etches);
        // Start-up decides on the no-etch style from the application style it finds.
        const QString usual = QApplication::style()->name();
        QApplication::setStyle(new EtchHintStyle(etches));
        kxTestInitFramework({});
        cleanupFramework();
        QApplication::setStyle(usual);

        QWidget first, second;
        QStyle* before = first.style();
        applyNoEtchStyle(&first);
        applyNoEtchStyle(&second);
        // When the application style etches, applyNoEtchStyle gives widgets the one shared no-etch
        // style; when it does not, widgets keep their style and get no WA_SetStyle attribute.
        if (etches) {
            QVERIFY(first.style() != before);
            QCOMPARE(first.style(), static_cast<QStyle*>(kxCustomStyleNoEtch::sharedInstance()));
            // Every widget shares the one style.
            QCOMPARE(second.style(), first.style());
        } else {
            QCOMPARE(first.style(), before);
            QVERIFY(!first.testAttribute(Qt::WA_SetStyle));
            QVERIFY(!second.testAttribute(Qt::WA_SetStyle));
        }
        applyNoEtchStyle(nullptr);
    }

    void skinChangeRefreshesMask()
    {
        KxTestDialog dialog;
        dialog.resize(320, 280);
        dialog.show();
        QCOMPARE(dialog.size(), QSize(320, 280));
        const QString path = KxTestEnvironment::root() + QStringLiteral("/mask2.png");
        QVERIFY(roundedMaskPicture().save(path));
        dialog.frame()->setMaskImage(path);
        dialog.frame()->setMaskMargin(QStringLiteral("2,2,2,2"));
        QVERIFY(dialog.mask().isEmpty());
        // Setting the picture and margin builds no mask by itself. The skinChanged signal,
        // whatever the skin name, makes the dialog build the mask for its current size.
        emit kxSrcMgr::instance()->skinChanged(QStringLiteral("any"));
        QVERIFY(!dialog.mask().contains(QPoint(319, 279)));
        QVERIFY(dialog.mask().contains(QPoint(160, 140)));
    }
};

KX_TEST_MAIN(TestDialogBase)
#include "tst_kxdialogbase.moc"
