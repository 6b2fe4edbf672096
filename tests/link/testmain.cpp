#include <QCoreApplication>

#include <gtest/gtest.h>

// The engine's idle pass, WaitTime and the serial port need a Qt event loop.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
