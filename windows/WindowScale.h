#pragma once

#include "agent/SettingsStore.h"

#include <QCoreApplication>
#include <QRect>

#include <array>

namespace velmora::windows {

// How large the program's windows are drawn: a percentage of their classic
// size, from 100 to 200 in steps, kept in the settings file under
// [Dic/View] Zoom. 100 is the classic window, pixel for pixel.
class WindowScale {
    Q_DECLARE_TR_FUNCTIONS(WindowScale)

public:
    static constexpr int Smallest = 100;
    static constexpr int Largest = 200;
    static constexpr std::array<int, 6> Steps { 100, 110, 125, 150, 175, 200 };

    explicit WindowScale(agent::SettingsStore &settings);

    int percent() const { return m_percent; }
    qreal factor() const { return m_percent / 100.0; }

    // The stored scale, no larger than `largest`; 100 when none is stored or
    // it is not a number. A value between the steps (edited by hand) is
    // kept, within the bounds.
    void load(int largest = Largest);
    // Uses the scale at once and stores it for the next start. Throws Error
    // PathFileAccess when it could not be stored; the scale is used anyway.
    void setPercent(int percent);

    // The next step up or down from `percent`, staying at the ends.
    static int larger(int percent);
    static int smaller(int percent);
    static int bounded(int percent);
    // The largest step at which a window whose inside is `classicClient` at
    // 100% fits whole, with its title bar and borders, inside `area` (a
    // screen's available area); 100 when none does.
    static int largestFitting(QSize classicClient, QSize titleAndBorders, const QRect &area);
    static QSize scaled(QSize classic, int percent);
    // Where the window's frame goes once resized to `frameSize`: its corner
    // stays where it was, unless that would put part of it off the area.
    static QRect placed(QPoint frameTopLeft, QSize frameSize, const QRect &area);

private:
    agent::SettingsStore &m_settings;
    int m_percent = Smallest;
};

} // namespace velmora::windows
