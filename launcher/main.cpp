#include <QApplication>

extern "C" int a_entry(int argc, char** argv);

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    return a_entry(argc, argv);
}
