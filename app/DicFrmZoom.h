#pragma once

#include "agent/SettingsStore.h"
#include "base/MessageSink.h"
#include "windows/WindowScale.h"

#include <QObject>
#include <QSize>

namespace velmora::app {

// The main window's text size: Ctrl+= (or Ctrl++) and Ctrl+- scale the
// whole window, fonts and layout together, a step at a time; Ctrl+0 brings
// back the classic size. The scale is kept for the next start, never beyond
// what fits on the window's screen, and the window stays whole on it. The
// program's other windows take the same scale through follow().
class DicFrmZoom : public QObject {
    Q_OBJECT

public:
    DicFrmZoom(QWidget &window, agent::SettingsStore &settings, MessageSink &messages);

    // The stored scale, before the window is first shown.
    void start();
    void zoomIn();
    void zoomOut();
    void zoomReset();
    int percent() const { return m_scale.percent(); }
    // Another of the program's windows, before it shows.
    void follow(QWidget *window) const;

Q_SIGNALS:
    // The scale changed by the keys from `previous` to `factor` (1 for the
    // classic size, up to 2); the window's top-left corner was at `cornerBefore`.
    void scaleChanged(qreal factor, qreal previous, QPoint cornerBefore);

private:
    void use(int percent);
    void keepOnScreen();
    int largestFitting() const;

    QWidget &m_window;
    MessageSink &m_messages;
    windows::WindowScale m_scale;
    QSize m_classicSize;
    bool m_failureSaid = false;
};

} // namespace velmora::app
