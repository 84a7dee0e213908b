#pragma once

#include <QIcon>
#include <QImage>
#include <QMargins>
#include <QPixmap>
#include <QVector>
#include <QWidget>

#include <array>

// Every skinned picture, border and margin the hand-drawn conversion list uses, in the order the
// carrier declares them: X(property, Property, form). The form says how a written text is read:
//   Picture    one path -> one QPixmap
//   Branch     three paths joined by "*" -> three QPixmaps, loaded only with exactly 3 parts
//   States     normal*hovered*selected[*fourth] -> 3 (or 4) QPixmaps, with 3 or more parts
//   Buttons    normal*hovered -> two QPixmaps, with 2 or more parts
//   Levels     one path per list level 1 to 4 joined by "*" -> four QImages, with 4 or more parts
//   Icon       one path -> added to a QIcon that keeps the files written before
//   Image      one path -> one QImage
//   Border     "top,right,bottom,left" -> a record kept unless the text has exactly 4 parts
//   Margins    the same, but a malformed text resets the record to left 0, top 0, right/bottom -1
//   Int        an integer
#define KX_SKIN_PROPERTIES(X)                                                                      \
    X(viewBgImage, ViewBgImage, Picture)                                                           \
    X(viewBgBrush, ViewBgBrush, Picture)                                                           \
    X(itemBranchOpenImage, ItemBranchOpenImage, Branch)                                            \
    X(itemBranchCloseImage, ItemBranchCloseImage, Branch)                                          \
    X(itemOffsetY, ItemOffsetY, Int)                                                               \
    X(subItemOffsetY, SubItemOffsetY, Int)                                                         \
    X(itemBgBottomImage, ItemBgBottomImage, States)                                                \
    X(itemBgBottomImageBorder, ItemBgBottomImageBorder, Border)                                    \
    X(itemBgImageLV1, ItemBgImageLV1, States)                                                      \
    X(itemBgImageLV1Border, ItemBgImageLV1Border, Border)                                          \
    X(itemBgImageLV1Margin, ItemBgImageLV1Margin, Margins)                                         \
    X(openItemBgImageLV1, OpenItemBgImageLV1, States)                                              \
    X(openItemBgImageLV1Border, OpenItemBgImageLV1Border, Border)                                  \
    X(openItemBgImageLV1ExMargin, OpenItemBgImageLV1ExMargin, Margins)                             \
    X(openItemBgImageLV1Margin, OpenItemBgImageLV1Margin, Margins)                                 \
    X(itemPlayImageLV1, ItemPlayImageLV1, Buttons)                                                 \
    X(itemPauseImageLV1, ItemPauseImageLV1, Buttons)                                               \
    X(itemAudioTrackImage, ItemAudioTrackImage, Icon)                                              \
    X(itemSubTrackImage, ItemSubTrackImage, Icon)                                                  \
    X(itemBgImageLV2, ItemBgImageLV2, States)                                                      \
    X(itemBgImageLV2Border, ItemBgImageLV2Border, Border)                                          \
    X(itemBgImageLV2Margin, ItemBgImageLV2Margin, Margins)                                         \
    X(openItemBgImageLV2, OpenItemBgImageLV2, States)                                              \
    X(openItemBgImageLV2Border, OpenItemBgImageLV2Border, Border)                                  \
    X(openItemBgImageLV2Margin, OpenItemBgImageLV2Margin, Margins)                                 \
    X(itemBgImageLV2First, ItemBgImageLV2First, States)                                            \
    X(itemBgImageLV2FirstBorder, ItemBgImageLV2FirstBorder, Border)                                \
    X(itemPlayImageLV2, ItemPlayImageLV2, Buttons)                                                 \
    X(itemPauseImageLV2, ItemPauseImageLV2, Buttons)                                               \
    X(openItemBgImageLV3, OpenItemBgImageLV3, States)                                              \
    X(openItemBgImageLV3Border, OpenItemBgImageLV3Border, Border)                                  \
    X(openItemBgImageLV3Margin, OpenItemBgImageLV3Margin, Margins)                                 \
    X(itemBgImageLV4, ItemBgImageLV4, States)                                                      \
    X(itemBgImageLV4Border, ItemBgImageLV4Border, Border)                                          \
    X(itemBgImageLV4Margin, ItemBgImageLV4Margin, Margins)                                         \
    X(itemBgImageLV4First, ItemBgImageLV4First, States)                                            \
    X(itemBgImageLV4FirstBorder, ItemBgImageLV4FirstBorder, Border)                                \
    X(itemPlayImageLV4, ItemPlayImageLV4, Buttons)                                                 \
    X(itemPauseImageLV4, ItemPauseImageLV4, Buttons)                                               \
    X(thumbVideoImage, ThumbVideoImage, Image)                                                     \
    X(thumbAudioImage, ThumbAudioImage, Image)                                                     \
    X(thumbMergeImage, ThumbMergeImage, Image)                                                     \
    X(thumbTrimImage, ThumbTrimImage, Image)                                                       \
    X(thumbTrimMergeImage, ThumbTrimMergeImage, Image)                                             \
    X(thumbDVDImage, ThumbDVDImage, Image)                                                         \
    X(thumbBDImage, ThumbBDImage, Image)                                                           \
    X(thumbBDPlaylistImage, ThumbBDPlaylistImage, Image)                                           \
    X(thumbCueImage, ThumbCueImage, Image)                                                         \
    X(thumbChapterImage, ThumbChapterImage, Image)                                                 \
    X(thumbVideoImageSmall, ThumbVideoImageSmall, Image)                                           \
    X(thumbAudioImageSmall, ThumbAudioImageSmall, Image)                                           \
    X(thumbMergeImageSmall, ThumbMergeImageSmall, Image)                                           \
    X(thumbTrimImageSmall, ThumbTrimImageSmall, Image)                                             \
    X(thumbTrimMergeImageSmall, ThumbTrimMergeImageSmall, Image)                                   \
    X(thumbDVDImageSmall, ThumbDVDImageSmall, Image)                                               \
    X(thumbBDImageSmall, ThumbBDImageSmall, Image)                                                 \
    X(thumbBDPlaylistImageSmall, ThumbBDPlaylistImageSmall, Image)                                 \
    X(thumbCueImageSmall, ThumbCueImageSmall, Image)                                               \
    X(thumbChapterImageSmall, ThumbChapterImageSmall, Image)                                       \
    X(thumbOutput2DImage, ThumbOutput2DImage, Image)                                               \
    X(thumbOutput2DImageSmall, ThumbOutput2DImageSmall, Image)                                     \
    X(thumbOutput3DImage, ThumbOutput3DImage, Image)                                               \
    X(thumbOutput3DImageSmall, ThumbOutput3DImageSmall, Image)                                     \
    X(thumbInput3DImage, ThumbInput3DImage, Image)                                                 \
    X(thumbInput3DImageSmall, ThumbInput3DImageSmall, Image)                                       \
    X(thumbInput3DEditImage, ThumbInput3DEditImage, Image)                                         \
    X(thumbOutputAudioImage, ThumbOutputAudioImage, Image)                                         \
    X(thumbOutputAudioImageSmall, ThumbOutputAudioImageSmall, Image)                               \
    X(thumb2DTypeImage, Thumb2DTypeImage, Levels)                                                  \
    X(thumb3DTypeImage, Thumb3DTypeImage, Levels)                                                  \
    X(thumbAudioTypeImage, ThumbAudioTypeImage, Levels)                                            \
    X(thumbArrow, ThumbArrow, Levels)                                                              \
    X(listItemPlayImage, ListItemPlayImage, Buttons)                                               \
    X(listItemPauseImage, ListItemPauseImage, Buttons)

// The C++ type of a property of each form.
#define KX_SKIN_TYPE_Picture QString
#define KX_SKIN_TYPE_Branch QString
#define KX_SKIN_TYPE_States QString
#define KX_SKIN_TYPE_Buttons QString
#define KX_SKIN_TYPE_Levels QString
#define KX_SKIN_TYPE_Icon QString
#define KX_SKIN_TYPE_Image QString
#define KX_SKIN_TYPE_Border QString
#define KX_SKIN_TYPE_Margins QString
#define KX_SKIN_TYPE_Int int

// The hidden widget through which the skin hands the list its pictures and margins. The
// application style sheet sets its properties when it is polished (and again whenever the sheet
// changes); each setter parses the text and loads the pictures it names. The list view, the row
// cells and the list model read the results from the one instance whenever they draw or build.
class SpecialSkinWidget : public QWidget
{
    Q_OBJECT
#define KX_SKIN_DECLARE_PROPERTY(name, Name, form)                                                 \
    Q_PROPERTY(KX_SKIN_TYPE_##form name READ name WRITE set##Name)
    KX_SKIN_PROPERTIES(KX_SKIN_DECLARE_PROPERTY)
#undef KX_SKIN_DECLARE_PROPERTY

public:
    enum class Prop
    {
#define KX_SKIN_ENUM(name, Name, form) name,
        KX_SKIN_PROPERTIES(KX_SKIN_ENUM)
#undef KX_SKIN_ENUM
            Count
    };
    enum class Form
    {
        Picture,
        Branch,
        States,
        Buttons,
        Levels,
        Icon,
        Image,
        Border,
        Margins,
        Int
    };
    static constexpr int PropCount = int(Prop::Count);

    static SpecialSkinWidget* instance();
    // Final cleanup: the carrier is a widget and must go before the application object. Creating
    // it asks the next cleanupFramework to call this.
    static void deleteInstance();

    static Form form(Prop prop);
    static const char* propertyName(Prop prop);

#define KX_SKIN_ACCESSORS(name, Name, form)                                                        \
    KX_SKIN_TYPE_##form name() const;                                                              \
    void set##Name(const KX_SKIN_TYPE_##form& value);
    KX_SKIN_PROPERTIES(KX_SKIN_ACCESSORS)
#undef KX_SKIN_ACCESSORS

    // Parsed results. Positions count from 0: a state set's normal, hovered, selected (and
    // fourth) picture; a button pair's normal and hovered picture. Out-of-range positions and
    // properties of another form give null pictures.
    QPixmap pixmap(Prop prop, int position = 0) const;
    // The state picture of a set: selected wins over hovered, hovered over normal.
    QPixmap statePixmap(Prop prop, bool selected, bool hovered) const;
    QImage image(Prop prop) const;
    // The picture of a list level (1 to 4) of a four-level set.
    QImage levelImage(Prop prop, int level) const;
    QIcon icon(Prop prop) const;
    // Border and margin records (left, top, right, bottom).
    QMargins margins(Prop prop) const;

    // Default thumbnails of the row kinds: the skin's picture, or the product's default file
    // under the resource root while the skin gives none.
    QImage videoThumb();
    QImage audioThumb();
    QImage mergeThumb();
    QImage trimThumb();
    QImage trimMergeThumb();
    QImage dvdThumb();
    QImage bdThumb();
    QImage cueThumb();
    QImage videoThumbSmall();
    QImage audioThumbSmall();
    QImage mergeThumbSmall();
    QImage trimThumbSmall();
    QImage trimMergeThumbSmall();
    QImage dvdThumbSmall();
    QImage bdThumbSmall();
    QImage cueThumbSmall();
    QImage input3DEditThumb() const;

    // Content margins of a row widget by its level, children and expanded state.
    QMargins itemMargins(int level, bool hasChildren, bool expanded) const;
    // Fills unset sides (-1) from the default row margins; four zeros give the defaults with
    // left 0.
    QMargins resolveMargins(const QMargins& margins) const;
    // The first row widget built fixes these (its layout's own content margins).
    QMargins defaultRowMargins() const
    {
        return m_defaultRowMargins;
    }
    void setDefaultRowMargins(const QMargins& margins)
    {
        m_defaultRowMargins = margins;
    }

private:
    SpecialSkinWidget();
    ~SpecialSkinWidget() override;

    struct Slot
    {
        QString text;
        int number = 0;
        QVector<QPixmap> pixmaps;
        QVector<QImage> images;
        QIcon icon;
        QMargins box;
    };

    // Every WRITE accessor stores its text here and parses it by the property's form.
    void store(Prop prop, const QString& text);
    void store(Prop prop, int number);
    void fetch(Prop prop, QString* text) const;
    void fetch(Prop prop, int* number) const;
    QImage thumb(Prop prop, const char* defaultFile);
    const Slot& slot(Prop prop) const
    {
        return m_slots[size_t(prop)];
    }
    Slot& slot(Prop prop)
    {
        return m_slots[size_t(prop)];
    }

    std::array<Slot, PropCount> m_slots;
    QMargins m_defaultRowMargins;
};
