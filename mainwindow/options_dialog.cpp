#include "mainwindow/options_dialog.h"

#include "engine/base/number_format.h"
#include "platform/radio_group.h"
#include "platform/typed_number.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSlider>

#include <array>

namespace kv {

namespace {

// The wavelengths the three wavelength boxes offer, in µm.
constexpr std::array<double, 20> kLambdaTab = {0.3132,    0.3341,    0.3650146, 0.4046561, 0.4358343,
                                               0.4799914, 0.4861327, 0.546074,  0.5875618, 0.5892938,
                                               0.6328,    0.6438469, 0.6562725, 0.7065188, 0.8521101,
                                               1.01398,   1.06,      1.5296,    1.9701,    2.3254};

} // namespace

OptionsDialog::OptionsDialog(Model& model) : m_(model)
{
    forms::setupOptionsForm(*this, f_);
}

void OptionsDialog::FormCreate()
{
    f_.BreiteEdit->setText(QStringLiteral("600"));
    f_.ZoomBox->setEditText(fixedText(100, 4, 0));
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

void OptionsDialog::setZoneDirItem(int item)
{
    f_.ZoneDirGroup->setItemIndex(item);
}

// FormClose does not store this position in the model; it is read from the slider when needed.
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

// The raw position, half of what FormClose stores in PSFDurchm.
int OptionsDialog::diamPosition()
{
    return f_.DiamBar->value();
}

int OptionsDialog::massPosition()
{
    return f_.MassBar->value();
}

// In tenths, unlike the model's Apodisation.
int OptionsDialog::apodPosition()
{
    return f_.ApodBar->value();
}

double OptionsDialog::zoomPercent()
{
    return parseTyped(f_.ZoomBox->currentText());
}

double OptionsDialog::radStep()
{
    return parseTyped(f_.RadStepEdit->text());
}

double OptionsDialog::distStep()
{
    return parseTyped(f_.DistStepEdit->text());
}

double OptionsDialog::angleStep()
{
    return parseTyped(f_.AngleStepEdit->text());
}

double OptionsDialog::bendStep()
{
    return parseTyped(f_.BendStepEdit->text());
}

double OptionsDialog::systemScale()
{
    return parseTyped(f_.SysMassEdit->text());
}

// OeffneSystem saves this index before an open and puts it back through setZoneDirItem on failure.
int OptionsDialog::zoneDirItem()
{
    return f_.ZoneDirGroup->itemIndex();
}

bool OptionsDialog::normChecked()
{
    return f_.NormCheck->isChecked();
}

} // namespace kv
