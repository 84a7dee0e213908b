/*
 * Wraps the product's input format set as a QObject. load fills the inherited fields from the
 * profile catalogue, and isSupported and dialogFilter only read those fields afterwards.
 */
#include "loading/tcfileinputfilter.h"

#include "profiles/tcprofilestore.h"

#include <QCoreApplication>
#include <QRegularExpression>

TcFileInputFilter::TcFileInputFilter(QObject* parent) : QObject(parent) {}

TcFileInputFilter::~TcFileInputFilter() = default;

bool TcFileInputFilter::load(const QString& databasePath, int inputSetId)
{
    TcProfileStore store;
    return store.loadInputFilters(databasePath, inputSetId, this);
}

bool TcFileInputFilter::isSupported(const QString& suffix) const
{
    // The refusal comes before the all-files switch, so even an input set that allows all files
    // never accepts these two suffixes, in any letter case.
    if (suffix.compare(QLatin1String("exe"), Qt::CaseInsensitive) == 0 ||
        suffix.compare(QLatin1String("dll"), Qt::CaseInsensitive) == 0)
        return false;
    if (allFilesAllowed)
        return true;
    // The suffix is lowered before the lookup, so "MP4" and "mp4" give the same answer.
    return suffixes.contains(suffix.toLower());
}

QString TcFileInputFilter::dialogFilter() const
{
    QStringList parts;
    // The catalogue separates patterns with ";" (and blanks); QFileDialog takes them apart at
    // blanks only, so "*.mp4;*.m4v" would be one pattern that matches no file.
    const auto entry = [](const QString& label, const QString& patterns) {
        static const QRegularExpression separators(QStringLiteral("[;\\s]+"));
        const QStringList list = patterns.split(separators, Qt::SkipEmptyParts);
        // Example: the label "Video" with "*.mp4;*.m4v" gives "Video (*.mp4 *.m4v)".
        return label + QStringLiteral(" (") + list.join(QLatin1Char(' ')) + QLatin1Char(')');
    };
    // Each group entry is added only when it covers more than one format.
    if (formatCount > 1)
        parts << entry(tr("All Supported Files"), allPatterns);
    if (!audioPatterns.isEmpty() && audioFormatCount > 1)
        parts << entry(tr("Supported Audio Files"), audioPatterns);
    if (!videoPatterns.isEmpty() && videoFormatCount > 1)
        parts << entry(tr("Supported Video Files"), videoPatterns);
    for (const QString& name : formatNames) {
        const QByteArray source = name.toLatin1();
        // Each format's label is translated in the "TcProfile_InputFilter" context, with its
        // Latin-1 name as the source text. The entries follow the order of formatNames.
        parts << entry(QCoreApplication::translate("TcProfile_InputFilter", source.constData()),
                       patternsByName.value(name));
    }
    if (allFilesAllowed)
        parts << entry(tr("All Files"), QStringLiteral("*.*"));
    return parts.join(QStringLiteral(";;"));
}
