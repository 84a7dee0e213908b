#include "tests/support/kxtestharness.h"

#include "app/kxproductinfo.h"
#include "editing/tcvideoeditorex.h"
#include "mainwindow/itemwidgetioinfocell.h"
#include "model/tccolumnkey.h"
#include "tests/mainwindow/viewfixture.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QCheckBox>
#include <QImage>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalSpy>

// The row's input/output cell is one widget that draws its names, details, kind pictures and
// rename button itself: what it shows, where, in which look, and how its button answers.
class TestItemWidgetIOInfoCell : public KxViewTestBase
{
    Q_OBJECT
    using Io = ItemWidgetIOInfoCell;

private slots:
    void init() { setUpView(); }
    void cleanup() { tearDownView(); }

    void showsItemValuesInOneWidget();
    void longNamesAreElidedWithTooltip();
    void drawsWithTheSkinRules();
    void editButtonHoverAndClick();
    void pressOnEditButtonSelectsRow();
    void doubleClickOnOutputNameRenames();
    void rightToLeftMirrorsColumns();
    void partsReachAssistiveTools();
    void cellOutsideAnyList();
    void threeDEditShowsInTheOutputSize_data();
    void threeDEditShowsInTheOutputSize();

private:
    // Counts the pixels inside the rectangle whose colour is close to the given one.
    static int pixelsLike(const QImage& image, const QRect& rect, QColor colour)
    {
        int count = 0;
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            for (int x = rect.left(); x <= rect.right(); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (qAbs(c.red() - colour.red()) < 60 && qAbs(c.green() - colour.green()) < 60 &&
                    qAbs(c.blue() - colour.blue()) < 60)
                    ++count;
            }
        }
        return count;
    }

    // The cell of a shown row, laid out in its place; null when it does not show.
    Io* shownCell(TcVideoModelItem* row)
    {
        m_view->show();
        if (!QTest::qWaitForWindowExposed(m_view.get()))
            return nullptr;
        Io* cell = cellOf<Io>(row);
        const bool shown =
            cell && QTest::qWaitFor([cell] { return cell->isVisible() && cell->width() > 200; });
        return shown ? cell : nullptr;
    }
};

void TestItemWidgetIOInfoCell::showsItemValuesInOneWidget()
{
    TcVideoItem* row = addRow(QStringLiteral("/v/holiday.mp4"));
    Io* cell = shownCell(row);
    QVERIFY(cell);
    // No child widget until the row is renamed.
    QVERIFY(cell->findChildren<QWidget*>().isEmpty());
    // A minute of 640 x 480 pictures, converted by the MP4 profile (1280 x 720).
    QCOMPARE(cell->partText(Io::SourceName), QStringLiteral("holiday.mp4"));
    QCOMPARE(cell->partText(Io::Resolution), QStringLiteral("640*480"));
    QCOMPARE(cell->partText(Io::SourceLength), QStringLiteral("00:01:00"));
    QCOMPARE(cell->partText(Io::TargetName), QStringLiteral("holiday.mp4"));
    QCOMPARE(cell->partText(Io::OutputResolution), QStringLiteral("1280*720"));
    QCOMPARE(cell->partText(Io::Duration), QStringLiteral("00:01:00"));

    // Each column stacks its name over its details; the output's column is right of the source's.
    for (Io::Part part : {Io::SourceName, Io::Resolution, Io::SourceLength, Io::TargetName,
                          Io::OutputResolution, Io::Duration})
        QVERIFY(cell->rect().contains(cell->partRect(part)));
    QVERIFY(cell->partRect(Io::SourceName).bottom() < cell->partRect(Io::Resolution).top());
    QVERIFY(cell->partRect(Io::Resolution).bottom() < cell->partRect(Io::SourceLength).top());
    QVERIFY(cell->partRect(Io::TargetName).bottom() < cell->partRect(Io::OutputResolution).top());
    QVERIFY(cell->partRect(Io::SourceName).right() < cell->partRect(Io::SourceType).left());
    QVERIFY(cell->partRect(Io::TargetType).right() < cell->partRect(Io::TargetName).left());
    // The names are as high as the rename editor, so that renaming does not move the row.
    QCOMPARE(cell->partRect(Io::TargetName).height(), cell->nameEditor()->sizeHint().height());

    // A new output name shows at once when the row tells of a new profile.
    QVERIFY(
        row->setData(QLatin1String(TcColumnKey::OutputName), QStringLiteral("trip"), Qt::EditRole));
    row->notifyDataChanged(TcColumnKey::Profile, 0, QVariant());
    QCOMPARE(cell->partText(Io::TargetName), QStringLiteral("trip.mp4"));
}

void TestItemWidgetIOInfoCell::longNamesAreElidedWithTooltip()
{
    const QString longStem(300, QLatin1Char('x'));
    TcVideoItem* longRow = addRow(QStringLiteral("/v/") + longStem + QStringLiteral(".mp4"));
    TcVideoItem* shortRow = addRow(QStringLiteral("/v/a.mp4"));
    Io* longCell = shownCell(longRow);
    Io* shortCell = cellOf<Io>(shortRow);
    QVERIFY(longCell && shortCell);
    QTRY_VERIFY(shortCell->isVisible());

    const QString full = longCell->partText(Io::SourceName);
    const QString shown = longCell->shownText(Io::SourceName);
    QVERIFY(full.contains(longStem));
    QVERIFY(shown.size() < full.size());
    QVERIFY(shown.contains(QChar(0x2026)));
    // The elided text keeps both ends.
    QVERIFY(shown.startsWith(QLatin1Char('x')));
    QVERIFY(shown.endsWith(full.right(1)));
    QCOMPARE(longCell->toolTipAt(longCell->partRect(Io::SourceName).center()), full);
    QVERIFY(longCell->shownText(Io::TargetName).size() < longCell->partText(Io::TargetName).size());

    QCOMPARE(shortCell->shownText(Io::SourceName), shortCell->partText(Io::SourceName));
    QVERIFY(shortCell->toolTipAt(shortCell->partRect(Io::SourceName).center()).isEmpty());
    // The details have no tooltip of their own (the list's shows).
    QVERIFY(shortCell->toolTipAt(shortCell->partRect(Io::Duration).center()).isEmpty());
}

void TestItemWidgetIOInfoCell::drawsWithTheSkinRules()
{
    // The rules the skin addresses to the cell's parts reach the drawn parts.
    m_view->setStyleSheet(QStringLiteral(
        "ItemWidgetIOInfoCell QLabel#listSrclbl { color: #0000ff; font-size: 20px; }"
        "ItemWidgetIOInfoCell QLabel#listTarlbl { color: #ff0000; font-size: 20px; }"
        "QToolButton#listEditBtn { border: none; background: #00ff00; min-width: 16px;"
        " max-width: 16px; min-height: 16px; max-height: 16px; }"
        "QToolButton#listEditBtn:hover { background: #ff00ff; }"
        "QToolButton#listEditBtn:pressed { background: #00ffff; }"));
    TcVideoItem* row = addRow(QStringLiteral("/v/holiday.mp4"));
    Io* cell = shownCell(row);
    QVERIFY(cell);
    const QRect source = cell->partRect(Io::SourceName);
    const QRect target = cell->partRect(Io::TargetName);
    QImage image = cell->grab().toImage();
    QVERIFY(pixelsLike(image, source, Qt::blue) > 10);
    QCOMPARE(pixelsLike(image, source, Qt::red), 0);
    QVERIFY(pixelsLike(image, target, Qt::red) > 10);
    QCOMPARE(pixelsLike(image, target, Qt::blue), 0);
    // The larger font gives the names their height.
    QVERIFY(source.height() >= QFontMetrics(QFont()).height());

    // The rename button: its normal, hover and pressed looks.
    QTest::mouseMove(cell, target.center());
    QTRY_VERIFY(cell->isPartVisible(Io::EditButton));
    const QRect button = cell->partRect(Io::EditButton);
    QCOMPARE(button.size(), QSize(16, 16));
    image = cell->grab().toImage();
    QCOMPARE(image.pixelColor(button.center()), QColor(Qt::green));
    QTest::mouseMove(cell, button.center());
    QTRY_VERIFY(cell->isEditButtonHovered());
    image = cell->grab().toImage();
    QCOMPARE(image.pixelColor(button.center()), QColor(Qt::magenta));
    QTest::mousePress(cell, Qt::LeftButton, {}, button.center());
    QVERIFY(cell->isEditButtonDown());
    image = cell->grab().toImage();
    QCOMPARE(image.pixelColor(button.center()), QColor(Qt::cyan));
    QTest::mouseRelease(cell, Qt::LeftButton, {}, button.center());
    QVERIFY(cell->isEditing());
}

void TestItemWidgetIOInfoCell::editButtonHoverAndClick()
{
    TcVideoItem* row = addRow(QStringLiteral("/v/clip.mp4"));
    Io* cell = shownCell(row);
    QVERIFY(cell);
    QCOMPARE(cell->partText(Io::EditButton), QStringLiteral("Rename"));
    QTest::mouseMove(cell, cell->partRect(Io::SourceName).center());
    QTRY_VERIFY(cell->isPartVisible(Io::EditButton));
    const QRect button = cell->partRect(Io::EditButton);
    // Beside the output name.
    QVERIFY(button.left() > cell->partRect(Io::TargetName).right());
    QCOMPARE(cell->toolTipAt(button.center()), QStringLiteral("Rename"));
    QVERIFY(!cell->isEditButtonHovered());
    QTest::mouseMove(cell, button.center());
    QTRY_VERIFY(cell->isEditButtonHovered());

    // Pressed on the button but let go elsewhere: no rename.
    QTest::mousePress(cell, Qt::LeftButton, {}, button.center());
    QVERIFY(cell->isEditButtonDown());
    QTest::mouseMove(cell, cell->partRect(Io::SourceName).center());
    QTRY_VERIFY(!cell->isEditButtonDown());
    QTest::mouseRelease(cell, Qt::LeftButton, {}, cell->partRect(Io::SourceName).center());
    QVERIFY(!cell->isEditing());

    // Only the left button renames.
    QTest::mouseClick(cell, Qt::RightButton, {}, button.center());
    QVERIFY(!cell->isEditing());
    // A press beside the button is the list's.
    QTest::mouseClick(cell, Qt::LeftButton, {}, cell->partRect(Io::Duration).center());
    QVERIFY(!cell->isEditing());

    QTest::mouseClick(cell, Qt::LeftButton, {}, button.center());
    QVERIFY(cell->isEditing());
    QLineEdit* editor = cell->nameEditor();
    QVERIFY(editor->isVisibleTo(cell));
    QCOMPARE(editor->text(), QStringLiteral("clip"));
    QCOMPARE(editor->selectedText(), QStringLiteral("clip"));
    // The button and the name give way to the editor while renaming.
    QVERIFY(!cell->isPartVisible(Io::EditButton));
    QVERIFY(!cell->isPartVisible(Io::TargetName));
    QVERIFY(cell->rect().contains(editor->geometry()));
    editor->setText(QStringLiteral("trip"));
    emit editor->editingFinished();
    QVERIFY(!cell->isEditing());
    QCOMPARE(row->data(QLatin1String(TcColumnKey::OutputName), Qt::EditRole).toString(),
             QStringLiteral("trip"));
    QVERIFY(cell->partText(Io::TargetName).startsWith(QStringLiteral("trip")));
    QVERIFY(cell->isPartVisible(Io::TargetName));
}

void TestItemWidgetIOInfoCell::pressOnEditButtonSelectsRow()
{
    TcVideoItem* one = addRow(QStringLiteral("/v/a.mp4"));
    TcVideoItem* two = addRow(QStringLiteral("/v/b.mp4"));
    Io* cell = shownCell(two);
    QVERIFY(cell);
    m_view->selectRow(indexOf(one));
    QVERIFY(!m_view->isRowSelected(indexOf(two)));
    QTest::mouseMove(cell, cell->partRect(Io::TargetName).center());
    QTRY_VERIFY(cell->isPartVisible(Io::EditButton));
    QTest::mousePress(cell, Qt::LeftButton, {}, cell->partRect(Io::EditButton).center());
    QVERIFY(m_view->isRowSelected(indexOf(two)));
    QVERIFY(!m_view->isRowSelected(indexOf(one)));
    QTest::mouseRelease(cell, Qt::LeftButton, {}, cell->partRect(Io::EditButton).center());
    QVERIFY(cell->isEditing());
}

void TestItemWidgetIOInfoCell::doubleClickOnOutputNameRenames()
{
    TcVideoItem* row = addRow(QStringLiteral("/v/clip.mp4"));
    Io* cell = shownCell(row);
    QVERIFY(cell);
    QTest::mouseDClick(cell, Qt::LeftButton, {}, cell->partRect(Io::SourceName).center());
    QVERIFY(!cell->isEditing());
    QTest::mouseDClick(cell, Qt::LeftButton, {}, cell->partRect(Io::TargetName).center());
    QVERIFY(cell->isEditing());
    QVERIFY(cell->nameEditor()->isVisibleTo(cell));
}

void TestItemWidgetIOInfoCell::rightToLeftMirrorsColumns()
{
    m_view->setLayoutDirection(Qt::RightToLeft);
    TcVideoItem* row = addRow(QStringLiteral("/v/clip.mp4"));
    Io* cell = shownCell(row);
    QVERIFY(cell);
    QCOMPARE(cell->layoutDirection(), Qt::RightToLeft);
    QVERIFY(cell->partRect(Io::SourceName).left() > cell->partRect(Io::TargetName).right());
    QVERIFY(cell->partRect(Io::SourceType).left() > cell->partRect(Io::TargetType).right());
    // Latin names keep to the start of their place from the left, as a label does.
    QVERIFY(cell->partRect(Io::SourceName).right() > cell->width() / 2);
}

void TestItemWidgetIOInfoCell::partsReachAssistiveTools()
{
    // Source and output names differ (the output is an MP4 file).
    const QString longStem(300, QLatin1Char('y'));
    TcVideoItem* row = addRow(QStringLiteral("/v/") + longStem + QStringLiteral(".mkv"));
    Io* cell = shownCell(row);
    QVERIFY(cell);
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(cell);
    QVERIFY(face);
    auto children = [face] {
        QMap<QString, QAccessibleInterface*> byName;
        for (int i = 0; i < face->childCount(); ++i) {
            QAccessibleInterface* child = face->child(i);
            if (child) {
                byName.insert(child->text(QAccessible::Name), child);
                if (face->indexOfChild(child) != i)
                    return QMap<QString, QAccessibleInterface*>();
            }
        }
        return byName;
    };
    // The whole names, also where they are drawn elided.
    QMap<QString, QAccessibleInterface*> parts = children();
    QVERIFY(parts.contains(cell->partText(Io::SourceName)));
    QVERIFY(parts.contains(cell->partText(Io::TargetName)));
    QVERIFY(parts.contains(cell->partText(Io::Duration)));
    QCOMPARE(parts.value(cell->partText(Io::SourceName))->role(), QAccessible::StaticText);
    const QRect source = parts.value(cell->partText(Io::SourceName))->rect();
    QCOMPARE(source, QRect(cell->mapToGlobal(cell->partRect(Io::SourceName).topLeft()),
                           cell->partRect(Io::SourceName).size()));
    QVERIFY(!parts.contains(QStringLiteral("Rename")));

    // The rename button of the row under the pointer can be pressed.
    QTest::mouseMove(cell, cell->partRect(Io::TargetName).center());
    QTRY_VERIFY(cell->isPartVisible(Io::EditButton));
    parts = children();
    QAccessibleInterface* button = parts.value(QStringLiteral("Rename"));
    QVERIFY(button);
    QCOMPARE(button->role(), QAccessible::Button);
    QAccessibleActionInterface* action = button->actionInterface();
    QVERIFY(action);
    QCOMPARE(action->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
    action->doAction(QAccessibleActionInterface::pressAction());
    QVERIFY(cell->isEditing());
    // The editor is among the children while renaming.
    bool editorFound = false;
    for (int i = 0; i < face->childCount(); ++i)
        editorFound = editorFound || face->child(i)->object() == cell->nameEditor();
    QVERIFY(editorFound);
}

void TestItemWidgetIOInfoCell::cellOutsideAnyList()
{
    // A cell shown by no list lays out and paints all the same (the template of such cells is
    // a window of its own, gone with the application).
    const KxScopedAppStyleSheet skin(
        QStringLiteral("ItemWidgetIOInfoCell QLabel#listSrclbl { color: #0000ff; }"));
    TcVideoItem* row = addRow(QStringLiteral("/v/holiday.mp4"));
    Io* listed = shownCell(row);
    QVERIFY(listed);
    Io cell(false);
    cell.createWidget(nullptr);
    cell.resize(listed->size());
    QVERIFY(cell.sizeHint().height() > 0);
    QVERIFY(cell.minimumSizeHint().isValid());
    QVERIFY(cell.isPartVisible(Io::SourceName));
    QVERIFY(cell.partText(Io::SourceName).isEmpty());
    // Without a row no name is drawn.
    const QRect name = listed->partRect(Io::SourceName);
    QVERIFY(name.width() > 20);
    QCOMPARE(pixelsLike(cell.grab().toImage(), cell.rect(), Qt::blue), 0);
    // Given the listed row, it draws the name as the listed cell does, pixel for pixel.
    Io copy(false);
    copy.createWidget(row);
    copy.resize(listed->size());
    const QImage own = copy.grab().toImage();
    QCOMPARE(copy.partRect(Io::SourceName), name);
    QVERIFY(pixelsLike(own, name, Qt::blue) > 10);
    const auto part = [&name](const QImage& image) {
        return image.copy(name).convertToFormat(QImage::Format_ARGB32);
    };
    QCOMPARE(part(own), part(listed->grab().toImage()));
    Io noProfile(true);
    noProfile.resize(400, 60);
    QVERIFY(!noProfile.isPartVisible(Io::TargetName));
    QVERIFY(noProfile.isPartVisible(Io::Duration));
}

void TestItemWidgetIOInfoCell::threeDEditShowsInTheOutputSize_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QString>("shown"); // the MP4 profile's frame is 1280 x 720
    QTest::newRow("side by side, full") << "radio3DSide"
                                        << "2560*720";
    QTest::newRow("top and bottom, full") << "radioTopBottom"
                                          << "1280*1440";
    QTest::newRow("side by side, half") << "radio3DSideHalf"
                                        << "1280*720";
}

void TestItemWidgetIOInfoCell::threeDEditShowsInTheOutputSize()
{
    // The editor writes a 3D choice back and tells the row; the row's cell shows the output
    // frame it makes at once.
    QFETCH(QString, layout);
    kxProductInfo::instance()->loadProductExtendXml(
        QStringLiteral("<E><Param name=\"enableShow3DSettings\" value=\"1\"/></E>"));
    TcVideoModelItem* row = addRow(QStringLiteral("/v/left.mp4"));
    Io* cell = shownCell(row);
    QVERIFY(cell);
    QCOMPARE(cell->partText(Io::OutputResolution), QStringLiteral("1280*720"));
    TcVideoEditorEx editor;
    QVERIFY(editor.setEditItem(row));
    editor.findChild<QCheckBox*>(QStringLiteral("chk3DEnable"))->setChecked(true);
    editor.findChild<QRadioButton*>(layout)->setChecked(true);
    QVERIFY(editor.applyToItem());
    QTEST(cell->partText(Io::OutputResolution), "shown");
}

KX_TEST_MAIN(TestItemWidgetIOInfoCell)
#include "tst_itemwidgetioinfocell.moc"
