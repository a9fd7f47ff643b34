#pragma once

#include "content/PhotoVO.h"
#include "curtain/AssetOf.h"

#include <QtGlobal>

class Bitmap;
class QImage;

// A photo over the whole stage: it covers the stage, keeping its proportions, and
// the side that overflows is cut evenly. The whole view fades, so a photo still
// loading fades in empty and shows as soon as it arrives. A photo that cannot be
// loaded writes "Error: " + its address and leaves the view empty.
class PhotoUI : public AssetOf<PhotoVO> {
public:
    using AssetOf::AssetOf;

    // Null until the photo has arrived.
    Bitmap* bitmap() const { return m_bitmap; }

protected:
    void build(const PhotoVO& photo) override;
    void layout() override;
    void appear(double duration, double delay, Easing easing) override;
    void disappear(double duration, double delay, Easing easing) override;

private:
    void onLoaded(const QImage& image);

    Bitmap* m_bitmap = nullptr;
    // Counts the loads started: a completion that is not the latest one's is dropped.
    quint64 m_loads = 0;
};
