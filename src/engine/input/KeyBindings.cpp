/*
 * Looks up the action stored under a key code and runs it; each key holds its own copy.
 */
#include "engine/input/KeyBindings.h"

void KeyBindings::bind(std::initializer_list<int> keys, const std::function<void()>& action) {
    for (const int key : keys)
        m_actions[key] = action;
}

bool KeyBindings::press(int key) const {
    const auto found = m_actions.find(key);
    if (found == m_actions.end())
        return false;
    found->second();
    return true;
}
