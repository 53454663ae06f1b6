#pragma once
// The engine's window effects, handed on by the session: to the settings, which the loader
// writes, to the views that show them, and to the full recomputation.
#include "engine/model/ui_hooks.h"

namespace kv {

class Session;

class SessionHooks final : public UiHooks {
public:
    explicit SessionHooks(Session& session) : s_(session) {}

    void placeCornerBoxes() override;
    void resetValueChange() override;
    void setSysMassText(const std::string& text) override;
    void markWavelengthDeviation(int row, int farbe, double lambda) override;
    // The session keeps the caption; the main window shows it.
    void setCaption(const std::string& caption) override;
    void runStart(Model& m) override;
    void setSpiderText(const std::string& text) override;
    void reloadEditorBuffers() override;
    void invalidateMainWindow() override;
    int clientHeight() override;
    char decimalSeparator() override;
    void setSystemCaptions(const std::string& titel, const std::string& autor) override;
    void setStatusTexts(const StatusTexts& texts) override;
    void setDiamStatColour(int psfFarbNr) override;
    void showWorkingState(bool normiert) override;

private:
    Session& s_;
};

} // namespace kv
