#include <QApplication>
#include <QScrollArea>

#include "CrossPole.h"
#include "Paths.h"
#include "Ulodfile.h"

// Until the game window exists: the first puzzle of the default collection, playable.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    CrossFile = ProgramPath(QStringLiteral("\\default.mzc"));
    LoadCrosses();
    QScrollArea area;
    area.setWindowTitle(QStringLiteral("Мозаика"));
    area.setWidgetResizable(false);
    auto *pole = new TCrossPole;
    if (CrossCount > 0)
        pole->LoadCross(Crosses[0]);
    pole->resize(800, 600);
    area.setWidget(pole);
    area.resize(820, 620);
    area.show();
    return app.exec();
}
