// Entry point of both builds; the build names its application class in CAN_UPDATE_APP.
#include "program_classes.h"
#include "ui/application.h"

int main(int argc, char** argv) {
    qhn::can_utility::CAN_UPDATE_APP app;
    return qhn::ui::runApplication(app, argc, argv);
}
