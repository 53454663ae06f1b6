#include "windows/main/options_dialog.h"

#include "engine/base/errors.h"
#include "engine/base/field_refusal.h"
#include "engine/base/number_format.h"
#include "engine/optics/glass.h"
#include "engine/start.h"
#include "windows/main/main_window.h"
#include "platform/radio_group.h"
#include "platform/typed_number.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QSlider>

#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

namespace kv {

namespace {

// The wavelengths the three wavelength boxes offer, in µm.
constexpr std::array<double, 20> kLambdaTab = {0.3132,    0.3341,    0.3650146, 0.4046561, 0.4358343,
                                               0.4799914, 0.4861327, 0.546074,  0.5875618, 0.5892938,
                                               0.6328,    0.6438469, 0.6562725, 0.7065188, 0.8521101,
                                               1.01398,   1.06,      1.5296,    1.9701,    2.3254};

// The most spider vanes the model's one byte holds.
constexpr int kMaxVanes = 255;

// A value the model cannot take: a scale or a wavelength that is not above 0.
[[noreturn]] void refuseNotPositive(const QString& caption, const QString& text)
{
    throw std::invalid_argument(QStringLiteral("%1: '%2' ist kein gültiger Wert, er muss größer als 0 sein")
                                    .arg(caption, QString::fromStdString(Zitat(text.toStdString())))
                                    .toStdString());
}

} // namespace

int psfFarbNrOfItem(int item)
{
    switch (item) {
    case 0: return 1;
    case 1: return 3;
    case 2: return 2;
    default: return 0;
    }
}

int psfColorItemOf(int psfFarbNr)
{
    switch (psfFarbNr) {
    case 1: return 0;
    case 2: return 2;
    case 3: return 1;
    default: return -1;
    }
}

OptionsDialog::OptionsDialog(Model& model, ErrorGuard& guard, const WindowSet& windows)
    : m_(model), guard_(guard), w_(windows)
{
    forms::setupOptionsForm(*this, f_);
    connectHandlers();
}

template <class Sender, class Signal>
void OptionsDialog::onEdit(Sender* sender, Signal signal, bool Model::*group, void (OptionsDialog::*effect)())
{
    connect(sender, signal, this, [this, group, effect] {
        guard_.run(this, [this, group, effect] {
            m_.OptGeaendert = true;
            if (group) m_.*group = true;
            if (effect) (this->*effect)();
        });
    });
}

void OptionsDialog::connectHandlers()
{
    // A wavelength box counts only the user's edits: the show writes its text silently.
    for (QComboBox* box : {f_.RedBox, f_.GreenBox, f_.BlueBox}) {
        onEdit(box, &QComboBox::activated, &Model::LambdaGeaendert);
        onEdit(box->lineEdit(), &QLineEdit::textEdited, &Model::LambdaGeaendert);
    }
    onEdit(f_.SpiderEdit, &QLineEdit::textChanged, &Model::LambdaGeaendert);
    onEdit(f_.PSFColor, &RadioGroup::clicked, &Model::PSFGeaendert);
    onEdit(f_.DiamBar, &QSlider::valueChanged, &Model::PSFGeaendert);
    onEdit(f_.OrdBar, &QSlider::valueChanged, &Model::PSFGeaendert);
    onEdit(f_.ApodBar, &QSlider::valueChanged, &Model::PSFGeaendert, &OptionsDialog::startNow);
    onEdit(f_.SpotTarget, &RadioGroup::clicked, &Model::SpotGeaendert);
    onEdit(f_.SpotDensBar, &QSlider::valueChanged, &Model::SpotGeaendert, &OptionsDialog::startNow);
    for (QSlider* bar : {f_.ContrBar, f_.StepBar, f_.MassBar}) onEdit(bar, &QSlider::valueChanged, nullptr);
    for (QLineEdit* e : {f_.RadStepEdit, f_.DistStepEdit, f_.AngleStepEdit, f_.BendStepEdit, f_.StepFaktEdit,
                         f_.SysMassEdit})
        onEdit(e, &QLineEdit::textChanged, nullptr);
    onEdit(f_.ZoneDirGroup, &RadioGroup::clicked, nullptr);

    // The design mode and the group tilt take effect at once and are no edits of the settings.
    connect(f_.NormCheck, &QCheckBox::toggled, this, [this](bool checked) {
        guard_.run(this, [this, checked] {
            m_.Normiert = checked;
            w_.Kestrovalin->showDesignMode(checked);
        });
    });
    connect(f_.GroupTiltCheck, &QCheckBox::toggled, this, [this](bool checked) { m_.GruppenKippung = checked; });

    connect(f_.okBtn, &QPushButton::clicked, this, [this] { okBtnClick(); });
    connect(f_.CancelBtn, &QPushButton::clicked, this, [this] { CancelBtnClick(); });
}

void OptionsDialog::startNow()
{
    Start(m_, *this, *w_.Kestrovalin);
}

void OptionsDialog::FormCreate()
{
    f_.BreiteEdit->setText(QStringLiteral("600"));
    f_.ZoomBox->setCurrentText(fixedText(100, 4, 0));
    f_.SpiderEdit->setText(fixedText(0, 3, 0));

    m_.RadSchritt = m_.AbstSchritt = m_.WinkelSchritt = 0.1;
    m_.BiegSchritt = 0.5;
    m_.SchrittFaktor = 1;
    m_.LayoutMass = 1000;

    f_.SysMassEdit->setText(fixedText(m_.LayoutMass, 6, 0));
    f_.StepFaktEdit->setText(fixedText(m_.SchrittFaktor, 4, 0));
    f_.BendStepEdit->setText(fixedText(m_.BiegSchritt, 4, 1));
    f_.AngleStepEdit->setText(fixedText(m_.WinkelSchritt, 4, 1));
    f_.DistStepEdit->setText(fixedText(m_.AbstSchritt, 4, 1));
    f_.RadStepEdit->setText(fixedText(m_.RadSchritt, 4, 1));

    const char separator = decimalSeparator();
    for (QComboBox* box : {f_.RedBox, f_.GreenBox, f_.BlueBox}) {
        const QString text = box->currentText();
        box->clear();
        for (double lambda : kLambdaTab) box->addItem(QString::fromStdString(formatShortest(lambda, separator)));
        // Emptying the list keeps the box's text.
        box->setEditText(text);
    }
}

void OptionsDialog::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous()) guard_.run(this, [this] { FormShow(); });
}

void OptionsDialog::FormShow()
{
    const char separator = decimalSeparator();
    const struct {
        QComboBox* box;
        int lambda;
    } boxes[] = {{f_.RedBox, 0}, {f_.GreenBox, 2}, {f_.BlueBox, 1}};
    for (const auto& b : boxes) b.box->setEditText(QString::fromStdString(formatShortest(m_.Lambda[b.lambda], separator)));
    f_.PSFColor->setItemIndex(psfColorItemOf(m_.PSFFarbNr));
    const auto fields = typedFields();
    for (std::size_t i = 0; i < fields.size(); ++i) shownTexts_[i] = fields[i]->text();
}

void OptionsDialog::okBtnClick()
{
    close();
}

void OptionsDialog::CancelBtnClick()
{
    // Start, the steppers and the spot window read these fields even after a Cancel: a text
    // that does not convert is put back, so that none of them fails on what the user abandoned.
    const auto fields = typedFields();
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (!converts(fields[i])) fields[i]->setText(shownTexts_[i]);
    m_.OptGeaendert = m_.PSFGeaendert = m_.LambdaGeaendert = m_.SpotGeaendert = false;
    close();
}

std::array<QLineEdit*, 7> OptionsDialog::typedFields() const
{
    return {f_.SysMassEdit,   f_.StepFaktEdit, f_.RadStepEdit, f_.DistStepEdit,
            f_.AngleStepEdit, f_.BendStepEdit, f_.SpiderEdit};
}

bool OptionsDialog::converts(const QLineEdit* field) const
{
    try {
        if (field == f_.SpiderEdit)
            (void)vaneCount(field->text());
        else
            (void)number(field, field->text());
        return true;
    } catch (const ConversionError&) {
        return false;
    }
}

void OptionsDialog::closeEvent(QCloseEvent* event)
{
    try {
        FormClose();
    } catch (...) {
        guard_.report(this, std::current_exception());
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

QString OptionsDialog::captionOf(const QWidget* field) const
{
    for (const QLabel* label : findChildren<QLabel*>())
        if (label->buddy() == field) return label->text();
    return field->objectName();
}

double OptionsDialog::number(const QWidget* field, const QString& text) const
{
    return parseField(text, captionOf(field));
}

OptionsDialog::Fields OptionsDialog::readFields() const
{
    Fields r{};
    r.layoutMass = number(f_.SysMassEdit, f_.SysMassEdit->text());
    if (!(r.layoutMass > 0)) refuseNotPositive(captionOf(f_.SysMassEdit), f_.SysMassEdit->text());
    r.stepFactor = number(f_.StepFaktEdit, f_.StepFaktEdit->text());
    r.rad = number(f_.RadStepEdit, f_.RadStepEdit->text());
    r.dist = number(f_.DistStepEdit, f_.DistStepEdit->text());
    r.angle = number(f_.AngleStepEdit, f_.AngleStepEdit->text());
    r.bend = number(f_.BendStepEdit, f_.BendStepEdit->text());
    const struct {
        QComboBox* box;
        int lambda;
    } boxes[] = {{f_.RedBox, 0}, {f_.GreenBox, 2}, {f_.BlueBox, 1}};
    for (const auto& b : boxes) {
        const double lambda = number(b.box, b.box->currentText());
        if (!(lambda > 0)) refuseNotPositive(captionOf(b.box), b.box->currentText());
        r.lambda[b.lambda] = lambda;
    }
    r.vanes = vaneCount(f_.SpiderEdit->text());
    return r;
}

std::uint8_t OptionsDialog::vaneCount(const QString& text) const
{
    const std::int32_t n = parseFieldInt(text, captionOf(f_.SpiderEdit));
    if (n < 0 || n > kMaxVanes)
        throw ConversionError(ConversionError::Kind::Integer, text.toStdString(),
                              captionOf(f_.SpiderEdit).toStdString());
    return static_cast<std::uint8_t>(n);
}

OptionsDialog::Fields OptionsDialog::fieldsOfModel() const
{
    // A typed step is the model's step divided by the factor it was multiplied with.
    const auto step = [this](double s) { return m_.SchrittFaktor != 0 ? s / m_.SchrittFaktor : s; };
    return {m_.LayoutMass,          m_.SchrittFaktor,       step(m_.RadSchritt), step(m_.AbstSchritt),
            step(m_.WinkelSchritt), step(m_.BiegSchritt),   m_.Lambda,           m_.AnzStreben};
}

void OptionsDialog::applyTo(Model& m, const Fields& fields) const
{
    // Fails, changing nothing, where a glass formula has no index at a wavelength.
    SetzeWellenlaengen(m, fields.lambda);
    m.MarkWinkel = MarkierungsWinkel(m, f_.ZoneDirGroup->itemIndex());
    SetzeLayoutMass(m, fields.layoutMass);
    m.SchrittFaktor = fields.stepFactor;
    SetzeSchritte(m, fields.rad, fields.dist, fields.angle, fields.bend);
    const int farbNr = psfFarbNrOfItem(f_.PSFColor->itemIndex());
    if (farbNr != 0) m.PSFFarbNr = farbNr;
    const int target = f_.SpotTarget->itemIndex();
    m.ZielEbene = target == 1 || target == 2;
    m.ZielSenkrecht = target == 2;
    m.PSFOrdnung = f_.OrdBar->value();
    m.PSFDurchm = 2 * f_.DiamBar->value();
    m.PSFKontrast = f_.ContrBar->value();
    m.Apodisation = static_cast<float>(f_.ApodBar->value() / 10.0L);
    m.AnzStreben = fields.vanes;
}

void OptionsDialog::check(const Fields& typed)
{
    const Fields before = fieldsOfModel();
    // The fields whose value the close would change, in the order it reads them; each with the
    // way to put it back.
    struct Changed {
        const QWidget* field;
        QString text;
        std::function<void(Fields&)> putBack;
    };
    std::vector<Changed> changed;
    const auto add = [&]<class T>(const QWidget* field, const QString& text, T Fields::*member) {
        if (typed.*member != before.*member)
            changed.push_back({field, text, [&before, member](Fields& f) { f.*member = before.*member; }});
    };
    add(f_.SysMassEdit, f_.SysMassEdit->text(), &Fields::layoutMass);
    add(f_.StepFaktEdit, f_.StepFaktEdit->text(), &Fields::stepFactor);
    add(f_.RadStepEdit, f_.RadStepEdit->text(), &Fields::rad);
    add(f_.DistStepEdit, f_.DistStepEdit->text(), &Fields::dist);
    add(f_.AngleStepEdit, f_.AngleStepEdit->text(), &Fields::angle);
    add(f_.BendStepEdit, f_.BendStepEdit->text(), &Fields::bend);
    const struct {
        const QComboBox* box;
        int lambda;
    } boxes[] = {{f_.RedBox, 0}, {f_.GreenBox, 2}, {f_.BlueBox, 1}};
    for (const auto& b : boxes) {
        if (typed.lambda[b.lambda] == before.lambda[b.lambda]) continue;
        changed.push_back({b.box, b.box->currentText(),
                           [&before, k = b.lambda](Fields& f) { f.lambda[k] = before.lambda[k]; }});
    }
    add(f_.SpiderEdit, f_.SpiderEdit->text(), &Fields::vanes);

    std::vector<GeaendertesFeld> names;
    for (const Changed& c : changed) names.push_back({captionOf(c.field).toStdString(), c.text.toStdString()});
    NenneFeld(names, [&](std::size_t n) {
        Fields f = typed;
        for (std::size_t k = 0; k < n; ++k) changed[k].putBack(f);
        const auto probe = std::make_unique<Model>(m_);
        applyTo(*probe, f);
        // What the recomputation reads of the fields, as the close read them.
        PruefEinstellungen settings(*this);
        settings.systemScaleWert = f.layoutMass;
        settings.radStepWert = f.rad;
        settings.distStepWert = f.dist;
        settings.angleStepWert = f.angle;
        settings.bendStepWert = f.bend;
        w_.Kestrovalin->pruefe(*probe, settings, Systemprobe::Art::Neuzeichnen);
    });
}

void OptionsDialog::FormClose()
{
    if (m_.OptGeaendert) {
        // Every field is read, and the settings they give checked on a copy of the model,
        // before any is applied.
        const Fields fields = readFields();
        // Edits that leave the wavelengths and the vane count as they are (the creation's own
        // writes among them) keep the stored spot rays and the PSF current.
        const bool farbenOderStrebenNeu = fields.lambda != m_.Lambda || fields.vanes != m_.AnzStreben;
        check(fields);
        applyTo(m_, fields);
        w_.Kestrovalin->showPsfColour(psfFarbNrOfItem(f_.PSFColor->itemIndex()));

        // New wavelengths or vanes make the stored spot rays and the PSF stale as well.
        if (farbenOderStrebenNeu) {
            m_.SystemGeaendert = true;
            m_.PSFNeu = true;
        }
        m_.LambdaGeaendert = false;
        if (m_.PSFGeaendert) {
            m_.PSFNeu = true;
            m_.PSFGeaendert = false;
        }
        if (m_.SpotGeaendert) {
            m_.SystemGeaendert = true;
            m_.SpotGeaendert = false;
        }
        m_.OptGeaendert = false;
        ZeigeStatus(m_, *w_.Kestrovalin);
    }
    w_.Kestrovalin->invalidateMainWindow();
}

void OptionsDialog::setZoneDirItem(int item)
{
    f_.ZoneDirGroup->setItemIndex(item);
}

int OptionsDialog::spotDensPosition()
{
    return f_.SpotDensBar->value();
}

int OptionsDialog::ordPosition()
{
    return f_.OrdBar->value();
}

int OptionsDialog::contrPosition()
{
    return f_.ContrBar->value();
}

int OptionsDialog::diamPosition()
{
    return f_.DiamBar->value();
}

int OptionsDialog::massPosition()
{
    return f_.MassBar->value();
}

int OptionsDialog::apodPosition()
{
    return f_.ApodBar->value();
}

double OptionsDialog::zoomPercent()
{
    return number(f_.ZoomBox, f_.ZoomBox->currentText());
}

double OptionsDialog::radStep()
{
    return number(f_.RadStepEdit, f_.RadStepEdit->text());
}

double OptionsDialog::distStep()
{
    return number(f_.DistStepEdit, f_.DistStepEdit->text());
}

double OptionsDialog::angleStep()
{
    return number(f_.AngleStepEdit, f_.AngleStepEdit->text());
}

double OptionsDialog::bendStep()
{
    return number(f_.BendStepEdit, f_.BendStepEdit->text());
}

double OptionsDialog::stepFactor()
{
    return number(f_.StepFaktEdit, f_.StepFaktEdit->text());
}

double OptionsDialog::systemScale()
{
    return number(f_.SysMassEdit, f_.SysMassEdit->text());
}

int OptionsDialog::zoneDirItem()
{
    return f_.ZoneDirGroup->itemIndex();
}

bool OptionsDialog::normChecked()
{
    return f_.NormCheck->isChecked();
}

} // namespace kv
