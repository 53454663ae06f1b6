#include "windows/main/export_commands.h"

#include "engine/base/errors.h"
#include "engine/evaluation/psf_coordinates.h"
#include "windows/main/main_window.h"
#include "windows/evaluation/psf_window.h"
#include "windows/evaluation/spot_window.h"
#include "platform/emf_file.h"
#include "platform/model_text.h"
#include "platform/picture_export.h"
#include "platform/placement.h"
#include "platform/typed_number.h"

#include <QFileInfo>
#include <QPrinter>

namespace kv {

namespace {

// The largest system the files and pictures take, as the system file does.
constexpr int kLargestSystem = 99;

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

ExportCommands::ExportCommands(Session& session, Dialogs& dialogs, const WindowSet& windows, QWidget* parent)
    : s_(session), m_(session.model()), dialogs_(dialogs), w_(windows), parent_(parent)
{
}

ExportCommands::~ExportCommands() = default;

bool ExportCommands::refuseLargeSystem()
{
    if (m_.AnzFl <= kLargestSystem) return false;
    dialogs_.showMessage(parent_, QStringLiteral("Das System hat %1 Flächen: Grafiken werden nur von Systemen mit "
                                                 "höchstens %2 Flächen exportiert oder gedruckt.")
                                      .arg(m_.AnzFl)
                                      .arg(kLargestSystem));
    return true;
}

ExportCommands::Source ExportCommands::drawSource()
{
    Source s;
    switch (s_.einstellungen().GraphChoice) {
    case 0:
        s.word = QStringLiteral("Valin");
        s.scaleBase = w_.Kestrovalin->client()->size();
        s.picture = w_.Kestrovalin->drawLayoutPicture();
        break;
    case 1:
        s.word = QStringLiteral("Spot");
        s.scaleBase = w_.SpotForm->size();
        s.picture = w_.SpotForm->drawExportPicture();
        s.missing = w_.SpotForm->exportMissingReason();
        break;
    case 2:
        s.word = QStringLiteral("PSF");
        s.scaleBase = w_.PSFForm->size();
        s.picture = w_.PSFForm->drawExportPicture(false);
        s.missing = w_.PSFForm->exportMissingReason();
        break;
    case 3:
        s.word = QStringLiteral("Kestro");
        s.scaleBase = QSize(kPSFGrafikGroesse, kPSFGrafikGroesse);
        s.picture = w_.PSFForm->drawExportPicture(true);
        s.missing = w_.PSFForm->exportMissingReason();
        break;
    default:
        s.missing = QStringLiteral("Diese Grafik kann nicht exportiert werden.");
        break;
    }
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
