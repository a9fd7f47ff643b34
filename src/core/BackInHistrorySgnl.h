#pragma once

#include "engine/signal.h"

// Back in the section history; the payload asks for the first entry (back home).
class BackInHistrorySgnl : public Signal<bool> {};
