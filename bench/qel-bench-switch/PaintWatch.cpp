/*
 * Filters a widget's events and stamps the time just after the first paint that the predicate
 * accepts.
 */
#include "PaintWatch.h"

#include "EventLoop.h"

#include <QPaintEvent>
#include <QTimer>
#include <QWidget>

PaintWatch::PaintWatch(QWidget* painted) : m_painted(painted) {
    m_painted->installEventFilter(this);
}

PaintWatch::~PaintWatch() {
    m_painted->removeEventFilter(this);
}

void PaintWatch::await(Shows shows) {
    m_shows = std::move(shows);
    m_paintedAt.reset();
}

bool PaintWatch::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_painted && event->type() == QEvent::Paint && m_shows &&
        m_shows(static_cast<QPaintEvent*>(event)->region())) {
        // Cleared so that later paints cannot move the time until await() sets a new predicate.
        m_shows = nullptr;
        QTimer::singleShot(0, this, [this] { m_paintedAt = EventLoop::nowMs(); });
    }
    return false;
}
