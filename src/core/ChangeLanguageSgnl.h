#pragma once

#include "engine/signal.h"

// Asks for another language by its index in the registered list.
class ChangeLanguageSgnl : public Signal<int> {};
