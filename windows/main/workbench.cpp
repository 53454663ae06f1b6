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
#include "platform/transient_window.h"
#include "platform/typed_number.h"
#include "windows/synthesis/achr_window.h"
#include "windows/synthesis/cass_window.h"
#include "windows/synthesis/fraunh_window.h"
#include "windows/synthesis/kavrin_window.h"
#include "windows/synthesis/schmidt_cass_window.h"
#include "windows/synthesis/schmidt_window.h"

#include <QGroupBox>

namespace kv {

namespace {

template <class W>
concept HasCreationWork = requires(W& w) { w.FormCreate(); };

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

// The system-data editor as the session tells it.
class EditorOfWindow final : public EditorView {
public:
    explicit EditorOfWindow(DataWindow& w) : w_(w) {}
    void reloadBuffers() override { w_.DataToBuf(); }
    void markWavelengthDeviation(int row, int farbe, double lambda) override
    {
        w_.markWavelengthDeviation(row, farbe, lambda);
    }
    void show() override { showWindow(w_); }

private:
    DataWindow& w_;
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
    case Window::Catalogue: w_.SchottForm->openForEditing(); break;
    }
}

Workbench::Workbench(Dialogs& dialogs) : guard_(dialogs), assistantLinks_(session_, windows_)
{
    session_.setEnvironment(environment_);
    Model& m = session_.model();
    WindowSet& w = windows_;
    w.Kestrovalin = create<MainWindow>(session_, guard_, shower_, windows_);
    w.OptSys = create<QWidget>();
    w.OptSys->setObjectName(QStringLiteral("OptSys"));
    w.SpotForm = create<SpotWindow>(session_, guard_);
    w.PSFForm = create<PsfWindow>(session_, guard_);
    w.Options = create<OptionsDialog>(session_, guard_);
    w.DescrForm = create<DescrWindow>();
    w.KavCasForm = create<KavCasWindow>(m, guard_, assistantLinks_);
    w.AchrForm = create<AchrWindow>(m, guard_, assistantLinks_);
    w.CassForm = create<CassWindow>(m, guard_, assistantLinks_);
    w.KavTriForm = create<KavTriWindow>(m, guard_, assistantLinks_);
    w.InfoForm = create<InfoWindow>();
    w.SchottForm = create<SchottWindow>(m, guard_);
    w.SchmidtForm = create<SchmidtWindow>(m, guard_, assistantLinks_);
    w.FraunhForm = create<FraunhWindow>(m, guard_, assistantLinks_);
    w.DataForm = create<DataWindow>(
        m, guard_,
        DataWindow::Umgebung{session_.settingsSource(), session_.hooks(), *w.DescrForm,
                             *w.DescrForm->controls().BufMemo, *w.SchottForm, *w.Kestrovalin});
    editorView_ = std::make_unique<EditorOfWindow>(*w.DataForm);
    session_.views().editor = editorView_.get();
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
