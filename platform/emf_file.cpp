#include "platform/emf_file.h"

#include "engine/base/errors.h"

#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QSaveFile>
#include <QScreen>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

extern "C" {
#include <uemf.h>
}

namespace kv {

namespace {

// The records are built in memory and the file is written in one checked step, so that a
// failing disk never leaves a half-written picture under the chosen name.
class EmfBuilder {
public:
    explicit EmfBuilder(QSize size)
    {
        et_ = static_cast<EMFTRACK*>(std::calloc(1, sizeof(EMFTRACK)));
        if (et_) {
            et_->allocated = 1 << 16;
            et_->chunk = 1 << 16;
            et_->buf = static_cast<char*>(std::malloc(et_->allocated));
        }
        if (!et_ || !et_->buf || emf_htable_create(64, 64, &eht_) != 0) throw std::bad_alloc();

        // An empty size still yields a picture of one pixel, so that the inclusive bounds below do
        // not run backwards.
        const int w = std::max(size.width(), 1), h = std::max(size.height(), 1);
        // 96 pixels an inch: the frame in 0.01 mm.
        const U_RECTL bounds = rectl_set(pointl_set(0, 0), pointl_set(w - 1, h - 1));
        // A width of 480 pixels gives 480 * 2540 / 96 = 12700, which is 127 mm; the device size
        // below also gives 480 * 254 / 960 = 127 mm, so both agree on the scale.
        const U_RECTL frame = rectl_set(pointl_set(0, 0), pointl_set(w * 2540 / 96, h * 2540 / 96));
        const U_SIZEL device = sizel_set(w, h);
        const U_SIZEL millimetres = sizel_set(w * 254 / 960, h * 254 / 960);
        append(U_EMRHEADER_set(bounds, frame, nullptr, 0, nullptr, device, millimetres, 0));
        append(U_EMRSETMAPMODE_set(U_MM_TEXT));
        append(U_EMRSETTEXTALIGN_set(U_TA_TOP | U_TA_LEFT));
        append(U_EMRSETBKMODE_set(U_OPAQUE));
        append(U_EMRSETSTRETCHBLTMODE_set(U_COLORONCOLOR));
    }
    ~EmfBuilder()
    {
        emf_free(&et_);
        emf_htable_free(&eht_);
    }
    EmfBuilder(const EmfBuilder&) = delete;
    EmfBuilder& operator=(const EmfBuilder&) = delete;

    // Takes over the record: the last argument 1 makes emf_append free it. A null record, from a
    // record function that failed, ends the whole picture with an exception.
    void append(char* record)
    {
        if (!record || emf_append(reinterpret_cast<U_ENHMETARECORD*>(record), et_, 1) != 0) throw std::bad_alloc();
    }

    void selectPen(const Pen& pen)
    {
        // havePen_ is needed because pen_ starts as the default black pen: without it, a first
        // black pen of width 1 would seem already selected and get no record.
        if (havePen_ && pen == pen_) return;
        uint32_t handle = 0;
        const U_LOGPEN lp = logpen_set(U_PS_SOLID, point_set(std::max(pen.width, 1), 0), colour(pen.colour));
        append(createpen_set(&handle, eht_, lp));
        replace(penHandle_, handle);
        pen_ = pen;
        havePen_ = true;
    }
    void selectBrush(const QColor& brush)
    {
        if (haveBrush_ && brush == brush_) return;
        uint32_t handle = 0;
        append(createbrushindirect_set(&handle, eht_, logbrush_set(U_BS_SOLID, colour(brush), 0)));
        replace(brushHandle_, handle);
        brush_ = brush;
        haveBrush_ = true;
    }
    // The font by its character height in pixels, as the screen draws it.
    void selectFont(const QFont& font)
    {
        // QFontInfo resolves the point size to whole pixels, so two sizes that give the same pixel
        // height share one font record.
        const int height = QFontInfo(font).pixelSize();
        if (fontHeight_ == height) return;
        std::unique_ptr<uint16_t, decltype(&std::free)> face(
            U_Utf8ToUtf16le(font.family().toUtf8().constData(), 0, nullptr), &std::free);
        // A negative height asks GDI for the character height rather than the cell height.
        const U_LOGFONT lf =
            logfont_set(-height, 0, 0, 0, U_FW_NORMAL, 0, 0, 0, U_DEFAULT_CHARSET, 0, 0, 0, 0, face.get());
        uint32_t handle = 0;
        append(extcreatefontindirectw_set(&handle, eht_, reinterpret_cast<const char*>(&lf), nullptr));
        replace(fontHandle_, handle);
        fontHeight_ = height;
    }
    void textColours(const QColor& text, const QColor& background)
    {
        // The two colours are compared separately, so changing one costs one record; before the
        // first text both are written.
        if (!haveText_ || text != text_) append(U_EMRSETTEXTCOLOR_set(colour(text)));
        if (!haveText_ || background != background_) append(U_EMRSETBKCOLOR_set(colour(background)));
        text_ = text;
        background_ = background;
        haveText_ = true;
    }

    // The finished file's bytes, with the header's totals filled in.
    QByteArray finish()
    {
        append(U_EMREOF_set(0, nullptr, et_));
        // The buffer may move when it grows, so the header is located only after the last append.
        auto* header = reinterpret_cast<U_EMRHEADER*>(et_->buf);
        header->nBytes = static_cast<uint32_t>(et_->used);
        header->nRecords = et_->records;
        // Entry 0 of the handle table is reserved, so the count is one above the highest handle
        // used.
        header->nHandles = static_cast<uint16_t>(eht_->peak + 1);
        header->nPalEntries = et_->PalEntries;
        // The bytes are copied, as the buffer belongs to the builder and goes with it.
        return QByteArray(et_->buf, static_cast<qsizetype>(et_->used));
    }

    static U_COLORREF colour(const QColor& c)
    {
        return colorref3_set(static_cast<uint8_t>(c.red()), static_cast<uint8_t>(c.green()),
                             static_cast<uint8_t>(c.blue()));
    }

private:
    // Selects the new object before deleting the old one, since GDI must not delete an object that
    // is still selected. current is 0 until the first object is made, and nothing is deleted then.
    void replace(uint32_t& current, uint32_t handle)
    {
        append(selectobject_set(handle, eht_));
        if (current != 0) append(deleteobject_set(&current, eht_));
        current = handle;
    }

    EMFTRACK* et_ = nullptr;
    EMFHANDLES* eht_ = nullptr;
    uint32_t penHandle_ = 0, brushHandle_ = 0, fontHandle_ = 0;
    Pen pen_;
    QColor brush_, text_, background_;
    bool havePen_ = false, haveBrush_ = false, haveText_ = false;
    // -1 matches no real height, so the first text creates a font.
    int fontHeight_ = -1;
};

U_POINTL point(QPoint p) { return pointl_set(p.x(), p.y()); }
U_RECTL rect(const Box& b) { return rectl_set(pointl_set(b.left, b.top), pointl_set(b.right, b.bottom)); }

struct OpRecorder {
    EmfBuilder& emf;

    void operator()(const LineOp& o) const
    {
        if (o.from == o.to) return;
        emf.selectPen(o.pen);
        emf.append(U_EMRMOVETOEX_set(point(o.from)));
        emf.append(U_EMRLINETO_set(point(o.to)));
    }
    void operator()(const ArcOp& o) const
    {
        emf.selectPen(o.pen);
        emf.append(U_EMRARC_set(rect(o.box), point(o.start), point(o.end)));
    }
    void operator()(const EllipseOp& o) const
    {
        emf.selectPen(o.pen);
        emf.selectBrush(o.brush);
        emf.append(U_EMRELLIPSE_set(rect(o.box)));
    }
    void operator()(const RectangleOp& o) const
    {
        emf.selectPen(o.pen);
        emf.selectBrush(o.brush);
        emf.append(U_EMRRECTANGLE_set(rect(o.box)));
    }
    void operator()(const FillRectOp& o) const
    {
        // A rectangle outlined in its own colour covers exactly the box's pixels.
        emf.selectPen(Pen{o.brush, 1});
        emf.selectBrush(o.brush);
        emf.append(U_EMRRECTANGLE_set(rect(o.box)));
    }
    void operator()(const TextOp& o) const
    {
        if (o.text.isEmpty()) return;
        // The file's pixels are the screen's, on which the metrics are taken.
        const QFont font = canvasFont(o.font.pointSize, QGuiApplication::primaryScreen()->logicalDotsPerInchY());
        const QFontMetrics metrics(font);
        emf.selectFont(font);
        emf.textColours(o.font.colour, o.background);
        const std::u16string text = o.text.toStdU16String();
        std::vector<uint32_t> advances;
        advances.reserve(text.size());
        for (QChar c : o.text) advances.push_back(static_cast<uint32_t>(metrics.horizontalAdvance(c)));
        const U_RECTL none = rectl_set(pointl_set(0, 0), pointl_set(-1, -1));
        std::unique_ptr<char, decltype(&std::free)> emrText(
            emrtext_set(point(o.at), static_cast<U_NUM_STR>(text.size()), 2,
                        const_cast<char16_t*>(text.data()), U_ETO_NONE, none, advances.data()),
            &std::free);
        if (!emrText) throw std::bad_alloc();
        const U_RECTL bounds = rectl_set(point(o.at), pointl_set(o.at.x() + metrics.horizontalAdvance(o.text),
                                                                 o.at.y() + metrics.height()));
        emf.append(U_EMREXTTEXTOUTW_set(bounds, U_GM_COMPATIBLE, 1, 1, reinterpret_cast<PU_EMRTEXT>(emrText.get())));
    }
    void operator()(const PixelOp& o) const
    {
        emf.append(U_EMRSETPIXELV_set(point(o.at), EmfBuilder::colour(o.colour)));
    }
    void operator()(const ImageOp& o) const
    {
        if (o.image.isNull()) return;
        // A bottom-up 24-bit device-independent bitmap, rows padded to four bytes.
        const QImage image = o.image.convertToFormat(QImage::Format_RGB888);
        const int w = image.width(), h = image.height();
        const int stride = (w * 3 + 3) & ~3;
        std::vector<char> pixels(static_cast<size_t>(stride) * h, 0);
        for (int y = 0; y < h; ++y) {
            const uchar* src = image.constScanLine(h - 1 - y);
            char* dst = pixels.data() + static_cast<size_t>(stride) * y;
            for (int x = 0; x < w; ++x) {
                dst[3 * x] = static_cast<char>(src[3 * x + 2]);
                dst[3 * x + 1] = static_cast<char>(src[3 * x + 1]);
                dst[3 * x + 2] = static_cast<char>(src[3 * x]);
            }
        }
        const U_BITMAPINFOHEADER header =
            bitmapinfoheader_set(w, h, 1, 24, U_BI_RGB, static_cast<uint32_t>(pixels.size()), 3780, 3780, 0, 0);
        std::unique_ptr<U_BITMAPINFO, decltype(&std::free)> info(bitmapinfo_set(header, nullptr), &std::free);
        if (!info) throw std::bad_alloc();
        const U_RECTL bounds = rectl_set(point(o.at), pointl_set(o.at.x() + w - 1, o.at.y() + h - 1));
        emf.append(U_EMRSTRETCHDIBITS_set(bounds, point(o.at), pointl_set(w, h), pointl_set(0, 0), pointl_set(w, h),
                                          U_DIB_RGB_COLORS, U_SRCCOPY, info.get(),
                                          static_cast<uint32_t>(pixels.size()), pixels.data()));
    }
};

} // namespace

void writeEmfFile(const QString& path, const RecordedPicture& picture, double sx, double sy, QSize size)
{
    EmfBuilder emf(size);
    const bool unscaled = sx == 1.0 && sy == 1.0;
    for (const CanvasOp& op : picture.ops()) std::visit(OpRecorder{emf}, unscaled ? op : scaledOp(op, sx, sy));
    const QByteArray bytes = emf.finish();

    QSaveFile file(path);
    // QSaveFile writes to a temporary file and puts it in place at commit, so commit is checked
    // like the write itself; if a step fails, an existing file at path stays as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw FileError("Datei kann nicht geschrieben werden: " + path.toStdString() + " (" +
                        file.errorString().toStdString() + ")");
}

} // namespace kv
