// The program entry: Qt's own Russian texts, the font substitutes, the main window.

#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QLibraryInfo>
#include <QTranslator>

#include "CrossPole.h"
#include "main.h"

int main(int argc, char **argv) {
    QElapsedTimer sinceStart;
    sinceStart.start();
    QApplication app(argc, argv);
    QTranslator qtTexts;
    if (qtTexts.load(QStringLiteral("qtbase_ru"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(&qtTexts);
    InstallFontSubstitutes();
    if (qEnvironmentVariableIsSet("MOZAIKA_MEASURE"))
        FirstPaintHook = [&sinceStart] {
            fprintf(stderr, "mozaika: first paint of the window %lld ms after main(), at %lld ms\n",
                    static_cast<long long>(sinceStart.elapsed()),
                    static_cast<long long>(QDateTime::currentMSecsSinceEpoch()));
        };
    TForm1 window;
    window.show();
    return app.exec();
}
