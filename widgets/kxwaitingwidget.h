#pragma once

#include <QDialog>
#include <QString>

class QMovie;
namespace Ui {
class kxWaitingWidget;
}

// A modal busy box playing the skin's animation (property waitingImage) over its whole area. The
// user cannot close it: every close, accept or reject is ignored until the owner calls finish.
class kxWaitingWidget : public QDialog
{
    Q_OBJECT
    Q_PROPERTY(QString waitingImage READ waitingImage WRITE setWaitingImage DESIGNABLE true)
public:
    explicit kxWaitingWidget(QWidget* parent = nullptr);
    ~kxWaitingWidget() override;

    QString waitingImage() const { return m_waitingImage; }
    void setWaitingImage(const QString& path);
    QMovie* animation() const { return m_animation; }

    // Lets the box close and closes it with the result Accepted.
    void finish();

public slots:
    void done(int result) override;
    void accept() override;
    void reject() override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    Ui::kxWaitingWidget* m_form;
    QString m_waitingImage;
    QMovie* m_animation = nullptr;
    bool m_mayClose = false;
};
