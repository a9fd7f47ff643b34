#pragma once

// Shared by the benchmarks that drive the whole player in their own process, its
// pointer moved by events posted to its window; header only, as ShippedOptions.h is.
#include "EventLoop.h"
#include "PaintWatch.h"
#include "SectionPosition.h"
#include "ShippedOptions.h"
#include "app/AppModel.h"
#include "app/QEL.h"
#include "app/SplashView.h"
#include "doc/DocView.h"
#include "engine/display/Stage.h"
#include "engine/display/StageWindow.h"
#include "engine/media/VideoSurface.h"
#include "media/StreamVideoUI.h"
#include "waveform/WaveFormsContainerUI.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QSize>
#include <QWindow>
#include <memory>

// The player of the shipped documentary's English edition (local media), started by its
// poster's window button at a section, in a window of the given size. Its options come
// from a documents folder of the benchmark's own: the shipped ones, the first section
// and the values given.
class WindowedPlayer {
public:
    static constexpr double START_ALLOWANCE_MS = 10000;
    // The documentary comes in from the poster with a fade of 2 s.
    static constexpr double FADE_FROM_POSTER_MS = 2500;

    WindowedPlayer(QString binFolder, QString documentsFolder)
        : m_binFolder(std::move(binFolder)), m_documentsFolder(std::move(documentsFolder)) {}

    // Empty once the section's screen shows a picture and two lanes, and the fade from
    // the poster is over; what went wrong otherwise.
    QString start(const QString& section, ShippedOptions::Values options, QSize window) {
        const auto position = SectionPosition::find(m_binFolder + "/data/en/content.xml", section);
        if (!position)
            return "no section " + section + " in the shipped content";
        options.push_back({"firstChapter", QString::number(position->chapter)});
        options.push_back({"firstSection", QString::number(position->section)});
        if (!ShippedOptions::writeWith(m_binFolder + "/data/qel-options.xml", options, m_documentsFolder))
            return "cannot write options that start at section " + section + " into " + m_documentsFolder;
        AppModel::runLanguage = QStringLiteral("en");
        AppModel::commandLineStart = SplashView::START_NORMAL;
        m_stage = std::make_unique<Stage>();
        auto* root = new QEL(*m_stage);
        m_stage->root()->addChild(root);
        m_stage->showWindow(window.width(), window.height());
        root->start();
        if (!EventLoop::waitFor([this] { return showsTwoLanes(); }, START_ALLOWANCE_MS))
            return "the player showed no two lanes over a picture of section " + section;
        m_paints = std::make_unique<PaintWatch>(m_stage->window()->viewport());
        EventLoop::runFor(FADE_FROM_POSTER_MS);
        return {};
    }

    // Whether the screen shows a picture and two lanes; finds the screen's parts.
    bool showsTwoLanes() {
        for (QGraphicsItem* item : m_stage->scene()->items()) {
            if (auto* screen = dynamic_cast<DocView*>(item))
                m_screen = screen;
            if (auto* video = dynamic_cast<StreamVideoUI*>(item))
                m_video = video;
            if (auto* lanes = dynamic_cast<WaveFormsContainerUI*>(item))
                m_lanes = lanes;
        }
        const MediaPlayer* shown = m_video ? m_video->displayArea()->attached() : nullptr;
        return shown && shown->pictureCurrent() && m_lanes && m_lanes->getActiveRenderer() &&
               m_lanes->getInactiveRenderer() && m_lanes->isVisible();
    }

    // The right arrow, to the section after the one on screen; what went wrong, or empty.
    QString goOnToTheNextSection() {
        const DocumentSectionVO* next = m_screen->currentSection()->next;
        m_stage->notifyKeyDown(Qt::Key_Right);
        m_stage->notifyKeyUp(Qt::Key_Right);
        return m_screen->currentSection().get() == next
                   ? QString()
                   : "the right arrow did not go on to section " + next->id;
    }

    // Whether the section on screen plays two streams with curves to hover.
    bool offersTwoCurves() const {
        const auto& section = m_screen->currentSection();
        return section->videoElements.size() == 2 && section->hasWaveForms && !section->hasCurtainElements;
    }

    // Waits until the section on screen shows a picture and two lanes; what went wrong, or empty.
    QString awaitTwoLanes() {
        return EventLoop::waitFor([this] { return showsTwoLanes(); }, START_ALLOWANCE_MS)
                   ? QString()
                   : "section " + m_screen->currentSection()->id + " showed no two lanes over a picture";
    }

    // Posted, not sent: each event waits in the window's event queue as one from the
    // window system would.
    void moveTo(QPointF at) { post(QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton); }
    void click(QPointF at) {
        post(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
        post(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    }

    // Whether a paint of `painted` covered the film's area while it showed the current
    // player's picture of the position it was sent to. Where `evenUnderTheVeil`, a paint
    // while the opaque veil hides the film (which is then not drawn) counts once that
    // picture is ready.
    bool paintShowsCurrentPicture(const QRegion& painted, bool evenUnderTheVeil = false) const {
        const VideoSurface* surface = m_video->displayArea();
        const MediaPlayer* shown = surface->attached();
        const QRect area = m_stage->window()->mapFromScene(surface->sceneBoundingRect()).boundingRect();
        const bool covered = surface->isVisible() ? painted.intersects(area) : evenUnderTheVeil;
        return shown && shown == m_video->currentPlayer()->mediaElement() && shown->pictureCurrent() &&
               covered;
    }

    Stage& stage() const { return *m_stage; }
    PaintWatch& paints() const { return *m_paints; }
    DocView* screen() const { return m_screen; }
    StreamVideoUI* video() const { return m_video; }
    WaveFormsContainerUI* lanes() const { return m_lanes; }

private:
    void post(QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons buttons) {
        QWindow* window = m_stage->window()->windowHandle();
        QCoreApplication::postEvent(
            window, new QMouseEvent(type, at, at, window->mapToGlobal(at), button, buttons, Qt::NoModifier));
    }

    QString m_binFolder;
    QString m_documentsFolder;
    std::unique_ptr<Stage> m_stage;
    std::unique_ptr<PaintWatch> m_paints;
    DocView* m_screen = nullptr;
    StreamVideoUI* m_video = nullptr;
    WaveFormsContainerUI* m_lanes = nullptr;
};
