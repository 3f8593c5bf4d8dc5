#include "device_utility/settings_files.h"

#include "device_settings/profile_file.h"
#include "device_settings/settings_transfer.h"
#include "files/text_file.h"
#include "ui/wait_cursor.h"

namespace qhn::device_utility {

namespace {

constexpr const char* kProfileFilter = "Settings profiles (*.ini)|*.ini|All files (*.*)|*.*";

}  // namespace

SettingsFiles::SettingsFiles(ui::CDialog& window, StatusLine status)
    : window_(window), status_(std::move(status)) {}

void SettingsFiles::Export() {
    const std::optional<std::string> path = window_.SaveFileDialog(kProfileFilter);
    if (!path) return;
    device_settings::ExportedProfile exported;
    {
        const ui::CWaitCursor busy;
        exported = device_settings::ExportProfile(false, "QHN5876_Utility " QHN_SUITE_VERSION);
    }
    const std::string failure = files::replaceTextFile(
        *path, files::withSystemLineEnds(exported.text), files::FileAccess::kShared);
    if (!failure.empty()) {
        status_("Export settings failed!!!");
        window_.MessageBox("Cannot write " + *path + ": " + failure);
        return;
    }
    status_("Exported " + std::to_string(exported.settings) + " settings to " + *path + ".");
    if (exported.failures.empty()) return;
    std::string list = "These settings could not be read and are not in the file:\n";
    for (const device_settings::ExportedValue& value : exported.failures) {
        list += value.key + ": " + value.reason + "\n";
    }
    window_.MessageBox(list);
}

bool SettingsFiles::Apply() {
    const std::optional<std::string> path = window_.OpenFileDialog(kProfileFilter);
    if (!path) return false;
    std::string contents;
    const std::string failure = files::readTextFile(*path, contents);
    if (!failure.empty()) {
        status_("Apply settings failed!!!");
        window_.MessageBox("Cannot read " + *path + ": " + failure);
        return false;
    }
    const device_settings::ParsedProfile parsed = device_settings::ParseProfile(contents);
    if (!parsed.profile) {
        status_("Apply settings failed!!!");
        window_.MessageBox("The file is not a valid settings profile; nothing was written.\n" +
                           parsed.error.Text());
        return false;
    }
    device_settings::ApplyReport report;
    {
        const ui::CWaitCursor busy;
        report = device_settings::ApplyProfile(parsed.profile->entries, {});
    }
    int written = 0;
    std::string failed;
    for (const device_settings::KeyOutcome& key : report.keys) {
        written += key.outcome == device_settings::Outcome::kWritten;
        if (key.outcome != device_settings::Outcome::kWritten &&
            key.outcome != device_settings::Outcome::kUnchanged) {
            failed += key.key + ": " + device_settings::OutcomeName(key.outcome) + " (" +
                      key.reason + ")\n";
        }
    }
    if (failed.empty()) {
        status_("Apply settings success: " + std::to_string(written) + " written, " +
                std::to_string(report.keys.size() - static_cast<std::size_t>(written)) +
                " unchanged.");
        return true;
    }
    status_("Apply settings failed!!!");
    window_.MessageBox("These settings were not applied (the others were):\n" + failed);
    return true;
}

}  // namespace qhn::device_utility
