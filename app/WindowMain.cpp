// The window part of the program, loaded by main.cpp when a window (or a
// GUI application) is wanted, so that the terminal answers never load the
// windowing toolkit.
#include "app/DicFrm.h"
#include "app/DisplayCheck.h"
#include "app/Logging.h"
#include "app/Reception.h"
#include "app/SelectionText.h"
#include "app/WindowStart.h"
#include "base/Error.h"
#include "character/CharacterCheck.h"
#include "dictionary/HeadwordIndex.h"
#include "reach/OutsideWord.h"
#include "windows/ClassicFonts.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

QString g_program;

// Qt ends the process with abort() and a core dump when its platform cannot
// start (a DISPLAY whose server does not answer). While the GUI application
// is being made, a fatal message ends the program with one line and status
// 1 instead; everything else goes to Qt's own handler.
QtMessageHandler g_qtHandler = nullptr;
void startupMessages(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type != QtFatalMsg) {
        if (g_qtHandler)
            g_qtHandler(type, context, message);
        else
            std::fputs(qPrintable(qFormatLogMessage(type, context, message) + QLatin1Char('\n')), stderr);
        return;
    }
    std::fputs(qPrintable(velmora::app::DisplayCheck::platformFailed(message, g_program) + QLatin1Char('\n')),
        stderr);
    std::_Exit(1);
}

// Whether a word is a headword, for two-word selections ("ice cream"); none
// is when the dictionary cannot be read.
std::function<bool(const QString &)> isHeadword()
{
    try {
        auto lines = std::make_shared<velmora::dictionary::DictionaryLines>(
            velmora::dictionary::DictionaryFile::readLines(velmora::app::DicFrm::defaultDictionaryPath()));
        auto index = std::make_shared<velmora::dictionary::HeadwordIndex>(*lines);
        return [lines, index](const QString &word) { return index->contains(word); };
    } catch (const velmora::Error &) {
        return {};
    }
}

} // namespace

extern "C" Q_DECL_EXPORT int velmora_window_main(
    int &argc, char **argv, const velmora::app::WindowStart &given)
{
    velmora::app::WindowStart start = given;
    if (start.readSelection) {
        // The selection needs a GUI application of its own, made and ended here.
        QString error;
        const QString text = velmora::app::SelectionText::read(argc, argv, error);
        if (!error.isEmpty()) {
            std::fputs(qPrintable(u"velmora: "_s + error + u'\n'), stderr);
            return 1;
        }
        QCoreApplication core(argc, argv);
        start.word = velmora::reach::OutsideWord::fromSelection(text, isHeadword());
        if (start.word.isEmpty()) {
            std::fputs("velmora: the selection and the clipboard hold no word\n", stderr);
            return 1;
        }
        if (const std::optional<int> status = velmora::app::askRunningVelmora(start))
            return *status;
    }
    if (!start.checkCharacter.isEmpty()) {
        // Drawing needs fonts, fonts need a GUI application; no display is needed.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QGuiApplication gui(argc, argv);
        const velmora::character::CharacterCheck check
            = velmora::character::CharacterCheck::run(start.checkCharacter);
        std::fputs(qUtf8Printable(check.report), check.accepted ? stdout : stderr);
        return check.accepted ? 0 : 1;
    }
    QString platform = start.platform.isEmpty() ? qEnvironmentVariable("QT_QPA_PLATFORM") : start.platform;
    const QString display = start.display.isEmpty() ? qEnvironmentVariable("DISPLAY") : start.display;
    if (const QString preferred = velmora::app::DisplayCheck::preferredPlatform(
            platform, display, qEnvironmentVariable("WAYLAND_DISPLAY"));
        !preferred.isEmpty()) {
        platform = preferred;
        qputenv("QT_QPA_PLATFORM", preferred.toLatin1());
    }
    // Qt would abort without a display; say what is missing instead.
    g_program = QString::fromLocal8Bit(argv[0]);
    if (const auto missing = velmora::app::DisplayCheck::missingDisplay(
            platform, display, qEnvironmentVariable("WAYLAND_DISPLAY"), g_program)) {
        std::fputs(qPrintable(*missing + QLatin1Char('\n')), stderr);
        return 1;
    }

    if (!start.busWarning.isEmpty())
        qCWarning(velmora::app::lcApp, "%s", qUtf8Printable(start.busWarning));

    g_qtHandler = qInstallMessageHandler(startupMessages);
    QApplication app(argc, argv);
    qInstallMessageHandler(g_qtHandler);
    QApplication::setApplicationName(QStringLiteral("Velmora"));
    QApplication::setOrganizationDomain(QStringLiteral("velmora.example.org"));
    QApplication::setDesktopFileName(QStringLiteral(VELMORA_APP_ID));
    QApplication::setFont(velmora::windows::ClassicFonts::msSansSerif());

    velmora::app::Reception reception;
    if (const std::optional<int> status = reception.start({ start.word, start.ownName, start.windowLater }))
        return *status;
    return app.exec();
}
