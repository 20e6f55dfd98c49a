#include "app/DicFrmZoom.h"

#include "base/Error.h"
#include "base/ErrorBlock.h"
#include "base/MessageSink.h"
#include "windows/Logging.h"
#include "windows/ScaledLayout.h"

#include <QGuiApplication>
#include <QScreen>
#include <QShortcut>
#include <QWidget>

namespace velmora::app {

DicFrmZoom::DicFrmZoom(QWidget &window, agent::SettingsStore &settings, MessageSink &messages)
    : QObject(&window)
    , m_window(window)
    , m_messages(messages)
    , m_scale(settings)
    , m_classicSize(window.size())
{
    const auto bind = [this](QKeySequence keys, void (DicFrmZoom::*action)()) {
        connect(new QShortcut(keys, &m_window), &QShortcut::activated, this, action);
    };
    // Ctrl+= is Ctrl++ without the Shift key that '+' needs on most keyboards.
    bind(QKeySequence(Qt::CTRL | Qt::Key_Equal), &DicFrmZoom::zoomIn);
    bind(QKeySequence(Qt::CTRL | Qt::Key_Plus), &DicFrmZoom::zoomIn);
    bind(QKeySequence(Qt::CTRL | Qt::Key_Minus), &DicFrmZoom::zoomOut);
    bind(QKeySequence(Qt::CTRL | Qt::Key_0), &DicFrmZoom::zoomReset);
}

void DicFrmZoom::start()
{
    m_scale.load(largestFitting());
    if (m_scale.percent() == windows::WindowScale::Smallest)
        return;
    windows::ScaledLayout::apply(&m_window, m_scale.factor());
    keepOnScreen();
}

void DicFrmZoom::zoomIn()
{
    use(std::min(windows::WindowScale::larger(m_scale.percent()), largestFitting()));
}

void DicFrmZoom::zoomOut()
{
    use(windows::WindowScale::smaller(m_scale.percent()));
}

void DicFrmZoom::zoomReset()
{
    use(windows::WindowScale::Smallest);
}

void DicFrmZoom::follow(QWidget *window) const
{
    if (m_scale.percent() != windows::WindowScale::Smallest)
        windows::ScaledLayout::apply(window, m_scale.factor());
}

void DicFrmZoom::use(int percent)
{
    if (percent == m_scale.percent())
        return;
    const qreal previous = m_scale.factor();
    const QPoint cornerBefore = m_window.geometry().topLeft();
    // The new size is used all the same; only the next start will not have it.
    ErrorBlock save([&](const Error &e) {
        qCWarning(windows::lcWindows, "the text size %d%% is used but not kept for the next start: %s",
            percent, qUtf8Printable(e.description()));
        if (!std::exchange(m_failureSaid, true))
            m_messages.show(
                tr("The text size is changed, but it could not be kept for the next start.\n\n%1.")
                    .arg(e.description()));
        return ErrorBlock::EndHandler;
    });
    save.step([&] { m_scale.setPercent(percent); });
    windows::ScaledLayout::apply(&m_window, m_scale.factor());
    keepOnScreen();
    Q_EMIT scaleChanged(m_scale.factor(), previous, cornerBefore);
}

// Grown from its corner, the window may reach past the screen's edge.
void DicFrmZoom::keepOnScreen()
{
    const QScreen *screen = m_window.screen();
    if (!screen)
        return;
    const QRect frame = m_window.frameGeometry();
    const QPoint corner
        = windows::WindowScale::placed(frame.topLeft(), frame.size(), screen->availableGeometry()).topLeft();
    // move() places the frame: before the window is first shown its frame is
    // not known, and moving it to where it stands would shift it by the
    // title bar. So a window that fits stays untouched.
    if (corner != frame.topLeft())
        m_window.move(corner);
}

int DicFrmZoom::largestFitting() const
{
    const QScreen *screen = m_window.screen();
    if (!screen)
        return windows::WindowScale::Largest;
    const QSize titleAndBorders = m_window.frameGeometry().size() - m_window.geometry().size();
    return windows::WindowScale::largestFitting(m_classicSize, titleAndBorders, screen->availableGeometry());
}

} // namespace velmora::app
