#include "startup/Kalvenor.h"

#include <QApplication>

int Kalvenor(int argc, char* argv[])
{
    QApplication app(argc, argv);
    return 0;
}
