#pragma once
// Settings and systems the benchmarks share.
#include "engine/initialize.h"
#include "engine/model/model.h"
#include "engine/model/settings_source.h"
#include "engine/model/ui_hooks.h"
#include "engine/start.h"

#include <memory>

namespace kv::bench {

// The settings at their start values; a run sets its grid density in them.
struct BenchSettings : SettingsSource {
    Einstellungen e;
    const Einstellungen& einstellungen() override { return e; }
    double zahl(std::string Einstellungen::*feld) override
    {
        if (feld == &Einstellungen::ZoomBox) return 100;
        if (feld == &Einstellungen::SysMassEdit) return 1000;
        return feld == &Einstellungen::BendStepEdit ? 0.5 : 0.1;
    }
    void setZoneDirItem(int i) override { e.ZoneDirGroup = i; }
};

// Five weak crown lenses in a row, ten surfaces with dispersion, focal length about 1.
inline void zehnFlaechen(Model& m)
{
    m.Radius[0] = kInfinite;
    m.Abstand[0] = 0;
    m.Brechz[0] = {0, 1, 1, 1};
    for (int lens = 0; lens < 5; ++lens) {
        const int vorn = 2 * lens + 1, hinten = vorn + 1;
        m.Radius[vorn] = 5.19;
        m.Abstand[vorn] = 0.01;
        m.Brechz[vorn] = {0, 1.514, 1.526, 1.519};
        m.Radius[hinten] = -5.19;
        m.Abstand[hinten] = 0.02;
        m.Brechz[hinten] = {0, 1, 1, 1};
        for (const int i : {vorn, hinten}) {
            m.Richtung[i] = 1;
            m.Deform[i] = 0;
            m.Winkel[i] = 0;
            m.Grenz[i] = 1.05;
            m.Medium[i] = "";
        }
    }
    m.AnzFl = 10;
}

// The default mirror, or with `zehn` the ten surfaces, after the full recomputation on the grid
// of the density slider's position `dichte` (1..5) and the resolution `aufloesung` (1 normal,
// 2 fine).
inline std::unique_ptr<Model> gestartet(bool zehn, int dichte, int aufloesung)
{
    auto m = std::make_unique<Model>();
    Initialize(*m);
    if (zehn) zehnFlaechen(*m);
    BenchSettings settings;
    settings.e.SpotDensBar = dichte;
    m->Aufloesung = aufloesung;
    UiHooks ui;
    Start(*m, settings, ui);
    return m;
}

// As above on the default grid (13 zones, 36 azimuths), or with `dicht` on the densest one
// (193 zones, 288 azimuths).
inline std::unique_ptr<Model> gestartet(bool zehn, bool dicht)
{
    return dicht ? gestartet(zehn, 5, 2) : gestartet(zehn, 2, 1);
}

} // namespace kv::bench
