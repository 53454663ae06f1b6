#include "windows/main/workbench.h"

#include "engine/evaluation/psf_coordinates.h"
#include "windows/editors/data_window.h"
#include "windows/editors/schott_window.h"
#include "windows/evaluation/psf_window.h"
#include "windows/evaluation/spot_window.h"
#include "windows/main/descr_window.h"
#include "windows/main/info_window.h"
#include "windows/main/main_window.h"
#include "windows/main/options_dialog.h"
#include "engine/base/cp1252.h"
#include "platform/transient_window.h"
#include "platform/typed_number.h"
#include "windows/synthesis/achr_window.h"
#include "windows/synthesis/cass_window.h"
#include "windows/synthesis/fraunh_window.h"
#include "windows/synthesis/kavrin_window.h"
#include "windows/synthesis/schmidt_cass_window.h"
#include "windows/synthesis/schmidt_window.h"

#include <QDate>
#include <QGroupBox>
#include <QLocale>

namespace kv {

namespace {

template <class W>
concept HasCreationWork = requires(W& w) { w.FormCreate(); };

// The glass catalogue as the session opens it; a slot's OK repaints the assistant's window.
class CatalogueOfWindow final : public CatalogueView {
public:
    explicit CatalogueOfWindow(const WindowSet& w) : w_(w) {}
    void openForEditing() override { w_.SchottForm->openForEditing(); }
    void openForEditor() override { w_.SchottForm->chooseForEditor(); }
    void openForSlot(int slot, std::optional<Assistent> opener) override
    {
        QWidget* window = nullptr;
        for (AssistantWindow* a : w_.assistants())
            if (opener == a->assistent()) window = a;
        w_.SchottForm->chooseForSlot(slot, window);
    }

private:
    const WindowSet& w_;
};

// The spot window's picture for the export.
class SpotPicture final : public PictureSource {
public:
    explicit SpotPicture(SpotWindow& w) : w_(w) {}
    QSize scaleBase() override { return w_.size(); }
    const RecordedPicture* draw() override { return w_.drawExportPicture(); }
    QString missingReason() override { return w_.exportMissingReason(); }

private:
    SpotWindow& w_;
};

// The PSF window's picture for the export: the whole window, or with `grafik` the PSF picture.
class PsfPicture final : public PictureSource {
public:
    PsfPicture(PsfWindow& w, bool grafik) : w_(w), grafik_(grafik) {}
    QSize scaleBase() override { return grafik_ ? QSize(kPSFGrafikGroesse, kPSFGrafikGroesse) : w_.size(); }
    const RecordedPicture* draw() override { return w_.drawExportPicture(grafik_); }
    QString missingReason() override { return w_.exportMissingReason(); }

private:
    PsfWindow& w_;
    bool grafik_;
};

} // namespace

template <class W, class... Args>
W* Workbench::create(Args&&... args)
{
    auto window = std::make_unique<W>(std::forward<Args>(args)...);
    W* w = window.get();
    owned_.push_back(std::move(window));
    if constexpr (HasCreationWork<W>) guard_.run(w, [w] { w->FormCreate(); });
    return w;
}

char Workbench::WindowEnvironment::decimalSeparator()
{
    return kv::decimalSeparator();
}

std::string Workbench::WindowEnvironment::today()
{
    return utf8ToCp1252(QLocale().toString(QDate::currentDate(), QLocale::ShortFormat).toStdString());
}

void Workbench::WindowEnvironment::reportHandlerFailure(std::exception_ptr error)
{
    guard_.report(w_.Options, error);
}

void Workbench::Shower::show(Window window)
{
    switch (window) {
    case Window::Editor: showWindow(*w_.DataForm); break;
    case Window::Spot: showWindow(*w_.SpotForm); break;
    case Window::Psf: showWindow(*w_.PSFForm); break;
    case Window::Settings: showWindow(*w_.Options); break;
    case Window::Info: showWindow(*w_.InfoForm); break;
    }
}

Workbench::Workbench(Dialogs& dialogs) : guard_(dialogs)
{
    session_.setEnvironment(environment_);
    WindowSet& w = windows_;
    w.Kestrovalin = create<MainWindow>(session_, guard_, shower_);
    w.OptSys = create<QWidget>();
    w.OptSys->setObjectName(QStringLiteral("OptSys"));
    w.SpotForm = create<SpotWindow>(session_, guard_);
    w.PSFForm = create<PsfWindow>(session_, guard_);
    w.Options = create<OptionsDialog>(session_, guard_);
    w.DescrForm = create<DescrWindow>();
    session_.views().description = w.DescrForm;
    w.KavCasForm = create<KavCasWindow>(session_, guard_);
    w.AchrForm = create<AchrWindow>(session_, guard_);
    w.CassForm = create<CassWindow>(session_, guard_);
    w.KavTriForm = create<KavTriWindow>(session_, guard_);
    w.InfoForm = create<InfoWindow>();
    w.SchottForm = create<SchottWindow>(session_, guard_);
    catalogueView_ = std::make_unique<CatalogueOfWindow>(windows_);
    session_.views().catalogue = catalogueView_.get();
    w.SchmidtForm = create<SchmidtWindow>(session_, guard_);
    w.FraunhForm = create<FraunhWindow>(session_, guard_);
    for (AssistantWindow* a : w.assistants()) session_.views().assistants[static_cast<std::size_t>(a->assistent())] = a;
    w.DataForm = create<DataWindow>(session_, guard_);
    session_.views().editor = w.DataForm;
    w.SchmidtCassForm = create<SchmidtCassWindow>();

    spotPicture_ = std::make_unique<SpotPicture>(*w.SpotForm);
    psfWindowPicture_ = std::make_unique<PsfPicture>(*w.PSFForm, false);
    psfPicture_ = std::make_unique<PsfPicture>(*w.PSFForm, true);
    w.Kestrovalin->connectPictureSources(*spotPicture_, *psfWindowPicture_, *psfPicture_);
    for (QWidget* window : w.inOrder())
        if (window != w.Kestrovalin) keepInFrontOf(*window, *w.Kestrovalin);
}

void Workbench::showMainWindow()
{
    windows_.Kestrovalin->show();
}

} // namespace kv
