#pragma once

#include "common/AbstractSgnlVO.h"

// The network monitor's result: type CHANGE_STATE, data a bool (network available).
class NetworkStateVO : public AbstractSgnlVO {
public:
    static inline const QString CHANGE_STATE = QStringLiteral("changeState");

    explicit NetworkStateVO(bool available) : AbstractSgnlVO(CHANGE_STATE, available) {}
    bool available() const { return std::any_cast<bool>(data); }
};
