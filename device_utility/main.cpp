#include "pages/config9_page.h"
#include "power/login_manager_suspender.h"
#include "program_classes.h"
#include "ui/application.h"

int main(int argc, char** argv) {
    // The sleep key suspends this computer through the login manager.
    qhn::power::LoginManagerSuspender suspender;
    qhn::device_utility::CDialogConfigTab9::UseSuspender(&suspender);
    qhn::device_utility::CQHN5876_UtilityApp app;
    return qhn::ui::runApplication(app, argc, argv);
}
