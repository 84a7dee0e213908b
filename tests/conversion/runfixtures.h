#pragma once

// What the tests of a conversion run share: an application folder whose converter is the
// scripted child, per-output scripts for it, the event log it keeps, list rows whose outputs
// run such scripts, and a helper that acts on a modal dialog once it shows.

#include "app/kxsrcmgr.h"
#include "conversion/qtcconverterwrapper.h"
#include "model/tcmediaoutputitem.h"
#include "model/tcmediaoutputitemcontainer.h"
#include "tests/model/modelfixtures.h"
#include "tests/support/kxtestharness.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>

// An application folder whose "KelvaneConvertor" is the scripted child in script mode: each
// converter it starts runs the words of "<output path>.fake", else the given default words.
inline QString kxcFakeConverterAppDir(const QString& defaultWords = QStringLiteral("conv"))
{
    const QString dir = KxTestEnvironment::root() + QStringLiteral("/apps/fakeconv");
    QDir().mkpath(dir);
    const QString program = dir + QStringLiteral("/KelvaneConvertor");
    if (!QFile::exists(program))
        QFile::link(QStringLiteral(KX_FAKE_CHILD), program);
    kxSrcMgr::setApplicationDirForTest(dir);
    qputenv("KX_FAKE_MODE", (QStringLiteral("script ") + defaultWords).toUtf8());
    return dir;
}

// The script of the converter that writes the output path.
inline bool kxcScript(const QString& outputPath, const QString& words)
{
    return kxTestWriteFile(outputPath + QStringLiteral(".fake"), words.toUtf8());
}

// The lines of a scripted converter's event log ("<output path> <event>").
inline QStringList kxcFakeLog(const QString& logPath)
{
    QFile log(logPath);
    if (!log.open(QIODevice::ReadOnly))
        return QStringList();
    return QString::fromUtf8(log.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// The events of one output in the log, in order.
inline QStringList kxcFakeEvents(const QString& logPath, const QString& outputPath)
{
    QStringList events;
    const QString prefix = outputPath + QLatin1Char(' ');
    for (const QString& line : kxcFakeLog(logPath)) {
        if (line.startsWith(prefix))
            events << line.mid(prefix.size());
    }
    return events;
}

// Runs the action on the next modal widget of type T as soon as it shows.
template <typename T> void kxcWhenModal(const std::function<void(T*)>& action)
{
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, action]() {
        auto* modal = qobject_cast<T*>(QApplication::activeModalWidget());
        if (!modal)
            return;
        timer->stop();
        timer->deleteLater();
        action(modal);
    });
    timer->start();
}

// The base of the run tests: a list model whose rows' outputs go to one output folder and are
// converted by the scripted converter (polled every 10 ms), which logs into one shared log.
class KxRunTestBase : public KxModelTestBase
{
protected:
    bool setUpRun()
    {
        if (!m_dir.isValid())
            return false;
        m_out = m_dir.path() + QStringLiteral("/out");
        m_log = m_dir.path() + QStringLiteral("/converters.log");
        kxcFakeConverterAppDir();
        QTCConverterWrapper::setTimingsForTest({10, 0, 100});
        QDir(m_out).removeRecursively();
        QDir().mkpath(m_out);
        QFile::remove(m_log);
        setUpModel();
        return true;
    }

    // A row with one output per script; "%GATE%" in a script names the output's gate file,
    // which holds its converter open until it exists.
    TcVideoItem* addScriptedRow(const QString& name, const QStringList& scripts,
                                double duration = 5, int profile = KxProfileFixture::Mp4)
    {
        TcVideoItem* row = addRow(QStringLiteral("/src/") + name + QStringLiteral(".mkv"), profile,
                                  kxMediaInfo(1, 1, 0, duration));
        TcMediaOutputItemContainer* outputs = row->outputsItem();
        for (int i = 1; i < scripts.size(); ++i) {
            row->addOutput();
            auto* output = qobject_cast<TcMediaOutputItem*>(outputs->child(i));
            output->setBaseNameAndProfile(m_profiles->index(profile),
                                          name + QStringLiteral("_%1").arg(i));
        }
        for (int i = 0; i < scripts.size(); ++i) {
            if (!outputs->child(i)->prepareConversion(m_out, nullptr))
                return nullptr;
            QString script = scripts.at(i);
            script.replace(QStringLiteral("%GATE%"), gateOf(row, i));
            kxcScript(outputOf(row, i), script + QStringLiteral(" log=") + m_log);
        }
        return row;
    }

    static QString outputOf(TcVideoModelItem* row, int output = 0)
    {
        const TcOutputSettings* block = row->outputSettings(output, false);
        return block ? block->outputPathText().mid(6) : QString();
    }
    static QString gateOf(TcVideoModelItem* row, int output = 0)
    {
        return outputOf(row, output) + QStringLiteral(".gate");
    }
    static void open(TcVideoModelItem* row, int output = 0)
    {
        kxTestWriteFile(gateOf(row, output), QByteArray());
    }
    QStringList events(TcVideoModelItem* row, int output = 0) const
    {
        return kxcFakeEvents(m_log, outputOf(row, output));
    }
    QList<QModelIndex> indexes(const QList<TcVideoItem*>& rows) const
    {
        QList<QModelIndex> list;
        for (TcVideoItem* row : rows)
            list << m_model->indexFromItem(row);
        return list;
    }

    QTemporaryDir m_dir;
    QString m_out;
    QString m_log;
};
