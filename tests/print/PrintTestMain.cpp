#include <QGuiApplication>
#include <QStandardPaths>

#include <gtest/gtest.h>

// The printed text is measured with the fonts of a running QGuiApplication.
int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
