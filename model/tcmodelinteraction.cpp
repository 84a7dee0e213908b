/*
 * The helpers information, warning, critical and question all route to the one virtual message,
 * each with a fixed icon. The unattended form implements every virtual without a user interface.
 * Messages and overwrite questions are logged under "model" and return the escape button or
 * Cancel, DVD questions report that they went unanswered, and progress does nothing and is never
 * cancelled. unattended() returns one function-local instance shared by all callers.
 */
#include "model/tcmodelinteraction.h"

#include "platform/kxloghelper/kxloghelper.h"

TcModelInteraction::~TcModelInteraction() = default;

int TcModelInteraction::information(QWidget* parent, const QString& title, const QString& text,
                                    int buttons)
{
    return message(Information, parent, title, text, buttons);
}

int TcModelInteraction::warning(QWidget* parent, const QString& title, const QString& text,
                                int buttons)
{
    return message(Warning, parent, title, text, buttons);
}

int TcModelInteraction::critical(QWidget* parent, const QString& title, const QString& text,
                                 int buttons)
{
    return message(Critical, parent, title, text, buttons);
}

int TcModelInteraction::question(QWidget* parent, const QString& title, const QString& text,
                                 int buttons, int defaultButton)
{
    // question passes its default button and Cancel as the escape button; the other helpers leave
    // both at the declared defaults.
    return message(Question, parent, title, text, buttons, defaultButton, Cancel);
}

namespace {

// Nobody is there to answer: questions take their escape value (so nothing is replaced or
// changed on the user's behalf) and messages go to the log.
class TcUnattendedInteraction : public TcModelInteraction
{
public:
    int askOverwrite(QWidget*, const QString& text) override
    {
        logDone("model", 1, "unanswered question: %s", text.toUtf8().constData());
        // Cancel means no file is replaced.
        return Cancel;
    }
    int message(Icon, QWidget*, const QString& title, const QString& text, int, int,
                int escapeButton) override
    {
        logDone("model", 1, "%s: %s", title.toUtf8().constData(), text.toUtf8().constData());
        // The escape button is returned, which is Cancel unless the caller chose another, so the
        // caller sees the message as dismissed.
        return escapeButton;
    }
    void showRefusedFiles(QWidget*, const QString& title, const QString& text,
                          const QStringList& names, const QStringList& reasons) override
    {
        logDone("model", 1, "%s: %s", title.toUtf8().constData(), text.toUtf8().constData());
        for (int i = 0; i < names.size(); ++i) {
            // reasons.value(i) gives an empty string past its end, so a shorter reasons list still
            // logs every name.
            logDone("model", 1, "  %s: %s", names.at(i).toUtf8().constData(),
                    reasons.value(i).toUtf8().constData());
        }
    }
    // False tells the caller the question went unanswered, so nothing is taken from the out
    // parameters.
    bool askDvdOnlyTitles(QWidget*, bool*, bool*) override { return false; }
    bool askDvdLoadingMode(QWidget*, int*, bool*) override { return false; }
    void beginProgress(QWidget*, const QString&, int) override {}
    void setProgress(int, const QString&) override {}
    // Never cancelled, so work shown with this form runs to its end.
    bool progressCancelled() const override { return false; }
    void endProgress() override {}
};

} // namespace

TcModelInteraction* TcModelInteraction::unattended()
{
    // The function-local static is built on the first call and lives until the program exits.
    static TcUnattendedInteraction form;
    return &form;
}
