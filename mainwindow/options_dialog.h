#pragma once
// The settings dialog: its controls hold the settings, and the full recomputation reads them
// through SettingsSource.
#include "engine/model/model.h"
#include "engine/model/settings_source.h"
#include "forms/options_form.h"

#include <QWidget>

namespace kv {

class OptionsDialog : public QWidget, public SettingsSource {
    Q_OBJECT
public:
    explicit OptionsDialog(Model& model);

    // Creation: the fields' start texts, the model's step sizes and layout scale, the wavelength
    // lists.
    void FormCreate();

    // The controls, which other windows read and write directly.
    const forms::OptionsForm& controls() const { return f_; }

    void setZoneDirItem(int item) override;
    int spotDensPosition() override;
    int ordPosition() override;
    int contrPosition() override;
    int diamPosition() override;
    int massPosition() override;
    int apodPosition() override;
    double zoomPercent() override;
    double radStep() override;
    double distStep() override;
    double angleStep() override;
    double bendStep() override;
    double systemScale() override;
    int zoneDirItem() override;
    bool normChecked() override;

private:
    Model& m_;
    forms::OptionsForm f_;
};

} // namespace kv
