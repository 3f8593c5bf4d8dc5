// The main of a test program whose tests may open Qt windows: the QApplication they need, offscreen
// unless the environment names a platform.
#include <gtest/gtest.h>

#ifdef QHN_UI_TESTING_QT
#include <QApplication>
#endif

int main(int argc, char** argv) {
#ifdef QHN_UI_TESTING_QT
    // Test discovery runs the program without the tests' environment.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
#endif
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
