#include <QGuiApplication>
#include <QStandardPaths>

#include <gtest/gtest.h>

// The printed text is measured with the fonts of a running QGuiApplication.
int main(int argc, char **argv)
{
    // Listing the tests needs the application too, and ctest lists them without the tests' environment.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
