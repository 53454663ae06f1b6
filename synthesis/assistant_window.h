#pragma once
// What the six design assistants share: an open flag in the model, set by the main window's menu
// entry and cleared when the window is closed, and the placement at the right screen edge.
#include "engine/model/model.h"

#include <QWidget>

namespace kv {

class AssistantWindow : public QWidget {
    Q_OBJECT
public:
    // `usesGlassSlots`: opening the assistant afresh empties the synthesis glass slots.
    AssistantWindow(Model& model, bool Model::*openFlag, bool usesGlassSlots, const char* name,
                    const QString& caption, QSize client);

    bool isOpen() const { return m_.*openFlag_; }
    void markOpen() { m_.*openFlag_ = true; }
    bool usesGlassSlots() const { return usesGlassSlots_; }

protected:
    // Right border 4 pixels beyond the screen's right edge, centred in height.
    void placeAtRightEdge();
    // Closing hides the window, ends a glass choice for it and clears its open flag.
    void closeEvent(QCloseEvent* event) override;

    Model& m_;

private:
    bool Model::*openFlag_;
    bool usesGlassSlots_;
};

// The assistants that design with one glass or two: the green index of glass slot 1 starts at
// 1.52 (opening the assistant resets it).
class GlassAssistantWindow : public AssistantWindow {
    Q_OBJECT
public:
    GlassAssistantWindow(Model& model, bool Model::*openFlag, const char* name, const QString& caption);

    void FormCreate();
};

// The cemented achromat assistant.
class AchrWindow final : public GlassAssistantWindow {
    Q_OBJECT
public:
    explicit AchrWindow(Model& model);
};

// The Fraunhofer doublet assistant.
class FraunhWindow final : public GlassAssistantWindow {
    Q_OBJECT
public:
    explicit FraunhWindow(Model& model);
};

// The Schmidt camera assistant.
class SchmidtWindow final : public GlassAssistantWindow {
    Q_OBJECT
public:
    explicit SchmidtWindow(Model& model);
};

// The Kavrin triplet assistant.
class KavTriWindow final : public GlassAssistantWindow {
    Q_OBJECT
public:
    explicit KavTriWindow(Model& model);
};

// The Kavrin Cassegrain assistant.
class KavCasWindow final : public AssistantWindow {
    Q_OBJECT
public:
    explicit KavCasWindow(Model& model);

    void FormCreate();
};

// The Cassegrain assistant: mirrors only, so no glass slots; its creation writes its focal
// length, f-number, half field and layout scale into the model.
class CassWindow final : public AssistantWindow {
    Q_OBJECT
public:
    explicit CassWindow(Model& model);

    void FormCreate();
};

} // namespace kv
