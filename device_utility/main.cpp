#include "program_classes.h"
#include "ui/application.h"

int main(int argc, char** argv) {
    qhn::device_utility::CQHN5876_UtilityApp app;
    return qhn::ui::runApplication(app, argc, argv);
}
