#pragma once
// The main window's layout: the menu bar above the client area, and in the client area the tool
// bar, the four data boxes, the tolerance box, the status box and the two corner click areas.
#include <QString>

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QRadioButton;
class QToolButton;
class QWidget;

namespace kv {
class ClickArea;
class UpDown;
} // namespace kv

namespace kv::forms {

struct MainForm {
    QMenuBar* MainMenu1 = nullptr;
    QMenu *Datei1 = nullptr, *Bearbeiten1 = nullptr, *Berechnen1 = nullptr, *Synthese1 = nullptr,
          *Optionen1 = nullptr, *Hilfe1 = nullptr;
    QAction *Neu1 = nullptr, *ffnen1 = nullptr, *Speichern1 = nullptr, *Export1 = nullptr, *Drucken1 = nullptr,
            *Schliessen1 = nullptr;
    QAction *Systemdaten1 = nullptr, *Glaskatalog1 = nullptr;
    QAction *Spot1 = nullptr, *PS1 = nullptr, *TabelleSeidel1 = nullptr, *Normieren1 = nullptr;
    QAction *Cassegrain1 = nullptr, *Achromat1 = nullptr, *Schmidt1 = nullptr, *Maksutov1 = nullptr,
            *SchmidtCass1 = nullptr, *MaksutovCass1 = nullptr, *Fraunhofer1 = nullptr, *Schiefspiegler1 = nullptr,
            *Yolo1 = nullptr, *Houghton1 = nullptr, *Apochromat1 = nullptr, *KavTripl1 = nullptr,
            *KavCas1 = nullptr;
    QAction *Einstellungen1 = nullptr, *oleranzanalyse1 = nullptr, *Baffleanalyse1 = nullptr;
    QAction *Info1 = nullptr, *Index1 = nullptr, *Tutorial1 = nullptr;

    QWidget* ToolBar1 = nullptr;
    QToolButton *SpeedNeu = nullptr, *SpeedLaden = nullptr, *SpeedSpeichern = nullptr, *SpeedExport = nullptr,
                *SpeedDrucken = nullptr, *SpeedShowStat = nullptr, *SpeedDesMode = nullptr, *SpeedLeer1 = nullptr,
                *SpeedGlasEdit = nullptr, *SpeedSysEdit = nullptr, *SpeedZoomUp = nullptr, *SpeedZoomDown = nullptr,
                *SpeedChangeUp = nullptr, *SpeedChangeDown = nullptr, *SpeedMainAngleUp = nullptr,
                *SpeedMainAngleDown = nullptr, *SpeedLeer2 = nullptr, *SpeedSpot = nullptr, *SpeedMassUp = nullptr,
                *SpeedMassDown = nullptr, *SpeedFocStepUp = nullptr, *SpeedFocStepDown = nullptr,
                *SpeedLeer3 = nullptr, *SpeedPSF = nullptr, *SpeedOrdUp = nullptr, *SpeedOrdDown = nullptr,
                *SpeedDiamUp = nullptr, *SpeedDiamDown = nullptr, *SpeedRed = nullptr, *SpeedGreen = nullptr,
                *SpeedBlue = nullptr, *SpeedLock = nullptr, *SpeedUnlock = nullptr;

    QGroupBox* CaptionBox = nullptr;
    QLabel *SystCaption = nullptr, *SystAuthor = nullptr;
    QLineEdit *ValBrenn = nullptr, *ValSchnitt = nullptr, *ObstrEdit = nullptr;
    QGroupBox* FehlerBox = nullptr;
    QLineEdit *ValVerz = nullptr, *ValKrumm = nullptr, *ValOeff = nullptr, *ValKoma = nullptr, *ValAst = nullptr;
    QGroupBox* FarbBox = nullptr;
    QLineEdit *ValSek = nullptr, *ValAchr = nullptr, *ValCVD = nullptr;
    QGroupBox* SelBox = nullptr;
    QLineEdit *ItemSel2 = nullptr, *Value2 = nullptr;
    UpDown *PosTab = nullptr, *ValueChange = nullptr;
    QRadioButton *BearbButton = nullptr, *MessButton = nullptr;

    QGroupBox* TolBox = nullptr;
    QLineEdit *dxEdit = nullptr, *dyEdit = nullptr, *dzEdit = nullptr, *dwEdit = nullptr;
    QLabel* GruppLabel = nullptr;
    QLineEdit* GruppEdit = nullptr;
    QCheckBox* GruppCheck = nullptr;

    QGroupBox* StatusBox = nullptr;
    QLineEdit *ZoomStatEdit = nullptr, *ChangeStepEdit = nullptr, *MassStatEdit = nullptr, *FocStepEdit = nullptr,
              *DiamStatEdit = nullptr, *OrdEdit = nullptr;

    ClickArea *SystemPaintBox = nullptr, *MousePaintBox = nullptr;
};

// Builds the controls: the menu bar goes onto `window`'s layout above `client`, which holds
// every other control at its absolute position. Entries without a function are disabled; the
// menus "Berechnen" and "Optionen", the boxes and all tool bar buttons but the first two start
// hidden or disabled, as before the first full recomputation.
void setupMainForm(QWidget& window, QWidget& client, MainForm& form);

// The text the tolerance fields show for zero, with the user's decimal separator.
QString zeroToleranceText();

} // namespace kv::forms
