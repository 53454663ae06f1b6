#pragma once
// The commands "Export" and "Drucken": the picture the settings' "Grafik Quelle" chooses (the
// layout, the spot window, the PSF window or the PSF picture) is drawn at once by its window,
// then written as a bitmap or enhanced-metafile file, or printed.
#include "platform/dialogs.h"
#include "platform/picture_source.h"
#include "platform/recorded_picture.h"
#include "session/session.h"

#include <QSize>
#include <QString>

#include <array>
#include <memory>

class QPrinter;
class QWidget;

namespace kv {

class ExportCommands {
public:
    ExportCommands(Session& session, Dialogs& dialogs, QWidget* parent);
    ~ExportCommands();

    // The pictures "Grafik Quelle" chooses from, in its order: the layout, the spot window, the
    // PSF window and the PSF picture.
    using Sources = std::array<PictureSource*, 4>;
    void connectSources(const Sources& sources) { sources_ = sources; }

    void Export1Click();
    void Drucken1Click();

private:
    // The chosen source's picture, drawn anew with the window part that scales its bitmap; no
    // picture when the window draws nothing now, with the reason for the user.
    struct Source {
        const RecordedPicture* picture = nullptr;
        QSize scaleBase;
        QString word;
        QString missing;
    };
    Source drawSource();
    // Says why a system too large for the files is neither exported nor printed; true when it is.
    bool refuseLargeSystem();

    Session& s_;
    const Model& m_;
    Dialogs& dialogs_;
    QWidget* parent_;
    Sources sources_{};
    // One printer for the program's run, made at the first print, so that each print starts from
    // the printer and the settings the user chose in the last print dialog.
    std::unique_ptr<QPrinter> printer_;
};

} // namespace kv
