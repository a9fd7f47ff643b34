#pragma once

#include <functional>
#include <initializer_list>
#include <unordered_map>

// Keys bound to what they do: a key code (Qt's) calls the action bound to it last. Main
// thread.
class KeyBindings {
public:
    void bind(std::initializer_list<int> keys, const std::function<void()>& action);
    // True when the key is bound: its action has run.
    bool press(int key) const;

private:
    std::unordered_map<int, std::function<void()>> m_actions;
};
