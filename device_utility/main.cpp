#include "device_utility/pages/event/event_page.h"
#include "power/system_suspender.h"
#include "program_classes.h"
#include "ui/application.h"

int main(int argc, char** argv) {
    // The sleep key suspends this computer the way its system does.
    auto suspender = qhn::power::systemSuspender();
    qhn::device_utility::CDialogConfigTab9::UseSuspender(suspender.get());
    qhn::device_utility::CQHN5876_UtilityApp app;
    return qhn::ui::runApplication(app, argc, argv);
}
