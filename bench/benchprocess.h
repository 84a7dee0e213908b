#pragma once

// What the conversion and loader benchmarks read of processes: processor time, resident memory
// and the ffmpeg commands the converter logged.

#include <QDirIterator>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>

#include <fstream>
#include <sys/resource.h>
#include <unistd.h>

// Processor time (user and system) in ms of this process (its threads included), for
// RUSAGE_SELF, or of its ended children and theirs, for RUSAGE_CHILDREN.
inline double kxBenchProcessorMs(int who)
{
    rusage usage{};
    ::getrusage(who, &usage);
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

// Resident memory of this process in bytes, from /proc/self/statm.
inline size_t kxBenchResidentBytes()
{
    std::ifstream statm("/proc/self/statm");
    size_t size = 0;
    size_t resident = 0;
    statm >> size >> resident;
    return resident * size_t(::sysconf(_SC_PAGESIZE));
}

// The words of a command line the converter logged in shell quoting ('...' and '\\'').
inline QStringList kxBenchShellWords(const QString& line)
{
    QStringList words;
    QString word;
    bool inWord = false, quoted = false;
    for (int i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (quoted) {
            if (c == QLatin1Char('\''))
                quoted = false;
            else
                word += c;
        } else if (c == QLatin1Char('\'')) {
            quoted = inWord = true;
        } else if (c == QLatin1Char('\\') && i + 1 < line.size()) {
            word += line.at(++i);
            inWord = true;
        } else if (c == QLatin1Char(' ')) {
            if (inWord)
                words << word;
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord)
        words << word;
    return words;
}

// The lines of every converter log under the folder, one list per log.
inline QList<QStringList> kxBenchConverterLogs(const QString& folder)
{
    QList<QStringList> all;
    QDirIterator logs(folder, {QStringLiteral("KelvaneConvertor-*.log")}, QDir::Files,
                      QDirIterator::Subdirectories);
    while (logs.hasNext()) {
        QFile log(logs.next());
        if (!log.open(QIODevice::ReadOnly))
            continue;
        QStringList lines;
        for (const QByteArray& raw : log.readAll().split('\n'))
            lines << QString::fromUtf8(raw);
        all << lines;
    }
    return all;
}

// The ffmpeg commands the converter logged under the folder ("command: " lines), each without
// the program's name, its output last.
inline QList<QStringList> kxBenchLoggedCommands(const QString& folder)
{
    QList<QStringList> commands;
    for (const QStringList& log : kxBenchConverterLogs(folder)) {
        for (const QString& line : log) {
            if (!line.startsWith(QLatin1String("command: ")))
                continue;
            QStringList words = kxBenchShellWords(line.mid(9));
            if (words.size() < 2)
                continue;
            words.removeFirst();
            commands << words;
        }
    }
    return commands;
}
