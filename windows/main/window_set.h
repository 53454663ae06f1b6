#pragma once
// The sixteen windows of the program, created once at start-up in this order.
#include <QWidget>

#include <vector>

namespace kv {

class MainWindow;
class SpotWindow;
class PsfWindow;
class OptionsDialog;
class DescrWindow;
class KavCasWindow;
class AchrWindow;
class CassWindow;
class KavTriWindow;
class InfoWindow;
class SchottWindow;
class SchmidtWindow;
class FraunhWindow;
class DataWindow;
class SchmidtCassWindow;
class AssistantWindow;

struct WindowSet {
    MainWindow* Kestrovalin = nullptr;
    QWidget* OptSys = nullptr; // an empty window, never shown
    SpotWindow* SpotForm = nullptr;
    PsfWindow* PSFForm = nullptr;
    OptionsDialog* Options = nullptr;
    DescrWindow* DescrForm = nullptr;
    KavCasWindow* KavCasForm = nullptr;
    AchrWindow* AchrForm = nullptr;
    CassWindow* CassForm = nullptr;
    KavTriWindow* KavTriForm = nullptr;
    InfoWindow* InfoForm = nullptr;
    SchottWindow* SchottForm = nullptr;
    SchmidtWindow* SchmidtForm = nullptr;
    FraunhWindow* FraunhForm = nullptr;
    DataWindow* DataForm = nullptr;
    SchmidtCassWindow* SchmidtCassForm = nullptr;

    // Every window in the order of creation.
    std::vector<QWidget*> inOrder() const;
    // The six assistants.
    std::vector<AssistantWindow*> assistants() const;
};

} // namespace kv
