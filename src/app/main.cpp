/*
 * Checks for a display, sets up the Qt application and its localisation, then hands over to the
 * delegate and runs the event loop.
 */
#include "app/AppDelegate.h"
#include "platform/Localization.h"

#include <QApplication>
#include <QGuiApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    // Any one variable suffices, so QT_QPA_PLATFORM=offscreen passes. Without a display
    // QApplication would abort the process before a helpful message could appear.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        std::fprintf(stderr, "Velquorin needs a graphical desktop (no DISPLAY or WAYLAND_DISPLAY is set).\n"
                             "Without one, run it under a virtual display: xvfb-run -a scripts/run\n");
        return 1;
    }
    // Console lines read exactly as written, without the category's name in front.
    qSetMessagePattern(QStringLiteral("%{message}"));
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velquorin"));
    QGuiApplication::setDesktopFileName(QStringLiteral(VELQUORIN_APP_ID));
    Localization::install(app);
    AppDelegate delegate;
    delegate.applicationDidFinishLaunching();
    return QApplication::exec();
}
