#pragma once

// Shared by the benchmarks that time what the window paints; header only, as
// ShippedOptions.h is.
#include "EventLoop.h"

#include <QObject>
#include <QPaintEvent>
#include <QRegion>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <optional>

// Watches the paints of a widget for the first one that shows what a test asks for,
// and notes when that paint was over: a paint runs as one call after the watch has
// seen its event, so a zero timer started then fires once it has returned.
class PaintWatch : public QObject {
public:
    // shows(region): whether a paint of that region shows the awaited picture.
    using Shows = std::function<bool(const QRegion&)>;

    explicit PaintWatch(QWidget* painted) : m_painted(painted) { m_painted->installEventFilter(this); }
    ~PaintWatch() override { m_painted->removeEventFilter(this); }

    // Forgets the last paint noted and waits for one that shows.
    void await(Shows shows) {
        m_shows = std::move(shows);
        m_paintedAt.reset();
    }
    // EventLoop::nowMs() when the awaited paint was over, once it is.
    std::optional<double> paintedAt() const { return m_paintedAt; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_painted && event->type() == QEvent::Paint && m_shows &&
            m_shows(static_cast<QPaintEvent*>(event)->region())) {
            m_shows = nullptr;
            QTimer::singleShot(0, this, [this] { m_paintedAt = EventLoop::nowMs(); });
        }
        return false;
    }

private:
    QWidget* m_painted;
    Shows m_shows;
    std::optional<double> m_paintedAt;
};
