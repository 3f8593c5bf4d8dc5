#include "tracker_steps.h"

#include "tracker_template.h"

namespace qhn::device_utility {

namespace {

const SmsContentSetting kSmsContent{TrackerItem::kSmsContent, "SMS Content", kSmsContentStatus,
                                    kSmsContentInput, kSmsCodingCombo};

}  // namespace

TrackerStep StepOf(TrackerItem item) {
    for (const TextSetting& text : TrackerTextSettings()) {
        if (text.item == item) return &text;
    }
    for (const ChoiceSetting& choice : TrackerChoiceSettings()) {
        if (choice.item == item) return &choice;
    }
    // The one item of neither table.
    return &kSmsContent;
}

std::vector<int> InputsOf(const TrackerStep& step) {
    struct Inputs {
        std::vector<int> operator()(const TextSetting* text) const { return {text->inputId}; }
        std::vector<int> operator()(const ChoiceSetting* choice) const { return {choice->comboId}; }
        std::vector<int> operator()(const SmsContentSetting* sms) const {
            return {sms->inputId, sms->codingComboId};
        }
    };
    return std::visit(Inputs{}, step);
}

const char* NameOf(const TrackerStep& step) {
    return std::visit([](const auto* setting) { return setting->name; }, step);
}

int StatusEditOf(const TrackerStep& step) {
    return std::visit([](const auto* setting) { return setting->statusEditId; }, step);
}

}  // namespace qhn::device_utility
