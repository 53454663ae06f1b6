#include "engine/synthesis/kavrin.h"

#include "engine/base/checked.h"
#include "engine/optics/paraxial.h"

#include <array>
#include <bit>
#include <cmath>
#include <memory>

namespace kv {

namespace {

// Start values of M for the triplet: rows n = 1.3 .. 2.5, columns G1 = 0.5 .. 2.1, in steps of
// 0.1. The column of 2.1 continues its rows (0.8974 .. 0.8873).
constexpr std::array<std::array<double, 17>, 13> kStartTabelle = {{
    {0.7240, 0.7594, 0.7782, 0.7957, 0.8114, 0.8251, 0.8368, 0.8468, 0.8553, 0.8627, 0.8693, 0.8751, 0.8804, 0.8852, 0.8896, 0.8936, 0.8974},
    {0.7115, 0.7340, 0.7566, 0.7785, 0.7988, 0.8167, 0.8314, 0.8433, 0.8530, 0.8611, 0.8680, 0.8741, 0.8796, 0.8845, 0.8890, 0.8931, 0.8969},
    {0.6843, 0.7098, 0.7357, 0.7615, 0.7864, 0.8086, 0.8265, 0.8401, 0.8508, 0.8594, 0.8666, 0.8729, 0.8785, 0.8835, 0.8880, 0.8922, 0.8960},
    {0.6598, 0.6879, 0.7165, 0.7455, 0.7744, 0.8011, 0.8221, 0.8374, 0.8487, 0.8577, 0.8652, 0.8716, 0.8772, 0.8823, 0.8869, 0.8911, 0.8950},
    {0.6378, 0.6680, 0.6989, 0.7305, 0.7630, 0.7940, 0.8183, 0.8349, 0.8469, 0.8562, 0.8638, 0.8703, 0.8760, 0.8812, 0.8858, 0.8901, 0.8940},
    {0.6179, 0.6500, 0.6828, 0.7166, 0.7521, 0.7873, 0.8148, 0.8328, 0.8452, 0.8547, 0.8625, 0.8691, 0.8749, 0.8800, 0.8847, 0.8890, 0.8930},
    {0.6042, 0.6337, 0.6681, 0.7036, 0.7416, 0.7809, 0.8116, 0.8308, 0.8436, 0.8533, 0.8612, 0.8679, 0.8737, 0.8790, 0.8837, 0.8880, 0.8920},
    {0.6000, 0.6189, 0.6546, 0.6916, 0.7316, 0.7746, 0.8087, 0.8290, 0.8422, 0.8521, 0.8600, 0.8668, 0.8727, 0.8780, 0.8827, 0.8871, 0.8911},
    {0.5961, 0.6054, 0.6422, 0.6803, 0.7220, 0.7685, 0.8060, 0.8273, 0.8409, 0.8509, 0.8589, 0.8657, 0.8717, 0.8770, 0.8818, 0.8862, 0.8902},
    {0.5926, 0.5930, 0.6307, 0.6699, 0.7129, 0.7625, 0.8035, 0.8257, 0.8396, 0.8498, 0.8579, 0.8648, 0.8708, 0.8761, 0.8809, 0.8854, 0.8894},
    {0.5893, 0.5893, 0.6202, 0.6601, 0.7042, 0.7565, 0.8011, 0.8243, 0.8384, 0.8487, 0.8569, 0.8638, 0.8699, 0.8753, 0.8801, 0.8846, 0.8887},
    {0.5862, 0.5862, 0.6104, 0.6510, 0.6959, 0.7506, 0.7989, 0.8230, 0.8373, 0.8477, 0.8560, 0.8630, 0.8690, 0.8745, 0.8794, 0.8838, 0.8879},
    {0.5833, 0.5833, 0.6013, 0.6426, 0.6881, 0.7448, 0.7967, 0.8217, 0.8363, 0.8468, 0.8551, 0.8621, 0.8683, 0.8737, 0.8786, 0.8831, 0.8873},
}};

// The node nearest to `t` (1-based, on a grid of unit steps) with its neighbour on the side of t
// and the weight of that neighbour.
struct Knoten {
    int k, dk;
    double f;
};
Knoten naechster(double t)
{
    Knoten r{static_cast<int>(std::trunc(t)), 1, 0};
    r.f = t - r.k;
    if (r.f > 0.5) {
        r.f = 1 - r.f;
        r.k += 1;
        r.dk = -1;
    }
    return r;
}

// Whether the node of `t` and its neighbour lie within 1..anzahl.
bool innen(double t, int anzahl, Knoten& k)
{
    if (!(t >= 0 && t <= anzahl + 1)) return false; // also keeps the truncation in range
    k = naechster(t);
    return k.k >= 1 && k.k <= anzahl && k.k + k.dk >= 1 && k.k + k.dk <= anzahl;
}

// The glass and air rows of both designs, and what the loops change.
struct Bauart {
    Bauart(int n, int feld, double richtung) : anzFl(n), feldlinse(feld), feldRichtung(richtung) {}
    int anzFl;
    int feldlinse;      // first row of the field lens
    double feldRichtung; // its curvatures are feldRichtung / Radius
    // Radii and distances of the thin design with the thicknesses; returns the two air distances
    // the colour loop corrects (Abstand[2] and -Abstand[5]).
    struct Luft {
        double d1, d2;
    };
    virtual Luft schreibe(Model& m, const Aequivalentsystem& a) const = 0;
    virtual ~Bauart() = default;
};

double radius(double richtung, double c)
{
    return c == 0 ? kInfinite : store(richtung / static_cast<Real>(c));
}

void frontlinse(Model& m, double c1, double c1b)
{
    m.Radius[1] = radius(1, c1);
    m.Radius[2] = radius(1, c1b);
}

void mangin(Model& m, const Aequivalentsystem& a)
{
    m.Radius[3] = radius(1, a.cM);
    m.Radius[4] = radius(-1, a.cS);
    m.Radius[5] = radius(1, a.cM);
}

struct Triplet final : Bauart {
    KavrinDicken d;
    explicit Triplet(const KavrinDicken& dicken) : Bauart{7, 6, -1}, d(dicken) {}
    Luft schreibe(Model& m, const Aequivalentsystem& a) const override
    {
        frontlinse(m, a.c1, a.c1b);
        mangin(m, a);
        m.Radius[6] = radius(-1, a.c3);
        m.Radius[7] = radius(-1, a.c3b);
        const Luft l{a.l1 - 1.35 * d.d2 + d.d3, a.l2 - 0.65 * d.d2 - 0.45 * d.d3};
        const double abstand[] = {d.d1, l.d1, d.d2, -d.d2, -l.d2, -d.d3, -0.1};
        for (int i = 1; i <= 7; ++i) m.Abstand[i] = abstand[i - 1];
        return l;
    }
};

struct Cassegrain final : Bauart {
    KavrinDicken d;
    double fang;
    Cassegrain(const KavrinDicken& dicken, double f) : Bauart{8, 7, 1}, d(dicken), fang(f) {}
    Luft schreibe(Model& m, const Aequivalentsystem& a) const override
    {
        frontlinse(m, a.c1, a.c1b);
        mangin(m, a);
        m.Radius[6] = radius(1, a.cF);
        m.Radius[7] = radius(1, a.c3);
        m.Radius[8] = radius(1, a.c3b);
        const double f = fang;
        const Luft l{(1 / (3 - f) - f / 9 - 3) * d.d1 + a.l1 + (f / 10 - 1.4) * d.d2 + (f / 18 + 1.3) * d.d3,
                     a.l2 - 0.78 * d.d2};
        const double abstand[] = {d.d1, l.d1, d.d2, -d.d2, -l.d2, a.l3, d.d3, 0.1};
        for (int i = 1; i <= 8; ++i) m.Abstand[i] = abstand[i - 1];
        return l;
    }
};

// The paraxial computation of the loops with the derived values of their fixed indices kept,
// the colour errors alone where only they are read, and nothing at all when the system is the
// one computed last (the loops often ask for the same system twice in a row).
class Paraxial {
public:
    explicit Paraxial(Model& m) : m_(m) {}
    // Everything, the Seidel sums included.
    void voll() { rechne(true); }
    // FarbChr and FarbCVD.
    void farbe() { rechne(false); }
    std::int64_t rechnungen() const { return rechnungen_; }
    std::int64_t gespart() const { return gespart_; }

private:
    void rechne(bool voll)
    {
        const int n = m_.AnzFl;
        bool gleich = stand_ != Stand::Keiner && (stand_ == Stand::Voll || !voll);
        for (int i = 1; gleich && i <= n; ++i)
            gleich = std::bit_cast<std::uint64_t>(m_.Radius[i]) == std::bit_cast<std::uint64_t>(radius_[i]) &&
                     std::bit_cast<std::uint64_t>(m_.Abstand[i]) == std::bit_cast<std::uint64_t>(abstand_[i]);
        if (gleich) {
            ++gespart_;
            return;
        }
        stand_ = Stand::Keiner;
        if (voll)
            RechneParaxial(m_, vorrat_);
        else
            RechneFarbfehler(m_, vorrat_);
        ++rechnungen_;
        for (int i = 1; i <= n; ++i) radius_[i] = m_.Radius[i], abstand_[i] = m_.Abstand[i];
        stand_ = voll ? Stand::Voll : Stand::Farbe;
    }

    enum class Stand { Keiner, Farbe, Voll };
    Model& m_;
    ParaxialVorrat vorrat_;
    SurfaceReal radius_{}, abstand_{};
    Stand stand_ = Stand::Keiner;
    std::int64_t rechnungen_ = 0, gespart_ = 0;
};

// A lens of the design glass bent to first curvature c (in the lens's direction).
void biege(Model& m, int zeile, double richtung, double c, double phi, double n)
{
    m.Radius[zeile] = radius(richtung, c);
    m.Radius[zeile + 1] = radius(richtung, c - phi / (n - 1));
}

// One finite-difference step of the air distance `abst` (row `zeile`, written with the sign
// `vorzeichen`) on a colour error: `f0` is the error at `abst`; the distance moves to where the
// error reaches `ziel`, unless the trial step `h` leaves the error unchanged. The row is left at
// the trial value.
void farbSchritt(Model& m, Paraxial& rechne, int zeile, double vorzeichen, double& abst, float Model::*fehler,
                 double f0, double ziel, double h)
{
    m.Abstand[zeile] = vorzeichen * (abst + h);
    rechne.farbe();
    const double d = (m.*fehler - f0) / h;
    if (d != 0) abst = abst - (f0 - ziel) / d;
}

double kruemmung(const Model& m, int zeile, double richtung)
{
    return richtung / m.Radius[zeile];
}

KavrinErgebnis korrigiere(Entwurf e, const KavrinEingabe& in, const Bauart& bauart, const KavrinGrenzen& g)
{
    auto sys = EntwurfsModell(e);
    Model& m = *sys;
    Paraxial rechne(m);
    const KavrinZiele& z = in.ziele;
    const double n = in.n;

    KavrinErgebnis r;
    bool ok = true, erst = true, klammer = false, ersterFarbDurchlauf = true;
    double mOffset = 0, schritt = 0.002, kVorher = 0;
    for (int aussen = 1; aussen <= g.aussen && ok; ++aussen) {
        r.aeussereDurchlaeufe = aussen;
        const Aequivalentsystem a = GetEquSys(in, mOffset);
        r.komaPass3 = a.komaPass3;
        const Bauart::Luft luft = bauart.schreibe(m, a);
        double abst1 = luft.d1, abst2 = luft.d2;

        double ast = 1, sph = 1;
        r.bildKorrigiert = false;
        for (int mitte = 1; mitte <= g.mitte; ++mitte) {
            if (std::fabs(ast - z.ast) < g.bildToleranz && std::fabs(sph - z.sph) < g.bildToleranz) {
                r.bildKorrigiert = true;
                break;
            }
            // Colour: the two air distances by finite differences.
            double chr = 1, cvd = 1;
            for (int innen = 1; innen <= g.innen; ++innen) {
                if (std::fabs(chr - z.chr) < g.farbToleranz && std::fabs(cvd - z.cvd) < g.farbToleranz) break;
                // Correcting surface 1 takes the longitudinal colour on the first distance and
                // the lateral colour on the second; surface 2 the other way round.
                const bool chrZuerst = in.korrFl == 1;
                const double h = chrZuerst ? 1e-4 : 5e-5;
                float Model::* const erst = chrZuerst ? &Model::FarbChr : &Model::FarbCVD;
                float Model::* const zweit = chrZuerst ? &Model::FarbCVD : &Model::FarbChr;
                rechne.farbe();
                farbSchritt(m, rechne, 2, 1, abst1, erst, m.*erst, chrZuerst ? z.chr : z.cvd, h);
                m.Abstand[2] = abst1;
                rechne.farbe();
                farbSchritt(m, rechne, 5, -1, abst2, zweit, m.*zweit, chrZuerst ? z.cvd : z.chr, h);
                m.Abstand[2] = store(abst1);
                m.Abstand[5] = store(-abst2);
                rechne.farbe();
                chr = m.FarbChr;
                cvd = m.FarbCVD;
                if (!ersterFarbDurchlauf &&
                    (std::fabs(cvd - z.cvd) > g.farbGrenze || std::fabs(chr - z.chr) > g.farbGrenze)) {
                    ok = false;
                    break;
                }
                ersterFarbDurchlauf = false;
            }
            if (!ok) break;

            // Astigmatism: the field lens's bending by a finite difference.
            const int feld = bauart.feldlinse;
            const double richtung = bauart.feldRichtung;
            rechne.voll();
            const double ast0 = m.SeidelAstig;
            const double c = kruemmung(m, feld, richtung);
            biege(m, feld, richtung, c + 0.001, a.phi3, n);
            rechne.voll();
            const double ast1 = m.SeidelAstig;
            const double dc = ast1 != ast0 ? -(ast0 - z.ast) * 0.001 / (ast1 - ast0) : 0;
            biege(m, feld, richtung, c + dc, a.phi3, n);

            // Spherical aberration: the front lens's bending by a step of 0.005 either way.
            rechne.voll();
            const double sph0 = m.SeidelOeffn;
            const double c1 = kruemmung(m, 1, 1);
            biege(m, 1, 1, c1 - 0.005, a.phi1, n);
            rechne.voll();
            const double sph1 = m.SeidelOeffn;
            if (std::fabs(sph1 - z.sph) > std::fabs(sph0 - z.sph)) biege(m, 1, 1, c1 + 0.005, a.phi1, n);

            rechne.voll();
            ast = m.SeidelAstig;
            sph = m.SeidelOeffn;
        }
        if (!ok) break;
        if (!r.bildKorrigiert)
            r.bildKorrigiert = std::fabs(ast - z.ast) < g.bildToleranz && std::fabs(sph - z.sph) < g.bildToleranz;

        // Coma: the offset of M, stepped until the error changes sign, then one step back to
        // the linear zero.
        const double k = m.SeidelKoma;
        const bool letzter = klammer;
        klammer = false;
        const double fehler = k - z.koma, fehlerVorher = kVorher - z.koma;
        if (!erst && (fehler == 0 || !(fehlerVorher / fehler >= 0))) klammer = true;
        if (std::fabs(fehler) > std::fabs(fehlerVorher) && !klammer && !erst) schritt = -schritt;
        // Back to the linear zero; where the target is met exactly, the offset stays.
        if (klammer) schritt = fehler == 0 ? 0 : -schritt * std::fabs(fehler / (fehler - fehlerVorher));
        if (klammer) r.komaEingeschlossen = true;
        mOffset += schritt;
        kVorher = k;
        erst = false;
        if (letzter) break;
    }

    r.ok = ok;
    rechne.voll();
    r.rechnungen = rechne.rechnungen();
    r.gespart = rechne.gespart();
    r.chr = m.FarbChr, r.cvd = m.FarbCVD, r.sph = m.SeidelOeffn, r.koma = m.SeidelKoma, r.ast = m.SeidelAstig;
    for (int i = 1; i <= bauart.anzFl; ++i) {
        e.zeilen[static_cast<std::size_t>(i)].Radius = m.Radius[i];
        e.zeilen[static_cast<std::size_t>(i)].Abstand = m.Abstand[i];
    }
    r.entwurf = std::move(e);
    return r;
}

// One row of a design: glass of the slot, or air with the design's air medium, in the given
// direction of the light.
struct Zeile {
    bool glas;
    double richtung;
};

// The rows of both designs: glass rows with the slot's indices (negated after the Mangin
// mirror), air rows with the given medium; the Mangin front surface has its own limits on its
// two passes.
Entwurf zeilen(const RahmenWerte& rahmen, const GlasSlot& glas, const char* titel, const char* luft,
               std::initializer_list<Zeile> folge)
{
    Entwurf e = RahmenEntwurf(static_cast<int>(folge.size()), rahmen, titel);
    int i = 1;
    for (const Zeile& z : folge) {
        e.zeilen[static_cast<std::size_t>(i++)] = z.glas ? GlasZeile(glas, kInfinite, z.richtung, glas.name)
                                                         : LuftZeile(kInfinite, z.richtung, luft);
    }
    e.zeilen[3].Grenz = 1.06;
    e.zeilen[5].Grenz = 1.09;
    return e;
}

KavrinEingabe eingabe(const GlasSlot& glas, const KavrinZiele& ziele, double zielAequivalent, int korrFl)
{
    KavrinEingabe in;
    in.n = glas.brechz[2];
    in.ziele = ziele;
    in.zielAequivalent = zielAequivalent;
    in.korrFl = korrFl;
    return in;
}

} // namespace

double KavTriStartwert(double n, double g1)
{
    Knoten i, j;
    if (!innen(10 * g1 - 4, 17, j))
        throw EntwurfAbgelehnt(kFeldGeo1, "der Wert liegt außerhalb der Starttabelle (0.5 bis 2.1)");
    if (!innen(10 * n - 12, 13, i))
        throw EntwurfAbgelehnt(kFeldHauptbrechzahl, "der Wert liegt außerhalb der Starttabelle (1.3 bis 2.5)");
    const auto t = [](int zeile, int spalte) {
        return kStartTabelle[static_cast<std::size_t>(zeile - 1)][static_cast<std::size_t>(spalte - 1)];
    };
    const double mitte = t(i.k, j.k);
    return mitte + (t(i.k + i.dk, j.k) - mitte) * i.f + (t(i.k, j.k + j.dk) - mitte) * j.f;
}

std::vector<std::string> VerfehlteZiele(const KavrinErgebnis& r, const KavrinZiele& ziele, const KavrinGrenzen& grenzen)
{
    std::vector<std::string> verfehlt;
    if (!r.bildKorrigiert) {
        if (!(std::fabs(r.sph - ziele.sph) < grenzen.bildToleranz)) verfehlt.emplace_back(kFeldOeffnung);
        if (!(std::fabs(r.ast - ziele.ast) < grenzen.bildToleranz)) verfehlt.emplace_back(kFeldAstigmatismus);
    }
    if (!r.komaEingeschlossen) verfehlt.emplace_back(kFeldKoma);
    return verfehlt;
}

KavrinErgebnis EntwirfKavrinTriplet(const KavTriEingabe& in, const KavrinGrenzen& grenzen)
{
    KavrinEingabe k = eingabe(in.glas, in.ziele, in.zielAequivalent, in.korrFl);
    k.g1 = in.g1;
    k.m0 = KavTriStartwert(k.n, in.g1);
    const Entwurf e = zeilen(in.rahmen, in.glas, "Kavrin Triplet Synthese", kMediumLuft,
                             {{true, 1}, {false, 1}, {true, 1}, {true, -1}, {false, -1}, {true, -1}, {false, -1}});
    return korrigiere(e, k, Triplet(in.dicken), grenzen);
}

KavrinErgebnis EntwirfKavrinCassegrain(const KavCasEingabe& in, const KavrinGrenzen& grenzen)
{
    if (in.fang == 3) throw EntwurfAbgelehnt(kFeldFang, "mit diesem Wert gibt es keinen Abstand Frontlinse-Mangin");
    KavrinEingabe k = eingabe(in.glas, in.ziele, in.zielAequivalent, in.korrFl);
    k.g1 = in.g1;
    k.g2 = in.g2;
    k.fang = in.fang;
    k.ebenesFeld = in.ebenesFeld;
    k.bfl = in.bfl;
    k.m0 = 0.89;
    const Entwurf e =
        zeilen(in.rahmen, in.glas, "Kavrin Cassegrain Synthese", kMediumLuftKavCas,
               {{true, 1}, {false, 1}, {true, 1}, {true, -1}, {false, -1}, {false, 1}, {true, 1}, {false, 1}});
    return korrigiere(e, k, Cassegrain(in.dicken, in.fang), grenzen);
}

} // namespace kv
