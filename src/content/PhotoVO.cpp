/*
 * Localises the image name once at construction, but works out its address at each read.
 */
#include "content/PhotoVO.h"

#include "content/MediaAddress.h"

PhotoVO::PhotoVO(QString id, const QString& imageName)
    : CurtainElementVO(std::move(id)), m_imageName(MediaAddress::localizedName(imageName)) {}

QString PhotoVO::src() const {
    return MediaAddress::photo(m_imageName);
}
