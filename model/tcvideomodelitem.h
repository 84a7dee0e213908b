#pragma once

#include "model/tccolumnkey.h"
#include "model/tccompactpicture.h"
#include "model/tctracktables.h"

#include <QImage>
#include <QList>
#include <QModelIndex>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <functional>

class QWidget;
class TcEditSettings;
class TcProfileItem;
class TcVideoModel;
class TcWatermarkInfo;
struct TcOutputSettings;

// One node of the conversion list. It holds the row's check state, name, pictures, preview
// state and row widget, and offers the one virtual interface through which the list model, the
// row cells, the editors, the preview and the conversion read and change a row without knowing
// its kind. Values are named by column key texts and Qt roles plus the item roles below.
class TcVideoModelItem : public QObject
{
    Q_OBJECT
public:
    enum ItemType
    {
        VideoModelItemType = 1,
        MediaInputItemType = 2,
        MediaItemType = 3,
        DVDChapterItemType = 4,
        DVDTitleItemType = 5,
        VideoItemType = 6,
        MediaOutputItemType = 7,
        VideoModelItemContainerType = 8,
        DVDChapterItemContainerType = 9,
        DVDItemType = 10,
        MediaOutputItemContainerType = 11,
        MergedItemType = 12,
        BDItemType = 13,
        BDMediaItemType = 14,
        CUEItemType = 15,
        CUEMediaItemType = 16,
        TrimItemType = 17,
        TrimMediaItemType = 18
    };
    enum DataRole
    {
        RawValueRole = 32,
        SubtitleEnabledRole = 33,
        SubtitleCheckedRole = 34,
        SubtitleResetRole = 35,
        RenameRole = 36
    };
    enum CheckState
    {
        Unchecked = 0,
        PartiallyChecked = 1,
        Checked = 2
    };
    // The text alignment every item answers: left and vertically centred.
    static constexpr int Alignment = 129;

    TcVideoModelItem(TcVideoModel* model, QObject* parent = nullptr);
    ~TcVideoModelItem() override;

    TcVideoModel* model() const { return m_pModel; }

    virtual int childCount() const;
    virtual TcVideoModelItem* child(int row) const;
    virtual int indexOfChild(const TcVideoModelItem* item) const;
    virtual void moveChild(TcVideoModelItem* item, int row);
    virtual void onChildCheckStateChanged(TcVideoModelItem* child, int state);
    virtual void appendChildren(const QList<TcVideoModelItem*>& items);
    virtual void appendChild(TcVideoModelItem* item);
    virtual void insertChildren(int row, const QList<TcVideoModelItem*>& items);
    virtual void insertChild(int row, TcVideoModelItem* item);
    virtual bool removeChild(TcVideoModelItem* item);
    virtual void removeChildAt(int row);
    virtual void clearChildren(bool deleteChildren);
    virtual int type() const;
    virtual bool isInput3D() const;
    virtual int row() const;
    virtual void moveTo(int row);
    virtual int checkState() const;
    virtual void setCheckState(int state);
    virtual QString name() const;
    virtual void setName(const QString& name);
    virtual bool hasThumbnail() const;
    virtual QImage thumbnail() const;
    virtual void setThumbnail(const QImage& image);
    virtual void setThumbnailFromFile(const QString& path);
    virtual QImage image() const;
    virtual void setImage(const QImage& image);
    virtual void setImageFromFile(const QString& path);
    virtual QModelIndex profileIndex() const;
    virtual bool checkProfile(TcProfileItem* profile, bool autoSelectAudio, bool showMessage,
                              QString* reason);
    virtual bool setProfile(const QModelIndex& profileIndex, TcProfileItem* profile, bool skipCheck,
                            bool quiet, QString* reason);
    virtual TcEditSettings* editSettings();
    virtual TcKeepAspect* aspectSettings();
    virtual TcWatermarkInfo* watermarkInfo();
    virtual bool applyEditSettings(const TcEditSettings* settings, const TcKeepAspect* aspect,
                                   const TcWatermarkInfo* watermark);
    virtual void updateWatermarkGeometry(const TcEditSettings* source,
                                         const TcWatermarkInfo* watermark);
    virtual int editSettingsList(TcEditSettings** out, int max);
    virtual int outputCount(bool checkedOnly) const;
    virtual TcOutputSettings* outputSettings(int n, bool checkedOnly);
    virtual bool acceptProfile(TcVideoModelItem* output, TcProfileItem* profile,
                               bool autoSelectAudio, bool quiet, QString* reason);
    virtual int frameRateX1000() const;
    virtual void saveSnapshot(const QImage& frame, bool usePictures);
    virtual int playState() const;
    virtual void setPlayState(int state);
    virtual bool selectAudioTrack(int index);
    virtual bool selectSubtitleTrack(int index);
    virtual QVariant data(const QString& key, int role) const = 0;
    virtual bool setData(const QString& key, const QVariant& value, int role) = 0;
    virtual Qt::ItemFlags flags(const QString& key) const = 0;
    virtual TcAudioTrackTable* audioTrackTable();
    virtual TcSubtitleTrackTable* subtitleTrackTable();
    virtual bool isDVDSource() const;
    virtual bool isBDSource() const;
    virtual bool checkOutputNameUnique(const TcVideoModelItem* except,
                                       const QString& fileName) const;
    virtual bool validateOutput(QString* reason, const QString& outputFolder);
    virtual bool prepareConversion(const QString& outputFolder, QWidget* parent);
    virtual double duration() const;

    TcVideoModelItem* parentItem() const { return m_pParentItem; }
    void setParentItem(TcVideoModelItem* parent) { m_pParentItem = parent; }

    void notifyDataChanged(TcColumnKey key, int role, const QVariant& value);
    void requestRename(TcColumnKey key);
    void subtitleCheckState(bool* enabled, bool* checked) const;
    void setSubtitleCheckState(bool enabled, bool checked);
    void resetSubtitleSelection();
    void queryCheckBoxChildWidgetTop(int& top);

    // The row widget, built on the first request by the factory the list view installs; the
    // item keeps a guarded pointer and never deletes the widget (the list view does, when the
    // row leaves it).
    QWidget* rowWidget();
    // The row widget built so far, without building one.
    QWidget* cachedRowWidget() const;
    // Forgets the row widget: the list view lets go of it (and deletes it) when the row is
    // removed or the list reset, so a row shown again gets a new one.
    void releaseRowWidget();
    using RowWidgetFactory = std::function<QWidget*(TcVideoModelItem*)>;
    static void setRowWidgetFactory(const RowWidgetFactory& factory);

    // Model notifications for rows changing under item; they reach the model only while item
    // is part of the list (rows being built elsewhere are nobody's business yet).
    void beginInsertChildren(TcVideoModelItem* item, int first, int last);
    void endInsertChildren();
    void beginRemoveChildren(TcVideoModelItem* item, int first, int last);
    void endRemoveChildren();
    bool beginMoveChildren(TcVideoModelItem* source, int first, int last,
                           TcVideoModelItem* destination, int destinationRow);
    void endMoveChildren();

    // The small-picture size: 48 x 36 times the screen factor.
    static QSize thumbnailSize();

signals:
    void videoItemDataChanged(const char* key, int role, QVariant value);
    void needCheckBoxChildWidgetTop(int& top);

public slots:
    void onVideoItemDataChanged(const char* key, int role, QVariant value);

protected:
    // Reports a value change to the list model (which forwards it to the row widget).
    void reportChange(TcColumnKey key, int role = 0, const QVariant& value = QVariant());
    void storeCheckState(int state);

    // Counts every change of a child's check state (and, in containers, of the child list), so
    // that a container can tell whether what it last learnt of its children still holds.
    quint32 m_nChildStateEpoch = 0;

private:
    TcVideoModel* m_pModel = nullptr;
    TcVideoModelItem* m_pParentItem = nullptr;
    int m_nCheckState = Checked;
    QString m_strName;
    TcCompactPicture m_imgLarge;
    TcCompactPicture m_imgThumbnail;
    int m_nPlayState = 0;
    QPointer<QWidget> m_pRowWidget;
    bool m_bSubtitleChecked = false;
    bool m_bSubtitleEnabled = false;
};
