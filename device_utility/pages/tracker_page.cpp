#include "device_utility/pages/tracker_page.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <variant>
#include <vector>

#include "device_settings/sms_content.h"
#include "report_list.h"
#include "status_line.h"
#include "tracker_template.h"

namespace qhn::device_utility {

namespace {

// Where each of the 17 read steps (and the first 16 write steps) finds its item.
struct Step {
    enum Kind { Text, Choice, SmsContent } kind;
    std::size_t index;  // into the text or choice settings
};

constexpr Step kSteps[] = {
    {Step::Text, 0},
    {Step::Text, 1},
    {Step::Text, 2},
    {Step::Text, 3},
    {Step::Text, 4},
    {Step::Text, 5},
    {Step::Text, 6},
    {Step::Choice, 0},
    {Step::Choice, 1},
    {Step::Choice, 2},
    {Step::Choice, 3},
    {Step::Choice, 4},
    {Step::Choice, 5},
    {Step::Choice, 6},
    {Step::Choice, 7},
    {Step::SmsContent, 0},
    {Step::Text, kImeiSetting},
};
constexpr int kReadSteps = 17;
constexpr int kWriteSteps = 16;
constexpr int kLastStep = kReadSteps - 1;
constexpr unsigned kStepPauseMs = 100;
using device_settings::kPhoneSlots;
using device_settings::SmsCoding;

constexpr const char* kSmsContentName = "SMS Content";
constexpr const char* kGetFinished = "Get all data finished.";
constexpr const char* kSetFinished = "Set all data finished.";

// What a step reads and writes: its item's name, its status edit, and the inputs whose values a
// write sends (an edit, an address or a combo; for the SMS content also its coding combo, which
// picks the call).
struct StepItem {
    const char* name;
    int statusEditId;
    std::vector<int> inputs;
};

StepItem ItemOf(int step) {
    const Step& s = kSteps[step];
    switch (s.kind) {
        case Step::Text: {
            const TextSetting& text = TrackerTextSettings()[s.index];
            return {text.name, text.statusEditId, {text.inputId}};
        }
        case Step::Choice: {
            const ChoiceSetting& choice = TrackerChoiceSettings()[s.index];
            return {choice.name, choice.statusEditId, {choice.comboId}};
        }
        case Step::SmsContent:
            break;
    }
    return {kSmsContentName, kSmsContentStatus, {kSmsContentInput, kSmsCodingCombo}};
}

// Shows a text read into its status edit and, when inputId is not 0, into that input.
template <typename Text>
void ShowRead(const ui::CDialog& page, int statusEditId, int inputId, const Text& text) {
    page.GetDlgItem(statusEditId).SetWindowText(text);
    if (inputId != 0) page.GetDlgItem(inputId).SetWindowText(text);
}

std::string AddressText(const ui::IpAddressControl& control) {
    std::uint8_t field[4] = {};
    control.GetAddress(field[0], field[1], field[2], field[3]);
    char text[16];
    std::snprintf(text, sizeof text, "%d.%d.%d.%d", field[0], field[1], field[2], field[3]);
    return text;
}

// Four numbers read as "%d.%d.%d.%d" reads them: blanks and a sign allowed before each, and the
// fields after one that does not parse stay 0. Each keeps its low 8 bits, also a number too large
// for an int.
void ShowAddress(ui::IpAddressControl control, const std::string& text) {
    std::array<std::uint8_t, 4> field{};
    std::size_t at = 0;
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (i > 0 && (at >= text.size() || text[at++] != '.')) break;
        at = std::min(text.find_first_not_of(" \t\n\v\f\r", at), text.size());
        const bool negative = at < text.size() && text[at] == '-';
        if (at < text.size() && (text[at] == '-' || text[at] == '+')) ++at;
        const std::size_t first = at;
        unsigned low = 0;
        for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
            low = (low * 10 + static_cast<unsigned>(text[at] - '0')) % 256;
        }
        if (at == first) break;
        field[i] = static_cast<std::uint8_t>(negative ? (256 - low) % 256 : low);
    }
    control.SetAddress(field[0], field[1], field[2], field[3]);
}

}  // namespace

const PageTables& CDialogConfigTab7::Tables() {
    static const PageTables tables = [] {
        std::vector<ComboList> combos{
            ComboList(kPhoneSlotCombo).Items(SlotItems(kPhoneSlots, "%02d")).InitiallySelected(0)};
        for (const ChoiceSetting& setting : TrackerChoiceSettings()) {
            std::vector<std::string> items;
            for (const Choice& choice : setting.calls.choices) items.emplace_back(choice.item);
            combos.push_back(ComboList(setting.comboId)
                                 .Items(items)
                                 .InitiallySelected(setting.initialSelection));
        }
        // The first showing reads every item with its progress, 100 ms apart, and ends with a
        // tick of its own that sets the first-show flag.
        std::vector<PageStep> stages;
        for (int step = 0; step < kReadSteps; ++step) {
            stages.push_back(OwnStep(&CDialogConfigTab7::ReadStepWithProgress, step));
        }
        stages.push_back(OwnStep(&CDialogConfigTab7::SetFirstShowFlag));
        return PageTables()
            .Caption("Tracker")
            .Combos(combos)
            .OnFirstShow(FirstShow::kTimedStagesUntilFlagged)
            .Stages(stages)
            .StageIntervalMs(kStepPauseMs);
    }();
    return tables;
}

CDialogConfigTab7::CDialogConfigTab7() : TablePage(TrackerTemplate(), Tables()) {
    MapClick(kGetAllButton, [this] { OnGetAll(); });
    MapClick(kSetAllButton, [this] { OnSetAll(); });
    MapNotify(kPhoneSlotCombo, ui::Notification::SelectionChanged,
              [this] { OnPhoneSlotChanged(); });
    // What the user types or picks is the user's value, read from the device or not.
    for (int step = 0; step < kWriteSteps; ++step) {
        for (int input : ItemOf(step).inputs) {
            for (const ui::Notification what :
                 {ui::Notification::TextChanged, ui::Notification::SelectionChanged}) {
                MapNotify(input, what, [this, input] { known_.insert(input); });
            }
        }
    }
}

bool CDialogConfigTab7::OnInitDialog() {
    TablePage::OnInitDialog();
    GetDlgItem(kApnInput).SetWindowText("internet");
    for (int address : {kDns1Input, kDns2Input, kServerIpInput}) {
        Item<ui::IpAddressControl>(address).SetAddress(0, 0, 0, 0);
    }
    GetDlgItem(kServerPortInput).SetWindowText("0");
    auto progress = Item<ui::ProgressBar>(kProgressBar);
    progress.SetRange(0, 100);
    progress.SetPos(0);
    return true;
}

void CDialogConfigTab7::ReadStepWithProgress(int step) {
    ReadStep(step);
    ShowProgress(step);
}

void CDialogConfigTab7::OnGetAll() {
    for (int step = 0; step < kReadSteps; ++step)
        GetDlgItem(ItemOf(step).statusEditId).SetWindowText("");
    // The emptied fields are seen before the reads block the window.
    RedrawNow();
    for (int step = 0; step < kReadSteps; ++step) {
        ShowProgress(step);
        ReadStep(step);
        if (step < kLastStep) Pause(kStepPauseMs);
    }
    WriteStatusLine(kGetFinished);
    MessageBox(kGetFinished);
}

void CDialogConfigTab7::OnSetAll() {
    std::string failed;
    for (int step = 0; step < kWriteSteps; ++step) {
        ShowProgress(step);
        // A value never read from the device nor given by the user is not sent: it would
        // overwrite the device's setting with the page's set-up value.
        const StepItem item = ItemOf(step);
        const bool known = std::all_of(item.inputs.begin(), item.inputs.end(),
                                       [this](int input) { return known_.count(input) != 0; });
        if (!known || !WriteStep(step)) {
            failed += std::string(failed.empty() ? "" : ", ") + item.name;
        }
        if (step < kWriteSteps - 1) Pause(kStepPauseMs);
    }
    ShowProgress(kLastStep);
    const std::string outcome = failed.empty() ? kSetFinished : "Set failed!!! Not set: " + failed;
    WriteStatusLine(outcome);
    MessageBox(outcome);
}

// The input must never keep another slot's number: a later Set would write it to this slot.
void CDialogConfigTab7::OnPhoneSlotChanged() {
    const TextSetting& phone = TrackerTextSettings()[kPhoneNumberSetting];
    GetDlgItem(phone.inputId).SetWindowText("");
    known_.erase(phone.inputId);
    ReadText(phone, true);
}

void CDialogConfigTab7::ShowProgress(int step) {
    Item<ui::ProgressBar>(kProgressBar).SetPos(100 * step / kLastStep);
}

void CDialogConfigTab7::ReadStep(int step) {
    // While the first showing has not ended, reads also fill the inputs.
    const bool fillInput = FirstShowFlag() == 0;
    const Step& s = kSteps[step];
    switch (s.kind) {
        case Step::Text:
            ReadText(TrackerTextSettings()[s.index], fillInput);
            break;
        case Step::Choice:
            ReadChoice(TrackerChoiceSettings()[s.index], fillInput);
            break;
        case Step::SmsContent:
            ReadSmsContent(fillInput);
            break;
    }
}

bool CDialogConfigTab7::WriteStep(int step) {
    const Step& s = kSteps[step];
    switch (s.kind) {
        case Step::Text:
            return WriteText(TrackerTextSettings()[s.index]);
        case Step::Choice:
            return WriteChoice(TrackerChoiceSettings()[s.index]);
        case Step::SmsContent:
            break;
    }
    return WriteSmsContent();
}

void CDialogConfigTab7::ReadText(const TextSetting& setting, bool fillInput) {
    const std::optional<std::string> read = setting.calls.read(PhoneSlot());
    if (!read) {
        GetDlgItem(setting.statusEditId).SetWindowText("?");
        return;
    }
    const std::string& text = *read;
    GetDlgItem(setting.statusEditId).SetWindowText(text);
    if (!fillInput || setting.inputId == 0) return;
    if (setting.ipAddress) {
        ShowAddress(Item<ui::IpAddressControl>(setting.inputId), text);
    } else {
        GetDlgItem(setting.inputId).SetWindowText(text);
    }
    known_.insert(setting.inputId);
}

void CDialogConfigTab7::ReadChoice(const ChoiceSetting& setting, bool fillInput) {
    std::int32_t value = 0;
    const bool ok = setting.calls.get(&value) == kSuccess;
    if (&setting == &TrackerChoiceSettings()[kSmsCodingSetting]) smsCoding_ = ok ? value : -1;
    if (!ok) {
        GetDlgItem(setting.statusEditId).SetWindowText("?");
        return;
    }
    GetDlgItem(setting.statusEditId).SetWindowText(ChoiceStatusText(setting, value));
    // The combos start from the device's settings too, so that Set does not overwrite them
    // with the set-up selections.
    const std::optional<int> index = ChoiceIndexOf(setting, value);
    if (fillInput && index) {
        Item<ui::ComboBox>(setting.comboId).SetCurSel(*index);
        known_.insert(setting.comboId);
    }
}

void CDialogConfigTab7::ReadSmsContent(bool fillInput) {
    // Read in the coding read just before; a coding type that names no coding reads nothing.
    const std::optional<SmsCoding> coding = device_settings::SmsCodingOf(smsCoding_);
    device_settings::SmsText text;
    if (!coding || !device_settings::ReadSmsContent(*coding, text).ok) {
        GetDlgItem(kSmsContentStatus).SetWindowText("?");
        return;
    }
    // A text read shows in the status and, while filling, in the input, whose value is then known.
    std::visit(
        [this, fillInput](const auto& content) {
            ShowRead(*this, kSmsContentStatus, fillInput ? kSmsContentInput : 0, content);
        },
        text);
    if (fillInput) known_.insert(kSmsContentInput);
}

bool CDialogConfigTab7::WriteText(const TextSetting& setting) {
    const std::string text = setting.ipAddress
                                 ? AddressText(Item<ui::IpAddressControl>(setting.inputId))
                                 : GetDlgItem(setting.inputId).GetWindowText();
    return setting.calls.write(PhoneSlot(), text);
}

bool CDialogConfigTab7::WriteChoice(const ChoiceSetting& setting) {
    const std::optional<std::int32_t> value =
        ChoiceValueOf(setting, Item<ui::ComboBox>(setting.comboId).GetCurSel());
    return value && setting.calls.set(*value) == kSuccess;
}

bool CDialogConfigTab7::WriteSmsContent() {
    // Sent in the coding the combo shows: as 8-bit text or as UTF-16, as the input holds it.
    const std::optional<SmsCoding> coding =
        device_settings::SmsCodingOf(Item<ui::ComboBox>(kSmsCodingCombo).GetCurSel());
    if (!coding) return false;
    const auto input = GetDlgItem(kSmsContentInput);
    const device_settings::SmsText text = *coding == SmsCoding::kUtf16
                                              ? device_settings::SmsText(input.GetWindowTextW())
                                              : device_settings::SmsText(input.GetWindowText());
    return device_settings::WriteSmsContent(text).ok;
}

int CDialogConfigTab7::PhoneSlot() const { return Item<ui::ComboBox>(kPhoneSlotCombo).GetCurSel(); }

}  // namespace qhn::device_utility
