#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QMovie;
namespace Ui {
class kxSplashScreen;
}

// The start-up window: a frameless splash kept on top, showing the product picture (animated when
// it has frames) with a progress message, the version and the rights line. splashscreen.xml in
// the application folder gives its size, the labels' places, alignments and colours; without it
// the built-in layout stays.
class kxSplashScreen : public QWidget
{
    Q_OBJECT
public:
    explicit kxSplashScreen(QWidget* parent = nullptr);
    ~kxSplashScreen() override;

    void setMovie(const QString& path);
    // The three lines are rich text whatever their colour, so outside text in them comes
    // escaped (QString::toHtmlEscaped) and shows as written.
    void setMessage(const QString& text);
    void setVersion(const QString& text);
    void setCopyRight(const QString& text);

    // The text in a font tag of the colour, the form of the start-up's lines; a colour text
    // that names no colour leaves the tag out.
    static QString coloredText(const QString& color, const QString& text);

    QString messageColor() const { return m_messageColor; }
    QString versionColor() const { return m_versionColor; }
    QString copyRightColor() const { return m_copyRightColor; }

    // Brings the main window to the front, alerts it once (QApplication::alert) and closes the
    // splash.
    void finish(QWidget* mainWindow);

    // How finish() alerts the main window; tests record the calls. Null restores
    // QApplication::alert.
    using AlertFunction = void (*)(QWidget* window, int duration);
    static void setAlertForTest(AlertFunction alert);

    QLabel* messageLabel() const;
    QLabel* versionLabel() const;
    QLabel* copyRightLabel() const;
    QMovie* movie() const { return m_movie; }

protected:
    void changeEvent(QEvent* event) override;

private:
    bool applyLayoutFile();

    Ui::kxSplashScreen* m_form;
    QMovie* m_movie = nullptr;
    QLabel* m_movieLabel = nullptr;
    QString m_messageColor;
    QString m_versionColor;
    QString m_copyRightColor;
};
