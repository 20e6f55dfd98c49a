// The program's entry: Qt Core and D-Bus only. The terminal answers and a
// word handed to the running Velmora end here; the window part, with the
// windowing toolkit, is the module velmora-window, loaded only when a window
// (or a GUI application) is wanted.
#include "app/CommandLine.h"
#include "app/WindowStart.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
#include <QTextStream>

#include <cstdio>

using namespace Qt::StringLiterals;

int main(int argc, char *argv[])
{
    velmora::app::WindowStart start;
    QString modulePath;
    {
        QCoreApplication core(argc, argv);
        QTextStream out(stdout);
        QTextStream err(stderr);
        const velmora::app::CommandLine::Outcome outcome
            = velmora::app::CommandLine::run(QCoreApplication::arguments(), out, err);
        if (outcome.exitStatus)
            return *outcome.exitStatus;
        start.word = outcome.word;
        start.windowLater = outcome.service;
        start.readSelection = outcome.selection;
        start.platform = outcome.platform;
        start.display = outcome.display;
        start.checkCharacter = outcome.checkCharacter;
        const bool forWindow = outcome.checkCharacter.isEmpty() && !outcome.selection && !outcome.service;
        if (forWindow) {
            if (const std::optional<int> status = velmora::app::askRunningVelmora(start))
                return *status;
        }
        modulePath = QDir::cleanPath(QCoreApplication::applicationDirPath() + u"/"_s
            + QStringLiteral(VELMORA_WINDOW_MODULE_DIR) + u"/velmora-window"_s);
    }
    // Never unloaded: the window part's Qt objects live until the process ends.
    QLibrary module(modulePath);
    module.setLoadHints(QLibrary::PreventUnloadHint);
    const auto windowMain = reinterpret_cast<velmora::app::WindowMain>(module.resolve("velmora_window_main"));
    if (!windowMain) {
        std::fprintf(
            stderr, "velmora: the window part cannot be loaded: %s\n", qPrintable(module.errorString()));
        return 1;
    }
    return windowMain(argc, argv, start);
}
