#include "device_utility/pages/tracker/tracker_page.h"

#include <algorithm>
#include <variant>
#include <vector>

#include "device_settings/sms_content.h"
#include "device_utility/tab_page/address_text.h"
#include "own_text.h"
#include "report_list.h"
#include "status_line.h"
#include "tracker_steps.h"
#include "tracker_template.h"

namespace qhn::device_utility {

namespace {

constexpr int kLastStep = kReadSteps - 1;
constexpr unsigned kStepPauseMs = 100;
using device_settings::kPhoneSlots;
using device_settings::SmsCoding;

constexpr const char* kGetFinished = "Get all data finished.";
constexpr const char* kSetFinished = "Set all data finished.";

// Shows a text read into its status edit and, when inputId is not 0, into that input.
template <typename Text>
void ShowRead(const ui::CDialog& page, int statusEditId, int inputId, const Text& text) {
    page.GetDlgItem(statusEditId).SetWindowText(text);
    if (inputId != 0) page.GetDlgItem(inputId).SetWindowText(text);
}

AddressFields AddressOf(const ui::IpAddressControl& control) {
    AddressFields field{};
    control.GetAddress(field[0], field[1], field[2], field[3]);
    return field;
}

void ShowAddress(ui::IpAddressControl control, const std::string& text) {
    const AddressFields field = AddressFieldsOf(text);
    control.SetAddress(field[0], field[1], field[2], field[3]);
}

}  // namespace

const PageTables& CDialogConfigTab7::Tables() {
    static const PageTables tables = [] {
        std::vector<ComboList> combos{
            ComboList(kPhoneSlotCombo).Items(SlotItems(kPhoneSlots, "%02d")).InitiallySelected(0)};
        for (const ChoiceSetting& setting : TrackerChoiceSettings()) {
            std::vector<std::string> items;
            for (const device_settings::Choice& choice : setting.calls.choices) {
                items.emplace_back(choice.item);
            }
            ComboList combo =
                ComboList(setting.comboId).Items(items).InitiallySelected(setting.initialSelection);
            combos.push_back(setting.wide ? combo.AsWideText() : combo);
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
        for (int input : InputsOf(StepOf(ItemOfStep(step)))) {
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
    ReadStep(ItemOfStep(step));
    ShowProgress(step);
}

void CDialogConfigTab7::OnGetAll() {
    for (int step = 0; step < kReadSteps; ++step) {
        GetDlgItem(StatusEditOf(StepOf(ItemOfStep(step)))).SetWindowText("");
    }
    // The emptied fields are seen before the reads block the window.
    RedrawNow();
    for (int step = 0; step < kReadSteps; ++step) {
        ShowProgress(step);
        ReadStep(ItemOfStep(step));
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
        const TrackerItem item = ItemOfStep(step);
        const std::vector<int> inputs = InputsOf(StepOf(item));
        const bool known = std::all_of(inputs.begin(), inputs.end(),
                                       [this](int input) { return known_.count(input) != 0; });
        if (!known || !WriteStep(item)) {
            failed += std::string(failed.empty() ? "" : ", ") + NameOf(StepOf(item));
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
    const TextSetting& phone = *std::get<const TextSetting*>(StepOf(TrackerItem::kPhoneNumber));
    GetDlgItem(phone.inputId).SetWindowText("");
    known_.erase(phone.inputId);
    Read(phone, true);
}

void CDialogConfigTab7::ShowProgress(int step) {
    Item<ui::ProgressBar>(kProgressBar).SetPos(100 * step / kLastStep);
}

void CDialogConfigTab7::ReadStep(TrackerItem item) {
    // While the first showing has not ended, reads also fill the inputs.
    const bool fillInput = FirstShowFlag() == 0;
    std::visit([this, fillInput](const auto* setting) { Read(*setting, fillInput); }, StepOf(item));
}

bool CDialogConfigTab7::WriteStep(TrackerItem item) {
    return std::visit([this](const auto* setting) { return Write(*setting); }, StepOf(item));
}

void CDialogConfigTab7::Read(const TextSetting& setting, bool fillInput) {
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

void CDialogConfigTab7::Read(const ChoiceSetting& setting, bool fillInput) {
    std::int32_t value = 0;
    const bool ok = setting.calls.get(&value) == kSuccess;
    if (setting.item == TrackerItem::kSmsCodingType) smsCoding_ = ok ? value : -1;
    if (!ok) {
        GetDlgItem(setting.statusEditId).SetWindowText("?");
        return;
    }
    SetOwnText(GetDlgItem(setting.statusEditId), ChoiceStatusText(setting, value), setting.wide);
    // The combos start from the device's settings too, so that Set does not overwrite them
    // with the set-up selections.
    const std::optional<int> index = ChoiceIndexOf(setting, value);
    if (fillInput && index) {
        Item<ui::ComboBox>(setting.comboId).SetCurSel(*index);
        known_.insert(setting.comboId);
    }
}

void CDialogConfigTab7::Read(const SmsContentSetting& setting, bool fillInput) {
    // Read in the coding read just before; a coding type that names no coding reads nothing.
    const std::optional<SmsCoding> coding = device_settings::SmsCodingOf(smsCoding_);
    device_settings::SmsText text;
    if (!coding || !device_settings::ReadSmsContent(*coding, text).ok) {
        GetDlgItem(setting.statusEditId).SetWindowText("?");
        return;
    }
    // A text read shows in the status and, while filling, in the input, whose value is then known.
    const int inputId = fillInput ? setting.inputId : 0;
    std::visit(
        [this, &setting, inputId](const auto& content) {
            ShowRead(*this, setting.statusEditId, inputId, content);
        },
        text);
    if (fillInput) known_.insert(setting.inputId);
}

bool CDialogConfigTab7::Write(const TextSetting& setting) {
    const std::string text =
        setting.ipAddress ? AddressText(AddressOf(Item<ui::IpAddressControl>(setting.inputId)))
                          : GetDlgItem(setting.inputId).GetWindowText();
    return setting.calls.write(PhoneSlot(), text);
}

bool CDialogConfigTab7::Write(const ChoiceSetting& setting) {
    const std::optional<std::int32_t> value =
        ChoiceValueOf(setting, Item<ui::ComboBox>(setting.comboId).GetCurSel());
    return value && setting.calls.set(*value) == kSuccess;
}

bool CDialogConfigTab7::Write(const SmsContentSetting& setting) {
    // Sent in the coding the combo shows: as 8-bit text or as UTF-16, as the input holds it.
    const std::optional<SmsCoding> coding =
        device_settings::SmsCodingOf(Item<ui::ComboBox>(setting.codingComboId).GetCurSel());
    if (!coding) return false;
    const auto input = GetDlgItem(setting.inputId);
    const device_settings::SmsText text = *coding == SmsCoding::kUtf16
                                              ? device_settings::SmsText(input.GetWindowTextW())
                                              : device_settings::SmsText(input.GetWindowText());
    return device_settings::WriteSmsContent(text).ok;
}

int CDialogConfigTab7::PhoneSlot() const { return Item<ui::ComboBox>(kPhoneSlotCombo).GetCurSel(); }

}  // namespace qhn::device_utility
