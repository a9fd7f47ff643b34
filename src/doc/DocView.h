#pragma once

#include "core/SectionView.h"

// The documentary screen: the section view that the splash hands over to, installed
// with its fade. It draws nothing of its own.
class DocView : public SectionView {
    Q_OBJECT
};
