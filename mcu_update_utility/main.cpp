#include "mcu_update_utility/program_classes.h"
#include "ui/application.h"

// QHN_MCU_UTILITY_APP names the application class of the program being built.
int main(int argc, char** argv) {
    QHN_MCU_UTILITY_APP app;
    return qhn::ui::runApplication(app, argc, argv);
}
