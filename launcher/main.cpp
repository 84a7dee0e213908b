#include "loading/tcdvdloader.h"
#include "model/tcvideomodel.h"

#include <QApplication>

extern "C" int a_entry(int argc, char** argv);

namespace {
// The readers of disc structures the list model runs for the DVD and Blu-ray commands.
void installDiscLoaders()
{
    TcVideoModel::DiscLoaders loaders;
    loaders.dvd = &TcDvdLoader::load;
    TcVideoModel::setDiscLoaders(loaders);
}
} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    installDiscLoaders();
    return a_entry(argc, argv);
}
