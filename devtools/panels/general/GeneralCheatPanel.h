#pragma once
// The general developer panel: a report on the app, the device and the screen (rebuilt whenever the panel shows,
// copyable as a whole), and the button that deletes every preference entry.
#include "devtools/panels/BaseCheatPanel.h"

#include <string>

namespace engine {
class Text;
}

namespace Kesto_common::Cheats::Panels::General {

class GeneralCheatPanel : public BaseCheatPanel {
public:
    void OnEnable() override;

    // The report, one line after another, each ending in a line break.
    static std::string BuildReport();
    // The Android SDK level; 0 on every other platform.
    static int GetSDKLevel();
    // Deletes every preference entry: progress, settings and the tools' own on/off state.
    void KillPrefs();
    // Puts the report on the system clipboard (the text field cannot be selected on every platform).
    void CopyReport();

    engine::Text* _appInfo = nullptr;  // set in the template: the report's text field
    // Set in the template, may be none: on a screen too low for the whole report, the video part shows here and
    // _appInfo keeps the rest (the copy is the whole report either way).
    engine::Text* _appInfoSecondColumn = nullptr;
    engine::Text* _status = nullptr;   // set in the template: what the last button did; may be none

    const std::string& Report() const { return report; }

private:
    std::string report;
    void SetStatus(const std::string& text);
};

}  // namespace Kesto_common::Cheats::Panels::General
