/*
 * Creates the QApplication that a_entry expects, then hands it the whole run.
 */
#include "launcher/kxappentry.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    return a_entry(argc, argv);
}
