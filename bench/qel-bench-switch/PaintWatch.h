#pragma once

#include <QObject>
#include <QRegion>
#include <functional>
#include <optional>

// Watches the paints of a widget for the first one that shows what a test asks for,
// and notes when that paint was over: a paint runs as one call after the watch has
// seen its event, so a zero timer started then fires once it has returned.
class PaintWatch : public QObject {
public:
    // shows(region): whether a paint of that region shows the awaited picture.
    using Shows = std::function<bool(const QRegion&)>;

    explicit PaintWatch(QWidget* painted);
    ~PaintWatch() override;

    // Forgets the last paint noted and waits for one that shows.
    void await(Shows shows);
    // EventLoop::nowMs() when the awaited paint was over, once it is.
    std::optional<double> paintedAt() const { return m_paintedAt; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_painted;
    Shows m_shows;
    std::optional<double> m_paintedAt;
};
