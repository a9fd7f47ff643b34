#pragma once

#include <map>
#include <memory>
#include <typeindex>

// Shared objects by type. An object may be registered under its own type or under
// an interface it implements. Owns what it holds for its whole life. Main thread only.
class Injector {
public:
    template <class T> void mapValue(std::shared_ptr<T> value) { m_values[typeid(T)] = value; }

    // Registers `value` under the interface type I.
    template <class I, class T> void mapValueAs(std::shared_ptr<T> value) {
        m_values[typeid(I)] = std::static_pointer_cast<I>(value);
    }

    template <class T> bool has() const { return m_values.count(typeid(T)) != 0; }

    // The object registered under T, or null when nothing is.
    template <class T> std::shared_ptr<T> get() const {
        const auto it = m_values.find(typeid(T));
        return it == m_values.end() ? nullptr : std::static_pointer_cast<T>(it->second);
    }

    // The object registered under T; when none is, a new default-constructed one is
    // registered first (used for signals, which any part may ask for).
    template <class T> std::shared_ptr<T> getOrCreate() {
        if (!has<T>())
            mapValue(std::make_shared<T>());
        return get<T>();
    }

private:
    std::map<std::type_index, std::shared_ptr<void>> m_values;
};
