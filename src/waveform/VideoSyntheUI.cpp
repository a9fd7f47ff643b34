/*
 * Keeps at most one caption up, driven by update(): the part names the caption due, and this code
 * creates it, keeps it or takes it down. Media time measures how long it has been up, and the
 * opacity doubles as the switch for the whole layer.
 */
#include "waveform/VideoSyntheUI.h"

#include "common/DeviceUtils.h"
#include "waveform/SyntheRenderer.h"
#include "waveform_data/WaveFormPartVO.h"

VideoSyntheUI::VideoSyntheUI(double stageWidth, double stageHeight)
    : m_stageWidth(stageWidth), m_stageHeight(stageHeight) {
    setMouseEnabled(false);
    setMouseChildren(false);
}

void VideoSyntheUI::onResize(double width, double height) {
    m_stageWidth = width;
    m_stageHeight = height;
    place();
}

void VideoSyntheUI::update(WaveFormPartVO* part, double mediaTime) {
    if (opacity() == 0)
        return;
    const auto synthe = part ? part->getVideoSynthe(mediaTime - part->startTime, m_force) : nullptr;
    // show() raises the flag for one query only; while hidden, update() returns earlier and leaves
    // it raised.
    m_force = false;
    if (synthe) {
        // The same caption keeps its startTime, so being named again does not restart its
        // duration.
        if (m_caption && m_caption->synthe() == synthe)
            return;
        // Another caption gives way first; the new one comes at the next frame.
        if (m_caption) {
            removeCaption();
            return;
        }
        m_caption = new SyntheRenderer(synthe, true);
        m_caption->startTime = mediaTime;
        addChild(m_caption);
        place();
        return;
    }
    if (!m_caption)
        return;
    const double duration =
        m_caption->synthe()->duration > 0 ? m_caption->synthe()->duration : WaveFormPartVO::SYNTHE_DURATION;
    // A caption put up at 100 with a duration of 5 goes at the first update past 105 that names no
    // caption.
    if (mediaTime - m_caption->startTime > duration)
        removeCaption();
}

void VideoSyntheUI::show() {
    setOpacity(1);
    m_force = true;
}

void VideoSyntheUI::hide() {
    setOpacity(0);
    removeCaption();
}

void VideoSyntheUI::clear() {
    removeCaption();
}

void VideoSyntheUI::removeCaption() {
    delete m_caption;
    // update() and place() test this pointer, and a repeated removal then deletes null, which does
    // nothing.
    m_caption = nullptr;
}

void VideoSyntheUI::place() {
    if (!m_caption)
        return;
    // On a stage 800 high at ratio 1, a label 60 high goes to y 620.
    m_caption->setPos(m_stageWidth - m_caption->labelWidth(),
                      m_stageHeight - m_caption->labelHeight() - BOTTOM_MARGIN * DeviceUtils::ratioV);
}
