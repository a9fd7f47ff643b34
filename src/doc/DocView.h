#pragma once

#include "core/SectionView.h"

// The documentary screen. It holds every layer of playback; for now it is the
// section the splash hands over to, installed with its fade.
class DocView : public SectionView {
    Q_OBJECT
};
