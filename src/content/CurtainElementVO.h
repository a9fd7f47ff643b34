#pragma once

#include "content/ElementVO.h"

// Base of the overlay elements shown over the media (photos, steles, texts, titles).
class CurtainElementVO : public ElementVO {
public:
    using ElementVO::ElementVO;
};
