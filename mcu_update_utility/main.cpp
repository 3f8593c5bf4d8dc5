// Entry point of both builds; the build names its application class in QHN_MCU_UTILITY_APP.
#include "mcu_update_utility/program_classes.h"
#include "ui/application.h"

int main(int argc, char** argv) {
    qhn::mcu_utility::QHN_MCU_UTILITY_APP app;
    return qhn::ui::runApplication(app, argc, argv);
}
