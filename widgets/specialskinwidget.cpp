/*
 * Keeps one hidden carrier widget whose string and integer properties are filled when it is
 * polished, parses each written text by its property's form, and hands the results (pixmaps,
 * images, icons, margin records) back through typed getters. The tables kForms and kNames and the
 * enum Prop are all expanded from the same property list, so index i in each refers to the same
 * property. The constructor sizes every slot's picture vectors by form, store parses on write, and
 * the getters only read the slots, except thumb, which caches a default file in the slot. Callers
 * go through instance() first; it creates and polishes the carrier and registers its deletion as a
 * shutdown step.
 */
#include "widgets/specialskinwidget.h"

#include "app/kxframework.h"
#include "app/kxsrcmgr.h"
#include "widgets/kxskinvalues.h"

#include <QStringList>

namespace {
// Created on the first instance() call; deleteInstance resets it to null, so a later instance()
// would build and polish a fresh carrier.
SpecialSkinWidget* g_carrier = nullptr;

// One form per property in declaration order, so kForms[size_t(prop)] is that property's form.
const SpecialSkinWidget::Form kForms[] = {
#define KX_SKIN_FORM(name, Name, form) SpecialSkinWidget::Form::form,
    KX_SKIN_PROPERTIES(KX_SKIN_FORM)
#undef KX_SKIN_FORM
};

const char* const kNames[] = {
#define KX_SKIN_NAME(name, Name, form) #name,
    KX_SKIN_PROPERTIES(KX_SKIN_NAME)
#undef KX_SKIN_NAME
};

// A count mismatch between this table and Prop fails the build instead of indexing past the table.
static_assert(sizeof(kForms) / sizeof(kForms[0]) == SpecialSkinWidget::PropCount,
              "one form per property");

// Right and bottom of -1 mark unset sides, which resolveMargins fills from the default row
// margins.
const QMargins kUnsetBorder(0, 0, -1, -1);

// Null for an empty part or a file that cannot be read.
QPixmap loadPixmap(const QString& path)
{
    return path.isEmpty() ? QPixmap() : QPixmap(path);
}

QImage loadImage(const QString& path)
{
    return path.isEmpty() ? QImage() : QImage(path);
}

// Writes with operator[], which never grows the vector: pixmaps must already hold count entries
// (the constructor sizes them) and parts must hold count strings (each caller checks).
void loadPixmaps(QVector<QPixmap>& pixmaps, const QStringList& parts, int count)
{
    for (int i = 0; i < count; ++i)
        pixmaps[i] = loadPixmap(parts.at(i));
}
} // namespace

SpecialSkinWidget* SpecialSkinWidget::instance()
{
    if (!g_carrier) {
        g_carrier = new SpecialSkinWidget;
        // Registered only on creation, so the step is added once per carrier.
        addShutdownStep(&SpecialSkinWidget::deleteInstance);
        // Polishing applies the application style sheet, which fills the properties.
        g_carrier->ensurePolished();
    }
    return g_carrier;
}

void SpecialSkinWidget::deleteInstance()
{
    delete g_carrier;
    g_carrier = nullptr;
}

// After this loop, Border slots start at kUnsetBorder, while Margins slots keep an all-zero record
// until written; resolveMargins treats that all-zero record as null.
SpecialSkinWidget::SpecialSkinWidget() : QWidget(nullptr, Qt::WindowFlags())
{
    for (int i = 0; i < PropCount; ++i) {
        Slot& s = m_slots[size_t(i)];
        switch (kForms[i]) {
        case Form::Picture:
            s.pixmaps.resize(1);
            break;
        case Form::Branch:
            s.pixmaps.resize(3);
            break;
        case Form::States:
            s.pixmaps.resize(4);
            break;
        case Form::Buttons:
            s.pixmaps.resize(2);
            break;
        case Form::Levels:
            s.images.resize(4);
            break;
        case Form::Image:
            s.images.resize(1);
            break;
        case Form::Border:
            s.box = kUnsetBorder;
            break;
        case Form::Icon:
        case Form::Margins:
        case Form::Int:
            break;
        }
    }
}

SpecialSkinWidget::~SpecialSkinWidget() = default;

SpecialSkinWidget::Form SpecialSkinWidget::form(Prop prop)
{
    return kForms[size_t(prop)];
}

const char* SpecialSkinWidget::propertyName(Prop prop)
{
    return kNames[size_t(prop)];
}

// The raw text is kept for the READ accessor. Empty parts are kept so positions stay aligned:
// "a**c" gives three parts and a null middle picture. Too few parts leaves the pictures from an
// earlier write in place.
void SpecialSkinWidget::store(Prop prop, const QString& text)
{
    Slot& s = slot(prop);
    s.text = text;
    const QStringList parts = text.split(QLatin1Char('*'), Qt::KeepEmptyParts);
    switch (form(prop)) {
    case Form::Picture:
        // The whole text is one path, even if it contains '*'.
        loadPixmaps(s.pixmaps, QStringList{text}, 1);
        break;
    case Form::Branch:
        if (parts.size() == 3)
            loadPixmaps(s.pixmaps, parts, 3);
        break;
    case Form::States:
        // With three parts only positions 0 to 2 are reloaded, so a fourth picture from an earlier
        // write survives; parts beyond four are ignored.
        if (parts.size() >= 3)
            loadPixmaps(s.pixmaps, parts, parts.size() >= 4 ? 4 : 3);
        break;
    case Form::Buttons:
        if (parts.size() >= 2)
            loadPixmaps(s.pixmaps, parts, 2);
        break;
    case Form::Levels:
        if (parts.size() >= 4) {
            for (int i = 0; i < 4; ++i)
                s.images[i] = loadImage(parts.at(i));
        }
        break;
    case Form::Icon:
        // Each file joins the icon beside the earlier ones; the icon picks by size when drawn.
        s.icon.addFile(text, QSize(), QIcon::Normal, QIcon::Off);
        break;
    case Form::Image:
        s.images[0] = loadImage(text);
        break;
    case Form::Border:
        kxParseSkinMargins(text, &s.box);
        break;
    case Form::Margins:
        // Resetting first means a malformed text leaves the unset record rather than the previous
        // value.
        s.box = kUnsetBorder;
        kxParseSkinMargins(text, &s.box);
        break;
    // Int properties are written through the int overload, so there is nothing to parse here.
    case Form::Int:
        break;
    }
}

void SpecialSkinWidget::fetch(Prop prop, QString* text) const
{
    *text = slot(prop).text;
}

void SpecialSkinWidget::fetch(Prop prop, int* number) const
{
    *number = slot(prop).number;
}

void SpecialSkinWidget::store(Prop prop, int number)
{
    slot(prop).number = number;
}

// Each getter hands back the stored text or number; the fetch and store overloads are picked by
// the property's value type.
#define KX_SKIN_DEFINE(name, Name, form)                                                           \
    KX_SKIN_TYPE_##form SpecialSkinWidget::name() const                                            \
    {                                                                                              \
        KX_SKIN_TYPE_##form value{};                                                               \
        fetch(Prop::name, &value);                                                                 \
        return value;                                                                              \
    }                                                                                              \
    void SpecialSkinWidget::set##Name(const KX_SKIN_TYPE_##form& value)                            \
    {                                                                                              \
        store(Prop::name, value);                                                                  \
    }
KX_SKIN_PROPERTIES(KX_SKIN_DEFINE)
#undef KX_SKIN_DEFINE

QPixmap SpecialSkinWidget::pixmap(Prop prop, int position) const
{
    // QVector::value gives a null pixmap past the end, which covers bad positions and other forms,
    // whose pixmap vector is empty.
    return slot(prop).pixmaps.value(position);
}

QPixmap SpecialSkinWidget::statePixmap(Prop prop, bool selected, bool hovered) const
{
    // Selected and hovered together gives position 2.
    return pixmap(prop, selected ? 2 : hovered ? 1 : 0);
}

QImage SpecialSkinWidget::image(Prop prop) const
{
    return form(prop) == Form::Image ? slot(prop).images.value(0) : QImage();
}

QImage SpecialSkinWidget::levelImage(Prop prop, int level) const
{
    // Levels 1 to 4 map to indexes 0 to 3; level 0 or 5 gives a null image.
    if (form(prop) != Form::Levels || level < 1 || level > 4)
        return QImage();
    return slot(prop).images.value(level - 1);
}

QIcon SpecialSkinWidget::icon(Prop prop) const
{
    return slot(prop).icon;
}

QMargins SpecialSkinWidget::margins(Prop prop) const
{
    return slot(prop).box;
}

// Precondition: prop has the Image form, so images[0] exists. The default file is cached in the
// slot, so later calls skip the disk. A skin write replaces it, and an empty write nulls it so the
// default reloads. If the default cannot be read, the picture stays null and is retried on each
// call.
QImage SpecialSkinWidget::thumb(Prop prop, const char* defaultFile)
{
    QImage& picture = slot(prop).images[0];
    if (picture.isNull())
        picture = QImage(kxSrcMgr::instance()->resourceRoot() + QStringLiteral("/TcVideoEditor/") +
                         QLatin1String(defaultFile));
    return picture;
}

QImage SpecialSkinWidget::videoThumb()
{
    return thumb(Prop::thumbVideoImage, "video.png");
}
QImage SpecialSkinWidget::audioThumb()
{
    return thumb(Prop::thumbAudioImage, "audio.png");
}
QImage SpecialSkinWidget::mergeThumb()
{
    return thumb(Prop::thumbMergeImage, "merge.png");
}
QImage SpecialSkinWidget::trimThumb()
{
    return thumb(Prop::thumbTrimImage, "trim.png");
}
QImage SpecialSkinWidget::trimMergeThumb()
{
    return thumb(Prop::thumbTrimMergeImage, "merge.png");
}
QImage SpecialSkinWidget::dvdThumb()
{
    return thumb(Prop::thumbDVDImage, "DVD.png");
}
QImage SpecialSkinWidget::bdThumb()
{
    return thumb(Prop::thumbBDImage, "BD.png");
}
QImage SpecialSkinWidget::cueThumb()
{
    return thumb(Prop::thumbCueImage, "cue.png");
}
QImage SpecialSkinWidget::videoThumbSmall()
{
    return thumb(Prop::thumbVideoImageSmall, "video.png");
}
QImage SpecialSkinWidget::audioThumbSmall()
{
    return thumb(Prop::thumbAudioImageSmall, "audio.png");
}
QImage SpecialSkinWidget::mergeThumbSmall()
{
    return thumb(Prop::thumbMergeImageSmall, "merge.png");
}
QImage SpecialSkinWidget::trimThumbSmall()
{
    return thumb(Prop::thumbTrimImageSmall, "trim.png");
}
QImage SpecialSkinWidget::trimMergeThumbSmall()
{
    return thumb(Prop::thumbTrimMergeImageSmall, "merge.png");
}
QImage SpecialSkinWidget::dvdThumbSmall()
{
    return thumb(Prop::thumbDVDImageSmall, "DVD.png");
}
QImage SpecialSkinWidget::bdThumbSmall()
{
    return thumb(Prop::thumbBDImageSmall, "BD.png");
}
QImage SpecialSkinWidget::cueThumbSmall()
{
    return thumb(Prop::thumbCueImageSmall, "cue.png");
}

// Has no default file: a null image while the skin gives none.
QImage SpecialSkinWidget::input3DEditThumb() const
{
    return image(Prop::thumbInput3DEditImage);
}

// Level 1 picks by children and then by expanded state, level 2 by expanded state only, and levels
// 3 and 4 each have one record. Any other level gets the level 1 leaf record.
QMargins SpecialSkinWidget::itemMargins(int level, bool hasChildren, bool expanded) const
{
    switch (level) {
    case 1:
        if (!hasChildren)
            return margins(Prop::itemBgImageLV1Margin);
        return margins(expanded ? Prop::openItemBgImageLV1ExMargin
                                : Prop::openItemBgImageLV1Margin);
    case 2:
        return margins(expanded ? Prop::openItemBgImageLV2Margin : Prop::itemBgImageLV2Margin);
    case 3:
        return margins(Prop::openItemBgImageLV3Margin);
    case 4:
        return margins(Prop::itemBgImageLV4Margin);
    default:
        return margins(Prop::itemBgImageLV1Margin);
    }
}

// With defaults (4,2,6,3): all zeros give (0,2,6,3), kUnsetBorder gives (0,0,6,3), and (5,-1,-1,8)
// gives (5,2,6,8). Only exactly -1 counts as unset.
QMargins SpecialSkinWidget::resolveMargins(const QMargins& margins) const
{
    const QMargins& d = m_defaultRowMargins;
    if (margins.isNull())
        return QMargins(0, d.top(), d.right(), d.bottom());
    return QMargins(margins.left() == -1 ? d.left() : margins.left(),
                    margins.top() == -1 ? d.top() : margins.top(),
                    margins.right() == -1 ? d.right() : margins.right(),
                    margins.bottom() == -1 ? d.bottom() : margins.bottom());
}
