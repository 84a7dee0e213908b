#include "model/tcvideomodel.h"

#include "app/kxsettings.h"
#include "model/tcbditem.h"
#include "model/tcdvdstructurereader.h"
#include "model/tcfileloader.h"
#include "model/tcmergeditem.h"
#include "model/tcmodelinteraction.h"
#include "model/tcvideomodelitemcontainer.h"

#include <QDir>
#include <QThread>
#include <QTimer>

#include <memory>
#include <utility>

// --- loading discs ---------------------------------------------------------------------------

namespace {
TcVideoModel::DiscLoaders& discLoaders()
{
    static TcVideoModel::DiscLoaders loaders;
    return loaders;
}
} // namespace

void TcVideoModel::setDiscLoaders(const DiscLoaders& loaders)
{
    discLoaders() = loaders;
}

TcVideoModel::DiscLoaders TcVideoModel::installedDiscLoaders()
{
    return discLoaders();
}

bool TcVideoModel::loadDvd(const QStringList& ifoPaths, const QModelIndex& profile, QWidget* parent,
                           bool askMode, int mode)
{
    if (hasDvdSource() &&
        interaction()->question(
            parent, tr("Warning"),
            tr("To load another DVD, the loaded one will be removed. Are you sure to continue?"),
            TcModelInteraction::Yes | TcModelInteraction::No,
            TcModelInteraction::Yes) != TcModelInteraction::Yes) {
        return false;
    }
    if (ifoPaths.isEmpty()) {
        return false;
    }
    m_pDialogParent = parent;
    // The DVD folder holds the folder of the IFO files: both last parts of the path go.
    QString first = ifoPaths.first();
    first.replace(QLatin1Char('\\'), QLatin1Char('/'));
    QStringList parts = first.split(QLatin1Char('/'));
    if (parts.size() < 3) {
        return false;
    }
    parts.removeLast();
    parts.removeLast();
    const QString dvdFolder = parts.join(QLatin1Char('/')) + QLatin1Char('/');

    if (askMode) {
        bool showAgain = true;
        if (!interaction()->askDvdLoadingMode(parent, &mode, &showAgain)) {
            return false;
        }
        kxSettings::instance()->setValue(QStringLiteral("DVD/ShowModeSel"), showAgain);
        kxSettings::instance()->setValue(QStringLiteral("DVD/DVDLoadingMode"), mode);
    }
    removeDvdItems(nullptr);

    QString result;
    bool loaded = false;
    if (discLoaders().dvd) {
        loaded = discLoaders().dvd(this, dvdFolder, ifoPaths, profile, parent, mode, &result);
    } else {
        result = tr("DVD structures cannot be read by this program.");
    }
    if (!loaded) {
        interaction()->information(parent, tr("Load DVD Failed"), result);
    }
    return loaded;
}

bool TcVideoModel::loadDvdFolder(const QString& folder, const QModelIndex& profile, QWidget* parent,
                                 bool askMode, int mode)
{
    // Discs mounted from ISO 9660 may show their names in lower case.
    QString videoTs = folder + QStringLiteral("VIDEO_TS");
    for (const QString& entry : QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (entry.compare(QLatin1String("VIDEO_TS"), Qt::CaseInsensitive) == 0) {
            videoTs = folder + entry;
            break;
        }
    }
    const QStringList entries = QDir(videoTs).entryList(
        {QStringLiteral("*.IFO")}, QDir::Files | QDir::Readable, QDir::Name | QDir::IgnoreCase);
    if (entries.isEmpty()) {
        return false;
    }
    QStringList ifoPaths;
    for (const QString& entry : entries) {
        ifoPaths.append(videoTs + QLatin1Char('/') + entry);
    }
    return loadDvd(ifoPaths, profile, parent, askMode, mode);
}

bool TcVideoModel::loadBd(const QString& folder, const QModelIndex& profile, QWidget* parent,
                          int mode, bool fresh)
{
    if (fresh && hasBdSource() &&
        interaction()->question(parent, tr("Warning"),
                                tr("To load another Blu-ray item, the loaded one will be "
                                   "removed. Are you sure to continue?"),
                                TcModelInteraction::Yes | TcModelInteraction::No,
                                TcModelInteraction::Yes) != TcModelInteraction::Yes) {
        return false;
    }
    m_pDialogParent = parent;
    m_idxBDProfile = profile;
    if (fresh) {
        removeBdItems(nullptr);
    }
    QString result;
    bool loaded = false;
    if (discLoaders().bd) {
        loaded = discLoaders().bd(this, folder, profile, parent, mode, &result);
    } else {
        result = tr("Blu-ray structures cannot be read by this program.");
    }
    // An empty text: the loader has told the user itself.
    if (!loaded && !result.isEmpty()) {
        interaction()->information(parent, tr("Load Blu-ray"), result);
    }
    return loaded;
}

bool TcVideoModel::switchBdLoadMode(int mode)
{
    if (mode == m_nBDMode) {
        return false;
    }
    TcBDItem* shown = mode == 1 ? m_pBDPlaylistItem : m_pBDFileItem;
    TcBDItem* other = mode == 1 ? m_pBDFileItem : m_pBDPlaylistItem;
    if (shown) {
        // The item of the other mode waits outside the list for the next switch.
        int row = -1;
        if (other && m_pRootItem->indexOfChild(other) >= 0) {
            row = m_pRootItem->indexOfChild(other);
            m_pRootItem->removeChildNotify(other);
        }
        m_nBDMode = mode;
        if (m_pRootItem->indexOfChild(shown) < 0) {
            m_pRootItem->insertChildAt(shown, row);
        }
        return true;
    }
    if (m_strBDPath.isEmpty()) {
        return false;
    }
    return loadBd(m_strBDPath, m_idxBDProfile, m_pDialogParent, mode, false);
}

void TcVideoModel::setDvdReader(TcDvdStructureReader* reader, QThread* loader)
{
    if (reader != m_pDVDInfo) {
        releaseDvdReader();
    }
    m_pDVDInfo = reader;
    m_pDVDReaderLoader = loader;
}

void TcVideoModel::releaseDvdReader()
{
    TcDvdStructureReader* reader = std::exchange(m_pDVDInfo, nullptr);
    QPointer<QThread> loader = std::exchange(m_pDVDReaderLoader, nullptr);
    if (!reader) {
        return;
    }
    // The loader may still read through the reader, or wait for this thread to take a title:
    // the reader goes once the loader has ended and been waited for.
    m_lstRetiredDvdReaders.append(qMakePair(loader, reader));
    if (loader && loader->isRunning() && loader != QThread::currentThread()) {
        connect(
            loader.data(), &QThread::finished, this, [this]() { releaseRetiredDvdReaders(false); },
            Qt::QueuedConnection);
        return;
    }
    releaseRetiredDvdReaders(false);
}

void TcVideoModel::releaseRetiredDvdReaders(bool all)
{
    for (int i = 0; i < m_lstRetiredDvdReaders.size();) {
        const QPointer<QThread> loader = m_lstRetiredDvdReaders.at(i).first;
        if (!all && loader && !loader->isFinished()) {
            ++i;
            continue;
        }
        TcDvdStructureReader* reader = m_lstRetiredDvdReaders.takeAt(i).second;
        if (loader && loader != QThread::currentThread()) {
            loader->wait();
        }
        reader->unloadDVD();
        delete reader;
    }
}

void TcVideoModel::releaseListState()
{
    delete std::exchange(m_pMergedOutputItem, nullptr);
    for (TcBDItem** stored : {&m_pBDPlaylistItem, &m_pBDFileItem}) {
        if (*stored && m_pRootItem->indexOfChild(*stored) < 0) {
            delete *stored;
        }
        *stored = nullptr;
    }
    releaseDvdReader();
    releaseRetiredDvdReaders(true);
}

// --- Adding files: the add-files request and its loader --------------------------------------

namespace {
TcVideoModel::FileLoaderFactory& fileLoaderFactory()
{
    static TcVideoModel::FileLoaderFactory factory;
    return factory;
}
} // namespace

void TcVideoModel::setFileLoaderFactory(const FileLoaderFactory& factory)
{
    fileLoaderFactory() = factory;
}

TcVideoModel::FileLoaderFactory TcVideoModel::installedFileLoaderFactory()
{
    return fileLoaderFactory();
}

bool TcVideoModel::isLoadingFiles() const
{
    return m_pFileLoader && m_pFileLoader->isLoading();
}

bool TcVideoModel::appendFiles(const QStringList& paths, const QList<QModelIndex>& profileIndexes,
                               bool nameWithProfile, bool expandProfiles, QWidget* dialogParent,
                               bool addFileTitle)
{
    m_fileRequest.paths = paths;
    m_fileRequest.profileIndexes = profileIndexes;
    m_bNameWithProfile = nameWithProfile;
    m_fileRequest.expandProfiles = expandProfiles;
    m_fileRequest.addFileTitle = addFileTitle;
    m_pDialogParent = dialogParent;
    QTimer::singleShot(1, this, &TcVideoModel::appendFilesImpl);
    return true;
}

bool TcVideoModel::appendFilesAt(const QStringList& paths, const QModelIndex& profileIndex,
                                 QWidget* dialogParent)
{
    return appendFiles(paths, QList<QModelIndex>{profileIndex}, false, false, dialogParent, false);
}

bool TcVideoModel::appendFolder(const QString& folder, const QModelIndex& profileIndex,
                                QWidget* dialogParent)
{
    return appendFilesAt(QStringList{folder}, profileIndex, dialogParent);
}

void TcVideoModel::appendFilesImpl()
{
    if (isLoadingFiles())
        return; // one request at a time; the running one keeps its dialog
    if (!m_pFileLoader && fileLoaderFactory())
        m_pFileLoader = fileLoaderFactory()(this);
    if (m_pFileLoader) {
        // A copy: a request made while this one's dialogs run replaces the model's request,
        // not the one the loader is reading.
        const TcFileLoader::Request request = m_fileRequest;
        m_pFileLoader->load(request);
    } else {
        interaction()->information(m_pDialogParent, tr("Add File"),
                                   tr("Files cannot be added by this program."));
    }
    // The options hold for one request only.
    m_bNameWithProfile = false;
    m_fileRequest.expandProfiles = false;
}
