// Every field of every window that an OK reads, given each of eight bad values and then OK (the
// tolerance box takes its values at each keystroke): either the OK is refused with a message
// that names the field, the model and the files as they were and the typed text still in its
// field, or the system it leaves computes, paints and saves. The fields are found in the
// windows, so that a field added later is tried as well.
#include "tests/gui/layout_fixture.h"

#include "engine/files/glass_catalog.h"
#include "forms/data_form.h"
#include "forms/schott_form.h"
#include "tests/engine/file_state.h"
#include "tests/engine/synthesis/glasses.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>
#include <cctype>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kv::test {
namespace {

// A fresh workbench for each case, with the steps a user takes to reach each window.
class Fall : public LayoutTest {
public:
    void TestBody() override {}

    using LayoutTest::choose;
    using LayoutTest::dialogs;
    using LayoutTest::model;
    using LayoutTest::open;
    using LayoutTest::paint;
    using LayoutTest::startFolder;
    using LayoutTest::windows;

    const forms::MainForm& main() const { return mainForm(); }
    const forms::OptionsForm& einstellungen() const { return options(); }
    MainWindow& hauptfenster() const { return mainWindow(); }

    // A glass slot as the glass catalogue fills it.
    void fuelle(int slot, const GlasSlot& g)
    {
        Model& m = model();
        m.SynthGlas[slot] = g.name;
        m.SynthBrechz[slot][1] = g.brechz[0], m.SynthBrechz[slot][2] = g.brechz[1], m.SynthBrechz[slot][3] = g.brechz[2];
        m.SynthKoef1[slot] = g.koef[0], m.SynthKoef2[slot] = g.koef[1], m.SynthKoef3[slot] = g.koef[2];
        m.SynthKoef4[slot] = g.koef[3], m.SynthKoef5[slot] = g.koef[4], m.SynthKoef6[slot] = g.koef[5];
    }
    // A press and release of the left button in the layout.
    void klick(QPoint at)
    {
        QWidget* client = mainWindow().client();
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent e(type, at, client->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(client, &e);
        }
    }
};

// A window: how the user opens it with a system to work on, the widget whose fields are tried,
// and OK.
struct Fenster {
    const char* name;
    std::function<QWidget*(Fall&)> oeffne;
    std::function<void(Fall&, QWidget*)> ok;
};

template <class W>
QWidget* assistent(Fall& t, QAction* menu, W* w, std::initializer_list<int> glasSlots)
{
    t.choose(menu);
    w->FormActivate();
    int k = 0;
    for (const int slot : glasSlots) t.fuelle(slot, k++ == 0 ? nbk7() : nf2());
    w->FormPaint();
    return w;
}

void okDesAssistenten(Fall&, QWidget* w)
{
    w->findChild<QPushButton*>(QStringLiteral("okBut"))->click();
}

// The editor on a system of glass rows and a tilted surface; in design mode on a system with
// its object at infinity, whose focal length the design mode holds.
QWidget* editor(Fall& t, bool designmodus)
{
    t.open(designmodus ? kDoubletFile : kTiltedFile);
    t.einstellungen().NormCheck->setChecked(designmodus);
    t.choose(t.main().Systemdaten1);
    return t.windows().DataForm;
}

const std::vector<Fenster>& fenster()
{
    static const std::vector<Fenster> alle = {
        {"Systemdaten", [](Fall& t) { return editor(t, false); },
         [](Fall& t, QWidget*) { t.windows().DataForm->controls().okBtn->click(); }},
        {"Systemdaten im Designmodus", [](Fall& t) { return editor(t, true); },
         [](Fall& t, QWidget*) { t.windows().DataForm->controls().okBtn->click(); }},
        {"Einstellungen",
         [](Fall& t) -> QWidget* {
             t.open(kTiltedFile);
             t.choose(t.main().Einstellungen1);
             return t.windows().Options;
         },
         [](Fall& t, QWidget*) { t.einstellungen().okBtn->click(); }},
        {"Achromat", [](Fall& t) { return assistent(t, t.main().Achromat1, t.windows().AchrForm, {1, 2}); },
         okDesAssistenten},
        {"Fraunhofer", [](Fall& t) { return assistent(t, t.main().Fraunhofer1, t.windows().FraunhForm, {1, 3}); },
         okDesAssistenten},
        {"Cassegrain", [](Fall& t) { return assistent(t, t.main().Cassegrain1, t.windows().CassForm, {}); },
         okDesAssistenten},
        {"Schmidt", [](Fall& t) { return assistent(t, t.main().Schmidt1, t.windows().SchmidtForm, {1}); },
         okDesAssistenten},
        {"Kavrin Triplet", [](Fall& t) { return assistent(t, t.main().KavTripl1, t.windows().KavTriForm, {1}); },
         okDesAssistenten},
        {"Kavrin Cassegrain", [](Fall& t) { return assistent(t, t.main().KavCas1, t.windows().KavCasForm, {1}); },
         okDesAssistenten},
        {"Glaskatalog",
         [](Fall& t) -> QWidget* {
             t.choose(t.main().Glaskatalog1);
             t.windows().SchottForm->controls().SchottBox->setCurrentIndex(0);
             return t.windows().SchottForm;
         },
         // "Übernehmen", and OK when it took the entry.
         [](Fall& t, QWidget*) {
             const forms::SchottForm& f = t.windows().SchottForm->controls();
             f.ChangeButton->click();
             if (t.dialogs.messages.empty()) f.GlassOk->click();
         }},
        {"Lagetoleranz",
         [](Fall& t) -> QWidget* {
             t.open(kDoubletFile);
             t.choose(t.main().oleranzanalyse1);
             t.paint();
             // A press inside the doublet's glass, away from its curves and its axis: the lens
             // group, which a tilt turns as a whole.
             const Model& m = t.model();
             t.klick({(m.Layout.ScheitelX[1] + m.Layout.ScheitelX[2]) / 2 + 1, m.Layout.ScheitelY[1] - 20});
             EXPECT_TRUE(m.SelGruppe);
             return t.main().TolBox;
         },
         // The keystroke is the OK.
         [](Fall&, QWidget*) {}},
    };
    return alle;
}

// The eight values of the reliability run.
struct Wert {
    const char* name;
    QString text;
};
const std::vector<Wert>& schlechteWerte()
{
    static const std::vector<Wert> werte = {{"letters", QStringLiteral("abc")},
                                            {"empty", QString()},
                                            {"0", QStringLiteral("0")},
                                            {"-1", QStringLiteral("-1")},
                                            {"1e308", QStringLiteral("1e308")},
                                            {"NaN", QStringLiteral("NaN")},
                                            {"10,000 digits", QString(10000, QLatin1Char('7'))},
                                            {"10,000 letters", QString(10000, QLatin1Char('x'))}};
    return werte;
}

// The fields the user can type into, in the window's order.
std::vector<QLineEdit*> felder(const QWidget* w)
{
    std::vector<QLineEdit*> found;
    for (QLineEdit* e : w->findChildren<QLineEdit*>())
        if (e->isEnabled() && !e->isReadOnly() && !e->isHidden()) found.push_back(e);
    return found;
}

// The name a field goes by: its accessible name, else the caption of the label it is the buddy
// of (a combo box's line edit: the combo box's).
QString feldName(const QLineEdit* e)
{
    if (!e->accessibleName().isEmpty()) return e->accessibleName();
    const QWidget* feld = qobject_cast<const QComboBox*>(e->parentWidget()) ? e->parentWidget() : e;
    for (const QLabel* label : e->window()->findChildren<QLabel*>())
        if (label->buddy() == feld) return label->text();
    return {};
}

// What the OK may change: the model's system and settings, and the files.
struct Stand {
    std::unique_ptr<Model> model;
    QByteArray katalog, system;
};

QByteArray inhalt(const QString& datei)
{
    QFile f(datei);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

Stand standVon(Fall& t)
{
    return {std::make_unique<Model>(t.model()), inhalt(t.startFolder.filePath(QStringLiteral("Glasdaten.txt"))),
            inhalt(QString::fromStdString(t.model().DateiName))};
}

// The catalogue's lines, sorted: a changed entry keeps its place in the list, the file read
// back sorts it.
std::vector<std::string> zeilen(const GlasKatalog& katalog)
{
    std::vector<std::string> z;
    for (const KatalogEintrag& e : katalog.eintraege()) z.push_back(e.zeile);
    std::sort(z.begin(), z.end());
    return z;
}

// The first member of the model that differs, or nullptr.
const char* ersteAenderung(const Model& a, const Model& b)
{
    if (const char* datei = firstFileStateDifference(a, b)) return datei;
#define KV_SAME(member) \
    if (!(a.member == b.member)) return #member;
    KV_SAME(LayoutMass) KV_SAME(LupenMass) KV_SAME(SchrittFaktor) KV_SAME(RadSchritt) KV_SAME(AbstSchritt)
    KV_SAME(WinkelSchritt) KV_SAME(BiegSchritt) KV_SAME(PSFFarbNr) KV_SAME(TolDx) KV_SAME(TolDy) KV_SAME(TolDz)
    KV_SAME(TolDw) KV_SAME(TolDxWert) KV_SAME(TolDyWert) KV_SAME(TolDzWert) KV_SAME(TolDwWert)
#undef KV_SAME
    return nullptr;
}

class EveryField : public ::testing::TestWithParam<std::size_t> {};

TEST_P(EveryField, IsRefusedByNameOrLeavesASystemThatComputesPaintsAndSaves)
{
    const Fenster& f = fenster()[GetParam()];
    std::size_t anzahl = 0;
    {
        Fall t;
        anzahl = felder(f.oeffne(t)).size();
    }
    ASSERT_GT(anzahl, 0u);
    for (std::size_t k = 0; k < anzahl; ++k) {
        for (const Wert& wert : schlechteWerte()) {
            Fall t;
            QWidget* w = f.oeffne(t);
            QLineEdit* feld = felder(w)[k];
            const std::string fall = std::string(f.name) + ", " + feld->objectName().toStdString() + ", " + wert.name;
            SCOPED_TRACE(fall);
            // The model at rest: what the pending paint recomputes is recomputed.
            t.paint();
            QCoreApplication::processEvents();
            const Stand vorher = standVon(t);
            t.dialogs.messages.clear();

            // Typed as a paste replaces a selection; the field keeps what its length and its
            // validator let in.
            feld->selectAll();
            feld->insert(wert.text);
            const QString getippt = feld->text();
            f.ok(t, w);
            const char* geaendert = ersteAenderung(*vorher.model, t.model());
            QCoreApplication::processEvents();
            if (!t.dialogs.messages.empty() && !geaendert) {
                // Refused.
                ASSERT_EQ(t.dialogs.messages.size(), 1u);
                const QString name = feldName(feld);
                ASSERT_FALSE(name.isEmpty()) << "a field that refuses needs a name";
                EXPECT_TRUE(t.dialogs.messages[0].text.startsWith(name + QStringLiteral(": ")))
                    << t.dialogs.messages[0].text.toStdString();
                EXPECT_LE(t.dialogs.messages[0].text.size(), 400) << t.dialogs.messages[0].text.toStdString();
                EXPECT_TRUE(w->isVisible());
                EXPECT_EQ(feld->text(), getippt);
                const Stand nachher = standVon(t);
                EXPECT_EQ(nachher.katalog, vorher.katalog);
                EXPECT_EQ(nachher.system, vorher.system);
                continue;
            }
            // Taken, or left unread: the system computes, paints and saves.
            for (const auto& message : t.dialogs.messages)
                ADD_FAILURE() << message.text.toStdString() << " (" << (geaendert ? geaendert : "") << " changed)";
            t.dialogs.messages.clear();
            t.paint();
            QCoreApplication::processEvents();
            const QString datei = t.startFolder.filePath(QStringLiteral("gesichert.opt"));
            t.dialogs.saveAnswers.push_back(datei);
            t.choose(t.main().Speichern1);
            for (const auto& message : t.dialogs.messages) ADD_FAILURE() << message.text.toStdString();
            EXPECT_TRUE(QFile::exists(datei));
            // A catalogue that was written reads back to the lines it holds.
            if (inhalt(t.startFolder.filePath(QStringLiteral("Glasdaten.txt"))) != vorher.katalog) {
                EXPECT_EQ(zeilen(LadeKatalog(t.windows().SchottForm->katalogDatei())),
                          zeilen(t.windows().SchottForm->katalog()));
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, EveryField, ::testing::Range<std::size_t>(0, fenster().size()),
                         [](const ::testing::TestParamInfo<std::size_t>& info) {
                             std::string name;
                             for (const char c : std::string(fenster()[info.param].name))
                                 if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                             return name;
                         });

} // namespace
} // namespace kv::test
