#pragma once

#include "engine/signal.h"

#include <any>

// Models to mediators: one value of any type. Values in use: a
// std::shared_ptr<AbstractSgnlVO> (network state, actions), a QVariantMap of
// section texts, a bool (application ready).
class DirectChangeDataSgnl : public Signal<std::any> {};
