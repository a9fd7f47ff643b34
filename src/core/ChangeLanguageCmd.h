#pragma once

#include "engine/context/Command.h"

class Injector;

// Run-time language changes are not offered: the language is chosen at start-up.
class ChangeLanguageCmd : public Command {
public:
    ChangeLanguageCmd(Injector&, int) {}
    void execute() override {}
};
