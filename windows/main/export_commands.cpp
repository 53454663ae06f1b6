#include "windows/main/export_commands.h"

#include "engine/base/errors.h"
#include "platform/emf_file.h"
#include "platform/model_text.h"
#include "platform/picture_export.h"
#include "platform/placement.h"
#include "platform/typed_number.h"

#include <QFileInfo>
#include <QPrinter>

namespace kv {

namespace {

enum class Format { Bitmap, Metafile };

// The width of an exported bitmap, in pixels: a number from 1 to kMaxBitmapWidth.
double bitmapWidth(const std::string& field)
{
    const QString text = QString::fromStdString(field);
    const double width = parseTyped(text);
    if (!(width >= 1 && width <= kMaxBitmapWidth))
        throw ConversionError(ConversionError::Kind::Float, text.trimmed().toStdString());
    return width;
}

} // namespace

ExportCommands::ExportCommands(Session& session, Dialogs& dialogs, QWidget* parent)
    : s_(session), m_(session.model()), dialogs_(dialogs), parent_(parent)
{
}

ExportCommands::~ExportCommands() = default;

bool ExportCommands::refuseLargeSystem()
{
    const auto refusal = s_.system().exportRefusal();
    if (refusal) dialogs_.showMessage(parent_, QString::fromStdString(*refusal));
    return refusal.has_value();
}

ExportCommands::Source ExportCommands::drawSource()
{
    // The kind word that begins the proposed file name, in the sources' order.
    static const std::array<QString, 4> kWords = {QStringLiteral("Valin"), QStringLiteral("Spot"),
                                                  QStringLiteral("PSF"), QStringLiteral("Kestro")};
    const int choice = s_.einstellungen().GraphChoice;
    Source s;
    if (choice < 0 || choice >= static_cast<int>(sources_.size())) {
        s.missing = QStringLiteral("Diese Grafik kann nicht exportiert werden.");
        return s;
    }
    PictureSource& source = *sources_[static_cast<std::size_t>(choice)];
    s.word = kWords[static_cast<std::size_t>(choice)];
    s.scaleBase = source.scaleBase();
    s.picture = source.draw();
    s.missing = source.missingReason();
    return s;
}

void ExportCommands::Export1Click()
{
    if (refuseLargeSystem()) return;
    const Einstellungen& e = s_.einstellungen();
    if (e.PrinterButton) {
        dialogs_.showMessage(parent_, QStringLiteral("Bitte unter \"Graphik Ziel\" \"MetaFile\" oder \"Bitmap\" "
                                                     "wählen: \"Drucker\" gilt für den Befehl \"Drucken\"."));
        return;
    }
    const Format format = e.BmpButton ? Format::Bitmap : Format::Metafile;
    const double width = format == Format::Bitmap ? bitmapWidth(e.BreiteEdit) : 0;

    const Source source = drawSource();
    if (!source.picture) {
        dialogs_.showMessage(parent_, source.missing);
        return;
    }
    const QFileInfo system(fromFileName(m_.DateiName));
    FileDialogRequest ask =
        format == Format::Bitmap
            ? FileDialogRequest{QStringLiteral("Bitmap (*.bmp);;alle Dateien (*.*)"), QString(), QString(),
                                QStringLiteral("bmp")}
            : FileDialogRequest{QStringLiteral("enhanced Metafile (*.emf);;alle Dateien (*.*)"), QString(), QString(),
                                QStringLiteral("emf")};
    if (!m_.DateiName.empty()) ask.directory = system.absolutePath();
    ask.proposedName = proposedPictureName(source.word, m_.DateiName);
    const QString chosen = dialogs_.saveFileName(parent_, ask);
    if (chosen.isEmpty()) return;

    const RecordedPicture& picture = *source.picture;
    if (format == Format::Bitmap) {
        const PictureScale scale = bitmapScale(picture.nominalSize(), source.scaleBase, width);
        saveBitmapFile(chosen, renderBitmap(picture, scale));
    } else {
        const PictureScale scale = metafileScale(picture.nominalSize(), m_.ExportZoom);
        writeEmfFile(chosen, picture, scale.sx, scale.sy, scale.target);
    }
}

void ExportCommands::Drucken1Click()
{
    if (refuseLargeSystem()) return;
    const Source source = drawSource();
    if (!source.picture) {
        dialogs_.showMessage(parent_, source.missing);
        return;
    }
    if (!printer_) printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    QPrinter& printer = *printer_;
    if (!dialogs_.confirmPrint(parent_, printer)) return;
    // The page of the printer chosen in the dialog.
    printPicture(printer, *source.picture,
                 printScale(source.picture->nominalSize(), screenSize(), printer.width(), m_.ExportZoom));
}

} // namespace kv
