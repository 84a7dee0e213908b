/*
 * Implements the Blu-ray row. setSource hands the source to the shared setDiscSource with its flag
 * set to true, and the row owns an optional merged parts item. setParts replaces the parts item
 * and deletes the old one, and the destructor deletes whatever is left. syncParts pushes the row's
 * edit record into each part and the row's first checked output block into the parts item's. The
 * parts match the row only after it runs.
 */
#include "model/tcbdmediaitem.h"

#include "model/tcmergeditem.h"
#include "records/tceditsettings.h"
#include "records/tcfieldtext.h"
#include "records/tcoutputsettings.h"

#include <cstddef>
#include <cstring>

TcBDMediaItem::TcBDMediaItem(TcVideoModel* model, QObject* parent) : TcMediaItem(model, parent) {}

TcBDMediaItem::~TcBDMediaItem()
{
    delete std::exchange(m_pParts, nullptr);
}

int TcBDMediaItem::type() const
{
    return BDMediaItemType;
}

bool TcBDMediaItem::isBDSource() const
{
    return true;
}

bool TcBDMediaItem::setSource(const QString& discName, const QString& uri,
                              const QModelIndex& profileIndex, const TcMediaInfo* info,
                              const QImage& thumbnail, bool useThumbnail, QString* reason)
{
    // This is the shared disc setter, with true where the DVD chapter row passes false.
    return setDiscSource(discName, uri, profileIndex, info, thumbnail, useThumbnail, true, reason);
}

void TcBDMediaItem::setParts(TcMergedItem* parts)
{
    // Passing the current pointer again must not delete it. setParts(nullptr) deletes the current
    // parts.
    if (parts != m_pParts) {
        delete m_pParts;
        m_pParts = parts;
    }
}

void TcBDMediaItem::syncParts()
{
    if (!m_pParts) {
        return;
    }
    const TcEditSettings* settings = editSettings();
    // settings is tested in the loop condition. A row without an edit record copies nothing to the
    // parts but still goes on to the output block.
    for (int i = 0; settings && i < m_pParts->memberCount(); ++i) {
        TcVideoModelItem* part = m_pParts->child(i);
        if (TcEditSettings* partSettings = part ? part->editSettings() : nullptr) {
            *partSettings = *settings;
        }
    }
    TcOutputSettings* target = m_pParts->outputSettings(0, true);
    const TcOutputSettings* source = outputSettings(0, true);
    // Nothing is copied unless both blocks exist, and a block is never copied onto itself.
    if (!target || !source || target == source) {
        return;
    }
    // outputPath is copied as text, cut to fit the target field.
    TcFieldText::copyCut(target->outputPath, sizeof(target->outputPath),
                         TcFieldText::bytes(source->outputPath, sizeof(source->outputPath)));
    // Every byte from format to the end of the struct is copied raw. Bytes before format,
    // outputPath among them, are not part of this copy.
    constexpr std::size_t rest = offsetof(TcOutputSettings, format);
    std::memcpy(reinterpret_cast<char*>(target) + rest,
                reinterpret_cast<const char*>(source) + rest, sizeof(TcOutputSettings) - rest);
}
