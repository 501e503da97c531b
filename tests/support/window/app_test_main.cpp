// The window tests run in one QApplication on the offscreen platform.
#include "settings.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The window keeps the settings of the program zarpel, as when it runs as zarpel.
    zarpel::set_program_name("zarpel");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
